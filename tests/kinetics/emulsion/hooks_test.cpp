// The emulsion hooks: which components take part in a set (TRV_EMPACK),
// which attributes the set supplies rates for (TRV_EMCAPK), the completion
// of the monomer-to-segment map (TRV_ZRXNEM) and the report writer that
// writes nothing (TRV_EMRXWR).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"
#include "kinetics/emulsion/entry.h"
#include "kinetics/framework/layout_tables.h"

namespace {

using i32 = std::int32_t;
// The host is told through cfg.imiss that this integer means "missing", so a map entry holding it
// must be treated as not given and filled in.
constexpr i32 kImiss = 999999;

// Each test starts from a reset host with the same components, SA and SB as segments and POL as
// the polymer. The polymers record is not part of the set-up: a test that needs one calls record()
// before running the hook, and two tests leave it out on purpose.
class EmulsionHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::Config cfg;
    cfg.imiss = kImiss;
    hostsim::reset(cfg);
    trv::kinetics::EMCIPP();
    // OTHER is known to the host but named by no set here, and MC only by the test that adds it,
    // so both can show what the hooks do with components outside a set.
    for (const char* c : {"KPS", "FE", "XSP", "MA", "MB", "MC", "CTA", "WATER", "INH", "NAHSO3",
                          "CU", "SURF", "OTHER"})
      hostsim::add_component(c, 100.0);
    sa = hostsim::add_component("SA", 100.0, hostsim::Kind::Segment);
    sb = hostsim::add_component("SB", 100.0, hostsim::Kind::Segment);
    pol = hostsim::add_component("POL", 100.0, hostsim::Kind::Polymer);
  }
  // A protocol error noted by the host fails the test even when all its own expectations hold.
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }

  // An empty list stands for the default of SA and SB, so this helper cannot build a record
  // without segments.
  void record(i32 nsite, std::vector<std::pair<i32, int>> segments = {}) {
    hostsim::PolymersInput polymers;
    polymers.segments = segments.empty() ? std::vector<std::pair<i32, int>>{{sa, 1}, {sb, 1}}
                                         : segments;
    polymers.polymers = {pol};
    polymers.nsite = nsite;
    hostsim::build_polymers_record(polymers);
  }
  // The builder is returned unpacked, so a test can still add monomers or map entries before it
  // calls pack().
  static hostsim::EmulsionSet full_set() {
    auto em = hostsim::emulsion_set("HOOKS");
    em.initiator("KPS").catalyst("FE").partner("XSP").monomer("MA").monomer("MB");
    em.agent("CTA").dispersant("WATER").inhibitor("INH").polymer("POL");
    em.aqueous_only("SURF").aqueous_partner("NAHSO3").aqueous_catalyst("CU");
    return em;
  }
  // The lookup takes two steps: the word at this position holds the 1-based start of the map, and
  // component c then has its entry at start + c - 1. With a start of 50, component 4 is at word
  // 53.
  static i32 map_word() {
    return trv::kinetics::emulsion_table().position(trv::kinetics::em::kSegmentOfMonomer);
  }
  i32 sa = 0, sb = 0, pol = 0;
};

TEST_F(EmulsionHooks, ComponentHookFlagsTheReactingSpeciesOnly) {
  const auto set = full_set().pack();
  for (const char* c : {"KPS", "FE", "XSP", "MA", "MB", "CTA", "WATER", "INH", "POL"}) {
    i32 flag = 0;
    TRV_EMPACK(set.k(), set.r(), hostsim::component(c), flag);
    EXPECT_EQ(flag, 1) << c;
  }
  // The aqueous-only list, the aqueous-only partners and catalyst are not
  // reported, nor anything the set does not name; the preset stands.
  for (const char* c : {"SURF", "NAHSO3", "CU", "OTHER", "SA"})
    for (i32 preset : {0, 7}) {
      // A preset of 0 alone could not tell a flag left alone from one cleared; the 7 must survive
      // the call.
      i32 flag = preset;
      TRV_EMPACK(set.k(), set.r(), hostsim::component(c), flag);
      EXPECT_EQ(flag, preset) << c;
    }
}

