// Polymer SRK cases for the equation-of-state tests: components with their
// critical constants as the host holds them, the two routines called in
// their frames with every result cell preset to a sentinel, the host's ln γ
// of a two-suffix Margules solution, and the SRK cubic in closed form.
//
// Critical constants (Tc K, Pc Pa, ω) from Reid, Prausnitz and Poling, The
// Properties of Gases and Liquids, 4th ed. (1987), Appendix A.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdint>
#include <string>
#include <vector>

#include "eos/polymer_srk.h"
#include "hostsim/hostsim.h"

namespace tests {

using i32 = std::int32_t;

constexpr double kSrkSentinel = -12345.678;

constexpr hostsim::Srk kHexaneSrk{507.5, 3.01e6, 0.299};
constexpr hostsim::Srk kPropaneSrk{369.8, 4.249e6, 0.153};
constexpr hostsim::Srk kTolueneSrk{591.8, 4.108e6, 0.263};
constexpr hostsim::Srk kCo2Srk{304.1, 7.38e6, 0.225};

inline void srk_host() { hostsim::reset(); }

inline i32 srk_component(const std::string& id, double mw, const hostsim::Srk& p,
                         hostsim::Kind kind = hostsim::Kind::Conventional) {
  const i32 c = hostsim::add_component(id, mw, kind);
  hostsim::set_srk(c, p);
  return c;
}

struct SrkCodes {
  i32 phi = 3, h = 3, s = 3, g = 3, v = 3;
  static SrkCodes all(i32 code) { return SrkCodes{code, code, code, code, code}; }
};

struct SrkResults {
  std::vector<double> phi, dphi;
  double h = kSrkSentinel, s = kSrkSentinel, g = kSrkSentinel, v = kSrkSentinel;
  double dh = kSrkSentinel, ds = kSrkSentinel, dg = kSrkSentinel, dv = kSrkSentinel;
  i32 ker = 7;
};

struct SrkInput {
  double t = 350.0, p = 1.0e5;
  std::vector<i32> idx;
  std::vector<double> z;
  std::vector<double> ln_gamma;  // the host's array as handed (hostsim::ln_gamma_array)
  i32 kvl = 2;
  SrkCodes codes;
  i32 alpha_option = 1, letter = 2, rule = 3;
  i32 set = 1;
  i32 kdiag = 4;
  i32 krw = 5;
};

// The scratch the model asks for (12 reals per listed component), laid out
// afresh unless told otherwise.
inline void srk_scratch(std::size_t n, i32 krw = 5) {
  hostsim::set_eos_call({krw, static_cast<i32>(trv::eos::polymer_srk::kScratchArrays * n)});
}

inline SrkResults es40(const SrkInput& in, bool fresh_scratch = true) {
  const i32 n = static_cast<i32>(in.idx.size());
  if (fresh_scratch) srk_scratch(in.idx.size(), in.krw);
  SrkResults r;
  r.phi.assign(in.idx.size(), kSrkSentinel);
  r.dphi.assign(in.idx.size(), kSrkSentinel);
  const i32 nset[1] = {in.set};
  const i32 kiw = 0;
  const double none = 0.0;
  TRV_ES40(in.t, in.p, in.z.data(), n, in.idx.data(), in.krw, kiw, in.kvl, in.codes.phi,
           in.codes.h, in.codes.s, in.codes.g, in.codes.v, nset, in.kdiag, in.alpha_option,
           in.letter, in.rule, r.phi.data(), r.h, r.s, r.g, r.v, r.dphi.data(), r.dh, r.ds, r.dg,
           r.dv, r.ker, in.ln_gamma.empty() ? &none : in.ln_gamma.data());
  return r;
}

struct SrkPureResults {
  std::vector<double> phi, h, s, g, v, dphi, dh, ds, dg, dv;
  i32 ker = 7;
};

inline SrkPureResults es40a(const SrkInput& in, const std::vector<double>& p) {
  const std::size_t n = in.idx.size();
  srk_scratch(1, in.krw);
  SrkPureResults r;
  for (auto* a : {&r.phi, &r.h, &r.s, &r.g, &r.v, &r.dphi, &r.dh, &r.ds, &r.dg, &r.dv})
    a->assign(n, kSrkSentinel);
  const i32 nset[1] = {in.set};
  const i32 kiw = 0;
  const double none = 0.0;
  TRV_ES40A(in.t, p.data(), static_cast<i32>(n), in.idx.data(), in.krw, kiw, in.kvl,
            in.codes.phi, in.codes.h, in.codes.s, in.codes.g, in.codes.v, nset, in.kdiag,
            in.alpha_option, r.phi.data(), r.h.data(), r.s.data(), r.g.data(), r.v.data(),
            r.dphi.data(), r.dh.data(), r.ds.data(), r.dg.data(), r.dv.data(), in.letter,
            in.rule, r.ker, &none);
  return r;
}

// Two-suffix Margules among the listed components, g^E/RT = ½ Σ_i Σ_j A_ij
// x_i x_j with A_ij = A0_ij + A1_ij/T (A_ii = 0): ln γ_k = Σ_j A_kj x_j -
// g^E/RT, Gibbs-Duhem consistent, and its temperature derivatives.
struct Margules {
  std::vector<std::vector<double>> a0, a1;
  std::vector<double> ln_gamma(const std::vector<double>& x, double t, int order) const {
    const std::size_t n = x.size();
    const auto coefficient = [&](std::size_t i, std::size_t j) {
      const double t_power = order == 0 ? 1.0 : order == 1 ? -1.0 / (t * t) : 2.0 / (t * t * t);
      return (order == 0 ? a0[i][j] : 0.0) + a1[i][j] * (order == 0 ? 1.0 / t : t_power);
    };
    double ge = 0.0;
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) ge += 0.5 * coefficient(i, j) * x[i] * x[j];
    std::vector<double> g(n);
    for (std::size_t k = 0; k < n; ++k) {
      double s = 0.0;
      for (std::size_t j = 0; j < n; ++j) s += coefficient(k, j) * x[j];
      g[k] = s - ge;
    }
    return g;
  }
  std::vector<double> host_array(const std::vector<double>& x, double t) const {
    return hostsim::ln_gamma_array(ln_gamma(x, t, 0), ln_gamma(x, t, 1), ln_gamma(x, t, 2));
  }
};

