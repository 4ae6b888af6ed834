// morvath: the host's base property-model library.
#pragma once

#include "host/plex.h"

extern "C" {
using trv_morvath_i32 = std::int32_t;

// Scalars of the current property call (list length, scratch offsets,
// message level, status word, start of the derivative block).
extern unsigned char MRV_PPMDMN[];
// Real 1: dF/dV of the equation of state at the current volume, the cell
// through which a model hands the derivative to the density-root solvers.
extern unsigned char MRV_ESDPDV[];
// Real 7: the largest ln of a rate constant the step-growth rate code uses
// (a rate constant above exp of it is held there).
extern unsigned char MRV_XFLSHZ[];

// Pure-component models of the host, for conventional components.  IDX
// holds N component numbers; code is a calculation code (1 value, 2
// temperature derivative, 3 both).
//
// Vapour pressure: ln Psat (Psat in Pa) and d ln Psat/dT.
void MRV_PL001(const double& t, const trv_morvath_i32& n, const trv_morvath_i32* idx,
               const trv_morvath_i32& nset, const trv_morvath_i32& code,
               const trv_morvath_i32& kdiag, double* lnp, double* dlnp);
// Ideal gas at mole fraction x: six codes (enthalpy, entropy, Gibbs energy,
// three more) and twelve results (H, S, G, dH/dT, dS/dT, dG/dT, six more),
// J/kmol and J/(kmol K).
void MRV_IDLGAS(const double& t, const double& x, const trv_morvath_i32& n,
                const trv_morvath_i32* idx, const trv_morvath_i32& kdiag,
                const trv_morvath_i32& one, const trv_morvath_i32& kh, const trv_morvath_i32& ks,
                const trv_morvath_i32& kg, const trv_morvath_i32& k4, const trv_morvath_i32& k5,
                const trv_morvath_i32& k6, double& h, double& s, double& g, double& dh,
                double& ds, double& dg, double& r7, double& r8, double& r9, double& r10,
                double& r11, double& r12, trv_morvath_i32& status);
// Heat of vaporisation ΔHvap (J/kmol) and its temperature derivative, from
// the host's parameter arrays (WDL_IPOFF1 words 89, 86, 428, 416, 414, 85,
// 608, then 769 and 801 of dimension `dim`) and the identifier table.
void MRV_DHVL01(const double& t, const trv_morvath_i32& n, const trv_morvath_i32* idx,
                const trv_morvath_i32& nset, const trv_morvath_i32& kdiag,
                const trv_morvath_i32& kcal, const double* a89, const double* a86,
                const double* a428, const double* a416, const double* a414, const double* a85,
                const double* a608, const trv_morvath_i32* ids, double& dhvap, double& ddhvap,
                const double* a769, const double* a801, const trv_morvath_i32& dim);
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
