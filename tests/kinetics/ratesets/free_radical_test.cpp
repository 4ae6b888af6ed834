// The rates of named free-radical sets: TRV_SRXINI on the styrene/AIBN set
// equals TRV_FRAD called with 1 m3 of the phase and the same stream; the
// status and refusal codes; the cache and work blocks across calls; the
// numbers a caller may get wrong; the driver's own cases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "examples/host/styrene_aibn.h"
#include "host/corvik.h"
#include "host/vantry.h"
#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"
#include "hostsim/named_sets.h"
#include "hostsim/reaction_sets.h"
#include "hostsim/segment_based.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/freeradical/driver.h"
#include "kinetics/freeradical/entry.h"
#include "kinetics/freeradical/mechanism.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/ratesets/driver.h"
#include "kinetics/ratesets/entry.h"

namespace {

using hostsim::i32;
using hostsim::NamedSetsCall;

// The tests send the same styrene/AIBN mixture down two routes and compare the rates. named()
// fills a call, run() clears the free-radical model's static state and passes a copy to
// TRV_SRXINI, and direct() builds the equivalent stream by hand and calls TRV_FRAD. The emulated
// host is shared state: SetUp rebuilds it, and a test that resets it again must call
// styrene::setup() again before it uses c. TearDown fails a test if the host recorded a protocol
// error, whatever the rates were.
constexpr double kT = 343.15, kP = 1.0e5;
constexpr double kAibn = 0.006, kSty = 0.97, kPs = 0.024;  // mole fractions
// The polymer's attributes per unit mass of polymer: 350 segments a chain,
// a second moment of 700 per segment.
constexpr double kZmom = 1.0 / (350.0 * styrene::kMwStyrene);
// With kSflow this gives SMOM/SFLOW = 700 and SFLOW/ZMOM = 350, a distribution with Mw/Mn =
// 700/350 = 2.
constexpr double kSmom = 700.0 / styrene::kMwStyrene;
constexpr double kSflow = 1.0 / styrene::kMwStyrene;

class FreeRadicalSets : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    fresh_models();
    c = styrene::setup();
  }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
  // These objects outlive a single call, so they are cleared before each evaluation through run()
  // or direct(); otherwise a result could depend on which call came before it.
  static void fresh_models() {
    trv::freeradical::fra01_state = {};
    trv::freeradical::frmech_calls = {};
  }

  // The baseline request that the tests then bend in one respect. The attributes are given per
  // unit mass of polymer, unlike the flows in direct(), and there is one segment, so SFLOW has a
  // single value.
  NamedSetsCall named(const std::string& phase = "L") const {
    NamedSetsCall n;
    n.phase = phase;
    n.sets = {"STY-AIBN"};
    n.t = kT;
    n.p = kP;
    n.component("AIBN", kAibn).component("STY", kSty).component("PS", kPs);
    n.polymer = c.ps;
    n.segments = {c.seg};
    n.attribute("ZMOM", {kZmom}).attribute("SMOM", {kSmom}).segment_attribute("SFLOW", {kSflow});
    return n;
  }
  // The call is taken by value: the outputs land in the returned copy, and the caller's request
  // can be run again with its output arrays as they were.
  NamedSetsCall run(NamedSetsCall n) const {
    fresh_models();
    n.call(TRV_SRXINI);
    return n;
  }

  // TRV_FRAD on the stream the entry builds: total flow 1, the attributes
  // times the polymer's mass flow, 1 m3 of the phase.
  hostsim::KineticsCall direct(bool vapour) const {
    // The polymer's mass in a stream of total flow 1. It cancels the molecular weight in the
    // per-mass constants: SFLOW becomes 0.024 and ZMOM 0.024/350 = 6.86e-5.
    const double m = kPs * styrene::kMwStyrene;
    const auto s = hostsim::stream()
                       .flow("AIBN", kAibn)
                       .flow("STY", kSty)
                       .flow("PS", kPs)
                       .total_flow(1.0)
                       .temperature(kT)
                       .pressure(kP)
                       .vapour_fraction(vapour ? 1.0 : 0.0)
                       .attribute("PS", "ZMOM", {kZmom * m})
                       .attribute("PS", "SMOM", {kSmom * m})
                       .attribute("PS", "SFLOW", {kSflow * m})
                       .build();
    auto call = hostsim::KineticsCall::of(c.set, s);
    // Only the stated phase gets a volume, 1 m3, so the rates of the direct call are rates per
    // cubic metre and need no scaling before the comparison.
    call.vapour_volume = vapour ? 1.0 : 0.0;
    call.liquid_volume = vapour ? 0.0 : 1.0;
    fresh_models();
    // This route does not pass through the rate-set driver, so FRCIPP is called here, ahead of
    // TRV_FRAD.
    trv::kinetics::FRCIPP();
    call.call(TRV_FRAD);
    return call;
  }

  // The factor scales the reference, for lists that name the set more than once. The tolerance is
  // purely relative, so a reference of zero would demand an exact zero.
  void expect_equal_rates(const NamedSetsCall& n, const hostsim::KineticsCall& d, double factor = 1.0) const {
    for (const char* id : {"AIBN", "STY", "PS"}) {
      const double ref = factor * d.component_rates[static_cast<std::size_t>(hostsim::component(id) - 1)];
      EXPECT_NEAR(n.rate_of(id), ref, 1e-12 * std::fabs(ref)) << id;
    }
    for (const char* a : {"ZMOM", "SMOM"}) {
      const double ref = factor * hostsim::attribute_rate(d.attribute_rates, "PS", a);
      EXPECT_NEAR(n.attribute_rate(a), ref, 1e-12 * std::fabs(ref)) << a;
      // A zero moment rate on both sides would agree without proving anything, so the reference
      // itself has to be non-zero.
      EXPECT_NE(ref, 0.0) << a;
    }
    const double ref = factor * hostsim::attribute_rate(d.attribute_rates, "PS", "SFLOW");
    EXPECT_NEAR(n.segment_rate("SFLOW"), ref, 1e-12 * std::fabs(ref));
  }

  // The cache block's words (PLMREC word 14).
  static std::vector<i32> cache() {
    const i32 label = hostsim::block_ints(hostsim::polymers_label()).at(14);
    // A label below 1 means that no cache block has been made yet; the empty vector lets a
    // caller's size check fail cleanly instead of looking up a block that does not exist.
    return label >= 1 ? hostsim::block_ints(label) : std::vector<i32>{};
  }

  styrene::Case c;
};

