// PC-SAFT as a flash calls it: polyethylene (Mn 10 000, from its repeat
// segment: m/M 0.0263 kmol/kg, σ 4.0217 Å, ε/k 252.0 K; Gross and Sadowski,
// Ind. Eng. Chem. Res. 41 (2002) 1084) in n-hexane and n-butane (Gross and
// Sadowski, Ind. Eng. Chem. Res. 40 (2001) 1244) at 420 K and 5 MPa, the
// liquid root; and n-butane vapour at 320 K and 0.1 MPa through the pure-
// component routine.  Reported per call, with the root searches per call
// and the density evaluations per root search.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "eos/pcsaft.h"
#include "host/felgra.h"
#include "hostsim/hostsim.h"

namespace {

using i32 = std::int32_t;

struct Case {
  std::array<i32, 3> idx{};
  std::array<double, 3> z{};
  i32 butane = 0;
};

Case polyethylene_hexane_butane() {
  constexpr double kSeg = 28.054, kMn = 1.0e4;
  hostsim::reset();
  hostsim::declare_pcsaft_arrays();
  const i32 hex = hostsim::add_component("NC6", 86.177);
  const i32 but = hostsim::add_component("NC4", 58.123);
  const i32 seg = hostsim::add_component("C2H4-R", kSeg, hostsim::Kind::Segment);
  const i32 pe = hostsim::add_component("PE", kMn, hostsim::Kind::Polymer);
  const double none = hostsim::PcSaft::kMissing;
  hostsim::set_pcsaft(hex, {3.0576, 3.7983, 236.77, none});
  hostsim::set_pcsaft(but, {2.3316, 3.7086, 222.88, none});
  hostsim::set_pcsaft(seg, {none, 4.0217, 252.0, 0.0263});
  hostsim::set_pcsaft(pe, {});
  hostsim::set_critical(hex, 507.6, 30.25e5);
  hostsim::set_critical(but, 425.12, 37.96e5);
  hostsim::PolymersInput input;
  input.segments = {{seg, 1}};
  input.polymers = {pe};
  hostsim::build_polymers_record(input);
  hostsim::set_attribute(pe, "ZMOM", {1.0e-5});
  hostsim::set_attribute(pe, "SFLOW", {1.0e-5 * kMn / kSeg});
  hostsim::set_eos_call(
      {5, static_cast<i32>(trv::eos::pcsaft::scratch_reals(hostsim::ncomp()))});
  hostsim::record_root_solver_calls(false);
  // 30 wt% polyethylene, 60 wt% n-hexane, 10 wt% n-butane.
  const double n[3] = {0.60 / 86.177, 0.10 / 58.123, 0.30 / kMn};
  const double total = n[0] + n[1] + n[2];
  return Case{{hex, but, pe}, {n[0] / total, n[1] / total, n[2] / total}, but};
}

void report(benchmark::State& state, const hostsim::RootSolverCounts& before, i32 ker) {
  const hostsim::RootSolverCounts after = hostsim::root_solver_counts();
  const double searches = static_cast<double>(after.searches - before.searches);
  state.counters["roots_per_call"] = searches / static_cast<double>(state.iterations());
  state.counters["evaluations_per_root"] =
      static_cast<double>(after.evaluations - before.evaluations) / searches;
  if (ker != 1) state.SkipWithError("the root search failed");
}

void run_mixture(benchmark::State& state, i32 code_phi, i32 code_rest) {
  const Case c = polyethylene_hexane_butane();
  const i32 nset[1] = {1}, n = 3, krw = 5, kiw = 0, kvl = 2, kdiag = 4;
  std::array<double, 3> phi{}, dphi{};
  double h = 0, s = 0, g = 0, v = 0, dh = 0, ds = 0, dg = 0, dv = 0;
  i32 ker = 1;
  const hostsim::RootSolverCounts before = hostsim::root_solver_counts();
  for (auto _ : state) {
    TRV_ESPCSF(420.0, 5.0e6, c.z.data(), n, c.idx.data(), krw, kiw, kvl, code_phi, code_rest,
               code_rest, code_rest, code_rest, nset, kdiag, phi.data(), h, s, g, v, dphi.data(),
               dh, ds, dg, dv, ker, nullptr);
    benchmark::DoNotOptimize(phi);
    benchmark::DoNotOptimize(v);
  }
  report(state, before, ker);
}

void BM_EspcsfLiquidLnPhi(benchmark::State& state) { run_mixture(state, 1, 0); }
void BM_EspcsfLiquidEveryCode3(benchmark::State& state) { run_mixture(state, 3, 3); }

void BM_EspcsaButaneVapour(benchmark::State& state) {
  const Case c = polyethylene_hexane_butane();
  const i32 nset[1] = {1}, n = 1, krw = 5, kiw = 0, kvl = 1, kdiag = 4, code = 1;
  const double p = 1.0e5;
  double phi = 0, h = 0, s = 0, g = 0, v = 0, dphi = 0, dh = 0, ds = 0, dg = 0, dv = 0;
  i32 ker = 1;
  const hostsim::RootSolverCounts before = hostsim::root_solver_counts();
  for (auto _ : state) {
    TRV_ESPCSA(320.0, &p, n, &c.butane, krw, kiw, kvl, code, code, code, code, code, nset, kdiag,
               &phi, &h, &s, &g, &v, &dphi, &dh, &ds, &dg, &dv, ker, nullptr);
    benchmark::DoNotOptimize(phi);
    benchmark::DoNotOptimize(v);
  }
  report(state, before, ker);
}

// The emulated solver's share: the same number of solver calls with an F
// that costs nothing (the ideal gas), per root search.
void BM_EmulatedSolverAlone(benchmark::State& state) {
  polyethylene_hexane_butane();
  const std::array<i32, 2> model = {0, 0};
  for (auto _ : state) {
    i32 status = 4, dswitch = 1;
    double v = 1.0, f = 1e35, dfdv = 1e35;
    const double bound = 0.01, scale = 0.1, start = 0.5, t = 320.0, pr = 1.0e5, gas = 8314.46;
    const i32 kdiag = 4;
    FGR_VPROOT(status, dswitch, bound, scale, start, t, pr, v, f, dfdv, model.data(), kdiag);
    while (status >= 1 && status <= 3) {
      f = gas * t / v;
      dfdv = -f / v;
      FGR_VPROOT(status, dswitch, bound, scale, start, t, pr, v, f, dfdv, model.data(), kdiag);
    }
    benchmark::DoNotOptimize(v);
  }
}

}  // namespace

BENCHMARK(BM_EspcsfLiquidLnPhi)->Name("TRV_ESPCSF/PE-NC6-NC4/liquid/KPHI=1");
BENCHMARK(BM_EspcsfLiquidEveryCode3)->Name("TRV_ESPCSF/PE-NC6-NC4/liquid/all-codes-3");
BENCHMARK(BM_EspcsaButaneVapour)->Name("TRV_ESPCSA/NC4/vapour/all-codes-1");
BENCHMARK(BM_EmulatedSolverAlone)->Name("FGR_VPROOT/ideal-gas/one-search");
