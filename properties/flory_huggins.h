// Flory-Huggins activity coefficients of polymer solutions (property models
// 317, GMFH01, and 302, GMFLOR) and their parameter set-ups.
//
// The multicomponent Flory-Huggins equation on the host's apparent
// mole-fraction basis, with basis fractions Φ, chain sizes r and pair
// interaction parameters χ (Flory, Principles of Polymer Chemistry, 1953,
// ch. XII):
//   ln γ_k = ln(Φ_k/x_k) + 1 − r_k·(S1 + S2 − C_k),
//   S1 = Σ_a Φ_a/r_a,  C_k = Σ_b χ_kb·Φ_b,
// with S2 = ½·Σ_a Σ_b χ_ab·Φ_a·Φ_b (317) or Σ_{a<b} χ_ab·Φ_a·Φ_b (302).
// For a binary with χ_12 = χ_21 and a zero diagonal, the solvent's activity
// is the textbook ln a_1 = ln Φ_1 + (1 − r_1/r_2)·Φ_2 + r_1·χ·Φ_2².
// ln(Φ_k/x_k) is formed without x_k (ln(MW_k/M), ln(MW_k/(R·m_k)),
// ln(V_k/V)), so that a component at zero mole fraction gets its value at
// infinite dilution.
//
// 317: χ_ab = a + b/T from FHCHI (WDL_IPOFF1 word 705), on mass fractions
// (basis option 1), XBASIS segment fractions (2) or volume fractions from
// VLP01 (3); r_k = p1·DPN_k^p2 from the size parameters of word 706.
// 302: on segment fractions, r_k = DPN_k, with the concentration-dependent
//   χ_ab = α + (β1 + β2/T + β3/(r_a·r_b)) / (1 − ψ·w_ab)²,
// w_ab the polymer's segment fraction of the pair (φ_b when b is a
// polymer, else φ_a), from the working copies that TRV_GMFHI fills.
#pragma once

#include <cstdint>

#include "exports/export.h"
#include "host/plex.h"

namespace trv {

using host::i32;

namespace flory_huggins {
// The ranges of ln γ: 317 like the polymer NRTL models, 302 narrower; both
// bound messages of class 4.
constexpr double kLnGammaMin = -250.0, kLnGammaMax = 30.0;
constexpr double kConcentrationLnGammaMin = -30.0, kConcentrationLnGammaMax = 30.0;
constexpr i32 kBoundMessageClass = 4;
// KER of GMFH01 for a basis option other than 1, 2 or 3.
constexpr i32 kUnknownBasis = 1;

// Scratch the host provides: 317 NCOMP² + 9·NCOMP reals (NCOMP² + 11·NCOMP
// with volume fractions, the molar-volume front end's two vectors after
// its own) and NCOMP integers; 302 2·NCOMP² + 4·NCOMP reals and NCOMP
// integers.
constexpr std::int64_t real_scratch_provided(std::int64_t nc, i32 basis) {
  return nc * nc + 9 * nc + (basis == 3 ? 2 * nc : 0);
}
constexpr std::int64_t concentration_real_scratch_provided(std::int64_t nc) {
  return 2 * nc * nc + 4 * nc;
}
}  // namespace flory_huggins

// The monitor's activity-coefficient argument list (T; the WDL_IPOFF3 word
// 59 array, not read; X(N); N; IDX(N); the real and integer work offsets;
// KCAL; the option integers; NSET; KDIAG; RES(N); DRES(N); KER).
//   GMFH01: ln γ into RES when KCAL is 1 or 3; DRES is not written; the
// first option integer is the basis (1 mass, 2 segment, 3 volume
// fractions), any other leaves RES untouched with KER = 1.
void GMFH01(const double& t, const double* ipoff3_59, const double* x, const i32& n,
            const i32* idx, const i32& rwk, const i32& iwk, const i32& kcal, const i32* opt,
            const i32& nset, const i32& kdiag, double* res, double* dres, i32& ker);
//   GMFLOR: RES and DRES cleared for the listed components whatever KCAL
// is, then ln γ (KCAL 1 or 3) and d ln γ/dT (KCAL 2 or 3); the options are
// not read.
void GMFLOR(const double& t, const double* ipoff3_59, const double* x, const i32& n,
            const i32* idx, const i32& rwk, const i32& iwk, const i32& kcal, const i32* opt,
            const i32& nset, const i32& kdiag, double* res, double* dres, i32& ker);

}  // namespace trv

extern "C" {
// (NS): makes FHCHI/1 and FHCHI/2 of data sets 1 to NS symmetric in place,
// keeping for each pair i < j the entry (i, j) when it is not 0, else (j, i);
// warns when both are given and differ.
TRV_EXPORT void TRV_FH01I(const std::int32_t& nsets) TRV_SYMBOL(TRV_FH01I);
// (S): fills the working copies of ALPHFH, BETHFH and PSIHFH (words 549 to
// 551) of data set S from the inputs (words 546 to 548): each pair takes its
// entry of the lower pair index when it is not 0, else the other, in both
// directions; the diagonal is 0.  Reports differing pairs and non-zero
// diagonals; the inputs are left as they are.
TRV_EXPORT void TRV_GMFHI(const std::int32_t& set) TRV_SYMBOL(TRV_GMFHI);
}
