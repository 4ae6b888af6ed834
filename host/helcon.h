// helcon: the host's thermodynamic library.  The liquid enthalpy of
// conventional components.
#pragma once

#include "host/plex.h"

extern "C" {
using trv_helcon_i32 = std::int32_t;

// Liquid enthalpy (J/kmol) of the n listed components and its temperature
// derivative, into result and dresult (one element each), as kcal asks (1
// values, 2 derivatives, 3 both).  lK is the array at location L_K of
// MRV_IDLGSF (it starts at element L_K + 1; l7 and l10 are integer arrays),
// a635 and a509 are the WDL_IPOFF1 arrays of those words from data set nset,
// scratch is the property call's real scratch, and the four arrays of
// WDL_IPOFF1 words 801, 803, 804, 800 come with their dimensions.
void TRV_CALL HLC_HL001(const double& t, const trv_helcon_i32& n, const trv_helcon_i32* idx,
               const trv_helcon_i32& nset, const trv_helcon_i32& kdiag,
               const trv_helcon_i32& kcal, const double* l44, const double* l32,
               const double* l33, const double* l40, const double* l41, const double* l27,
               const double* l28, const double* l42, const double* l43, const double* l11,
               const double* a635, const double* a509, const double* l5, const double* l24,
               const double* l1, const double* l2, const double* l3, const double* l4,
               const double* l6, const trv_helcon_i32* l7, const double* l8, const double* l9,
               const double* l12, const double* l13, const double* l14, const double* l15,
               const double* l16, const double* l17, const double* l18, const double* l19,
               const double* l20, const double* l21, const double* l22, const double* l23,
               const double* l25, const double* l26, const double* l29, const double* l30,
               const double* l31, const double* l34, const double* l35, const double* l36,
               const double* l37, const double* l38, const double* l39, double* scratch,
               const trv_helcon_i32* l10, const double* l47, double* result, double* dresult,
               const double* l46, const double* l45, const double* a801,
               const trv_helcon_i32& dim801, const double* a803, const trv_helcon_i32& dim803,
               const double* a804, const trv_helcon_i32& dim804, const double* a800,
               const trv_helcon_i32& dim800);
}
