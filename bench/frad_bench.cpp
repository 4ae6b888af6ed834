// TRV_FRAD per rate evaluation: the styrene homopolymer set of the example
// host, and a three-monomer set with every reaction type.  The diagnostic
// listings are switched off (a negative print interval).
#include <benchmark/benchmark.h>

#include "examples/host/styrene_aibn.h"
#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/freeradical/entry.h"
#include "tests/kinetics/freeradical/terpolymer_case.h"

namespace {

void run(benchmark::State& state, hostsim::KineticsCall& call) {
  call.user_ints = {-1};
  for (auto _ : state) {
    call.call(TRV_FRAD);
    benchmark::DoNotOptimize(call.component_rates.data());
    benchmark::ClobberMemory();
  }
  if (!hostsim::protocol_errors().empty()) state.SkipWithError("host protocol error");
}

void BM_FradStyreneHomopolymer(benchmark::State& state) {
  hostsim::reset();
  trv::kinetics::FRCIPP();
  const auto c = styrene::setup();
  styrene::Holdup h;
  h.aibn = 0.05;
  h.sty = 8.0;
  h.ps = 0.3;
  h.zmom = h.ps / 330.0;
  h.smom = h.ps * 660.0;
  auto call = hostsim::KineticsCall::of(c.set, styrene::stream(h));
  call.liquid_volume = styrene::volume(h);
  run(state, call);
}
BENCHMARK(BM_FradStyreneHomopolymer);

void BM_FradThreeMonomersEveryReaction(benchmark::State& state) {
  hostsim::reset();
  trv::kinetics::FRCIPP();
  terpolymer::components();
  const bool quasi_steady = state.range(0) != 0;
  auto call = hostsim::KineticsCall::of(terpolymer::reaction_set(quasi_steady).pack(),
                                        terpolymer::stream().build());
  call.liquid_volume = 2.0;
  run(state, call);
}
BENCHMARK(BM_FradThreeMonomersEveryReaction)->Arg(1)->Arg(0)->ArgName("quasi_steady");

}  // namespace
