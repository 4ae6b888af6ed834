// Polymer UNIFAC (309) and UNIFAC with free volume (303) through the
// property model monitor: original UNIFAC against an independent evaluation
// of a published example, the polymer's groups per chain on the true basis
// and the conversion to the apparent one, the Oishi-Prausnitz free-volume
// term in its published form, the messages and the bounds.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"
#include "properties/polymer_unifac.h"
#include "properties/property_monitor.h"

namespace {

using i32 = std::int32_t;
using Vector = std::vector<double>;
constexpr double kUnwritten = -1.234567e300;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------------------
// Original UNIFAC written from its equations (Fredenslund, Jones and
// Prausnitz, AIChE J. 21 (1975) 1086), for the cases checked here.
struct Group {
  i32 number, main;
  double r, q;
};
struct TextbookUnifac {
  std::vector<Group> groups;
  std::map<std::pair<i32, i32>, double> a;  // by main groups
  std::vector<std::vector<double>> nu;      // nu[i][k]: groups k of component i

  double psi(std::size_t m, std::size_t n, double t) const {
    auto it = a.find({groups[m].main, groups[n].main});
    return std::exp(-(it == a.end() ? 0.0 : it->second) / t);
  }
  // ln Γ_k of a group mixture with group mole fractions X.
  Vector ln_group(const Vector& X, double t) const {
    const std::size_t g = groups.size();
    double sq = 0.0;
    for (std::size_t k = 0; k < g; ++k) sq += groups[k].q * X[k];
    Vector th(g), out(g);
    for (std::size_t k = 0; k < g; ++k) th[k] = groups[k].q * X[k] / sq;
    for (std::size_t k = 0; k < g; ++k) {
      double s1 = 0.0, s2 = 0.0;
      for (std::size_t m = 0; m < g; ++m) s1 += th[m] * psi(m, k, t);
      for (std::size_t m = 0; m < g; ++m) {
        double d = 0.0;
        for (std::size_t n = 0; n < g; ++n) d += th[n] * psi(n, m, t);
        s2 += th[m] * psi(k, m, t) / d;
      }
      out[k] = groups[k].q * (1.0 - std::log(s1) - s2);
    }
    return out;
  }
  Vector group_fractions(const Vector& x) const {
    Vector X(groups.size(), 0.0);
    double total = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i)
      for (std::size_t k = 0; k < groups.size(); ++k) {
        X[k] += nu[i][k] * x[i];
        total += nu[i][k] * x[i];
      }
    for (double& v : X) v /= total;
    return X;
  }
  // The combinatorial part (Staverman-Guggenheim, z = 10).
  Vector combinatorial(const Vector& x) const {
    const std::size_t n = x.size();
    Vector r(n, 0.0), q(n, 0.0), out(n);
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t k = 0; k < groups.size(); ++k) {
        r[i] += nu[i][k] * groups[k].r;
        q[i] += nu[i][k] * groups[k].q;
      }
    double rx = 0.0, qx = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      rx += r[i] * x[i];
      qx += q[i] * x[i];
    }
    for (std::size_t i = 0; i < n; ++i) {
      const double phi_x = r[i] / rx, theta_x = q[i] / qx;
      out[i] = std::log(phi_x) + 1.0 - phi_x -
               5.0 * q[i] * (std::log(phi_x / theta_x) + 1.0 - phi_x / theta_x);
    }
    return out;
  }
  Vector ln_gamma(const Vector& x, double t) const {
    const Vector comb = combinatorial(x), mix = ln_group(group_fractions(x), t);
    Vector out = comb;
    for (std::size_t i = 0; i < x.size(); ++i) {
      Vector pure(x.size(), 0.0);
      pure[i] = 1.0;
      const Vector own = ln_group(group_fractions(pure), t);
      for (std::size_t k = 0; k < groups.size(); ++k)
        if (nu[i][k] != 0.0) out[i] += nu[i][k] * (mix[k] - own[k]);
    }
    return out;
  }
};

