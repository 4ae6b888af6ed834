// Electrolyte polymer NRTL (model 320) through the monitor with the
// physical norbel: time per call, and the share of it spent inside the
// host's electrolyte routines (counter host_ns, with argument 1).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "hostsim/hostsim.h"
#include "properties/property_monitor.h"

namespace {

using i32 = std::int32_t;

// Times the property monitor on two electrolyte mixtures that contain a polymer. Each builder
// resets the simulated host, registers components and parameters there, and returns a System
// describing just the mixture; run then sizes the work arrays and repeats one call on fixed
// inputs. The components live in global host state, so a builder must finish before run starts.
// The four lists hold 1-based positions in idx, not component numbers.
struct System {
  std::vector<i32> idx;
  std::vector<double> x;
  std::vector<i32> solvents, solutes, cations, anions;
};

// Sets both orders of a pair, with different values: components 1 and 4 get -0.3 and 120 one way,
// 0.3 and 30 the other.
void all_pairs(const std::vector<i32>& comps) {
  for (i32 i : comps)
    for (i32 j : comps)
      if (i != j) hostsim::set_nrtl(i, j, {0.1 * (i - j), 30.0 * j, 0.3, 0.0, 0.0, 0.0});
}

void water_and_salt(i32 w, i32 na, i32 cl) {
  hostsim::set_charge(na, 1.0);
  hostsim::set_charge(cl, -1.0);
  hostsim::set_formula(w, "H2O");
  hostsim::set_electrolyte_solvent(w, 78.38, 18.015 / 997.05);
}

// (a) Water, Na+, Cl- and a neutral homopolymer: four species.
System salt_and_homopolymer() {
  using hostsim::Kind;
  hostsim::reset();
  const i32 w = hostsim::add_component("WATER", 18.015);
  const i32 na = hostsim::add_component("NA+", 22.99), cl = hostsim::add_component("CL-", 35.45);
  const i32 seg = hostsim::add_component("EO-SEG", 44.05, Kind::Segment);
  const i32 peg = hostsim::add_component("PEG", 4405.0, Kind::Polymer);
  hostsim::build_polymers_record({{{seg, 1}}, {peg}, {}, {}, 0});
  hostsim::set_attribute(peg, "ZMOM", {0.01});
  // SFLOW over ZMOM gives 1.0 / 0.01 = 100 segments a chain, and 100 x 44.05 is the 4405
  // registered as the molar mass; change them together.
  hostsim::set_attribute(peg, "SFLOW", {1.0});
  water_and_salt(w, na, cl);
  all_pairs({w, seg});
  return {{w, na, cl, peg}, {0.9, 0.03, 0.03, 0.04}, {1}, {}, {2}, {3}};
}

// (b) Water, ethylene glycol, a cationic copolymer of three segments and
// Cl-: six species.
System glycol_and_polyelectrolyte() {
  using hostsim::Kind;
  hostsim::reset();
  const i32 w = hostsim::add_component("WATER", 18.015);
  const i32 eg = hostsim::add_component("EG", 62.07);
  const i32 na = hostsim::add_component("NA+", 22.99), cl = hostsim::add_component("CL-", 35.45);
  const i32 s1 = hostsim::add_component("AM-SEG", 71.08, Kind::Segment);
  const i32 s2 = hostsim::add_component("VP-SEG", 111.14, Kind::Segment);
  const i32 s3 = hostsim::add_component("DAD-SEG", 126.22, Kind::Segment);
  const i32 pol = hostsim::add_component("PCAT", 20000.0, Kind::Polymer);
  hostsim::build_polymers_record({{{s1, 1}, {s2, 1}, {s3, 1}}, {pol}, {}, {}, 0});
  hostsim::set_attribute(pol, "ZMOM", {0.001});
  hostsim::set_attribute(pol, "SFLOW", {0.08, 0.05, 0.03});
  water_and_salt(w, na, cl);
  hostsim::set_charge(s3, 1.0);
  hostsim::set_charge(pol, 1.0);
  hostsim::set_electrolyte_solvent(eg, 37.7, 62.07 / 1113.0);
  // The charged segment s3 is left out, so pair parameters join uncharged components only: 4 x 3 =
  // 12 ordered pairs.
  all_pairs({w, eg, s1, s2});
  // The polymer is the cation here, at position 3. NA+ is not in the mixture but still counts in
  // ncomp(), and so in the scratch sizes.
  return {{w, eg, pol, cl}, {0.8, 0.12, 0.02, 0.06}, {1, 2}, {}, {3}, {4}};
}

void run(benchmark::State& state, const System& sys) {
  hostsim::use_electrolyte_physics();
  hostsim::record_norbel_calls(false);
  hostsim::PropertyCallInput in;
  in.n = static_cast<i32>(sys.idx.size());
  in.lists = {sys.solvents, sys.solutes, sys.cations, sys.anions, {}};
  const i32 p9 = hostsim::ncomp();
  in.p9 = p9;
  // Scratch follows the registered components, not the mixture: 5 in case (a) give 250 + 200 + 200
  // + 100 = 750 reals, 8 in case (b) give 1956.
  in.w10 = 2 * p9 * p9 * p9 + 8 * p9 * p9 + 40 * p9 + 100;
  in.w11 = 20 * p9 + 20;
  hostsim::set_property_call(in);
  // The extra element keeps res2 from being empty when there are no solutes, as in both systems
  // here.
  std::vector<double> res(2 * sys.idx.size()), res2(2 * sys.solvents.size() * sys.solutes.size() + 1);
  const std::array<i32, 2> flags = {1, 0};
  const double t = 298.15, p = 1.0e5, unused = 0.0;
  double a14 = 0.0;
  double* w10 = hostsim::property_w10();
  double* w11 = reinterpret_cast<double*>(hostsim::property_w11());
  hostsim::time_norbel(state.range(0) != 0);
  for (auto _ : state) {
    TRV_MDMON7(320, sys.idx.data(), t, p, &unused, sys.x.data(), &unused, flags.data(), 1, w10,
               w11, res.data(), res2.data(), &a14);
    benchmark::DoNotOptimize(res.data());
    benchmark::ClobberMemory();
  }
  if (state.range(0) != 0) {
    const double host_ns = 1e9 * hostsim::norbel_seconds() / static_cast<double>(state.iterations());
    state.counters["host_ns"] = host_ns;
    state.SetLabel("host timed");
  }
  // The switch is host state that outlives this run, so it is cleared before another benchmark
  // starts.
  hostsim::time_norbel(false);
}

void BM_MDMON7_320_SaltAndHomopolymer(benchmark::State& s) { run(s, salt_and_homopolymer()); }
void BM_MDMON7_320_GlycolAndPolyelectrolyte(benchmark::State& s) {
  run(s, glycol_and_polyelectrolyte());
}
// Argument 0: the call alone; 1: with the time inside norbel measured.
BENCHMARK(BM_MDMON7_320_SaltAndHomopolymer)->Arg(0)->Arg(1);
BENCHMARK(BM_MDMON7_320_GlycolAndPolyelectrolyte)->Arg(0)->Arg(1);

}  // namespace
