// The polymer SRK entries: model names, the calculation flags they publish,
// the once-per-data-set completion of missing parameters with its
// messages, the pure-component routine's copies, the root search's start,
// bounds and pure-component flags, and the apparent basis of a polymer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/plex.h"
#include "host/wendal.h"
#include "tests/eos/srk_case.h"

namespace {

using namespace tests;

// Each test starts from a new host with the same two components, and the checks in TearDown run
// after every test, so a test body need not repeat them. A test that calls srk_host() itself has
// to add its own components again.
class SrkEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    srk_host();
    hx = srk_component("NC6", 86.18, kHexaneSrk);
    co2 = srk_component("CO2", 44.01, kCo2Srk);
  }
  void TearDown() override {
    EXPECT_TRUE(hostsim::protocol_errors().empty());
    EXPECT_TRUE(hostsim::eos_scratch_intact());
    EXPECT_TRUE(hostsim::eos_flags().dphidp_untouched);
  }
  // The fraction is 1 and no ln gamma is given, which is enough for a single component. The
  // default kvl of 2 asks for the liquid-like root and 1 for the vapour-like one.
  SrkInput one(i32 c, i32 kvl = 2) const {
    SrkInput in;
    in.t = 350.0;
    in.p = 1.0e6;
    in.idx = {c};
    in.z = {1.0};
    in.kvl = kvl;
    return in;
  }
  // The entries of idx, z and each ln gamma list run in the same component order, so a test that
  // reorders one has to reorder them all.
  SrkInput two(i32 kvl = 2) const {
    SrkInput in = one(hx, kvl);
    in.idx = {hx, co2};
    in.z = {0.7, 0.3};
    in.ln_gamma = hostsim::ln_gamma_array({0.1, 0.4}, {-1e-3, -2e-3}, {1e-5, 2e-5});
    return in;
  }
  static double rmiss() { return hostsim::config().rmiss; }
  // The value of a per-component array of data set 1 as the work array holds it.
  static double held(int word, i32 c) { return trv::host::component_param(word, c); }
  i32 hx = 0, co2 = 0;
};

// Needs at least one search on record, since back() on an empty list is undefined; call it after
// es40.
std::string model_of_last_search() { return hostsim::root_solver_calls().back().model; }

TEST_F(SrkEntry, TheMixingRuleCodeAndTheLetterNameTheModel) {
  // Rows are mixing rules 2 to 4 and columns are letters 1 to 7, so rule 3 with letter 2 reads
  // names[1][1], ESRKV1.
  const char* const names[3][7] = {
      {"ESRKWSI", "ESRKWS", "ESRKWSW", "ESRKWSV", "ESRKWSN", "ESRKWSQ", "ESRKWSU"},
      {"ESRKV1I", "ESRKV1", "ESRKV1W", "ESRKV1V", "ESRKV1N", "ESRKV1Q", "ESRKV1U"},
      {"ESRKV2I", "ESRKV2", "ESRKV2W", "ESRKV2V", "ESRKV2N", "ESRKV2Q", "ESRKV2U"}};
  // Both loops run one step past each end of the table, so rules 1 and 5 and letters 0 and 8 show
  // the fallback to ESRKS.
  for (i32 rule = 1; rule <= 5; ++rule)
    for (i32 letter = 0; letter <= 8; ++letter) {
      SCOPED_TRACE(testing::Message() << "rule " << rule << ", letter " << letter);
      SrkInput in = one(hx);
      in.rule = rule;
      in.letter = letter;
      es40(in);
      std::string expected =
          rule >= 2 && rule <= 4 && letter >= 1 && letter <= 7 ? names[rule - 2][letter - 1]
                                                               : "ESRKS";
      // The recorded name is blank-filled to eight characters, so ESRKV1 is compared with two
      // blanks after it.
      expected.resize(8, ' ');
      EXPECT_EQ(model_of_last_search(), expected);
    }
}

