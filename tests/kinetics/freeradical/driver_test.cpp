// The free-radical entry and driver, TRV_FRAD and FRA01: balances and
// invariances of every rate evaluation, the reacting phase, the gathering of
// the rate entries with their key fallbacks, the gel-effect slots, the live
// attributes, summaries, listing and failure paths.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "host/corvik.h"
#include "host/wendal.h"
#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"
#include "kinetics/framework/crxemv.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/freeradical/driver.h"
#include "kinetics/freeradical/entry.h"
#include "kinetics/freeradical/mechanism.h"
#include "tests/kinetics/freeradical/terpolymer_case.h"

namespace {

using i32 = std::int32_t;
constexpr double kR = 8314.39;
// A plain test for n > 0 would take this value for a real count or interval, which is why the
// summary and print-interval tests pass it in.
constexpr i32 kImiss = 999999;  // the host's integer missing value: large and positive
// Has an exact binary representation, so an untouched element can be compared with EXPECT_EQ.
constexpr double kMarker = -123.25;

// Repeats the rate law the driver is held to. At t = tref the exponent vanishes and the result is
// k0. For the initiator used below, 1.0e-5 with E = 1.2e8 and Tref = 333.15, a temperature of 350
// gives an exponent of about 2.09 and so a constant of about 8.05e-5.
double arrhenius(double k0, double e, double dv, double t, double p, double tref) {
  return k0 * std::exp(-(e + p * dv) / kR * (1.0 / t - 1.0 / tref));
}

class Driver : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::Config cfg;
    cfg.imiss = kImiss;
    hostsim::reset(cfg);
    trv::kinetics::FRCIPP();
    // Driver and mechanism keep state in globals that outlive a test, among it what decides on the
    // first-evaluation warnings and on the listing interval. Without this reset the results would
    // depend on which tests ran before.
    trv::freeradical::fra01_state = {};
    trv::freeradical::frmech_calls = {};
  }
  // Checks the emulated host's protocol after each test of the fixture, so a test fails on a
  // breach even if its own expectations hold.
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }

  // Runs TRV_FRAD; component rates, attribute rates and summaries are preset
  // to a marker so that untouched outputs show.
  static void run(hostsim::KineticsCall& call) {
    std::fill(call.component_rates.begin(), call.component_rates.end(), kMarker);
    std::fill(call.attribute_rates.begin(), call.attribute_rates.end(), kMarker);
    call.call(TRV_FRAD);
  }
  // Element e of work vector k after the call.
  static double real_work(const hostsim::PackedSet& set, const hostsim::KineticsCall& call, int k,
                          int e) {
    // Vector k and element e both count from 1, and so does the stored offset. Two is subtracted
    // to get a zero-based index: with offset 1, element 1 is at 1 + 1 - 2 = 0. at() throws on an
    // index outside the array instead of reading past it.
    return call.real_work.at(static_cast<std::size_t>(set.work_offsets.at(k - 1) + e - 2));
  }
  static i32 int_work(const hostsim::PackedSet& set, const hostsim::KineticsCall& call, int k,
                      int e) {
    return call.int_work.at(static_cast<std::size_t>(set.work_offsets.at(k - 1) + e - 2));
  }
  static double mw(const char* c) { return hostsim::component_info(hostsim::component(c)).mw; }
  static double rate(const hostsim::KineticsCall& call, const char* c) {
    return call.component_rates.at(static_cast<std::size_t>(hostsim::component(c) - 1));
  }
};

// ---------------------------------------------------------------------------
// Balances and invariances, on the three-monomer set with every reaction.

struct Switches {
  // s1 to s4 go to quasi_steady_all, quasi_steady_live_ends, algebraic_live_segments and
  // algebraic_live_second_moment, in that order. The cases below turn each one on alone and also
  // run with none and with the last three together.
  const char* what;
  i32 s1, s2, s3, s4;
};
constexpr Switches kSwitchCases[] = {
    {"all quasi-steady", 1, 0, 0, 0}, {"none", 0, 0, 0, 0},          {"live ends", 0, 1, 0, 0},
    {"live segments", 0, 0, 1, 0},    {"live second moment", 0, 0, 0, 1}, {"S2, S3, S4", 0, 1, 1, 1},
};

hostsim::PackedSet terpolymer_set(const Switches& sw) {
  auto fr = terpolymer::reaction_set(false);
  fr.quasi_steady_all(sw.s1).quasi_steady_live_ends(sw.s2).algebraic_live_segments(sw.s3)
      .algebraic_live_second_moment(sw.s4);
  return fr.pack();
}

TEST_F(Driver, EveryRateEvaluationConservesMass) {
  terpolymer::components();
  for (const auto& sw : kSwitchCases) {
    SCOPED_TRACE(sw.what);
    const auto set = terpolymer_set(sw);
    auto call = hostsim::KineticsCall::of(set, terpolymer::stream().build());
    call.liquid_volume = 2.5;
    run(call);
    // scale sums the absolute mass rates, so the tolerance follows the turnover and not the
    // difference, which is near zero. Requiring scale > 0 keeps a call that computes no rates at
    // all from passing.
    double sum = 0.0, scale = 0.0;
    for (i32 c = 1; c <= hostsim::ncomp(); ++c) {
      const double m = hostsim::component_info(c).mw * call.component_rates[static_cast<std::size_t>(c - 1)];
      sum += m;
      scale += std::fabs(m);
    }
    EXPECT_GT(scale, 0.0);
    EXPECT_LE(std::fabs(sum), 1e-12 * scale);
    // Segment components take no component rate; the polymer gains.
    EXPECT_EQ(rate(call, "SA"), 0.0);
    EXPECT_GT(rate(call, "POL"), 0.0);
  }
}

TEST_F(Driver, SegmentFlowRatesBalanceTheMonomerConsumed) {
  terpolymer::components();
  for (const auto& sw : kSwitchCases) {
    SCOPED_TRACE(sw.what);
    auto call = hostsim::KineticsCall::of(terpolymer_set(sw), terpolymer::stream().build());
    run(call);
    double segments = 0.0, monomers = 0.0;
    for (int j = 0; j < 3; ++j) {
      // Each monomer unit that enters a chain becomes one segment, so the SFLOW rates of the three
      // segments add up to the monomers consumed. Monomer rates are negative, hence the sign in
      // the comparison.
      segments += hostsim::attribute_rate(call.attribute_rates, "POL", "SFLOW", j + 1);
      monomers += rate(call, terpolymer::kMonomers[j]);
    }
    EXPECT_GT(segments, 0.0);
    EXPECT_NEAR(segments, -monomers, 1e-12 * segments);
  }
}

TEST_F(Driver, RatesAreProportionalToThePhaseVolume) {
  terpolymer::components();
  const auto set = terpolymer_set(kSwitchCases[1]);
  auto one = hostsim::KineticsCall::of(set, terpolymer::stream().build());
  // Copied before either volume is set and before any run, so the two calls differ in nothing but
  // the liquid volume. The ratio 3.5 / 1.0 must then appear in all component and attribute rates.
  auto other = one;
  one.liquid_volume = 1.0;
  other.liquid_volume = 3.5;
  run(one);
  run(other);
  for (std::size_t c = 0; c < one.component_rates.size(); ++c)
    EXPECT_NEAR(other.component_rates[c], 3.5 * one.component_rates[c],
                1e-13 * std::fabs(other.component_rates[c]));
  for (std::size_t e = 0; e < one.attribute_rates.size(); ++e)
    EXPECT_NEAR(other.attribute_rates[e], 3.5 * one.attribute_rates[e],
                1e-13 * std::fabs(other.attribute_rates[e]));
  // The fourth summary contains the phase volume and scales with it; the third is per volume and
  // has to stay bitwise the same.
  EXPECT_NEAR(other.rate_summary[3][0], 3.5 * one.rate_summary[3][0], 1e-13 * other.rate_summary[3][0]);
  EXPECT_EQ(other.rate_summary[2][0], one.rate_summary[2][0]);  // per volume
}

TEST_F(Driver, ScalingTheStreamLeavesConcentrationsAndSpecificRates) {
  terpolymer::components();
  for (const auto& sw : {kSwitchCases[0], kSwitchCases[1]}) {
    SCOPED_TRACE(sw.what);
    const auto set = terpolymer_set(sw);
    auto base = hostsim::KineticsCall::of(set, terpolymer::stream(1.0).build());
    auto scaled = hostsim::KineticsCall::of(set, terpolymer::stream(4.0).build());
    run(base);
    run(scaled);
    // Counts the species slots of the concentration vector for the terpolymer case: 13 in all,
    // with three each for monomers and segments and one for each of the seven other entries. It
    // has to follow the case if a species is added there.
    const int nspecies = 1 + 1 + 1 + 3 + 3 + 1 + 1 + 1 + 1;
    for (int e = 1; e <= nspecies; ++e) {
      const double c = real_work(set, base, 1, e);
      EXPECT_NEAR(real_work(set, scaled, 1, e), c, 1e-13 * std::fabs(c)) << "species " << e;
    }
    // Four times the stream leaves the rates unchanged because the reacting volume is given by the
    // call and is the same in both. Only concentrations and specific rates enter besides it.
    for (std::size_t c = 0; c < base.component_rates.size(); ++c)
      EXPECT_NEAR(scaled.component_rates[c], base.component_rates[c],
                  1e-12 * std::fabs(base.component_rates[c]));
    for (std::size_t e = 0; e < base.attribute_rates.size(); ++e)
      EXPECT_NEAR(scaled.attribute_rates[e], base.attribute_rates[e],
                  1e-12 * std::fabs(base.attribute_rates[e]));
  }
}

