// SBRATE through the entry: each reaction's rate against the power law
// written out, the reference-temperature forms, the host's gas constant, the
// ln k cap, the zero-concentration rules, reaction data taken by reaction
// number and matrices read by their own row length.
#include <gtest/gtest.h>

#include <string>

#include "host/felgra.h"
#include "tests/kinetics/segmentbased/segment_based_case.h"

namespace {

using sbtest::i32;
using sbtest::rate_constant;

// Compares the rates from TRV_SEGBA with the Arrhenius and power-law formulas written out
// independently. The fixture fixes one liquid composition, and molarity() gives the concentrations
// that follow from it, with the polymer's share expressed as segments. Tests start from base(),
// add reactions, pack the set and pass it to run(), then read the reaction rates and printed
// messages from the call and the host. Cases needing another composition or reaction count build
// the call themselves, because run() evaluates it at once. Most expectations use a relative
// tolerance near rounding error, so a change in the order of arithmetic can matter.
class Rates : public sbtest::SegmentBasedTest {
 protected:
  // kT and kTref differ so that the activation energy and temperature exponent affect the result;
  // at kT = kTref both factors would be 1.
  static constexpr double kT = 353.15, kTref = 340.0, kVm = 0.05, kXp = 0.05;
  static constexpr double kSfrac[2] = {0.7, 0.3};

