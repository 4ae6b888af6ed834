#include "components/ln_gamma_bounds.h"

#include <string_view>

namespace trv {
namespace {

constexpr std::int32_t kBelowMinimum = 1;
constexpr std::int32_t kAboveMaximum = 2;

// Fields: the computed ln γ, the bound, the component identifier (2A4).
constexpr std::string_view kBelowFormat =
    R"fmt(6X "PREDICTED LOG ACTIVITY COEFFICIENT (" E10.4 ") IS BELOW" /)fmt"
    R"fmt( 6X "MINIMUM ALLOWED VALUE (" E10.4 ") FOR COMPONENT """ 2A4 """." /)fmt"
    R"fmt( 6X "MINIMUM VALUE OF LOG ACTIVITY COEFFICIENT IS USED.")fmt";
constexpr std::string_view kAboveFormat =
    R"fmt(6X "PREDICTED LOG ACTIVITY COEFFICIENT VALUE (" E10.4 ") IS ABOVE" /)fmt"
    R"fmt( 6X "MAXIMUM ALLOWED VALUE (" E10.4 ") FOR COMPONENT """ 2A4 """." /)fmt"
    R"fmt( 6X "MAXIMUM VALUE OF LOG ACTIVITY COEFFICIENT IS USED.")fmt";

}  // namespace

double bound_ln_gamma(double lng, double lo, double hi, const host::Name8& routine,
                      std::int32_t cls, std::int32_t component, const msg::Family& family) {
  // A NaN counts as below the minimum: the model failed to give a value, and
  // the host gets the bound with its message rather than a NaN.
  if (!(lng >= lo)) {
    msg::issue(routine, cls, kBelowMinimum, family, kBelowFormat, lng, lo,
               rt::Ident8{host::component_id(component)});
    return lo;
  }
  if (lng > hi) {
    msg::issue(routine, cls, kAboveMaximum, family, kAboveFormat, lng, hi,
               rt::Ident8{host::component_id(component)});
    return hi;
  }
  return lng;
}

}  // namespace trv
