// SAFT as a flash calls it, beside the PC-SAFT case of pcsaft_bench.cpp:
// polyethylene (Mn 10 000) in n-hexane and n-butane, 30/60/10 wt%, at 420 K
// and 5 MPa, the liquid root, through the host's call (the locator and the
// host's Mn and true mole fractions once, outside the timed loop).  n-butane:
// Huang and Radosz, Ind. Eng. Chem. Res. 29 (1990) 2284; n-hexane the same
// alkane series' values; polyethylene a chain of m/M 0.05 kmol/kg, v⁰⁰ 12
// mL/mol, u⁰/k 216 K, e/k 10 K.
//
// Counters: root searches per call, density evaluations per root search, and
// the calls of exp, log (with log1p), pow and cbrt per call, counted by
// wrapping those functions at link time (the emulated root solver's share
// included).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "eos/saft.h"
#include "hostsim/hostsim.h"
#include "hostsim/saft.h"

extern "C" {
double __real_exp(double);
double __real_log(double);
double __real_log1p(double);
double __real_pow(double, double);
double __real_cbrt(double);
}

namespace {

using i32 = std::int32_t;

struct MathCalls {
  long exp = 0, log = 0, pow = 0, cbrt = 0;
} calls;

hostsim::SaftCall polyethylene_hexane_butane() {
  constexpr double kSeg = 28.054, kMn = 1.0e4;
  hostsim::reset();
  const i32 hex = hostsim::add_component("NC6", 86.177);
  const i32 but = hostsim::add_component("NC4", 58.123);
  const i32 seg = hostsim::add_component("C2H4-R", kSeg, hostsim::Kind::Segment);
  const i32 pe = hostsim::add_component("PE", kMn, hostsim::Kind::Polymer);
  hostsim::set_saft(hex, {4.724, 0.012475, 202.72, 10.0});
  hostsim::set_saft(but, {3.458, 0.012599, 195.11, 10.0});
  hostsim::set_saft(pe, {0.05 * kMn, 0.012, 216.0, 10.0});
  hostsim::set_critical(hex, 507.6, 30.25e5);
  hostsim::set_critical(but, 425.12, 37.96e5);
  hostsim::PolymersInput input;
  input.segments = {{seg, 1}};
  input.polymers = {pe};
  hostsim::build_polymers_record(input);
  hostsim::set_attribute(pe, "ZMOM", {1.0e-5});
  hostsim::set_attribute(pe, "SFLOW", {1.0e-5 * kMn / kSeg});
  hostsim::record_root_solver_calls(false);
  TRV_ESSFTI(1);
  const double n[3] = {0.60 / 86.177, 0.10 / 58.123, 0.30 / kMn};
  const double total = n[0] + n[1] + n[2];
  hostsim::SaftCall c;
  c.t = 420.0;
  c.p = 5.0e6;
  c.idx = {hex, but, pe};
  c.z = {n[0] / total, n[1] / total, n[2] / total};
  c.kvl = 2;
  c.assemble(TRV_SFTHLP);
  return c;
}

void run(benchmark::State& state, i32 code_phi, i32 code_rest) {
  hostsim::SaftCall c = polyethylene_hexane_butane();
  c.codes(code_rest);
  c.kphi = code_phi;
  const hostsim::RootSolverCounts before = hostsim::root_solver_counts();
  const MathCalls m0 = calls;
  for (auto _ : state) {
    c.invoke(TRV_ESSAFT);
    benchmark::DoNotOptimize(c.phi.data());
    benchmark::DoNotOptimize(c.v);
  }
  const hostsim::RootSolverCounts after = hostsim::root_solver_counts();
  const auto per_call = [&](long k) {
    return static_cast<double>(k) / static_cast<double>(state.iterations());
  };
  const double searches = static_cast<double>(after.searches - before.searches);
  state.counters["roots_per_call"] = per_call(after.searches - before.searches);
  state.counters["evaluations_per_root"] =
      static_cast<double>(after.evaluations - before.evaluations) / searches;
  state.counters["exp_per_call"] = per_call(calls.exp - m0.exp);
  state.counters["log_per_call"] = per_call(calls.log - m0.log);
  state.counters["pow_per_call"] = per_call(calls.pow - m0.pow);
  state.counters["cbrt_per_call"] = per_call(calls.cbrt - m0.cbrt);
  if (c.ker != 7) state.SkipWithError("the root search failed");
}

void BM_EssaftLiquidLnPhi(benchmark::State& state) { run(state, 1, 0); }
void BM_EssaftLiquidEveryCode3(benchmark::State& state) { run(state, 3, 3); }

}  // namespace

extern "C" {
double __wrap_exp(double x) {
  ++calls.exp;
  return __real_exp(x);
}
double __wrap_log(double x) {
  ++calls.log;
  return __real_log(x);
}
double __wrap_log1p(double x) {
  ++calls.log;
  return __real_log1p(x);
}
double __wrap_pow(double x, double y) {
  ++calls.pow;
  return __real_pow(x, y);
}
double __wrap_cbrt(double x) {
  ++calls.cbrt;
  return __real_cbrt(x);
}
}

BENCHMARK(BM_EssaftLiquidLnPhi)->Name("TRV_ESSAFT/PE-NC6-NC4/liquid/KPHI=1");
BENCHMARK(BM_EssaftLiquidEveryCode3)->Name("TRV_ESSAFT/PE-NC6-NC4/liquid/all-codes-3");
