// Heat capacity, enthalpy and Gibbs energy by state, and the conventional
// liquid from the host's models: closed forms, the thermodynamic identities
// G − T·dG/dT = H and dH/dT = Cp, derivatives against central differences,
// the segment path, and every host call argument by argument.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "properties/polymer_thermo.h"
#include "properties/pure_polymer.h"
#include "properties/van_krevelen_setup.h"
#include "tests/properties/pure_polymer_case.h"

namespace {

using tests::Array;
using tests::i32;
using tests::kNone;
using tests::PurePolymerCase;
using trv::pure::ValueSlope;

// The formation terms hold at this temperature, and the heat capacity integrals start from it.
constexpr double kT0 = 298.15;

// The arrays are indexed by component number. A Thermo must be created after the components it is
// to describe, since the constructor reads the component count and the molecular weights from the
// host at that moment.
struct Thermo {
  Array mw{1}, hf{1}, hc{1}, hs{1}, gf{1}, gc{1}, gs{1}, cl{6}, cc{6}, tm{1}, tg{1};
  Array w1{1}, w2{1}, w3{1}, w4{1};
  Thermo() {
    for (i32 i = 1; i <= hostsim::ncomp(); ++i) mw(i) = hostsim::component_info(i).mw;
  }
  // One state's full data for component c: formation and state terms,
  // Cp = a1 + a2·T + a3·T² + a4·T³ for liquid and crystal.
  void give(i32 c, double dhf, double dgf, std::vector<double> liquid, std::vector<double> crystal) {
    hf(c) = dhf;
    gf(c) = dgf;
    hc(c) = -7.0e6;
    hs(c) = 1.7e7;
    gc(c) = -2527750.0;
    gs(c) = 5074000.0;
    for (int e = 1; e <= 4; ++e) {
      cl(c, e) = liquid[static_cast<std::size_t>(e - 1)];
      cc(c, e) = crystal[static_cast<std::size_t>(e - 1)];
    }
  }
  struct Cp {
    // Outputs start at -1, so a quantity that the routine was not asked for can be recognised
    // because it is still -1 afterwards.
    double cp = -1, dcp = -1, icp = -1, icpt = -1;
  };
  Cp cpp(bool liquid, double t, i32 c, i32 req) {
    Cp r;
    (liquid ? trv::CPP01L : trv::CPP01C)(t, kT0, c, req, 4, 1, mw.data(), (liquid ? cl : cc).data(),
                                          w1.data(), w2.data(), w3.data(), w4.data(), r.cp, r.dcp,
                                          r.icp, r.icpt);
    return r;
  }
  // The phase selects matching data: the liquid takes hc with cl, the crystal hs with cc. KCAL 1
  // stores the value, 2 the slope and 3 both.
  ValueSlope h_state(bool liquid, double t, i32 c, i32 kcal = 3) {
    ValueSlope r{-1, -1};
    (liquid ? trv::HLP01L : trv::HLP01C)(t, c, kcal, 4, 1, mw.data(), hf.data(), (liquid ? hc : hs).data(),
                                          (liquid ? cl : cc).data(), w1.data(), w2.data(), w3.data(),
                                          w4.data(), r.v, r.d);
    return r;
  }
  // The Gibbs energy also needs the enthalpy terms. The entropy at T0 follows from (H - G) / T0,
  // and without it G could not be carried to another temperature.
  ValueSlope g_state(bool liquid, double t, i32 c, i32 kcal = 3) {
    ValueSlope r{-1, -1};
    (liquid ? trv::GLP01L : trv::GLP01C)(t, c, kcal, 4, 1, mw.data(), gf.data(), (liquid ? gc : gs).data(),
                                          hf.data(), (liquid ? hc : hs).data(), (liquid ? cl : cc).data(),
                                          w1.data(), w2.data(), w3.data(), w4.data(), r.v, r.d);
    return r;
  }
  // Unlike h_state, this call also passes tm and tg and lets the routine choose or mix the states
  // by temperature.
  ValueSlope h(double t, i32 c, i32 kcal = 3) {
    ValueSlope r{-1, -1};
    i32 ker = 0;
    trv::HLP01A(t, c, kcal, 4, 1, ker, mw.data(), hf.data(), hc.data(), hs.data(), cl.data(), cc.data(),
                tm.data(), tg.data(), w1.data(), w2.data(), w3.data(), w4.data(), r.v, r.d);
    return r;
  }
  ValueSlope g(double t, i32 c, i32 kcal = 3) {
    ValueSlope r{-1, -1};
    i32 ker = 0;
    trv::GLP01A(t, c, kcal, 4, 1, ker, mw.data(), gf.data(), gc.data(), gs.data(), hf.data(), hc.data(),
                hs.data(), cl.data(), cc.data(), tm.data(), tg.data(), w1.data(), w2.data(), w3.data(),
                w4.data(), r.v, r.d);
    return r;
  }
};

// The error falls with dt², and dt is small enough that the temperatures used in these tests stay
// on one side of Tg and Tm.
double central(const std::function<double(double)>& f, double t, double dt = 1e-3) {
  return (f(t + dt) - f(t - dt)) / (2 * dt);
}

TEST(HeatCapacity, ConstantCpAtT0AndTwiceT0) {
  PurePolymerCase k;
  Thermo a;
  const double a1 = 1.0e5;
  a.give(k.pol, -1.0e8, -5.0e7, {a1, 0, 0, 0}, {a1, 0, 0, 0});
  // At T0 both integrals cover an empty interval and must be exactly 0, so H and G reduce to the
  // formation terms plus the liquid terms, -1.07e8 and -52527750.
  auto c = a.cpp(true, kT0, k.pol, 7);
  EXPECT_EQ(c.cp, a1);
  EXPECT_EQ(c.icp, 0.0);
  EXPECT_EQ(c.icpt, 0.0);
  EXPECT_DOUBLE_EQ(a.h_state(true, kT0, k.pol).v, -1.0e8 - 7.0e6);
  const double g0 = -5.0e7 - 2527750.0, h0 = -1.0e8 - 7.0e6;
  EXPECT_DOUBLE_EQ(a.g_state(true, kT0, k.pol).v, g0);
  // With constant Cp the integrals have simple forms at 2·T0: a1·T0 for Cp, and a1·ln 2, about
  // 69315, for Cp/T.
  c = a.cpp(true, 2 * kT0, k.pol, 7);
  EXPECT_DOUBLE_EQ(c.icp, a1 * kT0);
  EXPECT_DOUBLE_EQ(c.icpt, a1 * std::log(2.0));
  // G = H - T·S with S0 = (h0 - g0) / T0. At T = 2·T0 the constant part becomes h0 - 2·(h0 - g0) =
  // 2·g0 - h0, and the two integrals supply the rest.
  EXPECT_NEAR(a.g_state(true, 2 * kT0, k.pol).v, 2 * g0 - h0 + a1 * kT0 - 2 * kT0 * a1 * std::log(2.0), 1e-6);
  // The crystal subtracts its sublimation terms.
  // (a1 = 0 takes the segment path; the segments have nothing: Cp = 0.)
  a.give(k.pol, -1.0e8, -5.0e7, {0, 0, 0, 0}, {0, 0, 0, 0});
  // With Cp = 0 the enthalpy does not depend on temperature, so 500 K still gives -1.0e8 - 1.7e7 =
  // -1.17e8.
  EXPECT_DOUBLE_EQ(a.h_state(false, 500.0, k.pol).v, -1.17e8);
}

// REQ: bit 1 Cp, bit 2 dCp/dT, above 3 both integrals.
TEST(HeatCapacity, RequestCodesStoreWhatTheyAsk) {
  PurePolymerCase k;
  Thermo a;
  a.give(k.pol, 0, 0, {1.0e5, 40.0, -0.02, 1e-5}, {5e4, 30.0, 0, 0});
  // Code 7 requests everything and serves as the reference. A partial request must give
  // bit-identical values, not merely close ones.
  const auto all = a.cpp(true, 400.0, k.pol, 7);
  // Code 3 asks for Cp and its slope but no integrals, code 4 for the integrals alone, and code 5
  // for Cp with the integrals.
  for (i32 req = 1; req <= 7; ++req) {
    const auto r = a.cpp(true, 400.0, k.pol, req);
    EXPECT_EQ(r.cp, req & 1 ? all.cp : -1.0) << req;
    EXPECT_EQ(r.dcp, req & 2 ? all.dcp : -1.0) << req;
    EXPECT_EQ(r.icp, req > 3 ? all.icp : -1.0) << req;
    EXPECT_EQ(r.icpt, req > 3 ? all.icpt : -1.0) << req;
  }
  // The three checks tie the outputs together: the slope of Cp is dcp, the slope of the first
  // integral is Cp, and the slope of the second is Cp/T.
  EXPECT_NEAR(all.dcp, central([&](double t) { return a.cpp(true, t, k.pol, 1).cp; }, 400.0), 1e-6);
  EXPECT_NEAR(all.cp, central([&](double t) { return a.cpp(true, t, k.pol, 4).icp; }, 400.0), 1e-5);
  EXPECT_NEAR(all.cp / 400.0, central([&](double t) { return a.cpp(true, t, k.pol, 4).icpt; }, 400.0), 1e-8 * all.cp);
}

TEST(HeatCapacity, VanKrevelenDefaultsAtT0) {
  PurePolymerCase k;
  Thermo a;
  const double cl = 1.9e5, cc = 1.2e5;
  hostsim::set_van_krevelen(k.seg, {.cp_crystal = cc, .cp_liquid = cl});
  hostsim::set_van_krevelen(k.end, {.cp_crystal = cc, .cp_liquid = cl});
  Array lm(6), cm(6);
  // This call fills a.cl and a.cc from the two heat capacities given per segment, so it has to
  // come before cpp reads them.
  TRV_CPP01I(a.mw.data(), lm.data(), cm.data(), a.cl.data(), a.cc.data(), hostsim::id_table());
  // The default polynomial does not pass exactly through the given value at T0. The liquid factor
  // 0.9978 lowers 1.9e5 by about 418, while the tolerance is 19, so leaving out the factor would
  // fail.
  EXPECT_NEAR(a.cpp(true, kT0, k.seg, 1).cp, 0.9978 * cl, 1e-4 * cl);
  EXPECT_NEAR(a.cpp(false, kT0, k.seg, 1).cp, 1.0005 * cc, 1e-4 * cc);
}

// ---------------------------------------------------------------------------
// Identities.

TEST(ThermoIdentities, GibbsHelmholtzAndHeatCapacityOnATemperatureGrid) {
  PurePolymerCase k;
  Thermo a;
  a.give(k.pol, -1.0e8, -4.0e7, {9.0e4, 120.0, -0.05, 2e-5}, {2.0e4, 250.0, 0, 0});
  a.tg(k.pol) = 300.0;
  a.tm(k.pol) = 450.0;
  // This parameter is the crystalline fraction: between Tg and Tm, and for the enthalpy below Tg
  // too, the result is 0.4 of the crystal plus 0.6 of the liquid.
  hostsim::set_param(601, k.pol, 0.4);
  // The grid has points below Tg = 300, between Tg and Tm = 450, and above Tm. 449 lies close to
  // the melting point but farther away than the difference step of 1e-3.
  for (double t : {220.0, 298.15, 350.0, 449.0, 500.0, 600.0}) {
    const std::string at = "T " + std::to_string(t);
    // The single-state functions are smooth over the whole grid, so all identities are required of
    // them at every temperature, including those below Tg.
    for (bool liquid : {true, false}) {
      const auto h = a.h_state(liquid, t, k.pol), g = a.g_state(liquid, t, k.pol);
      EXPECT_NEAR(g.v - t * g.d, h.v, 1e-6 * std::fabs(h.v)) << at << liquid;
      EXPECT_NEAR(h.d, a.cpp(liquid, t, k.pol, 1).cp, 1e-9 * h.d) << at;
      EXPECT_NEAR(g.d, central([&](double x) { return a.g_state(liquid, x, k.pol).v; }, t),
                  1e-6 * std::fabs(g.d) + 1e-3) << at;
      EXPECT_NEAR(h.d, central([&](double x) { return a.h_state(liquid, x, k.pol).v; }, t), 1e-6 * h.d) << at;
    }
    const auto h = a.h(t, k.pol), g = a.g(t, k.pol);
    // Below Tg the combined G belongs to the crystal while the combined H is a mixture, so G -
    // T·dG/dT does not equal H there and the identity is left out.
    if (t >= 300.0) {
      EXPECT_NEAR(g.v - t * g.d, h.v, 1e-6 * std::fabs(h.v)) << at;
    }
    EXPECT_NEAR(h.d, central([&](double x) { return a.h(x, k.pol).v; }, t), 1e-6 * h.d) << at;
    EXPECT_NEAR(g.d, central([&](double x) { return a.g(x, k.pol).v; }, t), 1e-6 * std::fabs(g.d) + 1e-3) << at;
  }
  // Below Tg the Gibbs energy is the crystal's; the enthalpy the mixture.
  EXPECT_DOUBLE_EQ(a.g(250.0, k.pol).v, a.g_state(false, 250.0, k.pol).v);
  // At 250 K the enthalpy keeps the weights 0.4 and 0.6, and above Tm at 500 K it is the liquid's
  // alone.
  EXPECT_DOUBLE_EQ(a.h(250.0, k.pol).v, 0.4 * a.h_state(false, 250.0, k.pol).v + 0.6 * a.h_state(true, 250.0, k.pol).v);
  EXPECT_DOUBLE_EQ(a.h(500.0, k.pol).v, a.h_state(true, 500.0, k.pol).v);
  // KCAL 2: the Gibbs energy still integrates Cp, but returns only the slope.
  const auto only = a.g_state(true, 400.0, k.pol, 2);
  EXPECT_EQ(only.v, -1.0);
  EXPECT_DOUBLE_EQ(only.d, a.g_state(true, 400.0, k.pol).d);
}

// ---------------------------------------------------------------------------
// The segment path.

TEST(ThermoSegmentPath, MeansScaledByMrfAndUnusableSegmentsLeftOut) {
  PurePolymerCase k;
  k.sflow(1.0, 0.0);  // a homopolymer of SEG
  Thermo a;
  // The data go to the segment and not to the polymer. The polymer's own first Cp coefficient is
  // therefore 0, which sends its calculation to the segments.
  a.give(k.seg, -2.0e7, -1.0e7, {1.2e5, 100.0, 0, 0}, {5.0e4, 300.0, 0, 0});
  // END has no values at all: it gives neither value nor weight.
  const double scale = PurePolymerCase::kMwPol / PurePolymerCase::kMwSeg;
  // A melting point of 100 puts 400 K in the liquid range, so the result can be compared with the
  // segment's liquid state without any crystalline share.
  a.tm(k.pol) = 100.0;
  const auto h = a.h(400.0, k.pol), hs = a.h_state(true, 400.0, k.seg);
  EXPECT_NEAR(h.v, hs.v * scale, 1e-9 * std::fabs(h.v));
  EXPECT_NEAR(h.d, hs.d * scale, 1e-9 * h.d);
  const auto g = a.g(400.0, k.pol), gs = a.g_state(true, 400.0, k.seg);
  EXPECT_NEAR(g.v, gs.v * scale, 1e-9 * std::fabs(g.v));
  // The oligomer (2 SEG, 1 END): END left out, the mean over SEG scaled by
  // MW/MRF.
  a.tm(k.olig) = 100.0;
  // MRF is the mean weight of the three segments, so MW/MRF is 3. END drops out of the mean, which
  // leaves the value of SEG, and the oligomer gets three times that value.
  const double mrf = PurePolymerCase::kMwOlig / 3.0;
  EXPECT_NEAR(a.h(400.0, k.olig).v, hs.v * PurePolymerCase::kMwOlig / mrf, 1e-6 * std::fabs(hs.v));
  // An oligomer without segment counts: MRF 0, nothing to average, 0.
  const i32 bare = hostsim::add_component("BARE", 100.0, hostsim::Kind::Oligomer);
  // The record is rebuilt after BARE is added, and the new Thermo is created after that, so that
  // both know the extra component.
  hostsim::build_polymers_record({{{k.seg, 1}, {k.end, 2}}, {k.pol}, {{bare, {}}}, {}, 0});
  Thermo b;
  b.give(k.seg, -2.0e7, -1.0e7, {1.2e5, 100.0, 0, 0}, {5.0e4, 300.0, 0, 0});
  b.tm(bare) = 100.0;
  // With no segments the weight sum is 0. The result must be exactly 0 and not the NaN that
  // dividing by that sum would give.
  EXPECT_EQ(b.h(400.0, bare).v, 0.0);
  EXPECT_EQ(b.g(400.0, bare).d, 0.0);
  auto cp = b.cpp(true, 400.0, bare, 7);
  EXPECT_EQ(cp.cp, 0.0);
  EXPECT_EQ(cp.icpt, 0.0);
}

// ---------------------------------------------------------------------------
// Conventional liquid.

struct Conventional {
  i32 c = 0, other = 0;
  const hostsim::Antoine antoine{23.2, 3800.0, -40.0};
  const hostsim::IdealGas ig{5.0e7, 2.5e5, 1.1e5};
  const hostsim::Virial virial{0.05, -40.0, -2.0e4};
  // OTHER is added first, so the component under test is not number 1 and an index that is ignored
  // or fixed at 1 would be noticed.
  Conventional() {
    hostsim::reset();
    other = hostsim::add_component("OTHER", 50.0);
    c = hostsim::add_component("STY", 104.15);
    hostsim::set_vapour_pressure(c, antoine);
    hostsim::set_ideal_gas(c, ig);
    hostsim::set_virial(c, virial);
    // The host's arrays the models are handed, two data sets where they
    // are kept per data set.
    const std::pair<int, hostsim::ParamShape> arrays[] = {
        {89, {5, 2}}, {86, {7, 1}},  {428, {8, 1}},  {416, {1, 1}}, {414, {1, 1}},
        {85, {1, 1}}, {608, {1, 2}}, {769, {7, 2}},  {801, {12, 2}}, {326, {1, 1}},
        {136, {1, 2}}, {143, {1, 2}}, {614, {1, 2}}};
    // The second number of a shape is the number of data sets. Arrays with two sets are expected
    // to be passed from set NSET, those with one from set 1, as the argument test below checks.
    for (auto& [word, shape] : arrays) hostsim::fill_param(word, 0.0, shape);
  }
  // This is the Antoine equation in natural logarithms. At 350 K it gives 23.2 - 3800/310, about
  // 10.94, or a pressure near 5.65e4.
  double ln_psat(double t) const { return antoine.a - antoine.b / (t + antoine.c); }
  // The three conventional routines share one signature, so a plain function pointer selects among
  // them. The index list is the single component c, hence the count of one.
  ValueSlope run(void (*f)(const double&, const i32&, const i32*, const i32&, const i32&, const i32&,
                           double*, double*),
                 double t, i32 kcal = 3, i32 nset = 1) const {
    ValueSlope r{-1, -1};
    const i32 one = 1;
    f(t, one, &c, nset, 4, kcal, &r.v, &r.d);
    return r;
  }
};

TEST(ConventionalLiquid, GibbsEnthalpyAndTheirIdentities) {
  Conventional k;
  const double r = hostsim::config().gas_constant, pref = hostsim::config().ref_pressure;
  for (double t : {300.0, 350.0, 420.0}) {
    const auto g = k.run(trv::GLP01B, t), h1 = k.run(trv::HLP01B, t), h2 = k.run(trv::HLP02B, t);
    const double hig = k.ig.h298 + k.ig.cp * (t - kT0);
    const double gig = hig - t * (k.ig.s298 + k.ig.cp * std::log(t / kT0));
    // The liquid differs from the ideal gas at the reference pressure by R·T·ln(Psat/Pref), which
    // is the whole non-ideal part in GLP01B.
    EXPECT_NEAR(g.v - gig, r * t * (k.ln_psat(t) - std::log(pref)), 1e-6) << t;
    // HLP01B obtains its enthalpy from the heat of vaporisation, yet it must agree with the one
    // that follows from the slope of GLP01B.
    EXPECT_NEAR(h1.v, g.v - t * g.d, 1e-6 * std::fabs(h1.v)) << t;
    for (auto f : {trv::GLP01B, trv::HLP01B, trv::HLP02B}) {
      const double fd = central([&](double x) { return k.run(f, x).v; }, t, 1e-3);
      EXPECT_NEAR(k.run(f, t).d, fd, 1e-6 * std::fabs(fd)) << t;
    }
    // The vapour's departure at Psat is added by HLP02B.
    const double psat = std::exp(k.ln_psat(t));
    // The second virial coefficient gives the vapour's enthalpy departure as P·(B - T·dB/dT). At
    // 350 K B is about -0.2276 and T·dB/dT about 0.4408, so the factor is -0.668 and HLP02B lies
    // below HLP01B.
    const double b = k.virial.b0 + k.virial.b1 / t + k.virial.b2 / (t * t);
    const double db = -k.virial.b1 / (t * t) - 2 * k.virial.b2 / (t * t * t);
    EXPECT_NEAR(h2.v - h1.v, psat * (b - t * db), 1e-6 * std::fabs(psat * (b - t * db))) << t;
  }
  // KCAL 1 and 2 store only what they ask.
  EXPECT_EQ(k.run(trv::HLP02B, 350.0, 1).d, -1.0);
  // KCAL 2 leaves the value at -1, and its slope must match the one returned together with the
  // value.
  EXPECT_EQ(k.run(trv::HLP02B, 350.0, 2).v, -1.0);
  EXPECT_DOUBLE_EQ(k.run(trv::HLP02B, 350.0, 2).d, k.run(trv::HLP02B, 350.0, 3).d);
}

TEST(ConventionalLiquid, VapourPressureFloor) {
  Conventional k;
  // With b = 0 the equation gives ln Psat = -150 at any temperature. The expected G uses -100
  // instead, the lowest logarithm the routine accepts.
  hostsim::set_vapour_pressure(k.c, {-150.0, 0.0, 0.0});
  const double r = hostsim::config().gas_constant, pref = hostsim::config().ref_pressure;
  const double t = 300.0;
  const double gig = k.ig.h298 + k.ig.cp * (t - kT0) - t * (k.ig.s298 + k.ig.cp * std::log(t / kT0));
  EXPECT_NEAR(k.run(trv::GLP01B, t).v, gig + r * t * (-100.0 - std::log(pref)), 1e-6);
}

TEST(ConventionalLiquid, EveryHostCallArgumentByArgument) {
  Conventional k;
  const i32 nset = 2;
  using hostsim::HostArray;
  // The log is emptied before the run, so positions in the returned list count from the first host
  // call of this run. The list is returned by value and survives the next clearing.
  auto calls_of = [&](auto f, i32 kcal) {
    const_cast<std::vector<hostsim::HostModelCall>&>(hostsim::host_model_calls()).clear();
    k.run(f, 350.0, kcal, nset);
    return hostsim::host_model_calls();
  };
  // GLP01B: vapour pressure with KCAL, then the ideal gas with the Gibbs code.
  auto calls = calls_of(trv::GLP01B, 3);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].name, "MRV_PL001");
  EXPECT_EQ(calls[0].idx, std::vector<i32>{k.c});
  EXPECT_EQ(calls[0].nset, nset);
  EXPECT_EQ(calls[0].codes, std::vector<i32>{3});
  EXPECT_EQ(calls[1].name, "MRV_IDLGAS");
  EXPECT_EQ(calls[1].n, 1);
  // KCAL = 3 sits in the fourth code, the place for the Gibbs energy. HLP01B below puts its KCAL
  // in the second code, the place for the enthalpy.
  EXPECT_EQ(calls[1].codes, (std::vector<i32>{1, 0, 0, 3, 0, 0, 0}));
  // HLP01B: heat of vaporisation with its nine arrays, then the enthalpy code.
  calls = calls_of(trv::HLP01B, 1);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].name, "MRV_DHVL01");
  EXPECT_EQ(calls[0].nset, nset);
  EXPECT_EQ(calls[0].codes, (std::vector<i32>{1, 12}));
  // Each entry pairs an array number with the data set it must start from. NSET is 2 here, and
  // arrays kept once for all data sets still have to be passed from set 1.
  EXPECT_EQ(calls[0].arrays, (std::vector<HostArray>{{89, 2}, {86, 1}, {428, 1}, {416, 1}, {414, 1},
                                                     {85, 1}, {608, 2}, {769, 2}, {801, 2}}));
  EXPECT_TRUE(calls[0].ids);
  EXPECT_EQ(calls[1].codes, (std::vector<i32>{1, 1, 0, 0, 0, 0, 0}));
  // HLP02B with slopes: vapour pressure with code 3, the departure at Psat
  // with KCAL and once more at a nearby pressure for ∂Hdep/∂P.
  calls = calls_of(trv::HLP02B, 3);
  // The saturation pressure changes with temperature, so the slope is ∂Hdep/∂T +
  // ∂Hdep/∂P·dPsat/dT. That is why the vapour pressure is requested with its slope and the
  // departure is evaluated twice.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[2].name, "MRV_PL001");
  EXPECT_EQ(calls[2].codes, std::vector<i32>{3});
  EXPECT_EQ(calls[3].name, "KMB_ES01A");
  EXPECT_EQ(calls[3].codes, (std::vector<i32>{1, 0, 3, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(calls[3].p, std::exp(k.ln_psat(350.0)));
  EXPECT_EQ(calls[3].nset, nset);
  EXPECT_EQ(calls[3].arrays, (std::vector<HostArray>{{416, 1}, {326, 1}, {136, 2}, {143, 2}, {614, 2}}));
  EXPECT_TRUE(calls[3].ids);
  // The second departure call asks for the value alone, because it serves just the difference in
  // pressure. Its pressure must lie above Psat by less than 1 %.
  EXPECT_EQ(calls[4].codes, (std::vector<i32>{1, 0, 1, 0, 0, 0}));
  EXPECT_GT(calls[4].p, calls[3].p);
  EXPECT_LT(calls[4].p, calls[3].p * 1.01);
  // Values only: vapour pressure with code 1, one departure.
  calls = calls_of(trv::HLP02B, 1);
  // Without slopes neither dPsat/dT nor the second departure is needed, so one host call fewer is
  // made and the vapour pressure code drops to 1.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[2].codes, std::vector<i32>{1});
  EXPECT_TRUE(hostsim::protocol_errors().empty());
}

}  // namespace
