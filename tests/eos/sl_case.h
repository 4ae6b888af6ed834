// Sanchez-Lacombe cases for the equation-of-state tests: components with
// their characteristic parameters as the host holds them, and the two
// routines called in their frames with every result cell preset to a
// sentinel, so that a result not asked for shows as untouched.
//
// Characteristic parameters (T* K, P* MPa, ρ* kg/m3):
//   n-hexane     476, 298, 775   Sanchez and Lacombe, J. Phys. Chem. 80 (1976) 2352
//   cyclohexane  497, 383, 902   (same table)
//   polystyrene  735, 357, 1105  Sanchez and Lacombe, Macromolecules 11 (1978) 1145
//   CO2          283, 659, 1620  a set used for CO2 in polymer solubility work
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "eos/sanchez_lacombe_routines.h"
#include "hostsim/hostsim.h"

namespace tests {

using i32 = std::int32_t;

constexpr double kSentinel = -12345.678;
constexpr double kRmiss = 1.0e35;

struct SlParams {
  double tstar, pstar, rhostar;
};
constexpr SlParams kHexane{476.0, 298.0e6, 775.0};
constexpr SlParams kCyclohexane{497.0, 383.0e6, 902.0};
constexpr SlParams kPolystyrene{735.0, 357.0e6, 1105.0};
constexpr SlParams kCarbonDioxide{283.0, 659.0e6, 1620.0};

// A fresh host with the Sanchez-Lacombe arrays declared (user arrays all
// missing, working arrays 0, binary arrays 0).
inline void sl_host() {
  hostsim::reset();
  hostsim::declare_sanchez_lacombe_arrays();
  hostsim::set_global_word(30, 0);
}

inline void set_sl(i32 c, const SlParams& p, int set = 1) {
  hostsim::set_sanchez_lacombe(c, p.tstar, p.pstar, p.rhostar, set);
}

inline i32 sl_component(const std::string& id, double mw, const SlParams& p) {
  const i32 c = hostsim::add_component(id, mw);
  set_sl(c, p);
  return c;
}

struct Codes {
  i32 phi = 1, h = 1, s = 1, g = 1, v = 1;
  static Codes all(i32 code) { return Codes{code, code, code, code, code}; }
};

struct Results {
  std::vector<double> phi, dphi;
  double h = kSentinel, s = kSentinel, g = kSentinel, v = kSentinel;
  double dh = kSentinel, ds = kSentinel, dg = kSentinel, dv = kSentinel;
  i32 ker = 7;
};

struct MixtureInput {
  double t = 400.0, p = 1.0e5;
  std::vector<i32> idx;
  std::vector<double> z;
  i32 kvl = 2;
  Codes codes = Codes::all(3);
  i32 set = 1;
  i32 kdiag = 4;
  i32 krw = 5;
};

// Lays out the call's scratch (after the components and data sets are in
// place) and calls TRV_ESSLP.
inline Results esslp(const MixtureInput& in, bool fresh_scratch = true) {
  if (fresh_scratch) hostsim::set_eos_call({in.krw});
  Results r;
  const i32 n = static_cast<i32>(in.idx.size());
  r.phi.assign(static_cast<std::size_t>(n), kSentinel);
  r.dphi.assign(static_cast<std::size_t>(n), kSentinel);
  const i32 nset[1] = {in.set};
  const i32 kiw = 0;
  TRV_ESSLP(in.t, in.p, in.z.data(), n, in.idx.data(), in.krw, kiw, in.kvl, in.codes.phi,
            in.codes.h, in.codes.s, in.codes.g, in.codes.v, nset, in.kdiag, r.phi.data(), r.h, r.s,
            r.g, r.v, r.dphi.data(), r.dh, r.ds, r.dg, r.dv, r.ker, nullptr);
  return r;
}

struct PureInput {
  double t = 400.0;
  std::vector<double> p;
  std::vector<i32> idx;
  i32 kvl = 2;
  Codes codes = Codes::all(3);
  i32 set = 1;
  i32 kdiag = 4;
  i32 krw = 5;
};

struct PureResults {
  std::vector<double> phi, h, s, g, v, dphi, dh, ds, dg, dv;
  i32 ker = 7;
};

inline PureResults esslpa(const PureInput& in) {
  hostsim::set_eos_call({in.krw});
  PureResults r;
  const std::size_t n = in.idx.size();
  for (auto* a : {&r.phi, &r.h, &r.s, &r.g, &r.v, &r.dphi, &r.dh, &r.ds, &r.dg, &r.dv})
    a->assign(n, kSentinel);
  const i32 nset[1] = {in.set};
  const i32 kiw = 0;
  TRV_ESSLPA(in.t, in.p.data(), static_cast<i32>(n), in.idx.data(), in.krw, kiw, in.kvl,
             in.codes.phi, in.codes.h, in.codes.s, in.codes.g, in.codes.v, nset, in.kdiag,
             r.phi.data(), r.h.data(), r.s.data(), r.g.data(), r.v.data(), r.dphi.data(),
             r.dh.data(), r.ds.data(), r.dg.data(), r.dv.data(), r.ker, nullptr);
  return r;
}

// The lattice-fluid equation of state's residual at a molar volume V,
// ρ̃² + P̃ + T̃ [ln(1 - ρ̃) + (1 - 1/r) ρ̃], for a pure component.
inline double sl_residual(const SlParams& p, double mw, double t, double pressure, double v,
                          double gas) {
  const double vstar = gas * p.tstar / p.pstar, r = mw / (p.rhostar * vstar);
  const double rho = r * vstar / v, tt = t / p.tstar;
  return rho * rho + pressure / p.pstar + tt * (std::log(1.0 - rho) + (1.0 - 1.0 / r) * rho);
}

}  // namespace tests