TEST_F(FreeRadicalSets, PerCubicMetreOfTheStatedPhaseTheRatesAreTheEntrysOwn) {
  for (const bool vapour : {false, true}) {
    SCOPED_TRACE(vapour ? "vapour" : "liquid");
    const NamedSetsCall n = run(named(vapour ? "V" : "L"));
    EXPECT_EQ(n.ierr, 0);
    expect_equal_rates(n, direct(vapour));
    EXPECT_LT(n.rate_of("STY"), 0.0);
  }
  // The molar volumes the driver asked for: the ideal liquid mixture and
  // the ideal gas of the emulated host.
  const double vl = kAibn * styrene::kVAibn + kSty * styrene::kVStyrene + kPs * styrene::kVPolymer;
  // Both words are read after the vapour pass, the second of the loop, so word 33 must hold the
  // liquid volume then, next to the gas volume in word 32.
  EXPECT_NEAR(hostsim::area_real(CVK_STWORK, 33), vl, 1e-15);
  EXPECT_NEAR(hostsim::area_real(CVK_STWORK, 32), hostsim::config().gas_constant * kT / kP, 1e-12);
  // A lower-case letter names the same phase.
  const NamedSetsCall lower = run(named("liquid"));
  expect_equal_rates(lower, direct(false));
}

TEST_F(FreeRadicalSets, TheDriverFillsTheFreeRadicalTableOnFirstUse) {
  // Checked before the call so that the 1 seen afterwards can only come from it; run() does not
  // call FRCIPP, unlike direct().
  EXPECT_NE(VNT_CRXNFR[0], 1);
  const NamedSetsCall n = run(named());
  EXPECT_EQ(VNT_CRXNFR[0], 1);
  EXPECT_NE(n.rate_of("STY"), 0.0);
}

