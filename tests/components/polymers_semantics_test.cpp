// The POLYMERS paragraph: from sentences to the POLYMERS record, its
// messages and the generated component-attribute input.
#include "components/polymers_semantics.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "components/polymers_record.h"
#include "hostsim/hostsim.h"

namespace {

namespace word = trv::polymers::word;
using hostsim::i32;
using hostsim::Kind;
using hostsim::Paragraph;

// Marker values for the third and fourth arguments of TRV_POLSEM. The third is looked for in the
// generated input, the fourth in the list of closed paragraphs.
constexpr i32 kA3 = 41;
constexpr i32 kA4 = 42;

// Components of a styrene system, numbered as added.
enum Comp : i32 {
  STY = 1,     // styrene
  EB = 2,      // ethylbenzene
  STY_SEG = 3, // styrene repeat unit
  PS = 4,      // polystyrene
  STY_E = 5,   // styrene end group
  EB_E = 6,    // ethylbenzene end group
  BR3 = 7,     // three-link branch unit
  OLIG = 8,    // a styrene oligomer
  TICL4 = 9,   // a catalyst
  BR4 = 10,    // four-link branch unit
  OLIG2 = 11,  // a second oligomer
  PS2 = 12,    // a second polymer
  TEA = 13,    // a second catalyst
};

// The order of these calls must match the values in Comp, because the host numbers components as
// they are added and the returned numbers are not kept. A component inserted in the middle would
// shift those after it.
void add_components() {
  hostsim::add_component("STY", 104.15);
  hostsim::add_component("EB", 106.17);
  hostsim::add_component("STY-SEG", 104.15, Kind::Segment);
  hostsim::add_component("PS", 1.0e5, Kind::Polymer);
  hostsim::add_component("STY-E", 103.14, Kind::Segment);
  hostsim::add_component("EB-E", 105.16, Kind::Segment);
  hostsim::add_component("BR3", 102.13, Kind::Segment);
  hostsim::add_component("OLIG", 520.0, Kind::Oligomer);
  hostsim::add_component("TICL4", 189.68);
  hostsim::add_component("BR4", 101.12, Kind::Segment);
  hostsim::add_component("OLIG2", 830.0, Kind::Oligomer);
  hostsim::add_component("PS2", 2.0e5, Kind::Polymer);
  hostsim::add_component("TEA", 114.17);
}

// Loads one paragraph and translates it with mode 2. Nothing is reset here, so a second call in
// the same test acts as a later paragraph on top of the record and the library state left by the
// first.
i32 translate(const Paragraph& p, i32 a4 = kA4) {
  hostsim::load_paragraph(p);
  const i32 a1 = 0, mode = 2, a3 = kA3, a5 = 0;
  i32 status = 0;
  TRV_POLSEM(a1, mode, a3, a4, a5, status);
  return status;
}

// --- reading the record back -------------------------------------------------

i32 record_word(int w) { return hostsim::block_ints(hostsim::polymers_label()).at(static_cast<std::size_t>(w)); }

std::vector<i32> first_words(i32 label, std::size_t n) {
  std::vector<i32> v = hostsim::block_ints(label);
  // A block may be longer than what it holds, since lists are reused by later paragraphs. Taking
  // the smaller length also means that a block that is too short shows as a short vector and not
  // as padding zeros.
  v.resize(std::min(n, v.size()));
  return v;
}

// A counted list: its count and entries.
std::vector<i32> list(int w) {
  const i32 label = record_word(w);
  const std::vector<i32> v = hostsim::block_ints(label);
  // The count itself is included, so a list of two polymers reads as 2, PS, PS2 and an empty list
  // as a single 0.
  return first_words(label, v.empty() ? 0 : static_cast<std::size_t>(v[0]) + 1);
}
// SEGLST: count, components, types.
std::vector<i32> seglst() {
  const i32 label = record_word(word::kSegments);
  // All components come first and then all types, so three segments take 2 × 3 + 1 = 7 words.
  return first_words(label, 2 * static_cast<std::size_t>(hostsim::block_ints(label).at(0)) + 1);
}
std::vector<i32> plmcnt() { return first_words(record_word(word::kCounts), 10); }
std::vector<double> first_reals(i32 label, std::size_t n) {
  std::vector<double> v = hostsim::block_reals(label);
  v.resize(std::min(n, v.size()));
  return v;
}
// OLGREC's counts, row by row with the SEGLST count as row length.
std::vector<double> oligomer_counts() {
  const i32 label = record_word(word::kOligomers);
  // The first integer of the block is the number of oligomers. Two oligomers under a list of two
  // segments take four reals, one row after the other.
  const std::size_t n = static_cast<std::size_t>(hostsim::block_ints(label).at(0));
  return first_reals(label, n * static_cast<std::size_t>(seglst().at(0)));
}

// A message as the tests compare it: its number and the first identifier
// it prints (between double quotes, trailing blanks dropped).
struct Said {
  i32 number;
  std::string id;
  bool operator==(const Said&) const = default;
};
// Lets a failed comparison print the number and the identifier of each message.
std::ostream& operator<<(std::ostream& o, const Said& s) { return o << "{" << s.number << ", \"" << s.id << "\"}"; }

std::vector<Said> said() {
  std::vector<Said> out;
  for (const auto& p : hostsim::printed_messages()) {
    std::string text;
    // The lines are joined before the search, as the identifier may stand on a later line than the
    // first.
    for (const auto& l : p.lines) text += l;
    std::string id;
    const auto q = text.find('"');
    if (q != std::string::npos) {
      // The identifier is always printed eight wide, so "PS      " becomes "PS". If it were all
      // blank, the search would give npos, and npos + 1 is 0, which erases the whole text. A
      // message without quotes keeps an empty identifier.
      id = text.substr(q + 1, 8);
      id.erase(id.find_last_not_of(' ') + 1);
    }
    out.push_back({p.call.number, id});
  }
  return out;
}

// --- the table ---------------------------------------------------------------

struct ExpectedRecord {
  std::vector<i32> seglst;            // count, components, types
  std::vector<i32> plmlst;            // count, components
  std::vector<i32> rptlst, endlst, br3lst, br4lst;
  // From the rows below, the entries are: sites, polymer identifiers given, segment identifiers
  // given, oligomers recorded, end segments, catalyst entries, repeat segments, three-link and
  // four-link branch segments, and a last entry that is 0 throughout. Entries 1 and 2 count
  // rejected and repeated identifiers too, so they can exceed the counts in the lists.
  std::vector<i32> plmcnt;            // entries 0 to 9
  std::optional<std::vector<i32>> olgrec;         // count, components
  std::optional<std::vector<double>> olg_counts;  // row by row
  std::optional<std::vector<i32>> catrec;         // count, components
  std::optional<std::vector<double>> cat_values;
};

struct Case {
  const char* name;
  // A function and not a finished paragraph, so that the paragraph is built when the test runs,
  // after the host has been set up, and anew for each of the two suites.
  std::function<Paragraph()> paragraph;
  std::optional<ExpectedRecord> record;  // none: no record, paragraph not closed
  std::vector<Said> messages;
};

// ZMOM and SFLOW are the two names whose absence is reported for a polymer; SFRAC and FMOM are
// carried along.
std::vector<std::string> complete_polymer() { return {"SFRAC", "SFLOW", "ZMOM", "FMOM"}; }

// Segment types are stored as codes: REPEAT is 1, END is 2, BRANCH3 is 3 and BRANCH4 is 4. An
// optional field left empty in a row is not compared, so a row states the oligomer or catalyst
// record just where it matters. The names become test names and must therefore be distinct and
// made of letters and digits.
const Case kCases[] = {
    {"PolystyreneWithRepeatAndTwoEndSegments",
     [] {
       // The plain case: the segment list holds 3, then components 3, 5, 6, then types 1, 2, 2,
       // and no message appears because the polymer has its attributes.
       return Paragraph()
           .segments({{"STY-SEG", "REPEAT"}, {"STY-E", "END"}, {"EB-E", "END"}})
           .polymers({"PS"})
           .attributes({{"PS", complete_polymer()}});
     },
     ExpectedRecord{{3, STY_SEG, STY_E, EB_E, 1, 2, 2}, {1, PS}, {1, STY_SEG}, {2, STY_E, EB_E},
                    {0}, {0}, {0, 1, 3, 0, 2, 0, 1, 0, 0, 0}, {{0}}, {}, {{0}}, {}},
     {}},
    {"SegmentsGivenAsSevenThreeFiveAreListedAscendingWithTheirTypes",
     [] {
       // The polymers come before the segments, and the segments are given as 7, 3, 5. The list is
       // sorted to 3, 5, 7, and each type has to move along with its component: 1, 2, 3. Message
       // 30 appears because PS has no attribute entry.
       return Paragraph()
           .polymers({"PS"})
           .segments({{"BR3", "BRANCH3"}, {"STY-SEG", "REPEAT"}, {"STY-E", "END"}});
     },
     ExpectedRecord{{3, STY_SEG, STY_E, BR3, 1, 2, 3}, {1, PS}, {1, STY_SEG}, {1, STY_E},
                    {1, BR3}, {0}, {0, 1, 3, 0, 1, 0, 1, 1, 0, 0}, {}, {}, {}, {}},
     {{30, "PS"}}},
    {"TypeListsKeepInputOrder",
     [] {
       // The end segments are given as 6 and then 5. The end list keeps that order, while the
       // segment list puts 5 before 6.
       return Paragraph()
           .polymers({"PS"})
           .segments({{"EB-E", "END"}, {"BR4", "BRANCH4"}, {"STY-E", "END"}, {"STY-SEG", "7"}})
           .attributes({{"PS", complete_polymer()}});
     },
     // A type code outside 1 to 4 is kept in SEGLST and goes to no type list.
     ExpectedRecord{{4, STY_SEG, STY_E, EB_E, BR4, 7, 2, 2, 4}, {1, PS}, {0}, {2, EB_E, STY_E},
                    {0}, {1, BR4}, {0, 1, 4, 0, 2, 0, 0, 0, 1, 0}, {}, {}, {}, {}},
     {}},
    {"BlankOligomerIdentifierAddsToTheOligomerBeforeIt",
     [] {
       // The blank entry counts towards OLIG, so its single row is 3 repeat units and 2 end
       // groups, and one oligomer is counted.
       return Paragraph()
           .segments({{"STY-SEG", "REPEAT"}, {"STY-E", "END"}})
           .oligomers({{"OLIG", "STY-SEG", 3.0}, {"", "STY-E", 2.0}});
     },
     ExpectedRecord{{2, STY_SEG, STY_E, 1, 2}, {0}, {1, STY_SEG}, {1, STY_E}, {0}, {0},
                    {0, 0, 2, 1, 1, 0, 1, 0, 0, 0}, {{1, OLIG}}, {{3.0, 2.0}}, {}, {}},
     {}},
    {"BlankFirstOligomerIdentifierLeavesTheSentenceUnread",
     [] {
       // There is no earlier oligomer to add to, and the valid entry for OLIG after the blank one
       // is lost as well. No message is printed, and entry 3 of the counts stays 0.
       return Paragraph()
           .segments({{"STY-SEG", "REPEAT"}})
           .oligomers({{"", "STY-SEG", 3.0}, {"OLIG", "STY-SEG", 2.0}});
     },
     ExpectedRecord{{1, STY_SEG, 1}, {0}, {1, STY_SEG}, {0}, {0}, {0},
                    {0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, {{0}}, {}, {}, {}},
     {}},
    {"OligomersListedAscendingAndALaterEntryReplacesACount",
     [] {
       // OLIG is component 8 and OLIG2 is 11, so OLIG takes the first row although it was given
       // second. Its count of 3 is replaced by 4, not added to it. OLIG2 collects 6 and 2 from two
       // entries that do not stand next to each other.
       return Paragraph()
           .segments({{"STY-SEG", "REPEAT"}, {"STY-E", "END"}})
           .oligomers({{"OLIG2", "STY-SEG", 6.0},
                       {"OLIG", "STY-SEG", 3.0},
                       {"OLIG2", "STY-E", 2.0},
                       {"OLIG", "STY-SEG", 4.0}});
     },
     ExpectedRecord{{2, STY_SEG, STY_E, 1, 2}, {0}, {1, STY_SEG}, {1, STY_E}, {0}, {0},
                    {0, 0, 2, 2, 1, 0, 1, 0, 0, 0}, {{2, OLIG, OLIG2}},
                    {{4.0, 0.0, 6.0, 2.0}}, {}, {}},
     {}},
    {"SiteCountOnlyBuildsEmptyLists",
     [] { return Paragraph().sites(3); },
     ExpectedRecord{{0}, {0}, {0}, {0}, {0}, {0}, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {{0}}, {},
                    {{0}}, {}},
     {}},
    {"NoSentencesBuildsNothing", [] { return Paragraph(); }, std::nullopt, {{1, ""}}},
    {"SegmentsWithoutPolymerOrOligomerBuildNothing",
     [] { return Paragraph().segments({{"STY-SEG", "REPEAT"}}).sites(2); }, std::nullopt,
     {{2, ""}}},
    {"PolymersWithoutSegmentsBuildNothing",
     [] { return Paragraph().polymers({"PS"}).attributes({{"PS", complete_polymer()}}); },
     std::nullopt, {{3, ""}}},
    {"OligomersWithoutSegmentsBuildNothing",
     [] { return Paragraph().oligomers({{"OLIG", "STY-SEG", 3.0}}); }, std::nullopt, {{3, ""}}},
    {"AllSegmentIdentifiersRejectedStillBuildTheRecord",
     [] {
       // Segment identifiers were given, so the paragraph goes on; none is a
       // component, so the segment list is empty and no oligomer count can be
       // placed.
       return Paragraph()
           .polymers({"PS"})
           .segments({{"NOSEG", "REPEAT"}})
           .oligomers({{"OLIG", "NOSEG", 2.0}});
     },
     ExpectedRecord{{0}, {1, PS}, {0}, {0}, {0}, {0}, {0, 1, 1, 1, 0, 0, 0, 0, 0, 0}, {{1, OLIG}},
                    {{}}, {}, {}},
     {{6, "NOSEG"}, {8, "NOSEG"}, {30, "PS"}}},
    {"RejectedPolymerAndSegmentIdentifiersDropOnlyTheirEntries",
     [] {
       // The repeated PS and the unknown NOPE get different messages, 5 and 4, and both are left
       // out of the list. Four polymer identifiers were given and two are listed.
       return Paragraph()
           .polymers({"PS", "NOPE", "PS", "PS2"})
           .segments({{"STY-SEG", "REPEAT"}, {"NOSEG", "END"}, {"STY-E", "END"}})
           .attributes({{"PS", complete_polymer()}, {"PS2", complete_polymer()}});
     },
     // PLMCNT entries 1 and 2 count every identifier given.
     ExpectedRecord{{2, STY_SEG, STY_E, 1, 2}, {2, PS, PS2}, {1, STY_SEG}, {1, STY_E}, {0}, {0},
                    {0, 4, 3, 0, 1, 0, 1, 0, 0, 0}, {}, {}, {}, {}},
     {{4, "NOPE"}, {5, "PS"}, {6, "NOSEG"}}},
    {"SegmentGivenTwiceIsRecordedOnceWithItsFirstType",
     [] {
       // STY-SEG is given again as END, but stays a repeat unit and does not enter the end list.
       // The repeats are dropped without a message, and entry 2 of the counts still says 4.
       return Paragraph()
           .polymers({"PS"})
           .segments({{"STY-SEG", "REPEAT"}, {"STY-E", "END"}, {"STY-E", "END"}, {"STY-SEG", "END"}})
           .attributes({{"PS", complete_polymer()}});
     },
     ExpectedRecord{{2, STY_SEG, STY_E, 1, 2}, {1, PS}, {1, STY_SEG}, {1, STY_E}, {0}, {0},
                    {0, 1, 4, 0, 1, 0, 1, 0, 0, 0}, {}, {}, {}, {}},
     {}},
    {"OligomerMessagesNameTheSegmentAndTheOligomer",
     [] {
       // The blank identifier after BADOLIG still refers to it, so message 7 comes twice. NOSEG is
       // no component at all, while STY is a component but not in the segment list, hence 8
       // against 9. OLIG is recorded all the same, with the one count that could be placed.
       return Paragraph()
           .segments({{"STY-SEG", "REPEAT"}, {"STY-E", "END"}})
           .oligomers({{"BADOLIG", "STY-SEG", 1.0},
                       {"", "STY-E", 1.0},
                       {"OLIG", "NOSEG", 1.0},
                       {"OLIG", "STY", 1.0},
                       {"OLIG", "STY-E", 5.0}});
     },
     ExpectedRecord{{2, STY_SEG, STY_E, 1, 2}, {0}, {1, STY_SEG}, {1, STY_E}, {0}, {0},
                    {0, 0, 2, 1, 1, 0, 1, 0, 0, 0}, {{1, OLIG}}, {{0.0, 5.0}}, {}, {}},
     {{7, "BADOLIG"}, {7, "BADOLIG"}, {8, "NOSEG"}, {9, "STY"}}},
    {"OligomerCountsUseTheSegmentListAsRowLength",
     [] {
       // One of three segment identifiers is rejected: the rows of the counts
       // are two long, as every reader of the record reads them.
       return Paragraph()
           .segments({{"STY-SEG", "REPEAT"}, {"NOSEG", "END"}, {"STY-E", "END"}})
           .oligomers({{"OLIG", "STY-SEG", 4.0}, {"OLIG", "STY-E", 1.0}, {"OLIG2", "STY-E", 5.0}});
     },
     ExpectedRecord{{2, STY_SEG, STY_E, 1, 2}, {0}, {1, STY_SEG}, {1, STY_E}, {0}, {0},
                    {0, 0, 3, 2, 1, 0, 1, 0, 0, 0}, {{2, OLIG, OLIG2}},
                    {{4.0, 1.0, 0.0, 5.0}}, {}, {}},
     {{6, "NOSEG"}}},
    {"RejectedCatalystLeavesAnEmptySlotAndNoMessage31",
     [] {
       // The slot of the rejected catalyst keeps its position with component 0 and value 0, so TEA
       // stays third with its own value and three entries are counted. The empty slot is not
       // checked for attributes: message 31 names TICL4 alone.
       return Paragraph()
           .segments({{"STY-SEG", "REPEAT"}})
           .polymers({"PS"})
           .catalysts({{"TICL4", 1.5}, {"NOCAT", 2.5}, {"TEA", 0.25}})
           .sites(2)
           .attributes({{"PS", complete_polymer()}, {"TEA", {"CPSFLOW", "CVSFLOW"}}});
     },
     ExpectedRecord{{1, STY_SEG, 1}, {1, PS}, {1, STY_SEG}, {0}, {0}, {0},
                    {2, 1, 1, 0, 0, 3, 1, 0, 0, 0}, {}, {}, {{3, TICL4, 0, TEA}},
                    {{1.5, 0.0, 0.25}}},
     {{10, "NOCAT"}, {31, "TICL4"}}},
    {"IncompleteAttributeEntriesAreReported",
     [] {
       // Each entry lacks one thing: PS has no ZMOM, PS2 no SFLOW, TICL4 no CPSFLOW and TEA no
       // CVSFLOW. STY is neither a polymer nor a catalyst and needs none of them. An incomplete
       // entry still counts as present, so messages 30 and 31 do not follow.
       return Paragraph()
           .segments({{"STY-SEG", "REPEAT"}})
           .polymers({"PS", "PS2"})
           .catalysts({{"TICL4", 1.0}, {"TEA", 1.0}})
           .attributes({{"NOPE", {"ZMOM"}},
                        {"PS", {"SFLOW", "FMOM"}},
                        {"PS2", {"ZMOM", "SFRAC"}},
                        {"TICL4", {"CVSFLOW"}},
                        {"TEA", {"CPSFLOW"}},
                        {"STY", {"MWN"}}});
     },
     ExpectedRecord{{1, STY_SEG, 1}, {2, PS, PS2}, {1, STY_SEG}, {0}, {0}, {0},
                    {0, 2, 1, 0, 0, 2, 1, 0, 0, 0}, {}, {}, {{2, TICL4, TEA}}, {}},
     {{22, "NOPE"}, {24, "PS"}, {25, "PS2"}, {26, "TICL4"}, {27, "TEA"}}},
};

// Makes GoogleTest print the name of a case instead of the raw bytes of the structure.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PolymersParagraph : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    hostsim::reset();
    // The library keeps its own state between calls, apart from the host, so both have to be reset
    // or one case would see the sentences of the case before.
    trv::polymers::reset_polsem_state();
    add_components();
  }
};