// The emulated host laid out for a textbook case: its groups, interactions
// and the components' assignments in data set `set`.
void lay_out(const TextbookUnifac& u, const std::vector<i32>& comps, int set = 1) {
  std::vector<hostsim::UnifacGroup> g;
  for (const Group& k : u.groups) g.push_back({k.number, k.main, k.r, k.q});
  hostsim::set_unifac_groups(g, set);
  for (const auto& [mn, a] : u.a) hostsim::set_unifac_interaction(mn.first, mn.second, a, set);
  for (std::size_t i = 0; i < comps.size(); ++i) {
    std::vector<std::pair<double, double>> pairs;
    for (std::size_t k = 0; k < u.groups.size(); ++k)
      if (u.nu[i][k] != 0.0) pairs.push_back({u.groups[k].number, u.nu[i][k]});
    if (!pairs.empty()) hostsim::set_group_assignment(comps[i], pairs, set);
  }
  hostsim::set_unifac_directory(set);
}

// ---------------------------------------------------------------------------
// The host's call of the monitor for a UNIFAC model.
struct Result {
  Vector lng, dlng, comb;
  i32 ker = 0;
};
struct Call {
  i32 model = 309;
  std::vector<i32> idx;
  Vector x;
  double t = 307.0, p = 1.0e5;
  std::array<i32, 2> flags = {1, 1};
  i32 nset = 1, ker = 0, rwk = 3;

  Result run() const {
    const i32 n = static_cast<i32>(idx.size());
    hostsim::PropertyCallInput in;
    in.n = n;
    in.ker = ker;
    in.rwk = rwk;
    std::vector<i32> all;
    for (i32 i = 1; i <= n; ++i) all.push_back(i);
    in.lists = {all, {}};
    in.second_derivative_after = n;
    in.real_scratch = hostsim::unifac_real_scratch(n);
    in.w10 = hostsim::unifac_w10(n, rwk);
    hostsim::set_property_call(in);
    Vector res(2 * n, kUnwritten), res2(2 * n, kUnwritten), w11(4, 0.0);
    const double a5 = 0.0, a7 = 0.0;
    double a14 = 0.0;
    TRV_MDMON7(model, idx.data(), t, p, &a5, x.data(), &a7, flags.data(), nset,
               hostsim::property_w10(), w11.data(), res.data(), res2.data(), &a14);
    EXPECT_TRUE(hostsim::property_scratch_intact()) << model;
    EXPECT_TRUE(hostsim::protocol_errors().empty()) << model;
    Result r;
    r.lng.assign(res.begin(), res.begin() + n);
    r.dlng.assign(res.begin() + n, res.end());
    r.comb.assign(res2.begin(), res2.begin() + n);
    r.ker = hostsim::property_status();
    return r;
  }
};

// Acetone (1) in n-pentane (2) at 307 K: CH3, CH2 and CH3CO, a(CH2, CH2CO)
// = 476.40 K, a(CH2CO, CH2) = 26.76 K (Poling, Prausnitz and O'Connell, The
// Properties of Gases and Liquids, 5th ed., Example 8-12: γ1 = 4.99, γ2 =
// 1.005).
TextbookUnifac acetone_pentane() {
  TextbookUnifac u;
  u.groups = {{1, 1, 0.9011, 0.848}, {2, 1, 0.6744, 0.540}, {18, 9, 1.6724, 1.488}};
  u.a = {{{1, 9}, 476.40}, {{9, 1}, 26.76}};
  u.nu = {{1, 0, 1}, {2, 3, 0}};
  return u;
}
struct AcetonePentane {
  TextbookUnifac u = acetone_pentane();
  i32 acetone = 0, pentane = 0;
  explicit AcetonePentane(int set = 1) {
    hostsim::reset();
    acetone = hostsim::add_component("ACETONE", 58.08);
    pentane = hostsim::add_component("PENTANE", 72.15);
    if (set != 1) {
      // Data set 1 holds other interactions: only data set `set` is read.
      TextbookUnifac other = u;
      other.a = {{{1, 9}, 100.0}, {{9, 1}, 300.0}};
      lay_out(other, {acetone, pentane}, 1);
    }
    lay_out(u, {acetone, pentane}, set);
  }
};

