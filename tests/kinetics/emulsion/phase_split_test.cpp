// The emulsion phase split on the styrene latex: mass balances of every
// option and branch, the partition equilibria written out, the choice of
// liquids, the small polymer phase, the failure paths and the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "examples/host/styrene_latex.h"
#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"
#include "kinetics/emulsion/phase_split.h"
#include "kinetics/framework/layout_tables.h"
#include "tests/kinetics/emulsion/split_call.h"

namespace {

using split::Call;
using i32 = std::int32_t;

class PhaseSplit : public ::testing::Test {
 protected:
  // The layout tables are set up again after the host is reset. Tests that loop over cases repeat
  // this pair, because SetUp runs once per test and the log of flash calls would otherwise carry
  // over from case to case.
  void SetUp() override {
    hostsim::reset();
    trv::kinetics::EMCIPP();
  }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }

  // Stores the case in c as well, since the tests look up component numbers there. Reset the host
  // before the call, not after it, or the components it registers are lost.
  Call latex_call(i32 option, i32 method, const latex::Holdup& h = latex::Holdup()) {
    c = latex::setup(option, method);
    return Call::of(c.set, latex::stream(h), option);
  }
  static double mw(i32 i) { return hostsim::param(306, i); }
  latex::Case c;
};

// Each component's phase flows add up to its reactor flow, the totals to the
// reactor's, fractions sum to 1, the persulphate stays in the water.
void expect_balances(const Call& k, i32 persulphate) {
  const i32 n = k.n;
  double total = 0.0, phases = 0.0;
  for (i32 i = 1; i <= n; ++i) {
    const double s = Call::at(k.s, i);
    total += s;
    const double sum = Call::at(k.svap, i) + Call::at(k.saqu, i) + Call::at(k.smon, i) + Call::at(k.spol, i);
    // The allowance is relative for flows above 1 and absolute below, so that trace components
    // with flows near zero do not fail on rounding.
    EXPECT_NEAR(sum, s, 1e-12 * std::max(1.0, s)) << "component " << i;
    for (const auto* v : {&k.svap, &k.saqu, &k.smon, &k.spol}) EXPECT_GE(Call::at(*v, i), 0.0) << i;
  }
  for (const auto* v : {&k.svap, &k.saqu, &k.smon, &k.spol}) phases += Call::at(*v, n + 1);
  EXPECT_NEAR(phases, total, 1e-12 * total);
  // Class 3 components bypass the flash and go to the water whole, which is why the flow is
  // compared exactly rather than within a tolerance.
  EXPECT_EQ(Call::at(k.classes, persulphate), 3);
  EXPECT_EQ(Call::at(k.saqu, persulphate), Call::at(k.s, persulphate));
  const std::pair<const std::vector<double>*, const std::vector<double>*> pairs[] = {
      {&k.svap, &k.x_vap}, {&k.saqu, &k.x_aqu}, {&k.smon, &k.x_mon}, {&k.spol, &k.x_pol}};
  for (const auto& [stream, x] : pairs) {
    // An empty phase has no composition, so its fractions cannot be asked to sum to 1. Word N + 1
    // holds the total flow.
    if (!(Call::at(*stream, n + 1) > 0.0)) continue;
    double sx = 0.0, m = 0.0;
    for (i32 i = 1; i <= n; ++i) {
      sx += Call::at(*x, i);
      m += Call::at(*x, i) * hostsim::param(306, i);
    }
    EXPECT_NEAR(sx, 1.0, 1e-12);
    // Word N + 9 is the mean molecular weight of the phase, Σ x·M, with M taken from parameter
    // 306.
    EXPECT_NEAR(Call::at(*stream, n + 9), m, 1e-9);
  }
}

// Names the ratio of styrene mass fractions that must equal the partition coefficient once the
// split is done, or the limit that replaces it where the water keeps no monomer.
enum class Law { None, PolymerOverWater, PolymerOverDroplets, NoneLeftInWater, DissolvedOverWater };

