// felgra: the host's property utility library (segment test, constants,
// density-root solvers).
#pragma once

#include "host/plex.h"

extern "C" {
using trv_i32 = std::int32_t;

trv_i32 TRV_CALL FGR_ISSEG(const trv_i32& component);
// Mean molecular weight of a packed composition: the sum of x(i)·MW(idx(i)), i = 1..n.
double TRV_CALL FGR_AVEMW(const trv_i32& n, const trv_i32* idx, const double* x);
// Integer list search: the position (1 to n) of the first of the n entries
// list(1), list(1 + step), ... equal to value; 0 when none is.
trv_i32 TRV_CALL FGR_KIVEC(const trv_i32& value, const trv_i32* list, const trv_i32& step,
                           const trv_i32& n);

// Property constants: real 1 reference pressure, real 3 the gas constant.
TRV_HOST_AREA extern unsigned char FGR_PPGLOB[];

// Density-root solvers of the equations of state, by reverse communication.
// The model sets status 4, derivative switch 1, F and dF/dV to RMISS, then
// calls a solver; on return status 1, 2 or 3 asks for F (and, while the
// switch is not 2, dF/dV) at the new V and another call; 4 means converged
// at V, 5 failed; any other status from FGR_VPROOT hands the search over to
// FGR_LQROOT.  bound is the lowest volume the model allows, scale a second
// volume scale (the critical volume), start the model's start volume; F is
// the model's pressure at V (Pa), dfdv its derivative (Pa kmol/m3); model
// the 8-character model name.  All arguments by reference.
void TRV_CALL FGR_VPROOT(trv_i32& status, trv_i32& dswitch, const double& bound,
                         const double& scale, const double& start, const double& t, const double& p,
                         double& v, const double& f, const double& dfdv, const trv_i32* model,
                         const trv_i32& kdiag);
void TRV_CALL FGR_LQROOT(trv_i32& status, trv_i32& dswitch, const double& bound,
                         const double& scale, const double& start, const double& t, const double& p,
                         double& v, const double& f, const double& dfdv, const trv_i32* model,
                         const trv_i32& kdiag);

// The root solvers' area: word 1 the pure-component flag of the liquid-like
// search, word 2 that of the vapour-like search (logical values), real 4 the
// pressure limit of the equations of state's feasibility test.
TRV_HOST_AREA extern unsigned char FGR_ESROOT[];
}

namespace trv::host {
inline Area ppglob_area() { return Area(FGR_PPGLOB); }
inline Area esroot_area() { return Area(FGR_ESROOT); }

// Gas constant R, J/(kmol K), and reference pressure, Pa, of the property
// system (FGR_PPGLOB reals 3 and 1), read at each use.
inline double gas_constant() { return ppglob_area().real(3); }
inline double reference_pressure() { return ppglob_area().real(1); }
}  // namespace trv::host