// The SRK cubic of one component in closed form: Z³ - Z² + (A - B - B²)Z -
// AB = 0 with A = a P/(RT)², B = b P/(RT), Soave's a = a_c [1 + m(1 -
// √(T/Tc))]², by Cardano's formula (the real roots in increasing order).
struct ClosedFormSrk {
  double a, dadt, b, t, p, gas;
  static ClosedFormSrk of(const hostsim::Srk& c, double t, double p, double gas) {
    const double ac = 0.42748025 * gas * gas * c.tc * c.tc / c.pc;
    const double b = 0.08664035 * gas * c.tc / c.pc;
    const double m = 0.480 + 1.574 * c.omega - 0.176 * c.omega * c.omega;
    const double al = 1.0 + m * (1.0 - std::sqrt(t / c.tc));
    return ClosedFormSrk{ac * al * al, -ac * m * al / std::sqrt(t * c.tc), b, t, p, gas};
  }
  double big_a() const { return a * p / (gas * gas * t * t); }
  double big_b() const { return b * p / (gas * t); }
  std::vector<double> roots() const {
    const double A = big_a(), B = big_b();
    // Z³ + c2 Z² + c1 Z + c0 with the depressed cubic y = Z + c2/3.
    const double c2 = -1.0, c1 = A - B - B * B, c0 = -A * B;
    const double pp = c1 - c2 * c2 / 3.0, qq = 2.0 * c2 * c2 * c2 / 27.0 - c2 * c1 / 3.0 + c0;
    const double disc = qq * qq / 4.0 + pp * pp * pp / 27.0;
    std::vector<double> z;
    if (disc > 0.0) {
      const double u = std::cbrt(-qq / 2.0 + std::sqrt(disc)), w = std::cbrt(-qq / 2.0 - std::sqrt(disc));
      z.push_back(u + w - c2 / 3.0);
    } else {
      const double r = 2.0 * std::sqrt(-pp / 3.0);
      const double phi = std::acos(3.0 * qq / (pp * r));
      for (int k = 2; k >= 0; --k)
        z.push_back(r * std::cos((phi - 2.0 * std::numbers::pi * k) / 3.0) - c2 / 3.0);
    }
    std::sort(z.begin(), z.end());
    return z;
  }
  double ln_phi(double z) const {
    const double A = big_a(), B = big_b();
    return z - 1.0 - std::log(z - B) - (A / B) * std::log(1.0 + B / z);
  }
  // A_res/(RT) at (T, V): -ln(1 - B/Z) - (A/B) ln(1 + B/Z).
  double alpha(double z) const {
    const double A = big_a(), B = big_b();
    return -std::log(1.0 - B / z) - (A / B) * std::log(1.0 + B / z);
  }
  double h(double z) const {  // RT(Z - 1) + (T da/dT - a)/b · ln(1 + B/Z)
    return gas * t * (z - 1.0) + (t * dadt - a) / b * std::log(1.0 + big_b() / z);
  }
  double s(double z, double pref) const {  // S_res(T, P) - R ln(P/P_ref)
    return gas * std::log(z - big_b()) + dadt / b * std::log(1.0 + big_b() / z) -
           gas * std::log(p / pref);
  }
  double g(double z, double pref) const {
    return gas * t * (alpha(z) + z - 1.0 - std::log(z)) + gas * t * std::log(p / pref);
  }
};

}  // namespace tests
