// TRV_ESPCSF and TRV_ESPCSA: published pure-fluid data, the critical point,
// the thermodynamic identities of a polymer solution, the ideal-gas limit,
// the temperature derivatives and the calculation codes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eos/pcsaft.h"
#include "host/wendal.h"
#include "hostsim/hostsim.h"
#include "tests/eos/pcsaft_case.h"
#include "tests/eos/saturation.h"

namespace {

using namespace tests;
using trv::eos::pcsaft::Evaluation;
using trv::eos::pcsaft::Mixture;

constexpr double kGas = 8314.46, kPref = 101325.0;

// ln φ of the vapour-like and of the liquid-like root of one component.
struct Roots {
  double ln_phi_vapour, ln_phi_liquid, v_vapour, v_liquid;
};
Roots both_roots(i32 c, double t, double p) {
  PcPureInput in;
  in.t = t;
  in.p = {p};
  in.idx = {c};
  in.codes = PcCodes{1, 0, 0, 0, 1};
  in.kvl = 1;
  const PcPureResults vap = espcsa(in);
  in.kvl = 2;
  const PcPureResults liq = espcsa(in);
  return Roots{vap.phi[0], liq.phi[0], vap.v[0], liq.v[0]};
}

double saturation_pressure(i32 c, double t, double p0) {
  return tests::saturation_pressure(
      [&](double lnp) {
        const Roots r = both_roots(c, t, std::exp(lnp));
        return r.ln_phi_liquid - r.ln_phi_vapour;
      },
      p0);
}

struct Published {
  PcFluid fluid;
  double t, p_sat;   // K, Pa
  double rho_liquid;  // kg/m3 at saturation, 0 when not checked
};

class PublishedSaturation : public ::testing::TestWithParam<Published> {};

TEST_P(PublishedSaturation, VapourPressureAndLiquidDensity) {
  const Published& c = GetParam();
  pc_host();
  const i32 id = pc_component(c.fluid);
  const double p_sat = saturation_pressure(id, c.t, c.p_sat);
  EXPECT_NEAR(p_sat, c.p_sat, 0.01 * c.p_sat);
  if (c.rho_liquid > 0.0) {
    const Roots r = both_roots(id, c.t, p_sat);
    EXPECT_NEAR(c.fluid.mw / r.v_liquid, c.rho_liquid, 0.015 * c.rho_liquid);
  }
  EXPECT_TRUE(hostsim::eos_scratch_intact());
  EXPECT_TRUE(hostsim::protocol_errors().empty());
}

INSTANTIATE_TEST_SUITE_P(GrossSadowski2001, PublishedSaturation,
                         ::testing::Values(Published{kButane, 300.0, 0.258e6, 570.0},
                                           Published{kPropane, 300.0, 0.998e6, 0.0},
                                           Published{kMethane, 150.0, 1.04e6, 0.0}));

TEST(PcSaftPublished, LiquidHexaneAtRoomConditions) {
  pc_host();
  const i32 c = pc_component(kHexane);
  const Roots r = both_roots(c, 298.15, 1.0e5);
  EXPECT_NEAR(kHexane.mw / r.v_liquid, 655.0, 0.015 * 655.0);
}

// The critical point of pure n-butane, where dF/dV and d²F/dV² vanish:
// at each T the largest dF/dV over V (d²F/dV² = 0 there, found on a fine
// search) is zero at T_c.
TEST(PcSaftPublished, CriticalPointOfButane) {
  pc_host();
  const i32 c = pc_component(kButane);
  const std::vector<i32> idx = {c};
  const std::vector<double> x = {1.0};
  const std::vector<double> m = {kButane.m}, sigma = {kButane.sigma}, eps = {kButane.eps},
                            u = {kButane.eps};
  std::vector<double> d(1), dt(1), ml(1), md(1), md2(1), md3(1), chain(1);
  using V = trv::host::Vec<double>;
  using CV = trv::host::Vec<const double>;
  const trv::eos::pcsaft::Parameters prm{1, trv::host::Vec<const i32>(idx.data()), 1, CV(m.data()),
                                         CV(sigma.data()), CV(eps.data()), u.data()};
  struct Peak {
    double v, dfdv, f;
  };
  const auto peak = [&](double t) {
    const Mixture mx = trv::eos::pcsaft::prepare(
        prm, CV(x.data()), t,
        {V(d.data()), V(dt.data()), V(ml.data()), V(md.data()), V(md2.data()), V(md3.data())});
    const auto at = [&](double v) {
      return trv::eos::pcsaft::PCSZCF(mx, v, kGas, {}, V(chain.data()));
    };
    // d²F/dV² = 0 where dF/dV peaks: golden-section search on dF/dV.
    double lo = 0.15, hi = 0.5;
    for (int it = 0; it < 200; ++it) {
      const double a = hi - 0.618 * (hi - lo), b = lo + 0.618 * (hi - lo);
      if (at(a).dfdv > at(b).dfdv) hi = b;
      else lo = a;
    }
    const Evaluation ev = at(0.5 * (lo + hi));
    return Peak{ev.v, ev.dfdv, ev.f};
  };
  double tl = 400.0, th = 470.0;
  for (int it = 0; it < 60; ++it) {
    const double tm = 0.5 * (tl + th);
    (peak(tm).dfdv > 0.0 ? tl : th) = tm;  // a loop below T_c
  }
  const Peak pc = peak(0.5 * (tl + th));
  EXPECT_NEAR(0.5 * (tl + th), 432.5, 1.0);
  EXPECT_NEAR(pc.f, 4.22e6, 0.02 * 4.22e6);
}

// ---------------------------------------------------------------------------
// A three-component polymer solution: polyethylene (its host MW equal to
// its Mn, so that the caller's basis is the true one) in n-hexane and
// n-butane, liquid.
struct Solution {
  i32 hexane, butane;
  Polyethylene pe;
};
Solution solution(double mn = 2000.0) {
  pc_host();
  const i32 hexane = pc_component(kHexane);
  const i32 butane = pc_component(kButane);
  const Polyethylene pe = pe_components(mn);
  pe_record(pe);
  hostsim::set_pcsaft_kij(hexane, butane, 0.01);
  hostsim::set_pcsaft_kij(butane, hexane, 0.01);
  return Solution{hexane, butane, pe};
}

PcInput liquid_input(const Solution& s, const std::vector<double>& n) {
  PcInput in;
  in.t = 400.0;
  in.p = 2.0e6;
  in.idx = {s.hexane, s.butane, s.pe.pe};
  double total = 0.0;
  for (double v : n) total += v;
  for (double v : n) in.z.push_back(v / total);
  in.kvl = 2;
  in.codes = PcCodes{1, 0, 0, 1, 0};
  return in;
}

// n G_res/(R T) of n kmol in all.
double total_residual_gibbs(const Solution& s, const std::vector<double>& n) {
  const PcResults r = espcsf(liquid_input(s, n));
  double total = 0.0;
  for (double v : n) total += v;
  return total * (r.g / (kGas * 400.0) - std::log(2.0e6 / kPref));
}

TEST(PcSaftSolution, FugacityCoefficientsAreTheMolarGibbsEnergyDerivatives) {
  const Solution s = solution();
  const std::vector<double> n = {0.6, 0.3, 0.1};
  const PcResults r = espcsf(liquid_input(s, n));
  ASSERT_EQ(r.ker, 7);
  double sum = 0.0, total = 1.0;
  for (std::size_t k = 0; k < 3; ++k) {
    std::vector<double> up = n, down = n;
    const double h = 1e-5 * n[k];
    up[k] += h;
    down[k] -= h;
    const double numeric =
        (total_residual_gibbs(s, up) - total_residual_gibbs(s, down)) / (2.0 * h);
    EXPECT_NEAR(r.phi[k], numeric, 1e-6 * (std::fabs(numeric) + 1.0)) << "component " << k;
    sum += n[k] / total * r.phi[k];
  }
  EXPECT_NEAR(sum, r.g / (kGas * 400.0) - std::log(2.0e6 / kPref), 1e-9 * (std::fabs(sum) + 1));
  EXPECT_TRUE(hostsim::eos_scratch_intact());
}

TEST(PcSaftSolution, GibbsDuhem) {
  const Solution s = solution();
  const std::vector<double> n = {0.6, 0.3, 0.1}, m = {0.6, 0.3001, 0.1};
  const PcResults a = espcsf(liquid_input(s, n)), b = espcsf(liquid_input(s, m));
  const std::vector<double> x = liquid_input(s, n).z, y = liquid_input(s, m).z;
  double gd = 0.0, scale = 0.0;
  for (std::size_t k = 0; k < 3; ++k) {
    const double mid = 0.5 * (x[k] + y[k]);
    gd += mid * (b.phi[k] - a.phi[k]);
    scale += std::fabs(mid * (b.phi[k] - a.phi[k]));
  }
  EXPECT_LT(std::fabs(gd), 1e-6 * scale);
}

// The caller's apparent basis: a polymer whose host MW is its segment's
// gets ln φ with ln(x/z) and V, H per kmol of the apparent mixture.
TEST(PcSaftSolution, ApparentBasisScalesByTheTrueMolesPerApparentMole) {
  const Solution s = solution();
  const std::vector<double> n = {0.6, 0.3, 0.1};
  const PcInput true_in = liquid_input(s, n);
  PcInput in = true_in;
  in.codes = PcCodes{1, 1, 0, 0, 1};
  const PcResults t = espcsf(in);
  // The same mixture with the polymer's MW the segment's: 1 kmol of
  // polymer molecules is Mn/MW kmol on the caller's basis.
  hostsim::set_param(306, s.pe.pe, kEthyleneMw);
  const double r = s.pe.mn / kEthyleneMw;
  std::vector<double> napp = {n[0], n[1], n[2] * r};
  PcInput app = liquid_input(s, napp);
  app.codes = in.codes;
  const PcResults a = espcsf(app);
  const double f = 1.0 / (n[0] + n[1] + n[2] * r) * (n[0] + n[1] + n[2]);
  EXPECT_NEAR(a.v, f * t.v, 1e-9 * t.v);
  EXPECT_NEAR(a.h, f * t.h, 1e-7 * std::fabs(t.h));
  for (std::size_t k = 0; k < 3; ++k)
    EXPECT_NEAR(a.phi[k], t.phi[k] + std::log(true_in.z[k] / app.z[k]), 1e-7);
}

// ---------------------------------------------------------------------------

TEST(PcSaftPure, IdealGasAtOnePascal) {
  pc_host();
  const i32 c = pc_component(kButane);
  PcPureInput in;
  in.t = 300.0;
  in.p = {1.0};
  in.idx = {c};
  in.kvl = 1;
  in.codes = PcCodes::all(1);
  const PcPureResults r = espcsa(in);
  EXPECT_NEAR(r.v[0], kGas * 300.0, 1e-4 * kGas * 300.0);
  // What is left is the second virial coefficient's share, B P/(R T).
  const double rt = kGas * 300.0;
  EXPECT_NEAR(r.phi[0], 0.0, 1e-6);
  EXPECT_NEAR(r.h[0], 0.0, 1e-6 * rt);
  EXPECT_NEAR(r.s[0], -kGas * std::log(1.0 / kPref), 1e-6 * kGas);
  EXPECT_NEAR(r.g[0], rt * std::log(1.0 / kPref), 1e-6 * rt);
}

// n-butane liquid and vapour: the forward-difference derivatives obey
// dH/dT = T dS/dT and dG/dT = -S; d ln φ/dT and dV/dT agree with central
// differences of the routine's own values.
TEST(PcSaftPure, TemperatureDerivatives) {
  for (i32 kvl : {1, 2}) {
    pc_host();
    const i32 c = pc_component(kButane);
    PcPureInput in;
    in.t = 320.0;
    in.p = {kvl == 1 ? 1.0e5 : 2.0e6};
    in.idx = {c};
    in.kvl = kvl;
    const PcPureResults r = espcsa(in);
    const double dt = 1e-4 * in.t;
    EXPECT_NEAR(r.dh[0], in.t * r.ds[0], 2e-3 * std::fabs(r.dh[0])) << "root " << kvl;
    EXPECT_NEAR(r.dg[0], -r.s[0], 2e-3 * std::fabs(r.s[0]) + 1e-3) << "root " << kvl;
    PcPureInput up = in, down = in;
    up.t += 0.01;
    down.t -= 0.01;
    up.codes = down.codes = PcCodes{1, 0, 0, 0, 1};
    const PcPureResults a = espcsa(up), b = espcsa(down);
    EXPECT_NEAR(r.dphi[0], (a.phi[0] - b.phi[0]) / 0.02, 1e-3 * std::fabs(r.dphi[0]) + 1e-9);
    EXPECT_NEAR(r.dv[0], (a.v[0] - b.v[0]) / 0.02, 1e-5 * std::fabs(r.dv[0]));
    (void)dt;
  }
}

TEST(PcSaftPure, EveryCodeThreeGivesTheValuesOfEveryCodeOne) {
  const Solution s = solution(10000.0);
  PcInput in = liquid_input(s, {0.6, 0.3, 0.1});
  in.codes = PcCodes::all(1);
  const PcResults one = espcsf(in);
  in.codes = PcCodes::all(3);
  const PcResults three = espcsf(in);
  EXPECT_EQ(one.h, three.h);
  EXPECT_EQ(one.s, three.s);
  EXPECT_EQ(one.g, three.g);
  EXPECT_EQ(one.v, three.v);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(one.phi[k], three.phi[k]);
  for (double d : {three.dh, three.ds, three.dg, three.dv}) EXPECT_NE(d, kPcSentinel);
  EXPECT_EQ(one.dh, kPcSentinel);  // code 1 writes no derivative
}

TEST(PcSaftPure, ComponentsAtTheirOwnPressuresAreSingleCalls) {
  pc_host();
  const i32 a = pc_component(kButane), b = pc_component(kHexane);
  PcPureInput in;
  in.t = 330.0;
  in.p = {3.0e6, 5.0e5};
  in.idx = {a, b};
  const PcPureResults both = espcsa(in);
  for (std::size_t k = 0; k < 2; ++k) {
    PcPureInput one = in;
    one.p = {in.p[k]};
    one.idx = {in.idx[k]};
    const PcPureResults r = espcsa(one);
    EXPECT_EQ(r.phi[0], both.phi[k]);
    EXPECT_EQ(r.v[0], both.v[k]);
    EXPECT_EQ(r.h[0], both.h[k]);
    EXPECT_EQ(r.dphi[0], both.dphi[k]);
    EXPECT_EQ(r.dv[0], both.dv[k]);
  }
  // KV = 1: V written, DV left as it was.
  in.codes = PcCodes{0, 0, 0, 0, 1};
  const PcPureResults v_only = espcsa(in);
  EXPECT_EQ(v_only.v[0], both.v[0]);
  EXPECT_EQ(v_only.dv[0], kPcSentinel);
  EXPECT_EQ(v_only.phi[0], kPcSentinel);
}

}  // namespace
