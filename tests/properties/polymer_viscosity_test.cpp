// Polymer viscosities: the melt viscosity of one polymer by both branches
// (MUMHPP, MUVKPP), the pure-component model 312 and the solution model 316.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "properties/polymer_viscosity.h"
#include "tests/properties/nrtl_systems.h"
#include "tests/properties/pure_polymer_case.h"

namespace {

using tests::i32;
using hostsim::kNone;

constexpr double kR = 8314.46;  // the emulated host's gas constant

// van Krevelen's reduced curve written out: ln(e^{K(x-1)} + e^{Q(x)}).
double curve(double k, double x) {
  // The first term is a straight line of slope K and the second a quadratic, and the log of their
  // sum lets the larger one win. At x = 1 the first is 1 and Q is 15.51 + 7.93 - 17.36 = 6.08, so
  // the curve gives ln(1 + e^6.08). The tests use the result as an exponent of ten, not of e.
  return std::log(std::exp(k * (x - 1.0)) + std::exp(15.51 * x * x + 7.93 * x - 17.36));
}
// K = E^3 / (2.303·8.3·Tg): for E = 54 and Tg = 373 this is 157464 / 7129.9, about 22.1.
double slope_k(double e, double tg) { return e * e * e / (2.303 * 8.3 * tg); }

// Ethylbenzene and styrene with polystyrene (one repeat segment) and a
// second polymer, every viscosity parameter laid out and missing until set.
struct ViscosityCase {
  i32 eb = 0, sty = 0, seg = 0, ps = 0, pb = 0;
  static constexpr double kMwPs = 1.0e5, kMwPb = 5.0e4;
  // Resets the host first, so each case starts from its own components and parameters. Without the
  // record both polymers still exist as components, but the models find no polymer list and treat
  // the mixture as conventional.
  explicit ViscosityCase(bool with_record = true) {
    using hostsim::Kind;
    hostsim::reset();
    eb = hostsim::add_component("EB", 106.17);
    sty = hostsim::add_component("STY", 104.15);
    seg = hostsim::add_component("STY-SEG", 104.15, Kind::Segment);
    ps = hostsim::add_component("PS", kMwPs, Kind::Polymer);
    pb = hostsim::add_component("PB", kMwPb, Kind::Polymer);
    if (with_record) {
      hostsim::PolymersInput in;
      in.segments = {{seg, 1}};
      in.polymers = {ps, pb};
      hostsim::build_polymers_record(in);
    }
    hostsim::fill_param(682, kNone);
    hostsim::fill_param(683, kNone, {5, 1});
    hostsim::fill_param(543, kNone);
    hostsim::fill_param(685, kNone);
    hostsim::fill_param(696, 1.0, {2, 1});
    // Mw = 2·MW without attributes (the default polydispersity).
    hostsim::set_param(684, ps, 2.0);
    hostsim::set_param(684, pb, 2.0);
    // Adding the component number to the intercept gives the two solvents different viscosities,
    // so a result taken from the wrong component shows up. host_mu repeats this formula and has to
    // change with it.
    for (i32 c : {eb, sty}) hostsim::set_liquid_viscosity(c, {-10.0 + c, 1200.0, 0.0, 0.0, 0.0});
    hostsim::set_param(543, eb, 160.0);
    hostsim::set_param(543, sty, 170.0);
    // Both polymers share the melt parameters and differ in Tg and molecular weight. Their melt
    // viscosities therefore differ by 2^3.4, about 10.6.
    polystyrene(ps, 373.0);
    polystyrene(pb, 250.0);
  }
  // Arrhenius melt parameters of polystyrene's size: ηcr ~ 100 Pa s at 473 K.
  static void polystyrene(i32 c, double tg) {
    hostsim::set_critical_mw(c, 31200.0);
    hostsim::set_melt_viscosity(c, {1.0e-9, 1.0e8, 3.4, 1.0, 1.0});
    hostsim::set_param(543, c, tg);
    hostsim::set_param(685, c, 54.0);
  }
  // Expected melt viscosity from the parameters set in polystyrene() and a polydispersity of 2.
  // The fixed exponent 3.4 holds only above the critical weight: Mw/Mcr is 2.0e5/31200 = 6.4 for
  // PS and 1.0e5/31200 = 3.2 for PB. A test that changes these parameters cannot use it.
  static double arrhenius_melt(i32 c, double t) {
    const double mw = 2.0 * hostsim::component_info(c).mw;
    return 1.0e-9 * std::exp(1.0e8 / (kR * t)) * std::pow(mw / 31200.0, 3.4);
  }
  // ln μ of a conventional component's host model.
  static double host_mu(i32 c, double t) { return std::exp(-10.0 + c + 1200.0 / t); }
};

tests::MonitorResult run(i32 model, std::vector<i32> idx, std::vector<double> x, double t,
                         i32 nset = 1) {
  tests::MonitorCall call;
  call.model = model;
  call.idx = std::move(idx);
  call.x = std::move(x);
  call.t = t;
  call.nset = nset;
  // The first flag asks for the value and the second stays 0. With both at 0 the models write
  // nothing, as KcalZeroWritesNothing checks.
  call.flags = {1, 0};
  return call.run();
}

// ---------------------------------------------------------------------------
// MUMHPP and MUVKPP, called directly.

struct Melt {
  // Parameter arrays as the routines take them, indexed by component number over the whole host
  // list. All but the molecular weights start missing.
  std::vector<double> critmw, visc, tgvk, hmuvk, mw;
  i32 c;
  explicit Melt(i32 c_) : c(c_) {
    // The length comes from the host, so the components must be registered before a Melt is built.
    const std::size_t n = static_cast<std::size_t>(hostsim::ncomp());
    critmw.assign(n, kNone);
    visc.assign(5 * n, kNone);
    tgvk.assign(n, kNone);
    hmuvk.assign(n, kNone);
    mw.assign(n, 1.0e5);
  }
  void p(std::vector<double> v) {
    // Component numbers start at 1 and each component owns five consecutive values: component 2
    // fills visc[5] to visc[9]. A list shorter than five leaves the remaining values as they were.
    for (std::size_t e = 0; e < v.size(); ++e) visc[5 * static_cast<std::size_t>(c - 1) + e] = v[e];
  }
  // Tg is passed straight in and matters only on the van Krevelen branch, when p1 is missing. The
  // critical weight stays in the array until the next call replaces it.
  double mumhpp(double t, double mcr, double mww, double tg = 373.0) {
    critmw[static_cast<std::size_t>(c - 1)] = mcr;
    double eta = 0.0;
    i32 ker = 0;
    trv::MUMHPP(t, c, 1, 4, 1, ker, mw.data(), critmw.data(), visc.data(), tg, hmuvk.data(), mww,
                eta);
    return eta;
  }
  double muvkpp(double t, double tg, double e) {
    // E stays in hmuvk after the call, so a later mumhpp on the same object that falls back to van
    // Krevelen uses the last E given here.
    hmuvk[static_cast<std::size_t>(c - 1)] = e;
    double eta = 0.0;
    i32 ker = 0;
    trv::MUVKPP(t, c, 1, 4, 1, ker, mw.data(), tg, hmuvk.data(), eta);
    return eta;
  }
};

TEST(Mumhpp, PowerOfTheWeightAverageOverTheCriticalMolecularWeight) {
  tests::PurePolymerCase pc;
  Melt m(pc.pol);
  m.p({100.0, 0.0, 3.4, 1.0, 1.0});
  // With p2 = 0 the temperature drops out and only p1·(Mw/Mcr)^p3 is left: 100·2^3.4 = 1055.6.
  EXPECT_NEAR(m.mumhpp(400.0, 1.0e4, 2.0e4), 100.0 * std::pow(2.0, 3.4), 1e-9);
  EXPECT_NEAR(m.mumhpp(400.0, 1.0e4, 2.0e4), 1055.6, 0.05);
  m.p({100.0, 0.0, 3.4, 0.7, 1.0});
  EXPECT_DOUBLE_EQ(m.mumhpp(400.0, 1.0e4, 1.0e4), 100.0);  // p4 at Mcr: 1^0.7
  // Berry-Fox: Mw^3.4 above Mcr, Mw below, continuous at Mcr.
  m.p({100.0, 0.0, 3.4, 1.0, 1.0});
  // Taking a ratio of two calls cancels p1 and Mcr and leaves the bare exponent. Above Mcr the
  // doubling from 2·Mcr to 4·Mcr gives 2^3.4; below it, from Mcr/4 to Mcr/2, gives 2^1 since p4 is
  // 1.
  const double above = m.mumhpp(400.0, 1.0e4, 4.0e4) / m.mumhpp(400.0, 1.0e4, 2.0e4);
  const double below = m.mumhpp(400.0, 1.0e4, 5.0e3) / m.mumhpp(400.0, 1.0e4, 2.5e3);
  EXPECT_NEAR(above, std::pow(2.0, 3.4), 1e-12);
  EXPECT_NEAR(below, 2.0, 1e-12);
  // A relative step of 1e-9 above Mcr changes 100 by about 3.4e-7, so the tolerance of 1e-6 passes
  // a continuous join and fails a jump.
  EXPECT_NEAR(m.mumhpp(400.0, 1.0e4, 1.0e4 * (1 + 1e-9)), m.mumhpp(400.0, 1.0e4, 1.0e4), 1e-6);
}

TEST(Mumhpp, ArrheniusActivationEnergyIsP2) {
  tests::PurePolymerCase pc;
  Melt m(pc.pol);
  m.p({1.0e-9, 1.0e8, 3.4, 1.0, 1.0});
  // ln η is linear in 1/T, so the central difference in u = 1/T has no truncation error, only
  // rounding. The step of 1e-7 is about 0.02 K at 473 K, and the slope to find is p2/R = 12027 K.
  // The molecular weight factor is the same in both calls and cancels.
  const double t = 473.0, h = 1e-7;
  const double u1 = 1.0 / t - h, u2 = 1.0 / t + h;
  const double d = (std::log(m.mumhpp(1.0 / u2, 3.12e4, 2.0e5)) -
                    std::log(m.mumhpp(1.0 / u1, 3.12e4, 2.0e5))) /
                   (u2 - u1);
  EXPECT_NEAR(d / (1.0e8 / kR), 1.0, 1e-6);
}

TEST(Muvkpp, AtTheGlassTransitionWarnsAndStillReturns) {
  tests::PurePolymerCase pc;
  Melt m(pc.pol);
  const double tg = 373.0, e = 54.0;
  // Reference viscosity 10^(E^3·(0.052 - 8.5e-5·Tg)/Tg - 1.4). For Tg = 373 and E = 54 the
  // exponent is 8.57 - 1.4 = 7.17.
  const double ref = std::pow(10.0, e * e * e * (0.052 - 8.5e-5 * tg) / tg - 1.4);
  // At T = Tg the reduced variable is 1, where the curve is ln(1 + e^6.08); log1p evaluates the
  // same expression.
  EXPECT_NEAR(m.muvkpp(tg, tg, e) / (ref * std::pow(10.0, std::log1p(std::exp(6.08)))), 1.0,
              1e-12);
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  const auto& msg = hostsim::printed_messages()[0];
  // Routine names are padded with blanks to eight characters, so the trailing blanks belong to the
  // comparison.
  EXPECT_EQ(msg.call.routine, "MUVKPP  ");
  EXPECT_EQ(msg.call.cls, 5);
  EXPECT_EQ(msg.call.number, 1);
  EXPECT_EQ(msg.call.heading, 2);
  EXPECT_EQ(msg.lines, (std::vector<std::string>{
                           "      TEMPERATURE (0.3730E+03) IS BELOW THE GLASS TRANSITION",
                           "      TEMPERATURE (0.3730E+03) OF COMPONENT \"POL     \".",
                           "      VAN KREVELEN VISCOSITY ESTIMATION MAY BE OFF."}));
  // Drops the first warning, so the empty list below speaks for the next call alone. The limit is
  // inclusive: T equal to Tg warns, one kelvin above does not.
  hostsim::clear_captures();
  m.muvkpp(tg + 1.0, tg, e);  // above Tg: no warning
  EXPECT_TRUE(hostsim::printed_messages().empty());
}

// At Tg = 0.052/8.5e-5 the reference viscosity is 10^-1.4 whatever E, so
// the curve alone is seen as K grows.
TEST(Muvkpp, CurveTendsToItsQuadraticAsKGrows) {
  tests::PurePolymerCase pc;
  Melt m(pc.pol);
  // This Tg is about 611.8 K and makes 0.052 - 8.5e-5·Tg vanish. At T = 1.2·Tg the reduced
  // variable is 0.8333, where Q is only 0.0192.
  const double tg = 0.052 / 8.5e-5, ref = std::pow(10.0, -1.4), x = 1.0 / 1.2;
  const double q = 15.51 * x * x + 7.93 * x - 17.36;
  EXPECT_NEAR(q, 0.01917, 1e-5);
  double last = 0.0;
  // K is about 18, 86 and 684 for these E. The linear term e^{-K/6} falls from 0.046 to nothing
  // measurable, so the last ratio is 10^Q = 1.0451.
  for (double e : {60.0, 100.0, 200.0}) {
    const double ratio = m.muvkpp(1.2 * tg, tg, e) / ref;
    EXPECT_NEAR(ratio, std::pow(10.0, curve(slope_k(e, tg), x)), 1e-12 * ratio);
    last = ratio;
  }
  EXPECT_NEAR(last, std::pow(10.0, q), 1e-9);
  EXPECT_NEAR(last, 1.0451, 1e-4);
}

TEST(Muvkpp, FarAboveTgTheActivationEnergyIsECubed) {
  tests::PurePolymerCase pc;
  Melt m(pc.pol);
  // E is worked back from K = 5, a slope small enough for the linear term to dominate at high
  // temperature.
  const double tg = 0.052 / 8.5e-5, k = 5.0, e = std::cbrt(k * 2.303 * 8.3 * tg);
  // u = 0.3/Tg puts x at 0.3. There the linear term is e^-3.5 = 0.030 and the quadratic one about
  // 1.3e-6. What is left of the quadratic shifts the slope by about 1e-4, which is why the
  // tolerance is 3e-4 and not tighter.
  const double u = 0.3 / tg, h = 1e-9;
  const double d =
      (std::log(m.muvkpp(1.0 / (u + h), tg, e)) - std::log(m.muvkpp(1.0 / (u - h), tg, e))) /
      (2.0 * h);
  // With the linear term alone, d ln η/du = ln(10)·K·Tg, and Tg cancels against the one in K.
  EXPECT_NEAR(d / (e * e * e * std::log(10.0) / (2.303 * 8.3)), 1.0, 3e-4);
}

// Tg not present (TG001 gives 0 without segment weights) or E missing: the
// correlation cannot be formed; RMISS without the warning, and MUMHPP hands
// it on without the power of Mw.
TEST(Muvkpp, WithoutTgOrEReturnsMissingSilently) {
  tests::PurePolymerCase pc;
  Melt m(pc.pol);
  // Zero, the missing value and a negative number all count as no Tg, and 1.0e35 is the missing
  // result.
  EXPECT_EQ(m.muvkpp(300.0, 0.0, 54.0), 1.0e35);
  EXPECT_EQ(m.muvkpp(300.0, kNone, 54.0), 1.0e35);
  EXPECT_EQ(m.muvkpp(300.0, -5.0, 54.0), 1.0e35);
  EXPECT_TRUE(hostsim::printed_messages().empty());
  // A missing p1 sends MUMHPP to the van Krevelen estimate. Mw/Mcr is 2 here, so applying the
  // power would give about 1.06e36 instead of an unchanged 1.0e35.
  m.p({kNone, 0.0, 3.4, 1.0, 1.0});
  EXPECT_EQ(m.mumhpp(400.0, 1.0e4, 2.0e4, 0.0), 1.0e35);
  // E is missing only where HMU01 has no segments to fall back on.
  tests::PurePolymerCase bare(false);
  Melt b(bare.pol);
  EXPECT_EQ(b.muvkpp(300.0, 373.0, kNone), 1.0e35);
  EXPECT_TRUE(hostsim::printed_messages().empty());
}

// ---------------------------------------------------------------------------
// Model 312 through the monitor.

TEST(Mup01, PolymersByTheMeltModelOthersByTheHostOneAtATime) {
  ViscosityCase vc;
  const double t = 473.0;
  // The polymer stands between the two solvents, so the host cannot be given the list in one
  // piece; the test expects two calls of one component each. The mole fractions do not enter,
  // since this is a pure-component model.
  const auto r = run(312, {vc.eb, vc.ps, vc.sty}, {0.5, 0.1, 0.4}, t);
  EXPECT_NEAR(r.lng[0], ViscosityCase::host_mu(vc.eb, t), 1e-12);
  EXPECT_NEAR(r.lng[1] / ViscosityCase::arrhenius_melt(vc.ps, t), 1.0, 1e-12);
  EXPECT_NEAR(r.lng[2], ViscosityCase::host_mu(vc.sty, t), 1e-12);
  EXPECT_EQ(r.dlng[0], tests::kUnwritten);  // no derivative
  const auto& calls = hostsim::host_model_calls();
  ASSERT_EQ(calls.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(calls[k].name, "MRV_MUL001");
    EXPECT_EQ(calls[k].n, 1);
    EXPECT_EQ(calls[k].codes, std::vector<i32>{17});
    EXPECT_TRUE(calls[k].ids);
    EXPECT_EQ(calls[k].arrays[0], (hostsim::HostArray{297, 1}));
  }
  EXPECT_EQ(calls[0].idx, std::vector<i32>{vc.eb});
  EXPECT_EQ(calls[1].idx, std::vector<i32>{vc.sty});
  EXPECT_TRUE(hostsim::property_scratch_intact());
  EXPECT_EQ(r.ker, 0);
}

TEST(Mup01, WithoutPolymersRecordOneHostCallForTheListAtItsDataSet) {
  ViscosityCase vc(false);
  // Data set 2 gets coefficients unlike those of set 1, so reading the wrong set fails. At 400 K
  // set 2 gives exp(-9 + 2.25) = exp(-6.75), while set 1 would give exp(-6) for component 1.
  for (i32 c : {vc.eb, vc.sty})
    hostsim::set_liquid_viscosity(c, {-9.0, 900.0, 0.0, 0.0, 0.0}, 2);
  const auto r = run(312, {vc.eb, vc.sty}, {0.5, 0.5}, 400.0, 2);
  const auto& calls = hostsim::host_model_calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].n, 2);
  EXPECT_EQ(calls[0].nset, 2);
  EXPECT_EQ(calls[0].arrays[0], (hostsim::HostArray{297, 2}));
  EXPECT_NEAR(r.lng[0], std::exp(-9.0 + 900.0 / 400.0), 1e-12);
}