// Both suites run this same check, so a row has one expected result wherever the host puts its
// blocks.
void expect_translation(const Case& c) {
  translate(c.paragraph());
  EXPECT_EQ(said(), c.messages);
  EXPECT_TRUE(hostsim::protocol_errors().empty());
  if (!c.record) {
    // A label below 1 means that no record exists. In that case reading record words makes no
    // sense, so the function returns after checking that the paragraph stayed open.
    EXPECT_LT(hostsim::polymers_label(), 1) << "no record is built";
    EXPECT_TRUE(hostsim::closed_paragraphs().empty()) << "the paragraph is not closed";
    return;
  }
  // An assertion and not an expectation, because everything below reads through this label.
  ASSERT_GE(hostsim::polymers_label(), 1);
  const ExpectedRecord& r = *c.record;
  // Word 0 holds the number of words in the record, itself included.
  EXPECT_EQ(record_word(0), 16);
  EXPECT_EQ(seglst(), r.seglst);
  EXPECT_EQ(list(word::kPolymers), r.plmlst);
  EXPECT_EQ(list(word::kRepeatSegments), r.rptlst);
  EXPECT_EQ(list(word::kEndSegments), r.endlst);
  EXPECT_EQ(list(word::kBranch3Segments), r.br3lst);
  EXPECT_EQ(list(word::kBranch4Segments), r.br4lst);
  EXPECT_EQ(plmcnt(), r.plmcnt);
  if (r.olgrec) {
    EXPECT_EQ(list(word::kOligomers), *r.olgrec);
  }
  if (r.olg_counts) {
    EXPECT_EQ(oligomer_counts(), *r.olg_counts);
  }
  if (r.catrec) {
    EXPECT_EQ(list(word::kCatalysts), *r.catrec);
  }
  if (r.cat_values) {
    EXPECT_EQ(first_reals(record_word(word::kCatalysts), r.cat_values->size()), *r.cat_values);
  }
  // The fourth argument comes back as the closed paragraph, exactly once.
  EXPECT_EQ(hostsim::closed_paragraphs(), std::vector<i32>{kA4});
}

