// SBCTOS through the entry: the polymer split into its segments and the
// concentration bases, read from the work vectors W(1), W(3) and W(4).
#include <gtest/gtest.h>

#include <functional>

#include "tests/kinetics/segmentbased/segment_based_case.h"

namespace {

using sbtest::i32;
using Concentrations = sbtest::SegmentBasedTest;

// Runs TRV_SEGBA with sets that hold no reactions, so that only the concentrations it prepares are
// of interest. no_reactions() fixes the basis code, the phase (1 vapour, 2 liquid) and the
// polymer; the tests then vary the stream, whose flow and attributes decide whether the polymer is
// split, and the composition, which gives the fractions. Results come from the call's
// concentrations and from the global sbpowl_state, which has to be read before the next call
// overwrites it.
hostsim::PackedSet no_reactions(i32 basis, i32 phase, const char* polymer) {
  return hostsim::segment_based_set("SB").basis(basis).phase(phase).polymer(polymer).pack();
}

TEST_F(Concentrations, WorkedSplitGivesEachSegmentFourTimesThePolymerFraction) {
  // SFRAC (0.5, 0.5), segment weights 100 and 50, MW(p) 600: the mean
  // segment weighs 75, a polymer molecule holds 8 segments, 4 of each.
  hostsim::add_component("SOLV", 78.11);
  const i32 p = hostsim::add_component("P", 600.0, hostsim::Kind::Polymer);
  const i32 s1 = hostsim::add_component("S1", 100.0, hostsim::Kind::Segment);
  const i32 s2 = hostsim::add_component("S2", 50.0, hostsim::Kind::Segment);
  polymers_record({{s1, 1}, {s2, 2}}, {p});
  // The stream's own PVAC-like share would be 0.1 / 0.3, but the expected values use the 0.3
  // passed in the composition: the stream supplies the attributes and the flow, not the fraction.
  const auto s = hostsim::stream().flow("P", 0.1).flow("SOLV", 0.2)
                     .attribute("P", "SFRAC", {0.5, 0.5}).attribute("P", "SFLOW", {0.4, 0.4}).build();
  auto call = liquid_call(no_reactions(2, 2, "P"), s, {{"SOLV", 0.7}, {"P", 0.3}});
  call.call(TRV_SEGBA);
  // 4 * 0.3 = 1.2 for each segment. Together with 0.7 for SOLV this totals 3.1, so fractions are
  // not scaled back to 1 after the split.
  EXPECT_DOUBLE_EQ(call.concentration("S1"), 4 * 0.3);
  EXPECT_DOUBLE_EQ(call.concentration("S2"), 4 * 0.3);
  EXPECT_EQ(call.concentration("P"), 0.0);
  EXPECT_EQ(call.concentration("SOLV"), 0.7);
  // The polymer's entry gives way to its two segments, so two listed components become three, with
  // SOLV keeping its value.
  ASSERT_EQ(trv::segmentbased::sbpowl_state.expanded_count, 3);
  EXPECT_EQ(call.expanded(1), std::make_pair(hostsim::component("SOLV"), 0.7));
  EXPECT_EQ(call.expanded(2).first, s1);
  EXPECT_EQ(call.expanded(3).first, s2);
}

TEST_F(Concentrations, SplitKeepsMassSoMassFractionsTotalAsWithoutIt) {
  methanolysis();
  const std::vector<std::pair<std::string, double>> x = {{"MEOH", 0.9}, {"PVAC", 0.02}, {"MEOAC", 0.08}};
  // A polymer flow of 0 switches the split off while the composition stays the same, which gives
  // the unsplit reference for the same mixture.
  auto total = [&](double polymer_flow) {
    const auto s = hostsim::stream().flow("PVAC", polymer_flow).flow("MEOH", 1.0)
                       .attribute("PVAC", "SFRAC", {0.9, 0.1}).attribute("PVAC", "SFLOW", {1, 1}).build();
    auto call = liquid_call(no_reactions(5, 2, "PVAC"), s, x);
    call.call(TRV_SEGBA);
    double sum = 0.0, segment_mass = 0.0;
    // Summing the polymer and its segments together is no double count: after a split the
    // polymer's own concentration is 0, and without one the segments' are.
    for (const char* c : {"MEOH", "MEOAC", "PVAC", "VAC-SEG", "VOH-SEG"}) sum += call.concentration(c);
    for (i32 e = 1; e <= trv::segmentbased::sbpowl_state.expanded_count; ++e) {
      const auto [c, xe] = call.expanded(e);
      if (hostsim::component_info(c).kind == hostsim::Kind::Segment) segment_mass += xe * hostsim::component_info(c).mw;
    }
    return std::make_pair(sum, segment_mass);
  };
  const auto [split, segment_mass] = total(0.01);
  const auto [whole, no_segments] = total(0.0);
  // The segments together must weigh what the polymer did, its fraction 0.02 times its molecular
  // weight.
  EXPECT_NEAR(segment_mass, 0.02 * mw("PVAC"), 1e-9 * segment_mass);
  EXPECT_EQ(no_segments, 0.0);
  // The mass fractions total 1 only if the average molecular weight they are divided by belongs to
  // the unsplit composition, since the split raises the number of moles but not the mass.
  EXPECT_NEAR(split, 1.0, 1e-12);
  EXPECT_NEAR(whole, 1.0, 1e-12);
}

TEST_F(Concentrations, EveryConcentrationBasisByItsFormula) {
  methanolysis();
  hostsim::set_ncomp_word(12, hostsim::component("MEOH"));  // the solvent
  const double xm = 0.85, xa = 0.1, xp = 0.05, vm = 0.05, p = 2.0e5, amount = 1.0;
  // Taken over the listed components before the split, with the polymer as one species.
  const double mwavg = xm * mw("MEOH") + xa * mw("MEOAC") + xp * mw("PVAC");
  const double solvent_mass = xm * amount * mw("MEOH");
  const double sfrac[] = {0.7, 0.3};
  // The polymer's mass xp * MW divided by the mean segment weight gives the moles of segments, of
  // which the share sfrac[0] is VAC-SEG. With weights 86.09 and 44.05 the mean is 0.7 * 86.09 +
  // 0.3 * 44.05 = 73.478.
  const double xvac = xp * sfrac[0] * mw("PVAC") / (sfrac[0] * mw("VAC-SEG") + sfrac[1] * mw("VOH-SEG"));
  const auto s = hostsim::stream().flow("PVAC", 0.01).flow("MEOH", 1.0).pressure(p)
                     .attribute("PVAC", "SFRAC", {0.7, 0.3}).attribute("PVAC", "SFLOW", {1, 1}).build();
  using F = std::function<double(double x, double m)>;
  // For codes 0, 1, 6, 7, 8 and 10 the concentration stays 0, whereas 12 and -1, outside the
  // listed range, give the mole fraction as code 2 does.
  const F none = [](double, double) { return 0.0; };
  const F mole = [](double x, double) { return x; };
  const struct {
    i32 code;
    F f;
  } bases[] = {
      {0, none}, {1, none}, {2, mole},
      {3, [&](double x, double) { return x * 1000.0 * amount / solvent_mass; }},
      {4, [&](double x, double) { return x / vm; }},
      {5, [&](double x, double m) { return x * m / mwavg; }},
      {6, none}, {7, none}, {8, none},
      {9, [&](double x, double) { return x * p; }},
      {10, none},
      {11, [&](double x, double m) { return x * m / vm; }},
      {12, mole}, {-1, mole},
  };
  for (const auto& b : bases) {
    // Cleared for each basis, so that a code which sets nothing is not seen with the values of the
    // one before.
    trv::segmentbased::sbpowl_state = {};
    auto call = liquid_call(no_reactions(b.code, 2, "PVAC"), s,
                            {{"MEOH", xm}, {"MEOAC", xa}, {"PVAC", xp}}, vm);
    call.solvent = 1;
    call.call(TRV_SEGBA);
    // Where the formula gives 0 the tolerance is 0 too, so those codes must yield exactly 0.
    EXPECT_NEAR(call.concentration("MEOAC"), b.f(xa, mw("MEOAC")), 1e-12 * std::abs(b.f(xa, mw("MEOAC")))) << b.code;
    EXPECT_NEAR(call.concentration("VAC-SEG"), b.f(xvac, mw("VAC-SEG")),
                1e-12 * std::abs(b.f(xvac, mw("VAC-SEG")))) << b.code;
    EXPECT_EQ(call.concentration("PVAC"), 0.0) << b.code;
  }
}

// Takes away one condition of the split at a time. In the first three rows the polymer keeps its
// 0.04 as an ordinary species.
TEST_F(Concentrations, PolymerStaysOneSpeciesWithoutFlowSegmentFlowsOrSegmentFractions) {
  methanolysis();
  // The last row differs from the others: SFRAC is present but all 0, so the polymer is still
  // taken out while no segment receives anything, and both concentrations are 0.
  const struct {
    const char* what;
    double flow;
    bool sflow, sfrac;
    std::vector<double> fractions;
    double polymer, segment;  // expected mole-fraction concentrations
  } cases[] = {
      {"no flow", 0.0, true, true, {0.5, 0.5}, 0.04, 0.0},
      {"no SFLOW", 0.01, false, true, {0.5, 0.5}, 0.04, 0.0},
      {"no SFRAC", 0.01, true, false, {}, 0.04, 0.0},
      {"SFRAC all 0", 0.01, true, true, {0.0, 0.0}, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    // The fixture's set-up is run again for each row, and the chemistry has to be registered anew
    // after it.
    SetUp();
    methanolysis();
    auto b = hostsim::stream().flow("PVAC", c.flow).flow("MEOH", 1.0);
    if (c.sfrac) b.attribute("PVAC", "SFRAC", c.fractions);
    if (c.sflow) b.attribute("PVAC", "SFLOW", {1.0, 1.0});
    auto call = liquid_call(no_reactions(2, 2, "PVAC"), b.build(), {{"MEOH", 0.96}, {"PVAC", 0.04}});
    call.call(TRV_SEGBA);
    EXPECT_EQ(call.concentration("PVAC"), c.polymer) << c.what;
    EXPECT_EQ(call.concentration("VAC-SEG"), c.segment) << c.what;
    EXPECT_EQ(call.concentration("MEOH"), 0.96) << c.what;
  }
}

TEST_F(Concentrations, SegmentListedItselfAndMadeByTheSplitGetsTheSum) {
  methanolysis();
  const auto s = hostsim::stream().flow("PVAC", 0.01).flow("MEOH", 1.0)
                     .attribute("PVAC", "SFRAC", {1.0, 0.0}).attribute("PVAC", "SFLOW", {1, 0}).build();
  // With SFRAC (1, 0) the mean segment weight is VAC-SEG's own, so a polymer molecule holds
  // MW(PVAC) / MW(VAC-SEG) segments.
  const double from_split = 0.04 * mw("PVAC") / mw("VAC-SEG");
  // The segment is listed once before the polymer and once after it. Either order must add the two
  // shares; a plain assignment would lose whichever came first.
  for (const auto& order : {std::vector<std::pair<std::string, double>>{{"VAC-SEG", 0.01}, {"PVAC", 0.04}, {"MEOH", 0.95}},
                            std::vector<std::pair<std::string, double>>{{"PVAC", 0.04}, {"MEOH", 0.95}, {"VAC-SEG", 0.01}}}) {
    auto call = liquid_call(no_reactions(2, 2, "PVAC"), s, order);
    call.call(TRV_SEGBA);
    EXPECT_DOUBLE_EQ(call.concentration("VAC-SEG"), 0.01 + from_split);
  }
}

TEST_F(Concentrations, MolalityNeedsASolventOfTheCallItself) {
  methanolysis();
  // Names the solvent component for the whole test. The calls below show that this alone is not
  // enough: the call's own solvent field must be set as well.
  hostsim::set_ncomp_word(12, hostsim::component("MEOH"));
  const auto s = hostsim::stream().flow("MEOH", 1.0).build();
  const auto set = no_reactions(3, 2, "PVAC");
  const std::vector<std::pair<std::string, double>> x = {{"MEOH", 0.9}, {"MEOAC", 0.1}};
  auto with = liquid_call(set, s, x);
  with.solvent = 1;
  with.call(TRV_SEGBA);
  EXPECT_DOUBLE_EQ(with.concentration("MEOAC"), 0.1 * 1000.0 / (0.9 * mw("MEOH")));
  // The same basis without a solvent: no value, not the last call's mass.
  auto without = liquid_call(set, s, x);
  // Has to follow the call with a solvent, since only then is there an earlier solvent mass that
  // could wrongly be used again.
  without.call(TRV_SEGBA);
  EXPECT_EQ(without.concentration("MEOAC"), 0.0);
  // A solvent of fraction 0 weighs at least 1.0E-5 kg.
  auto absent = liquid_call(set, s, {{"MEOH", 0.0}, {"MEOAC", 0.1}});
  absent.solvent = 1;
  absent.call(TRV_SEGBA);
  // The floor replaces a solvent mass of 0 and keeps the division finite: 0.1 * 1000 / 1.0e-5 =
  // 1.0e7.
  EXPECT_DOUBLE_EQ(absent.concentration("MEOAC"), 0.1 * 1000.0 / 1.0e-5);
  // The vapour has no solvent.
  auto vapour = hostsim::SegmentBasedCall::of(no_reactions(3, 1, "PVAC"), s);
  vapour.composition(x);
  vapour.solvent = 1;
  // The vapour gets an amount and a volume, so the 0 below comes from the missing solvent and not
  // from an empty phase.
  vapour.vapour.amount = 1.0;
  vapour.vapour_volume = 1.0;
  vapour.call(TRV_SEGBA);
  EXPECT_EQ(vapour.concentration("MEOAC"), 0.0);
  EXPECT_EQ(trv::segmentbased::sbpowl_state.solvent_mass[0], 0.0);
}

}  // namespace
