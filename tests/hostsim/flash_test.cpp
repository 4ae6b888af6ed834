// The emulated host's flash: Michelsen's phase-amount minimisation with
// constant weights, checked against Rachford-Rice and limiting cases, and
// the scratch stream of corvik.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/corvik.h"
#include "host/dorvex.h"
#include "host/jorlan.h"
#include "host/wendal.h"
#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"

namespace {

using hostsim::i32;
using trv::host::FlashResults;

// The tests drive the emulated flash through DVX_FLASH and compare the outcome with hand-solvable
// splits. A test sets phase weights per component, builds a feed stream, runs flash(), and then
// reads the answer from FlashResults, from the stream or from the recorded call. Weights are
// listed vapour first and then the liquids, and ratios of weights fix ratios of mole fractions
// between phases. The host state is global, so SetUp resets it and TearDown requires an empty
// protocol error list.
class Flash : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    a = hostsim::add_component("A", 50.0);
    b = hostsim::add_component("B", 80.0);
    c = hostsim::add_component("C", 120.0);
  }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }

  // Pads the component flows with zeros to the full stream length: the components, nine further
  // values and the attribute values. Attributes must be added before this call, or the stream is
  // too short for them.
  std::vector<double> feed(std::vector<double> flows) {
    flows.resize(static_cast<std::size_t>(hostsim::ncomp() + 9 + hostsim::attribute_values()), 0.0);
    return flows;
  }
  // Runs one flash at 350 and 2e5 and returns its status; s is updated in place. The status starts
  // at -1, so a call that never sets it cannot pass for success.
  i32 flash(std::vector<double>& s, i32 nphase, i32 maxit = 30, double tol = 1e-10, i32 type = 2) {
    const i32 one = 1;
    double rwork[4] = {};
    i32 iwork[4] = {};
    i32 status = -1;
    // DVX_FLASH has to run between WDL_PPENT and WDL_PPEXT; calling it without them is recorded as
    // a protocol error and would fail TearDown.
    WDL_PPENT();
    DVX_FLASH(s.data(), &one, &one, &one, 0, type, nphase, 1, maxit, tol, 350.0, 2.0e5, 1e35, 0, 0,
              0, 1, rwork, iwork, status);
    WDL_PPEXT();
    return status;
  }
  i32 a = 0, b = 0, c = 0;
};

TEST_F(Flash, TwoPhaseSplitIsRachfordRice) {
  // K_A = 2, K_B = 0.5, z = (0.4, 0.6): Σ z(K-1)/(1+β(K-1)) = 0 at β = 0.2.
  hostsim::set_equilibrium(a, {2.0, 1.0});
  // With β = 0.2 the two terms are 0.4/1.2 = 1/3 and -0.3/0.9 = -1/3, which cancel. The liquid is
  // then 0.4/1.2 = 1/3 A, and the vapour twice that, 2/3.
  hostsim::set_equilibrium(b, {0.5, 1.0});
  auto s = feed({0.8, 1.2});
  ASSERT_EQ(flash(s, 2), 0);
  const auto r = FlashResults::last();
  // C has no flow and is not packed. The arguments of component(), liquid() and vapour() are
  // packed positions, which match component numbers here because A and B come first.
  ASSERT_EQ(r.packed(), 2);
  EXPECT_EQ(r.component(1), a);
  EXPECT_EQ(r.component(2), b);
  EXPECT_NEAR(r.vapour_fraction(), 0.2, 1e-10);
  EXPECT_NEAR(r.liquid(1), 1.0 / 3.0, 1e-10);
  EXPECT_NEAR(r.liquid(2), 2.0 / 3.0, 1e-10);
  EXPECT_NEAR(r.vapour(1), 2.0 / 3.0, 1e-10);
  EXPECT_NEAR(r.vapour(2), 1.0 / 3.0, 1e-10);
  EXPECT_NEAR(r.further1(1), 2.0, 1e-9);  // y/x
  EXPECT_NEAR(r.further1(2), 0.5, 1e-9);
  EXPECT_DOUBLE_EQ(r.first_liquid_fraction(), 1.0);
  EXPECT_DOUBLE_EQ(r.temperature(), 350.0);
  EXPECT_DOUBLE_EQ(r.pressure(), 2.0e5);
  // The result vectors do not start at position 1.
  EXPECT_NE(trv::host::stwork_area().word(25), 1);
  EXPECT_NE(trv::host::stwork_area().word(16), 1);
  // Into the stream: T, P, vapour and liquid fraction.
  const i32 n = hostsim::ncomp();
  // The stream is a zero-based array, so the n component flows end at s[n - 1].
  EXPECT_DOUBLE_EQ(s[n + 1], 350.0);
  EXPECT_DOUBLE_EQ(s[n + 2], 2.0e5);
  EXPECT_NEAR(s[n + 4], 0.2, 1e-10);
  EXPECT_NEAR(s[n + 5], 0.8, 1e-10);
  // Phase flows conserve each component.
  const auto& call = hostsim::flash_calls().back();
  ASSERT_EQ(call.phases.size(), 2u);
  for (i32 k : {a, b})
    EXPECT_NEAR(call.phases[0].flows[k - 1] + call.phases[1].flows[k - 1], s[k - 1], 1e-12);
  EXPECT_LE(call.iterations, 10);
}