TEST_P(PolymersParagraph, BuildsTheRecordAndReportsEachRejectedEntry) { expect_translation(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Paragraphs, PolymersParagraph, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A host that compacts its work array moves the library's blocks at every
// allocation: the record comes out the same.
class PolymersParagraphOnAMovingHost : public PolymersParagraph {
 protected:
  void SetUp() override {
    // The base set-up resets the host, so moving is switched on after it.
    PolymersParagraph::SetUp();
    hostsim::set_move_on_alloc(true);
  }
};

// A pointer or position kept across an allocation would read the old place of a block here. Labels
// stay good, as they are looked up again after each move.
TEST_P(PolymersParagraphOnAMovingHost, BuildsTheSameRecordAndMessages) { expect_translation(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Paragraphs, PolymersParagraphOnAMovingHost, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- single behaviours ---------------------------------------------------------

class Polsem : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    trv::polymers::reset_polsem_state();
    add_components();
  }
  // The order of the sentences matters to one test below that edits them by index: 0 is the
  // segments, 1 the polymers, 2 the attributes.
  static Paragraph polystyrene() {
    return Paragraph()
        .segments({{"STY-SEG", "REPEAT"}, {"STY-E", "END"}, {"EB-E", "END"}})
        .polymers({"PS"})
        .attributes({{"PS", {"SFRAC", "SFLOW", "ZMOM", "FMOM"}}});
  }
};

TEST_F(Polsem, TheRecordIsFoundFromTheMasterBlockAndNamesTheAttributeSentence) {
  translate(polystyrene());
  const i32 rec = hostsim::polymers_label();
  ASSERT_GE(rec, 1);
  i32 fipolm = 0;
  CVK_FIPOLM(fipolm);
  EXPECT_EQ(fipolm, rec);
  const i32 copy = record_word(word::kAttributeSentence);
  // The library state and record word must name the same block, since the state is where the
  // library finds the sentence again.
  EXPECT_EQ(copy, trv::polymers::polsem_state.attributes.label);
  // The copy holds the sentence's words: three entries' worth of header.
  const std::vector<i32> words = hostsim::block_ints(copy);
  ASSERT_GE(words.size(), 3u);
  EXPECT_EQ(words[2], 1);  // one attribute entry
}

// Only mode 2 translates. The paragraph is loaded before the calls, so the absence of delivered
// sentences shows that these modes do not even ask for them.
TEST_F(Polsem, ModeFiveAnswersStatusFiveAndOtherModesDoNothing) {
  hostsim::load_paragraph(polystyrene());
  const i32 a = 0;
  i32 status = 0;
  TRV_POLSEM(a, 5, a, kA4, a, status);
  EXPECT_EQ(status, 5);
  for (const i32 mode : {0, 1, 3, 4, 6}) {
    // The marker 17 shows that the status is left alone, not set to 0.
    status = 17;
    TRV_POLSEM(a, mode, a, kA4, a, status);
    EXPECT_EQ(status, 17);
  }
  EXPECT_EQ(hostsim::sentences_delivered(), 0);
  EXPECT_LT(hostsim::polymers_label(), 1);
}

TEST_F(Polsem, HostEndingTheSentencesEndsTheCall) {
  // The host stops at the second sentence, and its answer becomes the status. The first sentence
  // was already read, but no record, no closing and no message may come of it, not even the one
  // for a paragraph without sentences.
  EXPECT_EQ(translate(polystyrene().fail_at(2)), 2);
  EXPECT_EQ(hostsim::sentences_delivered(), 2);
  EXPECT_LT(hostsim::polymers_label(), 1);
  EXPECT_TRUE(hostsim::closed_paragraphs().empty());
  EXPECT_TRUE(hostsim::printed_messages().empty());
}

TEST_F(Polsem, ParagraphIsClosedOnlyForAPositiveFourthArgument) {
  translate(polystyrene(), 0);
  EXPECT_GE(hostsim::polymers_label(), 1);
  EXPECT_TRUE(hostsim::closed_paragraphs().empty());
}

TEST_F(Polsem, MessagesFollowTheInputTranslationFamily) {
  // Word 6 is the level that each check must carry; the same 4 is expected below.
  hostsim::set_global_word(6, 4);
  // NOPE is rejected, so at least one check is made and the loop below has something to look at.
  translate(Paragraph().polymers({"NOPE"}).segments({{"STY-SEG", "REPEAT"}}));
  ASSERT_FALSE(hostsim::check_calls().empty());
  for (const auto& c : hostsim::check_calls()) {
    EXPECT_EQ(c.routine, "POLSEM  ");
    EXPECT_EQ(c.cls, 2);
    EXPECT_EQ(c.level, 4);
    EXPECT_EQ(c.q1, hostsim::config().imiss);
    EXPECT_EQ(c.q2, 0);
    EXPECT_EQ(c.flag, 0);
    EXPECT_EQ(c.heading, 2);
  }
}

// Every message's lines, exactly.
TEST_F(Polsem, MessageTexts) {
  // An entry reports just the first attribute it lacks: PS has neither ZMOM nor SFLOW here and
  // gets the text for ZMOM, and TICL4 has neither site attribute and gets the one for CPSFLOW. The
  // second paragraph supplies those two names so that the texts for SFLOW and CVSFLOW appear as
  // well.
  translate(Paragraph()
                .polymers({"NOPE", "PS", "PS"})
                .segments({{"STY-SEG", "REPEAT"}, {"NOSEG", "END"}})
                .oligomers({{"BADOLIG", "STY-SEG", 1.0}, {"OLIG", "NOSEG", 1.0}, {"OLIG", "STY", 1.0}})
                .catalysts({{"NOCAT", 1.0}, {"TICL4", 1.0}, {"TEA", 1.0}})
                .attributes({{"NOATTR", {"ZMOM"}}, {"PS", {"FMOM"}}, {"TICL4", {"ZMOM"}}})
                .distributions({{"NODIST", 1, {1, 2, 3}, 1.0}}));
  translate(Paragraph()
                .polymers({"PS"})
                .segments({{"STY-SEG", "REPEAT"}})
                .catalysts({{"TICL4", 1.0}})
                .attributes({{"PS", {"ZMOM"}}, {"TICL4", {"CPSFLOW"}}}));
  // The last three paragraphs are ignored for one reason each: no sentences, no polymer or
  // oligomer, no segment. The captures are not cleared in between, so the expected list runs
  // through all five paragraphs in order.
  translate(Paragraph());
  translate(Paragraph().segments({{"STY-SEG", "REPEAT"}}));
  translate(Paragraph().polymers({"PS"}));
  const std::vector<std::vector<std::string>> expected = {
      {"      SPECIFIED POLYMER ID \"NOPE    \" IS NOT A VALID",
       "      COMPONENT ID.  SENTENCE WILL BE IGNORED."},
      {"      SPECIFIED POLYMER ID \"PS      \" HAS BEEN USED",
       "      PREVIOUSLY.  SENTENCE WILL BE IGNORED."},
      {"      SPECIFIED SEGMENT ID \"NOSEG   \" IS NOT A VALID",
       "      COMPONENT ID.  SENTENCE WILL BE IGNORED."},
      {"      SPECIFIED OLIGOMER ID \"BADOLIG \" IS NOT A VALID",
       "      COMPONENT ID.  SENTENCE WILL BE IGNORED."},
      {"      SPECIFIED SEGMENT ID \"NOSEG   \" FOR OLIGOMER \"OLIG    \"",
       "      IS NOT A VALID COMPONENT ID.  SENTENCE WILL BE IGNORED."},
      {"      SPECIFIED SEGMENT ID \"STY     \" FOR OLIGOMER \"OLIG    \"",
       "      IS NOT A VALID SEGMENT ID.  SENTENCE WILL BE IGNORED."},
      {"      SPECIFIED CATALYST ID \"NOCAT   \" IS NOT A VALID",
       "      COMPONENT ID.  SENTENCE WILL BE IGNORED."},
      {"      SPECIFIED COMPONENT ID \"NOATTR  \" IS NOT VALID.", "      SENTENCE WILL BE IGNORED."},
      {"      THE ZEROTH MOMENT ATTRIBUTE (ZMOM) MUST BE SPECIFIED",
       "      FOR POLYMER COMPONENT \"PS      \"."},
      {"      THE POTENTIAL SITE ATTRIBUTE (CPSFLOW) MUST BE SPECIFIED",
       "      FOR CATALYST COMPONENT \"TICL4   \"."},
      {"      A COMP-ATTR SENTENCE MUST BE ENTERED FOR CATALYST \"TEA     \"."},
      {"      SPECIFIED POLYMER ID FOR DISTRIBUTION \"NODIST  \" IS NOT",
       "      A VALID COMPONENT ID.  SENTENCE WILL BE IGNORED."},
      // second paragraph
      {"      THE SEGMENT FLOW ATTRIBUTE (SFLOW) MUST BE SPECIFIED",
       "      FOR POLYMER COMPONENT \"PS      \"."},
      {"      THE VACANT SITE ATTRIBUTE (CVSFLOW) MUST BE SPECIFIED",
       "      FOR CATALYST COMPONENT \"TICL4   \"."},
      // third to fifth
      {"      THIS POLYMERS PARAGRAPH HAS NO SENTENCES."},
      {"      NO POLYMER WAS SPECIFIED IN THIS PARAGRAPH", "      PARAGRAPH WILL BE IGNORED."},
      {"      NO SEGMENT WAS SPECIFIED IN THIS PARAGRAPH", "      PARAGRAPH WILL BE IGNORED."},
  };
  std::vector<std::vector<std::string>> printed;
  for (const auto& p : hostsim::printed_messages()) printed.push_back(p.lines);
  EXPECT_EQ(printed, expected);
  // Message 30 has the same layout as 31.
  hostsim::clear_captures();
  // PS is given without any attribute sentence, which leaves message 30 as the single one.
  translate(Paragraph().polymers({"PS"}).segments({{"STY-SEG", "REPEAT"}}));
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  EXPECT_EQ(hostsim::printed_messages()[0].lines,
            std::vector<std::string>{
                "      A COMP-ATTR SENTENCE MUST BE ENTERED FOR POLYMER \"PS      \"."});
}

// An entry without its required attributes is dropped whatever the message
// check answers; the checks go on while their messages are declined.
TEST_F(Polsem, IncompleteEntryIsDroppedWhateverTheMessageLevel) {
  const auto paragraph = Paragraph()
                             .polymers({"PS"})
                             .segments({{"STY-SEG", "REPEAT"}})
                             .attributes({{"PS", {"SFRAC"}}, {"STY", {"MWN"}}});
  // PS lacks both ZMOM and SFLOW. When message 24 is printed the checks stop there; when it is
  // declined they go on to SFLOW and print 25. With everything declined nothing is printed, but
  // the entry is still dropped.
  const struct {
    const char* name;
    std::function<i32(const hostsim::CheckCall&)> policy;
    std::vector<Said> expected;
  } levels[] = {
      {"every message", [](const hostsim::CheckCall&) { return 1; }, {{24, "PS"}}},
      {"24 declined", [](const hostsim::CheckCall& c) { return c.number == 24 ? 0 : 1; }, {{25, "PS"}}},
      {"none", [](const hostsim::CheckCall&) { return 0; }, {}},
  };
  for (const auto& level : levels) {
    SCOPED_TRACE(level.name);
    // Each level starts on a fresh host and library state. The policy has to be set after this,
    // because the set-up resets the host.
    SetUp();
    hostsim::set_message_policy(level.policy);
    translate(paragraph);
    EXPECT_EQ(said(), level.expected);
    ASSERT_EQ(hostsim::generated_inputs().size(), 1u) << "only the complete entry goes on";
    EXPECT_EQ(hostsim::generated_inputs()[0].component, "STY");
    // Position 0 means that the component does not have the attribute, so the dropped entry
    // attached nothing.
    EXPECT_EQ(hostsim::attribute_pos(PS, "SFRAC"), 0);
  }
}

TEST_F(Polsem, AcceptedEntriesAreHandedOnAndAttachTheirAttributes) {
  translate(Paragraph()
                .polymers({"PS"})
                .segments({{"STY-SEG", "REPEAT"}, {"STY-E", "END"}})
                .catalysts({{"TICL4", 1.0}})
                .attributes({{"PS", {"SFRAC", "SFLOW", "ZMOM", "FMOM"}},
                             {"TICL4", {"CPSFLOW", "CVSFLOW"}},
                             {"EB", {"MWN"}}}));
  // All required names are present, so the three entries pass in input order. EB is neither
  // polymer nor catalyst and is handed on without any check of its names.
  EXPECT_TRUE(said().empty());
  const auto& g = hostsim::generated_inputs();
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].component, "PS");
  EXPECT_EQ(g[0].names, (std::vector<std::string>{"SFRAC", "SFLOW", "ZMOM", "FMOM"}));
  EXPECT_EQ(g[1].component, "TICL4");
  EXPECT_EQ(g[2].component, "EB");
  EXPECT_EQ(g[2].names, std::vector<std::string>{"MWN"});
  // The host attached them: a value per segment for the segment flows.
  EXPECT_EQ(hostsim::attribute_size(PS, "SFLOW"), 2);
  EXPECT_EQ(hostsim::attribute_size(PS, "ZMOM"), 1);
  // A position above 0 shows that the catalyst has received its attribute, too.
  EXPECT_GT(hostsim::attribute_pos(TICL4, "CVSFLOW"), 0);
  EXPECT_TRUE(hostsim::protocol_errors().empty());
}