TEST_F(EmulsionHooks, ComponentHookWithoutDispersant) {
  for (i32 word : {0, -3}) {
    auto em = hostsim::emulsion_set("NODISP");
    em.monomer("MA").polymer("POL");
    // Both a zero and a negative word must count as no dispersant, so WATER is not flagged
    // although the host knows it.
    em.single(trv::kinetics::em::kDispersant, word);
    const auto set = em.pack();
    i32 flag = 0;
    TRV_EMPACK(set.k(), set.r(), hostsim::component("WATER"), flag);
    EXPECT_EQ(flag, 0) << word;
    // The flag is still 0 from the call above, so the 1 shows that the hook goes on to the polymer
    // when the dispersant is absent.
    TRV_EMPACK(set.k(), set.r(), pol, flag);
    EXPECT_EQ(flag, 1);
  }
}

// The eight live-chain names are never the set's; with site types the
// single-site polymer attributes give way to their per-site forms; all
// else (derived ones too) is supplied, whatever the host preset.
TEST_F(EmulsionHooks, AttributeHookLeavesOutTheLiveChainsAndSingleSiteForms) {
  const std::vector<std::string> names = {
      "ZMOM",  "SMOM",  "TMOM",    "SFLOW",   "SFRAC",   "LSFLOW",  "LEFLOW",  "LSEQL",
      "LSMOM", "LSSMOM", "LSSFLOW", "LSEFLOW", "LSSEQL", "SEQL",    "LCB",     "SCB",
      "DPN",   "MWN",   "PSDZMOM", "PSDFMOM", "PSDSMOM", "PSDTMOM"};
  // POL and OTHER get the same names in the same order, so attribute number k means names[k - 1]
  // on either component.
  for (const auto& n : names) hostsim::add_attribute(pol, n, 1);
  const i32 other = hostsim::component("OTHER");
  for (const auto& n : names) hostsim::add_attribute(other, n, 1);
  const std::vector<std::string> live = {"LSFLOW", "LEFLOW",  "LSEQL",   "LSMOM",
                                         "LSSMOM", "LSSFLOW", "LSEFLOW", "LSSEQL"};
  // Four of these eleven names are live-chain names too and are cleared in any case. The other
  // seven, such as ZMOM, are the ones whose result depends on the site count.
  const std::vector<std::string> single_site = {"SFLOW", "LSFLOW", "LEFLOW", "SEQL",
                                                "LSEQL", "ZMOM",   "SMOM",   "TMOM",
                                                "LCB",   "SCB",    "LSMOM"};
  auto in = [](const std::vector<std::string>& v, const std::string& n) {
    return std::find(v.begin(), v.end(), n) != v.end();
  };
  for (i32 nsite : {0, 1}) {
    record(nsite);
    const auto set = full_set().pack();
    for (i32 c : {pol, other})
      for (std::size_t k = 1; k <= names.size(); ++k) {
        const std::string& name = names[k - 1];
        // ZMOM of POL is expected as 1 at NSITE 0 and 0 at NSITE 1, while ZMOM of OTHER stays 1 in
        // both. LSMOM is 0 for either component at either count.
        const bool cleared = in(live, name) || (nsite >= 1 && c == pol && in(single_site, name));
        // Unlike the component hook, this one has to write the flag both ways: a preset of 1 must
        // be cleared and a preset of 0 raised.
        for (i32 preset : {0, 1}) {
          i32 flag = preset;
          TRV_EMCAPK(set.k(), set.r(), 0, -5, c, static_cast<i32>(k), flag);
          EXPECT_EQ(flag, cleared ? 0 : 1)
              << name << " NSITE " << nsite << " component " << c << " preset " << preset;
        }
      }
  }
}

// ZMOM would give way to its per-site form if there were site types; with no record to read a
// count from, it stays supplied.
TEST_F(EmulsionHooks, AttributeHookOfAPolymerWithoutPolymersRecord) {
  hostsim::add_attribute(pol, "ZMOM", 1);
  const auto set = full_set().pack();
  i32 flag = 0;
  TRV_EMCAPK(set.k(), set.r(), 0, 0, pol, 1, flag);
  EXPECT_EQ(flag, 1);
}

