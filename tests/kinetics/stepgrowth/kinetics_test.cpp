// Step-growth kinetics of poly(ethylene terephthalate) through TRV_STEPG:
// equal reactivity of the functional groups, mass balance, the batch laws
// of Flory and Carothers, the rate constants and the power-law reactions.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "host/morvath.h"
#include "stepg_case.h"

namespace {

using stepg::Composition;
using stepg::i32;

// Checks the step-growth rate routine against closed-form kinetics. Each test builds an input
// paragraph, translates it to a packed set, joins that set with a composition in a call to
// TRV_STEPG, and then reads the rates, the rate-constant vector or the captured messages. The
// batch tests feed those rates to an integrator and compare whole conversion curves with the
// integrated laws. Host state is global, so the reset, the components and the polymer attributes
// must come in that order before a translation, and tests that loop over several sets repeat the
// three steps.
class StepGrowthKinetics : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    sgcase::polyester_components();
    stepg::pet_attributes();
  }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }

  // Returns copies in print order, so a result stays usable after the captures are cleared. The
  // name passes through id8 to match the form stored in the call record.
  static std::vector<hostsim::Printed> printed(const std::string& routine) {
    std::vector<hostsim::Printed> out;
    for (const auto& m : hostsim::printed_messages())
      if (m.call.routine == sgcase::id8(routine)) out.push_back(m);
    return out;
  }
};

// Sums over all components, polymer included, because the polymer's own rate has to offset what
// the segments and monomers lose. Component numbers start at 1 and the rate array at 0.
double mass_rate(const hostsim::StepGrowthCall& c) {
  double s = 0.0;
  for (i32 i = 1; i <= hostsim::ncomp(); ++i)
    s += hostsim::component_info(i).mw * c.component_rates[static_cast<std::size_t>(i - 1)];
  return s;
}

// The lower limit of 0.05 keeps both acid and glycol groups present, and zero water leaves nothing
// to hydrolyse. The caller owns the generator, so successive calls give different liquids while a
// fixed seed repeats the series.
Composition random_composition(std::mt19937& g) {
  std::uniform_real_distribution<double> u(0.05, 3.0);
  Composition x;
  for (const char* id : {"TPA", "EG", "T-E", "G-E", "T-R", "G-R"}) x.c[id] = u(g);
  x.c["W"] = 0.0;
  return x;
}

TEST_F(StepGrowthKinetics, EqualReactivityGivesSecondOrderInAcidAndGlycolGroups) {
  const hostsim::Rate k{2.0e-3, 5.0e7, 0.0, 533.15};  // at Tref: k = k0
  auto para = stepg::condensation(k);
  const auto t = sgcase::translate(para);
  std::mt19937 g(7);
  for (int n = 0; n < 20; ++n) {
    const Composition x = random_composition(g);
    auto call = stepg::call_of(t.set, x);
    call.call(TRV_STEPG);
    // The tolerance scales with the group product, so it is the same relative demand for thin and
    // rich liquids: 1e-12 against k0 = 2e-3 is 5e-10 of the rate.
    EXPECT_NEAR(stepg::acid_rate(call), -k.k0 * stepg::acid(x) * stepg::glycol(x),
                1e-12 * stepg::acid(x) * stepg::glycol(x)) << n;
    // Mass goes from the segments into the polymer: Σ MW·R = 0.
    EXPECT_NEAR(mass_rate(call), 0.0, 1e-9) << n;
    // Water comes from every condensation: one per acid group consumed.
    EXPECT_NEAR(stepg::rate_of(call, "W"), -stepg::acid_rate(call), 1e-12);
    EXPECT_TRUE(call.guards_intact());
  }
  EXPECT_TRUE(hostsim::printed_messages().empty());
}

TEST_F(StepGrowthKinetics, SelfCatalysedPolyesterificationIsThirdOrder) {
  const hostsim::Rate k{4.0e-4, 0.0, 0.0, 0.0};
  // The flag makes the acid groups catalyse their own reaction, which adds a second acid factor to
  // the rate. With zero energy, exponent and Tref the constant is k0 at any temperature.
  auto para = stepg::condensation(k, true);
  const auto t = sgcase::translate(para);
  std::mt19937 g(11);
  for (int n = 0; n < 10; ++n) {
    const Composition x = random_composition(g);
    auto call = stepg::call_of(t.set, x);
    call.call(TRV_STEPG);
    const double a = stepg::acid(x);
    EXPECT_NEAR(stepg::acid_rate(call), -k.k0 * a * a * stepg::glycol(x), 1e-12 * a * a * stepg::glycol(x));
    EXPECT_NEAR(mass_rate(call), 0.0, 1e-9);
  }
}

