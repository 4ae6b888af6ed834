// SAFT cases for the equation-of-state tests: fluids with the published
// pure-component parameters, a host laid out for them, and the mixture and
// pure-component calls as the host makes them (hostsim/saft.h).
//
// Parameters (m, v⁰⁰ mL/mol, u⁰/k K, e/k K): Huang and Radosz, Ind. Eng.
// Chem. Res. 29 (1990) 2284, Table 1.
#pragma once

#include <cstdint>
#include <vector>

#include "eos/saft.h"
#include "hostsim/hostsim.h"
#include "hostsim/saft.h"

namespace tests {

using i32 = std::int32_t;

struct SaftFluid {
  const char* id;
  double mw;  // kg/kmol
  double m, v00, u0, e;  // -, mL/mol, K, K
  double tc, pc;  // K, Pa
};
constexpr SaftFluid kSaftMethane{"CH4", 16.043, 1.000, 21.576, 190.29, 1.0, 190.56, 45.99e5};
constexpr SaftFluid kSaftPropane{"C3", 44.096, 2.696, 13.457, 193.03, 10.0, 369.83, 42.48e5};
constexpr SaftFluid kSaftButane{"NC4", 58.123, 3.458, 12.599, 195.11, 10.0, 425.12, 37.96e5};
constexpr double kMlPerMol = 1.0e-3;  // m3/kmol

// A fresh host, run mode 0.
inline void saft_host() {
  hostsim::reset();
  hostsim::set_global_word(30, 0);
}

inline i32 saft_component(const SaftFluid& f) {
  const i32 c = hostsim::add_component(f.id, f.mw);
  hostsim::set_saft(c, {f.m, f.v00 * kMlPerMol, f.u0, f.e});
  hostsim::set_critical(c, f.tc, f.pc);
  return c;
}

// The mixture routine at (T, P) on the listed components.
inline hostsim::SaftCall essaft(double t, double p, const std::vector<i32>& idx,
                                const std::vector<double>& z, i32 kvl, i32 code = 3) {
  hostsim::SaftCall c;
  c.t = t;
  c.p = p;
  c.idx = idx;
  c.z = z;
  c.kvl = kvl;
  c.codes(code);
  c.call(TRV_SFTHLP, TRV_ESSAFT);
  return c;
}

inline hostsim::SaftPureCall essfta(double t, const std::vector<double>& p,
                                    const std::vector<i32>& idx, i32 kvl, i32 code = 3) {
  hostsim::SaftPureCall c;
  c.t = t;
  c.p = p;
  c.idx = idx;
  c.kvl = kvl;
  c.codes(code);
  c.call(TRV_SFTHLP, TRV_ESSFTA);
  return c;
}

}  // namespace tests
