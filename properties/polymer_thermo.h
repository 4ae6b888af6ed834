// Heat capacity, enthalpy and Gibbs energy of one polymer or oligomer by
// physical state, from van Krevelen parameters, and the liquid enthalpy
// and Gibbs energy of conventional components from the host's models.
//
// Reference state: the ideal-gas enthalpy and Gibbs energy of formation at
// T0 = 298.15 K, carried to the liquid by the condensation terms (added) and
// to the crystal by the sublimation terms (subtracted), then to T with the
// state's heat capacity Cp = a1 + a2·T + a3·T² + a4·T³:
//   H(T) = H0 + ∫Cp dT,
//   G(T) = G0·T/T0 + H0·(1 − T/T0) + ∫Cp dT − T·∫Cp/T dT
// (the Gibbs-Helmholtz integral with H0, G0 at T0), so that G − T·dG/dT = H.
// Conventional liquid: G = G_ig + R·T·ln(Psat/Pref); H = H_ig − ΔHvap, or
// with the vapour's departure at Psat added.
//
// J/kmol, J/(kmol K), K.  Values and slopes are stored as KCAL asks; the
// heat capacity as its request code REQ asks (bit 1 Cp, bit 2 dCp/dT, REQ
// above 3 both integrals from T0).
#pragma once

#include "host/plex.h"

namespace trv {

using host::i32;

void CPP01L(const double& t, const double& t0, const i32& c, const i32& req, const i32& kdiag,
            const i32& nset, const double* mw, const double* cplvk, double* w1, double* w2,
            double* w3, double* w4, double& cp, double& dcp, double& icp, double& icpt);
void CPP01C(const double& t, const double& t0, const i32& c, const i32& req, const i32& kdiag,
            const i32& nset, const double* mw, const double* cpcvk, double* w1, double* w2,
            double* w3, double* w4, double& cp, double& dcp, double& icp, double& icpt);

void HLP01L(const double& t, const i32& c, const i32& kcal, const i32& kdiag, const i32& nset,
            const double* mw, const double* dhfvk, const double* dhcon, const double* cplvk,
            double* w1, double* w2, double* w3, double* w4, double& h, double& dhdt);
void HLP01C(const double& t, const i32& c, const i32& kcal, const i32& kdiag, const i32& nset,
            const double* mw, const double* dhfvk, const double* dhsub, const double* cpcvk,
            double* w1, double* w2, double* w3, double* w4, double& h, double& dhdt);
void HLP01A(const double& t, const i32& c, const i32& kcal, const i32& kdiag, const i32& nset,
            i32& ker, const double* mw, const double* dhfvk, const double* dhcon,
            const double* dhsub, const double* cplvk, const double* cpcvk, const double* tmvk,
            const double* tgvk, double* w1, double* w2, double* w3, double* w4, double& h,
            double& dhdt);

void GLP01L(const double& t, const i32& c, const i32& kcal, const i32& kdiag, const i32& nset,
            const double* mw, const double* dgfvk, const double* dgcon, const double* dhfvk,
            const double* dhcon, const double* cplvk, double* w1, double* w2, double* w3,
            double* w4, double& g, double& dgdt);
void GLP01C(const double& t, const i32& c, const i32& kcal, const i32& kdiag, const i32& nset,
            const double* mw, const double* dgfvk, const double* dgsub, const double* dhfvk,
            const double* dhsub, const double* cpcvk, double* w1, double* w2, double* w3,
            double* w4, double& g, double& dgdt);
void GLP01A(const double& t, const i32& c, const i32& kcal, const i32& kdiag, const i32& nset,
            i32& ker, const double* mw, const double* dgfvk, const double* dgcon,
            const double* dgsub, const double* dhfvk, const double* dhcon, const double* dhsub,
            const double* cplvk, const double* cpcvk, const double* tmvk, const double* tgvk,
            double* w1, double* w2, double* w3, double* w4, double& g, double& dgdt);

// Conventional components, each listed one: (T, N, IDX, NSET, KDIAG, KCAL,
// RESULT, DRESULT).
void GLP01B(const double& t, const i32& n, const i32* idx, const i32& nset, const i32& kdiag,
            const i32& kcal, double* result, double* dresult);
void HLP01B(const double& t, const i32& n, const i32* idx, const i32& nset, const i32& kdiag,
            const i32& kcal, double* result, double* dresult);
void HLP02B(const double& t, const i32& n, const i32* idx, const i32& nset, const i32& kdiag,
            const i32& kcal, double* result, double* dresult);

}  // namespace trv
