// Missing and valid real data.  The host marks a real datum as missing by a
// magnitude of at least RMISS (WDL_RGLOB element 1); a datum counts as
// present when its magnitude lies strictly between RSMALL (element 2) and
// RMISS.  Both values belong to the host and are read at each test.  A NaN
// is neither missing nor valid: every comparison with it is false.
#pragma once

#include <cmath>
#include <cstdint>

#include "exports/export.h"
#include "host/wendal.h"

namespace trv {

inline bool is_missing(double x) { return std::fabs(x) >= host::rmiss(); }
inline bool is_valid(double x) {
  const double m = std::fabs(x);
  return m > host::rsmall() && m < host::rmiss();
}

// The four presence tests of the polymer parameters, one each:
//   is_present        RSMALL < x < RMISS on the signed value: zero, negative
//                     and missing values all count as absent (transition
//                     temperatures, densities, MRF);
//   is_valid          TRV_ISVALU, on the magnitude;
//   is_zero_or_missing  a formation energy that a set-up estimates;
//   is_missing        TRV_ISMISS, the missing value only.
inline bool is_present(double x) { return x > host::rsmall() && x < host::rmiss(); }
inline bool is_zero_or_missing(double x) { return x == 0.0 || is_missing(x); }
// A value a segment mean can use: not missing and not a NaN.
inline bool has_value(double x) { return std::fabs(x) < host::rmiss(); }

}  // namespace trv

// The same tests for the host, as logical functions (true -1, false 0).
extern "C" TRV_EXPORT std::int32_t TRV_ISMISS(const double& x) TRV_SYMBOL(TRV_ISMISS);
extern "C" TRV_EXPORT std::int32_t TRV_ISVALU(const double& x) TRV_SYMBOL(TRV_ISVALU);
