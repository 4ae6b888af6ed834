// TRV_SEGBA per rate evaluation: the methanolysis of poly(vinyl acetate) (one
// reaction), and 20 reactions over 10 components (six species, a polymer and
// three of its segments).  The host clears the rate arrays before each call,
// and so does the loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"
#include "hostsim/segment_based.h"
#include "kinetics/segmentbased/entry.h"

namespace {

// Reaction sets are built by name against components already in the emulated host, packed, and
// joined with a stream and a liquid composition into one call object. The timed loop reuses that
// object, clearing its two rate arrays on each pass so that every evaluation starts alike; the
// clearing is included in the time. Components and the polymer record have to come before the
// stream and the set, since both refer to them by identifier.
void run(benchmark::State& state, hostsim::SegmentBasedCall& call) {
  for (auto _ : state) {
    std::fill(call.liquid.rates.begin(), call.liquid.rates.end(), 0.0);
    std::fill(call.attribute_rates.begin(), call.attribute_rates.end(), 0.0);
    call.call(TRV_SEGBA);
    benchmark::DoNotOptimize(call.liquid.rates.data());
    benchmark::ClobberMemory();
  }
  if (!hostsim::protocol_errors().empty()) state.SkipWithError("host protocol error");
  if (!hostsim::printed_messages().empty()) state.SkipWithError("unexpected message");
}

hostsim::SegmentBasedCall liquid(const hostsim::PackedSet& set, const std::vector<double>& s,
                                 const std::vector<std::pair<std::string, double>>& x) {
  // The stream and the composition are separate inputs: s is the full stream vector, while x names
  // the liquid's mole fractions. The amount and volumes are fixed here, so both benchmarks share
  // them.
  auto call = hostsim::SegmentBasedCall::of(set, s);
  call.composition(x);
  call.liquid.amount = 1.0;
  call.liquid.molar_volume = 0.05;
  call.liquid_volume = 2.0;
  return call;
}

// The segments and the polymer must already be components, because the record holds their indices.
// The second number of a segment is its type, 1 for a repeat unit and 2 for an end unit.
void polymers(const std::vector<std::pair<std::int32_t, int>>& segments, std::int32_t p) {
  hostsim::PolymersInput in;
  in.segments = segments;
  in.polymers = {p};
  hostsim::build_polymers_record(in);
}

void BM_SegbaMethanolysis(benchmark::State& state) {
  hostsim::reset();
  hostsim::add_component("MEOH", 32.04);
  hostsim::add_component("MEOAC", 74.08);
  const auto p = hostsim::add_component("PVAC", 43045.0, hostsim::Kind::Polymer);
  const auto vac = hostsim::add_component("VAC-SEG", 86.09, hostsim::Kind::Segment);
  const auto voh = hostsim::add_component("VOH-SEG", 44.05, hostsim::Kind::Segment);
  polymers({{vac, 1}, {voh, 1}}, p);
  const auto s = hostsim::stream().flow("PVAC", 0.01).flow("MEOH", 1.0)
                     .attribute("PVAC", "SFRAC", {0.8, 0.2}).attribute("PVAC", "SFLOW", {1, 1})
                     .attribute("PVAC", "ZMOM", {0.01}).build();
  auto sb = hostsim::segment_based_set("METHANOL");
  // One acetate segment and one methanol become one alcohol segment and one methyl acetate, first
  // order in each reactant. The polymer does not appear in the stoichiometry; it is named
  // separately as the carrier of the segments.
  sb.stoic(1, {{"VAC-SEG", -1}, {"MEOH", -1}, {"VOH-SEG", 1}, {"MEOAC", 1}})
      .rate_con(1, 2.0e-3, 4.0e7, 0.0).powlaw_exp(1, {{"VAC-SEG", 1}, {"MEOH", 1}})
      .basis(4).phase(2).polymer("PVAC").reference_temperature(333.15);
  auto call = liquid(sb.pack(), s, {{"MEOH", 0.9}, {"MEOAC", 0.05}, {"PVAC", 0.05}});
  run(state, call);
}
BENCHMARK(BM_SegbaMethanolysis);

void BM_SegbaTwentyReactionsTenComponents(benchmark::State& state) {
  hostsim::reset();
  const char* species[] = {"A", "B", "C", "D", "E", "F"};
  for (int i = 0; i < 6; ++i) hostsim::add_component(species[i], 20.0 + 10.0 * i);
  const auto p = hostsim::add_component("P", 30000.0, hostsim::Kind::Polymer);
  const auto r = hostsim::add_component("R", 100.0, hostsim::Kind::Segment);
  const auto e1 = hostsim::add_component("E1", 60.0, hostsim::Kind::Segment);
  const auto e2 = hostsim::add_component("E2", 70.0, hostsim::Kind::Segment);
  polymers({{r, 1}, {e1, 2}, {e2, 2}}, p);
  const auto s = hostsim::stream().flow("P", 0.01).flow("A", 1.0)
                     .attribute("P", "SFRAC", {0.9, 0.05, 0.05}).attribute("P", "SFLOW", {1, 1, 1})
                     .attribute("P", "ZMOM", {0.01}).build();
  // The polymer is left out, so the reactions run between the six species and the three segments,
  // nine names in all. The modulus 9 below must match this count.
  const char* reacting[] = {"A", "B", "C", "D", "E", "F", "R", "E1", "E2"};
  auto sb = hostsim::segment_based_set("TWENTY");
  for (int q = 1; q <= 20; ++q) {
    // The offsets 0, 4 and 2 differ modulo 9, so a, b and c are three different components in each
    // reaction. For q = 1 they give B + F -> 2 D, and for q = 5 the index wraps to give F + A -> 2
    // E1. From q = 10 the species repeat, with other rate constants.
    const std::string a = reacting[q % 9], b = reacting[(q + 4) % 9], c = reacting[(q + 2) % 9];
    sb.stoic(q, {{a, -1}, {b, -1}, {c, 2}})
        .rate_con(q, 1.0e-3 * q, 1.0e7 + 1.0e6 * q, 0.1 * (q % 3))
        .powlaw_exp(q, {{a, 1.0}, {b, 0.5 + 0.1 * (q % 4)}});
  }
  sb.basis(4).phase(2).polymer("P").reference_temperature(350.0);
  auto call = liquid(sb.pack(), s,
                     {{"A", 0.3}, {"B", 0.2}, {"C", 0.15}, {"D", 0.1}, {"E", 0.1}, {"F", 0.1}, {"P", 0.05}});
  run(state, call);
}
BENCHMARK(BM_SegbaTwentyReactionsTenComponents);

}  // namespace