// The generated "ATTR-COMPS" input, word by word.
TEST_F(Polsem, GeneratedAttributeBlocksWordByWord) {
  // The two words appear twice in the header block, at words 5 to 8, which is how the test can
  // tell that they were copied from here.
  hostsim::set_area_word(WDL_GLOBAL, 9, 0x41414141);   // a recognisable name
  hostsim::set_area_word(WDL_GLOBAL, 10, 0x42424242);
  translate(Paragraph()
                .polymers({"PS"})
                .segments({{"STY-SEG", "REPEAT"}})
                .attributes({{"PS", {"ZMOM", "SFLOW", "SFRAC"}}}));
  // The input is captured during the call, so its labels can be followed afterwards to all the
  // blocks behind it.
  ASSERT_EQ(hostsim::generated_inputs().size(), 1u);
  const hostsim::GeneratedInput& g = hostsim::generated_inputs()[0];
  EXPECT_EQ(g.code, 3030);
  EXPECT_EQ(g.subcode, 2);
  EXPECT_EQ(g.a3, kA3);
  // The generated paragraph was in force during the call, and the
  // POLYMERS paragraph's sentence table is back afterwards.
  EXPECT_EQ(g.tables_word2, hostsim::attr_comps_paragraph_table());
  // The table word is changed for the length of the call and must be put back, since later
  // sentences of this paragraph are read through it.
  EXPECT_EQ(hostsim::area_word(WDL_TABLES, 2), hostsim::paragraph_table_label());

  const std::vector<i32> a = hostsim::block_ints(g.header_label);
  const std::vector<i32> c = hostsim::block_ints(g.sentence_label);
  ASSERT_EQ(a.size(), 10u);
  ASSERT_EQ(c.size(), 12u);
  // The host chooses the labels, so the test takes them from the blocks themselves and then
  // compares whole blocks. The header names the sentence block twice and the table block in its
  // last word; the sentence block names the integer and the real data in words 1 and 2.
  const i32 lc = g.sentence_label, lb = a[9], ld = c[1], le = c[2];
  EXPECT_EQ(a, (std::vector<i32>{hostsim::attr_comps_keyword(), 0, 1, lc, lc, 0x41414141,
                                 0x42424242, 0x41414141, 0x42424242, lb}));
  EXPECT_EQ(hostsim::block_ints(lb), std::vector<i32>{hostsim::attr_comps_sentence_table()});
  EXPECT_EQ(c, (std::vector<i32>{0, ld, le, 1, 0, 0, 1, 4, 3, 6, 1, 3}));
  auto w = [](const char* s) { return hostsim::identifier_words(s); };
  // Three leading zeros, one word for the code, two for the component and two for each attribute
  // name in input order: 3 + 1 + 2 + 2 × 3 = 12 words.
  const std::vector<i32> expected_d = {0, 0, 0, w("CV").first, w("PS").first, w("PS").second,
                                       w("ZMOM").first, w("ZMOM").second, w("SFLOW").first,
                                       w("SFLOW").second, w("SFRAC").first, w("SFRAC").second};
  EXPECT_EQ(hostsim::block_ints(ld), expected_d);
  ASSERT_NE(hostsim::block(le), nullptr);
  EXPECT_EQ(hostsim::block(le)->kind, hostsim::BlockKind::Real);
  EXPECT_EQ(hostsim::block_reals(le), std::vector<double>{0.0});
}

