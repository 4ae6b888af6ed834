// Mixtures for the polymer NRTL tests, the property call that the host makes
// for them, and the textbook forms the models are checked against.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "properties/property_monitor.h"

namespace tests {

using i32 = std::int32_t;
using Vector = std::vector<double>;

inline constexpr double kUnwritten = -1.234567e300;  // what result arrays hold before a call

// ---------------------------------------------------------------------------
// The host's call of the monitor: lists as positions in the component list,
// result arrays with the derivatives after the values.
struct MonitorResult {
  Vector lng, dlng;  // RES(1..N), DRES(1..N)
  Vector inf, dinf;  // RES2, DRES2 (NL1·NL2 each)
  i32 ker = 0;
};

struct MonitorCall {
  i32 model = 318;
  std::vector<i32> idx;
  Vector x;
  double t = 400.0;
  double p = 1.0e5;
  std::array<i32, 2> flags = {1, 1};
  i32 nset = 1;
  std::vector<i32> media, dilute;  // L1, L2
  i32 kdiag = 4;
  i32 ker = 0;  // KER as the host leaves it before the call
  std::vector<i32> options;             // the model's option integers
  i32 real_scratch = -1, int_scratch = -1;  // what the host provides (-1: its default)

  MonitorResult run() const {
    hostsim::PropertyCallInput input;
    input.n = static_cast<i32>(idx.size());
    input.kdiag = kdiag;
    input.ker = ker;
    input.lists = {media, dilute};
    input.options = options;
    input.real_scratch = real_scratch;
    input.int_scratch = int_scratch;
    hostsim::set_property_call(input);
    const std::size_t n = idx.size(), n2 = media.size() * dilute.size();
    Vector res(2 * n, kUnwritten), res2(2 * n2 + 1, kUnwritten);
    Vector w10(4, 0.0), w11(4, 0.0);
    const double a5 = 0.0, a7 = 0.0;
    double a14 = 0.0;
    const std::vector<i32> ids = idx;
    const Vector xs = x;
    TRV_MDMON7(model, ids.data(), t, p, &a5, xs.data(), &a7, flags.data(), nset, w10.data(),
               w11.data(), res.data(), res2.data(), &a14);
    MonitorResult r;
    r.lng.assign(res.begin(), res.begin() + static_cast<long>(n));
    r.dlng.assign(res.begin() + static_cast<long>(n), res.end());
    r.inf.assign(res2.begin(), res2.begin() + static_cast<long>(n2));
    r.dinf.assign(res2.begin() + static_cast<long>(n2), res2.begin() + static_cast<long>(2 * n2));
    r.ker = hostsim::property_status();
    return r;
  }
};

// ---------------------------------------------------------------------------
// Textbook forms, written from the equations.

struct Nrtl {
  double tau, alpha, g;
};
inline Nrtl nrtl_pair(const hostsim::Nrtl& p, double t) {
  const double tau = p.a + p.b / t + p.e * std::log(t) + p.f * t;
  const double alpha = p.c + p.d * (t - 273.15);
  return {tau, alpha, std::exp(-alpha * tau)};
}

// Binary NRTL, component 1 in a mixture with component 2:
//   ln γ1 = x2² [τ21 (G21/(x1 + x2 G21))² + τ12 G12/(x2 + x1 G12)²].
inline double binary_nrtl(double x1, const Nrtl& p12, const Nrtl& p21) {
  const double x2 = 1.0 - x1;
  const double a = p21.g / (x1 + x2 * p21.g);
  return x2 * x2 * (p21.tau * a * a + p12.tau * p12.g / ((x2 + x1 * p12.g) * (x2 + x1 * p12.g)));
}
// At infinite dilution of 1 in 2: ln γ1∞ = τ21 + τ12 G12.
inline double binary_nrtl_dilute(const Nrtl& p12, const Nrtl& p21) {
  return p21.tau + p12.tau * p12.g;
}

// Multicomponent NRTL, tau[i][j] and g[i][j] of the ordered pair (i, j):
//   ln γi = Σj xj τji Gji / Σk xk Gki
//         + Σj [xj Gij / Σk xk Gkj] (τij - Σm xm τmj Gmj / Σk xk Gkj).
inline Vector multicomponent_nrtl(const Vector& x, const std::vector<Vector>& tau,
                                  const std::vector<Vector>& g) {
  const std::size_t n = x.size();
  Vector out(n, 0.0);
  auto sum_g = [&](std::size_t j) {
    double s = 0.0;
    for (std::size_t k = 0; k < n; ++k) s += x[k] * g[k][j];
    return s;
  };
  auto sum_tg = [&](std::size_t j) {
    double s = 0.0;
    for (std::size_t m = 0; m < n; ++m) s += x[m] * tau[m][j] * g[m][j];
    return s;
  };
  for (std::size_t i = 0; i < n; ++i) {
    double v = sum_tg(i) / sum_g(i);
    for (std::size_t j = 0; j < n; ++j)
      v += x[j] * g[i][j] / sum_g(j) * (tau[i][j] - sum_tg(j) / sum_g(j));
    out[i] = v;
  }
  return out;
}

// Flory-Huggins combinatorial ln γ on the apparent basis: r_k segments per
// chain (the size in 1 - r_k Σ φ/r) and s_k = MW_k / m_k segments per
// apparent mole (the segment fraction φ_k = x_k s_k / Σ x s):
//   ln γk = ln(φk/xk) + 1 - r_k Σm φm/rm.
inline Vector flory_huggins(const Vector& x, const Vector& r, const Vector& s) {
  double total = 0.0;
  for (std::size_t k = 0; k < x.size(); ++k) total += x[k] * s[k];
  double sum = 0.0;
  for (std::size_t m = 0; m < x.size(); ++m) sum += x[m] * s[m] / total / r[m];
  Vector out(x.size());
  for (std::size_t k = 0; k < x.size(); ++k) out[k] = std::log(s[k] / total) + 1.0 - r[k] * sum;
  return out;
}

// ---------------------------------------------------------------------------
// Mixtures.

// Two solvents without a POLYMERS paragraph: ethylbenzene and styrene with
// temperature-dependent parameters (the diagonal entries stored non-zero:
// model 318 ignores them).
struct TwoSolvents {
  i32 eb = 0, sty = 0, tol = 0;
  hostsim::Nrtl p12{0.35, 120.0, 0.30, 0.0005, 0.0, -0.0004};  // EB-STY
  hostsim::Nrtl p21{-0.20, 60.0, 0.30, 0.0005, 0.0, 0.0003};   // STY-EB
  explicit TwoSolvents(bool with_toluene = false) {
    hostsim::reset();
    eb = hostsim::add_component("EB", 106.17);
    sty = hostsim::add_component("STY", 104.15);
    if (with_toluene) tol = hostsim::add_component("TOL", 92.14);
    hostsim::set_nrtl(eb, sty, p12);
    hostsim::set_nrtl(sty, eb, p21);
  }
};

// Polystyrene made of one repeat segment in a solvent (and styrene), with
// the polymer's chain moles and segment flow as attributes: DPN = F / Z.
struct Homopolymer {
  i32 eb = 0, sty = 0, seg = 0, ps = 0;
  static constexpr double kMwSeg = 104.15;
  double dpn;
  hostsim::Nrtl eb_seg{0.50, -100.0, 0.30, 0.001, 0.0, 0.0};
  hostsim::Nrtl seg_eb{0.10, 40.0, 0.30, 0.001, 0.0, 0.0};
  hostsim::Nrtl sty_seg{0.40, 20.0, 0.30, 0.0, 0.0, 0.0};
  hostsim::Nrtl seg_sty{-0.10, 40.0, 0.30, 0.0, 0.0, 0.0};

