// TRV_ZNAT per rate evaluation: one site type with ethylene and the example
// host's kinds (activation by TEA, initiation, propagation, transfer to
// monomer, H2 and TEA, spontaneous deactivation), and four site types with
// ethylene/1-hexene and every kind.  The counter "entries" is the number of
// compact rate-parameter entries the call gathers and evaluates.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/vantry.h"
#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/zieglernatta/entry.h"

namespace {

using hostsim::i32;
using hostsim::Rate;

// Only the first rate value differs between reactions; the other three are the same throughout the
// benchmark.
Rate rate(double k0) { return {k0, 3.0e7, 1.0, 343.15}; }

struct Case {
  hostsim::PackedSet set;
  std::vector<double> stream;
};

// Components, the POLYMERS record with nsite site types, and a stream in
// which every state is positive.
Case build(i32 nsite, bool every_kind) {
  // The simulated host is shared state, and the benchmark library may call a benchmark function
  // several times, so each build resets it before registering components. Otherwise the one-site
  // and four-site set-ups would pile up on each other.
  hostsim::reset();
  trv::kinetics::ZNCIPP();
  struct C {
    const char* id;
    double mw, vl, flow;
    hostsim::Kind kind = hostsim::Kind::Conventional;
  };
  const std::vector<C> cs = {
      {"CAT", 500.0, 0.25, 1e-4},      {"TEA", 114.17, 0.14, 5e-3},    {"C2H4", 28.05, 0.08, 0.6},
      {"C6H12", 84.16, 0.14, 0.15},    {"C2-SEG", 28.05, 0.03, 0.0, hostsim::Kind::Segment},
      {"C6-SEG", 84.16, 0.09, 0.0, hostsim::Kind::Segment},
      {"TDB-SEG", 28.05, 0.03, 0.0, hostsim::Kind::Segment},
      {"H2", 2.016, 0.03, 0.02},       {"HEXANE", 86.18, 0.14, 7.0},   {"DEZ", 123.5, 0.10, 1e-3},
      {"H2O", 18.015, 0.018, 1e-6},    {"TEA-OH", 130.2, 0.14, 1e-6},  {"DIBP", 278.3, 0.26, 1e-4},
      {"MGCL2", 95.21, 0.04, 1e-5},    {"PE", 28.05, 0.03, 2.0, hostsim::Kind::Polymer},
  };
  for (const C& c : cs) hostsim::set_liquid_volume(hostsim::add_component(c.id, c.mw, c.kind), c.vl);
  const i32 pe = hostsim::component("PE"), cat = hostsim::component("CAT");
  // Must equal the number of entries in in.segments below and the nseg in run(), because it sizes
  // the attributes held per site and segment.
  const i32 nseg = 3;
  for (const char* a : {"SZMOM", "SSMOM", "STMOM", "LSSMOM", "SLCB", "SATFLOW"}) hostsim::add_attribute(pe, a, nsite);
  // These hold one element per site type and segment: 3 elements for one site type, 12 for four.
  // The vectors given to the stream in run() use the same lengths.
  for (const char* a : {"SSFLOW", "LSSFLOW", "LSEFLOW"}) hostsim::add_attribute(pe, a, nsite * nseg);
  hostsim::add_attribute(cat, "CPSFLOW", 1);
  hostsim::add_attribute(cat, "CVSFLOW", nsite);
  hostsim::add_attribute(cat, "CISFLOW", nsite);
  hostsim::add_attribute(cat, "CDSFLOW", 1);
  hostsim::PolymersInput in;
  in.segments = {{hostsim::component("C2-SEG"), 1}, {hostsim::component("C6-SEG"), 1},
                 {hostsim::component("TDB-SEG"), 2}};
  in.polymers = {pe};
  in.catalysts = {{cat, 0.4}};
  in.nsite = nsite;
  // Comes after the components are registered, since the input holds component numbers looked up
  // by name.
  hostsim::build_polymers_record(in);

  auto zn = hostsim::ziegler_natta_set("ZN-BENCH");
  zn.sites(nsite).catalyst("CAT").cocatalyst("TEA").monomer("C2H4").hydrogen("H2").polymer("PE");
  zn.segment_of("C2H4", "C2-SEG");
  // These two lists drive the reaction loops below. With ethylene alone they give one end-monomer
  // pair per site type; with 1-hexene added they give 2 x 2 = 4.
  std::vector<const char*> monomers = {"C2H4"}, ends = {"C2-SEG"};
  if (every_kind) {
    zn.monomer("C6H12").segment_of("C6H12", "C6-SEG").agent("DEZ").solvent("HEXANE").poison("H2O");
    zn.poisoning_product("TEA-OH").donor("DIBP").tdb_segment("TDB-SEG").site_former("MGCL2");
    monomers.push_back("C6H12");
    ends.push_back("C6-SEG");
    for (int kind = 1; kind <= 28; ++kind) zn.declared(kind, 1);
  } else {
    zn.solvent("HEXANE");
    // These are exactly the kinds that the site loop adds before its early continue, so a reaction
    // added there for this case needs its kind listed here.
    for (int kind : {2, 6, 7, 8, 12, 13, 21}) zn.declared(kind, 1);
  }
  // Ethylene alone gives 7 reactions for its single site type. With every kind, a site type gets
  // 16 before the continue and 27 after it, so four site types give 172, and the two reactions
  // added after the loop make 174.
  for (i32 s = 1; s <= nsite; ++s) {
    zn.reaction(2, s, "CAT", "TEA", rate(1.0));
    zn.reaction(21, s, rate(1e-4));
    for (const char* m : monomers) zn.reaction(6, s, m, rate(1.0));
    for (const char* e : ends) {
      for (const char* m : monomers) {
        // Dividing by s here and multiplying by s in the transfer reactions makes the site types
        // differ: site type 4 gets 85 / 4 = 21.25 here, but 2e-3 x 4 = 8e-3 on the next line.
        zn.reaction(7, s, e, m, rate(85.0 / s));
        zn.reaction(8, s, e, m, rate(2e-3 * s));
      }
      zn.reaction(12, s, e, "TEA", rate(0.02 * s));
      zn.reaction(13, s, e, "H2", rate(0.1 * s));
    }
    if (!every_kind) continue;
    zn.reaction(1, s, "CAT", rate(1e-3)).reaction(3, s, "CAT", "DIBP", rate(0.5));
    zn.reaction(4, s, "CAT", "H2", rate(0.2)).reaction(5, s, "CAT", "C2H4", rate(0.1));
    for (const char* e : ends) {
      zn.reaction(10, s, e, "DEZ", rate(0.3)).reaction(11, s, e, "HEXANE", rate(1e-5));
      zn.reaction(14, s, e, "DIBP", rate(0.05)).reaction(15, s, e, rate(1e-4));
      zn.reaction(27, s, e, "TDB-SEG", rate(0.5));
      for (const char* m : monomers) zn.reaction(28, s, e, m, rate(0.2));
    }
    zn.reaction(16, s, "H2O", rate(5.0)).reaction(17, s, "TEA", rate(1e-3));
    zn.reaction(18, s, "C2H4", rate(1e-5)).reaction(19, s, "DIBP", rate(0.01));
    zn.reaction(20, s, "H2", rate(1e-3)).reaction(23, s, "H2", rate(0.1)).reaction(24, s, "H2", rate(0.05));
    zn.reaction(25, s, "H2O", rate(2.0)).reaction(26, s, "H2O", rate(0.1));
  }
  // These two take no site type, so they stand outside the loop and are added once, however many
  // site types there are.
  if (every_kind) zn.reaction(22, "TEA", "H2O", rate(10.0)).reaction(29, "MGCL2", "CAT", rate(1e-3));

  return {zn.pack(), {}};
}

// Everything before the state loop is set-up and stays out of the measured time; the loop repeats
// the kinetics call on one prepared call object.
void run(benchmark::State& state, i32 nsite, bool every_kind) {
  Case c = build(nsite, every_kind);
  const i32 nseg = 3;
  auto per = [](int n, double v) { return std::vector<double>(static_cast<std::size_t>(n), v); };
  auto sb = hostsim::stream().temperature(353.15).pressure(1.5e6).vapour_fraction(0.0);
  // Both cases get the same flows, including species that the ethylene case has no reactions for;
  // build() registers all of these components in either case.
  for (const auto& [id, f] : std::vector<std::pair<const char*, double>>{
           {"CAT", 1e-4}, {"TEA", 5e-3}, {"C2H4", 0.6}, {"C6H12", 0.15}, {"H2", 0.02}, {"HEXANE", 7.0},
           {"DEZ", 1e-3}, {"H2O", 1e-6}, {"TEA-OH", 1e-6}, {"DIBP", 1e-4}, {"MGCL2", 1e-5}, {"PE", 2.0}})
    sb.flow(id, f);
  sb.attribute("PE", "SZMOM", per(nsite, 1e-4)).attribute("PE", "SSMOM", per(nsite, 1e2));
  sb.attribute("PE", "STMOM", per(nsite, 1e8)).attribute("PE", "LSSMOM", per(nsite, 1e1));
  sb.attribute("PE", "SLCB", per(nsite, 0.0)).attribute("PE", "SATFLOW", per(nsite, 0.0));
  sb.attribute("PE", "SSFLOW", per(nsite * nseg, 0.5)).attribute("PE", "LSSFLOW", per(nsite * nseg, 1e-2));
  sb.attribute("PE", "LSEFLOW", per(nsite * nseg, 1e-6));
  sb.attribute("CAT", "CPSFLOW", {1e-5}).attribute("CAT", "CVSFLOW", per(nsite, 1e-6));
  sb.attribute("CAT", "CISFLOW", per(nsite, 1e-7)).attribute("CAT", "CDSFLOW", {0.0});
  auto call = hostsim::KineticsCall::of(c.set, sb.build());
  call.liquid_volume = 1.0;
  for (auto _ : state) {
    call.call(TRV_ZNAT);
    // Passing the pointer to the library and then clobbering memory makes the compiler treat the
    // rates as observed, so it cannot drop the stores that produce them.
    benchmark::DoNotOptimize(call.component_rates.data());
    benchmark::ClobberMemory();
  }
  // Index 29 counts from zero, so this is the 30th element. It is read after the loop and adds
  // nothing to the measured time.
  state.counters["entries"] = VNT_USRZNX[29];
  // Checked after timing. Any recorded protocol error or any result from check_calls() marks the
  // run as failed, so its time is not reported as a valid measurement.
  if (!hostsim::protocol_errors().empty() || !hostsim::check_calls().empty())
    state.SkipWithError("host protocol error or message");
  if (!hostsim::work_guards_intact(call)) state.SkipWithError("work vector overrun");
}

void BM_ZnatOneSiteEthylene(benchmark::State& state) { run(state, 1, false); }
BENCHMARK(BM_ZnatOneSiteEthylene);

void BM_ZnatFourSitesEveryKind(benchmark::State& state) { run(state, 4, true); }
BENCHMARK(BM_ZnatFourSitesEveryKind);

}  // namespace
