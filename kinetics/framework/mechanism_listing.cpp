// The mechanisms' diagnostic listing: record layouts and the call count.
#include "kinetics/framework/mechanism_listing.h"

#include <limits>
#include <string_view>

#include "host/wendal.h"
#include "runtime/format.h"

namespace trv::kinetics {

namespace {

// Counts mechanism calls and prints one set of values as formatted records. The two functions
// share no state: the writer checks no interval, so a caller has to ask listing_due first. The
// E13.5 fields of each format match, in number and order, the values passed with it.
constexpr std::string_view kListingRadicals =
    R"("*************************************************************" /)"
    R"( 3X "CONC OF PRIMARY RADICALS = " E13.5)";
constexpr std::string_view kListingMoments =
    R"(3X "MU0(1) = " E13.5 3X "MU1(1)  = " E13.5 /)"
    R"( 3X "LAM0   = " E13.5 3X "LAM1 = " E13.5 / 3X "LAM2   = " E13.5)";
constexpr std::string_view kListingRates =
    R"(3X "RMU0   = " E13.5 3X "RMU1    = " E13.5 /)"
    R"( 3X "RLAM0  = " E13.5 3X "RLAM1   = " E13.5 / 3X "RLAM2  = " E13.5)";
constexpr std::string_view kListingBranching = R"(3X "RLCB    = " E13.5 3X "RSCB    = " E13.5)";
constexpr std::string_view kListingTermination = R"(3X "KTD  = " E13.5 3X "KTC  = " E13.5)";

}  // namespace

bool listing_due(i32& calls, i32 interval) {
  if (calls == std::numeric_limits<i32>::max()) calls = 0;
  // With interval 3 and a count of 0, the third call lists and leaves 0. The test is equality, so
  // a count already past the interval lists only after wrapping.
  if (++calls != interval) return false;
  calls = 0;
  return true;
}

void write_mechanism_listing(const ListingValues& v) {
  const i32 unit = host::history_unit();
  rt::write(unit, kListingRadicals, v.primary);
  rt::write(unit, kListingMoments, v.mu0, v.mu1, v.lam0, v.lam1, v.lam2);
  rt::write(unit, kListingRates, v.rmu0, v.rmu1, v.rlam0, v.rlam1, v.rlam2);
  rt::write(unit, kListingBranching, v.rlcb, v.rscb);
  rt::write(unit, kListingTermination, v.ktd, v.ktc);
}

}  // namespace trv::kinetics