TEST(PolymerUnifac, OriginalUnifacOfAPublishedExample) {
  AcetonePentane s;
  Call c;
  c.idx = {s.acetone, s.pentane};
  c.x = {0.047, 0.953};
  const Result r = c.run();
  const Vector want = s.u.ln_gamma(c.x, c.t);
  EXPECT_NEAR(std::exp(want[0]), 4.9920, 5e-4);
  EXPECT_NEAR(std::exp(want[1]), 1.00526, 5e-5);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(r.lng[i], want[i], 1e-12);
    EXPECT_NEAR(r.comb[i], s.u.combinatorial(c.x)[i], 1e-12);
  }
  EXPECT_EQ(r.ker, 0);
  // d ln γ/dT against central differences.
  for (int i = 0; i < 2; ++i) {
    const double h = 1e-3;
    const double d = (s.u.ln_gamma(c.x, c.t + h)[i] - s.u.ln_gamma(c.x, c.t - h)[i]) / (2 * h);
    EXPECT_NEAR(r.dlng[i], d, 1e-7 * std::fabs(d) + 1e-10);
  }
  // The host UNIFAC got the arrays of data set 1 and the identifier table.
  const auto& calls = hostsim::unifac_calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].routine, "MRV_GM11");
  EXPECT_EQ(calls[1].routine, "MRV_GM12");
  const std::vector<hostsim::HostArray> arrays = {{222, 1}, {220, 1}, {223, 1}, {221, 1},
                                                  {225, 1}, {224, 1}, {233, 1}, {219, 1},
                                                  {217, 1}, {218, 1}, {630, 1}};
  EXPECT_EQ(calls[1].arrays, arrays);
  EXPECT_TRUE(calls[1].ids);
  EXPECT_EQ(calls[1].one, 1);
  EXPECT_EQ(calls[1].ng, 3);
  // KCAL 0 still runs the road to the host UNIFAC; nothing is written.
  c.flags = {0, 0};
  const Result none = c.run();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[3].kcal, 0);
  for (double v : none.lng) EXPECT_EQ(v, kUnwritten);
  for (double v : none.dlng) EXPECT_EQ(v, kUnwritten);
}

// Gibbs-Duhem: x1 d ln γ1 + x2 d ln γ2 = 0 along the composition; a pure
// component has ln γ = 0.
TEST(PolymerUnifac, GibbsDuhemAndThePureComponent) {
  AcetonePentane s;
  Call c;
  c.idx = {s.acetone, s.pentane};
  const auto at = [&](double x1) {
    c.x = {x1, 1.0 - x1};
    return c.run().lng;
  };
  for (double x1 : {0.047, 0.3, 0.7}) {
    const double h = 1e-5;
    const Vector up = at(x1 + h), down = at(x1 - h);
    const double gd = x1 * (up[0] - down[0]) / (2 * h) + (1 - x1) * (up[1] - down[1]) / (2 * h);
    EXPECT_NEAR(gd, 0.0, 1e-7) << x1;
  }
  EXPECT_NEAR(at(1.0)[0], 0.0, 1e-14);
  EXPECT_NEAR(at(0.0)[1], 0.0, 1e-14);
}

// s = NSET = 2: the groups are packed, and the host UNIFAC evaluated, for
// data set 2.
TEST(PolymerUnifac, DataSetTwo) {
  AcetonePentane s(2);
  Call c;
  c.idx = {s.acetone, s.pentane};
  c.x = {0.047, 0.953};
  c.nset = 2;
  const Result r = c.run();
  const Vector want = s.u.ln_gamma(c.x, c.t);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(r.lng[i], want[i], 1e-12);
  const auto& calls = hostsim::unifac_calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].nset, 2);
  for (const auto& a : calls[1].arrays) EXPECT_EQ(a.set, 2) << a.word;
}

