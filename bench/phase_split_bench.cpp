// The emulsion phase split per call on the styrene latex, option by option
// and branch by branch, beside the emulated host's flash alone on the same
// feed (its share of the split), and TRV_CAFLSH.  The report's message
// check answers "not due", as a host does outside diagnostics.
#include <benchmark/benchmark.h>

#include <vector>

#include "examples/host/styrene_latex.h"
#include "host/dorvex.h"
#include "host/wendal.h"
#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"
#include "kinetics/framework/attribute_flash.h"
#include "kinetics/framework/layout_tables.h"
#include "tests/kinetics/emulsion/split_call.h"

namespace {

using i32 = std::int32_t;

// Every case starts from a freshly reset emulated host, because that state is global and the
// preceding benchmark leaves its own components behind. A latex case is then built for the chosen
// option and method and turned into a call object that owns the arrays the split works on. One
// benchmark times that whole call, another replays the flash on the feed the call left behind, and
// a third times the standalone flash routine. Protocol errors are looked at after the loop, so the
// check adds nothing to the timings.
split::Call prepare(i32 option, i32 method, const latex::Holdup& h) {
  hostsim::reset();
  trv::kinetics::EMCIPP();
  hostsim::set_message_policy([](const hostsim::CheckCall&) { return 0; });
  const latex::Case c = latex::setup(option, method);
  return split::Call::of(c.set, latex::stream(h), option);
}

latex::Holdup holdup(double styrene, double polymer) {
  latex::Holdup h;
  h.styrene = styrene;
  h.polymer = polymer;
  return h;
}

void BM_PhaseSplit(benchmark::State& state, i32 option, i32 method, latex::Holdup h) {
  split::Call k = prepare(option, method, h);
  for (auto _ : state) {
    k.call();
    benchmark::DoNotOptimize(k.spol.data());
    benchmark::ClobberMemory();
  }
  if (!hostsim::protocol_errors().empty()) state.SkipWithError("host protocol error");
}

// The host's flash alone, on the feed the split hands it.
void BM_FlashOfTheSplit(benchmark::State& state, i32 option, i32 method, latex::Holdup h) {
  // The split has to run once before the feed is read: the flash is given the contents of k.feed
  // as they stand after that call. The feed is copied, while the flash's real and integer work
  // arrays are still those of k.
  split::Call k = prepare(option, method, h);
  k.call();
  std::vector<double> feed = k.feed;
  // Option 3 asks the flash for four phases and the other options for three, so the flash is timed
  // with a phase count that follows the option.
  const i32 n = k.n, one = 1, zero = 0, nphase = option == 3 ? 4 : 3;
  // Temperature and pressure are read at zero-based positions n + 1 and n + 2, so the feed must
  // hold at least n + 3 values; with n = 5 these are elements 6 and 7.
  const double t = feed[static_cast<std::size_t>(n + 1)], p = feed[static_cast<std::size_t>(n + 2)];
  i32 status = 0;
  for (auto _ : state) {
    // The enter and exit calls bracket the flash inside the loop, so their cost is part of the
    // reported time.
    WDL_PPENT();
    DVX_FLASH(feed.data(), &one, &one, &one, zero, 2, nphase, one, 30, 1e-4, t, p, 1e35, zero, zero,
              zero, one, k.flash_reals.data(), k.flash_ints.data(), status);
    WDL_PPEXT();
    benchmark::DoNotOptimize(status);
  }
  if (status != 0 || !hostsim::protocol_errors().empty()) state.SkipWithError("flash failed");
}

void BM_Caflsh(benchmark::State& state) {
  hostsim::reset();
  const latex::Case c = latex::setup();
  // The order of comps fixes the meaning of z: entry k of one belongs to entry k of the other, so
  // the polymer's fraction is 0.0215. Reorder both together.
  const std::vector<i32> comps = {c.water, c.styrene, c.polymer, c.persulphate, c.nitrogen};
  const std::vector<double> z = {0.9187, 0.0579, 0.0215, 0.00015, 0.00165};
  const i32 n = 5, type = 2, nphase = 3, one = 1, zero = 0, maxit = 30;
  std::vector<double> x(5), x1(5), x2(5), y(5), k1(5), k2(5);
  double rwork[16] = {}, t, p, s, v, b1;
  i32 iwork[16] = {}, status = 0;
  const double sflow = 9.6e-3;
  for (auto _ : state) {
    TRV_CAFLSH(type, latex::kT, latex::kP, z.data(), n, comps.data(), nphase, one, maxit, 1e-4, one,
               zero, zero, one, t, p, s, v, b1, x.data(), x1.data(), x2.data(), y.data(), k1.data(),
               k2.data(), zero, rwork, iwork, status, c.polymer, one, 9.6e-6, &sflow, 19.2, 5.76e4);
    benchmark::DoNotOptimize(x.data());
  }
  if (status != 0 || !hostsim::protocol_errors().empty()) state.SkipWithError("flash failed");
}

const latex::Holdup kBase;
BENCHMARK_CAPTURE(BM_PhaseSplit, option1, 1, 2, kBase);
BENCHMARK_CAPTURE(BM_FlashOfTheSplit, option1, 1, 2, kBase);
BENCHMARK_CAPTURE(BM_PhaseSplit, option2_no_droplets, 2, 1, holdup(1.0e-4, 0.26));
BENCHMARK_CAPTURE(BM_PhaseSplit, option2_persisting_droplets, 2, 2, kBase);
BENCHMARK_CAPTURE(BM_PhaseSplit, option2_dissolving_droplets, 2, 4, holdup(0.30, 0.90));
// This takes method 2 and kBase, the same arguments as the persisting-droplets split, so those two
// times can be set against each other; the other two option 2 cases have different feeds and
// methods.
BENCHMARK_CAPTURE(BM_FlashOfTheSplit, option2, 2, 2, kBase);
BENCHMARK_CAPTURE(BM_PhaseSplit, option3, 3, 2, kBase);
BENCHMARK_CAPTURE(BM_FlashOfTheSplit, option3, 3, 2, kBase);
BENCHMARK(BM_Caflsh);

}  // namespace
