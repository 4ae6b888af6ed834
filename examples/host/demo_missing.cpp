// Section: how the library tells a missing parameter from a present one.
// A real parameter is missing when |x| >= RMISS and present when
// RSMALL < |x| < RMISS; both bounds are the host's (WDL_RGLOB).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "examples/host/demo.h"
#include "hostsim/hostsim.h"

namespace {

using ValueTest = std::int32_t (*)(const double& x);

void run_missing_values(demo::Library& lib) {
  const auto ismiss = lib.routine<ValueTest>("TRV_ISMISS", 1);
  const auto isvalu = lib.routine<ValueTest>("TRV_ISVALU", 1);

  const double rmiss = hostsim::config().rmiss;
  const double rsmall = hostsim::config().rsmall;
  const struct {
    const char* what;
    double x;
  } cases[] = {
      {"RMISS", rmiss},
      {"-RMISS", -rmiss},
      {"zero", 0.0},
      {"one", 1.0},
      {"NaN", std::numeric_limits<double>::quiet_NaN()},
      {"RSMALL", rsmall},
  };

  std::printf("  RMISS = %.6E, RSMALL = %.6E (logical results: true -1, false 0)\n\n", rmiss,
              rsmall);
  std::printf("  %-8s %14s  %10s  %10s  %s\n", "value", "x", "TRV_ISMISS", "TRV_ISVALU", "reads as");
  for (const auto& c : cases) {
    const std::int32_t missing = ismiss(c.x), present = isvalu(c.x);
    const char* reading = missing ? "missing" : present ? "present" : "absent";
    std::printf("  %-8s %14.6E  %10d  %10d  %s\n", c.what, c.x, missing, present, reading);
  }
}

const demo::Register reg{{"Missing values", 10, run_missing_values}};

}  // namespace