// ---------------------------------------------------------------------------
// Polystyrene (segment 5 ACH, 1 ACCH, 1 CH2) in toluene (5 ACH, 1 ACCH3),
// Hansen et al., Ind. Eng. Chem. Res. 30 (1991) 2352.
TextbookUnifac styrene_toluene(bool athermal) {
  TextbookUnifac u;
  u.groups = {{9, 3, 0.5313, 0.400}, {11, 4, 1.2663, 0.968}, {13, 4, 0.8121, 0.348},
              {2, 1, 0.6744, 0.540}};
  if (!athermal)
    u.a = {{{1, 3}, 61.13}, {{3, 1}, -11.12}, {{1, 4}, 76.50}, {{4, 1}, -69.70},
           {{3, 4}, 167.0}, {{4, 3}, -146.8}};
  return u;
}
struct PolystyreneInToluene {
  static constexpr double kMwSeg = 104.15, kMwTol = 92.14;
  double dpn, mw;
  TextbookUnifac u;
  i32 tol = 0, seg = 0, ps = 0;
  PolystyreneInToluene(bool athermal, double dpn_ = 100.0, double mw_ = 20000.0)
      : dpn(dpn_), mw(mw_), u(styrene_toluene(athermal)) {
    using hostsim::Kind;
    hostsim::reset();
    tol = hostsim::add_component("TOLUENE", kMwTol);
    seg = hostsim::add_component("STY-SEG", kMwSeg, Kind::Segment);
    ps = hostsim::add_component("PS", mw, Kind::Polymer);
    hostsim::build_polymers_record({{{seg, 1}}, {ps}, {}, {}, 0});
    hostsim::set_attribute(ps, "ZMOM", {0.001});
    hostsim::set_attribute(ps, "SFLOW", {0.001 * dpn});
    u.nu = {{5, 1, 0, 0}, {5, 0, 1, 1}};  // toluene; the segment
    lay_out(u, {tol, seg});
    u.nu[1] = {5 * dpn, 0, dpn, dpn};     // the polymer per chain, for the textbook
  }
  double mn() const { return dpn * kMwSeg; }
  // True mole fractions: chains count with Mn, not with the host's MW.
  Vector true_fractions(const Vector& x) const {
    const double a = x[0], b = x[1] * mw / mn();
    return {a / (a + b), b / (a + b)};
  }
};

TEST(PolymerUnifac, CombinatorialAloneOnTheTrueBasis) {
  PolystyreneInToluene s(true);
  Call c;
  c.idx = {s.tol, s.ps};
  c.t = 298.15;
  for (double x1 : {0.5, 0.9, 0.99}) {
    c.x = {x1, 1.0 - x1};
    const Result r = c.run();
    const Vector xt = s.true_fractions(c.x), comb = s.u.combinatorial(xt);
    for (int i = 0; i < 2; ++i) {
      const double want = comb[i] + std::log(xt[i] / c.x[i]);
      EXPECT_NEAR(r.lng[i], want, 1e-11 * std::fabs(want) + 1e-12) << x1 << " " << i;
      EXPECT_NEAR(r.comb[i], want, 1e-11 * std::fabs(want) + 1e-12) << x1 << " " << i;
      EXPECT_NEAR(r.dlng[i], 0.0, 1e-14);
    }
  }
  // The polymer's group assignment now holds its groups per chain.
  const Vector v = hostsim::group_assignment(s.ps);
  EXPECT_EQ(v[0], 9.0);
  EXPECT_NEAR(v[1], 5 * s.dpn, 1e-9);
}

// With residuals the polymer is a conventional component carrying its
// per-chain groups at its true fraction, plus ln(xt/x): x·γ(apparent) =
// xt·γ(true).  A component at x = 0 takes no correction.
TEST(PolymerUnifac, ResidualsEqualAConventionalChainAtItsTrueFraction) {
  PolystyreneInToluene s(false);
  Call c;
  c.idx = {s.tol, s.ps};
  c.t = 298.15;
  std::vector<Vector> xs = {{0.5, 0.5}, {0.95, 0.05}, {0.0, 1.0}};
  std::vector<Result> apparent;
  for (const Vector& x : xs) {
    c.x = x;
    apparent.push_back(c.run());
  }
  // The same chains as a conventional component of MW = Mn, no record.
  hostsim::reset();
  const i32 tol = hostsim::add_component("TOLUENE", s.kMwTol);
  const i32 chain = hostsim::add_component("PSCHAIN", s.mn());
  lay_out(s.u, {tol, chain});
  c.idx = {tol, chain};
  for (std::size_t k = 0; k < xs.size(); ++k) {
    const Vector xt = s.true_fractions(xs[k]);
    c.x = xt;
    const Result conventional = c.run();
    for (int i = 0; i < 2; ++i) {
      const double shift = xs[k][i] > 0.0 ? std::log(xt[i] / xs[k][i]) : 0.0;
      EXPECT_NEAR(apparent[k].lng[i], conventional.lng[i] + shift, 1e-10) << k << " " << i;
      EXPECT_NEAR(apparent[k].dlng[i], conventional.dlng[i], 1e-12) << k << " " << i;
      if (xs[k][i] > 0.0) {
        EXPECT_NEAR(xs[k][i] * std::exp(apparent[k].lng[i]), xt[i] * std::exp(conventional.lng[i]),
                    1e-10);
      }
    }
    EXPECT_NEAR(conventional.lng[0], s.u.ln_gamma(xt, c.t)[0], 1e-10);
  }
}