TEST_F(Polsem, DistributionRequestsByTypeInInputOrder) {
  translate(Paragraph()
                .polymers({"PS", "PS2"})
                .segments({{"STY-SEG", "REPEAT"}})
                .attributes({{"PS", {"ZMOM", "SFLOW"}}, {"PS2", {"ZMOM", "SFLOW"}}})
                .distributions({{"PS", 1, {10, 20, 30}, 0.5},
                                {"NOPE", 1, {1, 1, 1}, 9.0},
                                {"PS2", 3, {11, 21, 31}, 1.5},
                                {"PS2", 1, {12, 22, 32}, 2.5},
                                {"PS", 9, {0, 0, 0}, 3.5}}));
  // The unknown polymer is reported under number 10, which is also the number for an unknown
  // catalyst, though the texts differ. PS with type 9 is left out without a message.
  EXPECT_EQ(said(), (std::vector<Said>{{10, "NOPE"}}));
  const std::vector<i32> rec = hostsim::block_ints(record_word(word::kDistributions));
  ASSERT_EQ(rec.size(), 5u);
  // Word 0 counts the four types, and word t holds the label of the list for type t, or 0 where no
  // request has that type.
  EXPECT_EQ(rec[0], 4);
  EXPECT_EQ(rec[2], 0);
  EXPECT_EQ(rec[4], 0);
  // The lists are stored by column: the count, the polymers, the types, then the first, second and
  // third number of each request. So 10 and 12 stand side by side, and two requests take 1 + 5 × 2
  // = 11 words. The values lie in the real part in the same order.
  EXPECT_EQ(first_words(rec[1], 11), (std::vector<i32>{2, PS, PS2, 1, 1, 10, 12, 20, 22, 30, 32}));
  EXPECT_EQ(first_reals(rec[1], 2), (std::vector<double>{0.5, 2.5}));
  EXPECT_EQ(first_words(rec[3], 6), (std::vector<i32>{1, PS2, 3, 11, 21, 31}));
  EXPECT_EQ(first_reals(rec[3], 1), std::vector<double>{1.5});
}

