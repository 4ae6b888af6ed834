// SBPOWL through the entry: the rate-basis phase and its volume, the share
// of the liquid volume between the two liquids, and the two by-passes.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/kinetics/segmentbased/segment_based_case.h"

namespace {

using sbtest::i32;
using sbtest::kMarker;

// Runs TRV_SEGBA on one methanolysis reaction and checks which phase receives rates, by what
// volume they are scaled, and when the call leaves its outputs alone. set() packs the reaction for
// a chosen phase, and call_of() joins it to the stream and fills the rate arrays with kMarker, so
// an array that was not written can be told from one holding zeros. Amounts and volumes are set on
// the returned call before it is run. sbpowl_state outlives a single call: the first test clears
// it between cases, while the liquid-share test depends on its being carried over.
class Driver : public sbtest::SegmentBasedTest {
 protected:
  void SetUp() override {
    SegmentBasedTest::SetUp();
    methanolysis();
    stream_ = hostsim::stream().flow("PVAC", 0.01).attribute("PVAC", "SFRAC", {0.8, 0.2})
                  .attribute("PVAC", "SFLOW", {1, 1}).attribute("PVAC", "ZMOM", {0.01}).build();
  }
  // MEOH -> MEOAC at rate k·x(MEOH) = 0.9 (mole fractions), in every phase alike.
  hostsim::PackedSet set(i32 phase, i32 polymer = -1) {
    auto sb = hostsim::segment_based_set("SB");
    sb.stoic(1, {{"MEOH", -1}, {"MEOAC", 1}}).rate_con(1, 1.0, 0.0, 0.0).powlaw_exp(1, {{"MEOH", 1}})
        .basis(2).phase(phase);
    // A negative number selects the polymer by name; 0 and above go in as given, which lets the
    // by-pass test pack numbers that match no component.
    if (polymer < 0) sb.polymer("PVAC"); else sb.polymer_number(polymer);
    return sb.pack();
  }
  hostsim::SegmentBasedCall call_of(const hostsim::PackedSet& s) {
    auto call = hostsim::SegmentBasedCall::of(s, stream_);
    // With k = 1 and a first-order exponent, x(MEOH) = 0.9 is the unscaled rate that the tests
    // multiply by a volume.
    call.composition({{"MEOH", 0.9}, {"PVAC", 0.1}});
    for (i32 ph = 1; ph <= 4; ++ph) {
      call.phase(ph).molar_volume = 0.05;
      std::fill(call.phase(ph).rates.begin(), call.phase(ph).rates.end(), kMarker);
    }
    std::fill(call.attribute_rates.begin(), call.attribute_rates.end(), kMarker);
    return call;
  }
  // Exact comparison is right here because the marker is stored and never computed with. An empty
  // vector also counts as untouched.
  static bool untouched(const std::vector<double>& v) {
    return std::all_of(v.begin(), v.end(), [](double x) { return x == kMarker; });
  }
  static void expect_untouched(const hostsim::SegmentBasedCall& call, const char* what) {
    for (i32 ph = 1; ph <= 4; ++ph) EXPECT_TRUE(untouched(call.phase(ph).rates)) << what << " phase " << ph;
    EXPECT_TRUE(untouched(call.attribute_rates)) << what;
  }
  std::vector<double> stream_;
};

TEST_F(Driver, OnlyTheRateBasisPhaseGivesRatesScaledByItsVolume) {
  const struct {
    const char* what;
    i32 phase;
    double vapour, l1, l2, liquid;  // amounts
    double vvap, vliq, check;
    double volume;                  // expected scale; 0: no rates
  } cases[] = {
      {"V", 1, 1.0, 0, 0, 0, 1.5, 0, 1, 1.5},
      {"V without volume", 1, 1.0, 0, 0, 0, 0.0, 2, 1, 0.0},
      {"L", 2, 0, 0, 0, 1.0, 0, 2.0, 1, 2.0},
      {"L with argument 33 at 0", 2, 0, 0, 0, 1.0, 0, 2.0, 0, 0.0},
      {"L1 of amounts 2 and 6", 3, 0, 2.0, 6.0, 8.0, 0, 4.0, 1, 1.0},
      {"L2 of amounts 2 and 6", 4, 0, 2.0, 6.0, 8.0, 0, 4.0, 1, 3.0},
      {"L2 without its amount", 4, 0, 2.0, 0.0, 2.0, 0, 4.0, 1, 0.0},
      {"LS", 5, 1.0, 2.0, 6.0, 8.0, 1.0, 4.0, 1, 0.0},
      {"an unknown code", 9, 1.0, 2.0, 6.0, 8.0, 1.0, 4.0, 1, 0.0},
  };
  // The two-liquid rows split the liquid volume by amount: 2 of 2 + 6 is a share of 0.25, so L1
  // gets 0.25 · 4 = 1 and L2 gets 0.75 · 4 = 3. With no second amount the first liquid's share is
  // 1 and nothing is left for L2.
  for (const auto& c : cases) {
    // Clears the kept liquid share, so that no case can pass on a share left by the one before it.
    trv::segmentbased::sbpowl_state = {};
    auto call = call_of(set(c.phase));
    call.vapour.amount = c.vapour;
    call.liquid1.amount = c.l1;
    call.liquid2.amount = c.l2;
    call.liquid.amount = c.liquid;
    call.vapour_volume = c.vvap;
    call.liquid_volume = c.vliq;
    call.liquid_check = c.check;
    // The reacting phase starts from 0 instead of the marker, so the sums below hold whether the
    // call adds to the arrays or overwrites them.
    if (c.volume > 0.0) {
      std::fill(call.phase(c.phase).rates.begin(), call.phase(c.phase).rates.end(), 0.0);
      std::fill(call.attribute_rates.begin(), call.attribute_rates.end(), 0.0);
    }
    call.call(TRV_SEGBA);
    EXPECT_TRUE(hostsim::printed_messages().empty()) << c.what;
    if (c.volume == 0.0) {
      expect_untouched(call, c.what);
      continue;
    }
    EXPECT_DOUBLE_EQ(call.rate(c.phase, "MEOH"), -0.9 * c.volume) << c.what;
    EXPECT_DOUBLE_EQ(call.rate(c.phase, "MEOAC"), 0.9 * c.volume) << c.what;
    for (i32 ph = 1; ph <= 4; ++ph)
      if (ph != c.phase) {
        EXPECT_TRUE(untouched(call.phase(ph).rates)) << c.what << " phase " << ph;
      }
  }
}

// The order of the runs is part of this test, since a later expectation may rest on the share
// stored by an earlier run.
TEST_F(Driver, LiquidShareIsKeptWhileTheLiquidsHaveNoAmount) {
  auto run = [&](i32 phase, double l1, double l2) {
    auto call = call_of(set(phase));
    call.liquid1.amount = l1;
    call.liquid2.amount = l2;
    call.liquid_volume = 4.0;
    // Without this a run that writes no rate would return the marker divided by 0.9, not 0.
    std::fill(call.phase(phase).rates.begin(), call.phase(phase).rates.end(), 0.0);
    std::fill(call.attribute_rates.begin(), call.attribute_rates.end(), 0.0);
    call.call(TRV_SEGBA);
    // The MEOAC rate is 0.9 times the volume used, so the division gives back that volume.
    return call.rate(phase, "MEOAC") / 0.9;
  };
  const double tiny = 1.0e-21;  // two of them sum below RSMALL
  EXPECT_EQ(run(3, tiny, tiny), 0.0);  // no share before any call: all to the second liquid
  EXPECT_DOUBLE_EQ(run(4, tiny, tiny), 4.0);
  // A share of 2 / (2 + 6) = 0.25 is stored here; the two tiny runs after it reuse it for 0.25 · 4
  // = 1 and 0.75 · 4 = 3.
  EXPECT_DOUBLE_EQ(run(3, 2.0, 6.0), 1.0);
  EXPECT_DOUBLE_EQ(run(3, tiny, tiny), 1.0);
  EXPECT_DOUBLE_EQ(run(4, tiny, tiny), 3.0);
  EXPECT_EQ(trv::segmentbased::sbpowl_state.liquid_share, 0.25);
}

TEST_F(Driver, ByPassesWithoutPolymersOrWithoutAReactingPolymer) {
  const struct {
    const char* what;
    bool record;
    i32 polymer;
    i32 number;
    std::vector<std::string> lines;
  } cases[] = {
      {"no POLYMERS paragraph", false, -1, 1,
       {"      POLYMER PARAGRAPH NOT FOUND. SEGMENT-BAS KINETICS ROUTINE BY-PASSED."}},
      {"no reacting polymer", true, 0, 2,
       {"      COMPONENT ID FOR POLYMER REACTING POLYMER MUST BE SPECIFIED.",
        "      SEGMENT-BAS KINETICS BYPASSED."}},
      {"a polymer number above NCOMP", true, 6, 2,
       {"      COMPONENT ID FOR POLYMER REACTING POLYMER MUST BE SPECIFIED.",
        "      SEGMENT-BAS KINETICS BYPASSED."}},
  };
  for (const auto& c : cases) {
    for (bool printed : {true, false}) {
      // Run by hand for each pass, because the assertions below expect exactly one message check
      // since the start of the pass.
      SetUp();
      if (!c.record) {
        // Drops the polymer record made by SetUp and adds the components again without one. The
        // stream is rebuilt without segment attributes to match.
        hostsim::reset();
        hostsim::add_component("MEOH", 32.04);
        hostsim::add_component("MEOAC", 74.08);
        hostsim::add_component("PVAC", 43045.0, hostsim::Kind::Polymer);
        stream_ = hostsim::stream().flow("PVAC", 0.01).build();
      }
      // The policy decides only whether the text is printed; the by-pass and its message check
      // must happen either way.
      hostsim::set_message_policy([printed](const hostsim::CheckCall&) { return printed ? 1 : 0; });
      auto call = call_of(set(2, c.polymer));
      // An amount of 1 and a volume of 2 would give rates in phase 2, as in the L case of the
      // first test, so untouched arrays show that the by-pass took effect.
      call.liquid.amount = 1.0;
      call.liquid_volume = 2.0;
      // An arbitrary level, expected back in the recorded check below.
      call.kdiag = 7;
      call.call(TRV_SEGBA);
      expect_untouched(call, c.what);
      ASSERT_EQ(hostsim::check_calls().size(), 1u) << c.what;
      const auto& check = hostsim::check_calls()[0];
      EXPECT_EQ(check.routine, "SBPOWL  ") << c.what;
      EXPECT_EQ(check.cls, 2) << c.what;
      EXPECT_EQ(check.number, c.number) << c.what;
      EXPECT_EQ(check.level, 7) << c.what;
      EXPECT_EQ(check.q1, hostsim::config().imiss) << c.what;
      EXPECT_EQ(check.heading, 2) << c.what;
      if (printed) {
        ASSERT_EQ(hostsim::printed_messages().size(), 1u) << c.what;
        EXPECT_EQ(hostsim::printed_messages()[0].lines, c.lines) << c.what;
      } else {
        EXPECT_TRUE(hostsim::printed_messages().empty()) << c.what;
      }
    }
  }
}

}  // namespace
