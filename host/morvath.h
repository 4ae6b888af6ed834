// morvath: the host's base property-model library.
#pragma once

#include "host/plex.h"

extern "C" {
using trv_morvath_i32 = std::int32_t;

// Scalars of the current property call (list length, scratch offsets,
// message level, status word, start of the derivative block).
TRV_HOST_AREA extern unsigned char MRV_PPMDMN[];
// Real 1: dF/dV of the equation of state at the current volume, the cell
// through which a model hands the derivative to the density-root solvers.
TRV_HOST_AREA extern unsigned char MRV_ESDPDV[];
// Real 7: the largest ln of a rate constant the step-growth rate code uses
// (a rate constant above exp of it is held there).
TRV_HOST_AREA extern unsigned char MRV_XFLSHZ[];

// Pure-component models of the host, for conventional components.  IDX
// holds N component numbers; code is a calculation code (1 value, 2
// temperature derivative, 3 both).
//
// Vapour pressure: ln Psat (Psat in Pa) and d ln Psat/dT.
void TRV_CALL MRV_PL001(const double& t, const trv_morvath_i32& n, const trv_morvath_i32* idx,
               const trv_morvath_i32& nset, const trv_morvath_i32& code,
               const trv_morvath_i32& kdiag, double* lnp, double* dlnp);
// Ideal gas of the n listed components at mole fractions x(1..n): six codes
// (enthalpy, entropy, Gibbs energy, three more) and twelve result arrays of
// n elements (H, S, G, dH/dT, dS/dT, dG/dT, six more), J/kmol and
// J/(kmol K).  A result whose code is 0 is not written.
void TRV_CALL MRV_IDLGAS(const double& t, const double* x, const trv_morvath_i32& n,
                const trv_morvath_i32* idx, const trv_morvath_i32& kdiag,
                const trv_morvath_i32& one, const trv_morvath_i32& kh, const trv_morvath_i32& ks,
                const trv_morvath_i32& kg, const trv_morvath_i32& k4, const trv_morvath_i32& k5,
                const trv_morvath_i32& k6, double* h, double* s, double* g, double* dh,
                double* ds, double* dg, double* r7, double* r8, double* r9, double* r10,
                double* r11, double* r12, trv_morvath_i32& status);
// Heat of vaporisation ΔHvap (J/kmol) and its temperature derivative, from
// the host's parameter arrays (WDL_IPOFF1 words 89, 86, 428, 416, 414, 85,
// 608, then 769 and 801 of dimension `dim`) and the identifier table.
void TRV_CALL MRV_DHVL01(const double& t, const trv_morvath_i32& n, const trv_morvath_i32* idx,
                const trv_morvath_i32& nset, const trv_morvath_i32& kdiag,
                const trv_morvath_i32& kcal, const double* a89, const double* a86,
                const double* a428, const double* a416, const double* a414, const double* a85,
                const double* a608, const trv_morvath_i32* ids, double& dhvap, double& ddhvap,
                const double* a769, const double* a801, const trv_morvath_i32& dim);
// Pure-component liquid viscosity (Pa s) of the n listed components into
// RESULT(1..n), from the host's arrays: WDL_IPOFF1 words 297 (5 per
// component), 640, the identifier table, 298 (7), 434 (5), 772 (7), 416 (one
// per component, no data sets) and 805 (`dim` per component), each per data
// set passed from the start of data set NSET.
void TRV_CALL MRV_MUL001(const double& t, const trv_morvath_i32& n, const trv_morvath_i32* idx,
                const trv_morvath_i32& nset, const trv_morvath_i32& kdiag, double* result,
                const double* a297, const double* a640, const trv_morvath_i32* ids,
                const double* a298, const double* a434, const double* a772, const double* a416,
                const double* a805, const trv_morvath_i32& dim);
// Mixture liquid viscosity (Pa s) of the n listed components at mole
// fractions X into RESULT(1), from WDL_IPOFF1 words 416, 326, 306, 314, 641
// and the identifier table.
void TRV_CALL MRV_MUL202(const double& t, const double* x, const trv_morvath_i32& n,
                const trv_morvath_i32* idx, const trv_morvath_i32& kdiag, double* result,
                const double* a416, const double* a326, const double* a306, const double* a314,
                const double* a641, const trv_morvath_i32* ids);

// The host's own volume, solid and mixture models for conventional
// components.  The arrays are the host's parameter arrays, named by the
// WDL_IPOFF1 word that holds their offset (aNNN), with IDs the component
// identifiers; kcal: 1 values, 2 temperature derivatives, 3 both; result
// and dresult hold one element per listed component, m3/kmol, J/kmol.
//
// Liquid molar volume of each listed component.
void TRV_CALL MRV_VL004(const double& t, const trv_morvath_i32& n, const trv_morvath_i32* idx,
               const trv_morvath_i32& kcal, const trv_morvath_i32& kdiag,
               const trv_morvath_i32& nset, const double* a416, const double* a326,
               const double* a14, const double* a364, const double* a658,
               const trv_morvath_i32* ids, const double* a99, const double* a428, double* result,
               double* dresult, trv_morvath_i32& ker, const double* a768, const double* a439,
               const double* a306, const double* a799, const trv_morvath_i32& dim);
// Solid molar volume of each listed component.
void TRV_CALL MRV_VS001(const double& t, const trv_morvath_i32& n, const trv_morvath_i32* idx,
               const trv_morvath_i32& nset, const trv_morvath_i32& kdiag,
               const trv_morvath_i32& kcal, const double* a416, const double* a460,
               const double* a100, const double* a428, const trv_morvath_i32* ids,
               const double* a663, double* result, double* dresult, const double* a798,
               const trv_morvath_i32& dim);
// Solid Gibbs energy of each listed component; pref is FGR_PPGLOB real 2.
void TRV_CALL MRV_GS002(const double& t, const trv_morvath_i32& n, const trv_morvath_i32* idx,
               const trv_morvath_i32& nset, const trv_morvath_i32& kdiag,
               const trv_morvath_i32& kcal, const double* a42, const double* a41,
               const double* a428, const double* a80, const double* a61, const double& pref,
               const double* a589, const double* a637, double* scratch,
               const trv_morvath_i32* ids, const double* a44, const double* a45,
               const double* a46, const double* a47, const double* a48, const double* a49,
               const double* a50, double* result, double* dresult, const trv_morvath_i32* options,
               const double* a802, const trv_morvath_i32& dim);
// Solid enthalpy of each listed component.
void TRV_CALL MRV_HS002(const double& t, const trv_morvath_i32& n, const trv_morvath_i32* idx,
               const trv_morvath_i32& nset, const trv_morvath_i32& kdiag,
               const trv_morvath_i32& kcal, const double* a42, const double* a41,
               const double* a428, const double* a80, const double* a637,
               const trv_morvath_i32* ids, const double* a589, const double& pref,
               const double* a44, const double* a45, const double* a46, const double* a47,
               const double* a48, const double* a49, const double* a50, double* result,
               double* dresult, const trv_morvath_i32* options, const double* a802,
               const trv_morvath_i32& dim);
// Liquid molar volume v of a mixture of n components (list, mole fractions
// x) and its temperature derivative dv.
void TRV_CALL MRV_VL202(const double& t, const double* x, const trv_morvath_i32& n,
               const trv_morvath_i32* list, const trv_morvath_i32& kcal,
               const trv_morvath_i32& kdiag, const trv_morvath_i32& nset, double& v, double& dv,
               const double* a416, const double* a326, const double* a443, const double* a455,
               const double* a661, const trv_morvath_i32* ids, const double* a364);
// The 47 work-array locations of the parameter arrays of the host's liquid
// enthalpy model (HLC_HL001).  A location is an offset: the array at
// location L starts at element L + 1.
void TRV_CALL MRV_IDLGSF(const trv_morvath_i32& one, trv_morvath_i32& l1, trv_morvath_i32& l2,
                trv_morvath_i32& l3, trv_morvath_i32& l4, trv_morvath_i32& l5,
                trv_morvath_i32& l6, trv_morvath_i32& l7, trv_morvath_i32& l8,
                trv_morvath_i32& l9, trv_morvath_i32& l10, trv_morvath_i32& l11,
                trv_morvath_i32& l12, trv_morvath_i32& l13, trv_morvath_i32& l14,
                trv_morvath_i32& l15, trv_morvath_i32& l16, trv_morvath_i32& l17,
                trv_morvath_i32& l18, trv_morvath_i32& l19, trv_morvath_i32& l20,
                trv_morvath_i32& l21, trv_morvath_i32& l22, trv_morvath_i32& l23,
                trv_morvath_i32& l24, trv_morvath_i32& l25, trv_morvath_i32& l26,
                trv_morvath_i32& l27, trv_morvath_i32& l28, trv_morvath_i32& l29,
                trv_morvath_i32& l30, trv_morvath_i32& l31, trv_morvath_i32& l32,
                trv_morvath_i32& l33, trv_morvath_i32& l34, trv_morvath_i32& l35,
                trv_morvath_i32& l36, trv_morvath_i32& l37, trv_morvath_i32& l38,
                trv_morvath_i32& l39, trv_morvath_i32& l40, trv_morvath_i32& l41,
                trv_morvath_i32& l42, trv_morvath_i32& l43, trv_morvath_i32& l44,
                trv_morvath_i32& l45, trv_morvath_i32& l46, trv_morvath_i32& l47);

// The host's UNIFAC (original UNIFAC group contribution).  GM11 prepares
// data set NSET of its parameter arrays (the components' volume and area
// parameters r and q from the group-count matrix) for the evaluation that
// follows.  GM12 gives ln γ of the N listed components at mole fractions X
// in RES (KCAL 1 or 3), its second result set in RES2, and their
// temperature derivatives in DRES and DRES2 (KCAL 2 or 3), with its status
// in KER.  The eleven arrays a222 .. a630 are the host's UNIFAC arrays of
// those WDL_IPOFF1 words, each from its first element of data set NSET
// (a222, a220: NG per data set; a223, a221, a224, a219, a217, a630: NCOMP;
// a225, a233: NCOMP·NG; a218: NG²); s1 .. s13 are scratch, s9 of NG² reals,
// the others of NG.
void TRV_CALL MRV_GM11(const trv_morvath_i32& nset);
void TRV_CALL MRV_GM12(const double& t, const double* x, const trv_morvath_i32& n,
              const trv_morvath_i32& c1, const trv_morvath_i32& c2, const trv_morvath_i32* idx,
              const trv_morvath_i32* l1, const trv_morvath_i32* l2, const double* a222,
              const double* a220, const double* a223, const double* a221, const double* a225,
              const double* a224, const double* a233, const double* a219, const double* a217,
              const double* a218, const double* a630, const trv_morvath_i32& ng,
              const trv_morvath_i32* ids, double* s1, double* s2, double* s3, double* s4,
              double* s5, double* s6, double* s7, double* s8, double* s9, double* s10,
              double* s11, double* s12, double* s13, const trv_morvath_i32& kcal,
              const trv_morvath_i32& nset, const trv_morvath_i32& kdiag, double* res,
              double* res2, double* dres, double* dres2, const trv_morvath_i32& one,
              trv_morvath_i32& ker);
}

namespace trv::host {
inline Area ppmdmn_area() { return Area(MRV_PPMDMN); }
inline RealRef esdpdv() { return Area(MRV_ESDPDV).real(1); }
inline double log_rate_bound() { return Area(MRV_XFLSHZ).real(7); }

// The words of MRV_PPMDMN read by the property models.
namespace ppmdmn {
inline WordRef real_work_offset() { return ppmdmn_area().word(5); }  // RWK
// The element of the result array where the temperature derivatives start.
inline WordRef derivative_start() { return ppmdmn_area().word(6); }
}  // namespace ppmdmn
}  // namespace trv::host
