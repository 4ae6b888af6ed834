// TRV_CAFLSH on the styrene latex: the polymer's attributes from values per
// unit mass, the phase balances of the results, the listed entries, the
// calculation basis and the host's flash protocol.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "examples/host/styrene_latex.h"
#include "host/corvik.h"
#include "host/dorvex.h"
#include "host/jorlan.h"
#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"
#include "kinetics/framework/attribute_flash.h"

namespace {

using i32 = std::int32_t;

// Every argument of one call.
struct Caflsh {
  // Type 2 takes the temperature in spec1 and the pressure in spec2, as the balance test confirms
  // by reading both back in t and p. The simulated host rejects type 3.
  i32 type = 2;
  double spec1 = latex::kT, spec2 = latex::kP;
  // Entry i of flows belongs to entry i of components. The length passed to the routine comes from
  // components alone, so a test that changes one list must change the other to match.
  std::vector<double> flows;
  std::vector<i32> components;
  i32 nphase = 3, mode8 = 1, maxit = 50;
  double tol = 1e-10;
  i32 kop = 5, level1 = 4, level2 = 3, basis = 2;
  // The results start at -1, which none of the expected values equals, so a result left unwritten
  // fails its check.
  double t = -1, p = -1, state = -1, vapour = -1, first_liquid = -1;
  std::vector<double> x, x1, x2, y, further1, further2;
  i32 mode16 = 6;
  double rwork[8] = {};
  i32 iwork[8] = {};
  i32 status = -1;
  i32 polymer = 0, nseg = 1;
  double zmom = 1.0e-3, smom = 2.0, tmom = 4.0e3;
  // Must hold at least nseg values, because the routine receives a bare pointer and nseg as its
  // length.
  std::vector<double> sflow = {9.6e-3};