TEST(Mup01, KcalZeroWritesNothing) {
  ViscosityCase vc;
  tests::MonitorCall call;
  call.model = 312;
  call.idx = {vc.ps};
  call.x = {1.0};
  call.flags = {0, 0};
  EXPECT_EQ(call.run().lng[0], tests::kUnwritten);
  // The same call is repeated for the solution model with only the model number changed, so both
  // are held to the zero flag.
  call.model = 316;
  EXPECT_EQ(call.run().lng[0], tests::kUnwritten);
}

// Mcr and Mw count only when present: a critical molecular weight of 0 or
// below, and the weight average of 0 that the getter falls back to without
// a polydispersity, give the message and RMISS; the next component goes on.
TEST(Mup01, MissingMolecularWeightsGiveMessageAndMissing) {
  const struct {
    double mcr, pdi;
    i32 number;
    const char* line2;
  } cases[] = {{kNone, 2.0, 1, "      PARAMETERS: THE CRITICAL MOLECULAR WEIGHT IS"},
               {0.0, 2.0, 1, "      PARAMETERS: THE CRITICAL MOLECULAR WEIGHT IS"},
               {-3.0, 2.0, 1, "      PARAMETERS: THE CRITICAL MOLECULAR WEIGHT IS"},
               {31200.0, 0.0, 2, "      PARAMETERS: THE WEIGHT AVERAGED MOLECULAR WEIGHT IS"},
               {31200.0, kNone, 2, "      PARAMETERS: THE WEIGHT AVERAGED MOLECULAR WEIGHT IS"}};
  for (const auto& k : cases) {
    // A new case on every pass resets the host, so the count of one message below belongs to this
    // pass only.
    ViscosityCase vc;
    hostsim::set_critical_mw(vc.ps, k.mcr);
    hostsim::set_param(684, vc.ps, k.pdi);
    const auto r = run(312, {vc.ps, vc.pb}, {0.5, 0.5}, 473.0);
    EXPECT_EQ(r.lng[0], 1.0e35) << k.mcr << " " << k.pdi;
    // PB follows the failing polymer in the list; its correct value shows that the loop went on.
    EXPECT_NEAR(r.lng[1] / ViscosityCase::arrhenius_melt(vc.pb, 473.0), 1.0, 1e-12);
    EXPECT_EQ(r.ker, 0);
    ASSERT_EQ(hostsim::printed_messages().size(), 1u);
    const auto& m = hostsim::printed_messages()[0];
    EXPECT_EQ(m.call.routine, "MUP01   ");
    EXPECT_EQ(m.call.cls, 2);
    EXPECT_EQ(m.call.number, k.number);
    EXPECT_EQ(m.lines, (std::vector<std::string>{"      MARK-HOUWINK VISCOSITY MODEL HAS MISSING",
                                                 k.line2,
                                                 "      MISSING FOR COMPONENT \"PS      \"."}));
  }
}