// ---------------------------------------------------------------------------
// A homopolymer case small enough to follow entry by entry.

struct Homopolymer {
  i32 ini, mon, seg, pol;
};

// Segment and polymer have the monomer's molecular weight, so a mole of monomer consumed is a mole
// of segments gained and masses can be followed by hand. The segment gets no liquid volume because
// no stream below gives it a flow.
Homopolymer homopolymer_components() {
  Homopolymer h;
  h.ini = hostsim::add_component("INI", 164.21);
  h.mon = hostsim::add_component("MON", 100.12);
  h.seg = hostsim::add_component("SEG", 100.12, hostsim::Kind::Segment);
  h.pol = hostsim::add_component("POL", 100.12, hostsim::Kind::Polymer);
  for (const char* a : {"ZMOM", "SMOM", "LSMOM"}) hostsim::add_attribute(h.pol, a, 1);
  for (const char* a : {"SFLOW", "LSFLOW", "LEFLOW"}) hostsim::add_attribute(h.pol, a, 1);
  hostsim::build_polymers_record({.segments = {{h.seg, 1}}, .polymers = {h.pol}, .oligomers = {}, .catalysts = {}, .nsite = 0});
  hostsim::set_liquid_volume(h.ini, 0.15);
  hostsim::set_liquid_volume(h.mon, 0.1067);
  hostsim::set_liquid_volume(h.pol, 0.085);
  return h;
}

constexpr double kTref = 333.15;
// Keeps the reactions to initiation, propagation and termination by combination, with all live
// moments quasi-steady. That leaves λ0 a closed form, which a test below uses. Tests change single
// constants by calling the same builder method again for the same key.
hostsim::FreeRadicalSet homopolymer_set() {
  auto fr = hostsim::free_radical_set("HOMO");
  fr.initiator("INI").monomer("MON").polymer("POL").segment_of("MON", "SEG");
  fr.init_dec("INI", {1.0e-5, 1.2e8, 0.0, kTref}).efficiency("INI", 0.6).radicals("INI", 2);
  fr.chain_ini("MON", {400.0, 2.8e7, 0.0, kTref});
  fr.propagation("MON", "SEG", {400.0, 2.8e7, 0.0, kTref});
  fr.term_comb("SEG", "SEG", {1.0e8, 1.0e7, 0.0, kTref});
  fr.quasi_steady_all();
  return fr;
}

hostsim::StreamBuilder homopolymer_stream() {
  return hostsim::stream()
      .flow("INI", 0.01)
      .flow("MON", 8.0)
      .flow("POL", 1.5)
      .temperature(350.0)
      .pressure(3.0e5)
      .attribute("POL", "ZMOM", {1.5 / 500})
      .attribute("POL", "SMOM", {1.5 * 1000})
      .attribute("POL", "SFLOW", {1.5});
}

// Rate-entry positions of the homopolymer set (one initiator, one monomer):
// INIT-DEC 1, CHAIN-INI 2, PROPAGATION 3, CHAT-MON 4, CHAT-POL 5,
// B-SCISSION 6, TERM-DIS 7, TERM-COMB 8, SC-BRANCH 9.
constexpr int kPropagationEntry = 3;
constexpr int kBetaScissionEntry = 6;
constexpr int kCombinationEntry = 8;
// Numbers of the work vectors that hold K0, E and Tref by rate entry. They are passed as k to
// real_work, with one of the entry positions above as e.
constexpr int kK0 = 18, kEact = 19, kTrefVector = 33;

TEST_F(Driver, ConcentrationsAndInitiatorRateOfTheLiquid) {
  const auto h = homopolymer_components();
  const auto set = homopolymer_set().pack();
  auto call = hostsim::KineticsCall::of(set, homopolymer_stream().build());
  call.liquid_volume = 1.7;
  run(call);
  // Ideal mixing: Vm = Σ x v, C = x / Vm.
  const double f = 0.01 + 8.0 + 1.5;
  // x / Vm equals the flow over the volume flow, as f cancels. The volume flow is 0.0015 + 0.8536
  // + 0.1275 = 0.9826, so the monomer concentration is 8 / 0.9826, about 8.14.
  const double vm = (0.01 * 0.15 + 8.0 * 0.1067 + 1.5 * 0.085) / f;
  EXPECT_NEAR(real_work(set, call, 1, 1), 0.01 / f / vm, 1e-14);  // initiator
  EXPECT_NEAR(real_work(set, call, 1, 2), 8.0 / f / vm, 1e-12);   // monomer
  EXPECT_EQ(real_work(set, call, 1, 3), 0.0);                     // its segment: none
  EXPECT_NEAR(real_work(set, call, 1, 4), 1.5 / f / vm, 1e-12);   // polymer
  // Integer vector 29 holds the component number for each species slot. Slot 3 belongs to the
  // segment, which has its place in the order even though its concentration is 0.
  EXPECT_EQ(int_work(set, call, 29, 3), h.seg);
  const double kd = arrhenius(1.0e-5, 1.2e8, 0.0, 350.0, 3.0e5, kTref);
  // The component rate is V·kd·C alone. Efficiency and radicals per event count for the radicals
  // formed, not for the initiator lost.
  EXPECT_NEAR(rate(call, "INI"), -1.7 * kd * 0.01 / f / vm, 1e-15);
  // The molar-volume call of the liquid, packed as the host packs it.
  ASSERT_EQ(hostsim::volume_calls().size(), 1u);
  EXPECT_FALSE(hostsim::volume_calls()[0].vapour);
  EXPECT_EQ(hostsim::volume_calls()[0].kdiag, 4);
  // Only components with a flow go into the volume call; the segment is registered but left out.
  EXPECT_EQ(hostsim::volume_calls()[0].components, (std::vector<i32>{h.ini, h.mon, h.pol}));
  EXPECT_EQ(hostsim::attribute_update_calls(), 1);
}

TEST_F(Driver, AllVapourReactsInTheVapourVolume) {
  homopolymer_components();
  const auto set = homopolymer_set().pack();
  auto call = hostsim::KineticsCall::of(set, homopolymer_stream().vapour_fraction(1.0).build());
  call.vapour_volume = 0.3;
  // The liquid volume is set to a conspicuous value that must not enter. If the driver took it,
  // the initiator rate would be 330 times too large.
  call.liquid_volume = 99.0;
  run(call);
  const double vm = hostsim::config().gas_constant * 350.0 / 3.0e5;
  const double f = 9.51;
  EXPECT_NEAR(real_work(set, call, 1, 2), 8.0 / f / vm, 1e-12);
  ASSERT_EQ(hostsim::volume_calls().size(), 1u);
  EXPECT_TRUE(hostsim::volume_calls()[0].vapour);
  const double kd = arrhenius(1.0e-5, 1.2e8, 0.0, 350.0, 3.0e5, kTref);
  EXPECT_NEAR(rate(call, "INI"), -0.3 * kd * 0.01 / f / vm, 1e-16);
}

TEST_F(Driver, TwoPhasesReactInTheLiquidOfTheLastFlash) {
  const auto h = homopolymer_components();
  const auto set = homopolymer_set().pack();
  // The vapour fraction in the stream differs from the flash's 0.4 in both passes, and no result
  // may follow it. 0.999 is close to 1 but still has to count as two phases, not as all vapour.
  for (double beta : {0.3, 0.999}) {
    SCOPED_TRACE(beta);
    // Without this the captures of the first pass would still be there, and the checks on the last
    // volume call could be met by an old one.
    hostsim::clear_captures();
    // This word has to arrive in the volume call as kdiag. The single-phase test sees 4 without
    // setting it, so 3 shows that the word is really read.
    hostsim::set_global_word(11, 3);
    // The flash left 40 % vapour and a liquid without the initiator.
    hostsim::set_last_flash({.vapour_fraction = 0.4, .components = {h.mon, h.pol},
                             .liquid = {0.8, 0.2}, .vapour = {}});
    auto call = hostsim::KineticsCall::of(set, homopolymer_stream().vapour_fraction(beta).build());
    call.liquid_volume = 2.0;
    run(call);
    const auto& vc = hostsim::volume_calls().back();
    EXPECT_FALSE(vc.vapour);
    EXPECT_EQ(vc.kdiag, 3);
    EXPECT_EQ(vc.components, (std::vector<i32>{h.mon, h.pol}));
    const double vm = 0.8 * 0.1067 + 0.2 * 0.085;
    EXPECT_EQ(real_work(set, call, 1, 1), 0.0);  // not in the flash's liquid
    EXPECT_NEAR(real_work(set, call, 1, 2), 0.8 / vm, 1e-12);
    EXPECT_NEAR(real_work(set, call, 1, 4), 0.2 / vm, 1e-12);
    // Q = (1 - β_f)·F·Vm: the polymer attributes are concentrations on it.
    const double q = 0.6 * 9.51 * vm;
    EXPECT_NEAR(hostsim::stream_attribute(call.stream, "POL", "LEFLOW") / q,
                real_work(set, call, 24, 1), 1e-20);
  }
}

