// A list that mixes set types: a free-radical, a step-growth and a
// Ziegler-Natta set, with an ionic and a segment-based one the driver skips,
// return the sum of the three sets' rates, each evaluated alone.  One host
// holds the three models' components, their segments in one POLYMERS
// paragraph with two site types.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "examples/host/styrene_aibn.h"
#include "hostsim/flash_state.h"
#include "hostsim/named_sets.h"
#include "hostsim/step_growth_set.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/freeradical/driver.h"
#include "kinetics/freeradical/mechanism.h"
#include "kinetics/ratesets/entry.h"
#include "kinetics/stepgrowth/entry.h"
#include "kinetics/zieglernatta/driver.h"
#include "kinetics/zieglernatta/entry.h"
#include "tests/kinetics/stepgrowth/step_growth_case.h"
#include "tests/kinetics/zieglernatta/zn_case.h"

namespace {

using hostsim::i32;
using hostsim::Kind;
using hostsim::NamedSetsCall;
using hostsim::Rate;

// Both tests evaluate sets one at a time and then as a list, on a host that SetUp builds once per
// test from kComponents. run() sends the same composition, polymer, catalyst and attributes for
// whatever list it is given, so the outputs of two runs have the same shape and can be added
// element by element. expect_sum() does that addition for the component, attribute, segment and
// catalyst-site rates. The host is not reset between runs, so a list is evaluated with the storage
// that the single runs left behind.
constexpr i32 kSites = 2;

// A zero in vl or x means "leave out": SetUp sets no liquid volume for such an entry, and run()
// does not put it in the mixture. The segments have both at zero.
struct Component {
  const char* id;
  double mw;
  Kind kind;
  double vl;  // m3/kmol
  double x;   // share of the mixture (normalised)
};
// SetUp adds the components in this order, which also fixes the order of the segment list: eight
// segments, from C2-SEG to G-R. The shares add up to about 4.11, so styrene's 0.5 becomes a mole
// fraction of about 0.12 in run().
const Component kComponents[] = {
    // Ziegler-Natta
    {"CAT1", 189.7, Kind::Conventional, 0.110, 2.0e-6}, {"CAT2", 150.2, Kind::Conventional, 0.095, 3.0e-6},
    {"TEA", 114.17, Kind::Conventional, 0.137, 4.0e-5},  {"C2H4", 28.05, Kind::Conventional, 0.061, 0.2},
    {"C3H6", 42.08, Kind::Conventional, 0.081, 0.8},     {"C2-SEG", 28.05, Kind::Segment, 0.0, 0.0},
    {"C3-SEG", 42.08, Kind::Segment, 0.0, 0.0},          {"TDB-SEG", 41.07, Kind::Segment, 0.0, 0.0},
    {"H2", 2.016, Kind::Conventional, 0.028, 1.0e-3},    {"HEXANE", 86.18, Kind::Conventional, 0.131, 1.5},
    {"DEZ", 123.5, Kind::Conventional, 0.103, 2.0e-4},   {"H2O", 18.015, Kind::Conventional, 0.018, 1.0e-7},
    {"TEA-OH", 130.2, Kind::Conventional, 0.140, 5.0e-8}, {"DIBP", 278.3, Kind::Conventional, 0.263, 1.0e-5},
    {"MGCL2", 95.21, Kind::Conventional, 0.041, 1.0e-6}, {"PP", 42.08, Kind::Polymer, 0.050, 0.3},
    // free radical
    {"AIBN", styrene::kMwAibn, Kind::Conventional, styrene::kVAibn, 0.01},
    {"STY", styrene::kMwStyrene, Kind::Conventional, styrene::kVStyrene, 0.5},
    {"STY-SEG", styrene::kMwStyrene, Kind::Segment, 0.0, 0.0},
    {"PS", styrene::kMwStyrene, Kind::Polymer, styrene::kVPolymer, 0.05},
    // step growth
    {"TPA", sgcase::kTPA, Kind::Conventional, 0.135, 0.2}, {"EG", sgcase::kEG, Kind::Conventional, 0.056, 0.4},
    {"W", sgcase::kOH + sgcase::kH, Kind::Conventional, 0.018, 0.1},
    {"T-E", sgcase::kTPA - sgcase::kOH, Kind::Segment, 0.0, 0.0},
    {"G-E", sgcase::kEG - sgcase::kH, Kind::Segment, 0.0, 0.0},
    {"T-R", sgcase::kTPA - 2 * sgcase::kOH, Kind::Segment, 0.0, 0.0},
    {"G-R", sgcase::kEG - 2 * sgcase::kH, Kind::Segment, 0.0, 0.0}, {"PET", 2.0e4, Kind::Polymer, 0.17, 0.05},
};

class MixedLists : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    for (const Component& c : kComponents) {
      const i32 n = hostsim::add_component(c.id, c.mw, c.kind);
      // Segments have no volume of their own here, so nothing is set for them.
      if (c.vl > 0.0) hostsim::set_liquid_volume(n, c.vl);
    }
    nseg = 0;
    hostsim::PolymersInput in;
    // The segments need a pass of their own before any attribute is added, because the attribute
    // lengths below depend on the final count in nseg.
    for (const Component& c : kComponents)
      if (c.kind == Kind::Segment) {
        const std::string id = c.id;
        const int type = id == "TDB-SEG" || id == "T-E" || id == "G-E" ? 2 : 1;
        in.segments.emplace_back(hostsim::component(c.id), type);
        ++nseg;
      }
    const auto comp = [](const char* id) { return hostsim::component(id); };
    in.polymers = {comp("PP"), comp("PS"), comp("PET")};
    in.catalysts = {{comp("CAT2"), 0.35}, {comp("CAT1"), 0.75}};
    in.nsite = kSites;
    // Attributes sized for the whole segment list.
    for (const char* a : {"SZMOM", "SSMOM", "STMOM", "LSSMOM", "SLCB", "SATFLOW"}) hostsim::add_attribute(comp("PP"), a, kSites);
    // Two sites times eight segments give 16 values for each attribute, although the Ziegler-Natta
    // set uses only some of the segments. The list is shared, so PP's arrays also cover the
    // styrene and polyester segments.
    for (const char* a : {"SSFLOW", "LSSFLOW", "LSEFLOW"}) hostsim::add_attribute(comp("PP"), a, kSites * nseg);
    for (const char* a : {"MWN", "DPN"}) hostsim::add_attribute(comp("PP"), a, 1);
    for (const char* cat : {"CAT1", "CAT2"}) {
      hostsim::add_attribute(comp(cat), "CPSFLOW", 1);
      hostsim::add_attribute(comp(cat), "CVSFLOW", kSites);
      hostsim::add_attribute(comp(cat), "CISFLOW", kSites);
      hostsim::add_attribute(comp(cat), "CDSFLOW", 1);
    }
    for (const char* a : {"ZMOM", "SMOM", "LSMOM"}) hostsim::add_attribute(comp("PS"), a, 1);
    // PS has no site dimension, so these hold one value per segment of the shared list: eight, not
    // one for STY-SEG alone.
    for (const char* a : {"SFLOW", "LSFLOW", "LEFLOW"}) hostsim::add_attribute(comp("PS"), a, nseg);
    hostsim::add_attribute(comp("PET"), "SFLOW", nseg);
    hostsim::add_attribute(comp("PET"), "ZMOM", 1);
    hostsim::build_polymers_record(in);

