// The missing-value tests run inside every parameter lookup: they must cost
// a couple of loads and compares.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "components/missing_values.h"
#include "hostsim/hostsim.h"

namespace {

void BM_TRV_ISMISS(benchmark::State& state) {
  hostsim::reset();
  const double rmiss = hostsim::config().rmiss;
  const std::array<double, 4> values = {1.0, rmiss, -rmiss, 0.0};
  std::size_t i = 0;
  for (auto _ : state) {
    const std::int32_t r = TRV_ISMISS(values[i++ & 3]);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_TRV_ISMISS);

void BM_TRV_ISVALU(benchmark::State& state) {
  hostsim::reset();
  const double rmiss = hostsim::config().rmiss;
  const std::array<double, 4> values = {1.0, rmiss, 1.0e-30, 0.0};
  std::size_t i = 0;
  for (auto _ : state) {
    const std::int32_t r = TRV_ISVALU(values[i++ & 3]);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_TRV_ISVALU);

}  // namespace
