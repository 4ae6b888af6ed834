// The free-radical hooks: which components take part in a set
// (TRV_FRPACK), which attributes the set supplies rates for (TRV_FRCAPK),
// and the completion of the monomer-to-segment map (TRV_ZRXNFR).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/freeradical/entry.h"

namespace {

using i32 = std::int32_t;
constexpr i32 kImiss = 999999;

// Fixture for the three hooks. It registers the components but builds no polymers record, so a
// test can choose its site count through record() or run without a record.
class Hooks : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::Config cfg;
    cfg.imiss = kImiss;
    hostsim::reset(cfg);
    trv::kinetics::FRCIPP();
    // The order matters to the map tests: MA is added before MB and SA before SB, so segments in
    // ascending component order pair with the monomers. OTHER is never put in a set and serves as
    // the outsider.
    for (const char* c : {"INI", "CAT", "XSP", "MA", "MB", "CTA", "SOL", "INH", "OTHER"})
      hostsim::add_component(c, 100.0);
    sa = hostsim::add_component("SA", 100.0, hostsim::Kind::Segment);
    sb = hostsim::add_component("SB", 100.0, hostsim::Kind::Segment);
    pol = hostsim::add_component("POL", 100.0, hostsim::Kind::Polymer);
  }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }

  void record(i32 nsite) {
    hostsim::PolymersInput polymers;
    polymers.segments = {{sa, 1}, {sb, 1}};
    polymers.polymers = {pol};
    polymers.nsite = nsite;
    hostsim::build_polymers_record(polymers);
  }
  // Fills each role once, with two monomers, and leaves out OTHER and the segments. The set is
  // returned unpacked, so a test can still add species, switches or map entries before pack()
  // fixes the arrays.
  static hostsim::FreeRadicalSet full_set() {
    auto fr = hostsim::free_radical_set("HOOKS");
    fr.initiator("INI").catalyst("CAT").partner("XSP").monomer("MA").monomer("MB");
    fr.agent("CTA").solvent("SOL").inhibitor("INH").polymer("POL");
    return fr;
  }
  // The IPACK word that holds the position of the monomer-to-segment map.
  static i32 map_word() {
    // This is only the first of two steps: the word found here holds the map's position, and the
    // entry for component c then lies at that position + c - 1.
    return trv::kinetics::free_radical_table().position(trv::kinetics::fr::kSegmentOfMonomer);
  }
  i32 sa = 0, sb = 0, pol = 0;
};

TEST_F(Hooks, ComponentHookFlagsEveryListedSpeciesAndNeverClears) {
  auto fr = full_set();
  // Gives one species two roles; the flag must still be 1, not a count of matches.
  fr.solvent("INI");  // listed twice: found as initiator
  const auto set = fr.pack();
  for (const char* c : {"INI", "CAT", "XSP", "MA", "MB", "CTA", "SOL", "INH", "POL"}) {
    i32 flag = 0;
    TRV_FRPACK(set.k(), set.r(), hostsim::component(c), flag);
    EXPECT_EQ(flag, 1) << c;
  }
  for (const char* c : {"OTHER", "SA"}) {
    // The preset 7 would expose a hook that wrote either 0 or 1 for a species outside the set; a
    // preset of 0 alone would not.
    for (i32 preset : {0, 7}) {
      i32 flag = preset;
      TRV_FRPACK(set.k(), set.r(), hostsim::component(c), flag);
      EXPECT_EQ(flag, preset) << c;  // the host's preset stands
    }
  }
}

// The polymer exists in the host but the set lists no species, so the hook must find no match and
// leave the flag at 0.
TEST_F(Hooks, ComponentHookOfAnEmptySet) {
  const auto set = hostsim::free_radical_set("EMPTY").pack();
  i32 flag = 0;
  TRV_FRPACK(set.k(), set.r(), pol, flag);
  EXPECT_EQ(flag, 0);
}

// The attribute hook by switch setting and site count: the names whose flag
// goes to 0 (every other attribute keeps 1, whatever the preset).
TEST_F(Hooks, AttributeHookLeavesOutWhatTheSetDoesNotIntegrate) {
  // The list order fixes the attribute numbers used below. SFRAC, LZMOM, DPN and SZMOM are in no
  // cleared list, so they check that the hook does not clear too much.
  const std::vector<std::string> names = {"ZMOM",   "SMOM",    "TMOM",    "SFLOW",  "SFRAC",
                                          "LSFLOW", "LEFLOW",  "LSEQL",   "LSMOM",  "LSSMOM",
                                          "LSSFLOW", "LSEFLOW", "LSSEQL", "SEQL",   "LCB",
                                          "SCB",    "LZMOM",   "DPN",     "SZMOM"};
  for (const auto& n : names) hostsim::add_attribute(pol, n, 1);
  // The fields s1 to s4 go to the four switch calls of the builder in the loop, and cleared names
  // the attributes expected to end at 0.
  struct Case {
    const char* what;
    i32 s1, s2, s3, s4, nsite;
    std::vector<std::string> cleared;
  } cases[] = {
      {"all off, no sites", 0, 0, 0, 0, 0, {}},
      {"switches other than 1 are off", 2, -1, 7, 0, 0, {}},
      {"all live quasi-steady", 1, 0, 0, 0, 0,
       {"LSFLOW", "LEFLOW", "LSEQL", "LSMOM", "LSSMOM", "LSSFLOW", "LSEFLOW", "LSSEQL"}},
      {"live ends", 0, 1, 0, 0, 0, {"LEFLOW", "LSEFLOW"}},
      {"live segments", 0, 0, 1, 0, 0, {"LSFLOW", "LSSFLOW"}},
      {"live second moment", 0, 0, 0, 1, 0, {"LSMOM", "LSSMOM"}},
      {"site types", 0, 0, 0, 0, 2,
       {"SFLOW", "LSFLOW", "LEFLOW", "SEQL", "LSEQL", "ZMOM", "SMOM", "TMOM", "LCB", "SCB",
        "LSMOM"}},
  };
  bool recorded = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The record is built for the first case and again for a case with sites; the cases without
    // sites share the first one. The case with sites must therefore stay last, since a later case
    // with nsite = 0 would still run against the record with two sites.
    if (c.nsite > 0 || !recorded) {
      record(c.nsite);
      recorded = true;
    }
    // A new set is built for each case, so no switch carries over from the one before.
    auto fr = full_set();
    fr.quasi_steady_all(c.s1).quasi_steady_live_ends(c.s2).algebraic_live_segments(c.s3)
        .algebraic_live_second_moment(c.s4);
    const auto set = fr.pack();
    // Attribute numbers start at 1, hence names[k - 1]; ZMOM is number 1.
    for (std::size_t k = 1; k <= names.size(); ++k) {
      const std::string& name = names[k - 1];
      const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), name) != c.cleared.end();
      // Starting from both 0 and 1 shows that this hook writes the flag either way, unlike the
      // component hook, which leaves the preset alone when it finds no match.
      for (i32 preset : {0, 1}) {
        i32 flag = preset;
        TRV_FRCAPK(set.k(), set.r(), 0, -5, pol, static_cast<i32>(k), flag);
        EXPECT_EQ(flag, cleared ? 0 : 1) << name << " preset " << preset;
      }
    }
  }
}

