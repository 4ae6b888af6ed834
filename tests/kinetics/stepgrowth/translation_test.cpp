// The step-growth input translation as the host calls it: the model list
// and block, re-translation, the early returns, and the messages of the
// SPECIES, REAC-GRP and SPEC-GRP sentences.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "components/polymers_record.h"
#include "step_growth_case.h"

namespace {

namespace sg = trv::stepgrowth;
using sgcase::i32;

// Each test starts from a freshly reset host and drives the translation through it. The helpers
// read results back from what the host captured, so a test can compare messages and storage
// without touching the translator's internals.
class Translation : public ::testing::Test {
 protected:
  void SetUp() override { hostsim::reset(); }
  // This check runs after each test body, so a breach of the host's calling rules fails the test
  // even when all its own expectations held.
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
  // Returns the text of the first printed message that matches. A message that was not printed
  // gives an empty vector, so comparing with the expected lines then fails instead of crashing.
  // The routine name is compared exactly, so callers must pad it with blanks to eight characters,
  // as in "ZRXNSG  ".
  static std::vector<std::string> lines_of(const std::string& routine, i32 cls, i32 number) {
    for (const auto& m : hostsim::printed_messages())
      if (m.call.routine == routine && m.call.cls == cls && m.call.number == number) return m.lines;
    return {};
  }
  // Builds one label per printed message in printing order, with the padded routine name followed
  // by class and number. Class 3, number 1 from ZRXNSG becomes "ZRXNSG  3/1".
  static std::vector<std::string> routines_printed() {
    std::vector<std::string> out;
    for (const auto& m : hostsim::printed_messages())
      out.push_back(m.call.routine + std::to_string(m.call.cls) + "/" + std::to_string(m.call.number));
    return out;
  }
  // Follows the label held in word 9 of the POLYMERS record to the model list. The list is one
  // count word followed by four words per paragraph, so it has 5 words for one paragraph and 9 for
  // two. The record is located anew on each call because a host may move its blocks.
  static std::vector<i32> sgmlst() {
    return hostsim::block_ints(trv::host::IB(WDL_LOCATI(hostsim::polymers_label()) + 9));
  }
};

TEST_F(Translation, TranslatingAgainReplacesTheBlockAndReleasesWhatItNamed) {
  sgcase::polyester_components();
  auto para = sgcase::polyester();
  para.rxn_set({}, {1}).sg_rate_con(1, {1.0, 0.0, 0.0, 0.0}).stoic(1, {{"W", 0.0}}).rate_con(1, {});
  const auto first = sgcase::translate(para);
  // The old label and its sub-block labels are saved now, because the second translation frees the
  // block they would be read from.
  const i32 old_block = first.model.label();
  std::vector<i32> old_subs;
  for (int k = 3; k <= 15; ++k)
    if (sg::is_sub_block_word(k)) old_subs.push_back(first.model.word(k));
  // This snapshot, taken with exactly one translated paragraph in storage, is the baseline for the
  // checks at the end of the test.
  const auto live = hostsim::live_storage();

  const i32 unused = 0;
  const auto id = sgcase::name8("PET-SG");
  // The entry is called directly with the set already packed by the first translation, so the
  // input is identical and any difference comes from translating twice.
  TRV_ZRXNSG(first.set.ipack_data(), first.set.rpack_data(), &unused, id.w);
  const sg::ModelBlock again = sg::ModelBlock::of_set(id);
  EXPECT_NE(again.label(), old_block);
  EXPECT_EQ(hostsim::block(old_block), nullptr);
  for (i32 l : old_subs) EXPECT_EQ(hostsim::block(l), nullptr) << l;
  const auto list = sgmlst();
  // The size is still 1 + 4 words: the paragraph's entry was reused, not appended. Word 3 must
  // hold the new label, since the old one no longer names a block.
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(list[3], again.label());
  EXPECT_EQ(sg::validate_model(again.label(), sgcase::block_size), nullptr);
  // Storage stays flat however often the paragraph is translated.
  for (int n = 0; n < 100; ++n) TRV_ZRXNSG(first.set.ipack_data(), first.set.rpack_data(), &unused, id.w);
  // After 101 repeats, a single block or word left behind by each translation would show here as a
  // difference of at least 101.
  EXPECT_EQ(hostsim::live_storage().blocks, live.blocks);
  EXPECT_EQ(hostsim::live_storage().words, live.words);
  EXPECT_EQ(sgmlst().size(), 5u);
}

TEST_F(Translation, EachParagraphHasItsEntryAndTheLastMatchIsFound) {
  sgcase::polyester_components();
  auto a = sgcase::polyester("SG-A");
  auto b = sgcase::polyester("SG-B");
  const auto ta = sgcase::translate(a);
  const auto tb = sgcase::translate(b);
  const auto list = sgmlst();
  // Two paragraphs take 1 + 2 * 4 = 9 words. The label is the third word of each entry, so it
  // stands at index 3 for the first and 3 + 4 = 7 for the second.
  ASSERT_EQ(list.size(), 9u);
  EXPECT_EQ(list[0], 2);
  EXPECT_EQ(list[3], ta.model.label());
  EXPECT_EQ(list[7], tb.model.label());
  EXPECT_GT(list[8], 0);  // where the block was made: a host may have moved it since
  EXPECT_NE(ta.model.label(), tb.model.label());
  EXPECT_EQ(sg::find_model(sgcase::name8("SG-C")), 0);
}

// The lookup has two separate places to stop: before there is a record to read, and at a record
// whose list label is still 0. Both must give 0 and not follow a label that names nothing.
TEST_F(Translation, NoModelWithoutTheRecordOrItsList) {
  hostsim::add_component("X", 1.0);
  EXPECT_EQ(sg::find_model(sgcase::name8("ANY")), 0);  // no POLYMERS record
  hostsim::PolymersInput p;
  hostsim::build_polymers_record(p);
  EXPECT_EQ(sg::find_model(sgcase::name8("ANY")), 0);  // PLMREC word 9 is 0
}

TEST_F(Translation, WithoutThePolymersParagraphNothingIsMade) {
  hostsim::add_component("TPA", 166.0);
  hostsim::StepGrowthSet para("SG");
  para.species("TPA");
  TRV_MLCIPP();
  auto set = para.pack();
  const auto live = hostsim::live_storage();
  const i32 unused = 0;
  const auto id = sgcase::name8("SG");
  TRV_ZRXNSG(set.ipack_data(), set.rpack_data(), &unused, id.w);
  // Comparing the whole list, not just searching it, also proves that no later translation step
  // ran and printed something.
  EXPECT_EQ(routines_printed(), std::vector<std::string>{"ZRXNSG  3/1"});
  EXPECT_EQ(lines_of("ZRXNSG  ", 3, 1),
            std::vector<std::string>{"      POLYMER PARAGRAPH NOT FOUND; STEP GROWTH KINETICS ROUTINE BY-PASSED."});
  EXPECT_EQ(hostsim::live_storage().words, live.words);
  // The heading for translation messages must not reach the history either, since the by-pass
  // comes before any of the paragraph's own messages.
  EXPECT_TRUE(hostsim::unit_lines(hostsim::config().history_unit).empty());
  // Bypassed whether or not the message prints.
  hostsim::set_message_policy([](const hostsim::CheckCall&) { return 0; });
  // The policy now answers 0, which suppresses the text. The by-pass must depend on the missing
  // record and not on the host's answer, so storage again stays unchanged.
  TRV_ZRXNSG(set.ipack_data(), set.rpack_data(), &unused, id.w);
  EXPECT_EQ(hostsim::live_storage().words, live.words);
}

TEST_F(Translation, APolymerNotInThePolymersParagraphLeavesAnEmptyBlock) {
  sgcase::polyester_components();
  // PX is a polymer by its component kind, but it is added after the shared setup and never
  // entered among the record's polymers. The translation must tell these two facts apart.
  hostsim::add_component("PX", 1.0e4, hostsim::Kind::Polymer);
  auto para = sgcase::polyester();
  para.species("PX");
  const auto t = sgcase::translate(para);
  // A block is made even though the polymer is rejected. It is present and passes validation, but
  // it is not usable, so code that wants a model has to test usable() as well as present().
  EXPECT_TRUE(t.model.present());
  EXPECT_FALSE(t.model.usable());
  EXPECT_EQ(sg::validate_model(t.model.label(), sgcase::block_size), nullptr);
  EXPECT_EQ(lines_of("ZRXSG1  ", 1, 12),
            (std::vector<std::string>{"      COMPONENT \"PX      \" IS SPECIFIED AS A POLYMER IN IN THE \"SPECIES\"",
                                      "      SENTENCE, BUT IS NOT FOUND IN THE \"POLYMERS\" PARAGRAPH."}));
  EXPECT_EQ(hostsim::unit_lines(hostsim::config().history_unit),
            (std::vector<std::string>{"", "      STEP-GROWTH REACTIONS INPUT TRANSLATION MESSAGES"}));
  // Translating it again with its polymer fixed frees nothing that is not there.
  para.species("PET");
  const auto fixed = sgcase::translate(para);
  EXPECT_TRUE(fixed.model.usable());
  // The repaired paragraph takes over the entry of its empty block, so the list still holds one
  // count word and four entry words.
  EXPECT_EQ(sgmlst().size(), 5u);
}

TEST_F(Translation, SpeciesSentenceAndSpecGrpMessages) {
  using sgcase::kEG, sgcase::kH, sgcase::kOH, sgcase::kTPA;
  // The order matters: these seven become components 1 to 7, and the segment and oligomer tables
  // below refer to 4 to 7 by number. Each segment's weight is its monomer's less the leaving
  // groups it has lost, so T-E is TPA less one OH and T-R is TPA less two.
  for (const auto& [id, mw] : std::vector<std::pair<const char*, double>>{
           {"TPA", kTPA}, {"EG", kEG}, {"W", kOH + kH}, {"T-E", kTPA - kOH}, {"G-E", kEG - kH},
           {"T-R", kTPA - 2 * kOH}, {"G-R", kEG - 2 * kH}})
    hostsim::add_component(id, mw);
  const i32 pet = hostsim::add_component("PET", 1.0e4, hostsim::Kind::Polymer);
  const i32 oli = hostsim::add_component("OLI", 500.0, hostsim::Kind::Oligomer);
  const i32 olj = hostsim::add_component("OLJ", 600.0, hostsim::Kind::Oligomer);
  hostsim::add_component("MISC", 10.0);
  const i32 seg3 = hostsim::add_component("SEG3", 100.0, hostsim::Kind::Segment);
  hostsim::add_component("TRI", 10.0);
  hostsim::add_component("MONO", 10.0);
  hostsim::PolymersInput p;
  // The second number of a pair is 2 for the segments that keep one leaving group, T-E and G-E,
  // and 1 for those that keep none, T-R and G-R.
  p.segments = {{4, 2}, {5, 2}, {6, 1}, {7, 1}, {seg3, 1}};
  p.polymers = {pet};
  p.oligomers = {{oli, {{4, 1.0}, {5, 1.0}}}, {olj, {{6, 2.0}}}};
  hostsim::build_polymers_record(p);
  auto para = sgcase::polyester();
  // OLJ is named twice and before OLI, and MISC is no oligomer. This one call therefore tests
  // duplicates, order and rejection together.
  para.species("PET", {"OLJ", "MISC", "OLI", "OLJ"});
  // Each entry below targets one message or one silent rule. Their order fixes the order of the
  // expected messages, so a new entry in the middle shifts the indices used further down.
  para.spec_grp(9999, "OH", 1)                                // no component: nothing stored
      .spec_grp("MISC", "ZZ", 1)                              // no such group: ignored
      .spec_grp("MISC", "OH", 1).spec_grp("MISC", "OH", 0)    // the later count holds: no leaving group
      .spec_grp("SEG3", "TPA", 1).spec_grp("SEG3", "OH", 2)   // a monomer defined as a segment
      .spec_grp("TRI", "OH", 3)                               // multifunctional
      .spec_grp("MONO", "TPA", 1).spec_grp("MONO", "OH", 1)   // a segment not defined as one
      .spec_grp("T-E", "BOND", 5);                            // its links follow from its leaving group
  const auto t = sgcase::translate(para);
  EXPECT_EQ(sg::validate_model(t.model.label(), sgcase::block_size), nullptr);
  // OLGREC lists OLI, OLJ: OLJ at 2, OLI at 1, OLJ once.
  ASSERT_EQ(t.model.oligomer_count(), 2);
  EXPECT_EQ(t.model.oligomer_position(1), 2);
  EXPECT_EQ(t.model.oligomer_position(2), 1);
  // Species: every SPEC-GRP component in 1..NCOMP, in component order.
  std::vector<i32> species;
  for (i32 s = 1; s <= t.model.species_count(); ++s) species.push_back(t.model.species(s));
  const i32 misc = hostsim::component("MISC"), tri = hostsim::component("TRI"), mono = hostsim::component("MONO");
  EXPECT_EQ(species, (std::vector<i32>{1, 2, 3, 4, 5, 6, 7, misc, seg3, tri, mono}));
  // Group numbers follow the input order. The polyester input lists four groups, so the link group
  // comes fifth.
  const i32 bond = 5, oh = 1, nsp = t.model.species_count();
  (void)nsp;
  // The first argument is a position in the species list, not a component number: 8 to 11 are
  // MISC, SEG3, TRI and MONO. T-E was given 5 links but must hold 1, the number that fits its
  // single leaving group.
  EXPECT_EQ(t.model.group_count_in(4, bond), 1);     // T-E
  EXPECT_EQ(t.model.group_count_in(8, oh), 0);       // MISC
  EXPECT_EQ(t.model.group_count_in(9, bond), 0);     // SEG3: two leaving groups, links as given
  // MONO has one leaving group just like T-E, but it is not defined as a segment, so no link is
  // worked out for it and its count stays 0.
  EXPECT_EQ(t.model.group_count_in(11, bond), 0);    // MONO keeps its counts
  auto printed = routines_printed();  // the odd species unbalance some reactions: not looked at here
  printed.erase(std::remove(printed.begin(), printed.end(), "SGSTOI  3/1"), printed.end());
  EXPECT_EQ(printed,
            (std::vector<std::string>{"ZRXSG1  3/13", "ZRXSG1  1/1", "ZRXSG1  1/2", "ZRXSG1  3/9", "ZRXSG1  2/1",
                                      "ZRXSG1  2/1", "ZRXSG1  3/8", "SGSEM2  2/5", "SGSEM2  2/5", "SGSEM2  2/5",
                                      "SGSEM2  2/5"}));
  // This is the unfiltered list, so indices 0 to 6 match the expected order above only while any
  // SGSTOI messages come after these seven.
  const auto& m = hostsim::printed_messages();
  EXPECT_EQ(m[0].lines, (std::vector<std::string>{
                            "      COMPONENT \"MISC    \" IS SPECIFIED AS AN OLIGOMER IN THE \"SPECIES\"",
                            "      SENTENCE, BUT IS NOT FOUND IN THE \"POLYMERS\" PARAGRAPH."}));
  // The name is blank because number 9999 has no component to take an identifier from.
  EXPECT_EQ(m[1].lines, std::vector<std::string>{
                            "      COMPONENT \"        \" HAS NOT BEEN CORRECTLY DEFINED IN \"SPEC-GRP\"."});
  EXPECT_EQ(m[2].lines, (std::vector<std::string>{
                            "      GROUP \"ZZ      \" IS USED IN THE \"SPEC-GRP\" SENTENCE BUT IS NOT LISTED",
                            "      AS A GROUP IN THE \"REAC-GROUP\" SENTENCE.  GROUP IGNORED."}));
  EXPECT_EQ(m[3].lines, (std::vector<std::string>{
                            "      SPECIES \"MISC    \" HAS NO LEAVING GROUPS, WHICH IMPLIES THAT IT IS",
                            "      A SEGMENT, BUT IT IS NOT DEFINED AS A SEGMENT IN THE SEGMENTS FORM.",
                            "      CHECK THE SEGMENTS AND SPEC-GRP FORMS FOR CONSISTENCY."}));
  EXPECT_EQ(m[4].lines, (std::vector<std::string>{
                            "      SPECIES \"SEG3    \" HAS TWO LEAVING GROUPS, WHICH IMPLIES THAT IT IS",
                            "      A MONOMER, BUT IT IS DEFINED AS A SEGMENT IN THE SEGMENTS FORM.",
                            "      CHECK THE SEGMENTS AND SPEC-GRP FORMS FOR CONSISTENCY."}));
  EXPECT_EQ(m[5].lines, (std::vector<std::string>{
                            "      SPECIES \"TRI     \" HAS MORE THAN TWO LEAVING GROUPS, WHICH IMPLIES THAT",
                            "      IT IS MULTIFUNCTIONAL.  THIS MODEL CANNOT REPRESENT BRANCHING."}));
  EXPECT_EQ(m[6].lines[0], "      SPECIES \"MONO    \" HAS ONE LEAVING GROUP, WHICH IMPLIES THAT IT IS");
  // Goes through the checks made, not the messages printed, so a call whose text was held back
  // would be covered too.
  for (const auto& c : hostsim::check_calls()) {
    EXPECT_EQ(c.level, hostsim::global_word(6));
    EXPECT_EQ(c.q1, hostsim::config().imiss);
    EXPECT_EQ(c.q2, 0);
    EXPECT_EQ(c.flag, 0);
    EXPECT_EQ(c.heading, 2);
  }
}

TEST_F(Translation, TheLastLinkGroupOfTheInputIsTheBond) {
  sgcase::polyester_components();
  hostsim::StepGrowthSet para("SG");
  para.reac_grp("L1", "BOND");
  auto base = sgcase::polyester();
  // The assignment replaces everything in para, so the groups of this test are the four of the
  // polyester input, then L1 as 5 and L2 as 6.
  para = base;
  para.reac_grp("L1", "BOND").reac_grp("L2", "BOND");
  const auto t = sgcase::translate(para);
  EXPECT_EQ(t.model.group_count(), 6);  // nothing appended
  EXPECT_TRUE(sgcase::same(t.model.group_id(6), "L2"));
  EXPECT_EQ(t.model.group_count_in(4, 6), 1);  // T-E: one link, counted on L2
  EXPECT_EQ(t.model.group_count_in(4, 5), 0);
  // This is the same number of reactions as with the ordinary single link group: the unused L1
  // neither adds nor removes any.
  EXPECT_EQ(t.model.reaction_count(), 12);
}

TEST_F(Translation, RepeatedStructuresGenerateMoreReactionsThanTheBoundsAndAllFit) {
  sgcase::polyester_components();
  hostsim::add_component("W2", sgcase::kOH + sgcase::kH);
  hostsim::add_component("G-E2", sgcase::kEG - sgcase::kH, hostsim::Kind::Segment);
  hostsim::add_component("T-R2", sgcase::kTPA - 2 * sgcase::kOH, hostsim::Kind::Segment);
  hostsim::PolymersInput p;
  for (const char* s : {"T-E", "G-E", "G-E2"}) p.segments.push_back({hostsim::component(s), 2});
  for (const char* s : {"T-R", "G-R", "T-R2"}) p.segments.push_back({hostsim::component(s), 1});
  // Pairs compare by component number first, so this puts the segments in ascending component
  // order after the two loops added them by kind.
  std::sort(p.segments.begin(), p.segments.end());
  p.polymers = {hostsim::component("PET")};
  hostsim::build_polymers_record(p);
  auto para = sgcase::polyester();
  // W2, G-E2 and T-R2 carry the same groups as W, G-E and T-R, so each structure can be formed or
  // consumed in more than one way. The plain input gives 12 reactions and a list length of 88,
  // both below the bounds. The copies push both past them, and the block must still validate.
  para.spec_grp("W2", "OH", 1).spec_grp("W2", "H", 1);
  para.spec_grp("G-E2", "EG", 1).spec_grp("G-E2", "H", 1).spec_grp("T-R2", "TPA", 1);
  const auto t = sgcase::translate(para);
  EXPECT_EQ(sg::validate_model(t.model.label(), sgcase::block_size), nullptr);
  EXPECT_GT(t.model.reaction_count(), 18);        // NRMAX of these group kinds
  EXPECT_GT(t.model.reaction_list_length(), 132);  // LMAX
}

TEST_F(Translation, OnAMovingHostTheBlockIsTheSame) {
  sgcase::polyester_components();
  // Moving is switched on after the record is built, so it is the translation's own allocations
  // that shift blocks. An address kept across one of them would go stale, and the counts or the
  // validation below would show it.
  hostsim::set_move_on_alloc(true);
  auto para = sgcase::polyester();
  para.rxn_set({.nucl_spec = "W"}, {1}).sg_rate_con(1, {1.0, 0.0, 0.0, 0.0});
  para.stoic(1, {{"W", 0.0}}).rate_con(1, {}).powlaw_exp(1, {});
  const auto t = sgcase::translate(para);
  EXPECT_EQ(sg::validate_model(t.model.label(), sgcase::block_size), nullptr);
  EXPECT_EQ(t.model.reaction_count(), 12);
  EXPECT_EQ(t.model.reaction_list_length(), 88);
  EXPECT_EQ(t.model.set_count(5), 1);
  // The second pass also has to release the first block and its sub-blocks while storage is
  // moving.
  const auto again = sgcase::translate(para);
  EXPECT_EQ(sg::validate_model(again.model.label(), sgcase::block_size), nullptr);
}

TEST_F(Translation, HugeAndNegativeCountsStayInBounds) {
  sgcase::polyester_components();
  auto para = sgcase::polyester();
  const i32 big = std::numeric_limits<i32>::max();
  // The smallest integer is written as -big - 1 because negating the largest one first keeps each
  // step within range.
  para.spec_grp("TPA", "OH", big).spec_grp("T-R", "TPA", big).spec_grp("G-R", "EG", -big - 1);
  para.spec_grp("EG", "H", big).spec_grp("W", "H", -5);
  const auto t = sgcase::translate(para);
  EXPECT_EQ(sg::validate_model(t.model.label(), sgcase::block_size), nullptr);
  // The extreme inputs must not carry through into the stoichiometry: no species count in any
  // reaction may drop below -2.
  for (i32 r = 1; r <= t.model.reaction_count(); ++r)
    for (i32 q : t.model.count_row(r)) EXPECT_GE(q, -2) << r;
}

}  // namespace
