// kembra: the host's equation-of-state library, as far as the conventional
// liquid enthalpy and the polymer SRK model use it.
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

// The alpha function of the host's cubic equations of state: α_k, dα_k/dT
// and d²α_k/dT² (1/K, 1/K²) of the N listed components (IDX) at T, such
// that the attraction parameter is a_k(T) = a_ck·α_k².  option selects the
// form; ids is the component-identifier table (WDL_IPOFF4 word 2) and iarr
// the integer array of WDL_IPOFF4 word 1, both from their first element;
// model the caller's 8-character model name; tc, a145, a516 and a517 the
// arrays of WDL_IPOFF1 words 424 ("TCRKS"), 145, 516 and 517 (the last two
// three reals per component) of one data set, each from its component 1.
void TRV_CALL KMB_ESALFA(const double& t, const double& p, const trv_kembra_i32& n,
                const trv_kembra_i32* idx, double* alpha, double* dalpha, double* d2alpha,
                const trv_kembra_i32& option, const trv_kembra_i32& kdiag,
                const trv_kembra_i32* ids, const trv_kembra_i32* iarr,
                const trv_kembra_i32* model, const double* tc, const double* a145,
                const double* a516, const double* a517);

// The calculation flags of the current equation-of-state call: 24 logical
// words (true -1, false 0) that the model sets for the host's
// equation-of-state internals.
TRV_HOST_AREA extern unsigned char KMB_EOSLOG[];
// The pressure derivatives of ln φ of the host's equation-of-state
// internals; handed along, written only under KMB_EOSLOG word 13.
TRV_HOST_AREA extern unsigned char KMB_DPHIDP[];
}

namespace trv::host {
inline Area eoslog_area() { return Area(KMB_EOSLOG); }
constexpr int kEosLogWords = 24;
}  // namespace trv::host
