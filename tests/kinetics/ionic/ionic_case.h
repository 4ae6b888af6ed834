// A living polymerization on the emulated host for the ionic model's tests:
// initiators, monomers with one segment each, the polymer with its chain
// attributes per active-species type, and a call of TRV_IONI at a state.
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/ionic/entry.h"

namespace iotest {

using i32 = std::int32_t;

// Chain attributes of the polymer per type s and segment position j
// (element (s-1)·NSEG + j) and per type; initiator attributes per type.
inline const std::vector<std::string> kPerSegment = {"LSEFLOW", "LSSFLOW", "SSFLOW",  "ASEFLOW",
                                                     "ASSFLOW", "DSEFLOW", "DSSFLOW"};
inline const std::vector<std::string> kPerType = {"SZMOM",  "SSMOM",  "STMOM",  "LSSMOM", "LSTMOM",
                                                  "ASSMOM", "ASTMOM", "DSSMOM", "DSTMOM"};
inline const std::vector<std::string> kCentres = {"P0FLOW", "PT0FLOW", "CIONFLOW"};

// Amounts (kmol) of the holdup and the attribute values (kmol, or kmol
// times chain length powers): concentrations are these over V = 1 m3 when
// every component has the molar volume v = 1/(total amount).
struct State {
  std::map<std::string, double> amount;
  std::map<std::string, std::vector<double>> polymer;    // by attribute name
  std::map<std::string, std::vector<double>> initiator;  // of the initiator `centres_on`
  std::string centres_on;
  double temperature = 298.15;
  double vapour_fraction = 0.0;
};

struct Result {
  std::vector<double> component, attribute, stream;
  hostsim::KineticsCall call;
  double rate(const std::string& c) const {
    return component[static_cast<std::size_t>(hostsim::component(c) - 1)];
  }
  double attr(const std::string& c, const std::string& name, int k = 1) const {
    return hostsim::attribute_rate(attribute, c, name, k);
  }
};

// Components: every name gets MW mw[name] (default 100) and the same molar
// volume, so that Q = Σ n·v = 1 m3 whenever Σ n = 1/v.
struct Case {
  std::string polymer = "PS";
  std::vector<std::string> segments;  // SEGLST order
  i32 nsite = 1;
  double v = 1.0;  // m3/kmol of every component
  hostsim::Config host;  // the emulated host's settings

  void components(const std::vector<std::pair<std::string, double>>& conventional,
                  const std::vector<std::pair<std::string, double>>& segs, double mw_polymer,
                  bool with_record = true) {
    hostsim::reset(host);
    for (const auto& [id, mw] : conventional) hostsim::add_component(id, mw);
    hostsim::PolymersInput in;
    for (const auto& [id, mw] : segs) {
      in.segments.push_back({hostsim::add_component(id, mw, hostsim::Kind::Segment), 1});
      segments.push_back(id);
    }
    const i32 p = hostsim::add_component(polymer, mw_polymer, hostsim::Kind::Polymer);
    in.polymers = {p};
    in.nsite = nsite;
    if (with_record) hostsim::build_polymers_record(in);
    for (i32 c = 1; c <= hostsim::ncomp(); ++c) hostsim::set_liquid_volume(c, v);
  }