struct BranchCase {
  const char* name;
  i32 option, method;
  latex::Holdup h;
  bool droplets;  // SMON keeps monomer
  Law law;
};

latex::Holdup holdup(double styrene, double polymer) {
  latex::Holdup h;
  h.styrene = styrene;
  h.polymer = polymer;
  return h;
}

TEST_F(PhaseSplit, EveryOptionAndBranchConservesAndReachesItsEquilibrium) {
  // In the option 2 rows, odd methods refer the polymer to the water and even ones to the monomer
  // phase. The holdup picks the branch: the default keeps droplets, styrene 0.30 with polymer 0.90
  // lets the polymer absorb them, and styrene 1e-4 forms none.
  const BranchCase cases[] = {
      {"option 1", 1, 2, latex::Holdup(), false, Law::None},
      {"option 3", 3, 2, latex::Holdup(), true, Law::None},
      {"persisting droplets, monomer basis", 2, 2, latex::Holdup(), true, Law::PolymerOverDroplets},
      {"persisting droplets, water basis", 2, 1, latex::Holdup(), true, Law::PolymerOverWater},
      {"dissolving droplets, monomer basis", 2, 4, holdup(0.30, 0.90), false, Law::DissolvedOverWater},
      {"dissolving droplets, water basis", 2, 3, holdup(0.30, 0.90), false, Law::PolymerOverWater},
      {"no droplets, water basis", 2, 1, holdup(1.0e-4, 0.26), false, Law::PolymerOverWater},
      {"no droplets, monomer basis", 2, 2, holdup(1.0e-4, 0.26), false, Law::NoneLeftInWater},
  };
  for (const BranchCase& bc : cases) {
    SCOPED_TRACE(bc.name);
    hostsim::reset();
    trv::kinetics::EMCIPP();
    Call k = latex_call(bc.option, bc.method, bc.h);
    k.call();
    expect_balances(k, c.persulphate);
    const i32 sty = c.styrene;
    EXPECT_EQ(Call::at(k.smon, sty) > 1e-6, bc.droplets);
    // The flash runs without the polymer, so its third phase tells whether droplets existed before
    // absorption. In the dissolving rows it is present here and yet SMON ends empty.
    if (bc.option == 2) {  // the flash formed droplets unless the monomer all dissolved in water
      EXPECT_EQ(hostsim::flash_calls().back().phases[2].beta > 0.0, bc.h.styrene > 1e-3);
    }
    EXPECT_GT(Call::at(k.svap, c.nitrogen), 0.0);
    EXPECT_GT(Call::at(k.saqu, c.water), 0.9 * Call::at(k.s, c.water));
    EXPECT_GT(Call::at(k.spol, c.polymer), 0.99 * Call::at(k.s, c.polymer));
    // The coefficients are ratios of mass fractions, not of mole fractions, so the stream flows
    // are converted before they are compared.
    const double K = Call::at(k.partition, sty);
    const double w_pol = Call::mass_fraction(k.spol, sty), w_aq = Call::mass_fraction(k.saqu, sty);
    const double w_mon = Call::mass_fraction(k.smon, sty);
    switch (bc.law) {
      case Law::None:
        break;
      case Law::PolymerOverWater:
        EXPECT_NEAR(w_pol / w_aq / K, 1.0, 1e-4);
        break;
      case Law::PolymerOverDroplets:
        EXPECT_NEAR(w_pol / w_mon / K, 1.0, 1e-4);
        break;
      case Law::NoneLeftInWater:
        EXPECT_EQ(Call::at(k.saqu, sty), 0.0);
        break;
      case Law::DissolvedOverWater: {
        // K' = K/r, r = w_aq/w_mon of the droplets before they dissolved:
        // the water of the flash with the persulphate, the droplets' mass
        // fractions as the split kept them.
        const auto& water = hostsim::flash_calls().back().phases[1].flows;
        double wa = 0.0;
        // The persulphate was taken out of the flash feed and has to be added back to the water's
        // mass; otherwise w_aq, and with it r, comes out too large.
        for (i32 i = 1; i <= k.n; ++i) wa += (water[i - 1] + (i == c.persulphate ? Call::at(k.s, i) : 0.0)) * mw(i);
        // From w_pol/w_mon = K and w_aq/w_mon = r follows w_pol/w_aq = K/r, which still has a
        // meaning when no monomer phase is left to refer to.
        const double r = water[sty - 1] * mw(sty) / wa / Call::at(k.droplet, sty);
        EXPECT_NEAR(w_pol / w_aq / (K / r), 1.0, 1e-4);
        break;
      }
    }
  }
}

