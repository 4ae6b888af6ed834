// numok: the host's numerics library.
#pragma once

#include "host/plex.h"

extern "C" {
using trv_i32 = std::int32_t;

// Dense solve A·x = b of an n-by-n column-stored system with leading
// dimension lda; a is overwritten by its factors, b by x, and work (n reals)
// serves the solver as scratch.  No status is returned.
void TRV_CALL NMK_LINEQ(double* a, const trv_i32& lda, const trv_i32& n, double* b, double* work);

// Scalars of the current property call.
TRV_HOST_AREA extern unsigned char NMK_PPSCLR[];
}

namespace trv::host {
inline Area ppsclr_area() { return Area(NMK_PPSCLR); }

// The words of NMK_PPSCLR, the scalars of the current property call.  The
// component lists are positions in the call's component list, held in the
// host's integer scratch area: list j starts at IB(WDL_IPWORK word 1 + its
// offset word).
namespace ppsclr {
inline WordRef list_length() { return ppsclr_area().word(5); }      // N
inline WordRef message_level() { return ppsclr_area().word(7); }    // KDIAG
inline WordRef int_work_offset() { return ppsclr_area().word(9); }  // IWK
// An equation of state's ln γ array (element k for list position k) holds
// d ln γ_k/dT at element k + word 11 and d² ln γ_k/dT² at element k + word 12.
inline WordRef ln_gamma_slope_after() { return ppsclr_area().word(11); }
inline WordRef ln_gamma_curvature_after() { return ppsclr_area().word(12); }
// The model's option integers start at IB(word 10 + 9).
inline std::int64_t options_location() { return std::int64_t{ppsclr_area().word(10)} + 9; }
inline WordRef status() { return ppsclr_area().word(15); }          // KER
inline WordRef list_count(int j) { return ppsclr_area().word(15 + j); }   // C1..C4, j = 1..4
inline WordRef list_offset(int j) { return ppsclr_area().word(19 + j); }  // L1..L5, j = 1..5
// The second result array's temperature derivatives start after this element.
inline WordRef second_derivative_after() { return ppsclr_area().word(25); }
// Block sizes of the electrolyte model's parameter sets (words 69 to 71).
inline WordRef electrolyte_size(int w) { return ppsclr_area().word(w); }
}  // namespace ppsclr
}  // namespace trv::host