TEST_F(Driver, RateEntriesFallBackToTheMonomerKeyOnlyWhenK0IsExactlyZero) {
  homopolymer_components();
  struct Case {
    const char* what;
    double segment_k0;
    double k0, e;  // expected entry
  } cases[] = {
      {"segment key given", 250.0, 250.0, 2.5e7},
      {"segment key exactly zero", 0.0, 600.0, 3.3e7},
      {"tiny segment key", 1e-30, 1e-30, 2.5e7},
  };
  // K0, E and Tref have to change together: when the segment key gives way, all three come from
  // the monomer key. The value 1e-30 must still win over 600, so the choice rests on a comparison
  // with exactly 0 and not on a threshold.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto fr = homopolymer_set();
    fr.propagation("MON", "SEG", {c.segment_k0, 2.5e7, 0.0, 340.0});
    fr.propagation("MON", "MON", {600.0, 3.3e7, 0.0, 320.0});
    const auto set = fr.pack();
    auto call = hostsim::KineticsCall::of(set, homopolymer_stream().build());
    run(call);
    EXPECT_EQ(real_work(set, call, kK0, kPropagationEntry), c.k0);
    EXPECT_EQ(real_work(set, call, kEact, kPropagationEntry), c.e);
    EXPECT_EQ(real_work(set, call, kTrefVector, kPropagationEntry), c.e == 2.5e7 ? 340.0 : 320.0);
  }
}

TEST_F(Driver, BetaScissionTriesTheMonomerKeyFirst) {
  homopolymer_components();
  // The order is the reverse of propagation: the monomer key wins if its K0 is not 0, and the
  // segment key serves otherwise. With 5.0 the entry is (5, 4.0e7), with 0.0 it is (7, 4.5e7).
  for (double monomer_k0 : {5.0, 0.0}) {
    auto fr = homopolymer_set();
    fr.b_scission("MON", {monomer_k0, 4.0e7, 0.0, kTref});
    fr.b_scission("SEG", {7.0, 4.5e7, 0.0, kTref});
    const auto set = fr.pack();
    auto call = hostsim::KineticsCall::of(set, homopolymer_stream().build());
    run(call);
    EXPECT_EQ(real_work(set, call, kK0, kBetaScissionEntry), monomer_k0 != 0.0 ? 5.0 : 7.0);
    EXPECT_EQ(real_work(set, call, kEact, kBetaScissionEntry), monomer_k0 != 0.0 ? 4.0e7 : 4.5e7);
  }
}

// ---------------------------------------------------------------------------
// Gel effect.

TEST_F(Driver, GelFactorsMultiplyTheirSlotsWithThePolymerMassFraction) {
  homopolymer_components();
  auto fr = homopolymer_set();
  fr.gel_effect(8, 1, {0.9, 4.0, 1.5});   // termination
  fr.gel_effect(2, 1, {0.8, 1.0, 2.0});   // initiator efficiency
  // Correlation 2 needs ten parameters and gets three. Its factor then stays 1 and a message is
  // printed, while slots 8 and 2 still take effect in the same call.
  fr.gel_effect(5, 2, {1.0, 0.0, 0.0});   // too few parameters: GF 1 with a warning
  const auto set = fr.pack();
  auto call = hostsim::KineticsCall::of(set, homopolymer_stream().build());
  run(call);
  // X: the polymer mass fraction of the phase.
  const double x = 1.5 * 100.12 / (0.01 * 164.21 + 8.0 * 100.12 + 1.5 * 100.12);
  EXPECT_NEAR(real_work(set, call, kK0, kCombinationEntry), 1.0e8 * 0.9 / (1 + 4.0 * std::pow(x, 1.5)),
              1e-6);
  EXPECT_NEAR(real_work(set, call, 11, 1), 0.6 * 0.8 / (1 + x * x), 1e-15);
  EXPECT_EQ(real_work(set, call, kK0, kPropagationEntry), 400.0);  // slot 3 unused: factor 1
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  EXPECT_EQ(hostsim::printed_messages()[0].call.routine, "GELEFF  ");
  EXPECT_EQ(hostsim::printed_messages()[0].lines.at(1),
            "      **WARNING - GEL EFFECT CORRELATION  2 REQUIRES 10 PARAMETERS BUT");
  // Parameter warnings come with the first rate evaluation only.
  hostsim::clear_captures();
  // Runs again without resetting the driver's state, so this is the second evaluation and no
  // message may even be asked for. Clearing the captures first removes the warning of the first
  // run.
  run(call);
  EXPECT_TRUE(hostsim::check_calls().empty());
}

TEST_F(Driver, UserGelRoutineGetsTheCallersArguments) {
  homopolymer_components();
  double seen_x = -1.0;
  void* seen_stream = nullptr;
  i32 seen_corr = 0, seen_ncc = 0;
  // The routine receives its arguments by address. The tests here use index 0 for the correlation
  // number, 1 for the parameter count, 2 for the parameters, 3 for the polymer mass fraction, 4
  // for the factor to be returned, 5 for the stream and 16 for the number of components.
  const i32 ref = hostsim::register_user_routine([&](void* const* a) {
    seen_corr = *static_cast<i32*>(a[0]);
    seen_x = *static_cast<double*>(a[3]);
    *static_cast<double*>(a[4]) = 0.5;
    seen_stream = a[5];
    seen_ncc = *static_cast<i32*>(a[16]);
  });
  auto fr = homopolymer_set();
  fr.gel_effect(3, 7, {1.0, 2.0});
  fr.user_routine(ref);
  const auto set = fr.pack();
  auto call = hostsim::KineticsCall::of(set, homopolymer_stream().build());
  run(call);
  EXPECT_EQ(seen_corr, 7);
  EXPECT_NEAR(seen_x, 1.5 * 100.12 / (0.01 * 164.21 + 9.5 * 100.12), 1e-15);
  // Compares addresses: the routine has to see the caller's own stream, not a copy of it.
  EXPECT_EQ(seen_stream, call.stream.data());
  EXPECT_EQ(seen_ncc, hostsim::ncomp());
  // The routine returned 0.5, so the K0 of 400 becomes 200. Chain initiation has the same K0 and
  // the same slot and must show the same factor.
  EXPECT_EQ(real_work(set, call, kK0, kPropagationEntry), 200.0);
  EXPECT_EQ(real_work(set, call, kK0, 2), 200.0);  // CHAIN-INI shares slot 3
  // The entry left the set's user-routine word for the gel-effect routine
  // and the driver marked the shared area as free radical.
  EXPECT_EQ(static_cast<i32>(trv::host::IB(trv::kinetics::crxemv.user_routine_word)), ref);
  EXPECT_EQ(trv::kinetics::crxemv.emulsion_flag, 0);
  EXPECT_EQ(trv::kinetics::crxemv.phase_mode, 0);
}

// The driver copies a slot's parameters into an array of its own; a
// correlation is never told of more parameters than that array holds.
TEST_F(Driver, GelParametersBeyondTheDriversArrayAreNotHandedOn) {
  homopolymer_components();
  constexpr int kHeld = trv::freeradical::DriverState::kMaxGelParameters;
  i32 seen_npar = 0;
  double seen_last = 0.0;
  const i32 ref = hostsim::register_user_routine([&](void* const* a) {
    seen_npar = *static_cast<i32*>(a[1]);
    // params holds 1, 2, 3 and so on, so each value is its own one-based position. The last
    // element seen must equal kHeld, which shows that the count was cut and that the parameters
    // were copied up to the end.
    seen_last = static_cast<double*>(a[2])[seen_npar - 1];
    *static_cast<double*>(a[4]) = 1.0;
  });
  std::vector<double> params(kHeld + 20);
  std::iota(params.begin(), params.end(), 1.0);
  auto fr = homopolymer_set();
  fr.gel_effect(4, 3, params);
  fr.user_routine(ref);
  const auto set = fr.pack();
  auto call = hostsim::KineticsCall::of(set, homopolymer_stream().build());
  run(call);
  EXPECT_EQ(seen_npar, kHeld);
  EXPECT_EQ(seen_last, static_cast<double>(kHeld));
}

