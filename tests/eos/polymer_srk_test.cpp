// The polymer SRK equation of state against the closed-form cubic, its
// critical point, Soave's design of the alpha function, the reductions of
// the excess-Gibbs mixing rule, the thermodynamic consistency of ln φ with
// the routine's own Gibbs energy, and the analytic temperature derivatives
// against central differences.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "tests/eos/srk_case.h"

namespace {

using namespace tests;

class PolymerSrk : public ::testing::Test {
 protected:
  void SetUp() override { srk_host(); }
  void TearDown() override {
    EXPECT_TRUE(hostsim::protocol_errors().empty());
    EXPECT_TRUE(hostsim::eos_scratch_intact());
  }
  static double gas() { return hostsim::config().gas_constant; }
  static double pref() { return hostsim::config().ref_pressure; }
};

TEST_F(PolymerSrk, APureComponentIsTheClosedFormCubic) {
  struct Case {
    double t, p;
    std::size_t roots;  // real roots of the cubic there
  };
  // Two-phase region of n-hexane at 400 K, and supercritical at 600 K.
  const Case cases[] = {{400.0, 6.0e5, 3}, {450.0, 1.5e6, 3}, {600.0, 5.0e6, 1}};
  for (const Case& c : cases) {
    for (i32 kvl : {1, 2}) {
      SCOPED_TRACE(testing::Message() << c.t << " K, " << c.p << " Pa, KVL " << kvl);
      srk_host();
      const i32 hx = srk_component("NC6", 86.18, kHexaneSrk);
      const ClosedFormSrk cubic = ClosedFormSrk::of(kHexaneSrk, c.t, c.p, gas());
      const std::vector<double> roots = cubic.roots();
      ASSERT_EQ(roots.size(), c.roots);
      const double z = kvl == 1 ? roots.back() : roots.front();
      SrkInput in;
      in.t = c.t;
      in.p = c.p;
      in.idx = {hx};
      in.z = {1.0};
      in.kvl = kvl;
      const SrkResults mix = es40(in);
      const SrkPureResults pure = es40a(in, {c.p});
      for (const auto& [what, v, phi, h, s, g] :
           {std::tuple{"mixture", mix.v, mix.phi[0], mix.h, mix.s, mix.g},
            std::tuple{"pure", pure.v[0], pure.phi[0], pure.h[0], pure.s[0], pure.g[0]}}) {
        SCOPED_TRACE(what);
        EXPECT_NEAR(c.p * v / (gas() * c.t), z, 1e-9 * z);
        EXPECT_NEAR(phi, cubic.ln_phi(z), 1e-8);
        EXPECT_NEAR(h, cubic.h(z), 1e-8 * std::fabs(cubic.h(z)));
        EXPECT_NEAR(s, cubic.s(z, pref()), 1e-8 * std::fabs(cubic.s(z, pref())));
        EXPECT_NEAR(g, cubic.g(z, pref()), 1e-8 * std::fabs(cubic.g(z, pref())));
      }
      EXPECT_EQ(mix.ker, 0);
    }
  }
}

// With the exact SRK constants Ωa = 1/(9(2^(1/3) - 1)) and Ωb = (2^(1/3) - 1)/3
// the cubic's critical point is (Tc, Pc) with Z = 1/3.  (The eight-digit
// Ωa = 0.42748025 puts the cubic's own critical temperature 4e-8 above Tc,
// which a triple root amplifies to 5e-3 in Z: this case writes the exact
// a_c and b.)
TEST_F(PolymerSrk, TheThreeRootsMeetAtTheCriticalPoint) {
  const i32 hx = srk_component("NC6", 86.18, kHexaneSrk);
  const double cbrt2 = std::cbrt(2.0), r = gas(), tc = kHexaneSrk.tc, pc = kHexaneSrk.pc;
  hostsim::set_param(513, hx, r * r * tc * tc / pc / (9.0 * (cbrt2 - 1.0)));
  hostsim::set_param(144, hx, (cbrt2 - 1.0) / 3.0 * r * tc / pc);
  for (i32 kvl : {1, 2}) {
    SrkInput in;
    in.t = tc;
    in.p = pc;
    in.idx = {hx};
    in.z = {1.0};
    in.kvl = kvl;
    // A triple root: |F - P| ~ 1e-10 P leaves V uncertain by about 1e-10^(1/3).
    EXPECT_NEAR(in.p * es40(in).v / (gas() * in.t), 1.0 / 3.0, 1e-3) << "KVL " << kvl;
  }
}

// Soave chose m(ω) so that the cubic reproduces the acentric factor,
// ω = -1 - log10(P_sat/Pc) at T/Tc = 0.7: P_sat from equal fugacities of the
// two roots.
TEST_F(PolymerSrk, SoavesAlphaReproducesTheAcentricFactor) {
  constexpr double kTc = 507.4, kPc = 2968820.0;
  for (double omega : {0.011, 0.200, 0.296}) {
    SCOPED_TRACE(omega);
    srk_host();
    const i32 c = srk_component("X", 86.18, {kTc, kPc, omega});
    SrkInput in;
    in.t = 0.7 * kTc;
    in.idx = {c};
    in.z = {1.0};
    in.codes = SrkCodes{1, 0, 0, 0, 1};
    double p = kPc * std::pow(10.0, -1.0 - omega);
    double zl = 0.0, zv = 0.0;
    for (int it = 0; it < 200; ++it) {
      in.p = p;
      in.kvl = 1;
      const SrkResults v = es40(in);
      in.kvl = 2;
      const SrkResults l = es40(in);
      zv = p * v.v / (gas() * in.t);
      zl = p * l.v / (gas() * in.t);
      const double step = l.phi[0] - v.phi[0];
      p *= std::exp(step);  // f_L = f_V at P_sat
      if (std::fabs(step) < 1e-12) break;
    }
    ASSERT_GT(zv / zl, 10.0);  // two distinct roots
    EXPECT_NEAR(-1.0 - std::log10(p / kPc), omega, 0.002);
    if (omega == 0.296) {
      EXPECT_NEAR(p, 150.1e3, 0.1e3);
    }
  }
}

// With ln γ = 0 and Z = x the rule reduces to
// a/b = Σ x_k a_k/b_k + R T Σ x_k ln(b/b_k)/q1: the volume returned
// satisfies the cubic with that a and b = Σ x_k b_k.
TEST_F(PolymerSrk, WithoutExcessGibbsEnergyTheRuleKeepsItsCombinatorialTerm) {
  const i32 hx = srk_component("NC6", 86.18, kHexaneSrk);
  const i32 co2 = srk_component("CO2", 44.01, kCo2Srk);
  const double t = 350.0, p = 3.0e6;
  const std::vector<double> x = {0.6, 0.4};
  const ClosedFormSrk pure[2] = {ClosedFormSrk::of(kHexaneSrk, t, p, gas()),
                                 ClosedFormSrk::of(kCo2Srk, t, p, gas())};
  double b = 0.0, s1 = 0.0, l = 0.0;
  for (int k = 0; k < 2; ++k) b += x[k] * pure[k].b;
  for (int k = 0; k < 2; ++k) {
    s1 += x[k] * pure[k].a / pure[k].b;
    l += x[k] * std::log(b / pure[k].b);
  }
  const double a = b * (s1 + gas() * t * l / trv::eos::polymer_srk::kQ1);
  for (i32 kvl : {1, 2}) {
    SrkInput in;
    in.t = t;
    in.p = p;
    in.idx = {hx, co2};
    in.z = x;
    in.kvl = kvl;
    in.ln_gamma = hostsim::ln_gamma_array({0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0});
    const double v = es40(in).v;
    EXPECT_NEAR(gas() * t / (v - b) - a / (v * (v + b)), p, 1e-8 * p) << "KVL " << kvl;
  }
}

// A three-component solution whose host ln γ is a two-suffix Margules
// model with temperature-dependent constants, recomputed at every
// composition and temperature.
class SrkSolution : public PolymerSrk {
 protected:
  void SetUp() override {
    PolymerSrk::SetUp();
    idx = {srk_component("NC6", 86.18, kHexaneSrk), srk_component("TOLUENE", 92.14, kTolueneSrk),
           srk_component("CO2", 44.01, kCo2Srk)};
    margules.a0 = {{0.0, 0.3, 0.9}, {0.3, 0.0, 0.6}, {0.9, 0.6, 0.0}};
    margules.a1 = {{0.0, 150.0, -120.0}, {150.0, 0.0, 80.0}, {-120.0, 80.0, 0.0}};
  }
  SrkInput state(std::vector<double> z, double t, double p, i32 kvl) const {
    SrkInput in;
    in.t = t;
    in.p = p;
    in.idx = idx;
    in.ln_gamma = margules.host_array(z, t);
    in.z = std::move(z);
    in.kvl = kvl;
    return in;
  }
  // nG_res/RT of the amounts n, G_res = G - RT ln(P/P_ref).
  double n_gres(const std::vector<double>& n, double t, double p, i32 kvl) const {
    const double total = std::accumulate(n.begin(), n.end(), 0.0);
    std::vector<double> z;
    for (double v : n) z.push_back(v / total);
    SrkInput in = state(z, t, p, kvl);
    in.codes = SrkCodes{0, 0, 0, 1, 0};
    return total * (es40(in).g / (gas() * t) - std::log(p / pref()));
  }
  std::vector<i32> idx;
  Margules margules;
};

struct Condition {
  const char* what;
  double t, p;
  i32 kvl;
  std::vector<double> z;
};
const Condition kConditions[] = {
    {"liquid", 350.0, 2.0e6, 2, {0.5, 0.3, 0.2}},
    {"vapour", 420.0, 3.0e5, 1, {0.2, 0.2, 0.6}},
};

TEST_F(SrkSolution, LnPhiIsThePartialMolarResidualGibbsEnergy) {
  for (const Condition& c : kConditions) {
    SCOPED_TRACE(c.what);
    const SrkResults r = es40(state(c.z, c.t, c.p, c.kvl));
    double sum = 0.0;
    for (std::size_t k = 0; k < 3; ++k) {
      sum += c.z[k] * r.phi[k];
      const double dn = 1e-5;
      std::vector<double> up = c.z, down = c.z;
      up[k] += dn;
      down[k] -= dn;
      const double partial = (n_gres(up, c.t, c.p, c.kvl) - n_gres(down, c.t, c.p, c.kvl)) / (2 * dn);
      EXPECT_NEAR(r.phi[k], partial, 1e-6) << "component " << k + 1;
    }
    EXPECT_NEAR(sum, r.g / (gas() * c.t) - std::log(c.p / pref()), 1e-10);
  }
}

TEST_F(SrkSolution, AnalyticTemperatureDerivativesAgreeWithCentralDifferences) {
  for (const Condition& c : kConditions) {
    SCOPED_TRACE(c.what);
    const SrkResults r = es40(state(c.z, c.t, c.p, c.kvl));
    const double dt = 1e-3;
    const SrkResults up = es40(state(c.z, c.t + dt, c.p, c.kvl));
    const SrkResults down = es40(state(c.z, c.t - dt, c.p, c.kvl));
    const auto central = [&](double u, double d) { return (u - d) / (2 * dt); };
    const auto tol = [](double b) { return 1e-6 * std::fabs(b) + 1e-9; };
    EXPECT_NEAR(r.dv, central(up.v, down.v), tol(central(up.v, down.v)));
    EXPECT_NEAR(r.dh, central(up.h, down.h), tol(central(up.h, down.h)));
    EXPECT_NEAR(r.ds, central(up.s, down.s), tol(central(up.s, down.s)));
    EXPECT_NEAR(r.dg, central(up.g, down.g), tol(central(up.g, down.g)));
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_NEAR(r.dphi[k], central(up.phi[k], down.phi[k]), 1e-7) << "component " << k + 1;
    // At constant pressure dH = T dS, and dG/dT = -S.
    EXPECT_NEAR(r.dh, c.t * r.ds, 1e-10 * std::fabs(r.dh));
    EXPECT_NEAR(r.dg, -r.s, 1e-10 * std::fabs(r.s));
  }
}

}  // namespace