TEST_F(Flash, ComponentsConfinedToOnePhaseEachMakeThatPhase) {
  hostsim::set_equilibrium(a, {1.0, 0.0, 0.0});
  hostsim::set_equilibrium(b, {0.0, 1.0, 0.0});
  hostsim::set_equilibrium(c, {0.0, 0.0, 1.0});
  auto s = feed({0.2, 0.5, 0.3});
  ASSERT_EQ(flash(s, 3), 0);
  const auto r = FlashResults::last();
  EXPECT_NEAR(r.vapour_fraction(), 0.2, 1e-10);
  // Each liquid's fraction is relative to the total liquid, not to the feed: with 0.2 vaporised,
  // 0.8 is left, giving 0.625 and 0.375.
  EXPECT_NEAR(r.first_liquid_fraction(), 0.5 / 0.8, 1e-10);
  EXPECT_NEAR(r.second_liquid_fraction(), 0.3 / 0.8, 1e-10);
  EXPECT_NEAR(r.vapour(1), 1.0, 1e-9);
  EXPECT_NEAR(r.liquid1(2), 1.0, 1e-9);
  EXPECT_NEAR(r.liquid2(3), 1.0, 1e-9);
}

TEST_F(Flash, PhaseThatCannotFormHasNoAmountAndItsIncipientComposition) {
  // A third liquid whose weights are far below the others' never forms.
  hostsim::set_equilibrium(a, {2.0, 1.0, 0.01, 1e-3});
  hostsim::set_equilibrium(b, {0.5, 1.0, 0.01, 2e-3});
  hostsim::set_equilibrium(c, {0.1, 0.02, 1.0, 1e-3});
  auto s = feed({0.3, 0.4, 0.3});
  ASSERT_EQ(flash(s, 4), 0);
  const auto& call = hostsim::flash_calls().back();
  ASSERT_EQ(call.phases.size(), 4u);
  EXPECT_EQ(call.phases[3].beta, 0.0);
  double total = 0.0;
  for (const auto& ph : call.phases) {
    total += ph.beta;
    double sx = 0.0;
    for (double x : ph.x) sx += x;
    EXPECT_NEAR(sx, 1.0, 1e-9);  // present phases, and the incipient one normalised
  }
  EXPECT_NEAR(total, 1.0, 1e-10);
  // Incipient third liquid: x ∝ z e / D, the same ratios as in the vapour over e.
  const auto& v = call.phases[0];
  const auto& w = call.phases[3];
  // Dividing a vapour fraction by its vapour weight, 2 for A and 0.5 for B, leaves z/D.
  // Multiplying by the third liquid's weights, 1e-3 and 2e-3, then gives its composition up to a
  // common factor, which the ratio cancels.
  EXPECT_NEAR(w.x[a - 1] / w.x[b - 1], (v.x[a - 1] / 2.0 * 1e-3) / (v.x[b - 1] / 0.5 * 2e-3), 1e-9);
  for (i32 k : {a, b, c}) {
    double f = 0.0;
    for (const auto& ph : call.phases) f += ph.flows[k - 1];
    EXPECT_NEAR(f, s[k - 1], 1e-12);
  }
}

TEST_F(Flash, FailuresReturnNonzeroStatus) {
  hostsim::set_equilibrium(a, {2.0, 1.0});
  hostsim::set_equilibrium(b, {0.5, 1.0});
  auto s = feed({0.8, 1.2});
  // One iteration is too few for the split that otherwise succeeds with the default limit of 30.
  EXPECT_EQ(flash(s, 2, /*maxit=*/1), hostsim::kFlashNotConverged);
  EXPECT_EQ(flash(s, 2, 30, 1e-10, /*type=*/1), hostsim::kFlashTypeRejected);
  EXPECT_EQ(flash(s, 5), hostsim::kFlashPhasesRejected);
  // The forced status holds for later flashes until 0 clears it, so the final call converges with
  // the same stream.
  hostsim::fail_flashes(9);
  EXPECT_EQ(flash(s, 2), 9);
  hostsim::fail_flashes(0);
  EXPECT_EQ(flash(s, 2), 0);
  // Rejected, unconverged and forced failures are recorded as well as the success, so all five
  // calls count.
  EXPECT_EQ(hostsim::flash_calls().size(), 5u);
}

