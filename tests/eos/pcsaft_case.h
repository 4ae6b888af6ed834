// PC-SAFT cases for the equation-of-state tests: fluids with the published
// pure-component parameters, a host laid out for them, and the two routines
// called in their frames with every result cell preset to a sentinel, so
// that a result not asked for shows as untouched.
//
// Parameters (m, σ Å, ε/k K): Gross and Sadowski, Ind. Eng. Chem. Res. 40
// (2001) 1244, Table 2; polyethylene (m/M 0.0263 kmol/kg, σ 4.0217 Å,
// ε/k 252.0 K): Gross and Sadowski, Ind. Eng. Chem. Res. 41 (2002) 1084.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "eos/pcsaft.h"
#include "hostsim/hostsim.h"

namespace tests {

using i32 = std::int32_t;

constexpr double kPcSentinel = -12345.678;

struct PcFluid {
  const char* id;
  double mw;    // kg/kmol
  double m, sigma, eps;
  double tc, pc;  // K, Pa
};
constexpr PcFluid kMethane{"CH4", 16.043, 1.0000, 3.7039, 150.03, 190.56, 45.99e5};
constexpr PcFluid kPropane{"C3", 44.096, 2.0020, 3.6184, 208.11, 369.83, 42.48e5};
constexpr PcFluid kButane{"NC4", 58.123, 2.3316, 3.7086, 222.88, 425.12, 37.96e5};
constexpr PcFluid kHexane{"NC6", 86.177, 3.0576, 3.7983, 236.77, 507.6, 30.25e5};
// Polyethylene's repeat unit (C2H4) and its parameters per unit of mass.
constexpr double kEthyleneMw = 28.054;
constexpr double kPeR = 0.0263, kPeSigma = 4.0217, kPeEps = 252.0;

// A fresh host: PC-SAFT arrays declared, run mode 0.
inline void pc_host() {
  hostsim::reset();
  hostsim::declare_pcsaft_arrays();
  hostsim::set_global_word(30, 0);
}

inline i32 pc_component(const PcFluid& f) {
  const i32 c = hostsim::add_component(f.id, f.mw);
  hostsim::set_pcsaft(c, {f.m, f.sigma, f.eps, hostsim::PcSaft::kMissing});
  hostsim::set_critical(c, f.tc, f.pc);
  return c;
}

// A polyethylene of number-average molecular weight mn made of one repeat
// segment: the polymer gives no parameters, its segment gives σ, ε/k and r.
// The host's MW of the polymer is `mw` (mn unless given).  Build the
// POLYMERS record after every component is added (pe_record).
struct Polyethylene {
  i32 seg, pe;
  double mn;
};
inline Polyethylene pe_components(double mn, double mw = 0.0) {
  const i32 seg = hostsim::add_component("C2H4-R", kEthyleneMw, hostsim::Kind::Segment);
  const i32 pe = hostsim::add_component("PE", mw > 0.0 ? mw : mn, hostsim::Kind::Polymer);
  hostsim::set_pcsaft(seg, {hostsim::PcSaft::kMissing, kPeSigma, kPeEps, kPeR});
  hostsim::set_pcsaft(pe, {});
  return Polyethylene{seg, pe, mn};
}
inline void pe_record(const Polyethylene& p) {
  hostsim::PolymersInput input;
  input.segments = {{p.seg, 1}};
  input.polymers = {p.pe};
  hostsim::build_polymers_record(input);
  hostsim::set_attribute(p.pe, "ZMOM", {1.0e-5});
  hostsim::set_attribute(p.pe, "SFLOW", {1.0e-5 * p.mn / kEthyleneMw});
}

struct PcCodes {
  i32 phi = 1, h = 1, s = 1, g = 1, v = 1;
  static PcCodes all(i32 code) { return PcCodes{code, code, code, code, code}; }
};

struct PcResults {
  std::vector<double> phi, dphi;
  double h = kPcSentinel, s = kPcSentinel, g = kPcSentinel, v = kPcSentinel;
  double dh = kPcSentinel, ds = kPcSentinel, dg = kPcSentinel, dv = kPcSentinel;
  i32 ker = 7;
};

struct PcInput {
  double t = 300.0, p = 1.0e5;
  std::vector<i32> idx;
  std::vector<double> z;
  i32 kvl = 2;
  PcCodes codes = PcCodes::all(3);
  i32 set = 1;
  i32 kdiag = 4;
  i32 krw = 5;
};

// Lays out the call's scratch (after the components are in place) and calls
// TRV_ESPCSF.
inline PcResults espcsf(const PcInput& in, bool fresh_scratch = true) {
  if (fresh_scratch)
    hostsim::set_eos_call(
        {in.krw, static_cast<i32>(trv::eos::pcsaft::scratch_reals(hostsim::ncomp()))});
  PcResults r;
  const i32 n = static_cast<i32>(in.idx.size());
  r.phi.assign(static_cast<std::size_t>(n), kPcSentinel);
  r.dphi.assign(static_cast<std::size_t>(n), kPcSentinel);
  const i32 nset[1] = {in.set};
  const i32 kiw = 0;
  TRV_ESPCSF(in.t, in.p, in.z.data(), n, in.idx.data(), in.krw, kiw, in.kvl, in.codes.phi,
             in.codes.h, in.codes.s, in.codes.g, in.codes.v, nset, in.kdiag, r.phi.data(), r.h,
             r.s, r.g, r.v, r.dphi.data(), r.dh, r.ds, r.dg, r.dv, r.ker, nullptr);
  return r;
}

struct PcPureInput {
  double t = 300.0;
  std::vector<double> p;
  std::vector<i32> idx;
  i32 kvl = 2;
  PcCodes codes = PcCodes::all(3);
  i32 set = 1;
  i32 kdiag = 4;
  i32 krw = 5;
};

struct PcPureResults {
  std::vector<double> phi, h, s, g, v, dphi, dh, ds, dg, dv;
  i32 ker = 7;
};

inline PcPureResults espcsa(const PcPureInput& in) {
  hostsim::set_eos_call(
      {in.krw, static_cast<i32>(trv::eos::pcsaft::scratch_reals(hostsim::ncomp()))});
  PcPureResults r;
  const std::size_t n = in.idx.size();
  for (auto* a : {&r.phi, &r.h, &r.s, &r.g, &r.v, &r.dphi, &r.dh, &r.ds, &r.dg, &r.dv})
    a->assign(n, kPcSentinel);
  const i32 nset[1] = {in.set};
  const i32 kiw = 0;
  TRV_ESPCSA(in.t, in.p.data(), static_cast<i32>(n), in.idx.data(), in.krw, kiw, in.kvl,
             in.codes.phi, in.codes.h, in.codes.s, in.codes.g, in.codes.v, nset, in.kdiag,
             r.phi.data(), r.h.data(), r.s.data(), r.g.data(), r.v.data(), r.dphi.data(),
             r.dh.data(), r.ds.data(), r.dg.data(), r.dv.data(), r.ker, nullptr);
  return r;
}

// Mole fractions from masses (kg) and molecular weights.
inline std::vector<double> mole_fractions(const std::vector<double>& mass,
                                          const std::vector<double>& mw) {
  std::vector<double> z(mass.size());
  double total = 0.0;
  for (std::size_t k = 0; k < mass.size(); ++k) total += z[k] = mass[k] / mw[k];
  for (double& v : z) v /= total;
  return z;
}

}  // namespace tests