  Result run(const hostsim::PackedSet& set, const State& st) const {
    auto b = hostsim::stream().temperature(st.temperature).pressure(1.0e5);
    double total = 0.0;
    for (const auto& [id, n] : st.amount) {
      b.flow(id, n);
      total += n;
    }
    if (st.vapour_fraction != 0.0) b.vapour_fraction(st.vapour_fraction);
    for (const auto& [name, values] : st.polymer) b.attribute(polymer, name, values);
    for (const auto& [name, values] : st.initiator) b.attribute(st.centres_on, name, values);
    Result r;
    r.call = hostsim::KineticsCall::of(set, b.build());
    r.call.liquid_volume = total * v;
    r.call.vapour_volume = total * v;
    // Work arrays hold garbage before the call: the model writes every
    // element it reads.
    std::vector<bool> guard_int(r.call.int_work.size()), guard_real(r.call.real_work.size());
    for (const auto& g : r.call.guards)
      (g.integer ? guard_int : guard_real)[static_cast<std::size_t>(g.element - 1)] = true;
    for (std::size_t i = 0; i < r.call.int_work.size(); ++i)
      if (!guard_int[i]) r.call.int_work[i] = 0x7F7F7F7F;
    for (std::size_t i = 0; i < r.call.real_work.size(); ++i)
      if (!guard_real[i]) r.call.real_work[i] = std::numeric_limits<double>::quiet_NaN();
    r.call.call(TRV_IONI);
    EXPECT_TRUE(hostsim::work_guards_intact(r.call));
    r.component = r.call.component_rates;
    r.attribute = r.call.attribute_rates;
    r.stream = r.call.stream;
    return r;
  }
};

// Every chain attribute of the polymer sized for nsite types and nseg
// segments, zero.
inline std::map<std::string, std::vector<double>> zero_chains(i32 nsite, i32 nseg) {
  std::map<std::string, std::vector<double>> m;
  for (const auto& a : kPerSegment) m[a].assign(static_cast<std::size_t>(nsite * nseg), 0.0);
  for (const auto& a : kPerType) m[a].assign(static_cast<std::size_t>(nsite), 0.0);
  return m;
}

// The every-kind case of the tests and benchmarks: every list with one
// member, two monomers whose segments SEGLST lists in the other order, two
// active-species types.
inline void every_kind_components(Case& c, bool with_record = true) {
  c.nsite = 2;
  c.v = 1.0 / 3.0;
  c.components({{"DIMER", 128.12}, {"BULI", 64.06}, {"COI", 50.0}, {"STY", 104.15},
                {"BD", 54.09}, {"AGD", 80.0}, {"AGE", 90.0}, {"AGF", 70.0}},
               {{"BD-SEG", 54.09}, {"STY-SEG", 104.15}}, 5000.0, with_record);
}
inline hostsim::IonicSet every_kind_set() {
  auto set = hostsim::ionic_set("ALL");
  set.species('A', "DIMER").species('B', "BULI").species('C', "COI");
  set.monomer("STY", "STY-SEG").monomer("BD", "BD-SEG");
  set.species('D', "AGD").species('E', "AGE").species('F', "AGF").polymer("PS").sites(2);
  return set;
}
// A state with every concentration and chain value distinct and non-zero.
inline State every_kind_state() {
  State st;
  st.temperature = 320.0;
  st.amount = {{"DIMER", 0.1}, {"BULI", 0.2}, {"COI", 0.15}, {"STY", 1.0}, {"BD", 0.7},
               {"AGD", 0.05},  {"AGE", 0.08}, {"AGF", 0.06}, {"PS", 0.66}};
  st.polymer = zero_chains(2, 2);
  // Element (s-1)·2 + j, j the SEGLST position (1 BD-SEG, 2 STY-SEG).
  st.polymer["LSEFLOW"] = {1e-3, 2e-3, 3e-3, 0.5e-3};
  st.polymer["LSSFLOW"] = {0.05, 0.2, 0.12, 0.03};
  st.polymer["SSFLOW"] = {0.1, 0.3, 0.2, 0.06};
  // Aggregates of two chains: as many associated as D-class segments, half
  // as many associated ends.
  st.polymer["ASEFLOW"] = {2e-4, 1e-4, 3e-4, 4e-4};
  st.polymer["ASSFLOW"] = {0.02, 0.04, 0.03, 0.01};
  st.polymer["DSEFLOW"] = {4e-4, 2e-4, 6e-4, 8e-4};
  st.polymer["DSSFLOW"] = {0.02, 0.04, 0.03, 0.01};
  st.polymer["SZMOM"] = {0.004, 0.005};
  st.polymer["LSSMOM"] = {30.0, 20.0};
  st.polymer["LSTMOM"] = {9000.0, 5000.0};
  st.polymer["SSMOM"] = {60.0, 45.0};
  st.polymer["STMOM"] = {2e4, 1.5e4};
  st.polymer["ASSMOM"] = {3.0, 2.0};
  st.polymer["ASTMOM"] = {900.0, 500.0};
  st.polymer["DSSMOM"] = {6.0, 4.0};
  st.polymer["DSTMOM"] = {1800.0, 1000.0};
  st.centres_on = "BULI";
  st.initiator = {{"P0FLOW", {2e-3, 1e-3}}, {"PT0FLOW", {5e-4, 7e-4}}, {"CIONFLOW", {1.5e-3, 2.5e-3}}};
  return st;
}

}  // namespace iotest
