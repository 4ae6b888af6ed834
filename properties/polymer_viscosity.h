// Polymer viscosities (property models 312 and 316).
//
// MUP01 gives every listed component its pure liquid viscosity (Pa s): a
// polymer or oligomer its melt viscosity, anything else the host's own model.
// The melt viscosity follows the two regimes of entangled and unentangled
// chains (Berry and Fox, Adv. Polym. Sci. 5 (1968) 261):
//   η = ηcr·(Mw/Mcr)^a,  a = p3 above the critical molecular weight Mcr
//                        (3.4 for most linear polymers), p4 at and below (1),
// with ηcr, the viscosity at Mcr, from an Arrhenius-type correlation
//   ηcr = p1·exp(p2/(R·T^p5))                                        (MUMHPP)
// or, without p1, from van Krevelen's correlation on the glass transition
// temperature Tg and the viscosity-temperature gradient E = E_η(∞)^(1/3)
// (van Krevelen, Properties of Polymers, ch. 15)                     (MUVKPP).
//
// MUP201 gives a polymer solution one viscosity: the polymers' mean melt
// viscosity shifted from the polymers' Tg to the solution's, with a
// Gordon-Taylor mixing rule for the solution's Tg, times wp^a.
//
// No model has a temperature derivative: KCAL only switches them on.  A
// value the models cannot form is reported as RMISS with a message; KER is
// never touched.
#pragma once

#include <cstdint>

#include "host/plex.h"

namespace trv {

using host::i32;

namespace viscosity {
// Values per component of the melt-viscosity parameter set (WDL_IPOFF1
// word 683: p1 .. p5) and of the solution-viscosity pair (word 696: b, a).
constexpr int kMeltValues = 5;
constexpr int kSolutionValues = 2;

// L(x) = ln(exp(K·(x - 1)) + exp(15.51·x² + 7.93·x - 17.36)): van
// Krevelen's reduced viscosity-temperature curve, x = Tg/T, K =
// E³/(2.303·8.3·Tg); log10 of η(T)/η(Tg-reference).  Formed as a
// log-sum-exp, so that neither exponential overflows far below Tg.
double reduced_log_viscosity(double k, double x);
// K of the curve: E³ in J/mol with 8.3 J/(mol K) (not the host's gas
// constant, which is per kmol) and 2.303 for ln 10, as the correlation was
// fitted.
double curve_slope(double e, double tg);
}  // namespace viscosity

// Model 312: T, N, IDX, the real and integer work offsets, NSET, KDIAG,
// KCAL, KER, MW, CRITMW, the melt-viscosity set, TGVK, HMUVK, RESULT(N).
// The polymer parameters are read for data set 1 (by component, as the
// by-state routines); the host's model gets data set NSET.  Real scratch: two
// vectors of NCOMP reals from the real work offset.
void MUP01(const double& t, const i32& n, const i32* idx, const i32& rwk, const i32& iwk,
           const i32& nset, const i32& kdiag, const i32& kcal, i32& ker, const double* mw,
           const double* critmw, const double* visc, const double* tgvk, const double* hmuvk,
           double* result);

// Melt viscosity of polymer c at T from its Tg and weight-average molecular
// weight mww (both scalars); RMISS when the viscosity at Mcr is missing.
void MUMHPP(const double& t, const i32& c, const i32& kcal, const i32& kdiag, const i32& nset,
            i32& ker, const double* mw, const double* critmw, const double* visc, const double& tg,
            const double* hmuvk, const double& mww, double& eta);

// Van Krevelen's viscosity at the critical molecular weight of polymer c;
// RMISS without a message when Tg is not present or E is missing; warns
// (and goes on) when T ≤ Tg.
void MUVKPP(const double& t, const i32& c, const i32& kcal, const i32& kdiag, const i32& nset,
            i32& ker, const double* mw, const double& tg, const double* hmuvk, double& etacr);

// Model 316: T, X(N), N, IDX, the work offsets, NSET, KDIAG, KCAL, KER, the
// solution-viscosity pair, RESULT(1).  Real scratch: four vectors of NCOMP
// reals, then MUP01's.
void MUP201(const double& t, const double* x, const i32& n, const i32* idx, const i32& rwk,
            const i32& iwk, const i32& nset, const i32& kdiag, const i32& kcal, i32& ker,
            const double* pair, double* result);

}  // namespace trv