// A batch polyesterification with the water removed as it forms, in 1 m3
// at fixed composition basis: returns (time, acid conversion p, Xn) rows.
struct BatchPoint {
  double t, p, xn;
};
// Returns steps + 1 rows, from t = 0 to t_end. Water is left out of the integrated species, so it
// stays at zero and no back reaction builds up. The acid content at the start must not be zero,
// since conversion is measured against it.
std::vector<BatchPoint> batch(const hostsim::PackedSet& set, double tpa, double eg, double t_end, int steps) {
  Composition x;
  x.c = {{"TPA", tpa}, {"EG", eg}, {"W", 0.0}, {"T-E", 0.0}, {"G-E", 0.0}, {"T-R", 0.0}, {"G-R", 0.0}};
  const double a0 = stepg::acid(x);
  const std::vector<std::string> ids = {"TPA", "EG", "T-E", "G-E", "T-R", "G-R"};
  // Fills d in the order of ids, which the stage sums below rely on when they pair k[s][i] with
  // ids[i].
  auto deriv = [&](const Composition& s, std::vector<double>& d, double& dz) {
    auto call = stepg::call_of(set, s);
    call.call(TRV_STEPG);
    d.clear();
    for (const auto& id : ids) d.push_back(stepg::rate_of(call, id));
    dz = hostsim::attribute_rate(call.attribute_rates, "PET", "ZMOM");
  };
  // Number-average degree of polymerisation: structural units over molecules, with ZMOM counting
  // the chains. From 5 TPA and 5 EG at half conversion, 10 units sit in 10 - 5 = 5 molecules, so
  // Xn = 2.
  auto xn = [&](const Composition& s) {
    const double monomers = s.get("TPA") + s.get("EG");
    double segments = 0.0;
    for (const auto& id : stepg::kSegments) segments += s.get(id);
    return (monomers + segments) / (monomers + s.zmom);
  };
  std::vector<BatchPoint> out;
  const double h = t_end / steps;
  for (int n = 0; n <= steps; ++n) {
    // The row is stored before the step, so the first one is the untouched feed, and the break
    // below keeps the loop from integrating past t_end.
    out.push_back({n * h, 1.0 - stepg::acid(x) / a0, xn(x)});
    if (n == steps) break;
    // Classical Runge-Kutta on the six species and ZMOM.
    std::vector<double> k[4];
    double kz[4];
    Composition y = x;
    const double w[4] = {0.0, 0.5, 0.5, 1.0};
    for (int s = 0; s < 4; ++s) {
      // Each stage starts again from x, not from the previous stage's liquid. The first stage has
      // no earlier slope, hence the s > 0 guards around k[s - 1].
      y = x;
      if (s > 0)
        for (std::size_t i = 0; i < ids.size(); ++i) y.c[ids[i]] += w[s] * h * k[s - 1][i];
      if (s > 0) y.zmom += w[s] * h * kz[s - 1];
      deriv(y, k[s], kz[s]);
    }
    for (std::size_t i = 0; i < ids.size(); ++i)
      x.c[ids[i]] += h / 6.0 * (k[0][i] + 2 * k[1][i] + 2 * k[2][i] + k[3][i]);
    // ZMOM must advance with the same stage weights as the species; otherwise the molecule count
    // would drift from the acid consumed and Xn would no longer match the conversion.
    x.zmom += h / 6.0 * (kz[0] + 2 * kz[1] + 2 * kz[2] + kz[3]);
  }
  return out;
}