    // The styrene/AIBN set.
    auto fr = hostsim::free_radical_set("STY-AIBN");
    fr.initiator("AIBN").monomer("STY").polymer("PS").segment_of("STY", "STY-SEG");
    fr.init_dec("AIBN", {styrene::kKd, styrene::kEd, 0.0, styrene::kT}).efficiency("AIBN", styrene::kF).radicals("AIBN", 2);
    fr.chain_ini("STY", {styrene::kKp, styrene::kEp, 0.0, styrene::kT});
    fr.propagation("STY", "STY-SEG", {styrene::kKp, styrene::kEp, 0.0, styrene::kT});
    fr.term_comb("STY-SEG", "STY-SEG", {2.0 * styrene::kKt, styrene::kEt, 0.0, styrene::kT});
    fr.quasi_steady_all();
    fr.pack();
    // The polyester.
    auto sg = sgcase::polyester("PET-SG");
    sg.rxn_set({.a_elec_grp = "H", .v_nucl_grp = "OH"}, {1}).sg_rate_con(1, {2.0e-3, 0.0, 0.0, 0.0});
    sgcase::Translated t = sgcase::translate(sg);
    hostsim::lay_out_rate_driver_work(t.set);
    // A second polyester set, faster.
    auto sg2 = sgcase::polyester("PET-SG2");
    // Same groups and species as the first polyester, with a rate constant 3.5 times as large
    // (7.0e-3 against 2.0e-3), so that the two sets can be told apart by their rates.
    sg2.rxn_set({.a_elec_grp = "H", .v_nucl_grp = "OH"}, {1}).sg_rate_con(1, {7.0e-3, 0.0, 0.0, 0.0});
    sgcase::Translated t2 = sgcase::translate(sg2);
    hostsim::lay_out_rate_driver_work(t2.set);
    // The two-site Ziegler-Natta set.
    zncase::reacting_set().pack();
    // Sets the driver skips.
    hostsim::ionic_set("IONIC").pack();
    // Both sets exist under their names, so a list that contains them is complete and is not
    // refused for a name that was not found.
    hostsim::segment_based_set("SEGBASED").pack();
  }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }

  NamedSetsCall run(const std::vector<std::string>& sets) const {
    // The free-radical and Ziegler-Natta models keep state between calls; clearing it makes each
    // run start alike, whichever sets ran before.
    trv::freeradical::fra01_state = {};
    trv::freeradical::frmech_calls = {};
    trv::zieglernatta::znat_state = {};
    trv::zieglernatta::zna01_state = {};
    NamedSetsCall n;
    n.sets = sets;
    n.t = 343.15;
    n.p = 3.0e6;
    double total = 0.0;
    // The total is needed before the first fraction can be entered, hence two passes over the
    // table.
    for (const Component& c : kComponents) total += c.x;
    for (const Component& c : kComponents)
      if (c.x > 0.0) n.component(c.id, c.x / total);
    // One polymer and one catalyst are named per call, so the attribute outputs describe PP and
    // CAT1 whichever sets are listed. The styrene and polyester sets show their effect in the
    // component rates.
    n.polymer = hostsim::component("PP");
    n.catalyst = hostsim::component("CAT1");
    n.nsite = kSites;
    n.segments = {hostsim::component("C2-SEG"), hostsim::component("C3-SEG")};
    n.attribute("SZMOM", {2.0e-4, 3.0e-4}).attribute("SSMOM", {0.4, 0.5});
    // Four values, for two sites and the two segments named above, not for all eight in the host's
    // list.
    n.segment_attribute("SSFLOW", {0.1, 0.2, 0.15, 0.25});
    n.catalyst_site_attribute("CVSFLOW", {1.0e-3, 2.0e-3});
    n.call(TRV_SRXIZN);
    return n;
  }
  static void expect_sum(const NamedSetsCall& list, const std::vector<const NamedSetsCall*>& parts) {
    EXPECT_EQ(list.ierr, 0);
    // Pointers to members let one loop cover the four output arrays. The parts are indexed by the
    // list's size, which relies on their having come from run() too.
    for (auto v : {&NamedSetsCall::rate, &NamedSetsCall::arate, &NamedSetsCall::srate,
                          &NamedSetsCall::csrate}) {
      const std::vector<double>& got = list.*v;
      for (std::size_t k = 0; k < got.size(); ++k) {
        double ref = 0.0;
        for (const auto* p : parts) ref += (p->*v)[k];
        // The 1e-300 is only a floor for a sum of zero; it hides no real difference, so an output
        // that no set touches must be zero in the list as well.
        EXPECT_NEAR(got[k], ref, 1e-12 * std::fabs(ref) + 1e-300) << k;
      }
    }
  }
  i32 nseg = 0;
};