TEST(Mup01, VanKrevelenBranchWithoutP1) {
  ViscosityCase vc;
  // Only the missing p1 selects the estimate; p3 is still used for the molecular weight factor.
  hostsim::set_melt_viscosity(vc.ps, {kNone, 0.0, 3.4, 1.0, 1.0});
  const double t = 473.0, tg = 373.0, e = 54.0;
  const auto r = run(312, {vc.ps}, {1.0}, t);
  const double ref = std::pow(10.0, e * e * e * (0.052 - 8.5e-5 * tg) / tg - 1.4);
  // The estimate stands for the viscosity at the critical weight and is then scaled by
  // (Mw/Mcr)^3.4. Here x = 373/473 = 0.789 and K is about 22.1, so the curve is about -1.42.
  const double want =
      ref * std::pow(10.0, curve(slope_k(e, tg), tg / t)) * std::pow(2.0e5 / 31200.0, 3.4);
  EXPECT_NEAR(r.lng[0] / want, 1.0, 1e-12);
  EXPECT_TRUE(hostsim::printed_messages().empty());
}

// ---------------------------------------------------------------------------
// Model 316.

struct Solution {
  double w_ps;  // weight fraction of PS in EB
  std::vector<double> x;
  explicit Solution(const ViscosityCase& vc, double w) : w_ps(w) {
    // The models take mole fractions, so the weight fraction is divided by molecular weight and
    // normalised. At w = 0.5 the polymer's mole fraction is only about 0.00106. The solvent comes
    // first in x, so the index list must be EB, then PS.
    const double a = (1.0 - w) / 106.17, b = w / ViscosityCase::kMwPs;
    x = {a / (a + b), b / (a + b)};
    (void)vc;
  }
};