TEST_F(StepGrowthKinetics, BatchFollowsFloryAndCarothersAtEqualStoichiometry) {
  const double k = 1.0e-3, c0 = 10.0;  // c0: acid groups, kmol/m3
  auto para = stepg::condensation({k, 0.0, 0.0, 0.0});
  const auto t = sgcase::translate(para);
  for (const auto& pt : batch(t.set, c0 / 2, c0 / 2, 500.0, 200)) {
    // Integral of dp/dt = k·c0·(1-p)² for equal group counts. At t = 500 the right side is 1 +
    // 0.001·10·500 = 6, so p ends near 0.833. The tolerance of 1e-6 leaves room for the
    // integrator's step error.
    EXPECT_NEAR(1.0 / (1.0 - pt.p), 1.0 + k * c0 * pt.t, 1e-6 * (1.0 + k * c0 * pt.t)) << pt.t;
    // Much tighter than the check above because each condensation removes one molecule: Xn is tied
    // to p by a linear balance, which Runge-Kutta keeps to rounding whatever the step size.
    EXPECT_NEAR(pt.xn, 2.0 / (2.0 - 2.0 * pt.p), 1e-9 * pt.xn) << pt.t;
  }
}

TEST_F(StepGrowthKinetics, SelfCatalysedBatchFollowsTheThirdOrderLaw) {
  const double k = 2.0e-5, c0 = 10.0;
  auto para = stepg::condensation({k, 0.0, 0.0, 0.0}, true);
  const auto t = sgcase::translate(para);
  for (const auto& pt : batch(t.set, c0 / 2, c0 / 2, 1000.0, 400)) {
    // Integral of dp/dt = k·c0²·(1-p)³. At t = 1000 it reaches 1 + 2·2e-5·100·1000 = 5, so p ends
    // near 0.553.
    const double q = 1.0 / ((1.0 - pt.p) * (1.0 - pt.p));
    EXPECT_NEAR(q, 1.0 + 2.0 * k * c0 * c0 * pt.t, 1e-6 * q) << pt.t;
  }
}

TEST_F(StepGrowthKinetics, CarothersHoldsWithAGlycolExcess) {
  const double r = 0.9, c0 = 9.0;  // acid groups 9, glycol groups 10
  auto para = stepg::condensation({1.0e-3, 0.0, 0.0, 0.0});
  const auto t = sgcase::translate(para);
  // With 4.5 TPA and 5 EG, 9.5 units sit in 9.5 - 9p molecules, which is this formula times a
  // common factor. Xn is therefore bounded by 1.9/0.1 = 19 at full acid conversion. Sixty coarse
  // steps suffice because the balance is linear.
  for (const auto& pt : batch(t.set, c0 / 2, c0 / 2 / r, 600.0, 60))
    EXPECT_NEAR(pt.xn, (1 + r) / (1 + r - 2 * r * pt.p), 1e-9 * pt.xn) << pt.t;
}

// ---------------------------------------------------------------------------
// Rate constants, read back from the sets' rate-constant vector W(7).

double set_constant(const hostsim::PackedSet& set, const Composition& x, i32 k = 1) {
  auto call = stepg::call_of(set, x);
  call.call(TRV_STEPG);
  // The vector holds this liquid's constants once the call has run; k is the 1-based number of the
  // rate-constant set.
  return call.real_vector(7, k);
}

// All seven concentrations differ, so a factor taken from the wrong species shows up in the
// constant.
Composition some_liquid(double t = 533.15) {
  Composition x;
  x.c = {{"TPA", 1.0}, {"EG", 2.0}, {"W", 0.5}, {"T-E", 0.3}, {"G-E", 0.4}, {"T-R", 0.2}, {"G-R", 0.1}};
  x.t = t;
  return x;
}

TEST_F(StepGrowthKinetics, RateConstantsFollowArrheniusAboutTheReferenceTemperature) {
  const double k0 = 3.0e-3, e = 8.0e7, b = 1.5, tref = 520.0;
  auto para = stepg::condensation({k0, e, b, tref});
  const auto t = sgcase::translate(para);
  // At T = Tref the exponential and the power factor are both 1, whatever E and b are.
  EXPECT_NEAR(set_constant(t.set, some_liquid(tref)), k0, 1e-15);
  // d ln k / d(1/T) = -E/R + b·d ln T/d(1/T) = -E/R - b·T.
  const double T = 540.0, h = 1e-3;
  const double lp = std::log(set_constant(t.set, some_liquid(T + h)));
  const double lm = std::log(set_constant(t.set, some_liquid(T - h)));
  const double slope = (lp - lm) / (1.0 / (T + h) - 1.0 / (T - h));
  // With R near 8314, E/R is about 9622 and the tolerance about 0.96, so the term b·T = 810 has to
  // be present for the slope to pass.
  EXPECT_NEAR(slope, -e / hostsim::config().gas_constant - b * T, 1e-4 * e / hostsim::config().gas_constant);
}