TEST_F(SrkEntry, TheFlagsOfEveryCodeCombination) {
  // The number is read as five base-4 digits, one per code, which covers all 4^5 = 1024
  // combinations. For example 228 = 3*64 + 2*16 + 1*4 gives phi 0, H 1, S 2, G 3, V 0.
  for (int combo = 0; combo < 1024; ++combo) {
    const i32 kphi = combo % 4, kh = combo / 4 % 4, ks = combo / 16 % 4, kg = combo / 64 % 4,
              kv = combo / 256 % 4;
    SrkInput in = one(hx);
    in.codes = SrkCodes{kphi, kh, ks, kg, kv};
    es40(in, combo == 0);
    const auto value = [](i32 k) { return k == 1 || k == 3; };
    // The flag words put G before S, whereas the codes put S before G. Index w here is word w + 1,
    // and entries not listed start as false.
    bool expected[24] = {value(kphi), kphi >= 2, value(kh), kh >= 2, value(kg), kg >= 2,
                         value(ks),   ks >= 2,   value(kv)};
    // Indices 9 to 11 combine several codes: a derivative of anything, a derivative of H or S, and
    // the first of these or a value of H or S. With H alone at code 1, only words 3 and 12 are
    // set.
    expected[9] = kphi >= 2 || kh >= 2 || ks >= 2 || kg >= 2 || kv >= 2;
    expected[10] = kh >= 2 || ks >= 2;
    expected[11] = expected[9] || value(ks) || value(kh);
    // The derivative of V has its flag in the last word, not beside the flag of its value, because
    // index 9 is already taken by the combined flag.
    expected[23] = kv >= 2;
    const std::vector<i32> words = hostsim::eos_flags().eoslog;
    for (int w = 0; w < 24; ++w)
      ASSERT_EQ(words[static_cast<std::size_t>(w)], expected[w] ? -1 : 0)
          << "word " << w + 1 << ", codes " << kphi << kh << ks << kg << kv;
  }
}

// Two kinds of missing value are mixed here: parameter 424 is reported for each component, while
// 144 is filled without a message. The heading naming the model comes only with the first message.
TEST_F(SrkEntry, MissingCriticalConstantsTakeDefaultsOnceWithMessages) {
  hostsim::set_param(424, hx, rmiss());
  hostsim::set_param(424, co2, rmiss());
  hostsim::set_param(144, co2, rmiss());
  SrkInput in = two();
  const SrkResults r = es40(in);
  const auto& printed = hostsim::printed_messages();
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0].lines,
            (std::vector<std::string>{
                "      EQUATION OF STATE MODEL ESRKV1   HAS MISSING PARAMETERS:",
                "      TCRKS AND ITS DEFAULT TC (DATA SET   1) MISSING FOR COMPONENT NC6"}));
  EXPECT_EQ(printed[1].lines,
            (std::vector<std::string>{
                "      TCRKS AND ITS DEFAULT TC (DATA SET   1) MISSING FOR COMPONENT CO2"}));
  EXPECT_EQ(printed[0].call.routine, "ES40    ");
  EXPECT_EQ(printed[0].call.cls, 1);
  EXPECT_EQ(printed[0].call.number, 1);
  EXPECT_EQ(hostsim::area_word(WDL_ERRTWO, 20), 0);
  EXPECT_EQ(held(424, hx), 507.4);
  // CO2 receives the same 507.4 as hexane, so the default does not depend on which of the two
  // components lacks the value.
  EXPECT_EQ(held(424, co2), 507.4);
  EXPECT_EQ(held(144, co2), 0.110549);  // silently
  // Parameter 627 is the completion mark. Once it holds 1, the component is passed over, which is
  // why the value removed below stays missing.
  EXPECT_EQ(held(627, hx), 1.0);
  EXPECT_EQ(r.ker, 0);
  // Completed: a second call has nothing to say, even with TCRKS missing again.
  hostsim::set_param(424, hx, rmiss());
  // Messages of the first call must be dropped here, or the check for silence would count them.
  hostsim::clear_captures();
  es40(in);
  EXPECT_TRUE(hostsim::printed_messages().empty());
  EXPECT_EQ(held(424, hx), rmiss());
}

// The mark is set by hand before any call, which shows that it alone decides: the check routine is
// not even called and the missing value stays in the array.
TEST_F(SrkEntry, AComponentMarkedCompleteGetsNoDefault) {
  hostsim::set_param(424, hx, rmiss());
  hostsim::set_param(627, hx, 1.0);
  es40(one(hx));
  EXPECT_TRUE(hostsim::check_calls().empty());
  EXPECT_EQ(held(424, hx), rmiss());
}