// ---------------------------------------------------------------------------
// Free volume.  The polymer's melt by the Tait equation (Danner and High,
// polystyrene), the solvent's volume linear in T.
constexpr double kTait[9] = {9.3805e-4, 3.3086e-7, 6.6910e-10, 2.5001e8, 4.1815e-3,
                             -1.0e6,    2.0e8,     200.0,      700.0};
constexpr double kTolVolume = 0.10686, kTolSlope = 1.3e-4;  // m3/kmol at 298.15 K, per K

void free_volume_data(const PolystyreneInToluene& s) {
  hostsim::fill_param(595, hostsim::kNone, {9, 1});
  for (int e = 1; e <= 9; ++e) hostsim::set_param(595, s.ps, kTait[e - 1], e, 1, {9, 1});
  for (int w : {574, 575, 576, 543, 544}) hostsim::fill_param(w, hostsim::kNone, {w == 576 ? 5 : 4, 1});
  hostsim::set_liquid_volume(s.tol, kTolVolume, kTolSlope);
}

// Specific volume of the polymer (m3/kg) by the Tait equation.
double tait_specific_volume(double t, double p) {
  const double tc = t - 273.15;
  const double v0 = kTait[0] + kTait[1] * tc + kTait[2] * tc * tc;
  const double b = kTait[3] * std::exp(-kTait[4] * tc);
  return v0 * (1.0 - 0.0894 * std::log(1.0 + p / b));
}

// Oishi and Prausnitz's term of the solvent (1) in weight fractions and
// specific volumes: ln Ω1 = 3C ln[(ṽ1^⅓ − 1)/(ṽM^⅓ − 1)] − C(ṽ1/ṽM − 1)/(1 − ṽ1^−⅓),
// ṽ1 = v1·M1/(15.17 b r1), ṽM = Σ w v/(15.17 b Σ w r/M), b = 1.28, C = 1.1.
double oishi_prausnitz(const PolystyreneInToluene& s, const Vector& x, double t, double p) {
  const double b = 1.28, C = 1.1, k = 15.17 * b * 1.0e-3;  // m3/kmol
  const double r1 = 5 * 0.5313 + 1.2663, rp = s.dpn * (5 * 0.5313 + 0.8121 + 0.6744);
  const double v1 = (kTolVolume + kTolSlope * (t - 298.15)) / s.kMwTol;
  const double vp = tait_specific_volume(t, p);
  const double m1 = x[0] * s.kMwTol, mp = x[1] * s.mw, w1 = m1 / (m1 + mp), wp = 1.0 - w1;
  const double red1 = v1 * s.kMwTol / (k * r1);
  const double redm = (w1 * v1 + wp * vp) / (k * (w1 * r1 / s.kMwTol + wp * rp / s.mn()));
  return 3 * C * std::log((std::cbrt(red1) - 1) / (std::cbrt(redm) - 1)) -
         C * (red1 / redm - 1) / (1 - 1 / std::cbrt(red1));
}

TEST(UnifacFreeVolume, OishiPrausnitzTermOfTheSolventOnly) {
  PolystyreneInToluene s(false);
  free_volume_data(s);
  Call c;
  c.idx = {s.tol, s.ps};
  c.t = 298.15;
  for (double w1 : {0.2, 0.6, 0.95}) {
    const double x1 = (w1 / s.kMwTol) / (w1 / s.kMwTol + (1 - w1) / s.mw);
    c.x = {x1, 1 - x1};
    c.model = 309;
    const Result plain = c.run();
    c.model = 303;
    const Result fv = c.run();
    EXPECT_EQ(fv.ker, 0);
    const double want = oishi_prausnitz(s, c.x, c.t, c.p);
    EXPECT_NEAR(fv.lng[0] - plain.lng[0], want, 1e-9 * std::fabs(want)) << w1;
    EXPECT_EQ(fv.lng[1], plain.lng[1]) << w1;  // no term for the polymer
    EXPECT_EQ(fv.dlng[1], plain.dlng[1]) << w1;
    // Its slope against central differences of the term, the Tait volume
    // and the solvent's changing with T.
    const double h = 0.01;
    const double d = (oishi_prausnitz(s, c.x, c.t + h, c.p) - oishi_prausnitz(s, c.x, c.t - h, c.p)) / (2 * h);
    EXPECT_NEAR(fv.dlng[0] - plain.dlng[0], d, 1e-6 * std::fabs(d)) << w1;
  }
  EXPECT_TRUE(hostsim::printed_messages().empty());
}