  void SetUp() override {
    SegmentBasedTest::SetUp();
    methanolysis();
    stream_ = hostsim::stream().flow("PVAC", 0.01).flow("MEOH", 1.0).temperature(kT)
                  .attribute("PVAC", "SFRAC", {kSfrac[0], kSfrac[1]})
                  .attribute("PVAC", "SFLOW", {1, 1}).attribute("PVAC", "ZMOM", {0.01}).build();
  }
  // Molarities of the liquid of x = (MEOH 0.8, MEOAC 0.15, PVAC 0.05).
  double molarity(const std::string& c) const {
    // Segments per mole of liquid: the polymer's mass per mole of liquid divided by the mean
    // segment weight, which is weighted by the segment fractions.
    const double segments = kXp * mw("PVAC") / (kSfrac[0] * mw("VAC-SEG") + kSfrac[1] * mw("VOH-SEG"));
    // Mole fraction over molar volume: 0.8 / 0.05 = 16 for MEOH, and 0.15 / 0.05 = 3 for MEOAC in
    // the next line.
    if (c == "MEOH") return 0.8 / kVm;
    if (c == "MEOAC") return 0.15 / kVm;
    if (c == "VAC-SEG") return segments * kSfrac[0] / kVm;
    if (c == "VOH-SEG") return segments * kSfrac[1] / kVm;
    return 0.0;
  }
  static hostsim::SegmentBasedSet base(double tref = kTref) {
    auto sb = hostsim::segment_based_set("SB");
    // Basis 4 makes the rate law work in molarities, which is why the expected values use
    // molarity(); phase 2 is the liquid.
    sb.basis(4).phase(2).polymer("PVAC").reference_temperature(tref);
    return sb;
  }
  hostsim::SegmentBasedCall run(const hostsim::PackedSet& set, double t = kT) {
    auto call = liquid_call(set, stream_, {{"MEOH", 0.8}, {"MEOAC", 0.15}, {"PVAC", kXp}}, kVm);
    // The temperature under test is the call's own; the stream keeps kT, so only this value
    // changes between runs.
    call.t = t;
    call.call(TRV_SEGBA);
    return call;
  }
  std::vector<double> stream_;
};

TEST_F(Rates, EachReactionIsItsArrheniusConstantTimesThePowerLaw) {
  auto sb = base();
  sb.stoic(1, {{"VAC-SEG", -1}, {"MEOH", -1}, {"VOH-SEG", 1}, {"MEOAC", 1}})
      .stoic(2, {{"MEOAC", -1}, {"MEOH", 1}})
      .stoic(3, {{"VOH-SEG", -1}, {"MEOAC", -1}, {"VAC-SEG", 1}, {"MEOH", 1}})
      .rate_con(1, 2.0e-3, 4.0e7, 0.5).rate_con(2, 5.0, 2.0e7, -1.0).rate_con(3, 0.1, 6.0e7, 2.0)
      .powlaw_exp(1, {{"VAC-SEG", 1.0}, {"MEOH", 1.0}})
      .powlaw_exp(2, {{"MEOAC", 1.5}, {"MEOH", -0.5}})
      .powlaw_exp(3, {{"VOH-SEG", 0.7}, {"MEOAC", 1.0}});
  const auto call = run(sb.pack());
  // Exponents may be fractional or negative. For reaction 2 the concentration factor is 3^1.5 /
  // 16^0.5, about 1.30, and MEOH slows a reaction in which it is the product.
  const double expected[] = {
      rate_constant(2.0e-3, 4.0e7, 0.5, kT, kTref) * molarity("VAC-SEG") * molarity("MEOH"),
      rate_constant(5.0, 2.0e7, -1.0, kT, kTref) * std::pow(molarity("MEOAC"), 1.5) / std::sqrt(molarity("MEOH")),
      rate_constant(0.1, 6.0e7, 2.0, kT, kTref) * std::pow(molarity("VOH-SEG"), 0.7) * molarity("MEOAC"),
  };
  for (i32 r = 1; r <= 3; ++r)
    EXPECT_NEAR(call.reaction_rate(r), expected[r - 1], 1e-12 * expected[r - 1]) << r;
  EXPECT_TRUE(hostsim::printed_messages().empty());
}

TEST_F(Rates, ConstantIsK0AtTrefAndItsTemperatureRatioIgnoresTref) {
  auto with_tref = [&](double tref) {
    auto sb = base(tref);
    // An empty exponent row makes the concentration product 1, so the reaction rate is the rate
    // constant itself.
    sb.stoic(1, {{"MEOH", -1}, {"MEOAC", 1}}).rate_con(1, 3.5, 5.0e7, 1.5).powlaw_exp(1, {});
    return sb.pack();
  };
  // At T = Tref the temperature ratio is 1 and the Arrhenius exponent is 0, leaving k0 = 3.5.
  EXPECT_DOUBLE_EQ(run(with_tref(kTref), kTref).reaction_rate(1), 3.5);
  // The reference temperature only scales k by a constant factor, so it cancels from k(360) /
  // k(320), and references of 300 and 400 must give the same ratio.
  const double ratio300 = run(with_tref(300.0), 360.0).reaction_rate(1) / run(with_tref(300.0), 320.0).reaction_rate(1);
  const double ratio400 = run(with_tref(400.0), 360.0).reaction_rate(1) / run(with_tref(400.0), 320.0).reaction_rate(1);
  EXPECT_NEAR(ratio300, ratio400, 1e-13 * ratio300);
  EXPECT_NEAR(ratio300, std::pow(360.0 / 320.0, 1.5) * std::exp(-5.0e7 / sbtest::kR * (1 / 360.0 - 1 / 320.0)),
              1e-12 * ratio300);
}

TEST_F(Rates, WithoutAReferenceTemperatureK0IsThePreExponentialFactor) {
  const double rmiss = hostsim::config().rmiss;
  // All five count as no reference temperature: the host's missing value, twice that value, zero,
  // a negative number and a positive one too small to be a temperature.
  for (double tref : {rmiss, 2.0 * rmiss, 0.0, -5.0, 1.0e-25}) {
    auto sb = base(tref);
    sb.stoic(1, {{"MEOH", -1}, {"MEOAC", 1}}).rate_con(1, 7.0e4, 3.0e7, 0.8).powlaw_exp(1, {{"MEOH", 1}});
    // In this form T itself is raised to the exponent and 1/T stands alone in the exponential, so
    // k0 has a different meaning from the reference form.
    const double expected = 7.0e4 * std::pow(kT, 0.8) * std::exp(-3.0e7 / (sbtest::kR * kT)) * molarity("MEOH");
    EXPECT_NEAR(run(sb.pack()).reaction_rate(1), expected, 1e-12 * expected) << tref;
  }
}

TEST_F(Rates, GasConstantIsTheHosts) {
  // Replaces the gas constant in the host's global area after SetUp, so the rate below must be
  // computed from the value read there.
  hostsim::set_area_real(FGR_PPGLOB, 3, 8314.39);
  auto sb = base();
  sb.stoic(1, {{"MEOH", -1}, {"MEOAC", 1}}).rate_con(1, 1.0, 8.0e7, 0.0).powlaw_exp(1, {});
  const double expected = rate_constant(1.0, 8.0e7, 0.0, kT, kTref, 8314.39);
  EXPECT_NEAR(run(sb.pack()).reaction_rate(1), expected, 1e-13 * expected);
  // Guards the test itself: the two gas constants change k by more than 1e-6, far above the 1e-13
  // allowed above, so a built-in constant could not pass.
  EXPECT_GT(std::abs(expected / rate_constant(1.0, 8.0e7, 0.0, kT, kTref) - 1.0), 1e-6);
}

TEST_F(Rates, LnKAboveTheCapIsCappedWithAMessage) {
  auto sb = base();
  for (i32 r = 1; r <= 3; ++r) sb.stoic(r, {{"MEOH", -1}, {"MEOAC", 1}}).powlaw_exp(r, {});
  // At the reference temperature ln k is ln k0, so the third reaction has exactly ln k = 90, above
  // the cap of 82.893, while ln 1 = 0 and ln 2 are far below it.
  sb.rate_con(1, 1.0, 0.0, 0.0).rate_con(2, 2.0, 0.0, 0.0).rate_con(3, std::exp(90.0), 0.0, 0.0);
  const auto call = run(sb.pack(), kTref);
  EXPECT_NEAR(call.reaction_rate(3), std::exp(82.893), 1e-12 * std::exp(82.893));
  // The cap applies per reaction: an uncapped neighbour keeps its own constant.
  EXPECT_DOUBLE_EQ(call.reaction_rate(2), 2.0);
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  const auto& m = hostsim::printed_messages()[0];
  EXPECT_EQ(m.call.routine, "SBRATE  ");
  EXPECT_EQ(m.call.cls, 2);
  EXPECT_EQ(m.call.number, 3);
  EXPECT_EQ(m.lines, (std::vector<std::string>{
                         "      RATE CONSTANT FOR REACTION (           3) IS TOO LARGE",
                         "      LN OF RATE CONSTANT CALCULATED AS (  0.90000E+02)",
                         "      LN OF RATE CONSTANT SET TO (  0.82893E+02)",
                         "      CHECK VALUES OF \"PRE-EXP\", \"ACT-ENERGY\", AND \"TEMP-EXPONENT\"."}));
  // The message check gets the call's level and the model's qualifiers.
  const auto& c = hostsim::check_calls().back();
  EXPECT_EQ(c.level, 4);
  EXPECT_EQ(c.q1, hostsim::config().imiss);
  EXPECT_EQ(c.q2, 0);
  EXPECT_EQ(c.flag, 0);
  EXPECT_EQ(c.heading, 2);
}

TEST_F(Rates, NegativePreExponentialFactorGivesNoRateAndSaysSo) {
  auto sb = base();
  // Both factors lead to a zero rate, but only the negative one is reported. A zero k0 is accepted
  // silently, so the single message names reaction 2.
  sb.stoic(1, {{"MEOH", -1}, {"MEOAC", 1}}).stoic(2, {{"MEOH", -1}, {"MEOAC", 1}})
      .rate_con(1, 0.0, 1.0e7, 0.0).rate_con(2, -4.0, 1.0e7, 0.0).powlaw_exp(1, {}).powlaw_exp(2, {});
  const auto call = run(sb.pack());
  EXPECT_EQ(call.reaction_rate(1), 0.0);
  EXPECT_EQ(call.reaction_rate(2), 0.0);
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  EXPECT_EQ(hostsim::printed_messages()[0].call.number, 1);
  EXPECT_EQ(hostsim::printed_messages()[0].lines,
            (std::vector<std::string>{"      PRE-EXPONENTIAL FACTOR IN POWER LAW EXPRESSION",
                                      "      FOR REACTION NUMBER \"           2\" IS LESS THAN",
                                      "      ZERO. ITS REACTION RATE IS SET TO ZERO."}));
}

TEST_F(Rates, ZeroConcentrationRules) {
  // PVAC holds VAC-SEG only (SFRAC 1, 0): VOH-SEG has concentration 0, and
  // the packed list lacks MEOAC.  Component order: MEOH, MEOAC, PVAC,
  // VAC-SEG, VOH-SEG.
  const double rsmall = hostsim::config().rsmall;
  // Components are examined in order and the first one to stop the reaction decides on the
  // message. In the first case MEOAC, an absent reactant, comes before VOH-SEG and ends it
  // silently; in the second MEOAC has the negative exponent and comes first, so it is reported. A
  // zero k0 does not suppress the message. A tiny positive exponent counts as none and leaves the
  // rate, while a negative one of the same size still stops it.
  const struct {
    const char* what;
    double k0;
    std::map<std::string, double> stoic, exponents;
    bool message;
    bool zero;
  } cases[] = {
      {"absent reactant before a zero-concentration negative exponent", 1.0,
       {{"MEOAC", -1}, {"MEOH", 1}}, {{"VOH-SEG", -1.0}}, false, true},
      {"zero-concentration negative exponent before an absent reactant", 1.0,
       {{"VOH-SEG", -1}, {"MEOH", 1}}, {{"MEOAC", -0.5}}, true, true},
      {"k0 = 0 and a negative exponent on an absent component", 0.0,
       {{"MEOH", -1}, {"VAC-SEG", 1}}, {{"MEOAC", -1.0}}, true, true},
      {"a positive exponent below RSMALL on an absent component", 1.0,
       {{"MEOH", -1}, {"VAC-SEG", 1}}, {{"MEOAC", 0.5 * rsmall}}, false, false},
      {"a negative exponent below RSMALL on an absent component", 1.0,
       {{"MEOH", -1}, {"VAC-SEG", 1}}, {{"MEOAC", -0.5 * rsmall}}, true, true},
  };
  for (const auto& c : cases) {
    SetUp();
    // Replaces the 0.7 / 0.3 stream that SetUp has just built, so that VOH-SEG is a segment of the
    // polymer with no amount.
    stream_ = hostsim::stream().flow("PVAC", 0.01).attribute("PVAC", "SFRAC", {1.0, 0.0})
                  .attribute("PVAC", "SFLOW", {1, 0}).build();
    auto sb = base();
    sb.stoic(1, c.stoic).rate_con(1, c.k0, 0.0, 0.0).powlaw_exp(1, c.exponents);
    // Built without run() because that would add MEOAC to the composition, and these cases need it
    // absent.
    auto call = liquid_call(sb.pack(), stream_, {{"MEOH", 0.95}, {"PVAC", 0.05}}, kVm);
    call.call(TRV_SEGBA);
    EXPECT_EQ(call.reaction_rate(1) == 0.0, c.zero) << c.what;
    // Asserted, not merely expected, because the first message is read below.
    ASSERT_EQ(hostsim::printed_messages().size(), c.message ? 1u : 0u) << c.what;
    if (!c.message) continue;
    const auto& m = hostsim::printed_messages()[0];
    EXPECT_EQ(m.call.cls, 3) << c.what;
    EXPECT_EQ(m.call.number, 1) << c.what;
    // Every case has a single exponent, so the first map entry is the component the message must
    // name.
    const std::string id = c.exponents.begin()->first;
    // The identifier is printed in a field of eight characters, so MEOAC is followed by three
    // blanks inside the quotes.
    EXPECT_EQ(m.lines, (std::vector<std::string>{
                           "      COMPONENT \"" + (id + "        ").substr(0, 8) +
                               "\" IN REACTION (           1) HAS ZERO CONCENTRATION.",
                           "      REACTION RATE SET TO ZERO."}))
        << c.what;
  }
}

TEST_F(Rates, ReactionDataAreFoundByReactionNumber) {
  // RATE-CON has reactions 3 and 1 (in that order), POWLAW-EXP rows 3, 2, 1:
  // reaction 2 has no rate constant and no rate; 1 and 3 have their own.
  auto sb = base();
  // STOIC is in order 1, 2, 3 while the other sentences are not, so matching by position would
  // give reaction 1 the constant 0.2 and the MEOAC exponent of reaction 3.
  sb.stoic(1, {{"MEOH", -1}, {"MEOAC", 1}}).stoic(2, {{"MEOH", -1}, {"MEOAC", 1}})
      .stoic(3, {{"MEOAC", -1}, {"MEOH", 1}})
      .rate_con(3, 0.2, 1.0e7, 0.0).rate_con(1, 3.0, 2.0e7, 1.0)
      .powlaw_exp(3, {{"MEOAC", 2.0}}).powlaw_exp(2, {{"MEOH", 1.0}}).powlaw_exp(1, {{"MEOH", 1.0}});
  auto set = sb.pack();
  auto call = liquid_call(set, stream_, {{"MEOH", 0.8}, {"MEOAC", 0.15}, {"PVAC", kXp}}, kVm);
  call.nr = 7;  // more than the STOIC rows: only those are evaluated
  call.call(TRV_SEGBA);
  const double r1 = rate_constant(3.0, 2.0e7, 1.0, kT, kTref) * molarity("MEOH");
  const double r3 = rate_constant(0.2, 1.0e7, 0.0, kT, kTref) * std::pow(molarity("MEOAC"), 2.0);
  EXPECT_NEAR(call.reaction_rate(1), r1, 1e-12 * r1);
  // Reaction 2 has an exponent row but no RATE-CON entry; it yields exactly zero and no message.
  EXPECT_EQ(call.reaction_rate(2), 0.0);
  EXPECT_NEAR(call.reaction_rate(3), r3, 1e-12 * r3);
  EXPECT_TRUE(hostsim::printed_messages().empty());
  // MEOH is consumed by reaction 1 and formed by reaction 3, with nothing from reaction 2; the
  // factor 2.0 scales the net reaction rate to the phase rate.
  EXPECT_NEAR(call.rate(2, "MEOH"), (-r1 + r3) * 2.0, 1e-12 * r1);
}

TEST_F(Rates, MatricesAreReadByTheirOwnRowLength) {
  // A length of 0 leaves that matrix at its default row length, so the two can be varied
  // separately.
  auto make = [&](i32 stoic_length, i32 powlaw_length) {
    auto sb = base();
    sb.stoic(1, {{"VAC-SEG", -1}, {"MEOH", -1}, {"VOH-SEG", 1}, {"MEOAC", 1}})
        .stoic(2, {{"MEOAC", -1}, {"MEOH", 1}})
        .rate_con(1, 2.0e-3, 4.0e7, 0.5).rate_con(2, 5.0, 2.0e7, -1.0)
        .powlaw_exp(1, {{"VAC-SEG", 1.0}, {"MEOH", 1.0}}).powlaw_exp(2, {{"MEOAC", 1.5}});
    // The filler 9.0 would change the rates strongly if it were read as a coefficient or an
    // exponent, as would a row start computed from the wrong length.
    if (stoic_length > 0) sb.stoic_row_length(stoic_length, 9.0);
    if (powlaw_length > 0) sb.powlaw_row_length(powlaw_length, 9.0);
    return run(sb.pack());
  };
  const i32 n = hostsim::ncomp();
  hostsim::set_ncomp_word(3, n + 4);  // the host's second count does not govern
  const auto plain = make(0, 0);
  // Rows longer than NCOMP (their extra elements never read) and exponent
  // rows shorter than NCOMP (VOH-SEG, the last component, reads as 0).
  for (const auto& [ls, lp] : {std::pair{n + 2, 0}, std::pair{0, n + 3}, std::pair{n + 1, n - 1}}) {
    // With five components the pairs are (7, default), (default, 8) and (6, 4). The short exponent
    // rows lose nothing, because neither reaction has an exponent on VOH-SEG.
    const auto other = make(ls, lp);
    // Exact equality is meant: the layout changes where numbers are read, not the arithmetic done
    // with them.
    for (i32 r = 1; r <= 2; ++r) EXPECT_EQ(other.reaction_rate(r), plain.reaction_rate(r)) << ls << " " << lp;
    for (const char* c : {"MEOH", "MEOAC", "PVAC"}) EXPECT_EQ(other.rate(2, c), plain.rate(2, c)) << c;
  }
  // Keeps the comparisons from passing merely because both sides are zero.
  EXPECT_GT(plain.reaction_rate(1), 0.0);
}

}  // namespace