TEST_F(SrkEntry, TheAcentricFactorIsWaivedForThePolynomialAlphaWithItsConstants) {
  struct Case {
    i32 option;
    bool constants;
    bool message;
  };
  // Constants alone do not waive the acentric factor: option 1 reports it with or without them.
  // Option 2 with constants stays silent and leaves the value missing rather than filling in
  // 0.296.
  const Case cases[] = {{1, false, true}, {1, true, true}, {2, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "option " << c.option << ", constants " << c.constants);
    // Completion happens once, so each case needs a new host; otherwise the mark and messages of
    // the case before would carry over.
    srk_host();
    // The name has eight characters on purpose: the text before it takes 72, so the message fills
    // the line to exactly 80.
    const i32 k = srk_component("ABCDEFGH", 44.01, {304.1, 7.38e6, hostsim::kNone});
    if (c.constants) hostsim::set_srk_alpha_constants(k, {0.8, -0.3, 0.5});
    SrkInput in = one(k, 1);
    in.alpha_option = c.option;
    es40(in);
    const auto& printed = hostsim::printed_messages();
    if (c.message) {
      ASSERT_EQ(printed.size(), 1u);
      const std::string& line = printed[0].lines.at(1);
      EXPECT_EQ(line,
                "      OMGRKS AND ITS DEFAULT OMEGA (DATA SET   1) MISSING FOR COMPONENT ABCDEFGH");
      EXPECT_EQ(line.size(), 80u);  // the whole buffer line
      EXPECT_EQ(held(322, k), 0.296);
    } else {
      EXPECT_TRUE(printed.empty());
      EXPECT_EQ(held(322, k), rmiss());
    }
  }
}

TEST_F(SrkEntry, PairDefaultsOnlyForThePartnersListed) {
  const i32 third = srk_component("C3", 44.1, kPropaneSrk);
  hostsim::set_srk(hx, kHexaneSrk);  // every pair of NC6, C3 included, missing again
  const i32 nc = hostsim::ncomp();
  // Pair values lie row by row with both indices counted from 1. With three components, pair (2,1)
  // is at the offset plus 1*3 + 1 = 4.
  const auto element = [&](i32 i, i32 j) {
    return static_cast<double>(trv::host::B(hostsim::param_offset(146) + (i - 1) * nc + j));
  };
  es40(two());
  for (i32 i : {hx, co2})
    for (i32 j : {hx, co2}) EXPECT_EQ(element(i, j), 2740830.0) << i << "," << j;
  // The third component is not in the call's list, so its pairs must stay missing in both orders,
  // even though one partner was completed.
  EXPECT_EQ(element(hx, third), rmiss());
  EXPECT_EQ(element(third, hx), rmiss());
}

// A result cell still holding the sentinel was not written. Code 1 asks for the value, 2 for the
// temperature derivative and 3 for both, and the two are checked separately so that a stray copy
// shows up too.
TEST_F(SrkEntry, ThePureRoutineCopiesWhatTheFlagsAsk) {
  const SrkCodes cases[] = {{1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {0, 1, 2, 0, 0}, {0, 2, 1, 3, 0},
                            {0, 0, 0, 0, 1}, {0, 0, 0, 0, 2}, {3, 3, 3, 3, 3}};
  for (const SrkCodes& c : cases) {
    SCOPED_TRACE(testing::Message() << c.phi << c.h << c.s << c.g << c.v);
    SrkInput in = one(hx);
    in.idx = {hx, co2};
    in.codes = c;
    const SrkPureResults r = es40a(in, {1.0e6, 2.0e6});
    const auto value = [](i32 k) { return k == 1 || k == 3; };
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_EQ(r.phi[k] != kSrkSentinel, value(c.phi));
      EXPECT_EQ(r.dphi[k] != kSrkSentinel, c.phi > 1);
      EXPECT_EQ(r.h[k] != kSrkSentinel, value(c.h));
      EXPECT_EQ(r.dh[k] != kSrkSentinel, c.h > 1);
      EXPECT_EQ(r.s[k] != kSrkSentinel, value(c.s));
      EXPECT_EQ(r.ds[k] != kSrkSentinel, c.s > 1);
      EXPECT_EQ(r.g[k] != kSrkSentinel, value(c.g));
      EXPECT_EQ(r.dg[k] != kSrkSentinel, c.g > 1);
      EXPECT_EQ(r.v[k] != kSrkSentinel, value(c.v));
      EXPECT_EQ(r.dv[k] != kSrkSentinel, c.v > 1);
    }
    EXPECT_EQ(r.ker, 0);
    // Each component at its own pressure: element 2 is CO2 at 2 MPa.
    if (value(c.v)) {
      SrkInput alone = one(co2);
      alone.p = 2.0e6;
      EXPECT_DOUBLE_EQ(r.v[1], es40(alone).v);
    }
  }
}