// With site types present ZMOM is cleared for the polymer, but OTHER is not a polymer and must
// keep its attribute. The flag starts at 0, so the 1 has to come from the hook.
TEST_F(Hooks, SingleSiteAttributesOfNonPolymersStay) {
  record(3);
  const i32 other = hostsim::component("OTHER");
  hostsim::add_attribute(other, "ZMOM", 1);
  const auto set = full_set().pack();
  i32 flag = 0;
  TRV_FRCAPK(set.k(), set.r(), 0, 0, other, 1, flag);
  EXPECT_EQ(flag, 1);
}

// record() is deliberately not called: ZMOM, which goes to 0 when there are site types, must then
// stay at 1.
TEST_F(Hooks, WithoutPolymersRecordNoSiteTypesApply) {
  hostsim::add_attribute(pol, "ZMOM", 1);
  const auto set = full_set().pack();
  i32 flag = 0;
  TRV_FRCAPK(set.k(), set.r(), 0, 0, pol, 1, flag);
  EXPECT_EQ(flag, 1);
}

// The i-th listed monomer whose entry is unset (below 1 or IMISS) gets the
// segment at position i of the segment list (ascending component order).
TEST_F(Hooks, AfterInputHookCompletesTheMonomerToSegmentMap) {
  record(0);
  const i32 ma = hostsim::component("MA"), mb = hostsim::component("MB");
  const i32 other = hostsim::component("OTHER");
  // Segments are given by the monomer's place in the list, not by which ones are still free. In
  // the third case MA already holds SB, and MB, second in the list, also gets SB although SA is
  // unused.
  struct Case {
    const char* what;
    i32 entry_a, entry_b;  // as packed
    i32 want_a, want_b;
  } cases[] = {
      {"both unset", 0, 0, sa, sb},
      {"IMISS and negative", kImiss, -4, sa, sb},
      {"one set, kept even when crossed", sb, 0, sb, sb},
      {"an entry holding any component stays", other, kImiss, other, sb},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto fr = full_set();
    fr.segment_of("MA", c.entry_a).segment_of("MB", c.entry_b);
    const auto set = fr.pack();
    TRV_ZRXNFR(set.ipack_data(), set.rpack_data());
    const i32 map = set.ipack_at(map_word());  // the map's IPACK position
    EXPECT_EQ(set.ipack_at(map + ma - 1), c.want_a);
    EXPECT_EQ(set.ipack_at(map + mb - 1), c.want_b);
    // A second call changes nothing.
    const auto before = set.ipack();
    // After the first call both entries hold real components, so none counts as unset and the
    // whole IPACK must compare equal.
    TRV_ZRXNFR(set.ipack_data(), set.rpack_data());
    EXPECT_EQ(set.ipack(), before);
  }
}

// There are two monomers but only one segment: MA takes it, and MB, with no segment at position 2,
// keeps the 0 it was packed with.
TEST_F(Hooks, MonomersBeyondTheSegmentListStayUnset) {
  hostsim::PolymersInput polymers;
  polymers.segments = {{sa, 1}};
  polymers.polymers = {pol};
  hostsim::build_polymers_record(polymers);
  const auto set = full_set().pack();
  TRV_ZRXNFR(set.ipack_data(), set.rpack_data());
  const i32 map = set.ipack_at(map_word());
  EXPECT_EQ(set.ipack_at(map + hostsim::component("MA") - 1), sa);
  EXPECT_EQ(set.ipack_at(map + hostsim::component("MB") - 1), 0);
}

TEST_F(Hooks, AfterInputHookWithoutPolymersRecordChangesNothing) {
  const auto set = full_set().pack();
  const auto before = set.ipack();
  TRV_ZRXNFR(set.ipack_data(), set.rpack_data());
  // Comparing all of IPACK, not just the map, also catches a stray write elsewhere when there is
  // no segment list to draw from.
  EXPECT_EQ(set.ipack(), before);
}

}  // namespace