// A slot whose input counts more parameters than the set stores sees the
// rest as missing, never the values another slot or an earlier call left:
// two user-routine slots with 5 and 2 stored of 5 given, in both orders.
TEST_F(Driver, GelParametersNotStoredReadAsMissingInEverySlotOrder) {
  homopolymer_components();
  std::vector<std::vector<double>> seen;
  const i32 ref = hostsim::register_user_routine([&](void* const* a) {
    // npar is the count given in the input, so it is 5 for both slots. For the slot with two
    // stored values the routine therefore looks at three elements that have to hold the missing
    // value.
    const i32 npar = *static_cast<i32*>(a[1]);
    const double* par = static_cast<double*>(a[2]);
    seen.emplace_back(par, par + npar);
    *static_cast<double*>(a[4]) = 1.0;
  });
  const double miss = trv::host::rmiss();
  for (bool long_first : {true, false}) {
    seen.clear();
    auto fr = homopolymer_set();
    const std::vector<double> five{1.0, 2.0, 3.0, 4.0, 5.0}, two{7.0, 8.0};
    // The long list goes to slot 3 in the first pass and to slot 8 in the second. Slot 3 is
    // evaluated first, so the second pass shows leftovers of an earlier call and the first pass
    // those of the other slot.
    fr.gel_effect(long_first ? 3 : 8, 3, five);
    fr.gel_effect(long_first ? 8 : 3, 4, two, 5);
    fr.user_routine(ref);
    const auto set = fr.pack();
    auto call = hostsim::KineticsCall::of(set, homopolymer_stream().build());
    run(call);
    run(call);  // a second call sees the same
    // Two calls with two slots each. The count is asserted before the loop indexes seen.
    ASSERT_EQ(seen.size(), 4u);
    const std::vector<double> short_seen{7.0, 8.0, miss, miss, miss};
    for (std::size_t k = 0; k < 4; ++k) {
      const bool first_slot = k % 2 == 0;  // slots are evaluated 3 before 8
      // Even k is slot 3, odd k slot 8. With long_first false, k = 0 gives true == false, so the
      // short list is expected there and the five values at k = 1.
      EXPECT_EQ(seen[k], first_slot == long_first ? five : short_seen) << k;
    }
  }
}

// ---------------------------------------------------------------------------
// Live attributes.

TEST_F(Driver, QuasiSteadyLiveAttributesAreWrittenIntoTheStream) {
  homopolymer_components();
  const auto set = homopolymer_set().pack();
  auto call = hostsim::KineticsCall::of(set, homopolymer_stream().build());
  run(call);
  const double f = 9.51;
  const double vm = (0.01 * 0.15 + 8.0 * 0.1067 + 1.5 * 0.085) / f;
  const double q = f * vm;
  // One monomer, termination by combination only: λ0 = √(RI/ktc).
  const double t = 350.0, p = 3.0e5;
  // Two radicals per event at efficiency 0.6 give RI of about 9.8e-7. Divided by a termination
  // constant of about 1.19e8 and rooted, λ0 is about 9.1e-8. The stream holds flows, so LEFLOW is
  // divided by q before the comparison.
  const double ri = 2 * 0.6 * arrhenius(1.0e-5, 1.2e8, 0, t, p, kTref) * 0.01 / q;
  const double lam0 = std::sqrt(ri / arrhenius(1.0e8, 1.0e7, 0, t, p, kTref));
  EXPECT_NEAR(hostsim::stream_attribute(call.stream, "POL", "LEFLOW") / q, lam0, 1e-12 * lam0);
  EXPECT_NEAR(hostsim::stream_attribute(call.stream, "POL", "LSFLOW"), q * real_work(set, call, 23, 1),
              1e-20);
  EXPECT_GT(hostsim::stream_attribute(call.stream, "POL", "LSMOM"), 0.0);
  for (const char* a : {"LEFLOW", "LSFLOW", "LSMOM"})
    EXPECT_EQ(hostsim::attribute_rate(call.attribute_rates, "POL", a), 0.0) << a;
}

TEST_F(Driver, MissingRequiredAttributesEndTheCallUntouched) {
  struct Case {
    const char* what;
    std::vector<const char*> attributes;  // the polymer's
    // ZMOM and SFLOW are required even with all live moments quasi-steady, so their cases use 1.
    // LSFLOW and LEFLOW are required only when they are integrated, so their cases need 0 to reach
    // the error.
    i32 s1;
    i32 number;
    std::vector<std::string> lines;
  } cases[] = {
      {"no ZMOM", {"SFLOW", "LSFLOW", "LEFLOW"}, 1, 1,
       {"      **ERROR - THE ZEROTH MOMENT ATTRIBUTE MUST BE DEFINED FOR THE POLYMER",
        "                  COMPONENT. PLEASE UPDATE THE INPUT FILE AND TRY AGAIN."}},
      {"no SFLOW", {"ZMOM", "LSFLOW", "LEFLOW"}, 1, 3,
       {"      **ERROR - THE SFLOW ATTRIBUTE MUST BE DEFINED FOR THE POLYMER",
        "                  COMPONENT. PLEASE UPDATE THE INPUT FILE AND TRY AGAIN."}},
      {"no LSFLOW", {"ZMOM", "SFLOW", "LEFLOW"}, 0, 4,
       {"      **ERROR - THE LSFLOW ATTRIBUTE MUST BE DEFINED FOR THE POLYMER",
        "                  COMPONENT. PLEASE UPDATE THE INPUT FILE AND TRY AGAIN."}},
      {"no LEFLOW", {"ZMOM", "SFLOW", "LSFLOW"}, 0, 5,
       {"      **ERROR - THE LEFLOW ATTRIBUTE MUST BE DEFINED FOR THE POLYMER",
        "                  COMPONENT. PLEASE UPDATE THE INPUT FILE AND TRY AGAIN."}},
  };
  for (const auto& c : cases)
    for (i32 answer : {1, 0}) {
      SCOPED_TRACE(std::string(c.what) + (answer ? ", message due" : ", message not due"));
      // Each case registers a different set of attributes, and the loop body runs more than once
      // within one test. The host has to be reset here, as SetUp has run only once.
      hostsim::Config cfg;
      cfg.imiss = kImiss;
      hostsim::reset(cfg);
      trv::kinetics::FRCIPP();
      const i32 ini = hostsim::add_component("INI", 164.21);
      const i32 mon = hostsim::add_component("MON", 100.12);
      const i32 seg = hostsim::add_component("SEG", 100.12, hostsim::Kind::Segment);
      const i32 pol = hostsim::add_component("POL", 100.12, hostsim::Kind::Polymer);
      for (const char* a : c.attributes) hostsim::add_attribute(pol, a, 1);
      hostsim::build_polymers_record({.segments = {{seg, 1}}, .polymers = {pol}, .oligomers = {}, .catalysts = {}, .nsite = 0});
      for (i32 k : {ini, mon, pol}) hostsim::set_liquid_volume(k, 0.1);
      const auto set = homopolymer_set().quasi_steady_all(c.s1).pack();
      auto call = hostsim::KineticsCall::of(
          set, hostsim::stream().flow("INI", 0.01).flow("MON", 8.0).flow("POL", 1.0).temperature(340).build());
      call.n_summary = 10;
      std::fill(call.summary.begin(), call.summary.end(), kMarker);
      // Kept to show that the call ends before it writes anything: live attributes go into the
      // stream, so markers on the rate arrays alone would not be enough.
      const auto stream_before = call.stream;
      // The policy's answer decides whether the host prints the message. The early end of the call
      // must not depend on it: with 0 the check is still made and the outputs stay untouched, but
      // no text appears.
      hostsim::set_message_policy([answer](const hostsim::CheckCall&) { return answer; });
      run(call);
      for (double r : call.component_rates) EXPECT_EQ(r, kMarker);
      for (double r : call.attribute_rates) EXPECT_EQ(r, kMarker);
      for (double v : call.summary) EXPECT_EQ(v, kMarker);
      EXPECT_EQ(call.stream, stream_before);
      ASSERT_EQ(hostsim::check_calls().size(), 1u);
      const auto& check = hostsim::check_calls()[0];
      EXPECT_EQ(check.routine, "FRA01   ");
      EXPECT_EQ(check.cls, 1);
      EXPECT_EQ(check.number, c.number);
      EXPECT_EQ(check.level, hostsim::global_word(18));
      if (answer == 1) {
        ASSERT_EQ(hostsim::printed_messages().size(), 1u);
        EXPECT_EQ(hostsim::printed_messages()[0].lines, c.lines);
      } else {
        EXPECT_TRUE(hostsim::printed_messages().empty());
      }
    }
}

// Counterpart to the missing-attribute cases: the polymer has neither LSFLOW nor LEFLOW, which
// would be an error if they were integrated. The stream also carries no polymer at all, so the
// rates have to come out for an empty polymer too.
TEST_F(Driver, AllQuasiSteadyNeedsNoLiveAttributes) {
  const i32 ini = hostsim::add_component("INI", 164.21);
  const i32 mon = hostsim::add_component("MON", 100.12);
  const i32 seg = hostsim::add_component("SEG", 100.12, hostsim::Kind::Segment);
  const i32 pol = hostsim::add_component("POL", 100.12, hostsim::Kind::Polymer);
  hostsim::add_attribute(pol, "ZMOM", 1);
  hostsim::add_attribute(pol, "SFLOW", 1);
  hostsim::build_polymers_record({.segments = {{seg, 1}}, .polymers = {pol}, .oligomers = {}, .catalysts = {}, .nsite = 0});
  for (i32 k : {ini, mon, pol}) hostsim::set_liquid_volume(k, 0.1);
  auto call = hostsim::KineticsCall::of(homopolymer_set().pack(),
                                        hostsim::stream().flow("INI", 0.01).flow("MON", 8.0).temperature(340).build());
  run(call);
  EXPECT_TRUE(hostsim::check_calls().empty());
  EXPECT_LT(rate(call, "MON"), 0.0);
  EXPECT_NEAR(hostsim::attribute_rate(call.attribute_rates, "POL", "SFLOW"), -rate(call, "MON"), 1e-15);
}