  // mw: the polymer's apparent molecular weight (the host's MW).
  explicit Homopolymer(double mw = 50000.0, double dpn_ = 400.0) : dpn(dpn_) {
    using hostsim::Kind;
    hostsim::reset();
    eb = hostsim::add_component("EB", 106.17);
    sty = hostsim::add_component("STY", 104.15);
    seg = hostsim::add_component("STY-SEG", kMwSeg, Kind::Segment);
    ps = hostsim::add_component("PS", mw, Kind::Polymer);
    hostsim::PolymersInput input;
    input.segments = {{seg, 1}};
    input.polymers = {ps};
    hostsim::build_polymers_record(input);
    hostsim::set_attribute(ps, "ZMOM", {0.002});
    hostsim::set_attribute(ps, "SFLOW", {0.002 * dpn});
    hostsim::set_nrtl(eb, seg, eb_seg);
    hostsim::set_nrtl(seg, eb, seg_eb);
    hostsim::set_nrtl(sty, seg, sty_seg);
    hostsim::set_nrtl(seg, sty, seg_sty);
    hostsim::set_nrtl(eb, sty, {0.35, 120.0, 0.30, 0.0005, 0.0, -0.0004});
    hostsim::set_nrtl(sty, eb, {-0.20, 60.0, 0.30, 0.0005, 0.0, 0.0003});
  }
};

// A styrene - methyl methacrylate copolymer with two end segments in two
// solvents; every pair has NRTL parameters, temperature-dependent ones.
// mw_equals_mn: the polymer's MW parameter is its number-average molecular
// weight, so that apparent and true mole fractions agree.
struct Copolymer {
  i32 s1 = 0, s2 = 0, a = 0, b = 0, e1 = 0, e2 = 0, pol = 0;
  static constexpr double kMwA = 104.15, kMwB = 100.12, kMwE1 = 15.03, kMwE2 = 121.15;
  Vector sflow{0.60, 0.35, 0.01, 0.01};  // A, B, E1, E2 (kmol/s)
  double zmom = 0.01;                     // chains: half the end segments
  double mn() const {
    return (sflow[0] * kMwA + sflow[1] * kMwB + sflow[2] * kMwE1 + sflow[3] * kMwE2) / zmom;
  }
  double dpn() const { return (sflow[0] + sflow[1] + sflow[2] + sflow[3]) / zmom; }

