// kembra: the host's equation-of-state library, as far as the conventional
// liquid enthalpy uses it.
#pragma once

#include "host/plex.h"

extern "C" {
using trv_kembra_i32 = std::int32_t;

// Departure functions of the host's equation of state for N components
// (IDX) at (T, P), root kvl (1 vapour, 2 liquid): the codes of ln φ, H, S,
// G and V (1 value, 2 temperature derivative, 3 both), results ln φ, H, S,
// G, V, their five temperature derivatives and two more (J/kmol, m3/kmol).
// The arrays are the host's parameters of WDL_IPOFF1 words 416, 326 (from
// their first element), 136, 143 and 614 (of data set NSET).
void TRV_CALL KMB_ES01A(const double& t, const double& p, const trv_kembra_i32& n,
               const trv_kembra_i32* idx, const trv_kembra_i32& kvl, const trv_kembra_i32& kphi,
               const trv_kembra_i32& kh, const trv_kembra_i32& ks, const trv_kembra_i32& kg,
               const trv_kembra_i32& kv, const trv_kembra_i32& nset, const trv_kembra_i32& kdiag,
               trv_kembra_i32& status, const trv_kembra_i32* ids, const double* a416,
               const double* a326, const double* a136, const double* a143, const double* a614,
               double& phi, double& h, double& s, double& g, double& v, double& dphi, double& dh,
               double& ds, double& dg, double& dv, double& r11, double& r12);
}