TEST_F(PhaseSplit, ClassesFeedAndFlashCallFollowTheOption) {
  for (i32 option : {1, 2, 3}) {
    SCOPED_TRACE(option);
    hostsim::reset();
    trv::kinetics::EMCIPP();
    // Global words 6 and 11 get the distinct values 4 and 3 so that the two levels in the flash
    // call below can be traced to their sources and a swap would show.
    hostsim::set_global_word(6, 4);
    hostsim::set_global_word(11, 3);
    Call k = latex_call(option, 2);
    k.call();
    const i32 n = k.n;
    // Option 2 alone holds the polymer back from the flash, as class 2, and sets its flow aside in
    // kept. In options 1 and 3 it is flashed like the other class 1 components.
    EXPECT_EQ(Call::at(k.classes, c.polymer), option == 2 ? 2 : 1);
    EXPECT_EQ(Call::at(k.classes, c.water), 1);
    EXPECT_EQ(Call::at(k.classes, c.persulphate), 3);
    EXPECT_EQ(Call::at(k.kept, c.polymer), option == 2 ? Call::at(k.s, c.polymer) : 0.0);
    // The attribute position is a zero-based offset, so feed[zmom] and Call::at(k.s, zmom + 1) are
    // the same word. With the polymer held back the feed carries -1 there instead of a moment.
    const i32 zmom = hostsim::attribute_pos(c.polymer, "ZMOM");
    ASSERT_EQ(hostsim::flash_calls().size(), 1u);
    const auto& f = hostsim::flash_calls()[0];
    EXPECT_EQ(f.feed[zmom], option == 2 ? -1.0 : Call::at(k.s, zmom + 1));
    EXPECT_EQ(f.feed[c.polymer - 1], option == 2 ? 0.0 : Call::at(k.s, c.polymer));
    EXPECT_EQ(f.feed[c.persulphate - 1], 0.0);
    // Addresses are compared, not contents: the flash has to work on the feed and work arrays that
    // the caller supplied.
    EXPECT_EQ(f.stream, k.feed.data());
    EXPECT_EQ(f.substream[1], &k.substream[1]);
    EXPECT_EQ(f.kop, 4);
    EXPECT_EQ(f.type, 2);
    // Option 3 lets the flash form the polymer phase too, so it needs vapour and three liquids.
    // The other options ask for vapour and two liquids.
    EXPECT_EQ(f.nphase, option == 3 ? 4 : 3);
    EXPECT_EQ(f.mode8, 1);
    EXPECT_EQ(f.maxit, 30);
    EXPECT_EQ(f.tol, 1e-4);
    EXPECT_EQ(f.spec1, latex::kT);
    EXPECT_EQ(f.spec2, latex::kP);
    EXPECT_EQ(f.estimate, hostsim::config().rmiss);
    EXPECT_EQ(f.level1, 4);
    EXPECT_EQ(f.level2, 3);
    EXPECT_EQ(f.mode16, 0);
    EXPECT_EQ(f.mode17, 1);
    EXPECT_EQ(f.rwork, k.flash_reals.data());
    EXPECT_EQ(f.iwork, k.flash_ints.data());
    // The phase words: vapour all vapour, water all liquid, the others the
    // reactor's.
    EXPECT_EQ(Call::at(k.svap, n + 5), 1.0);
    EXPECT_EQ(Call::at(k.saqu, n + 6), 1.0);
    EXPECT_EQ(Call::at(k.spol, n + 5), Call::at(k.s, n + 5));
    EXPECT_EQ(Call::at(k.smon, n + 2), latex::kT);
  }
}

