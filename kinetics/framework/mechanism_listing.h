// The diagnostic listing of the free-radical and emulsion mechanisms: every
// interval-th call a mechanism writes its radical, moment, rate and
// termination values to the history unit, in one set of records.
#pragma once

#include <cstdint>

namespace trv::kinetics {

using i32 = std::int32_t;

// Counts one call of a mechanism and says whether this call lists: the
// count reaching the interval lists and starts the count again.  A count
// that never meets its interval (0, negative) wraps instead of overflowing.
bool listing_due(i32& calls, i32 interval);

// The listed values (the per-type ones of radical type 1).
struct ListingValues {
  double primary;     // "CONC OF PRIMARY RADICALS"
  double mu0, mu1;    // "MU0(1)", "MU1(1)": live radicals and segments of type 1
  double lam0, lam1;  // "LAM0", "LAM1": polymer moments
  double lam2;        // "LAM2"
  double rmu0, rmu1;  // "RMU0", "RMU1": their rates
  double rlam0, rlam1, rlam2;
  double rlcb, rscb;
  double ktd, ktc;    // "KTD", "KTC": termination constants of type pair (1, 1)
};

// Writes the listing's ten lines to the history unit.
void write_mechanism_listing(const ListingValues& v);

}  // namespace trv::kinetics