// The n-th monomer of the set takes the n-th segment of the record, but only where its entry is
// missing, zero or negative. In the crossed case MA already holds SB and MB still gets SB, because
// the position decides and not which segment is unused.
TEST_F(EmulsionHooks, AfterInputHookCompletesTheMapPositionally) {
  record(0);
  const i32 ma = hostsim::component("MA"), mb = hostsim::component("MB");
  struct Case {
    const char* what;
    i32 entry_a, entry_b, want_a, want_b;
  } cases[] = {
      {"IMISS and 0 filled", kImiss, 0, sa, sb},
      {"-5 filled, 7 kept", -5, 7, sa, 7},
      {"a set entry stays even when crossed", sb, kImiss, sb, sb},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto em = full_set();
    em.segment_of("MA", c.entry_a).segment_of("MB", c.entry_b);
    const auto set = em.pack();
    TRV_ZRXNEM(set.ipack_data(), set.rpack_data());
    const i32 map = set.ipack_at(map_word());
    EXPECT_EQ(set.ipack_at(map + ma - 1), c.want_a);
    EXPECT_EQ(set.ipack_at(map + mb - 1), c.want_b);
    // A second call must find nothing left to fill, so the whole integer array is compared and not
    // just the two entries.
    const auto before = set.ipack();
    TRV_ZRXNEM(set.ipack_data(), set.rpack_data());
    EXPECT_EQ(set.ipack(), before);
  }
}

// With one segment for three monomers only MA finds a partner; MB and MC must end at 0 rather than
// pick up a value from past the end of the segment list.
TEST_F(EmulsionHooks, AfterInputHookLeavesMonomersBeyondTheSegmentsUnset) {
  record(0, {{sa, 1}});
  auto em = full_set();
  em.monomer("MC");
  const auto set = em.pack();
  TRV_ZRXNEM(set.ipack_data(), set.rpack_data());
  const i32 map = set.ipack_at(map_word());
  EXPECT_EQ(set.ipack_at(map + hostsim::component("MA") - 1), sa);
  EXPECT_EQ(set.ipack_at(map + hostsim::component("MB") - 1), 0);
  EXPECT_EQ(set.ipack_at(map + hostsim::component("MC") - 1), 0);
}

// Without segments to assign, the entire integer array has to stay as packed, map included.
TEST_F(EmulsionHooks, AfterInputHookWithoutPolymersRecordChangesNothing) {
  const auto set = full_set().pack();
  const auto before = set.ipack();
  TRV_ZRXNEM(set.ipack_data(), set.rpack_data());
  EXPECT_EQ(set.ipack(), before);
}

TEST_F(EmulsionHooks, ReportWriterTouchesNothing) {
  record(0);
  const auto set = full_set().pack();
  const auto ipack = set.ipack();
  const auto rpack = set.rpack();
  // The buffers hold fixed patterns, so a write of any other value through one of the pointers
  // shows up in the checks below.
  std::vector<i32> ids(64, 0x41414141);
  std::vector<double> area(64, -3.5);
  // The first eight arguments are passed by name, so rest starts at index 8 and each index equals
  // the zero-based position of its argument. All of them point at area, which one check then
  // covers.
  std::vector<void*> rest(35, area.data());
  const i32 sid = set.id, nsub = 1;
  TRV_EMRXWR(sid, &nsub, area.data(), ids.data(), ids.data(), area.data(), set.ipack_data(),
             set.rpack_data(), rest[8], rest[9], rest[10], rest[11], rest[12], rest[13], rest[14],
             rest[15], rest[16], rest[17], rest[18], rest[19], rest[20], rest[21], rest[22],
             rest[23], rest[24], rest[25], rest[26], rest[27], rest[28], rest[29], rest[30],
             rest[31], rest[32], rest[33], rest[34]);
  EXPECT_EQ(set.ipack(), ipack);
  EXPECT_EQ(set.rpack(), rpack);
  EXPECT_TRUE(std::all_of(ids.begin(), ids.end(), [](i32 v) { return v == 0x41414141; }));
  EXPECT_TRUE(std::all_of(area.begin(), area.end(), [](double v) { return v == -3.5; }));
  EXPECT_TRUE(hostsim::check_calls().empty());
}

}  // namespace