// The search's bounds and start: b, V_c = 3.8473 b, and from b for the
// vapour-like root above the cubic's critical temperature.
TEST_F(SrkEntry, TheSearchStartsFromTheCoVolumeAboveTheCriticalTemperature) {
  const double b = hostsim::param(144, hx);
  struct Case {
    double t;
    i32 kvl;
    double start;
  };
  const Case cases[] = {{350.0, 1, 3.8473 * b}, {350.0, 2, 3.8473 * b}, {600.0, 1, b},
                        {600.0, 2, 3.8473 * b}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t << " K, KVL " << c.kvl);
    // One es40 call may search more than once, so the count taken beforehand picks out the first
    // search of this call.
    const std::size_t before = hostsim::root_solver_calls().size();
    SrkInput in = one(hx, c.kvl);
    in.t = c.t;
    in.p = 1.0e5;
    es40(in);
    const auto& call = hostsim::root_solver_calls().at(before);
    EXPECT_EQ(call.start, c.start);
    EXPECT_EQ(call.bound, b);
    EXPECT_EQ(call.scale, 3.8473 * b);
  }
  EXPECT_EQ(hostsim::root_flags().dpdv, 0.0);  // the model hands its own derivative cell
}

// A flag left by a pure-component call steers no later mixture search, nor
// the liquid-like search a mixture's vapour-like one hands over to.
TEST_F(SrkEntry, PureComponentFlagsAreSetBeforeEachSolversFirstCall) {
  const auto& calls = hostsim::root_solver_calls();
  // The record is returned by value, so it stays valid when later calls make the list grow.
  const auto first_of_next_call = [&](const SrkInput& in) {
    const std::size_t before = calls.size();
    es40(in);
    return calls.at(before);
  };
  // The pure-component calls come first so that both flags are left at -1; the mixture calls then
  // have to bring them back to 0 themselves.
  EXPECT_EQ(first_of_next_call(one(hx, 1)).vapour_flag, -1);
  EXPECT_EQ(first_of_next_call(one(hx, 2)).liquid_flag, -1);
  EXPECT_EQ(first_of_next_call(two(1)).vapour_flag, 0);
  EXPECT_EQ(first_of_next_call(two(2)).liquid_flag, 0);
  // A scripted hand-over from the vapour-like to the liquid-like solver,
  // after a pure-component call left the liquid-like flag set.
  es40(one(hx, 2));
  hostsim::script_root_solver({7, 1, 4}, {0.2, 0.2, 0.2});
  const std::size_t before = calls.size();
  es40(two(1));
  ASSERT_EQ(calls.size(), before + 3);
  EXPECT_EQ(calls[before + 1].solver, "FGR_LQROOT");
  EXPECT_EQ(calls[before + 1].liquid_flag, 0);
}

TEST_F(SrkEntry, AFailedRootLeavesKerZeroAndResultsAtTheLastVolume) {
  // Two replies are scripted with different volumes, so the 0.6 expected below can only come from
  // the second search.
  hostsim::script_root_solver({2, 5}, {0.5, 0.6});
  SrkInput in = one(hx, 1);
  const SrkResults r = es40(in);
  EXPECT_EQ(r.ker, 0);
  EXPECT_EQ(r.v, 0.6);
  EXPECT_TRUE(hostsim::printed_messages().empty());
}

