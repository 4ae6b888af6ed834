// TRV_IONI per rate evaluation: the example host's living styrene set (one
// active-species type, direct initiation and propagation), and two types
// with every kind but COUPLING, then with COUPLING in place of ASSOCIATION.
#include <benchmark/benchmark.h>

#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/ionic/entry.h"
#include "tests/kinetics/ionic/ionic_case.h"

namespace {

// Times repeated rate evaluations of the ionic kinetics on a small living system and on a large
// two-type system. Each benchmark describes components, reactions and a polymer state, then passes
// them to run, which prepares one call and repeats it on the same object. Rate constants share the
// remaining three parameters and differ only in k0.
hostsim::Rate rate(double k0) { return {k0, 2.0e7, 0.0, 300.0}; }

void run(benchmark::State& state, const iotest::Case& c, const hostsim::PackedSet& set,
         const iotest::State& st) {
  iotest::Result r = c.run(set, st);  // builds the call once
  for (auto _ : state) {
    r.call.call(TRV_IONI);
    benchmark::DoNotOptimize(r.call.component_rates.data());
    benchmark::ClobberMemory();
  }
  // Looked at once after the loop, so the test adds nothing to the measured time.
  if (!hostsim::protocol_errors().empty()) state.SkipWithError("host protocol error");
}

void BM_IoniLivingStyrene(benchmark::State& state) {
  trv::kinetics::IOCIPP();
  iotest::Case c;
  c.v = 0.5;
  c.components({{"SBULI", 64.06}, {"STY", 104.15}, {"THF", 72.11}}, {{"STY-SEG", 104.15}}, 104.15);
  auto set = hostsim::ionic_set("ANIONIC");
  set.species('B', "SBULI").monomer("STY", "STY-SEG").polymer("PS").sites(1);
  set.direct_initiation(1, "SBULI", "STY", rate(1.0e4), 0).propagation(1, "STY-SEG", "STY", rate(160.0));
  iotest::State st;
  st.amount = {{"SBULI", 1e-4}, {"STY", 0.5}, {"THF", 1.0}, {"PS", 0.5}};
  // This assignment replaces the whole set of chain attributes, so it must come before the
  // individual values below.
  st.polymer = iotest::zero_chains(1, 1);
  st.polymer["LSEFLOW"] = {1e-3};
  st.polymer["LSSFLOW"] = {0.5};
  st.polymer["SSFLOW"] = {0.5};
  st.polymer["SZMOM"] = {1e-3};
  // With 0.5 segments in 1e-3 chains the mean length is 500; the second moment gives 300 / 0.5 =
  // 600 by weight, a ratio of 1.2.
  st.polymer["SSMOM"] = {300.0};
  st.polymer["LSSMOM"] = {300.0};
  run(state, c, set.pack(), st);
}
BENCHMARK(BM_IoniLivingStyrene);

// range(0): 1 with COUPLING in place of ASSOCIATION.
void BM_IoniTwoTypesEveryKind(benchmark::State& state) {
  trv::kinetics::IOCIPP();
  iotest::Case c;
  iotest::every_kind_components(c);
  auto set = iotest::every_kind_set();
  set.init_dissoc("DIMER", "BULI", rate(0.3), rate(2.0), 2);
  for (int s = 1; s <= 2; ++s) {
    set.ionization(s, "BULI", "COI", rate(0.5), rate(40.0), 1, 1);
    for (const char* m : {"STY", "BD"}) {
      set.p0_initiation(s, m, rate(7.0)).direct_initiation(s, "BULI", m, rate(3.0), 1);
      set.reinitiation(s, m, rate(4.0));
    }
    for (const char* g : {"STY-SEG", "BD-SEG"}) {
      for (const char* m : {"STY", "BD"})
        set.propagation(s, g, m, rate(50.0)).monomer_transfer(s, g, m, rate(0.6)).assisted_exchange(
            s, g, 3 - s, m, rate(0.4));
      // 3 - s names the other type, 2 for 1 and 1 for 2, so the exchanges are entered in both
      // directions.
      set.chain_exchange(s, g, 3 - s, "STY-SEG", rate(90.0));
      set.agent_exchange(s, g, 3 - s, "AGD", rate(20.0), rate(15.0), 1);
      set.spontaneous_exchange(s, g, 3 - s, rate(2.0), rate(300.0), 1);
      set.spontaneous_transfer(s, g, rate(0.8)).agent_transfer(s, g, "AGE", rate(5.0), 1.5);
      set.counterion_termination(s, g, rate(9.0), 1).agent_termination(s, g, "AGF", rate(3.0), 0.5);
      // Entered per type and segment, four times in all, when the argument is 0.
      if (state.range(0) == 0) set.association(s, g, rate(60.0), rate(4.0));
    }
    // Outside the segment loop, so it is entered once per type: (1, 1, 2) and (2, 2, 1).
    if (state.range(0) != 0) set.coupling(s, s, 3 - s, rate(30.0), rate(1.0));
  }
  // Both variants start from the same state, so their times differ through the reaction set alone.
  run(state, c, set.pack(), iotest::every_kind_state());
}
BENCHMARK(BM_IoniTwoTypesEveryKind)->Arg(0)->Arg(1);

}  // namespace