TEST_F(Flash, LiquidOrderPermutesTheReportedLiquids) {
  hostsim::set_equilibrium(a, {1.0, 0.0, 0.0});
  hostsim::set_equilibrium(b, {0.0, 1.0, 0.0});
  hostsim::set_equilibrium(c, {0.0, 0.0, 1.0});
  // The order {2, 1} reports the liquid made of C first. Compared with the same feed in natural
  // order, the fractions 0.5/0.8 and 0.3/0.8 change places, and so do the compositions.
  hostsim::set_flash_liquid_order({2, 1});
  auto s = feed({0.2, 0.5, 0.3});
  ASSERT_EQ(flash(s, 3), 0);
  const auto r = FlashResults::last();
  EXPECT_NEAR(r.first_liquid_fraction(), 0.3 / 0.8, 1e-10);
  EXPECT_NEAR(r.liquid1(3), 1.0, 1e-9);
  EXPECT_NEAR(r.liquid2(2), 1.0, 1e-9);
}

TEST_F(Flash, AttributesAreSharedByTheFlowOfTheirComponent) {
  hostsim::add_attribute(c, "ZMOM", 1);
  hostsim::set_equilibrium(a, {1.0, 0.0, 0.0});
  hostsim::set_equilibrium(b, {0.0, 1.0, 0.0});
  // C is three times as concentrated in the second liquid as in the first. That liquid is pure C,
  // so the first holds 1/3 C: 0.25 of C beside 0.5 of B, leaving 0.05 for the second. The
  // attribute 0.006 therefore splits into 0.005 and 0.001, with none in the vapour.
  hostsim::set_equilibrium(c, {0.0, 1.0, 3.0});
  auto s = feed({0.2, 0.5, 0.3});
  const i32 pos = hostsim::attribute_pos(c, "ZMOM");
  s[pos] = 0.006;  // element 1 at S(POS + 1)
  trv::host::kbase_area().word(1) = 2;
  ASSERT_EQ(flash(s, 3), 0);
  const auto& call = hostsim::flash_calls().back();
  EXPECT_EQ(call.kbase, 2);
  double sum = 0.0;
  for (const auto& ph : call.phases) {
    const double share = ph.flows[c - 1] / 0.3;
    EXPECT_NEAR(ph.attributes[0], 0.006 * share, 1e-15);
    sum += ph.attributes[0];
  }
  EXPECT_NEAR(sum, 0.006, 1e-15);
  EXPECT_EQ(call.feed[pos], 0.006);
}

TEST_F(Flash, FlashOutsideItsBracketIsAProtocolError) {
  hostsim::set_equilibrium(a, {2.0, 1.0});
  auto s = feed({1.0});
  const i32 one = 1;
  i32 status = 0;
  DVX_FLASH(s.data(), &one, &one, &one, 0, 2, 2, 1, 30, 1e-4, 300.0, 1e5, 1e35, 0, 0, 0, 1,
            nullptr, nullptr, status);
  EXPECT_EQ(hostsim::protocol_errors().size(), 1u);
  // Clears the expected error, which TearDown would otherwise report as a failure.
  hostsim::reset();
}

TEST_F(Flash, NormalisationAndScratchStream) {
  const double flows[] = {1.0, 3.0, 0.0};
  double x[3] = {-1, -1, -1}, total = -1;
  DVX_NORMX(flows, x, 3, total);
  EXPECT_EQ(total, 4.0);
  EXPECT_EQ(x[0], 0.25);
  EXPECT_EQ(x[1], 0.75);
  const double zero[] = {0.0, 0.0, 0.0};
  // A zero total gives zero fractions instead of a division by zero.
  DVX_NORMX(zero, x, 3, total);
  EXPECT_EQ(total, 0.0);
  EXPECT_EQ(x[0], 0.0);

  // The one attribute value makes the stream n + 10 long, so the missing-value reset has three
  // ranges to treat: flows and total become 0, the following eight values 1e35, and the attribute
  // 0.
  hostsim::add_attribute(c, "ZMOM", 1);
  const i32 root = WDL_LOCATI(2);
  i32 loc = WDL_LOCATI(trv::host::IB(root + 173));
  i32 s = 0;
  double dummy = 0.0;
  CVK_SDUMMY(loc, s, &dummy);
  ASSERT_GT(s, 0);
  const i32 n = hostsim::ncomp();
  // Every element gets a value that is neither 0 nor 1e35, so the checks after CVK_SMISS show that
  // each one was really rewritten.
  for (i32 j = 1; j <= n + 10; ++j) trv::host::B(s + j - 1) = 5.0;
  CVK_SMISS(loc, s);
  for (i32 j = 1; j <= n + 1; ++j) EXPECT_EQ(trv::host::B(s + j - 1), 0.0) << j;
  for (i32 j = n + 2; j <= n + 9; ++j) EXPECT_EQ(trv::host::B(s + j - 1), 1e35) << j;
  EXPECT_EQ(trv::host::B(s + n + 9), 0.0);  // the attribute value
  EXPECT_TRUE(hostsim::scratch_stream_intact());
  CVK_SETH(s, 1, 1, 1, 0);
  trv::host::B(s + n + 10) = 1.0;  // one past the end
  EXPECT_FALSE(hostsim::scratch_stream_intact());
}

}  // namespace
