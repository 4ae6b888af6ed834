// The property front ends: volume, enthalpy and Gibbs energy of a component
// list in which polymers, oligomers and conventional components meet.
//
// A front end splits the list: every polymer and oligomer goes to the
// library's routine by physical state (VLP01A, TRV_VLP02A, HLP01A, GLP01A),
// every other component to the host's own model for the property, and
// without a POLYMERS paragraph the whole list goes to the host model in one
// call.  Results are positional: RESULT(i) and DRESULT(i) belong to IDX(i).
// The members of the family differ only in their polymer routine, their
// host model and whether they return at once for KCAL <= 0 (the member
// table in property_front_ends.cpp).  Two departure front ends subtract the
// ideal gas from the liquid enthalpy, and two mixture front ends form the
// molar volume of the whole mixture from the solvents' host volume and the
// polymers' own.
//
// Scratch: the real work offset roff names the area whose first element is
// host::real_scratch(roff); a front end takes consecutive vectors of NCOMP
// reals from it (W1, W2, ...), two for the volumes, three for the mixture
// volumes, four for enthalpy and Gibbs energy; the mixture volumes take
// NCOMP integers at host::int_scratch(ioff).  The departures take four
// vectors from the first element and hand the enthalpy routine the area
// after them and one element more (offset roff + 1 + 4·NCOMP).
//
// Any model may call these routines with its own scratch (the constant-chi
// Flory-Huggins model calls VLP01 for its volume basis).  Units: K, Pa,
// m3/kmol, J/kmol.
#pragma once

#include <cstdint>

#include "exports/export.h"
#include "host/plex.h"

namespace trv {

using host::i32;

namespace front_ends {
// Real scratch a front end needs, in NCOMP vectors (the departures one
// element more), and the host provides for it.
constexpr std::int64_t kVolumeVectors = 2;
constexpr std::int64_t kMixtureVolumeVectors = 3;
constexpr std::int64_t kEnergyVectors = 4;
constexpr std::int64_t departure_scratch(std::int64_t ncomp) { return 8 * ncomp + 1; }

// What a front end keeps between calls: the POLYMERS label and HLP01H's 47
// locations of the host's liquid-enthalpy arrays, both refreshed on every
// call.
struct SavedState {
  i32 polymers_label = 0;
  i32 enthalpy_locations[47] = {};
};
SavedState& saved_state();
}  // namespace front_ends

// 304: liquid (or, by state, crystalline and glassy) molar volume.
void VLP01(const double& t, const i32& n, const i32* idx, const i32& roff, const i32& ioff,
           const i32& kcal, const i32& kdiag, const i32& nset, i32& ker, const double* mw,
           const double* dnlvk, const double* dncvk, const double* dngvk, const double* tmvk,
           const double* tgvk, double* result, double* dresult);
// 306: the same at pressure P, the polymer melt by the Tait equation.
void VLP02(const double& t, const double& p, const i32& n, const i32* idx, const i32& roff,
           const i32& ioff, const i32& kcal, const i32& kdiag, const i32& nset, i32& ker,
           const double* mw, const double* dnlvk, const double* dncvk, const double* dngvk,
           const double* tmvk, const double* tgvk, double* vltait, double* result,
           double* dresult);
// 315: solid molar volume (conventional components by the host's solid model).
void VSP01(const double& t, const i32& n, const i32* idx, const i32& roff, const i32& ioff,
           const i32& kcal, const i32& kdiag, const i32& nset, i32& ker, const double* mw,
           const double* dnlvk, const double* dncvk, const double* dngvk, const double* tmvk,
           const double* tgvk, double* result, double* dresult);
// 324: liquid enthalpy with the vapour's departure at the vapour pressure
// for conventional components.
void HLP02(const double& t, const i32& n, const i32* idx, const i32& roff, const i32& ioff,
           const i32& nset, const i32& kdiag, const i32& kcal, i32& ker, const double* mw,
           const double* dhfvk, const double* dhcon, const double* dhsub, const double* cplvk,
           const double* cpcvk, const double* tmvk, const double* tgvk, double* result,
           double* dresult);
// 311: liquid enthalpy, conventional components by the host's HLC_HL001.
void HLP01H(const double& t, const i32& n, const i32* idx, const i32& roff, const i32& ioff,
            const i32& nset, const i32& kdiag, const i32& kcal, i32& ker, const double* mw,
            const double* dhfvk, const double* dhcon, const double* dhsub, const double* cplvk,
            const double* cpcvk, const double* tmvk, const double* tgvk, double* result,
            double* dresult, double* scratch);
// 313: solid enthalpy.
void HSP01(const double& t, const i32& n, const i32* idx, const i32& roff, const i32& ioff,
           const i32& nset, const i32& kdiag, const i32& kcal, i32& ker, const double* mw,
           const double* dhfvk, const double* dhcon, const double* dhsub, const double* cplvk,
           const double* cpcvk, const double* tmvk, const double* tgvk, const i32* options,
           double* result, double* dresult);
// 310: liquid Gibbs energy.
void GLP01(const double& t, const i32& n, const i32* idx, const i32& roff, const i32& ioff,
           const i32& nset, const i32& kdiag, const i32& kcal, i32& ker, const double* mw,
           const double* dgfvk, const double* dgcon, const double* dgsub, const double* dhfvk,
           const double* dhcon, const double* dhsub, const double* cplvk, const double* cpcvk,
           const double* tmvk, const double* tgvk, double* result, double* dresult);
// 314: solid Gibbs energy.
void GSP01(const double& t, const i32& n, const i32* idx, const i32& roff, const i32& ioff,
           const i32& nset, const i32& kdiag, const i32& kcal, i32& ker, const double* mw,
           const double* dgfvk, const double* dgcon, const double* dgsub, const double* dhfvk,
           const double* dhcon, const double* dhsub, const double* cplvk, const double* cpcvk,
           const double* tmvk, const double* tgvk, const i32* options, double* result,
           double* dresult, double* scratch);

// 319: liquid enthalpy departure H − H_ig of each listed component (model
// 305 less the host's ideal gas).  P and the options are not read.
void DHL01P(const double& t, const double& p, const i32& n, const i32* idx, const i32& roff,
            const i32& ioff, const i32& kcal, const i32* options, const i32& nset,
            const i32& kdiag, double* result, double* dresult, i32& ker);
// 323: the same from model 324, the ideal gas at the mixture's mole
// fractions X.
void DHL02P(const double& t, const double& p, const double* x, const i32& n, const i32* idx,
            const i32& roff, const i32& ioff, const i32& kcal, const i32* options,
            const i32& nset, const i32& kdiag, double* result, double* dresult, i32& ker);

}  // namespace trv