TEST_F(FreeRadicalSets, RefusedCallsLeaveTheOutputsUntouched) {
  auto untouched = [](const NamedSetsCall& n) {
    // The comparison with the sentinel is exact, so even an output cleared to zero counts as
    // touched.
    for (const auto* v : {&n.rate, &n.arate, &n.srate})
      for (double x : *v) EXPECT_EQ(x, NamedSetsCall::kUntouched);
  };
  struct Case {
    const char* what;
    std::vector<std::string> sets;
    std::string phase;
    i32 ierr;
  };
  // Code 2 is kept for a list of which some names were found, and the other refusals give 1. The
  // host is not reset between the cases, so an evaluation in one of them would also show in the
  // checks of those after it.
  for (const Case& k : {Case{"no set found", {"NOSUCH"}, "L", 1}, Case{"one of two found", {"STY-AIBN", "NOSUCH"}, "L", 2},
                        Case{"no set named", {}, "L", 1}, Case{"a blank name", {""}, "L", 1},
                        Case{"phase neither V nor L", {"STY-AIBN"}, "X", 1}}) {
    SCOPED_TRACE(k.what);
    NamedSetsCall n = named(k.phase);
    n.sets = k.sets;
    n = run(n);
    EXPECT_EQ(n.ierr, k.ierr);
    untouched(n);
    // Nothing was evaluated: no volume asked for, no table filled.
    EXPECT_TRUE(hostsim::volume_calls().empty());
    EXPECT_NE(VNT_CRXNFR[0], 1);
  }
}

TEST_F(FreeRadicalSets, WithoutAPolymersParagraphTheCallIsRefused) {
  // SetUp has already built a complete host, so it is wiped and given one component and one set.
  // The set is packed under the name that the call uses, which leaves the absent paragraph as the
  // reason for the refusal. The members of c no longer describe this host, so named() is not used.
  hostsim::reset();
  hostsim::add_component("STY", styrene::kMwStyrene);
  auto fr = hostsim::free_radical_set("STY-AIBN");
  fr.monomer("STY");
  fr.pack();
  NamedSetsCall n;
  n.sets = {"STY-AIBN"};
  n.component("STY", 1.0);
  n.call(TRV_SRXINI);
  EXPECT_EQ(n.ierr, 1);
  EXPECT_EQ(n.rate[0], NamedSetsCall::kUntouched);
}

TEST_F(FreeRadicalSets, TheVolumeCallsStatusIsReturnedWithTheRates) {
  hostsim::set_volume_status(3);
  const NamedSetsCall n = run(named());
  // Unlike codes 1 and 2 above, this status comes with computed rates: a non-zero ierr does not by
  // itself mean that the outputs were left alone.
  EXPECT_EQ(n.ierr, 3);
  hostsim::set_volume_status(0);
  expect_equal_rates(n, direct(false));
}

TEST_F(FreeRadicalSets, MoreSetsGrowTheNameBlocksAndARepeatedCallAllocatesNothing) {
  const NamedSetsCall once = run(named());
  const std::vector<i32> first = cache();
  ASSERT_EQ(first.size(), 7u);
  // Word 0 holds the number of labels that follow, six, which with itself makes the seven words.
  EXPECT_EQ(first[0], 6);
  for (int h = 1; h <= 6; ++h) EXPECT_GE(first[static_cast<std::size_t>(h)], 1) << h;
  // The set twice: twice its rates, from name blocks that hold two sets.
  NamedSetsCall two = named();
  two.sets = {"STY-AIBN", "STY-AIBN"};
  two = run(two);
  expect_equal_rates(two, direct(false), 2.0);
  const std::vector<i32> second = cache();
  // Labels 1 and 2 are the name blocks. Going from one set to two replaces them: new labels, the
  // old blocks gone from the host, and a first word of 2 in the new ones.
  for (int h : {1, 2}) {
    EXPECT_NE(second[static_cast<std::size_t>(h)], first[static_cast<std::size_t>(h)]) << h;
    EXPECT_EQ(hostsim::block(first[static_cast<std::size_t>(h)]), nullptr) << "h" << h << " released";
    EXPECT_EQ(hostsim::block_ints(second[static_cast<std::size_t>(h)]).at(0), 2) << h;
  }
  // The other four blocks do not depend on the number of sets, so they must keep their labels.
  for (int h = 3; h <= 6; ++h) EXPECT_EQ(second[static_cast<std::size_t>(h)], first[static_cast<std::size_t>(h)]) << h;
  // Again, and with one set: nothing allocated, nothing released.
  const hostsim::LiveStorage before = hostsim::live_storage();
  run(two);
  // Going back to one set must not shrink the blocks, and the rates must equal those of the first
  // call bit for bit although the name blocks now have room for two.
  const NamedSetsCall again = run(named());
  const hostsim::LiveStorage after = hostsim::live_storage();
  EXPECT_EQ(after.blocks, before.blocks);
  EXPECT_EQ(after.words, before.words);
  EXPECT_EQ(cache(), second);
  EXPECT_EQ(again.rate, once.rate);
  EXPECT_EQ(again.arate, once.arate);
}

