// The free-radical reaction-data report (TRV_FRRXWR): a set using all 14
// types with asymmetric pair matrices, written out by hand from the row
// layout; the segment/monomer tie-breaks; identifiers taken from the
// argument; the page control around the heading and before each row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/freeradical/entry.h"

namespace {

using i32 = std::int32_t;
namespace fr = trv::kinetics::fr;
using hostsim::Rate;

// Fixture for the report tests. SetUp rebuilds the emulated host with the same components each
// time; a test then takes a set from species(), fills in rate constants with at(), packs it and
// passes it to report(), which runs the writer and reads back what it printed. TearDown also fails
// a test whose output was right if the host recorded a protocol error.
class ReactionDataReport : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    trv::kinetics::FRCIPP();
    for (const char* c : {"AIBN", "BPO", "CAT", "PAR", "STY", "MMA", "AGENT", "TOLUENE", "INH"})
      hostsim::add_component(c, 100.0);
    hostsim::add_component("STY-SEG", 104.15, hostsim::Kind::Segment);
    hostsim::add_component("MMA-SEG", 100.12, hostsim::Kind::Segment);
    hostsim::add_component("PS", 1.0e5, hostsim::Kind::Polymer);
  }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }

  static i32 c(const std::string& id) { return hostsim::component(id); }
  // Returns the unpacked builder, with every species role and both monomer-to-segment links set
  // but no rate constants, so a test adds just the entries it wants to see and packs last.
  static hostsim::FreeRadicalSet species(const std::string& name = "FR-ALL") {
    auto s = hostsim::free_radical_set(name);
    s.initiator("AIBN").initiator("BPO").catalyst("CAT").partner("PAR");
    s.monomer("STY").monomer("MMA").agent("AGENT").solvent("TOLUENE").inhibitor("INH");
    s.polymer("PS").segment_of("STY", "STY-SEG").segment_of("MMA", "MMA-SEG");
    return s;
  }
  // The parameters of a reaction as the report reads them: first component
  // a, second b at element (b-1)·NCOMP + a; a single component at element a.
  static void at(hostsim::FreeRadicalSet& s, int type, const std::string& a, const std::string& b,
                 Rate r) {
    const auto& w = fr::kRate[static_cast<std::size_t>(type)];
    // The order of a and b matters: with a = 1, b = 3 and NCOMP = 12 the element is (3-1)*12 + 1 =
    // 25, while the swapped pair lands on (1-1)*12 + 3 = 3. An empty b selects the plain
    // per-component index.
    const i32 k = b.empty() ? c(a) : (c(b) - 1) * hostsim::ncomp() + c(a);
    // All four parameters of a reaction share the element k, each in the array that the table
    // entry for its type names.
    s.real(w.k0, k, r.k0).real(w.eact, k, r.e).real(w.vact, k, r.v).real(w.tref, k, r.tref);
  }
  static std::vector<std::string> report(const hostsim::PackedSet& set) {
    hostsim::call_report_writer(TRV_FRRXWR, set);
    return hostsim::unit_lines(hostsim::config().report_unit);
  }
  // The rows: the report's lines after the 8 heading lines.
  static std::vector<std::string> rows(const std::vector<std::string>& lines) {
    // The minimum keeps the start iterator within the vector: a report shorter than the heading
    // gives no rows, and the caller's comparison fails instead of reading past the end.
    return std::vector<std::string>(lines.begin() + std::min<std::size_t>(8, lines.size()),
                                    lines.end());
  }
};

// It would print as 0.90000E+10, a value found nowhere in the expected text, so a swapped index
// shows up as a wrong number or an extra row.
constexpr double kTrap = 9.0e9;  // at the transposed element: printed only if the index is

