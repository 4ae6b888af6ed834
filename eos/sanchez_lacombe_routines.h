// The Sanchez-Lacombe routines the host calls: the mixture equation of state
// TRV_ESSLP and the pure-component one TRV_ESSLPA, in the frames of
// eos/frame.h.
//
// TRV_ESSLP works on true mole fractions (polymers counted with their
// number-average molecular weight) and returns ln φ on the caller's apparent
// basis (with ln(x/Z)) and V, H, S, G with their temperature derivatives per
// kmol of the apparent mixture; d ln φ/dT comes from a second evaluation,
// ESSLPD, at T ± 1e-4 T.  TRV_ESSLPA treats each listed component alone at
// its own pressure, with an analytic d ln φ/dT, and below 5.5e-5 Pa as an
// ideal gas.  Scratch (reals from B(WDL_PPWORK word 1 + KRW)): the mixture
// routine needs 6·NCOMP + (s+1)·NCOMP² for data set s, the pure routine
// 2·NCOMP.
#pragma once

#include <cstdint>

#include "eos/frame.h"
#include "exports/export.h"

namespace trv::eos::sanchez_lacombe {

// The perturbed evaluation of TRV_ESSLP: parameters, mixing rule, root and
// ln φ of every listed component (into PHI, whatever KPHI says), V when KV
// asks and KER on a failed root; no departures, no derivatives, no basis
// factor.  It keeps no state: the outer call's values survive it.
void ESSLPD(TRV_EOS_MIXTURE_PARAMS);

}  // namespace trv::eos::sanchez_lacombe

extern "C" {
TRV_EXPORT void TRV_ESSLP(TRV_EOS_MIXTURE_PARAMS) TRV_SYMBOL(TRV_ESSLP);
TRV_EXPORT void TRV_ESSLPA(TRV_EOS_PURE_PARAMS) TRV_SYMBOL(TRV_ESSLPA);
}