// A solvent whose reduced volume is the mixture's gets no term; with KCAL 2
// the slope is the one KCAL 3 gives.
TEST(UnifacFreeVolume, EqualReducedVolumesGiveNoTerm) {
  AcetonePentane s;
  const double r1 = 0.9011 + 1.6724, r2 = 2 * 0.9011 + 3 * 0.6744, vr = 2.2 * 0.0194176;
  hostsim::set_liquid_volume(s.acetone, vr * r1, 1.0e-4 * r1);
  hostsim::set_liquid_volume(s.pentane, vr * r2, 1.0e-4 * r2);
  for (int w : {574, 575, 576, 595}) hostsim::fill_param(w, hostsim::kNone, {w == 595 ? 9 : 5, 1});
  Call c;
  c.idx = {s.acetone, s.pentane};
  c.x = {0.3, 0.7};
  c.model = 309;
  const Result plain = c.run();
  c.model = 303;
  const Result fv = c.run();
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(fv.lng[i], plain.lng[i], 1e-13);
    EXPECT_NEAR(fv.dlng[i], plain.dlng[i], 1e-13);
  }
}

// Reduced volumes at or below the close-packed one: the first solvent's
// mixture cube root put at 1.1 holds for the solvents after it, each
// message of its own; KCAL 2 and 3 give one slope.
TEST(UnifacFreeVolume, CubeRootsAtOrBelowOneAreClampedWithAMessage) {
  hostsim::reset();
  const i32 b = hostsim::add_component("B", 50.0), cc = hostsim::add_component("C", 50.0),
            a = hostsim::add_component("A", 50.0);
  const double R = 0.9011 * 2, k = 0.0194176 * R;
  hostsim::set_unifac_groups({{1, 1, 0.9011, 0.848}});
  for (i32 comp : {a, b, cc}) hostsim::set_group_assignment(comp, {{1, 2}});
  hostsim::set_unifac_directory(1);
  hostsim::set_liquid_volume(b, 1.5 * k, 0.002 * k);
  hostsim::set_liquid_volume(cc, 1.6 * k, 0.001 * k);
  hostsim::set_liquid_volume(a, 0.5 * k, 0.003 * k);
  for (int w : {574, 575, 576, 595}) hostsim::fill_param(w, hostsim::kNone, {w == 595 ? 9 : 5, 1});
  Call c;
  c.model = 303;
  c.idx = {b, cc, a};
  c.x = {0.1, 0.1, 0.8};
  c.t = 298.15;
  const Result r = c.run();
  int messages = 0;
  for (const auto& m : hostsim::printed_messages())
    if (m.call.routine == "GMUFVA  ") {
      ++messages;
      EXPECT_EQ(m.call.number, 4);
      ASSERT_EQ(m.lines.size(), 2u);
      EXPECT_EQ(m.lines[0], "      AN INCORRECT FREE VOLUME TERM WAS FOUND. THIS MAY RESULT");
      EXPECT_EQ(m.lines[1], "      IN WRONG VALUES FROM THE ACTIVITY COEFFICIENT CALCULATIONS.");
    }
  EXPECT_EQ(messages, 2);  // B (the mixture) and A (its own); not C
  // All alike but for volume: the residual and combinatorial parts are 0.
  const double vm = 0.1 * 1.5 + 0.1 * 1.6 + 0.8 * 0.5;
  const auto term = [&](double vi, double ci) {
    return 1.1 * (3 * std::log((ci - 1) / 0.1) - (vi / vm - 1) / (1 - 1 / ci));
  };
  EXPECT_NEAR(r.lng[0], term(1.5, std::cbrt(1.5)), 1e-12);
  EXPECT_NEAR(r.lng[1], term(1.6, std::cbrt(1.6)), 1e-12);
  EXPECT_NEAR(r.lng[2], term(0.5, 1.1), 1e-12);
  c.flags = {0, 1};
  const Result slopes = c.run();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(std::isfinite(r.dlng[i]));
    EXPECT_NEAR(slopes.dlng[i], r.dlng[i], 1e-14 + 1e-12 * std::fabs(r.dlng[i])) << i;
  }
}

