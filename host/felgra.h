// felgra: the host's property utility library (segment test, constants,
// density-root solvers).
#pragma once

#include "host/plex.h"

extern "C" {
using trv_i32 = std::int32_t;

trv_i32 FGR_ISSEG(const trv_i32& component);

// Property constants: real 1 reference pressure, real 3 the gas constant.
extern unsigned char FGR_PPGLOB[];
}

namespace trv::host {
inline Area ppglob_area() { return Area(FGR_PPGLOB); }
}  // namespace trv::host