TEST_F(MixedLists, AMixedListReturnsTheSumOfItsSets) {
  const NamedSetsCall fr = run({"STY-AIBN"}), sg = run({"PET-SG"}), zn = run({"ZN-1"});
  // Each set's own species react.
  EXPECT_LT(fr.rate_of("STY"), 0.0);
  EXPECT_LT(sg.rate_of("TPA"), 0.0);
  EXPECT_LT(zn.rate_of("C3H6"), 0.0);
  // The second site is checked, so the attribute part of the sum is not just a comparison of
  // zeros.
  EXPECT_NE(zn.attribute_rate("SZMOM", 2), 0.0);
  // The sets leave each other's monomers alone. A non-zero value here would mean that one set's
  // rates had leaked into another's run.
  EXPECT_EQ(fr.rate_of("C3H6"), 0.0);
  EXPECT_EQ(zn.rate_of("STY"), 0.0);
  // A skipped set stands between two evaluated ones and another at the end, so passing over a type
  // must not lose the sets after it or disturb the rates gathered so far.
  const NamedSetsCall all = run({"STY-AIBN", "IONIC", "PET-SG", "ZN-1", "SEGBASED"});
  expect_sum(all, {&fr, &sg, &zn});
  // In another order, the same.
  const NamedSetsCall reordered = run({"ZN-1", "PET-SG", "SEGBASED", "STY-AIBN", "IONIC"});
  expect_sum(reordered, {&fr, &sg, &zn});
}

TEST_F(MixedLists, TwoStepGrowthSetsAddUp) {
  const NamedSetsCall a = run({"PET-SG"}), b = run({"PET-SG2"});
  // If the two sets had equal rates, evaluating one of them twice would give the right sum as
  // well.
  EXPECT_NE(a.rate_of("TPA"), b.rate_of("TPA"));
  // Both sets are of one type and react the same species, so the second must add to the rates of
  // the first and use its own constants, not those left from the set before it.
  expect_sum(run({"PET-SG", "PET-SG2"}), {&a, &b});
}

}  // namespace