// ---------------------------------------------------------------------------
// Summaries and listing.

TEST_F(Driver, SummaryValuesAreWrittenForAValidCountOnly) {
  homopolymer_components();
  const auto set = homopolymer_set().pack();
  struct Case {
    i32 n;
    // At most 60 elements are written, so a count of 70 gives 60. Counts of 0, below 0 or equal to
    // the missing value write none. Elements past 34 have no value of their own and are set to 0
    // up to the count.
    int written;  // elements written
  } cases[] = {{50, 50}, {0, 0}, {-3, 0}, {kImiss, 0}, {70, 60}, {34, 34}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    auto call = hostsim::KineticsCall::of(set, homopolymer_stream().state_values(0, 0, 7.5).build());
    // Longer than the largest count tried, so a write past the limit of 60 hits a marker and shows
    // instead of leaving the array.
    call.summary.assign(80, kMarker);
    call.n_summary = c.n;
    call.liquid_volume = 1.25;
    run(call);
    for (int e = 1; e <= 80; ++e) {
      const double v = call.summary[static_cast<std::size_t>(e - 1)];
      if (e > c.written) EXPECT_EQ(v, kMarker) << e;
      else if (e > 34) EXPECT_EQ(v, 0.0) << e;
      else EXPECT_NE(v, kMarker) << e;
    }
    if (c.written >= 34) {
      const auto& v = call.summary;
      const double m_p = 1.5 * 100.12, m_m = 8.0 * 100.12;
      // The conversion is on a mass basis and leaves the initiator out: 1.5 / (1.5 + 8.0), about
      // 0.158, as both weights are 100.12.
      EXPECT_NEAR(v[0], m_p / (m_p + m_m), 1e-15);  // conversion
      EXPECT_EQ(v[5], 1.25);                         // V
      EXPECT_NEAR(v[3], 0.01 * 0.15 + 8.0 * 0.1067 + 1.5 * 0.085, 1e-14);  // Q
      EXPECT_NEAR(v[17], real_work(set, call, 1, 1), 1e-16);  // ΣC of the initiators
      EXPECT_NEAR(v[25] + v[28] + v[32], 1.0, 1e-14);         // mass fractions of the phase
      EXPECT_EQ(v[33], 7.5);                                  // S(NCC+8)
      // The monomer rate includes consumption other than propagation. v[9] has to be taken off the
      // monomer consumed per volume before the propagation sum remains.
      EXPECT_NEAR(v[1], -rate(call, "MON") / 1.25 - v[9] + 0.0, 1e-6 * v[1]);  // ΣRp
    }
  }
}

TEST_F(Driver, RateSummariesAndThePolymersChainLength) {
  homopolymer_components();
  hostsim::add_attribute(hostsim::component("POL"), "DPN", 1);
  const auto set = homopolymer_set().pack();
  auto call = hostsim::KineticsCall::of(set, homopolymer_stream().attribute("POL", "DPN", {250.0}).build());
  call.liquid_volume = 2.0;
  call.mw_over_dpn = kMarker;
  run(call);
  // Third summary: Σ Rp·MW(monomer); fourth: times V.
  const double rp = real_work(set, call, 6, 1);
  EXPECT_NEAR(call.rate_summary[2][0], rp * 100.12, 1e-12 * rp * 100.12);
  EXPECT_NEAR(call.rate_summary[3][0], 2.0 * rp * 100.12, 1e-12 * rp * 200.24);
  EXPECT_GT(call.rate_summary[1][0], 0.0);  // MW-weighted combination
  // The set has no transfer, scission, disproportionation or inhibition, so combination is what
  // ends chains. The first summary stays 0 while the second, checked above, is positive.
  EXPECT_EQ(call.rate_summary[0][0], 0.0);  // no other chain-stopping event
  EXPECT_EQ(call.dpn, 250.0);
  EXPECT_NEAR(call.mw_over_dpn, 100.12 / 250.0, 1e-15);
  EXPECT_EQ(call.polymer, hostsim::component("POL"));
}

TEST_F(Driver, OnlyTheUserRealsBeforeTheLastWeighThePropagationRate) {
  terpolymer::components();
  const auto set = terpolymer_set(kSwitchCases[0]);
  const double rmiss = hostsim::config().rmiss;
  // The last user real never becomes a weight, and a missing one counts as 0. {2, 3} therefore
  // leaves 2, 0, 0; {2, 3, 5, 7} gives 2, 3, 5; and a missing first value followed by 3 and 1
  // gives 0, 3, 0.
  struct Case {
    std::vector<double> reals;
    double w[3];
  } cases[] = {
      {{2.0, 3.0}, {2.0, 0.0, 0.0}},
      {{2.0, 3.0, 5.0, 7.0}, {2.0, 3.0, 5.0}},
      {{rmiss, 3.0, 1.0}, {0.0, 3.0, 0.0}},
  };
  for (const auto& c : cases) {
    auto call = hostsim::KineticsCall::of(set, terpolymer::stream().build());
    call.user_reals = c.reals;
    call.n_summary = 3;
    run(call);
    // Vector 6 holds nine propagation rates in blocks of three. Weight j covers elements 3(j - 1)
    // + 1 to 3j: weight 2 covers elements 4 to 6.
    double expected = 0.0;
    for (int m = 1; m <= 3; ++m)
      for (int j = 1; j <= 3; ++j) expected += c.w[j - 1] * real_work(set, call, 6, (j - 1) * 3 + m);
    EXPECT_NEAR(call.summary[2], expected, 1e-12 * expected);
  }
  // Without user reals the weights of the last call stay.
  auto call = hostsim::KineticsCall::of(set, terpolymer::stream().build());
  // The case before left the weights 0, 3, 0 in the driver's state. With no user reals they still
  // apply, so the expected sum is three times elements 4 to 6. This part depends on the order of
  // the cases above.
  call.n_user_reals = 0;
  call.n_summary = 3;
  run(call);
  double expected = 0.0;
  for (int m = 1; m <= 3; ++m) expected += 3.0 * real_work(set, call, 6, 3 + m);
  EXPECT_NEAR(call.summary[2], expected, 1e-12 * expected);
}

TEST_F(Driver, DiagnosticListingEveryIntervalthCall) {
  homopolymer_components();
  const auto set = homopolymer_set().pack();
  const i32 unit = hostsim::config().history_unit;
  auto call = hostsim::KineticsCall::of(set, homopolymer_stream().build());
  // The first user integer is the listing interval. Of the seven calls below, the third and the
  // sixth must therefore write lines.
  call.user_ints = {3};
  call.time = 12.5;
  for (int n = 1; n <= 7; ++n) {
    const auto before = hostsim::unit_lines(unit).size();
    run(call);
    const bool listed = hostsim::unit_lines(unit).size() > before;
    // The mechanism lists on the same calls (5 records) as the driver.
    EXPECT_EQ(listed, n % 3 == 0) << "call " << n;
  }
  const auto& lines = hostsim::unit_lines(unit);
  const auto driver_first =
      std::find(lines.begin(), lines.end(), "   TIME (RESIDENCE TIME)  =   0.12500E+02");
  ASSERT_NE(driver_first, lines.end());
  // The checks below read up to driver_first[7], so at least eight lines have to follow from here.
  ASSERT_GT(lines.end() - driver_first, 7);
  EXPECT_EQ(*(driver_first - 1), "");
  EXPECT_EQ(driver_first[3], "   COMPONENT INFORMATION ");
  EXPECT_EQ(driver_first[4], "   COMPONENT       KMOLES       MOL WEIGHT      MASS (KG)      MOL CONC.");
  // Values from column 17.
  EXPECT_EQ(driver_first[5].substr(0, 31), "   MONOMER " + std::string(5, ' ') + "  0.80000E+01  ");
  EXPECT_EQ(driver_first[6].substr(0, 16), "   POLYMER      ");
  EXPECT_EQ(driver_first[7], "   TERMINATION GEL EFFECT  =   0.10000E+01");
}