// RESULT = wp^a·η·10^{L(Tgmix/T) - L(Tgp/T)}, Tgmix by Gordon-Taylor.
double solution_closed_form(double wp, double a, double eta, double tgp, double tgs, double b,
                            double e, double t) {
  // K comes from the polymer's own Tg, not the mixture's, for both curves.
  const double ws = 1.0 - wp, k = slope_k(e, tgp);
  // With wp = 0.5, b = 1, Tgp = 373 and Tgs = 160 the mixture Tg is 266.5 K.
  const double tgmix = (wp * tgp + b * ws * tgs) / (wp + b * ws);
  // Both curves share one reference viscosity, so it cancels and only their difference shifts the
  // melt viscosity.
  return std::pow(wp, a) * eta * std::pow(10.0, curve(k, tgmix / t) - curve(k, tgp / t));
}

TEST(Mup201, GordonTaylorShiftOfThePolymersMelt) {
  const double t = 473.0;
  for (double w : {0.2, 0.5, 0.8}) {
    for (double b : {0.5, 1.0, 2.0}) {
      ViscosityCase vc;
      // b is read from the solvent and the exponent a from the polymer. The other two values, 0.0
      // here and 7.0 for PS, are decoys that would spoil the result if the model read them.
      hostsim::set_solution_viscosity(vc.eb, b, 0.0);
      hostsim::set_solution_viscosity(vc.ps, 7.0, 3.0);
      Solution s(vc, w);
      const auto r = run(316, {vc.eb, vc.ps}, s.x, t);
      const double want = solution_closed_form(w, 3.0, ViscosityCase::arrhenius_melt(vc.ps, t),
                                               373.0, 160.0, b, 54.0, t);
      EXPECT_NEAR(r.lng[0] / want, 1.0, 1e-10) << w << " " << b;
      // The mixture has a single viscosity, stored in the first slot; the second must stay
      // untouched.
      EXPECT_EQ(r.lng[1], tests::kUnwritten);
      EXPECT_TRUE(hostsim::property_scratch_intact());
      EXPECT_TRUE(hostsim::printed_messages().empty());
    }
  }
}

