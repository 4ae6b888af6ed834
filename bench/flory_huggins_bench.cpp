// The property monitor with the Flory-Huggins models and the property front
// ends: one request of the host, per call and per listed component, for
// polystyrene in two solvents and a three-segment copolymer in the same.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"
#include "properties/flory_huggins.h"
#include "properties/property_monitor.h"

namespace {

using i32 = std::int32_t;

// Times single property-monitor requests for five models on a homopolymer and a three-segment
// copolymer, each in the same two solvents at the same mole fractions. A builder resets the host,
// registers components and the polymer record, and hands over to complete for the parameters; run
// then declares the call and repeats it. All parameters sit in global host state, so building must
// end before run begins, and the differences between the two systems come from the polymer alone.
struct System {
  std::vector<i32> idx;
  std::vector<double> x;
};

// The polymer's volume and enthalpy parameters (a melt above its Tg), the
// solvents' host data, χ and the concentration-dependent parameters of
// every pair.
void complete(const std::vector<i32>& solvents, i32 pol) {
  // Each entry is a parameter array and its number of elements per component. The arrays are first
  // filled with kNone, so whatever is not set below stays marked as absent. The per passed to set
  // must agree with this table.
  const struct {
    int word, per;
  } arrays[] = {{574, 4}, {575, 4}, {576, 5}, {544, 1}, {543, 1}, {595, 9}, {694, 1},
                {577, 1}, {578, 1}, {539, 6}, {538, 6}, {695, 1}, {541, 1}, {542, 1}};
  for (const auto& a : arrays) hostsim::fill_param(a.word, hostsim::kNone, {a.per, 1});
  const double mw = hostsim::component_info(pol).mw;
  auto set = [&](int word, double v, int e = 1, int per = 1) {
    // Writes element e for the polymer only; the solvents get their data through the host helpers
    // further down.
    hostsim::set_param(word, pol, v, e, 1, {per, 1});
  };
  set(543, 373.0);
  set(574, 1.0e3 / mw, 1, 4);
  set(574, 6.0e-4, 2, 4);
  set(694, -2.0e4 * mw);
  set(577, -6.0e3 * mw);
  set(539, 1.8e3 * mw, 1, 6);
  // Zero is a real value here, unlike kNone: elements 2 to 4 become zero while 5 and 6 stay
  // absent.
  for (int e = 2; e <= 4; ++e) set(539, 0.0, e, 6);
  std::vector<i32> all = solvents;
  all.push_back(pol);
  for (i32 s : solvents) {
    hostsim::set_ideal_gas(s, {3.0e7, 3.6e5, 1.3e5});
    hostsim::set_vapour_pressure(s, {21.0, 3300.0, -60.0});
    hostsim::set_liquid_volume(s, 0.11, 1.3e-4);
  }
  // Visits each unordered pair once and skips a component with itself: two solvents and the
  // polymer give three pairs.
  for (i32 i : all)
    for (i32 j : all)
      if (i < j) {
        hostsim::set_fh_chi(i, j, 0.2, 100.0);
        hostsim::set_fh_concentration(i, j, {0.2, 0.05, 100.0, 1.0, 0.2});
      }
  for (i32 c : all) hostsim::set_fh_size(c, 1.0, 1.0);
  // Both calls come last, after the parameters are stored and the caller has built the polymer
  // record. Put new parameters above them.
  TRV_FH01I(1);
  TRV_GMFHI(1);
}

System homopolymer_in_two_solvents() {
  using hostsim::Kind;
  hostsim::reset();
  const i32 eb = hostsim::add_component("EB", 106.17), tol = hostsim::add_component("TOL", 92.14);
  const i32 seg = hostsim::add_component("STY-SEG", 104.15, Kind::Segment);
  const i32 ps = hostsim::add_component("PS", 41660.0, Kind::Polymer);
  hostsim::build_polymers_record({{{seg, 1}}, {ps}, {}, {}, 0});
  hostsim::set_attribute(ps, "ZMOM", {0.001});
  // 0.4 / 0.001 = 400 segments a chain, and 400 x 104.15 = 41660, the molar mass registered above.
  hostsim::set_attribute(ps, "SFLOW", {0.4});
  complete({eb, tol}, ps);
  return {{eb, tol, ps}, {0.6, 0.39, 0.01}};
}

System copolymer_in_two_solvents() {
  using hostsim::Kind;
  hostsim::reset();
  const i32 eb = hostsim::add_component("EB", 106.17), tol = hostsim::add_component("TOL", 92.14);
  hostsim::PolymersInput in;
  const char* segments[] = {"STY-SEG", "MMA-SEG", "BA-SEG"};
  const double smw[] = {104.15, 100.12, 128.17};
  for (int k = 0; k < 3; ++k) in.segments.push_back({hostsim::add_component(segments[k], smw[k], Kind::Segment), 1});
  const i32 pol = hostsim::add_component("TERPOL", 33300.0, Kind::Polymer);
  in.polymers = {pol};
  hostsim::build_polymers_record(in);
  hostsim::set_attribute(pol, "ZMOM", {0.001});
  // One value per segment, in the order they were pushed into in.segments: 120, 100 and 80 units a
  // chain, 300 in all.
  hostsim::set_attribute(pol, "SFLOW", {0.12, 0.1, 0.08});
  complete({eb, tol}, pol);
  return {{eb, tol, pol}, {0.6, 0.39, 0.01}};
}

void run(benchmark::State& state, const System& sys, i32 model, i32 basis = 2) {
  hostsim::PropertyCallInput input;
  input.n = static_cast<i32>(sys.idx.size());
  input.options = {basis};
  const i32 nc = hostsim::ncomp();
  // Sized by registered components, segments included: the homopolymer case has 4 and needs 32 +
  // 44 + 1 = 77 reals, the copolymer case has 6 and needs 139.
  input.real_scratch = 2 * nc * nc + 11 * nc + 1;
  input.int_scratch = nc;
  hostsim::set_property_call(input);
  std::vector<double> res(2 * sys.idx.size()), scratch(8 * static_cast<std::size_t>(nc));
  // The second flag is 0 for model 317 and 1 for the other models run here.
  const std::array<i32, 2> flags = {1, model == 317 ? 0 : 1};
  const double t = 420.0, p = 1.0e5, unused = 0.0;
  double a14 = 0.0, res2 = 0.0;
  for (auto _ : state) {
    TRV_MDMON7(model, sys.idx.data(), t, p, &unused, sys.x.data(), &unused, flags.data(), 1,
               scratch.data(), scratch.data(), res.data(), &res2, &a14);
    benchmark::DoNotOptimize(res.data());
    benchmark::ClobberMemory();
  }
  if (hostsim::property_status() != 0) state.SkipWithError("KER");
  const double n = static_cast<double>(sys.idx.size());
  // The rate counts components over all iterations and is then inverted to time per component: a
  // 600 ns call on three components reports 200 ns.
  state.counters["per_component"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_317_Basis2_Homopolymer(benchmark::State& s) { run(s, homopolymer_in_two_solvents(), 317, 2); }
void BM_317_Basis3_Homopolymer(benchmark::State& s) { run(s, homopolymer_in_two_solvents(), 317, 3); }
// Without a basis argument the default of 2 applies; only the 317 benchmarks compare two bases.
void BM_302_Homopolymer(benchmark::State& s) { run(s, homopolymer_in_two_solvents(), 302); }
void BM_305_Homopolymer(benchmark::State& s) { run(s, homopolymer_in_two_solvents(), 305); }
void BM_306_Homopolymer(benchmark::State& s) { run(s, homopolymer_in_two_solvents(), 306); }
void BM_321_Homopolymer(benchmark::State& s) { run(s, homopolymer_in_two_solvents(), 321); }
void BM_317_Basis2_Copolymer(benchmark::State& s) { run(s, copolymer_in_two_solvents(), 317, 2); }
void BM_317_Basis3_Copolymer(benchmark::State& s) { run(s, copolymer_in_two_solvents(), 317, 3); }
void BM_302_Copolymer(benchmark::State& s) { run(s, copolymer_in_two_solvents(), 302); }
void BM_305_Copolymer(benchmark::State& s) { run(s, copolymer_in_two_solvents(), 305); }
void BM_306_Copolymer(benchmark::State& s) { run(s, copolymer_in_two_solvents(), 306); }
void BM_321_Copolymer(benchmark::State& s) { run(s, copolymer_in_two_solvents(), 321); }
BENCHMARK(BM_317_Basis2_Homopolymer);
BENCHMARK(BM_317_Basis3_Homopolymer);
BENCHMARK(BM_302_Homopolymer);
BENCHMARK(BM_305_Homopolymer);
BENCHMARK(BM_306_Homopolymer);
BENCHMARK(BM_321_Homopolymer);
BENCHMARK(BM_317_Basis2_Copolymer);
BENCHMARK(BM_317_Basis3_Copolymer);
BENCHMARK(BM_302_Copolymer);
BENCHMARK(BM_305_Copolymer);
BENCHMARK(BM_306_Copolymer);
BENCHMARK(BM_321_Copolymer);

}  // namespace