TEST_F(FreeRadicalSets, AttributesOfAnEarlierCallDoNotSurvive) {
  run(named());
  NamedSetsCall bare = named();
  bare.scalar.clear();
  bare.per_segment.clear();
  bare.segments.clear();
  const NamedSetsCall later = run(bare);
  // The reference needs a new host, because run() clears only the model's static state and the
  // work blocks of the earlier calls live in the host.
  hostsim::reset();
  c = styrene::setup();
  const NamedSetsCall fresh = run(bare);
  EXPECT_EQ(later.rate, fresh.rate);
}

TEST_F(FreeRadicalSets, NumbersOutsideTheirRangeAreSkipped) {
  const NamedSetsCall ref = run(named());
  // Component entries of 0 or outside 1..NCC: no flow, a rate of 0.
  NamedSetsCall wide = named();
  // The three entries follow the valid ones, at positions 3 to 5. Their fractions are large enough
  // to shift the real rates visibly if they leaked into the stream.
  wide.component_number(0, 0.3).component_number(hostsim::ncomp() + 1, 0.2).component_number(-4, 0.1);
  wide = run(wide);
  for (std::size_t k = 3; k < 6; ++k) EXPECT_EQ(wide.rate[k], 0.0) << k;
  EXPECT_EQ(std::vector<double>(wide.rate.begin(), wide.rate.begin() + 3), ref.rate);
  EXPECT_EQ(wide.arate, ref.arate);
  // A segment entry not in the segment list: skipped, its rate 0.
  NamedSetsCall seg = named();
  // The second entry is the monomer's component number, which is valid as a component but is not a
  // segment; the 123.0 given for it would stand out if it were used.
  seg.segments = {c.seg, c.sty};
  seg.per_segment = {{"SFLOW", {kSflow, 123.0}}};
  seg = run(seg);
  EXPECT_EQ(seg.rate, ref.rate);
  EXPECT_EQ(seg.srate[0], ref.srate[0]);
  EXPECT_EQ(seg.srate[1], 0.0);
  // A polymer number outside the components: no attribute written, zero
  // attribute rates, the component rates of a call that names none.
  NamedSetsCall none = named();
  none.scalar.clear();
  none.per_segment.clear();
  // This reference still names the real polymer but gives no attributes, which is what a call with
  // a stray polymer number should reduce to.
  const NamedSetsCall without = run(none);
  NamedSetsCall stray = named();
  stray.polymer = hostsim::ncomp() + 3;
  stray = run(stray);
  EXPECT_EQ(stray.rate, without.rate);
  for (double r : stray.arate) EXPECT_EQ(r, 0.0);
  for (double r : stray.srate) EXPECT_EQ(r, 0.0);
  // An attribute the polymer lacks: a zero column.
  NamedSetsCall lacking = named();
  lacking.attribute("TMOM", {1.0}).segment_attribute("LSSFLOW", {1.0});
  lacking = run(lacking);
  EXPECT_EQ(lacking.attribute_rate("TMOM"), 0.0);
  EXPECT_EQ(lacking.segment_rate("LSSFLOW"), 0.0);
  EXPECT_EQ(lacking.rate, ref.rate);
}

TEST_F(FreeRadicalSets, TheFirstCallOnAMovingHostEqualsTheCallOnAStillOne) {
  const NamedSetsCall still = run(named());
  hostsim::reset();
  c = styrene::setup();
  // Switched on after the setup, so that the moves happen during the call under test. The first
  // call is the one that creates the cache and work blocks, and an address kept across such an
  // allocation would go stale.
  hostsim::set_move_on_alloc(true);
  const NamedSetsCall moving = run(named());
  EXPECT_EQ(moving.ierr, 0);
  EXPECT_EQ(moving.rate, still.rate);
  EXPECT_EQ(moving.arate, still.arate);
  EXPECT_EQ(moving.srate, still.srate);
}