TEST(Mup201, FoxEquationAndEqualGlassTransitions) {
  const double t = 473.0, w = 0.6;
  {
    ViscosityCase vc;  // b = Tgp/Tgs: 1/Tgmix = wp/Tgp + ws/Tgs
    // With b = Tgp/Tgs the Gordon-Taylor numerator becomes Tgp·(wp + ws), and dividing through
    // gives the Fox form. For w = 0.6 the mixture Tg is 1/(0.6/373 + 0.4/160) = 243.4 K.
    hostsim::set_solution_viscosity(vc.eb, 373.0 / 160.0, 0.0);
    hostsim::set_solution_viscosity(vc.ps, 1.0, 1.0);
    Solution s(vc, w);
    const double tgmix = 1.0 / (w / 373.0 + (1.0 - w) / 160.0), k = slope_k(54.0, 373.0);
    const double want = w * ViscosityCase::arrhenius_melt(vc.ps, t) *
                        std::pow(10.0, curve(k, tgmix / t) - curve(k, 373.0 / t));
    EXPECT_NEAR(run(316, {vc.eb, vc.ps}, s.x, t).lng[0] / want, 1.0, 1e-10);
  }
  {
    ViscosityCase vc;  // Tgs = Tgp: only wp^a·η is left
    // Equal glass transitions make the mixture Tg 373 K for any b, so the two curves cancel and
    // 0.6^2.5 = 0.279 times the melt viscosity remains.
    hostsim::set_param(543, vc.eb, 373.0);
    hostsim::set_solution_viscosity(vc.eb, 1.7, 0.0);
    hostsim::set_solution_viscosity(vc.ps, 1.0, 2.5);
    Solution s(vc, w);
    EXPECT_NEAR(run(316, {vc.eb, vc.ps}, s.x, t).lng[0] /
                    (std::pow(w, 2.5) * ViscosityCase::arrhenius_melt(vc.ps, t)),
                1.0, 1e-10);
  }
}