// A solvent without a volume parameter, or a mixture without any, has no
// reduced volume: no term, and the free-volume message.
TEST(UnifacFreeVolume, NoVolumeParameterNoTerm) {
  hostsim::reset();
  const i32 a = hostsim::add_component("A", 50.0), z = hostsim::add_component("Z", 50.0);
  hostsim::set_unifac_groups({{1, 1, 0.9011, 0.848}});
  hostsim::set_group_assignment(a, {{1, 2}});
  hostsim::set_unifac_directory(1);
  for (int w : {574, 575, 576, 595}) hostsim::fill_param(w, hostsim::kNone, {w == 595 ? 9 : 5, 1});
  hostsim::set_liquid_volume(a, 0.07, 1e-4);
  hostsim::set_liquid_volume(z, 0.05, 1e-4);
  // The host's UNIFAC gives 0: RES holds the free-volume terms alone.
  hostsim::script_unifac({0.0, 0.0}, 0, {0.0, 0.0});
  Call c;
  c.model = 303;
  c.idx = {a, z};
  c.x = {0.5, 0.5};
  const auto messages = [] {
    int k = 0;
    for (const auto& m : hostsim::printed_messages()) k += m.call.routine == "GMUFVA  " && m.call.number == 4;
    return k;
  };
  Result r = c.run();
  EXPECT_TRUE(std::isfinite(r.lng[0]) && r.lng[0] != 0.0);
  EXPECT_EQ(r.lng[1], 0.0);
  EXPECT_EQ(r.dlng[1], 0.0);
  EXPECT_EQ(messages(), 1);
  hostsim::clear_captures();
  c.idx = {z};
  c.x = {1.0};
  r = c.run();
  EXPECT_EQ(r.lng[0], 0.0);
  EXPECT_EQ(r.dlng[0], 0.0);
  EXPECT_EQ(messages(), 1);
}

// A polymer without a volume parameter gets 1.43, stored: one message per
// run, the heading line with the first of a call.  Without Tait parameters
// the Tait message.
TEST(UnifacFreeVolume, MissingVolumeParameterAndTaitMessages) {
  hostsim::reset();
  using hostsim::Kind;
  const i32 tol = hostsim::add_component("TOLUENE", 92.14);
  const i32 seg = hostsim::add_component("SEG", 104.15, Kind::Segment);
  const i32 pa = hostsim::add_component("PA", 10415.0, Kind::Polymer);
  const i32 pb = hostsim::add_component("PB", 10415.0, Kind::Polymer);
  hostsim::build_polymers_record({{{seg, 1}}, {pa, pb}, {}, {}, 0});
  for (i32 p : {pa, pb}) {
    hostsim::set_attribute(p, "ZMOM", {0.001});
    hostsim::set_attribute(p, "SFLOW", {0.1});
  }
  hostsim::set_unifac_groups({{9, 3, 0.5313, 0.400}, {11, 4, 1.2663, 0.968}});
  hostsim::set_group_assignment(tol, {{9, 5}, {11, 1}});  // the segment has none
  hostsim::set_unifac_directory(1);
  hostsim::fill_param(595, hostsim::kNone, {9, 1});
  for (int e = 1; e <= 9; ++e) hostsim::set_param(595, pa, kTait[e - 1], e, 1, {9, 1});
  for (int w : {574, 575, 576, 543, 544}) hostsim::fill_param(w, hostsim::kNone, {5, 1});
  hostsim::set_liquid_volume(tol, kTolVolume, kTolSlope);
  Call c;
  c.model = 303;
  c.idx = {tol, pa, pb};
  c.x = {0.9, 0.05, 0.05};
  c.flags = {1, 0};
  std::vector<std::vector<std::string>> volume, tait;
  for (int call = 0; call < 2; ++call) {
    hostsim::clear_captures();
    c.run();
    volume.clear();
    tait.clear();
    for (const auto& m : hostsim::printed_messages()) {
      if (m.call.routine != "GMUFVA  ") continue;
      if (m.call.number == 2) volume.push_back(m.lines);
      if (m.call.number == 3) tait.push_back(m.lines);
    }
    if (call == 0) {
      ASSERT_EQ(volume.size(), 2u);
      EXPECT_EQ(volume[0], (std::vector<std::string>{
                               "      ACTIVITY COEFFICIENT MODEL GMUFV HAS MISSING PARAMETERS:",
                               "      VOLUME PARAMETER (DATA SET   1) MISSING FOR COMPONENT PA"}));
      EXPECT_EQ(volume[1], (std::vector<std::string>{
                               "      VOLUME PARAMETER (DATA SET   1) MISSING FOR COMPONENT PB"}));
    } else {
      EXPECT_TRUE(volume.empty());
    }
    EXPECT_EQ(hostsim::param(223, pa), 0.0);  // the builder's value; the host's array holds 1.43
    EXPECT_EQ(hostsim::param_array(223)[pa - 1], 1.43);
    EXPECT_EQ(hostsim::param_array(223)[pb - 1], 1.43);
    ASSERT_EQ(tait.size(), 1u) << call;  // PB has no Tait a0
    EXPECT_EQ(tait[0], (std::vector<std::string>{
                           "      TAIT MOLAR VOLUME MODEL VL0TAIT HAS MISSING PARAMETERS",
                           "      FOR COMPONENT \"PB      \". VAN KREVELEN ESTIMATION WILL",
                           "      BE USED. THIS MAY RESULT IN A WRONG FREE VOLUME TERM",
                           "      FOR THE ACTIVITY COEFFICIENT CALCULATIONS."}));
  }
}

