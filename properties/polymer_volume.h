// Molar volume of one polymer or oligomer by physical state, and the Tait
// equation of the melt.
//
// Each state has a van Krevelen linear density, V = (1 + p2·T)/p1 for the
// crystal and the liquid and V = (1 + p2·T + p3·Tg)/p1 for the glass, from
// the component's own coefficients or, without them, as the mole-weighted
// mean of its segments' volumes scaled from a kmol of segments to a kmol of
// the component by MW/MRF.  Under pressure the melt follows the Tait
// equation (Danner and High, Handbook of Polymer Solution Thermodynamics,
// 1993):
//   V(T, P) = MW · V0(t) · [1 − 0.0894·ln(1 + P/B(t))],
//   V0 = a0 + a1·t + a2·t²,  B = b0·exp(−b1·t),  t = T − 273.15 K.
// The split routines VLP01A and TRV_VLP02A combine the states by the state
// rule (transition_temperatures.h).
//
// Units: T in K, P in Pa, V in m3/kmol.  Results are stored as KCAL asks.
#pragma once

#include <cstdint>

#include "exports/export.h"
#include "host/plex.h"

namespace trv {

using host::i32;

void VLP01A(const double& t, const i32& c, const i32& kcal, const i32& kdiag, const i32& nset,
            i32& ker, const double* mw, const double* dnlvk, const double* dncvk,
            const double* dngvk, const double* tmvk, const double* tgvk, double* w1, double* w2,
            double& v, double& dvdt);
void VLP01L(const double& t, const i32& c, const i32& kcal, const i32& kdiag, const i32& nset,
            const double* mw, const double* dnlvk, double* w1, double* w2, double& v, double& dvdt);
void VLP01C(const double& t, const i32& c, const i32& kcal, const i32& kdiag, const i32& nset,
            const double* mw, const double* dncvk, double* w1, double* w2, double& v, double& dvdt);
void VLP01G(const double& t, const i32& c, const i32& kcal, const i32& kdiag, const i32& nset,
            const double* mw, const double* dngvk, const double* tgvk, double* w1, double* w2,
            double& v, double& dvdt);
void VLP02L(const double& t, const double& p, const i32& c, const i32& kcal, const i32& kdiag,
            const i32& nset, const double* mw, const double* dnlvk, double* vltait, double* w1,
            double* w2, double& v, double& dvdt);
// The Tait volume of component c from its nine VLTAIT values; KER is set
// to 0.  Range violations are reported and the volume computed all the same.
void VLPTAI(const double& t, const double& p, const i32& n, const i32& c, const i32& kcal,
            const i32& kdiag, double* vltait, double& v, double& dvdt, i32& ker);

}  // namespace trv

extern "C" {
// (T, P, C, KCAL, KDIAG, NSET, KER, MW, DNLVK, DNCVK, DNGVK, TMVK, TGVK,
//  VLTAIT, W1, W2, V, DVDT): the molar volume of polymer or oligomer C at
// (T, P) by state, the melt by the Tait equation where it has Tait
// coefficients and no density of its own.  W1 and W2 are scratch of one
// real per component.
TRV_EXPORT void TRV_VLP02A(const double& t, const double& p, const std::int32_t& c,
                           const std::int32_t& kcal, const std::int32_t& kdiag,
                           const std::int32_t& nset, std::int32_t& ker, const double* mw,
                           const double* dnlvk, const double* dncvk, const double* dngvk,
                           const double* tmvk, const double* tgvk, double* vltait, double* w1,
                           double* w2, double& v, double& dvdt) TRV_SYMBOL(TRV_VLP02A);
}
