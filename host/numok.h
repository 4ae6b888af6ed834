// numok: the host's numerics library.
#pragma once

#include "host/plex.h"

extern "C" {
using trv_i32 = std::int32_t;

// Dense solve A·x = b of an n-by-n column-stored system with leading
// dimension lda; a is overwritten by its factors, b by x, and work (n reals)
// serves the solver as scratch.  No status is returned.
void NMK_LINEQ(double* a, const trv_i32& lda, const trv_i32& n, double* b, double* work);

// Scalars of the current property call.
extern unsigned char NMK_PPSCLR[];
}

namespace trv::host {
inline Area ppsclr_area() { return Area(NMK_PPSCLR); }
}  // namespace trv::host