TEST(Mup201, SolventFreeMeltIsTheWeightedSumAndContinuous) {
  const double t = 473.0;
  ViscosityCase vc;
  hostsim::set_solution_viscosity(vc.ps, 1.0, 1.0);
  hostsim::set_solution_viscosity(vc.pb, 1.0, 1.0);
  const double xps = 0.3, xpb = 0.7;
  // The weights come from the component molecular weights: 3.0e4 / (3.0e4 + 3.5e4) = 0.46 for PS.
  const double wps = xps * 1e5 / (xps * 1e5 + xpb * 5e4);
  const auto melt = run(316, {vc.ps, vc.pb}, {xps, xpb}, t);
  EXPECT_NEAR(melt.lng[0] / (wps * ViscosityCase::arrhenius_melt(vc.ps, t) +
                             (1 - wps) * ViscosityCase::arrhenius_melt(vc.pb, t)),
              1.0, 1e-12);
  // Across ws = 1e-8 the two branches meet.
  auto at = [&](double ws) {
    const double xs = ws / 106.17, xp = (1 - ws) / 1e5;
    return run(316, {vc.eb, vc.ps}, {xs / (xs + xp), xp / (xs + xp)}, t).lng[0];
  };
  // The two solvent fractions lie just either side of the 1e-8 limit, so one call takes the
  // solvent-free sum and the other the shifted form.
  EXPECT_NEAR(at(0.99e-8) / at(1.01e-8), 1.0, 1e-6);
}