  // Sizes the six composition vectors to the component list and refills them with -1, so one
  // Caflsh can be called repeatedly with different lists. The scalar results are not reset here
  // and keep the previous call's values until the routine writes them.
  void call() {
    const auto n = components.size();
    for (auto* v : {&x, &x1, &x2, &y, &further1, &further2}) v->assign(n, -1.0);
    TRV_CAFLSH(type, spec1, spec2, flows.data(), static_cast<i32>(n), components.data(), nphase,
               mode8, maxit, tol, kop, level1, level2, basis, t, p, state, vapour, first_liquid,
               x.data(), x1.data(), x2.data(), y.data(), further1.data(), further2.data(), mode16,
               rwork, iwork, status, polymer, nseg, zmom, sflow.data(), smom, tmom);
  }
};

class AttributeFlash : public ::testing::Test {
 protected:
  // The host state is cleared before the latex case is built on it. Basis word 9 differs from the
  // basis 2 passed in the call, so TearDown can tell a restored word from one left at the call's
  // value. The four flows add up to 1, which makes them fractions as they stand.
  void SetUp() override {
    hostsim::reset();
    c = latex::setup();
    trv::host::kbase_area().word(1) = 9;
    call.components = {c.water, c.styrene, c.polymer, c.nitrogen};
    call.flows = {0.90, 0.055, 0.040, 0.005};
    call.polymer = c.polymer;
  }
  // Runs after the rejected flash too, so the restored basis and the intact scratch stream are
  // required on the failing path as well as on success.
  void TearDown() override {
    EXPECT_TRUE(hostsim::protocol_errors().empty());
    EXPECT_TRUE(hostsim::scratch_stream_intact());
    EXPECT_EQ(trv::host::kbase_area().word(1), 9);  // the basis restored
  }
  // Molecular weight, used to turn a component's flow into a mass.
  static double mw(i32 i) { return hostsim::param(306, i); }
  latex::Case c;
  Caflsh call;
};

TEST_F(AttributeFlash, AttributesPerUnitPolymerMassInEveryPhase) {
  call.nphase = 4;
  call.call();
  ASSERT_EQ(call.status, 0);
  ASSERT_EQ(hostsim::flash_calls().size(), 1u);
  const auto& f = hostsim::flash_calls()[0];
  const i32 n9 = hostsim::ncomp() + 9;
  struct Attr {
    const char* name;
    double per_mass;
  };
  const Attr attrs[] = {{"ZMOM", call.zmom}, {"SFLOW", call.sflow[0]}, {"SMOM", call.smom},
                        {"TMOM", call.tmom}};
  // The attribute arguments are per unit polymer mass, while the stream carries them as totals, so
  // the feed must hold the argument times this mass.
  const double feed_mass = 0.040 * mw(c.polymer);
  int phases_with_polymer = 0;
  for (const Attr& a : attrs) {
    // pos counts the elements before the attribute, so it serves directly as the zero-based index
    // into the feed.
    const i32 pos = hostsim::attribute_pos(c.polymer, a.name);
    EXPECT_NEAR(f.feed[pos], a.per_mass * feed_mass, 1e-15 * a.per_mass) << a.name;
    for (const auto& ph : f.phases) {
      const double mass = ph.flows[c.polymer - 1] * mw(c.polymer);
      // Phases with practically no polymer are passed over, since dividing by their mass would
      // give a meaningless ratio. Written as a negation, the test also skips a mass that is not a
      // number.
      if (!(mass > 1e-12)) continue;
      ++phases_with_polymer;
      // The phase's attribute vector starts after the N + 9 fixed elements. The one-based element
      // is pos + 1 - n9 and the last -1 makes it an index: with n9 = 20 and pos = 21 the value is
      // at index 1.
      EXPECT_NEAR(ph.attributes[pos + 1 - n9 - 1] / mass, a.per_mass, 1e-9 * a.per_mass) << a.name;
    }
  }
  EXPECT_GE(phases_with_polymer, 8);  // droplets and particles, four attributes
  EXPECT_EQ(f.feed[hostsim::ncomp()], 1.0);  // the total: the flows are fractions
}

TEST_F(AttributeFlash, ResultsBalanceTheFeedOverThePhases) {
  call.call();
  ASSERT_EQ(call.status, 0);
  EXPECT_GT(call.vapour, 0.0);
  EXPECT_GT(call.first_liquid, 0.0);
  EXPECT_LT(call.first_liquid, 1.0);
  EXPECT_EQ(call.t, latex::kT);
  EXPECT_EQ(call.p, latex::kP);
  for (std::size_t i = 0; i < call.components.size(); ++i) {
    const double z = call.flows[i];
    // x is the whole liquid, so vapour and liquid together must return the feed. With a vapour
    // fraction of 0.2, y = 2/3 and x = 1/3 this gives 0.1333 + 0.2667 = 0.4.
    EXPECT_NEAR(call.vapour * call.y[i] + (1.0 - call.vapour) * call.x[i], z, 1e-12) << i;
    // first_liquid is a share of the liquid and not of the feed, so the two liquids add up to x
    // and not to z.
    EXPECT_NEAR(call.first_liquid * call.x1[i] + (1.0 - call.first_liquid) * call.x2[i], call.x[i], 1e-12) << i;
    EXPECT_NEAR(call.further1[i], call.y[i] / call.x[i], 1e-9 * call.further1[i]) << i;
    // A component absent from the second liquid has no finite ratio x1/x2, so its further2 is not
    // compared.
    if (call.x2[i] > 0.0) {
      EXPECT_NEAR(call.further2[i], call.x1[i] / call.x2[i], 1e-9 * call.further2[i]) << i;
    }
  }
  const auto& f = hostsim::flash_calls()[0];
  EXPECT_EQ(f.kbase, 2);  // argument 14 during the flash
  EXPECT_TRUE(f.scratch_set_up);
  EXPECT_EQ(f.stream, trv::host::b_address(hostsim::scratch_stream_location()));
  for (const void* sub : f.substream) EXPECT_EQ(*static_cast<const i32*>(sub), 1);
  EXPECT_EQ(f.kop, 5);
  EXPECT_EQ(f.type, 2);
  EXPECT_EQ(f.nphase, 3);
  EXPECT_EQ(f.mode8, 1);
  EXPECT_EQ(f.maxit, 50);
  EXPECT_EQ(f.tol, 1e-10);
  EXPECT_EQ(f.spec1, latex::kT);
  EXPECT_EQ(f.spec2, latex::kP);
  // The host's missing value goes in as the estimate, so the flash gets no starting guess.
  EXPECT_EQ(f.estimate, hostsim::config().rmiss);
  EXPECT_EQ(f.level1, 4);
  EXPECT_EQ(f.level2, 3);
  EXPECT_EQ(f.mode16, 6);
  // The caller has no argument for this mode; the routine supplies the 1 itself.
  EXPECT_EQ(f.mode17, 1);
  // These compare addresses: the caller's own work arrays must reach the flash.
  EXPECT_EQ(f.rwork, call.rwork);
  EXPECT_EQ(f.iwork, call.iwork);
}

TEST_F(AttributeFlash, ZeroRepeatedAbsentAndOutOfRangeEntries) {
  const i32 n = hostsim::ncomp();
  // Index 1 is a zero entry, 2 and 3 repeat styrene, 4 and 5 lie outside 1..N, and 6 is a real
  // component with no flow.
  call.components = {c.water, 0, c.styrene, c.styrene, n + 1, -3, c.persulphate, c.polymer, c.nitrogen};
  call.flows = {0.90, 0.5, 0.055, 0.055, 0.7, 0.7, 0.0, 0.040, 0.005};
  call.call();
  ASSERT_EQ(call.status, 0);
  const auto& f = hostsim::flash_calls()[0];
  // A repeated component is set and not summed: two entries of 0.055 give 0.055, not 0.11.
  EXPECT_EQ(f.feed[c.styrene - 1], 0.055);
  EXPECT_EQ(f.feed[c.persulphate - 1], 0.0);
  for (std::size_t i : {1u, 4u, 5u, 6u})  // skipped and unpacked entries get zeros
    for (const auto* v : {&call.x, &call.x1, &call.x2, &call.y, &call.further1, &call.further2})
      EXPECT_EQ((*v)[i], 0.0) << i;
  for (const auto* v : {&call.x, &call.x1, &call.x2, &call.y, &call.further1, &call.further2}) {
    EXPECT_EQ((*v)[2], (*v)[3]);  // the repeated entry
    EXPECT_GT((*v)[2], 0.0);
  }
}

TEST_F(AttributeFlash, TwoPhaseFlashLeavesTheSecondLiquidResultsAtZero) {
  call.nphase = 2;
  call.call();
  ASSERT_EQ(call.status, 0);
  for (std::size_t i = 0; i < call.components.size(); ++i) {
    EXPECT_EQ(call.x1[i], 0.0);
    EXPECT_EQ(call.x2[i], 0.0);
    EXPECT_EQ(call.further2[i], 0.0);
    // The sum is tested because a component may be in one of the two phases alone.
    EXPECT_GT(call.x[i] + call.y[i], 0.0);
  }
}

TEST_F(AttributeFlash, PhaseResultsAreLeftForTheHost) {
  // Halves are exact in binary, so the values 0.5 to 8.0 can be compared for equality after
  // passing through the host.
  std::vector<double> reals;
  for (int e = 1; e <= 16; ++e) reals.push_back(0.5 * e);
  hostsim::set_flash_phase_reals(reals);
  call.call();
  ASSERT_GT(call.vapour, 0.0);
  for (int e = 1; e <= 16; ++e) EXPECT_EQ(trv::host::prkald_area().real(e), 0.5 * e) << e;
  // Without vapour (water and polymer only) element 1 is 0.
  call.components = {c.water, c.polymer};
  // The flows shrink together with the component list, so the two stay matched.
  call.flows = {0.9, 0.1};
  call.call();
  EXPECT_EQ(call.vapour, 0.0);
  EXPECT_EQ(trv::host::prkald_area().real(1), 0.0);
  for (int e = 2; e <= 16; ++e) EXPECT_EQ(trv::host::prkald_area().real(e), 0.5 * e) << e;
}

TEST_F(AttributeFlash, RejectedFlashTypeStatusComesBack) {
  call.type = 3;
  call.call();
  EXPECT_EQ(call.status, hostsim::kFlashTypeRejected);
  EXPECT_EQ(hostsim::flash_calls().size(), 1u);
  // call() had filled x with -1, so zeros show that the routine clears its results even when the
  // flash is refused.
  for (double v : call.x) EXPECT_EQ(v, 0.0);
}

TEST_F(AttributeFlash, SegmentValuesBeyondTheSegmentsAndUnknownPolymersAreSkipped) {
  // Three segment values for one segment: SMOM, which follows SFLOW, keeps
  // its own value.
  call.nseg = 3;
  // 77 and 88 are conspicuous values: stored past the single SFLOW element, they would run into
  // the attribute that follows.
  call.sflow = {9.6e-3, 77.0, 88.0};
  call.call();
  const auto& f = hostsim::flash_calls()[0];
  const double mass = 0.040 * mw(c.polymer);
  EXPECT_NEAR(f.feed[hostsim::attribute_pos(c.polymer, "SMOM")], call.smom * mass, 1e-12);
  EXPECT_NEAR(f.feed[hostsim::attribute_pos(c.polymer, "SFLOW")], 9.6e-3 * mass, 1e-15);
  // A polymer number outside the components: no attribute is set.
  call.polymer = hostsim::ncomp() + 5;
  // This second call adds a record of its own, so its feed is at index 1.
  call.call();
  const auto& g = hostsim::flash_calls()[1];
  for (std::size_t e = static_cast<std::size_t>(hostsim::ncomp() + 9); e < g.feed.size(); ++e)
    EXPECT_EQ(g.feed[e], 0.0);
}

TEST(AttributeFlashPlain, StreamsWithoutAttributesFlashTheListedComponents) {
  hostsim::reset();
  const i32 a = hostsim::add_component("A", 50.0);
  const i32 b = hostsim::add_component("B", 80.0);
  hostsim::set_equilibrium(a, {2.0, 1.0});
  hostsim::set_equilibrium(b, {0.5, 1.0});
  // With ratios y/x of 2 and 0.5 the balance is 0.4/(1 + v) = 0.3/(1 - 0.5v), so v = 0.2. Then x
  // of A is 0.4/1.2 = 1/3 and y is twice that. Naming B as the polymer has no effect, because it
  // carries no attributes.
  Caflsh call;
  call.components = {a, b};
  call.flows = {0.4, 0.6};
  call.nphase = 2;
  call.polymer = b;
  call.call();
  EXPECT_EQ(call.status, 0);
  EXPECT_NEAR(call.vapour, 0.2, 1e-10);
  EXPECT_NEAR(call.x[0], 1.0 / 3.0, 1e-10);
  EXPECT_NEAR(call.y[0], 2.0 / 3.0, 1e-10);
  EXPECT_TRUE(hostsim::protocol_errors().empty());
}

}  // namespace
