// The property monitor with polymer NRTL: one activity-coefficient request
// of the host, per call and per pair of segment-basis species.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "properties/property_monitor.h"

namespace {

using i32 = std::int32_t;

// A builder fills the emulated host with components, polymer attributes and pair parameters, and
// returns the request to make of it. The timed loop sends that request to the monitor under model
// 301 or 318, so both models see the same mixture. The time is also reported per pair, which lets
// a small and a large system be compared. The host must be built before the request is laid out,
// because each builder starts with a reset.
struct System {
  std::vector<i32> idx;
  std::vector<double> x;
  std::vector<i32> media, dilute;  // second-array lists (model 301)
  int species = 0;                 // segment-basis species (model 318)
};

// Every ordered pair of the given components gets temperature-dependent
// parameters.
void all_pairs(const std::vector<i32>& comps) {
  // Parameters depend on the host indices and differ by direction: pair (1, 2) gets -0.2 and 80,
  // pair (2, 1) gets 0.2 and 40. Adding components in another order therefore changes the numbers
  // of the mixture.
  for (i32 i : comps)
    for (i32 j : comps)
      if (i != j)
        hostsim::set_nrtl(i, j, {0.2 * (i - j), 40.0 * j, 0.3, 0.0005, 0.01, -0.0001});
}

// Polystyrene (repeat segment and two end segments) in ethylbenzene and styrene.
System homopolymer_in_two_solvents() {
  using hostsim::Kind;
  hostsim::reset();
  const i32 eb = hostsim::add_component("EB", 106.17), sty = hostsim::add_component("STY", 104.15);
  const i32 seg = hostsim::add_component("STY-SEG", 104.15, Kind::Segment);
  const i32 e1 = hostsim::add_component("CH3-END", 15.03, Kind::Segment);
  const i32 e2 = hostsim::add_component("INI-END", 121.15, Kind::Segment);
  const i32 ps = hostsim::add_component("PS", 50000.0, Kind::Polymer);
  hostsim::PolymersInput input;
  input.segments = {{seg, 1}, {e1, 2}, {e2, 2}};
  input.polymers = {ps};
  hostsim::build_polymers_record(input);
  hostsim::set_attribute(ps, "ZMOM", {0.001});
  // Divided by the ZMOM of 0.001, these flows give 480 repeat units and one of each end segment
  // per chain, close to the polymer's molecular weight of 50 000.
  hostsim::set_attribute(ps, "SFLOW", {0.48, 0.001, 0.001});
  all_pairs({eb, sty, seg, e1, e2});
  // The two lists are positions within idx, counted from 1: ethylbenzene and the polymer in the
  // first, styrene in the second. The five species are two solvents and three segments; the
  // polymer itself is not counted.
  return {{eb, sty, ps}, {0.5, 0.2, 0.3}, {1, 3}, {2}, 5};
}

// A copolymer of three repeat segments with two end segments in five
// solvents: ten segment-basis species.
System copolymer_ten_species() {
  using hostsim::Kind;
  hostsim::reset();
  std::vector<i32> comps, listed;
  const char* solvents[] = {"EB", "STY", "MMA", "TOL", "MEK"};
  const double mw[] = {106.17, 104.15, 100.12, 92.14, 72.11};
  for (int k = 0; k < 5; ++k) comps.push_back(hostsim::add_component(solvents[k], mw[k]));
  // The copy is taken while comps holds just the solvents. comps goes on to collect the segments
  // for the pair parameters, and listed later gains the polymer, so segments get parameters but
  // are not in the request.
  listed = comps;
  const char* segments[] = {"STY-SEG", "MMA-SEG", "BA-SEG", "CH3-END", "INI-END"};
  const double smw[] = {104.15, 100.12, 128.17, 15.03, 121.15};
  hostsim::PolymersInput input;
  for (int k = 0; k < 5; ++k) {
    const i32 s = hostsim::add_component(segments[k], smw[k], Kind::Segment);
    comps.push_back(s);
    // The first three segments are entered as type 1, repeat units, and the last two as type 2,
    // end units.
    input.segments.push_back({s, k < 3 ? 1 : 2});
  }
  const i32 pol = hostsim::add_component("TERPOL", 80000.0, Kind::Polymer);
  input.polymers = {pol};
  hostsim::build_polymers_record(input);
  hostsim::set_attribute(pol, "ZMOM", {0.001});
  hostsim::set_attribute(pol, "SFLOW", {0.3, 0.25, 0.15, 0.001, 0.001});
  all_pairs(comps);
  listed.push_back(pol);
  return {listed, {0.1, 0.15, 0.1, 0.2, 0.15, 0.3}, {1, 2, 6}, {3, 4}, 10};
}

void run(benchmark::State& state, const System& sys, i32 model) {
  hostsim::PropertyCallInput input;
  input.n = static_cast<i32>(sys.idx.size());
  input.lists = {sys.media, sys.dilute};
  hostsim::set_property_call(input);
  // The second array has two values for each pairing of the lists, plus one so that it is not
  // empty when a list is: 2 × 2 × 1 + 1 = 5 for the homopolymer and 2 × 3 × 2 + 1 = 13 for the
  // copolymer.
  std::vector<double> res(2 * sys.idx.size()), res2(2 * sys.media.size() * sys.dilute.size() + 1);
  // The second flag is raised for model 301 alone, the model that uses the media and dilute lists.
  const std::array<i32, 2> flags = {1, model == 301 ? 1 : 0};
  const double t = 420.0, p = 1.0e5, unused = 0.0;
  double a14 = 0.0;
  for (auto _ : state) {
    TRV_MDMON7(model, sys.idx.data(), t, p, &unused, sys.x.data(), &unused, flags.data(), 1,
               nullptr, nullptr, res.data(), res2.data(), &a14);
    benchmark::DoNotOptimize(res.data());
    benchmark::ClobberMemory();
  }
  // Model 318 works over its segment-basis species, model 301 over every
  // component of the XBASIS basis.
  const double n = model == 318 ? sys.species : hostsim::ncomp();
  state.counters["species"] = n;
  // The two counter flags together turn n² into time per pair: it is multiplied by the iterations,
  // divided by the elapsed time and then inverted. With 5 species, the time of one call is divided
  // by 25.
  state.counters["per_pair"] =
      benchmark::Counter(n * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MDMON7_318_HomopolymerTwoSolvents(benchmark::State& s) { run(s, homopolymer_in_two_solvents(), 318); }
void BM_MDMON7_301_HomopolymerTwoSolvents(benchmark::State& s) { run(s, homopolymer_in_two_solvents(), 301); }
void BM_MDMON7_318_CopolymerTenSpecies(benchmark::State& s) { run(s, copolymer_ten_species(), 318); }
void BM_MDMON7_301_CopolymerTenSpecies(benchmark::State& s) { run(s, copolymer_ten_species(), 301); }
BENCHMARK(BM_MDMON7_318_HomopolymerTwoSolvents);
BENCHMARK(BM_MDMON7_301_HomopolymerTwoSolvents);
BENCHMARK(BM_MDMON7_318_CopolymerTenSpecies);
BENCHMARK(BM_MDMON7_301_CopolymerTenSpecies);

}  // namespace