TEST(Mup201, DiluteSolutionWarnsAndStillReturns) {
  const double t = 473.0;
  ViscosityCase vc;
  hostsim::set_solution_viscosity(vc.eb, 1.0, 0.0);
  hostsim::set_solution_viscosity(vc.ps, 1.0, 1.0);
  // A weight fraction of 0.04 lies under the 0.05 limit of the message. The closed form must still
  // hold, so the warning may not alter the result.
  Solution s(vc, 0.04);
  const auto r = run(316, {vc.eb, vc.ps}, s.x, t);
  EXPECT_NEAR(r.lng[0] / solution_closed_form(0.04, 1.0, ViscosityCase::arrhenius_melt(vc.ps, t),
                                              373.0, 160.0, 1.0, 54.0, t),
              1.0, 1e-10);
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  const auto& m = hostsim::printed_messages()[0];
  EXPECT_EQ(m.call.routine, "MUP201  ");
  EXPECT_EQ(m.call.cls, 3);
  EXPECT_EQ(m.call.number, 1);
  EXPECT_EQ(m.lines,
            (std::vector<std::string>{"      POLYMER WEIGHT FRACTION IN THE MIXTURE (0.4000E-01)",
                                      "      IS BELOW CRITICAL CONCENTRATION OF THE MIXTURE (0.05)",
                                      "      VAN KREVELEN VISCOSITY ESTIMATION MAY BE OFF."}));
}