// Compares the whole report, blanks included. The expected rows run by type number, and within a
// type by first member and then second, whatever the order of the at() calls.
TEST_F(ReactionDataReport, EveryTypeWithAsymmetricPairsPrintsAsLaidOut) {
  auto s = species();
  at(s, 1, "AIBN", "", {6.0e14, 1.25e8, 0.0, 0.0});
  at(s, 1, "BPO", "", {0.0, 1.0e8, 0.0, 0.0});  // K0 0: no row
  at(s, 2, "AIBN", "CAT", {1.0e3, 2.0e7, 0.0, 0.0});
  at(s, 2, "CAT", "AIBN", {kTrap, 0.0, 0.0, 0.0});
  at(s, 3, "STY", "PAR", {5.0, 1.0e7, 1.5, 0.0});
  at(s, 3, "PAR", "STY", {kTrap, 0.0, 0.0, 0.0});
  at(s, 4, "STY", "", {2.0e3, 3.0e7, 0.0, 0.0});
  at(s, 4, "MMA", "", {3.0e3, 3.5e7, 0.0, 0.0});
  // Propagation pairs a radical's segment with a monomer, four pairs here. Three are keyed by the
  // segment; the fourth has no segment entry and is found under the monomer MMA, which is then
  // also the identifier printed.
  at(s, 5, "STY-SEG", "STY", {1.0e7, 2.97e7, 0.0, 0.0});
  at(s, 5, "STY", "STY-SEG", {kTrap, 0.0, 0.0, 0.0});
  at(s, 5, "STY-SEG", "MMA", {2.0e7, 2.5e7, -1.0e-3, 0.0});
  at(s, 5, "MMA", "STY-SEG", {kTrap, 0.0, 0.0, 0.0});
  at(s, 5, "MMA-SEG", "STY", {3.0e7, 2.6e7, 0.0, 0.0});
  at(s, 5, "MMA", "MMA", {4.0e7, 2.7e7, 0.0, 0.0});  // (MMA-SEG, MMA) is 0
  at(s, 6, "STY-SEG", "STY", {1.1, 2.0e7, 0.0, 0.0});
  at(s, 6, "MMA", "STY", {2.2, 2.0e7, 0.0, 0.0});
  at(s, 7, "STY-SEG", "MMA-SEG", {5.5, 3.0e7, 0.0, 0.0});
  // In the types where both members are segments, the pair (MMA-SEG, STY-SEG) is zero here, so the
  // lookup moves to (MMA, STY) in one step and the row shows both monomer names.
  at(s, 7, "MMA", "STY", {6.6, 3.0e7, 0.0, 0.0});
  at(s, 7, "MMA-SEG", "STY", {kTrap, 0.0, 0.0, 0.0});  // never read: both members fall back
  at(s, 8, "STY-SEG", "AGENT", {7.0, 1.0e7, 0.0, 0.0});
  at(s, 8, "MMA", "AGENT", {8.0, 1.0e7, 0.0, 0.0});
  at(s, 9, "MMA-SEG", "TOLUENE", {9.0, 1.0e7, 0.0, 0.0});
  at(s, 10, "STY", "", {1.0e-2, 4.0e7, 0.0, 0.0});
  at(s, 10, "STY-SEG", "", {5.0e-2, 4.0e7, 0.0, 0.0});  // the monomer's entry wins
  // Scission looks under the monomer first, the reverse of the pair types. MMA has no entry of its
  // own, so its row comes from the segment.
  at(s, 10, "MMA-SEG", "", {2.0e-2, 4.0e7, 0.0, 0.0});
  at(s, 11, "STY-SEG", "STY-SEG", {1.0e8, 1.0e6, 0.0, 0.0});
  at(s, 11, "STY-SEG", "MMA-SEG", {2.0e8, 1.0e6, 0.0, 0.0});
  at(s, 12, "MMA-SEG", "STY-SEG", {3.0e8, 1.0e6, 0.0, 0.0});
  at(s, 13, "STY-SEG", "INH", {4.0e5, 0.0, 0.0, 0.0});
  at(s, 14, "MMA-SEG", "MMA-SEG", {5.0, 2.0e7, 1.0e-2, 0.0});
  at(s, 14, "STY-SEG", "STY-SEG", {0.0, 1.0e7, 1.0, 0.0});  // K0 0: no row

  const std::vector<std::string> want = {
      "",
      "                          *** REACTION DATA ***",
      "",
      "   MODEL: FREE-RAD   BLOCK: FR-ALL  ",
      "",
      "   RATE PARAMETERS:",
      "",
      "      REACTION     CID1      CID2          K0           EACT          VACT    ",
      "      INIT-DEC     AIBN                 0.60000E+15   0.12500E+09   0.00000E+00",
      "      INIT-CAT     AIBN      CAT        0.10000E+04   0.20000E+08   0.00000E+00",
      "      INIT-SP      STY       PAR        0.50000E+01   0.10000E+08   0.15000E+01",
      "      CHAIN-INI    STY                  0.20000E+04   0.30000E+08   0.00000E+00",
      "      CHAIN-INI    MMA                  0.30000E+04   0.35000E+08   0.00000E+00",
      "      PROPAGATION  STY-SEG   STY        0.10000E+08   0.29700E+08   0.00000E+00",
      "      PROPAGATION  STY-SEG   MMA        0.20000E+08   0.25000E+08  -0.10000E-02",
      "      PROPAGATION  MMA-SEG   STY        0.30000E+08   0.26000E+08   0.00000E+00",
      "      PROPAGATION  MMA       MMA        0.40000E+08   0.27000E+08   0.00000E+00",
      "      CHAT-MON     STY-SEG   STY        0.11000E+01   0.20000E+08   0.00000E+00",
      "      CHAT-MON     MMA       STY        0.22000E+01   0.20000E+08   0.00000E+00",
      "      CHAT-POL     STY-SEG   MMA-SEG    0.55000E+01   0.30000E+08   0.00000E+00",
      "      CHAT-POL     MMA       STY        0.66000E+01   0.30000E+08   0.00000E+00",
      "      CHAT-AGENT   STY-SEG   AGENT      0.70000E+01   0.10000E+08   0.00000E+00",
      "      CHAT-AGENT   MMA       AGENT      0.80000E+01   0.10000E+08   0.00000E+00",
      "      CHAT-SOL     MMA-SEG   TOLUENE    0.90000E+01   0.10000E+08   0.00000E+00",
      "      B-SCISSION   STY                  0.10000E-01   0.40000E+08   0.00000E+00",
      "      B-SCISSION   MMA-SEG              0.20000E-01   0.40000E+08   0.00000E+00",
      "      TERM-DIS     STY-SEG   STY-SEG    0.10000E+09   0.10000E+07   0.00000E+00",
      "      TERM-DIS     STY-SEG   MMA-SEG    0.20000E+09   0.10000E+07   0.00000E+00",
      "      TERM-COMB    MMA-SEG   STY-SEG    0.30000E+09   0.10000E+07   0.00000E+00",
      "      INHIBITION   STY-SEG   INH        0.40000E+06   0.00000E+00   0.00000E+00",
      "      SC-BRANCH    MMA-SEG   MMA-SEG    0.50000E+01   0.20000E+08   0.10000E-01",
  };
  EXPECT_EQ(report(s.pack()), want);
}

