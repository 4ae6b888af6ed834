// A two-site propylene-ethylene Ziegler-Natta case with one species in
// every class, shared by the Ziegler-Natta tests: components, the POLYMERS
// record, a set naming every species and a stream whose attribute values
// are all distinct.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/vantry.h"
#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/zieglernatta/driver.h"
#include "kinetics/zieglernatta/entry.h"

namespace zncase {

using i32 = std::int32_t;
// Exactly representable in binary (-493/4), so a stored marker still compares equal under
// EXPECT_EQ, with no tolerance needed.
constexpr double kMarker = -123.25;
constexpr i32 kIntMarker = -4711;
constexpr i32 kSites = 2;

// Segments in SEGLST order (ascending component numbers): C2-SEG, C3-SEG,
// TDB-SEG at positions 1, 2, 3.
// `without`: polymer attributes the polymer does not carry.
inline void components(const std::vector<std::string>& without = {}) {
  using hostsim::Kind;
  struct C {
    const char* id;
    double mw;
    Kind kind;
    double vl;  // pure-liquid molar volume, m3/kmol
  };
  // Rows are added in this order, so the three segments must keep their relative order here for
  // SEGLST positions 1, 2, 3 to hold.
  const C cs[] = {
      {"CAT1", 189.7, Kind::Conventional, 0.110},   {"CAT2", 150.2, Kind::Conventional, 0.095},
      {"TEA", 114.17, Kind::Conventional, 0.137},   {"C2H4", 28.05, Kind::Conventional, 0.061},
      {"C3H6", 42.08, Kind::Conventional, 0.081},   {"C2-SEG", 28.05, Kind::Segment, 0.0},
      {"C3-SEG", 42.08, Kind::Segment, 0.0},        {"TDB-SEG", 41.07, Kind::Segment, 0.0},
      {"H2", 2.016, Kind::Conventional, 0.028},     {"HEXANE", 86.18, Kind::Conventional, 0.131},
      {"DEZ", 123.5, Kind::Conventional, 0.103},    {"H2O", 18.015, Kind::Conventional, 0.018},
      {"TEA-OH", 130.2, Kind::Conventional, 0.140}, {"DIBP", 278.3, Kind::Conventional, 0.263},
      {"MGCL2", 95.21, Kind::Conventional, 0.041},  {"PP", 42.08, Kind::Polymer, 0.050},
  };
  for (const C& c : cs) {
    const i32 n = hostsim::add_component(c.id, c.mw, c.kind);
    // A volume of 0.0 in the table means that none is given: the segments skip this call.
    if (c.vl > 0.0) hostsim::set_liquid_volume(n, c.vl);
  }
  const i32 pp = hostsim::component("PP");
  const int per_site_segment = kSites * 3;
  // The search compares std::string with a C string, so names match by content, not by pointer.
  auto carries = [&](const char* a) { return std::find(without.begin(), without.end(), a) == without.end(); };
  for (const char* a : {"SZMOM", "SSMOM", "STMOM", "LSSMOM", "SLCB", "SATFLOW"})
    if (carries(a)) hostsim::add_attribute(pp, a, kSites);
  // These attributes hold one element per site and segment, 2 · 3 = 6, where the group above has
  // one per site.
  for (const char* a : {"SSFLOW", "LSSFLOW", "LSEFLOW"})
    if (carries(a)) hostsim::add_attribute(pp, a, per_site_segment);
  for (const char* a : {"MWN", "DPN"})
    if (carries(a)) hostsim::add_attribute(pp, a, 1);
  for (const char* cat : {"CAT1", "CAT2"}) {
    const i32 c = hostsim::component(cat);
    hostsim::add_attribute(c, "CPSFLOW", 1);
    hostsim::add_attribute(c, "CVSFLOW", kSites);
    hostsim::add_attribute(c, "CISFLOW", kSites);
    hostsim::add_attribute(c, "CDSFLOW", 1);
  }
}

// Needs components() first, because each entry is looked up by its id. A caller may pass another
// nsite; the attributes added earlier still have kSites elements.
inline void polymers_record(i32 nsite = kSites, bool with_catalysts = true) {
  using hostsim::component;
  hostsim::PolymersInput in;
  in.segments = {{component("C2-SEG"), 1}, {component("C3-SEG"), 1}, {component("TDB-SEG"), 2}};
  in.polymers = {component("PP")};
  // CATREC lists the catalysts the other way round from the set.
  if (with_catalysts) in.catalysts = {{component("CAT2"), 0.35}, {component("CAT1"), 0.75}};
  in.nsite = nsite;
  hostsim::build_polymers_record(in);
}

// Every class one species (two catalysts, two monomers); every kind declared.
inline hostsim::ZieglerNattaSet full_set() {
  // Names components by id, so components() must have run. Callers receive the builder and can go
  // on adding reactions to it.
  auto zn = hostsim::ziegler_natta_set("ZN-1");
  zn.sites(kSites);
  zn.catalyst("CAT1").catalyst("CAT2").cocatalyst("TEA").monomer("C3H6").monomer("C2H4");
  zn.agent("DEZ").solvent("HEXANE").poison("H2O").poisoning_product("TEA-OH").hydrogen("H2");
  zn.donor("DIBP").tdb_segment("TDB-SEG").site_former("MGCL2").polymer("PP");
  zn.segment_of("C3H6", "C3-SEG").segment_of("C2H4", "C2-SEG");
  for (int kind = 1; kind <= 28; ++kind) zn.declared(kind, 1);
  return zn;
}

// The full set with reactions on both sites.
inline hostsim::ZieglerNattaSet reacting_set() {
  auto zn = full_set();
  for (i32 s = 1; s <= kSites; ++s) {
    // Scaling by s gives 50 on site 1 and 100 on site 2, so a mix-up of the two sites changes the
    // result. The kind 7 rates below do the same.
    zn.reaction(2, s, "CAT1", "TEA", hostsim::Rate{50.0 * s, 0.0, 1.0, 343.15});
    zn.reaction(6, s, "C3H6", hostsim::Rate{20.0, 0.0, 1.0, 343.15});
    zn.reaction(6, s, "C2H4", hostsim::Rate{30.0, 0.0, 1.0, 343.15});
    // Both chain ends with both monomers give four kind 7 reactions on each site.
    for (const char* end : {"C3-SEG", "C2-SEG"})
      for (const char* m : {"C3H6", "C2H4"}) zn.reaction(7, s, end, m, hostsim::Rate{1.0e3 * s, 3.0e7, 1.0, 343.15});
    zn.reaction(13, s, "C3-SEG", "H2", hostsim::Rate{4.0e2, 0.0, 0.5, 343.15});
    // Repeats the kind, site, end and H2 of the reaction just added, which is how the fraction is
    // tied to it; change the two together.
    zn.tdb_fraction(13, s, "C3-SEG", "H2", 0.3);
    zn.reaction(21, s, hostsim::Rate{1.0e-3, 0.0, 1.0, 343.15});
    zn.reaction(23, s, "H2", hostsim::Rate{2.0, 0.0, 1.0, 343.15});
    zn.reaction(27, s, "C2-SEG", "TDB-SEG", hostsim::Rate{5.0, 0.0, 1.0, 343.15});
  }
  // Stands outside the loop because this reaction takes no site number. With eleven reactions on
  // each site the set holds 2 · 11 + 1 = 23.
  zn.reaction(22, "TEA", "H2O", hostsim::Rate{10.0, 0.0, 1.0, 343.15});
  return zn;
}

// Attribute values, all distinct: element e of attribute a.
inline double value(const std::string& a, int e) {
  const char* names[] = {"SZMOM",  "SSMOM", "STMOM", "LSSMOM",  "SLCB",    "SATFLOW", "SSFLOW",
                         "LSSFLOW", "LSEFLOW", "MWN", "DPN",     "CPSFLOW", "CVSFLOW", "CISFLOW"};
  int k = 0;
  while (k < 14 && a != names[k]) ++k;
  // The position k in the name list sets one factor and the element e the other: SSMOM (k = 1) at
  // e = 2 gives 1.0e-4 · 1.37 · 1.22 = 1.6714e-4. A name not in the list ends with k = 14, so new
  // attributes should be added to the list and to the loop limit.
  return 1.0e-4 * (1.0 + 0.37 * k) * (1.0 + 0.11 * e);
}

// Attribute positions count from 1, so a result above 0 means that the component has the
// attribute.
inline bool carries(const char* c, const char* a) {
  return hostsim::attribute_pos(hostsim::component(c), a) > 0;
}

// Scale multiplies the flows and the flow-like attributes, while temperature, pressure, vapour
// fraction, MWN and DPN stay fixed. Two streams of different scale therefore have the same
// intensive state.
inline hostsim::StreamBuilder stream(double scale = 1.0) {
  auto sb = hostsim::stream();
  const std::pair<const char*, double> flows[] = {
      {"CAT1", 2.0e-6}, {"CAT2", 3.0e-6}, {"TEA", 4.0e-5}, {"C3H6", 0.8}, {"C2H4", 0.2},
      {"H2", 1.0e-3},   {"HEXANE", 1.5},  {"DEZ", 2.0e-4}, {"H2O", 1.0e-7}, {"TEA-OH", 5.0e-8},
      {"DIBP", 1.0e-5}, {"MGCL2", 1.0e-6}, {"PP", 0.3}};
  for (const auto& [c, f] : flows) sb.flow(c, scale * f);
  sb.temperature(343.15).pressure(3.0e6).vapour_fraction(0.0);
  const i32 nseg = 3;
  for (const char* a : {"SZMOM", "SSMOM", "STMOM", "LSSMOM", "SLCB", "SATFLOW"}) {
    // Attributes left out through `without` in components() are skipped, so the same stream serves
    // a polymer with a reduced attribute list.
    if (!carries("PP", a)) continue;
    std::vector<double> v;
    for (int s = 1; s <= kSites; ++s) v.push_back(scale * value(a, s));
    sb.attribute("PP", a, v);
  }
  for (const char* a : {"SSFLOW", "LSSFLOW", "LSEFLOW"}) {
    if (!carries("PP", a)) continue;
    std::vector<double> v;
    for (int e = 1; e <= kSites * nseg; ++e) v.push_back(scale * value(a, e));
    sb.attribute("PP", a, v);
  }
  // Averages do not grow with the amount of polymer, hence no scale here.
  if (carries("PP", "MWN")) sb.attribute("PP", "MWN", {85000.0});
  if (carries("PP", "DPN")) sb.attribute("PP", "DPN", {2000.0});
  for (const char* cat : {"CAT1", "CAT2"}) {
    // CAT2 gets twice the values of CAT1, so exchanging the two catalysts shows up in the results.
    const double f = std::string(cat) == "CAT1" ? 1.0 : 2.0;
    sb.attribute(cat, "CPSFLOW", {scale * f * value("CPSFLOW", 1)});
    std::vector<double> v, vi;
    for (int s = 1; s <= kSites; ++s) {
      v.push_back(scale * f * value("CVSFLOW", s));
      vi.push_back(scale * f * value("CISFLOW", s));
    }
    sb.attribute(cat, "CVSFLOW", v).attribute(cat, "CISFLOW", vi);
    sb.attribute(cat, "CDSFLOW", {0.0});
  }
  return sb;
}

// Element e of work vector W(k) after a call, and its address in the call.
inline double& real_work(const hostsim::PackedSet& set, hostsim::KineticsCall& call, int k, int e) {
  // Offsets and e both count from 1, so two is taken off for the 0-based vector: offset 11 with e
  // = 1 is index 10. The at() calls throw on an index outside the tables.
  return call.real_work.at(static_cast<std::size_t>(set.work_offsets.at(static_cast<std::size_t>(k - 1)) + e - 2));
}
inline i32& int_work(const hostsim::PackedSet& set, hostsim::KineticsCall& call, int k, int e) {
  // Uses the same offset table as real_work, so k alone does not tell the type: the caller must
  // choose the accessor that fits W(k).
  return call.int_work.at(static_cast<std::size_t>(set.work_offsets.at(static_cast<std::size_t>(k - 1)) + e - 2));
}

// Every output of the call and every work element but the guards set to a
// marker, the start table too.
inline void mark(hostsim::KineticsCall& call) {
  // Run this before the call under test; whatever still equals its marker afterwards was not
  // written, or was written with that very value.
  for (auto* v : {&call.component_rates, &call.attribute_rates, &call.summary}) std::fill(v->begin(), v->end(), kMarker);
  for (auto& v : call.rate_summary) std::fill(v.begin(), v.end(), kMarker);
  call.mw_over_dpn = call.dpn = kMarker;
  call.polymer = kIntMarker;
  std::vector<bool> ig(call.int_work.size()), rg(call.real_work.size());
  // Guard elements count from 1 and lie in either work array. They are flagged first so that the
  // fills below leave their contents alone.
  for (const auto& g : call.guards) (g.integer ? ig : rg)[static_cast<std::size_t>(g.element - 1)] = true;
  for (std::size_t i = 0; i < call.int_work.size(); ++i)
    if (!ig[i]) call.int_work[i] = kIntMarker;
  for (std::size_t i = 0; i < call.real_work.size(); ++i)
    if (!rg[i]) call.real_work[i] = kMarker;
  // This table is global and not a member of the call, so marking one call also changes what any
  // later call finds in it.
  for (i32& w : VNT_USRZNX) w = kIntMarker;
}

// Only meaningful after mark(). It looks at the rates, the summaries and the two DPN values; the
// polymer index and the work arrays are not compared.
inline void expect_rates_untouched(const hostsim::KineticsCall& call) {
  for (const auto* v : {&call.component_rates, &call.attribute_rates, &call.summary})
    for (double x : *v) EXPECT_EQ(x, kMarker);
  for (const auto& v : call.rate_summary)
    for (double x : v) EXPECT_EQ(x, kMarker);
  EXPECT_EQ(call.mw_over_dpn, kMarker);
  EXPECT_EQ(call.dpn, kMarker);
}

// Gives each test a fresh host and kinetics state. Components, record and set are left to the
// test, which must build them in that order because the later steps look up ids.
class ZieglerNatta : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    trv::kinetics::ZNCIPP();
    // These two states are globals that outlive a test, so they are put back to their default
    // values; otherwise results could depend on the order in which tests run.
    trv::zieglernatta::znat_state = {};
    trv::zieglernatta::zna01_state = {};
  }
  // Applies to every test of the fixture: a protocol error recorded during the body fails the test
  // even if its own checks pass.
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
  static i32 comp(const char* c) { return hostsim::component(c); }
  static double mw(const char* c) { return hostsim::component_info(comp(c)).mw; }
};

}  // namespace zncase
