// Glass and melt transition temperatures (models 307, 308) with their
// segment fallback, and the state rule that splits a polymer's properties
// between crystal, liquid and glass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "properties/transition_temperatures.h"
#include "tests/properties/nrtl_systems.h"
#include "tests/properties/pure_polymer_case.h"

namespace {

using tests::i32;
using tests::kNone;
using tests::PurePolymerCase;

constexpr int kTgvk = 543, kTmvk = 544, kCrystallinity = 601;
constexpr double kTgSeg = 380.0, kTgEnd = 200.0;

// Mass-weighted segment means of the case: the polymer by its segment flows
// times MW, the oligomer by its counts (2 SEG, 1 END) times MW.
double polymer_mean(double fseg, double fend, double vseg, double vend) {
  const double ws = fseg * PurePolymerCase::kMwSeg, we = fend * PurePolymerCase::kMwEnd;
  return (ws * vseg + we * vend) / (ws + we);
}
double oligomer_mean(double vseg, double vend) {
  const double ws = 2 * PurePolymerCase::kMwSeg, we = PurePolymerCase::kMwEnd;
  return (ws * vseg + we * vend) / (ws + we);
}

tests::MonitorResult run_model(i32 model, const std::vector<i32>& idx, i32 ker = 0) {
  tests::MonitorCall call;
  call.model = model;
  call.idx = idx;
  call.x.assign(idx.size(), 1.0 / static_cast<double>(idx.size()));
  call.ker = ker;
  call.flags = {1, 0};
  return call.run();
}

TEST(GlassTransition, OwnValueOrSegmentMeanThroughTheMonitor) {
  const double rsmall = hostsim::Config().rsmall;
  struct Row {
    double own;
    bool own_used;
  };
  const Row rows[] = {{400.0, true}, {-5.0, false}, {0.0, false}, {rsmall, false}, {kNone, false}};
  for (const i32 model : {307, 308}) {
    const int word = model == 307 ? kTgvk : kTmvk;
    for (const Row& r : rows) {
      PurePolymerCase k;
      k.sflow(0.49, 0.02);
      hostsim::set_param(word, k.seg, kTgSeg);
      hostsim::set_param(word, k.end, kTgEnd);
      hostsim::set_param(word, k.pol, r.own);
      hostsim::set_param(word, k.olig, r.own);
      hostsim::set_param(word, k.solv, 123.0);
      const auto res = run_model(model, {k.solv, k.pol, k.olig}, 7);
      const std::string what = std::to_string(model) + ", own " + std::to_string(r.own);
      EXPECT_EQ(res.lng[0], tests::kUnwritten) << what;  // conventional: untouched
      EXPECT_DOUBLE_EQ(res.lng[1], r.own_used ? r.own : polymer_mean(0.49, 0.02, kTgSeg, kTgEnd)) << what;
      EXPECT_DOUBLE_EQ(res.lng[2], r.own_used ? r.own : oligomer_mean(kTgSeg, kTgEnd)) << what;
      EXPECT_EQ(res.ker, 7) << what;  // KER is left as it was
      for (double d : res.dlng) EXPECT_EQ(d, tests::kUnwritten) << what;
    }
  }
}

TEST(GlassTransition, WithoutPolymersRecordNothingIsWritten) {
  PurePolymerCase k(false);
  hostsim::set_param(kTgvk, k.pol, 400.0);
  const auto res = run_model(307, {k.pol, k.seg});
  EXPECT_EQ(res.lng, (tests::Vector{tests::kUnwritten, tests::kUnwritten}));
}

// A segment without a value gives neither value nor weight: a homopolymer
// whose end segment lacks Tg gets its repeat segment's (not a mean near
// 1e35, which would put every temperature in the glass).
TEST(GlassTransition, SegmentsWithoutValuesAreLeftOutOfTheMean) {
  PurePolymerCase k;
  k.sflow(0.49, 0.02);
  hostsim::set_param(kTgvk, k.seg, kTgSeg);
  hostsim::set_param(kTgvk, k.end, kNone);
  hostsim::set_param(kTgvk, k.pol, kNone);
  hostsim::set_param(kTgvk, k.olig, kNone);
  auto res = run_model(307, {k.pol, k.olig});
  EXPECT_DOUBLE_EQ(res.lng[0], kTgSeg);
  EXPECT_DOUBLE_EQ(res.lng[1], kTgSeg);
  // With no segment value left, and with no segment flows, the mean is 0.
  hostsim::set_param(kTgvk, k.seg, kNone);
  res = run_model(307, {k.pol});
  EXPECT_EQ(res.lng[0], 0.0);
  hostsim::set_param(kTgvk, k.seg, kTgSeg);
  k.sflow(0.0, 0.0);
  res = run_model(307, {k.pol});
  EXPECT_EQ(res.lng[0], 0.0);
}

// ---------------------------------------------------------------------------
// The state rule, with constant state values (crystal 1, liquid 10, glass
// 100) so that the weights show in the result.

struct Split {
  double value;
  int crystal_calls, liquid_calls, glass_calls;
};
Split split(trv::pure::StateRow row, double t, double tg, double tm, i32 c) {
  Split s{0.0, 0, 0, 0};
  const trv::pure::StateWeights w = trv::pure::state_weights(row, t, tg, tm, c);
  s.value = trv::pure::by_state(
                w, [&] { ++s.crystal_calls; return trv::pure::ValueSlope{1.0, 0.1}; },
                [&] { ++s.liquid_calls; return trv::pure::ValueSlope{10.0, 1.0}; },
                [&] { ++s.glass_calls; return trv::pure::ValueSlope{100.0, 10.0}; })
                .v;
  return s;
}

TEST(StateRule, WeightsByRowTemperatureAndCrystallinity) {
  using trv::pure::StateRow;
  const double tg = 300.0, tm = 400.0;
  struct Row {
    double t;
    // Expected value for xc as a function: c·crystal + l·liquid + g·glass.
    double volume_glass;  // 1 where the amorphous part is glass
    bool above_tm;
  };
  const Row rows[] = {{250.0, 1, false}, {300.0, 0, false}, {350.0, 0, false}, {400.0, 0, false},
                      {450.0, 0, true}};
  for (double xc : {0.0, 0.4, 1.0}) {
    for (const Row& r : rows) {
      PurePolymerCase k;
      hostsim::set_param(kCrystallinity, k.pol, xc);
      const std::string what = "xc " + std::to_string(xc) + ", T " + std::to_string(r.t);
      const double amorphous_v = r.volume_glass ? 100.0 : 10.0;
      const Split v = split(StateRow::Volume, r.t, tg, tm, k.pol);
      const Split h = split(StateRow::Enthalpy, r.t, tg, tm, k.pol);
      const Split g = split(StateRow::Gibbs, r.t, tg, tm, k.pol);
      if (r.above_tm) {
        for (const Split* s : {&v, &h, &g}) {
          EXPECT_EQ(s->value, 10.0) << what;
          EXPECT_EQ(s->crystal_calls + s->glass_calls, 0) << what;
        }
        continue;
      }
      EXPECT_DOUBLE_EQ(v.value, xc * 1.0 + (1 - xc) * amorphous_v) << what;
      EXPECT_DOUBLE_EQ(h.value, xc * 1.0 + (1 - xc) * 10.0) << what;
      EXPECT_DOUBLE_EQ(g.value, r.volume_glass ? 1.0 : xc * 1.0 + (1 - xc) * 10.0) << what;
      // A state with weight 0 is not evaluated.
      EXPECT_EQ(v.crystal_calls, xc > 0 ? 1 : 0) << what;
      EXPECT_EQ(v.liquid_calls + v.glass_calls, xc < 1 ? 1 : 0) << what;
      EXPECT_EQ(h.glass_calls, 0) << what;
      EXPECT_EQ(g.glass_calls, 0) << what;
    }
  }
}

TEST(StateRule, GlassAboveMeltAndCrystallinityOutOfRange) {
  using trv::pure::StateRow;
  PurePolymerCase k;
  hostsim::set_param(kCrystallinity, k.pol, 0.4);
  // Tg > Tm: above Tm liquid, everything else the low-temperature column.
  EXPECT_EQ(split(StateRow::Volume, 420.0, 450.0, 400.0, k.pol).value, 10.0);
  EXPECT_DOUBLE_EQ(split(StateRow::Volume, 400.0, 450.0, 400.0, k.pol).value, 0.4 + 0.6 * 100.0);
  EXPECT_DOUBLE_EQ(split(StateRow::Gibbs, 399.0, 450.0, 400.0, k.pol).value, 1.0);
  // A crystallinity outside 0..1 is clamped; a missing one is 0.
  const std::pair<double, double> xcs[] = {{1.7, 1.0}, {-0.3, 0.0}, {kNone, 0.0}, {-kNone, 0.0}};
  for (auto [given, used] : xcs) {
    hostsim::set_param(kCrystallinity, k.pol, given);
    EXPECT_DOUBLE_EQ(trv::pure::crystallinity(k.pol), used) << given;
    EXPECT_DOUBLE_EQ(split(StateRow::Enthalpy, 350.0, 300.0, 400.0, k.pol).value,
                     used * 1.0 + (1 - used) * 10.0)
        << given;
  }
}

}  // namespace