// The tie-breaks between the segment-keyed and the monomer-keyed entry of
// one reaction, and a monomer whose map entry is unset (keyed by the
// monomer, as the driver keys it).
struct TieBreak {
  const char* name;
  // Reaction type number, used by at() to pick the parameter arrays.
  int type;
  // An empty b marks a reaction keyed by a single component.
  std::vector<std::pair<std::pair<std::string, std::string>, double>> entries;  // (a, b) -> K0
  // Since 0 and -1 are markers here, a case that needs a raw entry below one has to use another
  // value, such as -2.
  i32 map_entry;  // STY's map entry: 0 STY-SEG, -1 IMISS, otherwise this raw entry
  std::vector<std::string> rows;  // "KEYWORD ID1 ID2" of the printed rows
};

class TieBreaks : public ReactionDataReport, public ::testing::WithParamInterface<TieBreak> {};

// Builds a set with one monomer, stores the case's entries and reduces each printed row to its
// keyword and identifiers. With a single monomer there is one pair at most to report, so a second
// row would mean that both candidate entries were printed.
TEST_P(TieBreaks, PrintTheEntryTheDriverReads) {
  const auto& tc = GetParam();
  auto s = hostsim::free_radical_set("TIES");
  s.monomer("STY").polymer("PS");
  // The first form names the segment component; the second stores a raw integer, which lets a case
  // plant an entry that is no valid component index.
  if (tc.map_entry == 0) s.segment_of("STY", "STY-SEG");
  else s.segment_of("STY", tc.map_entry == -1 ? hostsim::config().imiss : tc.map_entry);
  // The energy and volume terms are nonzero in every entry, so the case with K0 = 0 shows that K0
  // alone decides whether a row appears.
  for (const auto& [ab, k0] : tc.entries) at(s, tc.type, ab.first, ab.second, {k0, 1.0, 2.0, 0.0});
  std::vector<std::string> got;
  for (const auto& line : rows(report(s.pack()))) {
    std::string words;
    // Splits the row at blanks. Inside this loop the name at is the scan position and hides the
    // fixture's at().
    for (std::size_t at = 0; at < line.size();) {
      const auto b = line.find_first_not_of(' ', at);
      if (b == std::string::npos) break;
      const auto e = line.find(' ', b);
      const std::string w = line.substr(b, e == std::string::npos ? std::string::npos : e - b);
      // The first word with an exponent is K0, and the identifiers end there: a row "PROPAGATION
      // STY  STY  0.10000E+08 ..." becomes "PROPAGATION STY STY". Keywords and identifiers used in
      // the cases must therefore not contain "E+" or "E-".
      if (w.find("E+") != std::string::npos || w.find("E-") != std::string::npos) break;
      words += (words.empty() ? "" : " ") + w;
      // A word that reaches the end of the line has no blank after it, so the position is set to
      // the line's length to end the loop.
      at = e == std::string::npos ? line.size() : e;
    }
    got.push_back(words);
  }
  EXPECT_EQ(got, tc.rows);
}

