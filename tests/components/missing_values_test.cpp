// Missing (|x| >= RMISS) and valid (RSMALL < |x| < RMISS) real data, at the
// edges of both ranges, through the exported logical functions.
#include "components/missing_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "hostsim/hostsim.h"

namespace {

TEST(MissingValues, EdgesOfTheMissingAndValidRanges) {
  hostsim::reset();  // RMISS 1e35, RSMALL 1e-20
  const double rmiss = hostsim::config().rmiss;
  const double rsmall = hostsim::config().rsmall;
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    double x;
    bool missing, valid;
  };
  // Both limits are strict for valid data: RMISS itself is already missing, and RSMALL itself is
  // neither missing nor valid. NaN is neither, because its comparisons are all false.
  const Case cases[] = {
      {"exactly RMISS", rmiss, true, false},
      {"next double below RMISS", std::nextafter(rmiss, 0.0), false, true},
      {"above RMISS", 2 * rmiss, true, false},
      {"infinity", inf, true, false},
      {"exactly RSMALL", rsmall, false, false},
      {"next double above RSMALL", std::nextafter(rsmall, 1.0), false, true},
      {"below RSMALL", rsmall / 2, false, false},
      {"zero", 0.0, false, false},
      {"ordinary value", 104.15, false, true},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), false, false},
  };
  for (const Case& c : cases) {
    // Both tests look at the magnitude, so each value must answer the same with its sign turned.
    for (const double x : {c.x, -c.x}) {
      // The exported functions answer -1 for true and 0 for false, while the C++ functions return
      // bool.
      EXPECT_EQ(TRV_ISMISS(x), c.missing ? -1 : 0) << c.what << " " << x;
      EXPECT_EQ(TRV_ISVALU(x), c.valid ? -1 : 0) << c.what << " " << x;
      EXPECT_EQ(trv::is_missing(x), c.missing) << c.what;
      EXPECT_EQ(trv::is_valid(x), c.valid) << c.what;
    }
  }
}

TEST(MissingValues, HostValuesAreReadAtEachTest) {
  hostsim::reset();
  EXPECT_EQ(TRV_ISMISS(1e31), 0);
  // Lowering RMISS to 1e30 turns 1e31 into missing data, and raising RSMALL to 1e-3 below makes
  // 1e-5 invalid. A copy of the limits kept from the first call would fail both.
  hostsim::set_rglob(1, 1e30);
  EXPECT_EQ(TRV_ISMISS(1e31), -1);
  EXPECT_EQ(TRV_ISVALU(1e-5), -1);
  hostsim::set_rglob(2, 1e-3);
  EXPECT_EQ(TRV_ISVALU(1e-5), 0);
}

}  // namespace