TEST_F(PhaseSplit, OrderOfTheFlashLiquidsChangesNothing) {
  // One order per option, indexed by option - 1. Options 1 and 2 have two flash liquids to swap,
  // option 3 has three to rotate.
  const std::vector<int> orders[] = {{2, 1}, {2, 1}, {3, 1, 2}};
  for (i32 option : {1, 2, 3}) {
    SCOPED_TRACE(option);
    hostsim::reset();
    trv::kinetics::EMCIPP();
    Call a = latex_call(option, 2);
    a.call();
    // The order changes only after the first call, so a holds the result for the default order.
    // Both calls get the same stream, which leaves the order as the sole difference.
    hostsim::set_flash_liquid_order(orders[option - 1]);
    Call b = Call::of(c.set, a.s, option);
    b.call();
    // The comparison runs through word N + 9 and so covers totals, state words and mean weights
    // besides the component flows.
    for (i32 i = 1; i <= a.n + 9; ++i)
      for (auto m : {&Call::saqu, &Call::spol, &Call::smon, &Call::svap})
        EXPECT_NEAR(Call::at(a.*m, i), Call::at(b.*m, i), 1e-9 * std::max(1.0, std::fabs(Call::at(a.*m, i))))
            << i;
  }
}

TEST_F(PhaseSplit, SmallPolymerPhaseTakesTheEquilibriumFractions) {
  // PS molecular weights 104.15 (s = 0) and 625 (s ≈ -3: the plain
  // successive substitution M ← MW_P + s·M would not converge).
  for (double mwp : {latex::kMwStyrene, 625.0}) {
    for (i32 method : {2, 1}) {
      SCOPED_TRACE(std::to_string(mwp) + " method " + std::to_string(method));
      hostsim::reset();
      trv::kinetics::EMCIPP();
      // With 1e-9 of polymer, the monomer it takes up hardly changes the reference phase. Its
      // composition follows from K and that phase's fractions.
      Call k = latex_call(2, method, holdup(0.70, 1.0e-9));
      // The weight is replaced after the set-up, which registers the polymer, and before the split
      // reads it.
      hostsim::set_param(306, c.polymer, mwp);
      k.call();
      expect_balances(k, c.persulphate);
      const std::vector<double>& xref = method == 2 ? k.x_mon : k.x_aqu;
      const double mref = Call::at(method == 2 ? k.smon : k.saqu, k.n + 9);
      const i32 sty = c.styrene;
      const double K = Call::at(k.partition, sty);
      // Since x_pol = K·x_ref·M/M_ref, the mean weight obeys M = MW_P + s·M, hence M = MW_P/(1 -
      // s). For s = -3 and MW_P = 625 that is about 156; for s = 0 it is MW_P itself.
      const double s = K * Call::at(xref, sty) * (mw(sty) - mwp) / mref;
      // Makes sure the hard case is really reached: for |s| above 1, each substitution step
      // enlarges the error instead of reducing it.
      if (mwp > 200.0) {
        EXPECT_LT(s, -2.0);
      }
      double sx = 0.0, mbar = 0.0;
      for (i32 i = 1; i <= k.n; ++i) {
        sx += Call::at(k.x_pol, i);
        mbar += Call::at(k.x_pol, i) * mw(i);
      }
      EXPECT_NEAR(sx, 1.0, 1e-12);
      const double w_pol = Call::at(k.x_pol, sty) * mw(sty) / mbar;
      const double w_ref = Call::at(xref, sty) * mw(sty) / mref;
      EXPECT_NEAR(w_pol / w_ref / K, 1.0, 1e-12);
      EXPECT_NEAR(mbar, mwp / (1.0 - s), 1e-9 * mbar);
    }
  }
}