// ---------------------------------------------------------------------------
// Bounds, KCAL 2 and the host UNIFAC's status, with a scripted host.
TEST(PolymerUnifac, BoundsAndTheHostStatus) {
  hostsim::reset();
  std::vector<i32> idx;
  for (const char* id : {"A", "B", "C", "D", "E"}) idx.push_back(hostsim::add_component(id, 50.0));
  hostsim::set_unifac_groups({{1, 1, 0.9011, 0.848}});
  for (i32 comp : idx) hostsim::set_group_assignment(comp, {{1, 2}});
  hostsim::set_unifac_directory(1);
  for (int w : {574, 575, 576, 595}) hostsim::fill_param(w, hostsim::kNone, {w == 595 ? 9 : 5, 1});
  for (i32 comp : idx) hostsim::set_liquid_volume(comp, 0.06, 1e-4);
  Call c;
  c.idx = idx;
  c.x = {0.2, 0.2, 0.2, 0.2, 0.2};
  c.flags = {1, 0};
  hostsim::script_unifac({-300.0, 45.0, kNaN, -250.0, 30.0}, 0);
  const Result r = c.run();
  EXPECT_EQ(r.lng, (Vector{-250.0, 30.0, -250.0, -250.0, 30.0}));
  const auto& printed = hostsim::printed_messages();
  ASSERT_EQ(printed.size(), 3u);
  const int numbers[] = {1, 2, 1};
  const char* ids[] = {"\"A       \".", "\"B       \".", "\"C       \"."};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(printed[k].call.routine, "GMPLUF  ");
    EXPECT_EQ(printed[k].call.cls, 4);
    EXPECT_EQ(printed[k].call.number, numbers[k]);
    ASSERT_EQ(printed[k].lines.size(), 3u);
    EXPECT_NE(printed[k].lines[1].find(ids[k]), std::string::npos) << printed[k].lines[1];
  }
  EXPECT_NE(printed[2].lines[0].find("(       NaN)"), std::string::npos) << printed[2].lines[0];

  // KCAL 2: RES as the host wrote it, no message.
  hostsim::clear_captures();
  hostsim::script_unifac({-300.0, 45.0, kNaN, -250.0, 30.0}, 0, {1, 2, 3, 4, 5});
  c.flags = {0, 1};
  const Result slopes = c.run();
  EXPECT_EQ(slopes.lng[0], -300.0);
  EXPECT_EQ(slopes.lng[1], 45.0);
  EXPECT_EQ(slopes.dlng, (Vector{1, 2, 3, 4, 5}));
  EXPECT_TRUE(hostsim::printed_messages().empty());

  // A failing host UNIFAC's status survives both models.
  hostsim::script_unifac({0, 0, 0, 0, 0}, 3);
  c.flags = {1, 1};
  for (i32 model : {309, 303}) {
    c.model = model;
    EXPECT_EQ(c.run().ker, 3) << model;
  }
  hostsim::script_unifac({0, 0, 0, 0, 0}, 0);
  c.model = 303;
  EXPECT_EQ(c.run().ker, 0);
}

}  // namespace