  // The NRTL parameters of the ordered species pair (i, j), i ≠ j.
  static hostsim::Nrtl pair(i32 i, i32 j) {
    const double u = 0.3 * (i - j) + 0.05 * i * j / 6.0;
    return {u, 30.0 * (j - i) + 5.0 * i, 0.2 + 0.01 * (i + j), 0.0004, 0.01 * (i % 3),
            -0.0002 * (j % 2)};
  }

  // with_zmom false: the polymer has no "ZMOM" attribute, its chains being
  // half its end segments (the same zmom).
  explicit Copolymer(bool mw_equals_mn = true, bool athermal = false, bool with_zmom = true) {
    using hostsim::Kind;
    hostsim::reset();
    s1 = hostsim::add_component("EB", 106.17);
    s2 = hostsim::add_component("MEK", 72.11);
    a = hostsim::add_component("STY-SEG", kMwA, Kind::Segment);
    b = hostsim::add_component("MMA-SEG", kMwB, Kind::Segment);
    e1 = hostsim::add_component("CH3-END", kMwE1, Kind::Segment);
    e2 = hostsim::add_component("INI-END", kMwE2, Kind::Segment);
    pol = hostsim::add_component("SMMA", mw_equals_mn ? mn() : 30000.0, Kind::Polymer);
    hostsim::PolymersInput input;
    input.segments = {{a, 1}, {b, 1}, {e1, 2}, {e2, 2}};
    input.polymers = {pol};
    hostsim::build_polymers_record(input);
    if (with_zmom) hostsim::set_attribute(pol, "ZMOM", {zmom});
    hostsim::set_attribute(pol, "SFLOW", sflow);
    if (athermal) return;
    const i32 species[] = {s1, s2, a, b, e1, e2};
    for (i32 i : species)
      for (i32 j : species)
        if (i != j) hostsim::set_nrtl(i, j, pair(i, j));
  }
  std::vector<i32> listed() const { return {s1, s2, pol}; }
};

}  // namespace tests
