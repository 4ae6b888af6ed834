// The bound on ln γ shared by the activity-coefficient models.  A computed
// ln γ outside the model's closed range [lo, hi] takes the bound it passed,
// with a three-line message (number 1 below, number 2 above) naming the
// component; a value equal to a bound passes unchanged.  The value is bounded
// whether or not the host lets the message print.  A NaN counts as below the
// minimum.
#pragma once

#include <cstdint>

#include "host/wendal.h"
#include "runtime/message.h"

namespace trv {

// routine: the model's own name; cls: its message class; component: the
// component number whose identifier the message prints; family: the model's
// message family (msg::activity_family(kdiag), msg::unifac_family(kdiag)).
double bound_ln_gamma(double lng, double lo, double hi, const host::Name8& routine,
                      std::int32_t cls, std::int32_t component, const msg::Family& family);

}  // namespace trv
