// dorvex: the host's flash library.  A flash of a stream vector at two
// specifications, the normalisation of a stream's flows, and the area of
// phase results the attribute flash leaves for the host.  Every call of
// DVX_FLASH is bracketed by WDL_PPENT and WDL_PPEXT.
#pragma once

#include "host/plex.h"

extern "C" {
using trv_i32 = std::int32_t;

// Flashes the stream vector s (flows, total, T, P, state words, mean MW,
// attribute values) in place: the host writes T, P, the state word at
// NCC+4 and the phase fractions into it and leaves its phase results in the
// areas read by host::FlashResults (corvik.h).  Positions: 1 the stream;
// 2-4 the three substream descriptors; 5 the property option set; 6 the
// flash type (2: temperature and pressure given); 7 the number of phases
// (vapour and up to three liquids); 8 a mode word; 9 the iteration limit;
// 10 the tolerance; 11, 12 the two specifications in the order of the type;
// 13 an initial estimate (RMISS: none); 14, 15 message levels; 16, 17 mode
// words; 18, 19 the caller's real and integer work areas; 20 the status
// (0 when the flash converged).
void TRV_CALL DVX_FLASH(double* s, const void* sub1, const void* sub2, const void* sub3,
               const trv_i32& kop, const trv_i32& type, const trv_i32& nphase,
               const trv_i32& mode8, const trv_i32& maxit, const double& tol,
               const double& spec1, const double& spec2, const double& estimate,
               const trv_i32& level1, const trv_i32& level2, const trv_i32& mode16,
               const trv_i32& mode17, double* rwork, trv_i32* iwork, trv_i32& status);
// Mole fractions x(i) = s(i)/total of the first n flows of s and their
// total; a zero total gives zero fractions.
void TRV_CALL DVX_NORMX(const double* s, double* x, const trv_i32& n, double& total);

// DVX_PRKALD: 16 reals of phase results, written by the attribute flash for
// the host.
TRV_HOST_AREA extern unsigned char DVX_PRKALD[];
}

namespace trv::host {
inline Area prkald_area() { return Area(DVX_PRKALD); }
}  // namespace trv::host
