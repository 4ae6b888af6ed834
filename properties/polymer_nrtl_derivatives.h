// Polymer NRTL with temperature derivatives (property model 301, GMPL, and
// the monitor's model for every number it does not know).
//
// NRTL is evaluated over the segment basis of XBASIS, in which polymers and
// oligomers carry no mole fraction and their segments do.  The NRTL term of
// species i,
//   L_i = B_i/A_i + Σ_j (y_j G_ij / A_j)(τ_ij - B_j/A_j),
//   A_j = Σ_k y_k G_kj,  B_j = Σ_k y_k τ_kj G_kj,
// is averaged over a polymer's or oligomer's segments (QSGTOQ) into Q_k, and
//   ln γ_k = r_k·Q_k + 1 - r_k·Σ_m φ_m/r_m + ln(φ_k/x_k)
// with r_k the degree of polymerization; d ln γ_k/dT = r_k·dQ_k/dT.  NRTL
// parameters of data set 1, the pair of a component with itself as stored.
//   A second result array holds the infinite-dilution ln γ of the
// components of one host list in each component of another.
#pragma once

#include <cstdint>

#include "host/plex.h"

namespace trv {

using host::i32;

namespace polymer_nrtl {
// GMPL's scratch: nine vectors of NCOMP reals and NCOMP integers.
constexpr std::int64_t kTemperatureModelVectors = 9;
}  // namespace polymer_nrtl

// Property model 301, twenty arguments: T; the WDL_IPOFF3 word 59 array (not
// read); apparent mole fractions X(N); N; NL1; NL2; IDX(N); the real work
// offset; the first list (NL1 positions in IDX: the media); the second list
// (NL2 positions: the components at infinite dilution); the integer work
// offset; KCAL (values when 1 or 3, derivatives when above 1); the option
// integers and NSET (not read); KDIAG; RES(N) ln γ; RES2(NL1·NL2) the
// infinite-dilution ln γ of second-list component m in first-list component
// l at (m-1)·NL1 + l; DRES(N) d ln γ/dT; DRES2 d RES2/dT; KER (not read or
// written).
void GMPL(const double& t, const double* ipoff3_59, const double* x, const i32& n, const i32& nl1,
          const i32& nl2, const i32* idx, const i32& rwk, const i32* l1, const i32* l2,
          const i32& iwk, const i32& kcal, const i32* opt, const i32& nset, const i32& kdiag,
          double* res, double* res2, double* dres, double* dres2, i32& ker);

}  // namespace trv