TEST_F(StepGrowthKinetics, WithoutAReferenceTemperatureK0IsThePreExponentialFactor) {
  const double k0 = 5.0e4, e = 9.0e7, b = 0.5, T = 550.0;
  // Zero, a negative value and a huge value all have to be read as no reference temperature.
  for (double tref : {0.0, -10.0, 1.0e35}) {
    auto para = stepg::condensation({k0, e, b, tref});
    const auto t = sgcase::translate(para);
    EXPECT_NEAR(set_constant(t.set, some_liquid(T)),
                k0 * std::exp(-e / (hostsim::config().gas_constant * T)) * std::pow(T, b), 1e-12)
        << tref;
    hostsim::reset();
    sgcase::polyester_components();
    stepg::pet_attributes();
  }
}

TEST_F(StepGrowthKinetics, LnKAboveTheBoundIsCappedWithAMessageAndEqualToItSilently) {
  const double k0 = 1.0e10, T = 533.15;
  auto para = stepg::condensation({k0, 0.0, 0.0, 0.0});
  const auto t = sgcase::translate(para);
  const double lnk = std::log(k0);
  // Element 7 is the upper bound on ln k. Here ln(1e10) = 23.026 exceeds 20, so the constant
  // becomes exp(20), about 4.85e8.
  hostsim::set_area_real(MRV_XFLSHZ, 7, 20.0);
  EXPECT_NEAR(set_constant(t.set, some_liquid(T)), std::exp(20.0), 1e-6 * std::exp(20.0));
  const auto m = printed("SGRATC");
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].call.cls, 2);
  EXPECT_EQ(m[0].call.number, 3);
  const std::vector<std::string> lines = {
      "      RATE CONSTANT SET NUMBER (           1) IS TOO LARGE",
      "      LN OF RATE CONSTANT CALCULATED AS (  0.23026E+02)",
      "      LN OF RATE CONSTANT SET TO (  0.20000E+02)",
      "      CHECK VALUES OF \"PRE-EXP\", \"ACT-ENERGY\", AND \"TEMP-EXPONENT\"",
      "      IN THE SG-RATE-CON SENTENCES."};
  EXPECT_EQ(m[0].lines, lines);
  hostsim::clear_captures();
  // The bound now equals ln k exactly, so a comparison that also caught equality would print. Zero
  // energy, exponent and Tref add no term that could shift the logarithm.
  hostsim::set_area_real(MRV_XFLSHZ, 7, lnk);
  EXPECT_NEAR(set_constant(t.set, some_liquid(T)), k0, 1e-4);
  EXPECT_TRUE(printed("SGRATC").empty());
}

TEST_F(StepGrowthKinetics, KZeroAtRsmallGivesNoRateConstant) {
  auto para = stepg::condensation({hostsim::config().rsmall, 0.0, 0.0, 0.0});
  const auto t = sgcase::translate(para);
  hostsim::set_area_real(MRV_XFLSHZ, 7, -1.0e3);  // any test of the cap would print
  // Exact zero, since the set is skipped. The logarithm of a positive double is never below about
  // -745, so the bound of -1000 would catch one that was evaluated.
  EXPECT_EQ(set_constant(t.set, some_liquid()), 0.0);
  EXPECT_TRUE(printed("SGRATC").empty());
}