TEST_F(Driver, PrintIntervalDefaultsTo5000) {
  homopolymer_components();
  const auto set = homopolymer_set().pack();
  const i32 unit = hostsim::config().history_unit;
  struct Case {
    const char* what;
    std::vector<i32> user_ints;
    i32 n_user_ints;
    std::vector<int> listed_on;  // calls 1 .. 5000
  } cases[] = {
      {"no user integers", {}, 0, {5000}},
      {"user integer 0", {0}, 1, {5000}},
      {"user integer IMISS", {kImiss}, 1, {5000}},
      {"interval 2500", {2500}, 1, {2500, 5000}},
      {"negative interval: never", {-4}, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both counters must restart for each case, as the listed call numbers are counted from 1. A
    // leftover count would shift them.
    trv::freeradical::fra01_state = {};
    trv::freeradical::frmech_calls = {};
    hostsim::clear_captures();
    auto call = hostsim::KineticsCall::of(set, homopolymer_stream().build());
    call.user_ints = c.user_ints;
    call.n_user_ints = c.n_user_ints;
    std::vector<int> listed;
    for (int n = 1; n <= 5000; ++n) {
      const auto before = hostsim::unit_lines(unit).size();
      call.call(TRV_FRAD);
      if (hostsim::unit_lines(unit).size() > before) listed.push_back(n);
    }
    EXPECT_EQ(listed, c.listed_on);
  }
}

TEST_F(Driver, PolymerMolecularWeightIsItsMwnWhenValid) {
  homopolymer_components();
  const i32 pol = hostsim::component("POL");
  hostsim::add_attribute(pol, "DPN", 1);
  hostsim::add_attribute(pol, "MWN", 1);
  const auto set = homopolymer_set().pack();
  const double rmiss = hostsim::config().rmiss;
  // 50060 is 500 chains units of 100.12 and is used as given. A missing or zero MWN must be
  // replaced by the component's own weight, 100.12, so the quotient with DPN = 500 falls from
  // 100.12 to about 0.2.
  for (double mwn : {50060.0, rmiss, 0.0}) {
    SCOPED_TRACE(mwn);
    auto call = hostsim::KineticsCall::of(
        set, homopolymer_stream().attribute("POL", "DPN", {500.0}).attribute("POL", "MWN", {mwn}).build());
    run(call);
    const double mwp = mwn == 50060.0 ? mwn : 100.12;
    EXPECT_NEAR(call.mw_over_dpn, mwp / 500.0, 1e-12 * mwp);
    // The polymer's rate stays in segment moles whatever its chain weight.
    EXPECT_NEAR(rate(call, "POL") * 100.12, -(rate(call, "MON") * 100.12 + rate(call, "INI") * 164.21),
                1e-12 * rate(call, "POL") * 100.12);
  }
}

TEST_F(Driver, GelEntryWithCorrelationZeroHasNoEffect) {
  homopolymer_components();
  auto fr = homopolymer_set();
  // The parameters are there and would change K0 if any correlation were applied. Correlation 0
  // has to leave the factor at 1 and must not lead to a parameter message either.
  fr.gel_effect(8, 0, {5.0, 1.0, 1.0});
  const auto set = fr.pack();
  auto call = hostsim::KineticsCall::of(set, homopolymer_stream().build());
  run(call);
  EXPECT_EQ(real_work(set, call, kK0, kCombinationEntry), 1.0e8);
  EXPECT_TRUE(hostsim::check_calls().empty());
}

// ---------------------------------------------------------------------------
// The entry.

TEST_F(Driver, WithoutPolymersRecordTheCallIsByPassed) {
  hostsim::add_component("INI", 164.21);
  hostsim::add_component("MON", 100.12);
  hostsim::add_component("POL", 100.12, hostsim::Kind::Polymer);
  const i32 ref = hostsim::register_user_routine([](void* const*) {});
  auto fr = hostsim::free_radical_set("NOPOLY");
  fr.initiator("INI").monomer("MON").polymer("POL").user_routine(ref);
  const auto set = fr.pack();
  for (i32 answer : {1, 0}) {
    hostsim::clear_captures();
    hostsim::set_message_policy([answer](const hostsim::CheckCall&) { return answer; });
    // Cleared before each call so that the check at the end shows a fresh write. The entry has to
    // set this word even when it goes on to by-pass the kinetics.
    trv::kinetics::crxemv.user_routine_word = 0;
    auto call = hostsim::KineticsCall::of(set, hostsim::stream().flow("MON", 1.0).build());
    run(call);
    for (double r : call.component_rates) EXPECT_EQ(r, kMarker);
    ASSERT_EQ(hostsim::check_calls().size(), 1u);
    EXPECT_EQ(hostsim::check_calls()[0].routine, "FRAD    ");
    EXPECT_EQ(hostsim::check_calls()[0].cls, 3);
    EXPECT_EQ(hostsim::check_calls()[0].number, 1);
    // The message level comes from global word 6 here, while the driver's attribute errors use
    // word 18.
    EXPECT_EQ(hostsim::check_calls()[0].level, hostsim::global_word(6));
    EXPECT_EQ(hostsim::check_calls()[0].q1, hostsim::global_word(46));
    if (answer == 1) {
      ASSERT_EQ(hostsim::printed_messages().size(), 1u);
      EXPECT_EQ(hostsim::printed_messages()[0].lines,
                (std::vector<std::string>{
                    "      POLYMER PARAGRAPH NOT FOUND; FREE RADICAL KINETICS ROUTINE BY-PASSED."}));
    } else {
      EXPECT_TRUE(hostsim::printed_messages().empty());
    }
    EXPECT_EQ(static_cast<i32>(trv::host::IB(trv::kinetics::crxemv.user_routine_word)), ref);
  }
}

TEST_F(Driver, TheEntryMapsEachMonomerToItsSegmentPosition) {
  terpolymer::components();
  auto fr = terpolymer::reaction_set();
  // Crosses two segments on purpose: MB belongs to SC and MC to SB. Integer vector 32 must then
  // read 1, 3, 2, so the positions come from the segment mapping and not from the order of the
  // monomers.
  fr.segment_of("MB", "SC").segment_of("MC", "SB");
  const auto set = fr.pack();
  auto call = hostsim::KineticsCall::of(set, terpolymer::stream().build());
  run(call);
  EXPECT_EQ(int_work(set, call, 32, 1), 1);
  EXPECT_EQ(int_work(set, call, 32, 2), 3);
  EXPECT_EQ(int_work(set, call, 32, 3), 2);
}

TEST_F(Driver, ASetWithoutMonomersStillReachesTheDriver) {
  homopolymer_components();
  auto fr = hostsim::free_radical_set("NOMON");
  fr.initiator("INI").polymer("POL");
  fr.init_dec("INI", {1.0e-5, 1.2e8, 0.0, kTref}).efficiency("INI", 0.6).radicals("INI", 2);
  const auto set = fr.pack();
  auto call = hostsim::KineticsCall::of(set, homopolymer_stream().build());
  // Zero-based index of the first element of integer vector 32, which has no content when there
  // are no monomers. The value placed there has to survive the call.
  const std::size_t w32 = static_cast<std::size_t>(set.work_offsets.at(31) - 1);
  call.int_work[w32] = 4711;
  run(call);
  EXPECT_EQ(call.int_work[w32], 4711);
  EXPECT_LT(rate(call, "INI"), 0.0);
  // No monomer takes part, so the mass lost by the initiator must turn up in the polymer.
  EXPECT_NEAR(rate(call, "INI") * 164.21 + rate(call, "POL") * 100.12, 0.0, 1e-16);
}

// ---------------------------------------------------------------------------
// Faults mended.

// A monomer whose segment the POLYMERS record does not list has no element
// in the per-segment attributes: it reads and writes none (the element
// before the attribute belongs to another attribute) and contributes no
// polymer segments, live segments or live ends.
TEST_F(Driver, MonomerWithoutListedSegmentTouchesNoOtherAttribute) {
  const i32 ini = hostsim::add_component("INI", 164.21);
  const i32 ma = hostsim::add_component("MA", 100.12);
  const i32 mb = hostsim::add_component("MB", 86.09);
  const i32 sa = hostsim::add_component("SA", 100.12, hostsim::Kind::Segment);
  const i32 sb = hostsim::add_component("SB", 86.09, hostsim::Kind::Segment);
  const i32 pol = hostsim::add_component("POL", 100.0, hostsim::Kind::Polymer);
  // Attribute order: each per-segment attribute follows another attribute.
  for (const char* a : {"ZMOM", "SFLOW", "LSFLOW", "LEFLOW", "LSMOM"}) hostsim::add_attribute(pol, a, 1);
  hostsim::build_polymers_record({.segments = {{sa, 1}}, .polymers = {pol}, .oligomers = {}, .catalysts = {}, .nsite = 0});  // SB not listed
  for (i32 c : {ini, ma, mb, pol}) hostsim::set_liquid_volume(c, 0.1);
  (void)sb;
  // Both settings are needed: with 1 the driver writes the live attributes into the stream, with 0
  // it reads them from there. A wrong element would show on a different path in each case.
  for (i32 s1 : {1, 0}) {
    SCOPED_TRACE(s1);
    auto fr = hostsim::free_radical_set("AB");
    fr.initiator("INI").monomer("MA").monomer("MB").polymer("POL");
    fr.segment_of("MA", "SA").segment_of("MB", "SB");
    fr.init_dec("INI", {1.0e-5, 0.0, 0.0, kTref}).efficiency("INI", 0.6).radicals("INI", 2);
    for (const char* m : {"MA", "MB"}) {
      fr.chain_ini(m, {400.0, 0.0, 0.0, kTref});
      for (const char* r : {"MA", "MB"}) {
        // Constants are keyed by monomer pairs here, so the entries are found through the fallback
        // from the segment key. Activation energies are 0, which leaves the constants as given.
        fr.propagation(m, r, {300.0, 0.0, 0.0, kTref});
        fr.term_comb(m, r, {1.0e8, 0.0, 0.0, kTref});
      }
    }
    fr.quasi_steady_all(s1);
    const auto set = fr.pack();
    auto call = hostsim::KineticsCall::of(set, hostsim::stream()
                                                  .flow("INI", 0.01).flow("MA", 4.0).flow("MB", 4.0)
                                                  .flow("POL", 1.0).temperature(333.15)
                                                  .attribute("POL", "ZMOM", {0.004})
                                                  .attribute("POL", "SFLOW", {1.0})
                                                  .attribute("POL", "LSFLOW", {2e-6})
                                                  .attribute("POL", "LEFLOW", {3e-9})
                                                  .attribute("POL", "LSMOM", {1e-3})
                                                  .build());
    run(call);
    // 0 stands for a segment the record does not list. Used as a one-based position it would point
    // to the element before the attribute: for SFLOW that is ZMOM, in the attribute order set
    // above.
    EXPECT_EQ(int_work(set, call, 32, 2), 0);
    EXPECT_TRUE(hostsim::check_calls().empty());
    // MB's segment, live-segment and live-end concentrations are 0.
    EXPECT_EQ(real_work(set, call, 22, 2), 0.0);
    if (s1 == 0) {
      EXPECT_EQ(real_work(set, call, 23, 2), 0.0);
      EXPECT_EQ(real_work(set, call, 24, 2), 0.0);
    }
    // The elements before SFLOW, LSFLOW and LEFLOW are ZMOM, SFLOW and
    // LSFLOW: their stream values and rates are MA's and the mechanism's.
    EXPECT_EQ(hostsim::stream_attribute(call.stream, "POL", "ZMOM"), 0.004);
    EXPECT_EQ(hostsim::stream_attribute(call.stream, "POL", "SFLOW"), 1.0);
    // Total flow 9.01 times the common molar volume 0.1 gives 0.901, the factor between a
    // concentration and the flow stored in the stream.
    const double q = (0.01 + 4.0 + 4.0 + 1.0) * 0.1;
    if (s1 == 1) {
      const double ls = q * real_work(set, call, 23, 1);
      EXPECT_GT(ls, 0.0);
      EXPECT_NEAR(hostsim::stream_attribute(call.stream, "POL", "LSFLOW"), ls, 1e-12 * ls);
    }
    const double v = call.liquid_volume;
    EXPECT_NEAR(hostsim::attribute_rate(call.attribute_rates, "POL", "SFLOW"),
                v * real_work(set, call, 12, 1), 1e-18);
    EXPECT_GT(hostsim::attribute_rate(call.attribute_rates, "POL", "ZMOM"), 0.0);
    // Element 2 of vector 12 is MB's segment production. Stored through position 0 it would
    // replace the ZMOM rate, so the two must differ.
    EXPECT_NE(hostsim::attribute_rate(call.attribute_rates, "POL", "ZMOM"),
              v * real_work(set, call, 12, 2));
  }
}

// With the live ends quasi-steady and nothing to terminate or inhibit the
// radicals, the mechanism keeps the λ0 it is given: the driver hands it the
// live ends the stream carries.
TEST_F(Driver, AlgebraicLiveEndsStartFromTheStreamsLiveState) {
  homopolymer_components();
  auto fr = hostsim::free_radical_set("NOTERM");
  fr.initiator("INI").monomer("MON").polymer("POL").segment_of("MON", "SEG");
  fr.init_dec("INI", {1.0e-5, 1.2e8, 0.0, kTref}).efficiency("INI", 0.6).radicals("INI", 2);
  fr.chain_ini("MON", {400.0, 2.8e7, 0.0, kTref});
  fr.propagation("MON", "SEG", {400.0, 2.8e7, 0.0, kTref});
  fr.quasi_steady_live_ends();
  const auto set = fr.pack();
  // A positive value shows that the λ0 handed over is the stream's, and 0 that an empty live state
  // is also taken as it is. LEFLOW must come back exactly equal in both passes.
  for (double live_ends : {2.5e-9, 0.0}) {
    auto call = hostsim::KineticsCall::of(
        set, homopolymer_stream().attribute("POL", "LEFLOW", {live_ends}).attribute("POL", "LSFLOW", {1e-6}).build());
    // Work vectors hold garbage from an earlier use of the host's arrays.
    std::fill(call.real_work.begin(), call.real_work.end(), std::nan(""));
    run(call);
    EXPECT_EQ(hostsim::stream_attribute(call.stream, "POL", "LEFLOW"), live_ends);
    // NaN spreads through arithmetic, so a finite rate shows that no element of the filled work
    // vectors was used before it was set.
    EXPECT_TRUE(std::isfinite(rate(call, "MON")));
    EXPECT_TRUE(std::isfinite(hostsim::attribute_rate(call.attribute_rates, "POL", "LSFLOW")));
  }
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// Every rate entry of a set with two species of every class: its position in
// the mechanism's block order (outer index first) and the key it reads, with
// the initiation efficiencies and radicals per event alongside.  Each packed
// K0 encodes its type and key, so a transposed loop or a crossed pair shows.
TEST_F(Driver, EveryRateEntryLiesAtItsBlockPositionWithItsKey) {
  // Two species per class are the smallest number with which a swapped loop order gives a
  // different sequence. With the segments and the polymer this makes 17 components.
  const char* const ini[] = {"I1", "I2"};
  const char* const cat[] = {"C1", "C2"};
  const char* const par[] = {"X1", "X2"};
  const char* const mon[] = {"M1", "M2"};
  const char* const seg[] = {"S1", "S2"};
  const char* const agt[] = {"A1", "A2"};
  const char* const sol[] = {"L1", "L2"};
  const char* const inh[] = {"H1", "H2"};
  for (const auto* list : {ini, cat, par, mon})
    for (int i = 0; i < 2; ++i) hostsim::add_component(list[i], 50.0 + 10 * i);
  for (int i = 0; i < 2; ++i) hostsim::add_component(seg[i], 50.0 + 10 * i, hostsim::Kind::Segment);
  for (const auto* list : {agt, sol, inh})
    for (int i = 0; i < 2; ++i) hostsim::add_component(list[i], 70.0 + 10 * i);
  const i32 pol = hostsim::add_component("POL", 60.0, hostsim::Kind::Polymer);
  for (const char* a : {"ZMOM", "SFLOW"}) hostsim::add_attribute(pol, a, a[0] == 'Z' ? 1 : 2);
  hostsim::build_polymers_record({.segments = {{hostsim::component("S1"), 1}, {hostsim::component("S2"), 1}},
                                  .polymers = {pol}, .oligomers = {}, .catalysts = {}, .nsite = 0});
  for (i32 c = 1; c <= hostsim::ncomp(); ++c) hostsim::set_liquid_volume(c, 0.1);

  auto id = [](const char* c) { return hostsim::component(c); };
  // K0 of type t keyed by (a, b): 1e4·t + 100·a + b; E and Tref follow it.
  auto k0_of = [](int t, i32 a, i32 b) { return 1.0e4 * t + 100.0 * a + b; };
  // Type and keys can be read back from a K0 because the component numbers stay below 100: type 7
  // with keys 9 and 10 gives 70000 + 900 + 10 = 70910.
  auto fr = hostsim::free_radical_set("EVERY");
  for (int i = 0; i < 2; ++i) {
    fr.initiator(ini[i]).catalyst(cat[i]).partner(par[i]).monomer(mon[i]).segment_of(mon[i], seg[i]);
    fr.agent(agt[i]).solvent(sol[i]).inhibitor(inh[i]);
  }
  fr.polymer("POL").quasi_steady_all();
  auto put = [&](int t, const char* a, const char* b) {
    const double k0 = k0_of(t, id(a), b ? id(b) : 0);
    fr.reaction(t, a, b ? b : "", {k0, 10.0 * k0, 0.0, 300.0 + t});
  };
  // i is the second key and j the first in all pair types. The order in which reactions are added
  // does not follow the block order, so the expected positions cannot come from the order of
  // input.
  for (int i = 0; i < 2; ++i) {
    put(1, ini[i], nullptr);
    fr.efficiency(ini[i], 0.1 * (i + 1)).radicals(ini[i], 10 + i);
    put(4, mon[i], nullptr);
    put(10, mon[i], nullptr);
    for (int j = 0; j < 2; ++j) {
      put(2, cat[j], ini[i]);
      // Gives 0.01 and 0.02 for the first initiator and 0.11 and 0.12 for the second, with 20, 21,
      // 30 and 31 radicals. The values differ so that a swap of catalyst and initiator shows.
      fr.efficiency(cat[j], ini[i], 0.01 * (10 * i + j + 1)).radicals(cat[j], ini[i], 20 + 10 * i + j);
      put(3, par[j], mon[i]);
      put(5, mon[j], seg[i]);
      put(6, mon[j], seg[i]);
      put(7, seg[j], seg[i]);
      put(8, agt[j], seg[i]);
      put(9, sol[j], seg[i]);
      put(11, seg[j], seg[i]);
      put(12, seg[j], seg[i]);
      put(13, inh[j], seg[i]);
      put(14, seg[j], seg[i]);
    }
  }
  // Radical 2's propagation keyed by segment is exactly 0: its monomer key serves.
  fr.propagation("M1", "S2", {0.0, 0.0, 0.0, 0.0}).propagation("M2", "S2", {0.0, 0.0, 0.0, 0.0});
  // These two keep type 5 but carry the monomer's number as second key, so a K0 read from here is
  // told apart from one read with the segment key.
  put(5, "M1", "M2");
  put(5, "M2", "M2");
  const auto set = fr.pack();
  auto stream = hostsim::stream().temperature(330.0).attribute("POL", "ZMOM", {1e-3}).attribute("POL", "SFLOW", {0.5, 0.5});
  for (i32 c = 1; c <= hostsim::ncomp(); ++c)
    if (c != id("S1") && c != id("S2")) stream.flow(hostsim::component_info(c).id, 0.1);
  auto call = hostsim::KineticsCall::of(set, stream.build());
  run(call);

  // The expected entries in block order: (type, key a, key b), b = 0 for a single key.
  struct Entry {
    int type;
    i32 a, b;
  };
  std::vector<Entry> expected;
  for (int i = 0; i < 2; ++i) expected.push_back({1, id(ini[i]), 0});
  for (int i = 0; i < 2; ++i)
    for (int c = 0; c < 2; ++c) expected.push_back({2, id(cat[c]), id(ini[i])});
  for (int m = 0; m < 2; ++m)
    for (int x = 0; x < 2; ++x) expected.push_back({3, id(par[x]), id(mon[m])});
  for (int m = 0; m < 2; ++m) expected.push_back({4, id(mon[m]), 0});
  // Within each of these blocks the second key m is the outer loop and j runs fastest. Types 5 and
  // 6 take the monomer as first key, type 7 the segment. The two fallback entries are 15 and 16,
  // the second half of the type 5 block.
  for (int t : {5, 6, 7})
    for (int m = 0; m < 2; ++m)
      for (int j = 0; j < 2; ++j) {
        const i32 a = t == 7 ? id(seg[j]) : id(mon[j]);
        // Radical 2's propagation falls back to (monomer j, monomer 2).
        expected.push_back(t == 5 && m == 1 ? Entry{5, id(mon[j]), id(mon[m])} : Entry{t, a, id(seg[m])});
      }
  for (int t : {8, 9})
    for (int m = 0; m < 2; ++m)
      for (int a = 0; a < 2; ++a) expected.push_back({t, id((t == 8 ? agt : sol)[a]), id(seg[m])});
  for (int m = 0; m < 2; ++m) expected.push_back({10, id(mon[m]), 0});
  for (int t : {11, 12})
    for (int m = 0; m < 2; ++m)
      for (int j = 0; j < 2; ++j) expected.push_back({t, id(seg[j]), id(seg[m])});
  for (int m = 0; m < 2; ++m)
    for (int h = 0; h < 2; ++h) expected.push_back({13, id(inh[h]), id(seg[m])});
  for (int m = 0; m < 2; ++m)
    for (int j = 0; j < 2; ++j) expected.push_back({14, id(seg[j]), id(seg[m])});
  // The blocks add up to 50 entries, listed here by block size. A wrong sum means that the list
  // above is incomplete, not that the driver is wrong.
  ASSERT_EQ(expected.size(), 2u + 4 + 4 + 2 + 3 * 4 + 2 * 4 + 2 + 2 * 4 + 4 + 4);
  for (std::size_t e = 1; e <= expected.size(); ++e) {
    const auto& x = expected[e - 1];
    SCOPED_TRACE("entry " + std::to_string(e) + ", type " + std::to_string(x.type));
    const double k0 = k0_of(x.type, x.a, x.b);
    // Exact comparison is possible because the set has no gel effect, so the constants are copied
    // without a factor.
    EXPECT_EQ(real_work(set, call, kK0, static_cast<int>(e)), k0);
    EXPECT_EQ(real_work(set, call, kEact, static_cast<int>(e)), 10.0 * k0);
    EXPECT_EQ(real_work(set, call, kTrefVector, static_cast<int>(e)), 300.0 + x.type);
  }
  // Efficiencies and radicals per event of entries 1 .. NI + NI·NC.
  const double eff[] = {0.1, 0.2, 0.01, 0.02, 0.11, 0.12};
  const i32 nu[] = {10, 11, 20, 21, 30, 31};
  for (int e = 1; e <= 6; ++e) {
    // The efficiencies were formed as products such as 0.01·11 and may differ from the literals in
    // the last bit, so they are compared with a few units of rounding allowed. The radicals are
    // integers and compared exactly.
    EXPECT_DOUBLE_EQ(real_work(set, call, 11, e), eff[e - 1]) << e;
    EXPECT_EQ(int_work(set, call, 30, e), nu[e - 1]) << e;
  }
}

}  // namespace

namespace {

// The driver's listing record by record, with a solvent: every value row
// holds S(c), MW(c), S(c)·MW(c) and the species concentration from column
// 17, the polymer's row its chain flow and chain weight.  Ideal mixing of
// 0.1 m3/kmol liquids in 9.01 kmol/s gives Q = 0.901 m3/s.
TEST_F(Driver, ListingRecordsWithASolvent) {
  hostsim::add_component("INI", 164.21);
  hostsim::add_component("MON", 100.12);
  hostsim::add_component("TOL", 92.14);
  const i32 seg = hostsim::add_component("SEG", 100.12, hostsim::Kind::Segment);
  const i32 pol = hostsim::add_component("POL", 100.12, hostsim::Kind::Polymer);
  for (const char* a : {"ZMOM", "SFLOW"}) hostsim::add_attribute(pol, a, 1);
  hostsim::build_polymers_record({.segments = {{seg, 1}}, .polymers = {pol}, .oligomers = {}, .catalysts = {}, .nsite = 0});
  for (const char* c : {"INI", "MON", "TOL", "POL"}) hostsim::set_liquid_volume(hostsim::component(c), 0.1);
  auto fr = hostsim::free_radical_set("SOLN");
  fr.initiator("INI").monomer("MON").solvent("TOL").polymer("POL").segment_of("MON", "SEG").quasi_steady_all();
  fr.init_dec("INI", {1e-5, 0, 0, kTref}).efficiency("INI", 0.5).radicals("INI", 2);
  fr.propagation("MON", "SEG", {400, 0, 0, kTref});
  fr.term_comb("SEG", "SEG", {1e7, 0, 0, kTref});
  const auto set = fr.pack();
  auto call = hostsim::KineticsCall::of(set, hostsim::stream()
                                                 .flow("INI", 0.01).flow("MON", 5.0).flow("TOL", 3.0)
                                                 .flow("POL", 1.0).temperature(333.0)
                                                 .attribute("POL", "ZMOM", {0.01})
                                                 .attribute("POL", "SFLOW", {1.0})
                                                 .build());
  // An interval of 1 makes the first call list, so a single run is enough.
  call.user_ints = {1};
  call.time = 0.0;
  run(call);
  const auto& lines = hostsim::unit_lines(hostsim::config().history_unit);
  const auto first = std::find(lines.begin(), lines.end(), "   TIME (RESIDENCE TIME)  =   0.00000E+00");
  ASSERT_NE(first, lines.end());
  // Nine lines up to the end of the unit: the driver's records have to be the last ones written,
  // with nothing after the gel-effect line. The initiator has a flow but gets no row.
  ASSERT_EQ(lines.end() - first, 9);
  EXPECT_EQ(*(first - 1), "");
  const std::vector<std::string> expected = {
      "   TIME (RESIDENCE TIME)  =   0.00000E+00",
      "   REACTING PHASE AVERAGE MOLECULAR WEIGHT  =   0.97534E+02",  // 878.7821 kg/s over 9.01 kmol/s
      "   REACTING PHASE VOLUME =   0.90100E+00",
      "   COMPONENT INFORMATION ",
      "   COMPONENT       KMOLES       MOL WEIGHT      MASS (KG)      MOL CONC.",
      "   MONOMER        0.50000E+01    0.10012E+03    0.50060E+03    0.55494E+01",
      "   POLYMER        0.10000E+01    0.10012E+03    0.10012E+03    0.11099E+01",
      "   SOLVENT        0.30000E+01    0.92140E+02    0.27642E+03    0.33296E+01",
      "   TERMINATION GEL EFFECT  =   0.10000E+01",
  };
  // Compares the complete text, so widths, blanks and the number format count as well. The
  // concentrations are flows over 0.901: 5 gives 5.5494, 1 gives 1.1099 and 3 gives 3.3296.
  EXPECT_EQ(std::vector<std::string>(first, lines.end()), expected);
}

}  // namespace