TEST_F(FreeRadicalSets, SkippedTypesOnlyClearTheOutputsAndComputeTheVolume) {
  hostsim::ionic_set("IONIC").pack();
  hostsim::segment_based_set("SEGBASED").pack();
  NamedSetsCall n = named();
  n.sets = {"IONIC", "SEGBASED"};
  n = run(n);
  // A list of skipped types is a success, not a refusal: ierr is 0 and the outputs are zeros
  // instead of the sentinel.
  EXPECT_EQ(n.ierr, 0);
  for (double r : n.rate) EXPECT_EQ(r, 0.0);
  for (double r : n.arate) EXPECT_EQ(r, 0.0);
  for (double r : n.srate) EXPECT_EQ(r, 0.0);
  // One volume call serves the whole list of two sets.
  ASSERT_EQ(hostsim::volume_calls().size(), 1u);
  EXPECT_FALSE(hostsim::volume_calls()[0].vapour);
  // No work block was made for a type the driver does not evaluate.
  const i32 driver_labels = cache().at(6);
  const std::vector<i32> labels = hostsim::block_ints(driver_labels);
  for (int w = 1; w <= 3; ++w) EXPECT_EQ(labels.at(static_cast<std::size_t>(w)), 0) << w;
}

// The driver itself: a negative identifier evaluates the set of its
// magnitude; a vapour fraction other than 0 or 1 computes no volume.
TEST_F(FreeRadicalSets, TheDriverTakesAnIdentifiersMagnitude) {
  auto driver = [&](i32 id, double beta, i32& status) {
    std::vector<double> s = hostsim::stream()
                                .flow("AIBN", kAibn)
                                .flow("STY", kSty)
                                .flow("PS", kPs)
                                .total_flow(1.0)
                                .temperature(kT)
                                .pressure(kP)
                                .vapour_fraction(beta)
                                .attribute("PS", "ZMOM", {kPs / 350.0})
                                .attribute("PS", "SFLOW", {kPs})
                                .build();
    const i32 ncc = hostsim::ncomp(), natr = hostsim::attribute_values(), nrset = 1;
    i32 zero = 0, one = 1;
    // The outputs start at 9.0, so a rate that the driver did not write cannot pass for a computed
    // one.
    std::vector<double> rates(static_cast<std::size_t>(ncc), 9.0), attr(static_cast<std::size_t>(natr), 9.0);
    std::vector<i32> idx = {c.aibn, c.sty, c.ps};
    std::vector<double> xp = {kAibn, kSty, kPs};
    std::vector<i32> labels(trv::ratesets::label::kWords, 0), block(8, 0x20202020);
    const i32 n = 3, nseg = 1, nsite = 0;
    i32 kop = 0;
    const double time = 0.0, v1 = 1.0, v0 = 0.0;
    double dummy = 0.0;
    fresh_models();
    trv::ratesets::SRXRAT({&id, &nrset, s.data(), {&one, &one, &one}, &kT, &kP, &time, xp.data(), idx.data(), &n,
                           rates.data(), &kop, &one, block.data(), &zero, &zero, block.data(),
                           &zero, &dummy, &natr, attr.data(), &zero, &dummy, &zero, &dummy, &v0,
                           &v1, &v0, &status, &nseg, &nsite, labels.data()});
    return rates;
  };
  // A starting value that the driver would not return here, so that a written status can be told
  // from an untouched one.
  i32 status = 77;
  const std::vector<double> plus = driver(c.set.id, 0.0, status);
  EXPECT_EQ(status, 0);
  const std::vector<double> minus = driver(-c.set.id, 0.0, status);
  EXPECT_EQ(minus, plus);
  EXPECT_LT(plus[static_cast<std::size_t>(c.sty - 1)], 0.0);
  // A two-phase stream: no volume, the status and the volumes as they were.
  const i32 ionic = hostsim::ionic_set("IONIC").pack().id;
  // Type 2 is one that the driver skips, so no rate calculation depends on the volume that is
  // absent at a vapour fraction of 0.5.
  ASSERT_EQ(trv::kinetics::ReactionSetBlock::locate(ionic).set_type(), 2);
  status = 77;
  hostsim::set_area_real(CVK_STWORK, 32, -1.0);
  hostsim::set_area_real(CVK_STWORK, 33, -1.0);
  driver(ionic, 0.5, status);
  EXPECT_EQ(status, 77);
  EXPECT_EQ(hostsim::area_real(CVK_STWORK, 32), -1.0);
  EXPECT_EQ(hostsim::area_real(CVK_STWORK, 33), -1.0);
}

}  // namespace