extern "C" {
// 305: liquid enthalpy (T, N, IDX, ROFF, IOFF, NSET, KDIAG, KCAL, KER, MW,
// DHFVK, DHCON, DHSUB, CPLVK, CPCVK, TMVK, TGVK, RESULT, DRESULT);
// conventional components H_ig − ΔHvap from the host's models.
TRV_EXPORT void TRV_HLP01(const double& t, const std::int32_t& n, const std::int32_t* idx,
                          const std::int32_t& roff, const std::int32_t& ioff,
                          const std::int32_t& nset, const std::int32_t& kdiag,
                          const std::int32_t& kcal, std::int32_t& ker, const double* mw,
                          const double* dhfvk, const double* dhcon, const double* dhsub,
                          const double* cplvk, const double* cpcvk, const double* tmvk,
                          const double* tgvk, double* result, double* dresult)
    TRV_SYMBOL(TRV_HLP01);
// 321: liquid molar volume V of the mixture (T, X, N, IDX, ROFF, IOFF, KCAL,
// KDIAG, NSET, KER, MW, DNLVK, DNCVK, DNGVK, TMVK, TGVK, V, DVDT):
// V = S·Vs + Σ X(i)·Vp(i), Vs the host's volume of the solvents (fraction S
// of the mixture, renormalised), Vp each polymer's and oligomer's own.
TRV_EXPORT void TRV_VLP03(const double& t, const double* x, const std::int32_t& n,
                          const std::int32_t* idx, const std::int32_t& roff,
                          const std::int32_t& ioff, const std::int32_t& kcal,
                          const std::int32_t& kdiag, const std::int32_t& nset, std::int32_t& ker,
                          const double* mw, const double* dnlvk, const double* dncvk,
                          const double* dngvk, const double* tmvk, const double* tgvk, double& v,
                          double& dvdt) TRV_SYMBOL(TRV_VLP03);
// 322: the same at pressure P (T, P, X, ..., TGVK, VLTAIT, V, DVDT), the
// polymers by TRV_VLP02A.
TRV_EXPORT void TRV_VLP04(const double& t, const double& p, const double* x,
                          const std::int32_t& n, const std::int32_t* idx,
                          const std::int32_t& roff, const std::int32_t& ioff,
                          const std::int32_t& kcal, const std::int32_t& kdiag,
                          const std::int32_t& nset, std::int32_t& ker, const double* mw,
                          const double* dnlvk, const double* dncvk, const double* dngvk,
                          const double* tmvk, const double* tgvk, double* vltait, double& v,
                          double& dvdt) TRV_SYMBOL(TRV_VLP04);
}
