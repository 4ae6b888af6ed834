// TRV_EMUL per rate evaluation: the example host's seeded styrene latex,
// and a three-monomer set with every reaction group and both nucleation
// paths on; beside each, the phase split alone on the same latex (its
// share of the call).
#include <benchmark/benchmark.h>

#include <vector>

#include "examples/host/styrene_emulsion.h"
#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"
#include "kinetics/emulsion/entry.h"
#include "kinetics/framework/layout_tables.h"
#include "tests/kinetics/emulsion/split_call.h"

namespace {

using i32 = std::int32_t;

// Three monomers (styrene, methyl methacrylate, butyl acrylate) on the
// latex, a catalyst, a partner, an aqueous partner and catalyst, an agent
// and an inhibitor; every group given in both phases; an emulsifier above
// its CMC and a short critical chain length, so that micellar and
// homogeneous nucleation both run.
hostsim::PackedSet three_monomers() {
  namespace em = trv::kinetics::em;
  for (const char* c : {"MMA", "BA", "FE", "XSP", "NAHSO3", "CU", "CTA", "INH", "SDS"})
    hostsim::add_component(c, 100.0);
  for (const char* s : {"MMA-SEG", "BA-SEG"}) hostsim::add_component(s, 100.0, hostsim::Kind::Segment);
  for (i32 c = 1; c <= hostsim::ncomp(); ++c) {
    hostsim::set_liquid_volume(c, 0.1);
    hostsim::set_equilibrium(c, latex::kStyrene);
  }
  hostsim::set_equilibrium(hostsim::component("WATER"), latex::kWater);
  hostsim::set_equilibrium(hostsim::component("PS"), latex::kPolystyrene);
  for (const char* c : {"KPS", "FE", "NAHSO3", "CU", "SDS"})
    hostsim::set_equilibrium(hostsim::component(c), latex::kPersulphate);
  auto s = hostsim::emulsion_set("THREE");
  s.initiator("KPS").catalyst("FE").partner("XSP").aqueous_partner("NAHSO3").aqueous_catalyst("CU");
  s.monomer("STY").monomer("MMA").monomer("BA").agent("CTA").dispersant("WATER").inhibitor("INH");
  s.polymer("PS").segment_of("STY", "STY-SEG").segment_of("MMA", "MMA-SEG").segment_of("BA", "BA-SEG");
  s.aqueous_only("SDS").emulsifier("SDS", 1e-3, 1e6);
  for (const char* m : {"STY", "MMA", "BA"}) s.partition_coefficient(m, 0.6);
  s.partition_method(2).phase_split(2);
  const char* monomers[] = {"STY", "MMA", "BA"};
  const char* segments[] = {"STY-SEG", "MMA-SEG", "BA-SEG"};
  auto x = [](const char* a, const char* b) { return hostsim::EmulsionSet::flat_index(a, b); };
  for (int g = 1; g <= 16; ++g) s.phase_blocks(g, {1, 2});
  for (i32 b = 1; b <= 2; ++b) {
    s.rate(1, hostsim::EmulsionSet::flat_index("KPS"), {2e-5, 0, 0, 0}, b);
    s.efficiency(1, hostsim::EmulsionSet::flat_index("KPS"), 0.5, b).radicals(1, hostsim::EmulsionSet::flat_index("KPS"), 2, b);
    s.rate(2, x("FE", "KPS"), {1e-2, 0, 0, 0}, b).rate(4, x("NAHSO3", "KPS"), {1e-3, 0, 0, 0}, b);
    s.rate(5, x("CU", "KPS"), {1e-2, 0, 0, 0}, b).second_constant(x("CU", "NAHSO3"), {1e-2, 0, 0, 0}, b);
    for (int i = 0; i < 3; ++i) {
      s.rate(6, hostsim::EmulsionSet::flat_index(monomers[i]), {1e3, 0, 0, 0}, b);
      s.rate(12, hostsim::EmulsionSet::flat_index(segments[i]), {1e-2, 0, 0, 0}, b);
      s.rate(10, x(segments[i], "CTA"), {10.0, 0, 0, 0}, b).rate(11, x(segments[i], "WATER"), {1e-3, 0, 0, 0}, b);
      s.rate(15, x(segments[i], "INH"), {1e4, 0, 0, 0}, b).rate(3, x("XSP", monomers[i]), {1.0, 0, 0, 0}, b);
      for (int j = 0; j < 3; ++j) {
        s.rate(7, x(segments[i], monomers[j]), {400.0 + 100 * i + 10 * j, 0, 0, 0}, b);
        s.rate(8, x(segments[i], monomers[j]), {0.03, 0, 0, 0}, b);
        for (int g : {9, 13, 14, 16}) s.rate(g, x(segments[i], segments[j]), {g == 14 ? 1e8 : 1.0, 0, 0, 0}, b);
      }
    }
  }
  s.particle_entry(1e-2, 0.0).micelle_entry(1e-3, 0.0).desorption(1e-2, 0.0);
  s.critical_chain_length(2.0).nucleation_divisor(1.0);
  return s.pack();
}

std::vector<double> latex_stream() {
  latex_kinetics::Seed seed;
  return latex_kinetics::stream(seed);
}

void run(benchmark::State& state, const hostsim::PackedSet& set, const std::vector<double>& s) {
  auto call = hostsim::KineticsCall::of(set, s);
  call.n_summary = 60;
  for (auto _ : state) {
    call.stream = s;
    call.call(TRV_EMUL);
    benchmark::DoNotOptimize(call.component_rates.data());
  }
}

void BM_EmulStyreneSeed(benchmark::State& state) {
  hostsim::reset();
  trv::kinetics::EMCIPP();
  const auto c = latex_kinetics::setup();
  run(state, c.set, latex_stream());
}
BENCHMARK(BM_EmulStyreneSeed);

void BM_EmulThreeMonomersEveryGroup(benchmark::State& state) {
  hostsim::reset();
  trv::kinetics::EMCIPP();
  latex_kinetics::setup();
  const auto set = three_monomers();
  auto s = latex_stream();
  for (const char* m : {"MMA", "BA"}) s[static_cast<std::size_t>(hostsim::component(m) - 1)] = 0.2;
  s[static_cast<std::size_t>(hostsim::component("SDS") - 1)] = 0.02;
  run(state, set, s);
}
BENCHMARK(BM_EmulThreeMonomersEveryGroup);

// The split alone, as the core calls it for the styrene seed.
void BM_EmulSplitShare(benchmark::State& state) {
  hostsim::reset();
  trv::kinetics::EMCIPP();
  const auto c = latex_kinetics::setup();
  auto call = split::Call::of(c.set, latex_stream(), 2);
  call.n_dispersant = 1;
  for (auto _ : state) {
    call.call();
    benchmark::DoNotOptimize(call.spol.data());
  }
}
BENCHMARK(BM_EmulSplitShare);

}  // namespace
