// TRV_ZRXNSB, the after-input check (complete reactions, reaction numbers,
// mass balance and its settings), and TRV_SBPACK, the component hook.
#include <gtest/gtest.h>

#include <string>

#include "tests/kinetics/segmentbased/segment_based_case.h"

namespace {

using sbtest::i32;

// Exercises the two hooks around a packed reaction set: TRV_ZRXNSB, whose findings are read from
// the messages it prints, and TRV_SBPACK, which sets a flag for one component. The fixture adds
// components whose molecular weights differ by small known steps, so the choice of product fixes
// the mass-balance error. check() packs a set and runs the hook, and messages() reduces what was
// printed to (class, number) pairs in print order. Table tests call SetUp again for each row so
// that messages do not pile up, while zrxnsb_state carries the settings from one check to the
// next.
class InputCheck : public sbtest::SegmentBasedTest {
 protected:
  void SetUp() override {
    SegmentBasedTest::SetUp();
    hostsim::set_global_word(6, 3);  // the check's message level
    hostsim::add_component("A", 10.0);
    hostsim::add_component("B", 10.05);
    hostsim::add_component("C", 10.5);
    hostsim::add_component("D", 12.0);
    const i32 p = hostsim::add_component("P", 5000.0, hostsim::Kind::Polymer);
    const i32 s = hostsim::add_component("S", 100.0, hostsim::Kind::Segment);
    // The record is needed even though the tested reactions do not involve P or S: without it the
    // hook stops at its by-pass message.
    polymers_record({{s, 1}}, {p});
  }
  static void check(const hostsim::SegmentBasedSet& sb) {
    const auto set = sb.pack();
    TRV_ZRXNSB(set.ipack_data(), set.rpack_data());
  }
  // (class, number) of every message printed.
  static std::vector<std::pair<i32, i32>> messages() {
    std::vector<std::pair<i32, i32>> v;
    for (const auto& m : hostsim::printed_messages()) v.emplace_back(m.call.cls, m.call.number);
    return v;
  }
  using Pairs = std::vector<std::pair<i32, i32>>;
};

TEST_F(InputCheck, EveryReactionNeedsAReactantAndAProduct) {
  auto sb = hostsim::segment_based_set("SB");
  // Reaction 1 has only a reactant and reaction 3 only a product. Their mass sums are -10 and 2 ·
  // 10.5 = 21, so both also fail the balance.
  sb.stoic(1, {{"A", -1}}).stoic(2, {{"A", -1}, {"B", 1}}).stoic(3, {{"C", 2}});
  sb.stoic_row_length(hostsim::ncomp());
  check(sb);
  // Reaction 2 keeps mass to 0.05 (silent); 1 and 3 lack a side, and do not
  // keep mass either.
  EXPECT_EQ(messages(), (Pairs{{1, 1}, {1, 1}, {3, 8}, {3, 8}}));
  EXPECT_EQ(hostsim::printed_messages()[0].lines,
            (std::vector<std::string>{
                "      \"STOIC\" SENTENCE NOT COMPLETE: REACTANT OR PRODUCT COEFFICIENT MISSING"}));
  // The first recorded check belongs to the first incomplete reaction; its level is the 3 that
  // SetUp put in global word 6.
  const auto& c = hostsim::check_calls()[0];
  EXPECT_EQ(c.routine, "ZRXNSB  ");
  EXPECT_EQ(c.level, 3);
  EXPECT_EQ(c.q1, hostsim::config().imiss);
  EXPECT_EQ(c.q2, 0);
  EXPECT_EQ(c.flag, 0);
  EXPECT_EQ(c.heading, 2);
}

// Order does not matter, as the 3, 1 row shows, but a repeated STOIC number does: with 1, 1, 2 the
// RATE-CON numbers 1 and 2 are both present and the message still comes.
TEST_F(InputCheck, RateConAndPowlawNumbersMustBeStoicNumbers) {
  const struct {
    const char* what;
    std::vector<i32> stoic, rate_con, powlaw;
    Pairs expected;
  } cases[] = {
      {"RATE-CON for 1 and 2 of 1-3", {1, 2, 3}, {1, 2}, {}, {}},
      {"RATE-CON for 1 and 4 of 1-3", {1, 2, 3}, {1, 4}, {}, {{1, 4}}},
      {"a number twice in STOIC", {1, 1, 2}, {1, 2}, {}, {{1, 4}}},
      {"POWLAW-EXP for 3 and 1 of 1-3", {1, 2, 3}, {}, {3, 1}, {}},
      {"POWLAW-EXP for 5 of 1-3", {1, 2, 3}, {1, 2, 3}, {5}, {{1, 5}}},
      {"no STOIC reactions", {}, {1}, {2}, {{1, 4}, {1, 5}}},
  };
  for (const auto& c : cases) {
    SetUp();
    auto sb = hostsim::segment_based_set("SB");
    // A to B is off by only 0.05, which stays silent in the mass balance, so what is printed comes
    // from the number checks alone.
    for (i32 n : c.stoic) sb.stoic(n, {{"A", -1}, {"B", 1}});
    for (i32 n : c.rate_con) sb.rate_con(n, 1.0, 0.0, 0.0);
    for (i32 n : c.powlaw) sb.powlaw_exp(n, {{"A", 1}});
    check(sb);
    EXPECT_EQ(messages(), c.expected) << c.what;
  }
  SetUp();
  auto sb = hostsim::segment_based_set("SB");
  // The empty exponent row still carries reaction number 2, which has no STOIC row, so both
  // sentences are reported.
  sb.stoic(1, {{"A", -1}, {"B", 1}}).rate_con(2, 1.0, 0.0, 0.0).powlaw_exp(2, {});
  check(sb);
  ASSERT_EQ(hostsim::printed_messages().size(), 2u);
  EXPECT_EQ(hostsim::printed_messages()[0].lines,
            (std::vector<std::string>{
                "      REACTION NUMBERS IN \"RATE-CON\" SENTENCES ARE NOT CONSISTENT WITH",
                "      \"STOIC\" SENTENCES"}));
  EXPECT_EQ(hostsim::printed_messages()[1].lines,
            (std::vector<std::string>{
                "      REACTION NUMBERS IN \"POWLAW-EXP\" SENTENCES ARE NOT CONSISTENT WITH",
                "      \"STOIC\" SENTENCES"}));
}

TEST_F(InputCheck, MassBalanceErrorsByTheSettingsClassAndTolerance) {
  // Σ ν·MW of A -> B is 0.05, of A -> C 0.5, of A -> D 2.0.
  const struct {
    const char* what;
    const char* product;
    bool settings;
    i32 level;
    double tol;
    Pairs expected;
  } cases[] = {
      {"0.05, no settings", "B", false, 0, 0.0, {}},
      {"0.05, TOL 0", "B", true, 1, 0.0, {}},
      {"0.5, no settings", "C", false, 0, 0.0, {{3, 8}}},
      {"0.5, TOL 1 level 1", "C", true, 1, 1.0, {{3, 8}}},
      {"2.0, TOL 1 level 1", "D", true, 1, 1.0, {{2, 8}}},
      {"2.0, TOL 1 level 2", "D", true, 2, 1.0, {{3, 8}}},
      {"0.5, TOL 0.8", "C", true, 1, 0.8, {}},
      {"2.0, TOL 0.8 level 1", "D", true, 1, 0.8, {{2, 8}}},
  };
  // TOL does not act as a plain upper limit: an error of 0.5 is silent at TOL 0.8 but gives class
  // 3 at TOL 1, the same as without settings. Above the tolerance the level picks the class, so
  // 2.0 at TOL 1 is class 2 for level 1 and class 3 for level 2.
  for (const auto& c : cases) {
    SetUp();
    // Settings must be in place after SetUp and before the check, which reads them while it runs.
    if (c.settings) hostsim::mass_balance_settings(c.level, c.tol);
    auto sb = hostsim::segment_based_set("SB");
    sb.stoic(4, {{"A", -1}, {c.product, 1}});
    check(sb);
    EXPECT_EQ(messages(), c.expected) << c.what;
  }
  // The message names the STOIC number and the signed error.
  SetUp();
  auto sb = hostsim::segment_based_set("SB");
  // Reversing the reaction gives -10.5 + 10 = -0.5, which shows that the printed error keeps its
  // sign. Number 7 on the only row shows that the message uses the reaction number and not the row
  // position.
  sb.stoic(7, {{"C", -1}, {"A", 1}});
  check(sb);
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  EXPECT_EQ(hostsim::printed_messages()[0].lines,
            (std::vector<std::string>{"      REACTION NUMBER \"           7\" DOES NOT SATISFY MASS BALANCE.",
                                      "      THE ABSOLUTE ERROR IS -0.50000E+00",
                                      "      CHECK STOICHIOMETRY/MOLECULAR WEIGHTS."}));
}

TEST_F(InputCheck, SettingsAreKeptFromTheLastCallThatFoundThem) {
  auto sb = hostsim::segment_based_set("SB");
  sb.stoic(1, {{"A", -1}, {"C", 1}});
  hostsim::mass_balance_settings(1, 0.8);
  check(sb);
  EXPECT_TRUE(messages().empty());
  // Without settings an error of 0.5 normally gives (3, 8), so silence in the next check can only
  // come from the kept tolerance.
  hostsim::clear_mass_balance_settings();
  check(sb);  // still TOL 0.8
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(trv::segmentbased::zrxnsb_state.tolerance, 0.8);
}

TEST_F(InputCheck, RowsAreReadByThePackedRowLength) {
  // Rows packed longer than NCOMP, their extra elements holding 5.0, and a
  // second component count that differs: neither counts.
  hostsim::set_ncomp_word(3, hostsim::ncomp() + 3);
  auto sb = hostsim::segment_based_set("SB");
  // The reversed second row has an error of -0.05, which is as silent as +0.05.
  sb.stoic(1, {{"A", -1}, {"B", 1}}).stoic(2, {{"B", -1}, {"A", 1}});
  // With six components the rows are eight long, so row 2 starts at element 9. Stepping by NCOMP
  // would start it at element 7, inside the 5.0 fill of row 1.
  sb.stoic_row_length(hostsim::ncomp() + 2, 5.0);
  check(sb);
  EXPECT_TRUE(messages().empty());
}

TEST_F(InputCheck, WithoutPolymersNothingIsChecked) {
  // The reset also clears the message level, so it is set again before the components are added.
  hostsim::reset();
  hostsim::set_global_word(6, 3);
  hostsim::add_component("A", 10.0);
  hostsim::add_component("C", 10.5);
  auto sb = hostsim::segment_based_set("SB");
  // Reaction 1 lacks a product, reaction 2 is off by 0.5 and RATE-CON names an unknown reaction;
  // the single by-pass message shows that none of these was looked at.
  sb.stoic(1, {{"A", -1}}).stoic(2, {{"A", -1}, {"C", 1}}).rate_con(9, 1.0, 0.0, 0.0);
  check(sb);
  ASSERT_EQ(messages(), (Pairs{{2, 1}}));
  EXPECT_EQ(hostsim::printed_messages()[0].lines,
            (std::vector<std::string>{
                "      POLYMER PARAGRAPH NOT FOUND. SEGMENT-BAS KINETICS ROUTINE BY-PASSED."}));
}

TEST_F(InputCheck, ComponentHookTakesEveryComponentButSegments) {
  const i32 m = hostsim::add_component("VCM", 62.5);
  const i32 cat = hostsim::add_component("CAT", 300.0);
  const auto set = hostsim::segment_based_set("SB").pack();
  const struct {
    const char* what;
    i32 c;
    i32 flag;
  } cases[] = {{"segment", hostsim::component("S"), 0}, {"monomer", m, 1},
               {"polymer", hostsim::component("P"), 1}, {"catalyst", cat, 1}};
  for (const auto& c : cases)
    for (i32 preset : {0, 1}) {
      // Starting from both values proves that the hook writes the flag in both directions: it
      // clears a preset 1 for a segment and sets a preset 0 for the others.
      i32 flag = preset;
      TRV_SBPACK(set.k(), set.r(), c.c, flag);
      EXPECT_EQ(flag, c.flag) << c.what << " preset " << preset;
    }
}

}  // namespace
