// felgra: the host's property utility library (segment test, constants,
// density-root solvers).
#pragma once

#include "host/plex.h"

extern "C" {
using trv_i32 = std::int32_t;

trv_i32 FGR_ISSEG(const trv_i32& component);
// Mean molecular weight of a packed composition: the sum of x(i)·MW(idx(i)), i = 1..n.
double FGR_AVEMW(const trv_i32& n, const trv_i32* idx, const double* x);

// Property constants: real 1 reference pressure, real 3 the gas constant.
extern unsigned char FGR_PPGLOB[];
}

namespace trv::host {
inline Area ppglob_area() { return Area(FGR_PPGLOB); }
// The host's gas constant, J/(kmol K), read at each use.
inline double gas_constant() { return ppglob_area().real(3); }
}  // namespace trv::host