TEST_F(PhaseSplit, NoPartitioningComponentLeavesThePolymerStream) {
  c = latex::setup(2, 2);
  // The latex set-up runs first for its components. The second set names the same species but
  // gives no partition coefficient, so nothing may move into the polymer and its stream must equal
  // the kept flows exactly.
  auto em = hostsim::emulsion_set("NO-PARTITION");
  em.initiator("KPS").monomer("STY").dispersant("WATER").polymer("PS").partition_method(2).phase_split(2);
  Call k = Call::of(em.pack(), latex::stream(), 2);
  k.call();
  for (i32 i = 1; i <= k.n + 1; ++i) EXPECT_EQ(Call::at(k.spol, i), Call::at(k.kept, i)) << i;
}

TEST_F(PhaseSplit, WithoutDispersantTheTieMakesTheSecondLiquidAqueous) {
  c = latex::setup(1, 2);
  // With no dispersant named, nothing tells the water from the organic liquid. Nearly all the
  // polymer then turns up in SAQU, while the mass balances still hold.
  auto em = hostsim::emulsion_set("NO-WATER");
  em.initiator("KPS").monomer("STY").polymer("PS").phase_split(1);
  Call k = Call::of(em.pack(), latex::stream(), 1);
  EXPECT_EQ(k.n_dispersant, 0);
  k.call();
  expect_balances(k, c.persulphate);
  // The second liquid of the flash (the organic one) is taken as the water.
  EXPECT_GT(Call::at(k.saqu, c.polymer), 0.99 * Call::at(k.s, c.polymer));
}

// Phase streams the caller left in place must not survive a call that
// splits nothing.
void expect_cleared(const Call& k) {
  const i32 n = k.n;
  for (const auto* v : {&k.svap, &k.saqu, &k.smon, &k.spol}) {
    for (i32 i = 1; i <= n + 1; ++i) EXPECT_EQ(Call::at(*v, i), 0.0) << i;
    // Temperature and pressure, words N + 2 and N + 3, are copied from the reactor even when no
    // phase forms, so the empty streams keep a valid state.
    EXPECT_EQ(Call::at(*v, n + 2), Call::at(k.s, n + 2));
    EXPECT_EQ(Call::at(*v, n + 3), Call::at(k.s, n + 3));
  }
  for (const auto* x : {&k.x_vap, &k.x_aqu, &k.x_mon, &k.x_pol})
    for (i32 i = 1; i <= n; ++i) EXPECT_EQ(Call::at(*x, i), 0.0) << i;
}

TEST_F(PhaseSplit, OptionOutsideOneToThreeLeavesEmptyStreams) {
  for (i32 option : {0, 4, -1}) {
    Call k = latex_call(option, 2);
    k.call();
    expect_cleared(k);
    EXPECT_TRUE(hostsim::flash_calls().empty());
    EXPECT_EQ(k.classes[0], -1);  // nothing else touched
    // The reset sits at the end of the loop because SetUp has already prepared the first pass.
    hostsim::reset();
    trv::kinetics::EMCIPP();
  }
}

TEST_F(PhaseSplit, FailedFlashWarnsAndFormsNoPhases) {
  Call k = latex_call(3, 2);
  // The status 7 given here has to come back in the warning text, which shows that the message
  // reports the flash's own status.
  hostsim::fail_flashes(7);
  k.call();
  expect_cleared(k);
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  const auto& m = hostsim::printed_messages()[0];
  EXPECT_EQ(m.call.routine, "PPART3  ");
  EXPECT_EQ(m.call.cls, 3);
  EXPECT_EQ(m.call.number, 2);
  EXPECT_EQ(m.call.level, hostsim::global_word(18));
  ASSERT_EQ(m.lines.size(), 1u);
  EXPECT_EQ(m.lines[0], "      **WARNING - PHASE-SPLIT FLASH FAILED, STATUS     7: NO PHASES FORMED");
}