TEST_F(StepGrowthKinetics, CatalystFactorTable) {
  const Composition x = some_liquid();
  auto c = [&](const char* id) { return x.get(id); };
  struct Case {
    std::string catalyst, group;
    double factor;
  } cases[] = {
      {"", "ALL", 1.0},
      {"EG", "ALL", c("EG")},
      {"", "OH", 2 * c("TPA") + c("W") + c("T-E")},  // the group's concentration
      {"EG", "H", 2 * c("EG")},                       // the catalyst's groups
      {"", "NOPE", 0.0},                              // no such group
      {"PET", "H", 0.0},                              // not a species
  };
  for (const auto& cs : cases) {
    // The catalyst and its group are part of the packed set, so each case needs a fresh host and a
    // new translation.
    hostsim::reset();
    sgcase::polyester_components();
    stepg::pet_attributes();
    auto para = sgcase::polyester();
    para.rxn_set({.a_elec_grp = "H", .v_nucl_grp = "OH"}, {1});
    para.sg_rate_con(1, {2.0, 0.0, 0.0, 0.0}, cs.catalyst.empty() ? hostsim::StepGrowthSet::Species(0)
                                                                   : hostsim::StepGrowthSet::Species(cs.catalyst),
                     cs.group);
    const auto t = sgcase::translate(para);
    // The constant is k0 = 2 times the factor. For group OH without a catalyst species the factor
    // is 2·1 + 0.5 + 0.3 = 2.8, giving 5.6; for EG with group H it is 2·2 = 4, giving 8.
    EXPECT_NEAR(set_constant(t.set, x), 2.0 * cs.factor, 1e-12) << cs.catalyst << "/" << cs.group;
  }
}

TEST_F(StepGrowthKinetics, AMultiplierIndexBeyondTheMultipliersMultipliesByNothing) {
  auto para = sgcase::polyester();
  para.rxn_set({.a_elec_grp = "H", .v_nucl_grp = "OH"}, {1});
  para.sg_rate_con(1, {2.0, 0.0, 0.0, 0.0}, 0, "ALL", 3);  // no multipliers packed
  const auto t = sgcase::translate(para);
  // Index 3 points past the empty multiplier list, and the factor falls back to 1, so k0 comes
  // through exactly.
  EXPECT_EQ(set_constant(t.set, some_liquid()), 2.0);
}

// ---------------------------------------------------------------------------
// User power-law reactions.

TEST_F(StepGrowthKinetics, PowerLawRateAndItsZeroConcentrationRules) {
  // Esterification written out: TPA + EG -> W + T-E + G-E at
  // w = k·[TPA]^α·[EG]^β (k at Tref = T).
  const std::map<std::string, double> nu = {{"TPA", -1}, {"EG", -1}, {"W", 1}, {"T-E", 1}, {"G-E", 1}};
  struct Case {
    const char* name;
    std::map<std::string, double> c;  // changes to the liquid
    std::map<std::string, double> a;  // exponents
    double rate;                      // of TPA, from the liquid below
    int message;                      // SGPLAW message number, 0 none
  };
  const double k = 0.2;
  // The base liquid has TPA 1, EG 2 and W 0.5, so the plain case gives 0.2·1·2² = 0.8. A zero
  // concentration with a negative order would divide by zero, and an absent reactant of order 0
  // would still be consumed; both are stopped with a message. Positive orders reach zero by
  // themselves and stay silent.
  const Case cases[] = {
      {"plain", {}, {{"TPA", 1.0}, {"EG", 2.0}}, -k * 1.0 * 4.0, 0},
      {"fractional", {}, {{"TPA", 0.5}, {"EG", 1.5}}, -k * 1.0 * std::pow(2.0, 1.5), 0},
      {"negative order, absent product", {{"W", 0.0}}, {{"TPA", 1.0}, {"W", -1.0}}, 0.0, 1},
      {"absent reactant of order 0", {{"EG", 0.0}}, {{"TPA", 1.0}}, 0.0, 2},
      {"absent reactant of order 1", {{"EG", 0.0}}, {{"TPA", 1.0}, {"EG", 1.0}}, 0.0, 0},
      {"absent product of order 1", {{"W", 0.0}}, {{"TPA", 1.0}, {"W", 1.0}}, 0.0, 0},
      {"order at rsmall leaves it out", {{"W", 0.0}}, {{"TPA", 1.0}, {"W", 1.0e-20}}, -k, 0},
  };
  for (const auto& cs : cases) {
    hostsim::reset();
    sgcase::polyester_components();
    stepg::pet_attributes();
    auto para = sgcase::polyester();
    // The reaction is numbered 7 in the input, yet the messages below name it 1: they print its
    // position among the user reactions.
    para.stoic(7, nu).rate_con(7, {k, 1.0e8, 2.0, 533.15}).powlaw_exp(7, cs.a);
    const auto t = sgcase::translate(para);
    Composition x;
    x.c = {{"TPA", 1.0}, {"EG", 2.0}, {"W", 0.5}};
    for (const auto& [id, v] : cs.c) x.c[id] = v;
    auto call = stepg::call_of(t.set, x);
    // Drops whatever the translation printed, so the message count below belongs to the rate call
    // alone.
    hostsim::clear_captures();
    call.call(TRV_STEPG);
    EXPECT_NEAR(stepg::rate_of(call, "TPA"), cs.rate, 1e-12) << cs.name;
    EXPECT_NEAR(stepg::rate_of(call, "W"), -cs.rate, 1e-12) << cs.name;
    const auto m = printed("SGPLAW");
    if (cs.message == 0) {
      EXPECT_TRUE(m.empty()) << cs.name;
      continue;
    }
    ASSERT_EQ(m.size(), 1u) << cs.name;
    EXPECT_EQ(m[0].call.number, cs.message);
    EXPECT_EQ(m[0].call.cls, 3);
    if (cs.message == 1)
      EXPECT_EQ(m[0].lines, (std::vector<std::string>{
                                "      COMPONENT \"W       \" IN REACTION (           1) HAS ZERO CONCENTRATION.",
                                "      REACTION RATE SET TO ZERO."}));
    else
      EXPECT_EQ(m[0].lines, (std::vector<std::string>{
                                "      REACTION RATE IS GREATER THAN ZERO FOR REACTION (           1) BUT",
                                "      REACTANT \"EG      \" IS NOT PRESENT.  PROBABLE CAUSE:",
                                "      ZEROTH ORDER REACTANT NOT PRESENT.  REACTION RATE SET TO ZERO."}));
  }
}

