// The polymer SRK mixture routine as a flash calls it: polystyrene (Mn
// 52 000) in cyclohexane with carbon dioxide at 420 K and 5 MPa, the
// liquid-like root, with a fixed ln γ array from the host.  Reported per
// call, with the density evaluations per root search.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "eos/polymer_srk.h"
#include "hostsim/hostsim.h"

namespace {

using i32 = std::int32_t;

// One fixed state is evaluated repeatedly, and the root solver's running totals are read before
// and after the loop to turn the work done into averages. The case holds component indices, mole
// fractions and the ln γ array in matching order, and building it also resets and fills the
// emulated host, so it must be built before the loop starts. The two benchmarks differ just in the
// calculation codes they pass.
struct Case {
  std::array<i32, 3> idx{};
  std::array<double, 3> z{};
  std::vector<double> ln_gamma;
};

Case polystyrene_cyclohexane_co2() {
  // The chain length ties the attributes together: SFLOW is 1.0e-4 × 500 = 0.05 against a ZMOM of
  // 1.0e-4, so a chain has 500 segments and a mass of 500 × 104.15 = 52 075.
  constexpr double kSeg = 104.15, kDpn = 500.0;
  hostsim::reset();
  const i32 cyc = hostsim::add_component("CYC6", 84.16);
  const i32 co2 = hostsim::add_component("CO2", 44.01);
  const i32 seg = hostsim::add_component("STY-SEG", kSeg, hostsim::Kind::Segment);
  const i32 ps = hostsim::add_component("PS", kSeg, hostsim::Kind::Polymer);
  hostsim::set_srk(cyc, {553.5, 4.07e6, 0.212});
  hostsim::set_srk(co2, {304.1, 7.38e6, 0.225});
  hostsim::set_srk(ps, {900.0, 1.2e6, 0.9});
  hostsim::PolymersInput input;
  input.segments = {{seg, 1}};
  input.polymers = {ps};
  hostsim::build_polymers_record(input);
  hostsim::set_attribute(ps, "ZMOM", {1.0e-4});
  hostsim::set_attribute(ps, "SFLOW", {1.0e-4 * kDpn});
  // The scratch space is sized for three components, the n that run passes, and the 5 equals run's
  // krw; change them together.
  hostsim::set_eos_call({5, trv::eos::polymer_srk::kScratchArrays * 3});
  hostsim::record_root_solver_calls(false);
  // Apparent (segment-based) mole fractions; ln γ on that basis.
  return Case{{cyc, co2, ps},
              {0.55, 0.05, 0.40},
              hostsim::ln_gamma_array({0.05, 0.9, -1.2}, {-2e-4, -3e-3, 1e-3}, {1e-6, 1e-5, -4e-6})};
}

void run(benchmark::State& state, i32 code_phi, i32 code_rest) {
  const Case c = polystyrene_cyclohexane_co2();
  const i32 nset[1] = {1}, n = 3, krw = 5, kiw = 0, kvl = 2, kdiag = 4;
  const i32 alpha_option = 1, letter = 2, rule = 3;
  std::array<double, 3> phi{}, dphi{};
  double h = 0, s = 0, g = 0, v = 0, dh = 0, ds = 0, dg = 0, dv = 0;
  i32 ker = 0;
  const hostsim::RootSolverCounts before = hostsim::root_solver_counts();
  for (auto _ : state) {
    // code_phi fills the first code position and code_rest the four after it, so (1, 0) requests
    // one property and (3, 3) gives the same code to all five.
    TRV_ES40(420.0, 5.0e6, c.z.data(), n, c.idx.data(), krw, kiw, kvl, code_phi, code_rest,
             code_rest, code_rest, code_rest, nset, kdiag, alpha_option, letter, rule, phi.data(),
             h, s, g, v, dphi.data(), dh, ds, dg, dv, ker, c.ln_gamma.data());
    benchmark::DoNotOptimize(phi);
    benchmark::DoNotOptimize(v);
  }
  const hostsim::RootSolverCounts after = hostsim::root_solver_counts();
  // The host's counts are running totals, so the differences belong to this loop alone. For
  // example, 1000 iterations that add 1000 searches and 8000 evaluations give 1 root per call and
  // 8 evaluations per root.
  const double searches = static_cast<double>(after.searches - before.searches);
  state.counters["roots_per_call"] = searches / static_cast<double>(state.iterations());
  state.counters["evaluations_per_root"] =
      static_cast<double>(after.evaluations - before.evaluations) / searches;
  if (!hostsim::protocol_errors().empty()) state.SkipWithError("protocol error");
}

void BM_Es40LiquidLnPhi(benchmark::State& state) { run(state, 1, 0); }
void BM_Es40LiquidEveryCode3(benchmark::State& state) { run(state, 3, 3); }

}  // namespace

BENCHMARK(BM_Es40LiquidLnPhi)->Name("TRV_ES40/PS-CYC6-CO2/liquid/KPHI=1");
BENCHMARK(BM_Es40LiquidEveryCode3)->Name("TRV_ES40/PS-CYC6-CO2/liquid/all-codes-3");