TEST_F(PhaseSplit, CallsDoNotDependOnEarlierCalls) {
  for (i32 option : {1, 2, 3}) {
    SCOPED_TRACE(option);
    hostsim::reset();
    trv::kinetics::EMCIPP();
    Call first = latex_call(option, 2);
    first.call();
    // A much poorer styrene holdup comes between two identical calls. Any estimate or flag kept
    // from it would show in the last call, which is compared bit for bit.
    Call other = Call::of(c.set, latex::stream(holdup(0.06, 0.90)), option);
    other.call();
    Call again = Call::of(c.set, first.s, option);
    again.call();
    EXPECT_EQ(again.saqu, first.saqu);
    EXPECT_EQ(again.spol, first.spol);
    EXPECT_EQ(again.smon, first.smon);
    EXPECT_EQ(again.svap, first.svap);
    EXPECT_EQ(again.x_pol, first.x_pol);
  }
}

TEST_F(PhaseSplit, ReportPrintsTitleAndHeadsThenEachComponentAlone) {
  // Components confined each to one phase: the flows come out exactly.
  const i32 gas = hostsim::add_component("GAS", 28.0);
  const i32 water = hostsim::add_component("WATER", 18.0);
  const i32 mono = hostsim::add_component("MONO", 100.0);
  const i32 poly = hostsim::add_component("POLY", 100.0, hostsim::Kind::Polymer);
  // The four numbers follow the report's columns: vapour, water, monomer, polymer. A single 1
  // confines the component to that phase.
  hostsim::set_equilibrium(gas, {1.0, 0.0, 0.0, 0.0});
  hostsim::set_equilibrium(water, {0.0, 1.0, 0.0, 0.0});
  hostsim::set_equilibrium(mono, {0.0, 0.0, 1.0, 0.0});
  hostsim::set_equilibrium(poly, {0.0, 0.0, 0.0, 1.0});
  auto em = hostsim::emulsion_set("CONFINED");
  em.monomer("MONO").dispersant("WATER").polymer("POLY").phase_split(3);
  const auto s = hostsim::stream().flow("GAS", 1.0e-5).flow("WATER", 2.0).flow("MONO", 12.5)
                     .flow("POLY", 0.9167).temperature(330.0).pressure(1.0e5).build();
  Call k = Call::of(em.pack(), s, 3);
  k.call();
  const auto& printed = hostsim::printed_messages();
  // One message carries the title and column heads, and one follows for each of the four
  // components.
  ASSERT_EQ(printed.size(), 5u);
  for (const auto& p : printed) {
    EXPECT_EQ(p.call.routine, "PPART3  ");
    EXPECT_EQ(p.call.cls, 5);
    EXPECT_EQ(p.call.number, 1);
    EXPECT_EQ(p.call.q1, hostsim::config().imiss);
    EXPECT_EQ(p.call.heading, 2);
  }
  EXPECT_EQ(hostsim::check_calls().size(), 1u);  // one check for the whole report
  const std::vector<std::string> heads = {"      EMULSION MODEL PHASE SPLIT: MOLE FLOWS",
                                          "      SVAP       SAQU       SMON       SPOL"};
  EXPECT_EQ(printed[0].lines, heads);
  // Flows are printed per hour: 1e-5·3600 = 0.036, 2·3600 = 7200, 12.5·3600 = 45000 and
  // 0.9167·3600 = 3300.12, shown to four digits as 3300.
  const std::vector<std::string> lines = {
      "       0.3600E-01    0.000        0.000        0.000",
      "        0.000        7200.        0.000        0.000",
      "        0.000        0.000       0.4500E+05    0.000",
      "        0.000        0.000        0.000        3300."};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(printed[i + 1].lines.size(), 1u);
    EXPECT_EQ(printed[i + 1].lines[0], lines[i]) << i;
  }
}

}  // namespace