TEST_F(StepGrowthKinetics, PowerLawCapPrintsItsFourLines) {
  const std::map<std::string, double> nu = {{"TPA", -1}, {"EG", -1}, {"W", 1}, {"T-E", 1}, {"G-E", 1}};
  auto para = sgcase::polyester();
  para.stoic(1, nu).rate_con(1, {1.0e10, 0.0, 0.0, 0.0}).powlaw_exp(1, {{"TPA", 1.0}});
  const auto t = sgcase::translate(para);
  hostsim::set_area_real(MRV_XFLSHZ, 7, 10.0);
  Composition x;
  // EG carries no exponent but must be present: an absent reactant of order 0 would set the rate
  // to zero before the capped constant could be seen.
  x.c = {{"TPA", 1.0}, {"EG", 2.0}};
  auto call = stepg::call_of(t.set, x);
  call.call(TRV_STEPG);
  EXPECT_NEAR(stepg::rate_of(call, "TPA"), -std::exp(10.0), 1e-9 * std::exp(10.0));
  const auto m = printed("SGPLAW");
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].lines, (std::vector<std::string>{
                            "      RATE CONSTANT FOR REACTION (           1) IS TOO LARGE",
                            "      LN OF RATE CONSTANT CALCULATED AS (  0.23026E+02)",
                            "      LN OF RATE CONSTANT SET TO (  0.10000E+02)",
                            "      CHECK VALUES OF \"PRE-EXP\", \"ACT-ENERGY\", AND \"TEMP-EXPONENT\"."}));
}

TEST_F(StepGrowthKinetics, AUserReactionWithoutItsOwnRateConEntryHasNoRate) {
  const std::map<std::string, double> nu = {{"TPA", -1}, {"EG", -1}, {"W", 1}, {"T-E", 1}, {"G-E", 1}};
  auto para = sgcase::polyester();
  // Reaction 2 has exponents but no RATE-CON entry; reaction 1 has both.
  para.stoic(1, nu).stoic(2, nu).rate_con(1, {0.5, 0.0, 0.0, 0.0});
  para.powlaw_exp(1, {{"TPA", 1.0}}).powlaw_exp(2, {{"EG", 1.0}});
  const auto t = sgcase::translate(para);
  Composition x;
  x.c = {{"TPA", 1.0}, {"EG", 2.0}};
  auto call = stepg::call_of(t.set, x);
  call.call(TRV_STEPG);
  // If reaction 2 borrowed the constant of reaction 1, its rate of 0.5·2 = 1 would be added and
  // TPA would read -1.5.
  EXPECT_NEAR(stepg::rate_of(call, "TPA"), -0.5, 1e-12);
}

}  // namespace
