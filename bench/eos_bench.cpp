// The Sanchez-Lacombe mixture routine as a flash calls it: polystyrene
// (Mn 100 000, from its segment's parameters) with cyclohexane and CO2 at
// 450 K and 5 MPa, the liquid-like root.  Reported per call, with the
// density evaluations per root search.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "eos/sanchez_lacombe_routines.h"
#include "hostsim/hostsim.h"

namespace {

using i32 = std::int32_t;

// Times one equation-of-state call on a fixed ternary mixture, once with few outputs requested and
// once with all codes at 3. The builder loads the parameters into the global host state and
// returns component numbers with mole fractions in matching order; run repeats the call and
// derives its counters from the host's root-solver counts.
struct Case {
  std::array<i32, 3> idx{};
  std::array<double, 3> z{};
};

Case polystyrene_cyclohexane_co2() {
  constexpr double kSeg = 104.15, kMn = 1.0e5;
  hostsim::reset();
  const i32 cyc = hostsim::add_component("CYC6", 84.16);
  const i32 co2 = hostsim::add_component("CO2", 44.01);
  const i32 seg = hostsim::add_component("STY-SEG", kSeg, hostsim::Kind::Segment);
  const i32 ps = hostsim::add_component("PS", kMn, hostsim::Kind::Polymer);
  hostsim::set_sanchez_lacombe(cyc, 497.0, 383.0e6, 902.0);
  hostsim::set_sanchez_lacombe(co2, 283.0, 659.0e6, 1620.0);
  hostsim::set_sanchez_lacombe(seg, 735.0, 357.0e6, 1105.0);
  // The pair parameter is given for the segment, as the pure parameters are; the polymer component
  // itself gets neither.
  hostsim::set_named_pair_param("SLKIJ", co2, seg, 0.03);
  hostsim::PolymersInput input;
  input.segments = {{seg, 1}};
  input.polymers = {ps};
  hostsim::build_polymers_record(input);
  hostsim::set_attribute(ps, "ZMOM", {1.0e-5});
  // One unit mass of polymer: 1e-5 kmol of chains times kMn is 1, and dividing by kSeg gives about
  // 0.0096 of segments, or 960 a chain.
  hostsim::set_attribute(ps, "SFLOW", {1.0e-5 * kMn / kSeg});
  hostsim::set_eos_call({});
  hostsim::record_root_solver_calls(false);
  // 40 wt% polystyrene, 55 wt% cyclohexane, 5 wt% CO2.
  const double n[3] = {0.55 / 84.16, 0.05 / 44.01, 0.40 / kMn};
  // Mass over molar mass gives moles, which are then normalised: about 0.8515 cyclohexane, 0.1480
  // CO2 and 0.0005 polystyrene.
  const double total = n[0] + n[1] + n[2];
  return Case{{cyc, co2, ps}, {n[0] / total, n[1] / total, n[2] / total}};
}

void run(benchmark::State& state, i32 code_phi, i32 code_rest) {
  const Case c = polystyrene_cyclohexane_co2();
  const i32 nset[1] = {1}, n = 3, krw = 5, kiw = 0, kvl = 2, kdiag = 4;
  std::array<double, 3> phi{}, dphi{};
  double h = 0, s = 0, g = 0, v = 0, dh = 0, ds = 0, dg = 0, dv = 0;
  i32 ker = 1;
  // The counts are running totals, so only the difference across the loop belongs to the timed
  // calls.
  const hostsim::RootSolverCounts before = hostsim::root_solver_counts();
  for (auto _ : state) {
    TRV_ESSLP(450.0, 5.0e6, c.z.data(), n, c.idx.data(), krw, kiw, kvl, code_phi, code_rest,
              code_rest, code_rest, code_rest, nset, kdiag, phi.data(), h, s, g, v, dphi.data(),
              dh, ds, dg, dv, ker, nullptr);
    benchmark::DoNotOptimize(phi);
    benchmark::DoNotOptimize(v);
  }
  const hostsim::RootSolverCounts after = hostsim::root_solver_counts();
  const double searches = static_cast<double>(after.searches - before.searches);
  state.counters["roots_per_call"] = searches / static_cast<double>(state.iterations());
  state.counters["evaluations_per_root"] =
      static_cast<double>(after.evaluations - before.evaluations) / searches;
  // Tested after the loop to keep the check out of the timing; ker then holds the status left by
  // the last call.
  if (ker != 1) state.SkipWithError("the root search failed");
}

void BM_EsslpLiquidLnPhi(benchmark::State& state) { run(state, 1, 0); }
void BM_EsslpLiquidEveryCode3(benchmark::State& state) { run(state, 3, 3); }

}  // namespace

BENCHMARK(BM_EsslpLiquidLnPhi)->Name("TRV_ESSLP/PS-CYC6-CO2/liquid/KPHI=1");
BENCHMARK(BM_EsslpLiquidEveryCode3)->Name("TRV_ESSLP/PS-CYC6-CO2/liquid/all-codes-3");
