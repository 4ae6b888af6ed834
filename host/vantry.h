// vantry: the host's user-routine library.  It owns the free-radical layout
// table, which this library fills and the host packs reaction data by, and
// the Ziegler-Natta areas: the start table of the compact rate parameters
// (written by the driver, read by the mechanism) and the snapshot areas
// written for user routines.
#pragma once

#include "host/plex.h"

namespace trv::host {
inline constexpr int kUsrznxWords = 30;   // word k: first compact entry of kind k; 30: the count
inline constexpr int kUzniWords = 102;    // integers of the user snapshot
inline constexpr int kUznrReals = 3610;   // reals of the user snapshot
}  // namespace trv::host

extern "C" {
TRV_HOST_AREA extern std::int32_t VNT_CRXNFR[];
TRV_HOST_AREA extern std::int32_t VNT_USRZNX[trv::host::kUsrznxWords];
TRV_HOST_AREA extern std::int32_t VNT_UZNI[trv::host::kUzniWords];
TRV_HOST_AREA extern double VNT_UZNR[trv::host::kUznrReals];
}

// The host's own composition routines for the equations of state, with the
// argument orders of TRV_XATOXT and TRV_GETMWN: true mole fractions of the
// listed components from apparent ones (N, IDX, MW by component, X in, XT
// out), and their number-average molecular weights (1, N, IDX, Mn out).
extern "C" {
void TRV_CALL VNT_XATOXT(const std::int32_t& n, const std::int32_t* idx, const double* mw, const double* x,
                double* xt);
void TRV_CALL VNT_GETMWN(const std::int32_t& isub, const std::int32_t& n, const std::int32_t* idx,
                double* mn);
}
