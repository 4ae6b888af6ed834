// SBRCON through the entry, on real chemistry: component rates, the
// polymer's rate from its segments, the SFLOW and ZMOM rates, mass balances
// and the scaling by the phase volume.
#include <gtest/gtest.h>

#include "tests/kinetics/segmentbased/segment_based_case.h"

namespace {

using sbtest::i32;

// Checks how reaction rates are turned into component and attribute rates. The tests build a
// reaction set and a stream, run TRV_SEGBA, and then express the expected values through the
// call's own reaction_rate times the phase volume, so that mostly the bookkeeping is tested and
// not the rate expression. mass_rate() gives the overall balance, and attribute() reads one
// element, counted from 1, of a component's attribute rates.
class Accumulation : public sbtest::SegmentBasedTest {
 protected:
  // Σ MW·rate over every component: 0 when the reactions keep mass.
  static double mass_rate(const hostsim::SegmentBasedCall& call) {
    double m = 0.0;
    for (i32 c = 1; c <= hostsim::ncomp(); ++c)
      m += hostsim::component_info(c).mw * call.liquid.rates[static_cast<std::size_t>(c - 1)];
    return m;
  }
  static double attribute(const hostsim::SegmentBasedCall& call, const char* c, const char* name, int k = 1) {
    return hostsim::attribute_rate(call.attribute_rates, c, name, k);
  }
};

// One acetate segment becomes one alcohol segment inside the polymer while methanol turns into
// methyl acetate. The polymer's mole rate has to carry the change in segment mass, since the
// segments' own component rates end at 0.
TEST_F(Accumulation, MethanolysisKeepsMassAndMovesSegmentsIntoThePolymer) {
  methanolysis();
  const auto s = hostsim::stream().flow("PVAC", 0.01).flow("MEOH", 1.0)
                     .attribute("PVAC", "SFRAC", {0.8, 0.2}).attribute("PVAC", "SFLOW", {1, 1})
                     .attribute("PVAC", "ZMOM", {0.01}).build();
  // Each run differs only in the volume and in whether PVAC itself has a coefficient, so any
  // difference between the results comes from these two.
  auto run = [&](bool polymer_coefficient, double v) {
    std::map<std::string, double> stoic = {{"VAC-SEG", -1}, {"MEOH", -1}, {"VOH-SEG", 1}, {"MEOAC", 1}};
    if (polymer_coefficient) stoic["PVAC"] = 1.0;
    auto sb = hostsim::segment_based_set("METHANOL");
    sb.stoic(1, stoic).rate_con(1, 2.0e-3, 4.0e7, 0.0).powlaw_exp(1, {{"VAC-SEG", 1}, {"MEOH", 1}})
        .basis(4).phase(2).polymer("PVAC").reference_temperature(333.15);
    auto call = liquid_call(sb.pack(), s, {{"MEOH", 0.9}, {"MEOAC", 0.05}, {"PVAC", 0.05}}, 0.05, v);
    call.call(TRV_SEGBA);
    return call;
  };
  const auto call = run(false, 2.0);
  // reaction_rate is per unit volume; times the volume of 2 it gives the rate that the component
  // and attribute rates carry.
  const double rv = call.reaction_rate(1) * 2.0;
  ASSERT_GT(rv, 0.0);
  // The expected sum is 0, so a tolerance relative to it would be useless; it is scaled by a
  // typical mass term instead.
  EXPECT_NEAR(mass_rate(call), 0.0, 1e-12 * rv * mw("PVAC"));
  // -42.04 is the mass change per event, 44.05 for the VOH segment made less 86.09 for the VAC
  // segment lost.
  EXPECT_NEAR(mw("PVAC") * call.rate(2, "PVAC"), -42.04 * rv, 1e-10 * rv);
  EXPECT_DOUBLE_EQ(call.rate(2, "MEOH"), -rv);
  EXPECT_DOUBLE_EQ(call.rate(2, "MEOAC"), rv);
  EXPECT_EQ(call.rate(2, "VAC-SEG"), 0.0);  // moved into the polymer
  EXPECT_EQ(call.rate(2, "VOH-SEG"), 0.0);
  EXPECT_DOUBLE_EQ(attribute(call, "PVAC", "SFLOW", 1), -rv);
  EXPECT_DOUBLE_EQ(attribute(call, "PVAC", "SFLOW", 2), rv);
  EXPECT_EQ(attribute(call, "PVAC", "ZMOM"), 0.0);  // no chain made or lost

  // A coefficient on the polymer itself has no effect; rates are linear in V.
  const auto with_polymer = run(true, 2.0);
  EXPECT_EQ(with_polymer.liquid.rates, call.liquid.rates);
  EXPECT_EQ(with_polymer.attribute_rates, call.attribute_rates);
  // From a volume of 2 to one of 5 the rates grow by 5 / 2 = 2.5.
  const auto larger = run(false, 5.0);
  for (std::size_t c = 0; c < call.liquid.rates.size(); ++c)
    EXPECT_NEAR(larger.liquid.rates[c], 2.5 * call.liquid.rates[c], 1e-14 * std::abs(rv)) << c;
  for (std::size_t e = 0; e < call.attribute_rates.size(); ++e)
    EXPECT_NEAR(larger.attribute_rates[e], 2.5 * call.attribute_rates[e], 1e-14 * std::abs(rv)) << e;
}

// Reaction 1 splits a chain at two R-SEG and leaves two new ends; reaction 2 swaps one end for
// another. Together they show that ZMOM follows the net number of ends made, not the number of
// reactions.
TEST_F(Accumulation, ScissionMakesOneChainPerEventAndEndToEndMakesNone) {
  nylon();
  const auto s = hostsim::stream().flow("PA6", 0.001).flow("WATER", 1.0)
                     .attribute("PA6", "SFRAC", {0.96, 0.02, 0.02, 0.0})
                     .attribute("PA6", "SFLOW", {1, 1, 1, 0}).attribute("PA6", "ZMOM", {0.001}).build();
  auto sb = hostsim::segment_based_set("HYDROL");
  sb.stoic(1, {{"R-SEG", -2}, {"WATER", -1}, {"COOH-END", 1}, {"NH2-END", 1}})
      .stoic(2, {{"COOH-END", -1}, {"MEOH", -1}, {"OME-END", 1}, {"WATER", 1}})
      .rate_con(1, 1.0e-4, 0.0, 0.0).rate_con(2, 3.0e-3, 0.0, 0.0)
      .powlaw_exp(1, {{"R-SEG", 1}, {"WATER", 1}}).powlaw_exp(2, {{"COOH-END", 1}, {"MEOH", 1}})
      .basis(4).phase(2).polymer("PA6");
  const auto set = sb.pack();
  auto call = liquid_call(set, s, {{"WATER", 0.8}, {"MEOH", 0.15}, {"PA6", 0.05}}, 0.03, 3.0);
  call.call(TRV_SEGBA);
  const double r1 = call.reaction_rate(1) * 3.0, r2 = call.reaction_rate(2) * 3.0;
  ASSERT_GT(r1, 0.0);
  ASSERT_GT(r2, 0.0);
  // Reaction 1 makes 1 + 1 ends, and at two ends per chain that is one chain. Reaction 2 makes 1 -
  // 1 = 0 ends, so r2 does not appear here.
  EXPECT_NEAR(attribute(call, "PA6", "ZMOM"), r1, 1e-14 * r1);  // half of two new ends
  EXPECT_NEAR(mass_rate(call), 0.0, 1e-10 * r1 * mw("PA6"));
  EXPECT_DOUBLE_EQ(attribute(call, "PA6", "SFLOW", 1), -2 * r1);
  EXPECT_DOUBLE_EQ(attribute(call, "PA6", "SFLOW", 3), r1);
  EXPECT_DOUBLE_EQ(attribute(call, "PA6", "SFLOW", 4), r2);
  // COOH-END is made by reaction 1 and used by reaction 2, so its element holds the sum of both
  // contributions, r1 - r2.
  EXPECT_NEAR(attribute(call, "PA6", "SFLOW", 2), r1 - r2, 1e-14 * r1);

  // The end-to-end reaction alone changes no chain count; the polymer's rate
  // is the segment mass it gains.
  auto ends = hostsim::segment_based_set("ENDS");
  ends.stoic(1, {{"COOH-END", -1}, {"MEOH", -1}, {"OME-END", 1}, {"WATER", 1}})
      .rate_con(1, 3.0e-3, 0.0, 0.0).powlaw_exp(1, {{"COOH-END", 1}, {"MEOH", 1}})
      .basis(4).phase(2).polymer("PA6");
  auto only = liquid_call(ends.pack(), s, {{"WATER", 0.8}, {"MEOH", 0.15}, {"PA6", 0.05}}, 0.03, 3.0);
  only.call(TRV_SEGBA);
  const double r = only.reaction_rate(1) * 3.0;
  EXPECT_EQ(attribute(only, "PA6", "ZMOM"), 0.0);
  // One event replaces a COOH-END of 130.167 by an OME-END of 144.192, so the polymer gains 14.025
  // in mass though its chain count stays the same.
  EXPECT_NEAR(mw("PA6") * only.rate(2, "PA6"), (144.192 - 130.167) * r, 1e-10 * r);
}

// Leaves out ZMOM first, then SFRAC and SFLOW, and checks that the attributes which are present
// still get the right rates, or 0.
TEST_F(Accumulation, AttributesThePolymerLacksGetNoRate) {
  methanolysis();
  // Without ZMOM: the SFLOW rates are written, nothing else.
  {
    const auto s = hostsim::stream().flow("PVAC", 0.01).attribute("PVAC", "SFRAC", {0.8, 0.2})
                       .attribute("PVAC", "SFLOW", {1, 1}).build();
    auto sb = hostsim::segment_based_set("SB");
    sb.stoic(1, {{"VAC-SEG", -1}, {"MEOH", -1}, {"VOH-SEG", 1}, {"MEOAC", 1}})
        .rate_con(1, 1.0, 0.0, 0.0).powlaw_exp(1, {{"VAC-SEG", 1}}).basis(2).phase(2).polymer("PVAC");
    auto call = liquid_call(sb.pack(), s, {{"MEOH", 0.9}, {"PVAC", 0.1}}, 0.05, 1.0);
    call.call(TRV_SEGBA);
    // The volume is 1, so the segment rates equal the reaction rate itself, one VAC segment lost
    // and one VOH segment made per event.
    EXPECT_EQ(attribute(call, "PVAC", "SFLOW", 1), -call.reaction_rate(1));
    EXPECT_EQ(attribute(call, "PVAC", "SFLOW", 2), call.reaction_rate(1));
    EXPECT_EQ(attribute(call, "PVAC", "SFRAC", 1), 0.0);
    EXPECT_EQ(attribute(call, "PVAC", "SFRAC", 2), 0.0);
  }
  // Without SFLOW there is no split; segments listed as species of their own
  // still react, and their mass still goes to the polymer.
  SetUp();
  methanolysis();
  // Gives MEOH, which reacts, two attribute elements of its own, to show that the polymer's
  // attribute rates do not spill into another component's.
  hostsim::add_attribute(hostsim::component("MEOH"), "XATTR", 2);  // attribute rates of another component
  const auto s = hostsim::stream().flow("PVAC", 0.01).attribute("PVAC", "ZMOM", {0.01}).build();
  auto sb = hostsim::segment_based_set("SB");
  sb.stoic(1, {{"VAC-SEG", -1}, {"MEOH", -1}, {"VOH-SEG", 1}, {"MEOAC", 1}})
      .rate_con(1, 1.0, 0.0, 0.0).powlaw_exp(1, {{"VAC-SEG", 1}}).basis(2).phase(2).polymer("PVAC");
  // VAC-SEG is listed with a fraction of its own because nothing is split off the polymer here;
  // without it the rate would be 0.
  auto call = liquid_call(sb.pack(), s, {{"MEOH", 0.8}, {"PVAC", 0.1}, {"VAC-SEG", 0.1}}, 0.05, 1.0);
  call.call(TRV_SEGBA);
  const double r = call.reaction_rate(1);
  // Basis 2 uses mole fractions, so with a rate constant of 1, no activation energy and order 1 in
  // VAC-SEG the rate is 1 * 0.1 = 0.1.
  EXPECT_DOUBLE_EQ(r, 0.1);
  // The segment mass change is divided by the polymer's molecular weight to give moles: (44.05 -
  // 86.09) * 0.1 = -4.204 in mass per unit volume and time.
  EXPECT_NEAR(call.rate(2, "PVAC"), (44.05 - 86.09) * r / mw("PVAC"), 1e-15);
  EXPECT_EQ(attribute(call, "PVAC", "ZMOM"), 0.0);  // no end segments
  EXPECT_EQ(attribute(call, "MEOH", "XATTR", 1), 0.0);
  EXPECT_EQ(attribute(call, "MEOH", "XATTR", 2), 0.0);
}

}  // namespace
