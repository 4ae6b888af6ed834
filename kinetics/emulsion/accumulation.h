// EMRADD and EMXPAK: the emulsion core's accumulation of one pass's rates
// into the host's component and attribute rates, and the packing of a
// composition for the host's property calls.
#pragma once

#include <cstdint>

namespace trv::emulsion {

using i32 = std::int32_t;

// Adds the volumetric rates of one pass of the mechanism, times the volume
// v of its phase, into the component rates and the polymer's attribute
// rates, and writes the quasi-steady live quantities (LSMOM, LSFLOW,
// LEFLOW) into the stream vector: the particle pass, called last,
// overwrites what the aqueous pass wrote.  A component that sits in two
// species classes receives both contributions.  The polymer's rate is
// counted on the basis of its molecular-weight parameter.  A monomer whose
// segment is not in the segment list (SEGLST position 0) has no element of
// the segment attributes: nothing is written for it.
//
// Arguments in their calling order; "n" is the argument number.  The live
// switches (38 - 41) select this direct writing; the core passes 1 in all.
// Arguments 9, 11 - 16, 27, 45, 46, 53 - 65, 70 - 72, 75 and 77 are not read.
void EMRADD(double* s,                                  // 1  stream vector
            const double* rate,                         // 2  species rates, kmol/m3/s
            const double& v,                            // 3  volume of the pass's phase, m3/s
            const double& v_live,                       // 4  the same, for the live quantities
            const i32* component,                       // 5  component number by species position
            const double& mwp,                          // 6  polymer molecular weight MW_P
            const i32& ncc,                             // 7  NCC
            double* component_rates,                    // 8  kmol/s, added to
            const double* u9,                           // 9
            double* attribute_rates,                    // 10 added to
            const double* u11, const double* u12,       // 11, 12
            const double* u13, const double* u14,       // 13, 14
            const double* u15, const double* u16,       // 15, 16
            const i32& na, const i32& nb, const i32& nc,  // 17 - 19 class counts
            const i32& nd, const i32& ne, const i32& m,   // 20 - 22
            const i32& ng, const i32& nh, const i32& nj,  // 23 - 25
            const i32& np,                              // 26 the polymer: 1
            const double* u27,                          // 27
            const i32& sa, const i32& sb, const i32& sc,  // 28 - 30 class starts (1-based)
            const i32& sd, const i32& se, const i32& sm,  // 31 - 33
            const i32& sg, const i32& sh, const i32& sj,  // 34 - 36
            const i32& sp,                              // 37
            const i32& live1, const i32& live2,         // 38, 39 live-quantity switches
            const i32& live3, const i32& live4,         // 40, 41
            const double* lsflow,                       // 42 live first moment by monomer, per m3
            const double* leflow,                       // 43 live chains by monomer, per m3
            const double& lsmom,                        // 44 live second moment, per m3
            const double* u45, const double* u46,       // 45, 46
            const double& rzmom,                        // 47 rates per m3: ZMOM (RLAM0)
            const double& rsmom,                        // 48 SMOM (RLAM2)
            const double& rtmom,                        // 49 TMOM
            const double& rlcb,                         // 50 LCB
            const double& rscb,                         // 51 SCB
            const double* rsflow,                       // 52 SFLOW by monomer (RLAM1_c)
            const double* u53, const double* u54, const double* u55,  // 53 - 55
            const double* u56, const double* u57, const double* u58,  // 56 - 58
            const double* u59, const double* u60, const double* u61,  // 59 - 61
            const double* u62, const double* u63, const double* u64,  // 62 - 64
            const double* u65,                          // 65
            const i32& zmom, const i32& smom,           // 66, 67 attribute positions (0: absent)
            const i32& tmom, const i32& sflow,          // 68, 69
            const i32& u70, const i32& u71, const i32& u72,  // 70 - 72 (LZMOM, LFMOM, LSFRAC)
            const i32& lsmom_at,                        // 73 LSMOM
            const i32& lsflow_at,                       // 74 LSFLOW
            const i32& u75,                             // 75 (LEFRAC)
            const i32& leflow_at,                       // 76 LEFLOW
            const i32& u77,                             // 77
            const i32& lcb, const i32& scb,             // 78, 79
            const i32* seglst);                         // 80 SEGLST position of each monomer's segment

// Packs FLOW(1..NCOMP) into the components whose fraction exceeds the
// host's threshold (WDL_RGLOB element 5, strictly), in component order:
// n of them, idx their numbers, x their fractions; total the sum of flow
// (0, with nothing packed, when it is 1e-30 or less).
void EMXPAK(const double* flow, i32& n, i32* idx, double* x, double& total);

}  // namespace trv::emulsion
