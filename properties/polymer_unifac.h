// Polymer UNIFAC (property model 309, GMPLUF) and UNIFAC with the
// Oishi-Prausnitz free-volume term (model 303, GMUFV).
//
// Both give the host's UNIFAC a mixture on the true mole-fraction basis in
// which every polymer and oligomer carries its groups per chain (UFGRP), and
// convert its ln γ back to the host's apparent basis (GTTOGA):
//   ln γ_i(apparent) = ln γ_i(true) + ln(xt_i / x_i),
// so that x_i·γ_i(apparent) = xt_i·γ_i(true), the activity being the same.
// GMUFV adds to every solvent the free-volume term of Oishi and Prausnitz
// (Ind. Eng. Chem. Process Des. Dev. 17 (1978) 333):
//   ln γ_i^FV = C·[3·ln((ṽ_i^⅓ − 1)/(ṽ_m^⅓ − 1)) − (ṽ_i/ṽ_m − 1)/(1 − ṽ_i^−⅓)],
//   ṽ_i = V_i / (15.17·b·R_i),  ṽ_m = Σ x_j V_j / (15.17·b·Σ x_j R_j),
// C = 1.1, 15.17·b = 0.0194176 m3/kmol (b = 1.28), V per mole of chains and
// R the UNIFAC volume parameter per chain; polymers and oligomers get none.
// ln γ is bounded to −250 .. 30 with the bound messages.
//
// Scratch, counted as offsets from the real work offset's first element
// (host::real_scratch), with X0 = RWK + N + 13·NCOMP + 12 and S0 = X0 +
// 2·NCOMP: FV at RWK, DFV at RWK + N, UFGRP's two vectors from RWK + N +
// NCOMP, the true mole fractions at X0, the number-average molecular
// weights at X0 + NCOMP, GMUFVA's volumes from S0 and VLP02's scratch from
// S0 + 6N (two NCOMP vectors): 7N + 17·NCOMP + 12 reals in all.  The host
// UNIFAC's thirteen slices lie in W10 from offset S0 on, S0 + 12·NG + NG²
// reals.
#pragma once

#include <cstdint>

#include "host/plex.h"

namespace trv {

using host::i32;

namespace polymer_unifac {
constexpr double kLnGammaMin = -250.0, kLnGammaMax = 30.0;
constexpr i32 kBoundMessageClass = 4;
// The free-volume constants: C, 15.17·b in m3/kmol, the volume parameter
// put in for a polymer that has none.
constexpr double kFreeVolumeC = 1.1;
constexpr double kHardCoreVolume = 0.0194176;
constexpr double kPolymerVolumeParameter = 1.43;

// X0 and S0 of a call, and the reals the host provides from the real work
// offset's first element and in W10.
constexpr std::int64_t true_fractions_at(i32 rwk, i32 n, i32 nc) {
  return std::int64_t{rwk} + n + 13 * std::int64_t{nc} + 12;
}
constexpr std::int64_t slices_at(i32 rwk, i32 n, i32 nc) {
  return true_fractions_at(rwk, n, nc) + 2 * std::int64_t{nc};
}
constexpr std::int64_t real_scratch_provided(i32 n, i32 nc) {
  return 7 * std::int64_t{n} + 17 * std::int64_t{nc} + 12;
}
constexpr std::int64_t w10_provided(i32 rwk, i32 n, i32 nc, i32 ng) {
  return slices_at(rwk, n, nc) + 12 * std::int64_t{ng} + std::int64_t{ng} * ng;
}
}  // namespace polymer_unifac

// 309: (T, P, X, N, C1, C2, IDX, L1, L2, RWK, IWK, KCAL, NSET, KDIAG, MW,
// RES, RES2, DRES, DRES2, KER, W10).  With values wanted (KCAL 1 or 3) RES
// and RES2 are converted to the apparent basis and RES bounded; KER is the
// host UNIFAC's.
void GMPLUF(const double& t, const double& p, const double* x, const i32& n, const i32& c1,
            const i32& c2, const i32* idx, const i32* l1, const i32* l2, const i32& rwk,
            const i32& iwk, const i32& kcal, const i32& nset, const i32& kdiag, const double* mw,
            double* res, double* res2, double* dres, double* dres2, i32& ker, double* w10);
// 303: as 309 with DNLVK, DNCVK, DNGVK, TMVK, TGVK, VLTAIT after MW; the
// free-volume term is added to RES and its slope to DRES.  KER: the host
// UNIFAC's when it failed, else VLP02's.
void GMUFV(const double& t, const double& p, const double* x, const i32& n, const i32& c1,
           const i32& c2, const i32* idx, const i32* l1, const i32* l2, const i32& rwk,
           const i32& iwk, const i32& kcal, const i32& nset, const i32& kdiag, const double* mw,
           const double* dnlvk, const double* dncvk, const double* dngvk, const double* tmvk,
           const double* tgvk, double* vltait, double* res, double* res2, double* dres,
           double* dres2, i32& ker, double* w10);
// The free-volume terms FV(N) and their slopes DFV(N) at the true mole
// fractions XT; S0 is the offset of its scratch, MWN the number-average
// molecular weights.
void GMUFVA(const double& t, const double& p, const double* xt, const i32& n, const i32* idx,
            const i32& s0, const i32& iwk, const i32& kcal, const i32& nset, const i32& kdiag,
            const double* mw, const double* mwn, const double* dnlvk, const double* dncvk,
            const double* dngvk, const double* tmvk, const double* tgvk, double* vltait,
            double* fv, double* dfv, i32& ker);
// G(i) += ln(XT(i)/X(i)) for every X(i) > 0, when there is a POLYMERS
// record; IDX is not read.
void GTTOGA(const i32& n, const i32* idx, const double* xt, const double* x, double* g);

}  // namespace trv