TEST_F(Polsem, VectorLayoutRecordFromSegmentsAndSites) {
  translate(polystyrene().sites(2));
  const i32 label = record_word(word::kVectorLayout);
  const hostsim::BlockInfo* b = hostsim::block(label);
  ASSERT_NE(b, nullptr);
  // n = 3 accepted segments, NSITE = 2.
  EXPECT_EQ(b->nints, 23);
  // Five vectors of 4 and six of 3 take 20 + 18 = 38 reals, with one more at the end.
  EXPECT_EQ(b->nreals, 5 * 4 + 6 * 3 + 1);
  const std::vector<i32> v = hostsim::block_ints(label);
  // Eleven starting positions are followed by eleven lengths, which with word 0 makes 23. Each
  // start is the one before plus its length: 1, 5, 9, 13, 17, then 21, 24 and so on to 36, whose
  // three reals end at 38.
  EXPECT_EQ(std::vector<i32>(v.begin() + 1, v.end()),
            (std::vector<i32>{1, 5, 9, 13, 17, 21, 24, 27, 30, 33, 36, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3, 3}));
}

// A second paragraph reuses the record: every list holds the new
// paragraph's entries, nothing is written past a block, and the counts and
// entries of the first paragraph are not carried over.
TEST_F(Polsem, SecondTranslationReusesTheRecordAndGrowsItsLists) {
  // Every list starts with a single entry, so the second paragraph needs more room in nearly all
  // of them.
  translate(Paragraph()
                .segments({{"STY-SEG", "REPEAT"}})
                .polymers({"PS"})
                .oligomers({{"OLIG", "STY-SEG", 3.0}})
                .catalysts({{"TICL4", 1.0}})
                .attributes({{"PS", {"ZMOM", "SFLOW"}}, {"TICL4", {"CPSFLOW", "CVSFLOW"}}}));
  const i32 rec = hostsim::polymers_label();
  const i32 attribute_copy = record_word(word::kAttributeSentence);
  // Clears the messages and generated inputs, not the record, so the checks below see what the
  // second paragraph alone produced.
  hostsim::clear_captures();

  translate(Paragraph()
                .segments({{"STY-E", "END"}, {"STY-SEG", "REPEAT"}, {"EB-E", "END"}, {"BR3", "BRANCH3"}})
                .polymers({"PS2", "PS"})
                .oligomers({{"OLIG2", "STY-E", 2.0}, {"OLIG", "STY-SEG", 5.0}, {"OLIG", "BR3", 1.0}})
                .catalysts({{"TEA", 0.5}, {"NOCAT", 1.0}, {"TICL4", 2.0}}));
  EXPECT_TRUE(hostsim::protocol_errors().empty());
  // The record keeps its label while its lists are replaced, so whoever holds the label stays
  // connected.
  EXPECT_EQ(hostsim::polymers_label(), rec);
  EXPECT_EQ(record_word(word::kAttributeSentence), attribute_copy) << "kept from the first paragraph";
  EXPECT_EQ(seglst(), (std::vector<i32>{4, STY_SEG, STY_E, EB_E, BR3, 1, 2, 2, 3}));
  EXPECT_EQ(list(word::kPolymers), (std::vector<i32>{2, PS2, PS}));
  EXPECT_EQ(list(word::kEndSegments), (std::vector<i32>{2, STY_E, EB_E}));
  EXPECT_EQ(list(word::kOligomers), (std::vector<i32>{2, OLIG, OLIG2}));
  // The columns are STY-SEG, STY-E, EB-E and BR3. OLIG has 5 and 1, OLIG2 has 2, and the 3 that
  // the first paragraph gave to OLIG is gone.
  EXPECT_EQ(oligomer_counts(), (std::vector<double>{5.0, 0, 0, 1.0, 0, 2.0, 0, 0}));
  EXPECT_EQ(list(word::kCatalysts), (std::vector<i32>{3, TEA, 0, TICL4}));
  EXPECT_EQ(first_reals(record_word(word::kCatalysts), 3), (std::vector<double>{0.5, 0.0, 2.0}));
  // This paragraph has no attribute sentence: the first one's entries are
  // not read again, so every polymer and catalyst lacks its entry.
  EXPECT_TRUE(hostsim::generated_inputs().empty());
  EXPECT_EQ(said(), (std::vector<Said>{{10, "NOCAT"}, {30, "PS2"}, {30, "PS"}, {31, "TEA"}, {31, "TICL4"}}));
  // This zero count is what keeps the old attribute sentence from being read, although its copy is
  // still in the record.
  EXPECT_EQ(trv::polymers::polsem_state.nattr, 0);

  // Every list block is long enough for what it holds.
  for (const int w : {word::kSegments, word::kPolymers, word::kEndSegments, word::kRepeatSegments,
                      word::kBranch3Segments, word::kBranch4Segments}) {
    const hostsim::BlockInfo* b = hostsim::block(record_word(w));
    ASSERT_NE(b, nullptr);
    const i32 n = hostsim::block_ints(record_word(w))[0];
    // The segment list needs two words per entry, component and type, and the others one, plus the
    // count in front. A block kept from the first paragraph without growing would be too short.
    EXPECT_GE(b->nints, (w == word::kSegments ? 2 * n : n) + 1) << "record word " << w;
  }
  const hostsim::BlockInfo* olg = hostsim::block(record_word(word::kOligomers));
  // Two oligomers need the count and two components, and as reals two rows of four segments.
  EXPECT_GE(olg->nints, 3);
  EXPECT_GE(olg->nreals, 2 * 4);
  const hostsim::BlockInfo* cat = hostsim::block(record_word(word::kCatalysts));
  // Three slots are needed, because the rejected catalyst keeps its empty one.
  EXPECT_GE(cat->nints, 4);
  EXPECT_GE(cat->nreals, 3);
}