// Messages 2 and 3 end the call with RMISS at the failing component; a
// polymer without Tg (even with p1) counts as one whose viscosity is missing.
TEST(Mup201, MissingSolventTgOrPolymerViscosityEndsWithMissing) {
  const std::vector<std::string> m2 = {
      "      VAN KREVELEN MIXTURE VISCOSITY MODEL HAS MISSING",
      "      PARAMETERS: THE GLASS TRANSITION TEMPERATURE", "      MISSING FOR COMPONENT \"EB      \"."};
  const std::vector<std::string> m3 = {
      "      THE PURE COMPONENT VISCOSITY MODEL RETURNS MISSING",
      "      OR UNREASONABLE VALUE FOR COMPONENT \"PS      \".",
      "      PLEASE CHECK YOUR INPUT FOR MWW, CRITMW AND TGVK."};
  enum Fault { SolventTg, PolymerCritmw, PolymerTg };
  const struct {
    Fault fault;
    bool solvent_first;
    std::vector<std::string> lines;
  } cases[] = {{SolventTg, true, m2},     {PolymerCritmw, false, m3}, {PolymerTg, false, m3},
               {SolventTg, false, m2},     {PolymerTg, true, m3}};
  for (const auto& k : cases) {
    ViscosityCase vc;
    // The other fault waits behind the first one: it is never reached.
    if (k.fault == SolventTg) hostsim::set_param(543, vc.eb, kNone);
    if (k.fault == PolymerCritmw) hostsim::set_critical_mw(vc.ps, kNone);
    if (k.fault == PolymerTg) hostsim::set_param(543, vc.ps, kNone);
    const std::vector<i32> idx =
        k.solvent_first ? std::vector<i32>{vc.eb, vc.ps} : std::vector<i32>{vc.ps, vc.eb};
    // Equal mole fractions mean a polymer weight fraction of about 0.999, so the dilute-solution
    // warning cannot mix with the messages under test.
    const auto r = run(316, idx, {0.5, 0.5}, 473.0);
    EXPECT_EQ(r.lng[0], 1.0e35) << k.fault;
    EXPECT_EQ(r.ker, 0);
    // Keeps only the last message of MUP201, because the pure-component model may print its own
    // about the same polymer.
    std::vector<std::string> last;
    for (const auto& p : hostsim::printed_messages())
      if (p.call.routine == "MUP201  ") last = p.lines;
    EXPECT_EQ(last, k.lines) << k.fault;
  }
  // Both faults: the one met first in list order is the one reported.
  ViscosityCase vc;
  hostsim::set_param(543, vc.eb, kNone);
  hostsim::set_param(543, vc.ps, kNone);
  // The polymer is listed first, so message 3 is expected, and the count of one shows that the
  // call stopped before reaching the solvent.
  run(316, {vc.ps, vc.eb}, {0.5, 0.5}, 473.0);
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  EXPECT_EQ(hostsim::printed_messages()[0].call.number, 3);
}

TEST(Mup201, PolymerFreeMixturesGoToTheHost) {
  const double t = 400.0;
  auto mixture_mu = [&](i32 a, i32 b, double xa) {
    // Expected mixing rule: the mole-fraction average of ln μ. At 400 K components 1 and 2 have ln
    // μ of -6 and -5, so 0.3 and 0.7 give -5.3.
    return std::exp(xa * std::log(ViscosityCase::host_mu(a, t)) +
                    (1 - xa) * std::log(ViscosityCase::host_mu(b, t)));
  };
  {
    ViscosityCase vc;  // no polymer listed, even with a record
    const auto r = run(316, {vc.eb, vc.sty}, {0.3, 0.7}, t);
    EXPECT_NEAR(r.lng[0], mixture_mu(vc.eb, vc.sty, 0.3), 1e-12);
    ASSERT_EQ(hostsim::host_model_calls().size(), 1u);
    const auto& c = hostsim::host_model_calls()[0];
    EXPECT_EQ(c.name, "MRV_MUL202");
    EXPECT_EQ(c.x, (std::vector<double>{0.3, 0.7}));
    EXPECT_EQ(c.arrays[2], (hostsim::HostArray{306, 1}));
    EXPECT_TRUE(c.ids);
  }
  {
    ViscosityCase vc(false);  // no record
    EXPECT_NEAR(run(316, {vc.eb, vc.sty}, {0.3, 0.7}, t).lng[0], mixture_mu(vc.eb, vc.sty, 0.3),
                1e-12);
  }
  {
    // Every listed polymer at zero weight fraction: polymer-free, not a
    // division by wp = 0.
    ViscosityCase vc;
    // The polymer is listed but carries no weight, so the expected value is the one of EB and STY
    // alone.
    const auto r = run(316, {vc.eb, vc.ps, vc.sty}, {0.3, 0.0, 0.7}, t);
    EXPECT_NEAR(r.lng[0], std::exp(0.3 * std::log(ViscosityCase::host_mu(vc.eb, t)) +
                                   0.7 * std::log(ViscosityCase::host_mu(vc.sty, t))),
                1e-12);
    EXPECT_EQ(hostsim::host_model_calls().back().name, "MRV_MUL202");
    EXPECT_TRUE(hostsim::printed_messages().empty());
  }
}

}  // namespace