// In the case where both members fall back, the mixed entries 3.0 and 4.0 are passed over and the
// (STY, STY) entry is printed. The map entries -2, IMISS and 99 all make the monomer the key even
// though a segment entry is present. The names become part of the test names, so they must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Report, TieBreaks,
    ::testing::Values(
        TieBreak{"MonomerEntryWhenTheSegmentsIsZero", 5, {{{"STY", "STY"}, 1.0e7}}, 0,
                 {"PROPAGATION STY STY"}},
        TieBreak{"SegmentEntryWinsOverTheMonomers", 5,
                 {{{"STY-SEG", "STY"}, 1.0e7}, {{"STY", "STY"}, 2.0e7}}, 0,
                 {"PROPAGATION STY-SEG STY"}},
        TieBreak{"ScissionPrefersTheMonomer", 10, {{{"STY", ""}, 1.0}, {{"STY-SEG", ""}, 2.0}}, 0,
                 {"B-SCISSION STY"}},
        TieBreak{"ScissionFallsBackToTheSegment", 10, {{{"STY-SEG", ""}, 2.0}}, 0,
                 {"B-SCISSION STY-SEG"}},
        TieBreak{"BothMembersFallBackTogether", 11,
                 {{{"STY-SEG", "STY"}, 3.0}, {{"STY", "STY-SEG"}, 4.0}, {{"STY", "STY"}, 5.0}}, 0,
                 {"TERM-DIS STY STY"}},
        TieBreak{"ZeroK0WithEnergiesPrintsNothing", 12, {{{"STY-SEG", "STY-SEG"}, 0.0}}, 0, {}},
        TieBreak{"MapEntryBelowOneKeysByTheMonomer", 5,
                 {{{"STY-SEG", "STY"}, 1.0e7}, {{"STY", "STY"}, 2.0e7}}, -2,
                 {"PROPAGATION STY STY"}},
        TieBreak{"UnsetMapEntryImissKeysByTheMonomer", 14,
                 {{{"STY-SEG", "STY-SEG"}, 1.0e7}, {{"STY", "STY"}, 2.0e7}}, -1,
                 {"SC-BRANCH STY STY"}},
        TieBreak{"MapEntryAboveNcompKeysByTheMonomer", 6,
                 {{{"STY-SEG", "STY"}, 1.0e7}, {{"STY", "STY"}, 2.0e7}}, 99,
                 {"CHAT-MON STY STY"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The identifiers passed in differ from every name in the host's table, so a row that used the
// host's names could not match.
TEST_F(ReactionDataReport, IdentifiersComeFromTheArgumentNotTheHostsTable) {
  auto s = species();
  at(s, 5, "STY-SEG", "STY", {1.0e7, 2.97e7, 0.0, 0.0});
  at(s, 1, "BPO", "", {1.0, 0.0, 0.0, 0.0});
  std::vector<std::string> ids;
  // Component indices start at 1, so the identifier of component k sits at position k-1 of the
  // vector.
  for (i32 k = 1; k <= hostsim::ncomp(); ++k) ids.push_back("ID-" + std::to_string(k));
  hostsim::call_report_writer(TRV_FRRXWR, s.pack(), ids);
  const auto lines = rows(hostsim::unit_lines(hostsim::config().report_unit));
  const std::string bpo = "ID-" + std::to_string(c("BPO"));
  const std::string seg = "ID-" + std::to_string(c("STY-SEG"));
  const std::string sty = "ID-" + std::to_string(c("STY"));
  ASSERT_EQ(lines.size(), 2u);
  // BPO comes first because its type number is lower, although it was set second. Column 19
  // follows six blanks, the 11-character keyword and two blanks; the identifier is padded to eight
  // characters.
  EXPECT_EQ(lines[0].substr(19, 8), (bpo + "        ").substr(0, 8));
  // Twenty characters cover both identifier fields, each eight wide and followed by two blanks.
  EXPECT_EQ(lines[1].substr(19, 20), (seg + "        ").substr(0, 8) + "  " + (sty + "        ").substr(0, 8) + "  ");
}

TEST_F(ReactionDataReport, PageControlPrecedesTheHeadingAndEachRow) {
  hostsim::set_report_block(41);
  auto s = species();
  at(s, 4, "STY", "", {1.0, 0.0, 0.0, 0.0});
  at(s, 4, "MMA", "", {2.0, 0.0, 0.0, 0.0});
  at(s, 10, "STY", "", {3.0, 0.0, 0.0, 0.0});
  const auto lines = report(s.pack());
  ASSERT_EQ(lines.size(), 11u);
  const auto& calls = hostsim::page_control_calls();
  ASSERT_EQ(calls.size(), 5u);
  // Two calls ask for the 8 heading lines before anything is written, then each of the three rows
  // asks for one line.
  const i32 want_lines[] = {8, 8, 1, 1, 1};
  const i32 want_before[] = {0, 0, 8, 9, 10};  // each row's call comes before its row
  for (std::size_t k = 0; k < calls.size(); ++k) {
    EXPECT_EQ(calls[k].lines, want_lines[k]);
    EXPECT_EQ(calls[k].new_page, 0);
    EXPECT_EQ(calls[k].kind, 3);
    EXPECT_EQ(calls[k].block, 41);
    EXPECT_EQ(calls[k].line_before, want_before[k]);
  }
}

TEST_F(ReactionDataReport, APageBreakFallsBeforeTheRowThatDoesNotFit) {
  hostsim::set_page(50, 60);
  auto s = species();
  at(s, 4, "STY", "", {1.0, 0.0, 0.0, 0.0});
  at(s, 4, "MMA", "", {2.0, 0.0, 0.0, 0.0});
  at(s, 10, "MMA", "", {3.0, 0.0, 0.0, 0.0});
  const auto lines = report(s.pack());
  // 50 + 8 heading lines, two rows to line 60, the third on a new page.
  ASSERT_EQ(lines.size(), 8u + 2u + 3u + 1u);
  // The break adds three lines to the captured output, the marker, the page heading and a blank,
  // which puts the third row at index 13.
  EXPECT_EQ(lines[10], hostsim::kPageBreak);
  EXPECT_EQ(lines[11], hostsim::page_heading(3, 2));
  EXPECT_EQ(lines[12], "");
  EXPECT_EQ(lines[13].substr(6, 11), "B-SCISSION ");
  // The new page holds its heading, the blank line and the one row.
  EXPECT_EQ(hostsim::page_line(), 3);
}

// A set with a polymer but no monomers or rate constants still gets the full heading, and no row
// follows it.
TEST_F(ReactionDataReport, ASetWithoutReactionsPrintsTheHeadingOnly) {
  auto s = hostsim::free_radical_set("EMPTY");
  s.polymer("PS");
  EXPECT_EQ(report(s.pack()).size(), 8u);
}

}  // namespace