// A third paragraph without oligomers or catalysts: the oligomer record
// stays as it was, the catalyst record is empty and well formed.
TEST_F(Polsem, LaterParagraphWithoutCatalystsLeavesAnEmptyCatalystRecord) {
  translate(Paragraph()
                .segments({{"STY-SEG", "REPEAT"}})
                .oligomers({{"OLIG", "STY-SEG", 3.0}})
                .catalysts({{"TICL4", 1.0}, {"TEA", 1.0}}));
  // An empty catalyst list must read as a count of 0; the two entries of the first paragraph may
  // not shine through. The segment list is the same as before, so the row of OLIG is still the
  // single 3.
  translate(Paragraph().segments({{"STY-SEG", "REPEAT"}}).polymers({"PS"}));
  EXPECT_TRUE(hostsim::protocol_errors().empty());
  EXPECT_EQ(list(word::kCatalysts), std::vector<i32>{0});
  EXPECT_EQ(list(word::kOligomers), (std::vector<i32>{1, OLIG}));
  EXPECT_EQ(oligomer_counts(), std::vector<double>{3.0});
}

// A later paragraph that records no oligomers keeps the earlier ones, each
// still counting the segments it was given: its rows follow the new segment
// list, and a segment that is no longer listed drops out of them.
TEST_F(Polsem, LaterParagraphWithoutOligomersKeepsThemUnderItsSegmentList) {
  // OLIG counts 3 repeat units and 2 end groups. The segments are given in the other order, so its
  // row follows the sorted list and not the sentence.
  const auto two_segments = [] {
    return Paragraph()
        .segments({{"STY-E", "END"}, {"STY-SEG", "REPEAT"}})
        .oligomers({{"OLIG", "STY-SEG", 3.0}, {"OLIG", "STY-E", 2.0}});
  };
  // In the first case EB is component 2 and sorts ahead of the old segments, so the row 3, 2 must
  // shift to 0, 3, 2, 0, 0. In the second a row of one grows to five. In the third the 3 goes away
  // with STY-SEG, and 2 moves to the front. In the last the blank identifier leaves the sentence
  // unread, so its 9 does not replace anything.
  const struct {
    const char* name;
    Paragraph first, later;
    std::vector<i32> seglst;
    std::vector<double> counts;  // OLIG's row
  } cases[] = {
      {"more segments, one before the earlier ones", two_segments(),
       Paragraph()
           .polymers({"PS"})
           .segments({{"BR4", "BRANCH4"}, {"STY-E", "END"}, {"STY-SEG", "REPEAT"}, {"EB", "END"},
                      {"BR3", "BRANCH3"}}),
       {5, EB, STY_SEG, STY_E, BR3, BR4, 2, 1, 2, 3, 4},
       {0.0, 3.0, 2.0, 0.0, 0.0}},
      {"more segments than the earlier record has room for",
       Paragraph().segments({{"STY-SEG", "REPEAT"}}).oligomers({{"OLIG", "STY-SEG", 3.0}}),
       Paragraph()
           .polymers({"PS"})
           .segments({{"STY-SEG", "REPEAT"}, {"STY-E", "END"}, {"EB-E", "END"}, {"BR3", "BRANCH3"},
                      {"BR4", "BRANCH4"}}),
       {5, STY_SEG, STY_E, EB_E, BR3, BR4, 1, 2, 2, 3, 4},
       {3.0, 0.0, 0.0, 0.0, 0.0}},
      {"a segment dropped", two_segments(),
       Paragraph().polymers({"PS"}).segments({{"EB-E", "END"}, {"STY-E", "END"}}),
       {2, STY_E, EB_E, 2, 2},
       {2.0, 0.0}},
      {"an oligomer sentence that is not read", two_segments(),
       Paragraph()
           .segments({{"BR3", "BRANCH3"}, {"STY-SEG", "REPEAT"}, {"STY-E", "END"}})
           .oligomers({{"", "STY-SEG", 9.0}}),
       {3, STY_SEG, STY_E, BR3, 1, 2, 3},
       {3.0, 2.0, 0.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty record to begin with, or the oligomers of the case before would be
    // kept as well.
    SetUp();
    translate(c.first);
    translate(c.later);
    EXPECT_TRUE(hostsim::protocol_errors().empty());
    EXPECT_EQ(seglst(), c.seglst);
    EXPECT_EQ(list(word::kOligomers), (std::vector<i32>{1, OLIG}));
    EXPECT_EQ(oligomer_counts(), c.counts);
    // One oligomer needs one real per listed segment, so a row that was moved but not given more
    // room is noticed.
    EXPECT_GE(hostsim::block(record_word(word::kOligomers))->nreals, c.seglst[0]);
  }
}

// Counts that claim more entries than the sentence holds are cut to the
// entries its data really holds.
TEST_F(Polsem, CountsLongerThanTheSentenceReadOnlyItsData) {
  Paragraph p = polystyrene();
  // Word 2 of a sentence is its number of entries. Without a limit from the data, 999 further
  // identifiers would be read from beyond the sentence.
  p.sentences()[1].ints[2] = 1000;  // polymers: 1000 claimed, one given
  // Segments: four claimed, three given.  The types are read from where four
  // identifiers would end: only one entry's type lies inside the data (the
  // third segment's END code).
  p.sentences()[0].ints[2] = 4;
  // The sentence claims seven catalysts, holds one identifier and has no real data. An entry needs
  // both, so none is left and the list is empty.
  p.sentence(hostsim::Sentence{5, {4, 0, 7, hostsim::identifier_words("TICL4").first,
                                  hostsim::identifier_words("TICL4").second},
                               {}});  // a catalyst without its value
  translate(p);
  EXPECT_TRUE(hostsim::protocol_errors().empty());
  EXPECT_EQ(list(word::kPolymers), (std::vector<i32>{1, PS}));
  // Three identifiers take six words and four would take eight, so reading the types begins two
  // codes late, at the last of the three. One entry remains: the first identifier, paired with the
  // END code 2.
  EXPECT_EQ(seglst(), (std::vector<i32>{1, STY_SEG, 2}));
  EXPECT_EQ(list(word::kCatalysts), std::vector<i32>{0});
  // The count of polymers given is the shortened one, not the 1000 that the sentence claimed.
  EXPECT_EQ(plmcnt()[1], 1);
}

// Everything a translation leaves behind: each record word's block, the
// distribution lists, the generated input and the messages.
struct Outcome {
  // Holds the contents of the blocks and not their places in the work array, so results from two
  // hosts can be compared directly.
  std::vector<std::vector<i32>> ints;
  std::vector<std::vector<double>> reals;
  std::vector<std::vector<i32>> generated;  // blocks A, C and D of each entry
  std::vector<Said> messages;
  bool operator==(const Outcome&) const = default;
};

Outcome outcome() {
  Outcome o;
  auto keep = [&](i32 label) {
    o.ints.push_back(hostsim::block_ints(label));
    o.reals.push_back(hostsim::block_reals(label));
  };
  // Word 0 is the length of the record; the other fifteen words each name a block.
  for (int w = 1; w < 16; ++w) keep(record_word(w));
  const std::vector<i32> dist = hostsim::block_ints(record_word(word::kDistributions));
  // The distribution block holds labels itself, one for each type, so the lists behind it have to
  // be followed one step further to compare what they contain.
  for (std::size_t t = 1; t < dist.size(); ++t) keep(dist[t]);
  for (const hostsim::GeneratedInput& g : hostsim::generated_inputs()) {
    const std::vector<i32> c = hostsim::block_ints(g.sentence_label);
    o.generated.push_back(hostsim::block_ints(g.header_label));
    o.generated.push_back(c);
    // Word 1 of the sentence block is the label of the integer data, where the component and
    // attribute names are.
    o.generated.push_back(hostsim::block_ints(c.at(1)));
  }
  o.messages = said();
  return o;
}

// Two paragraphs with every kind of sentence (the second grows the lists of
// the first), translated on a host that keeps its blocks in place and on one
// that moves every library block at each allocation: nothing the library
// reads may depend on where the host put a block.
TEST_F(Polsem, AMovingHostGetsTheSameRecordAndGeneratedInput) {
  // Runs both paragraphs on whatever host is set up and returns the two outcomes, so the same
  // input is certain to go to both hosts.
  auto translate_both = [] {
    translate(Paragraph()
                  .segments({{"STY-SEG", "REPEAT"}})
                  .polymers({"PS"})
                  .oligomers({{"OLIG", "STY-SEG", 3.0}})
                  .catalysts({{"TICL4", 1.0}})
                  .sites(2)
                  .attributes({{"PS", {"ZMOM", "SFLOW"}}, {"TICL4", {"CPSFLOW", "CVSFLOW"}}})
                  .distributions({{"PS", 1, {10, 20, 30}, 0.5}, {"PS", 3, {11, 21, 31}, 1.5}}));
    // This has to be taken before the second paragraph, which reuses the record and overwrites its
    // lists.
    Outcome first = outcome();
    // Without this the messages and inputs of the first paragraph would be counted again in the
    // second outcome.
    hostsim::clear_captures();
    translate(Paragraph()
                  .segments({{"STY-E", "END"}, {"STY-SEG", "REPEAT"}, {"EB-E", "END"}, {"BR3", "BRANCH3"}})
                  .polymers({"PS2", "PS"})
                  .oligomers({{"OLIG2", "STY-E", 2.0}, {"OLIG", "STY-SEG", 5.0}, {"OLIG", "BR3", 1.0}})
                  .catalysts({{"TEA", 0.5}, {"NOCAT", 1.0}, {"TICL4", 2.0}})
                  .attributes({{"PS", {"ZMOM", "SFLOW", "SFRAC"}},
                               {"PS2", {"ZMOM"}},
                               {"TEA", {"CPSFLOW", "CVSFLOW"}},
                               {"EB", {"MWN"}}})
                  .distributions({{"PS2", 2, {1, 2, 3}, 4.0}, {"NOPE", 1, {1, 1, 1}, 9.0}}));
    return std::pair{first, outcome()};
  };
  const auto in_place = translate_both();
  // Two empty outcomes would also be equal, so the test first makes sure that there is generated
  // input to compare.
  ASSERT_FALSE(in_place.first.generated.empty());
  ASSERT_FALSE(in_place.second.generated.empty());

  // The host and the library state start over, so the moving run begins exactly where the first
  // one did and any difference comes from the moves.
  SetUp();
  hostsim::set_move_on_alloc(true);
  const auto moving = translate_both();
  EXPECT_TRUE(hostsim::protocol_errors().empty());
  EXPECT_TRUE(moving.first == in_place.first) << "first paragraph";
  EXPECT_TRUE(moving.second == in_place.second) << "second paragraph";
}

}  // namespace