// The apparent basis of a polymer differs from the true one by ln(x/Z) in
// ln φ and by the factor f in V, H, S, G and their slopes: the same mixture
// given on the true basis (the polymer's molecular weight its Mn) is the
// reference.
TEST_F(SrkEntry, APolymerOnTheApparentBasis) {
  constexpr double kSeg = 104.15, kDpn = 500.0, kMn = kSeg * kDpn;
  const std::vector<double> g_true = {0.2, -0.5}, d1 = {-1e-3, 2e-3}, d2 = {1e-5, -1e-5};
  struct Case {
    std::vector<double> z, x;
    double f;
    SrkResults r;
  };
  // Builds the same solution on the basis set by host_mw. For kSeg and z = 0.7, 0.3, f = 0.7 +
  // 0.3/500 = 0.7006 and the true polymer fraction is 0.0006/0.7006, about 0.000856.
  const auto run = [&](double host_mw, std::vector<double> z, std::vector<double> x_known) {
    srk_host();
    const i32 cyc = srk_component("CYC6", 84.16, {553.5, 4.07e6, 0.212});
    const i32 seg = hostsim::add_component("STY-SEG", kSeg, hostsim::Kind::Segment);
    const i32 ps = srk_component("PS", host_mw, {900.0, 1.2e6, 0.9}, hostsim::Kind::Polymer);
    hostsim::PolymersInput input;
    input.segments = {{seg, 1}};
    input.polymers = {ps};
    hostsim::build_polymers_record(input);
    hostsim::set_attribute(ps, "ZMOM", {1.0e-4});
    // The ratio of the two attributes, 0.05 to 1.0e-4, is the 500 segments per molecule that kMn
    // is built on, so these must change together.
    hostsim::set_attribute(ps, "SFLOW", {1.0e-4 * kDpn});
    const double mw[2] = {84.16, host_mw}, m[2] = {84.16, kMn};
    Case c{z, {}, 0.0, {}};
    for (int k = 0; k < 2; ++k) c.f += z[k] * mw[k] / m[k];
    for (int k = 0; k < 2; ++k) c.x.push_back(z[k] * mw[k] / m[k] / c.f);
    // The reference run takes the fractions already found instead of recomputing them, so x equals
    // z exactly and the shift of ln gamma below is ln 1 = 0.
    if (!x_known.empty()) c.x = x_known;
    std::vector<double> g = g_true;
    // Only the values are shifted, not d1 and d2, because ln(x/z) does not vary with temperature.
    // For the polymer the shift is ln(0.000856/0.3), about -5.86.
    for (int k = 0; k < 2; ++k) g[k] += std::log(c.x[k] / z[k]);  // the host's basis
    SrkInput in;
    in.t = 450.0;
    in.p = 1.0e6;
    in.idx = {cyc, ps};
    in.z = z;
    in.kvl = 2;
    in.ln_gamma = hostsim::ln_gamma_array(g, d1, d2);
    c.r = es40(in);
    return c;
  };
  const Case apparent = run(kSeg, {0.7, 0.3}, {});
  const Case truth = run(kMn, apparent.x, apparent.x);
  // Confirms that the second run really is on the true basis; otherwise it could not serve as the
  // reference.
  ASSERT_NEAR(truth.f, 1.0, 1e-12);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_NEAR(apparent.r.phi[k], truth.r.phi[k] + std::log(apparent.x[k] / apparent.z[k]),
                1e-9);
    // The slope of ln phi is the same on both bases, since the ln(x/z) term is constant in
    // temperature.
    EXPECT_NEAR(apparent.r.dphi[k], truth.r.dphi[k], 1e-12);
  }
  const auto scaled = [&](double a, double t) {
    EXPECT_NEAR(a, apparent.f * t, 1e-9 * std::fabs(a));
  };
  scaled(apparent.r.v, truth.r.v);
  scaled(apparent.r.h, truth.r.h);
  scaled(apparent.r.s, truth.r.s);
  scaled(apparent.r.g, truth.r.g);
  scaled(apparent.r.dv, truth.r.dv);
  scaled(apparent.r.dh, truth.r.dh);
  scaled(apparent.r.ds, truth.r.ds);
  scaled(apparent.r.dg, truth.r.dg);
}

}  // namespace
