// Van Krevelen parameter set-ups: every member on segments, polymers and
// oligomers with values given on the mole basis, on the mass basis, both,
// from Vw, from the group tables only, or not at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "properties/van_krevelen_setup.h"
#include "tests/properties/pure_polymer_case.h"

namespace {

using tests::Array;
using tests::i32;
using tests::kNone;
using tests::PurePolymerCase;

// ---------------------------------------------------------------------------
// Densities.

struct Densities {
  // The tests use lm, cm and gm for mass-basis input and l, c and g for the mole-basis values that
  // the set-ups complete. Every Array takes its length from hostsim::ncomp() when it is built, so
  // the components must be registered first; that is why a PurePolymerCase is constructed before
  // this struct in each test.
  Array mw{1}, lm{4}, cm{4}, gm{5}, l{4}, c{4}, g{5}, vw{1}, tait{9};
  explicit Densities(const PurePolymerCase& k) {
    // Mass values are converted with these molecular weights, so all five components of the case
    // need one; an entry left out would stay kNone.
    for (i32 i : k.all()) mw(i) = hostsim::component_info(i).mw;
  }
  void vlp01i() {
    TRV_VLP01I(mw.data(), lm.data(), cm.data(), gm.data(), l.data(), c.data(), g.data(), vw.data(),
               hostsim::id_table());
  }
  // Takes the same arrays in the same order as TRV_VLP01I, with the Tait array put in before the
  // id table.
  void vlp02i() {
    TRV_VLP02I(mw.data(), lm.data(), cm.data(), gm.data(), l.data(), c.data(), g.data(), vw.data(),
               tait.data(), hostsim::id_table());
  }
};

// One table row. `given` edits a fresh case and its arrays before the set-up runs. `who` is a
// function, not an index, because component numbers exist only once that row's case has been
// built. `messages` holds the expected numbers in print order, so an empty list means nothing may
// be printed.
struct DensityRow {
  std::string name;
  std::function<void(const PurePolymerCase&, Densities&)> given;
  std::function<i32(const PurePolymerCase&)> who;
  double p1, p2;  // DNLVK of `who` after the set-up
  std::vector<i32> messages;
};

// The rows fix an order of precedence. A segment takes its own value, then Vw, then the group
// table. A polymer takes the mass form divided by MW, then its own mole value, and gets no
// estimate from Vw. Whatever the source, a second run must leave the same numbers.
TEST(DensitySetup, LiquidDensityTable) {
  // The two volumes differ so that the result shows which source was used: 1/(1.3*0.1) is about
  // 7.69, while 1/(1.3*0.08) is about 9.62.
  const double vw = 0.1, group = 0.08;
  auto seg = [](const PurePolymerCase& k) { return k.seg; };
  auto pol = [](const PurePolymerCase& k) { return k.pol; };
  auto olig = [](const PurePolymerCase& k) { return k.olig; };
  // Completes every segment's liquid density so that no segment flag is set.
  auto segments_given = [](const PurePolymerCase& k, Densities& d) {
    // Only first values are set here, so p2 starts missing unless a row gives it. The crystal and
    // glass densities are filled as well; without them their own messages would be mixed into the
    // lists the rows expect.
    d.l(k.seg) = 9.0;
    d.l(k.end) = 20.0;
    d.c(k.seg) = d.c(k.end) = d.g(k.seg) = d.g(k.end) = 10.0;
  };
  // A density goes from mass to mole basis by division: 9.0 / 52075 is about 1.73e-4. Heats and
  // heat capacities go the other way and are multiplied by MW.
  const double mass_p1 = 9.0 / PurePolymerCase::kMwPol;
  // Read the message lists with the segment flag in mind. A segment without a liquid density
  // prints 1 and sets the flag, and only then are a polymer (6) and an oligomer (15) lacking a
  // value reported. One that has its own value stays out of the list, as in the last row, where
  // the polymer is given 1.0 and 6 is absent.
  const std::vector<DensityRow> rows = {
      {"segment given, p2 missing becomes 0",
       [&](auto& k, auto& d) { segments_given(k, d); }, seg, 9.0, 0.0, {}},
      {"segment given keeps its p2", [&](auto& k, auto& d) { segments_given(k, d); d.l(k.seg, 2) = 5e-4; },
       seg, 9.0, 5e-4, {}},
      {"segment from Vw", [&](auto& k, auto& d) { segments_given(k, d); d.l(k.seg) = kNone; d.vw(k.seg) = vw; },
       seg, 1.0 / (1.3 * vw), 7.692307692307692e-4, {}},
      {"segment from the group table",
       [&](auto& k, auto& d) {
         // The complete set goes in first and the row then removes SEG's liquid density. In the
         // other order segments_given would put 9.0 back and the group table would not be
         // consulted.
         segments_given(k, d);
         d.l(k.seg) = kNone;
         hostsim::set_van_krevelen(k.seg, {group});
       },
       seg, 1.0 / (1.3 * group), 7.692307692307692e-4, {}},
      {"segment Vw wins over the group table",
       [&](auto& k, auto& d) {
         // Both sources are present here, so the expected 7.69 instead of 9.62 proves that Vw is
         // looked at before the group table.
         segments_given(k, d);
         d.l(k.seg) = kNone;
         d.vw(k.seg) = vw;
         hostsim::set_van_krevelen(k.seg, {group});
       },
       seg, 1.0 / (1.3 * vw), 7.692307692307692e-4, {}},
      {"segment with nothing: message 1, defaults still given",
       [&](auto& k, auto& d) { segments_given(k, d); d.l(k.seg) = kNone; }, seg, kNone,
       7.692307692307692e-4, {1, 6, 15}},
      {"segment with a zero density and a zero Vw", [&](auto& k, auto& d) {
         // A zero counts as no value for the density and for Vw alike. The stored 0.0 is left in
         // place rather than turned into kNone, p2 still gets its default, and the segment is
         // reported as if nothing had been given.
         segments_given(k, d); d.l(k.seg) = 0.0; d.vw(k.seg) = 0.0; },
       seg, 0.0, 7.692307692307692e-4, {1, 6, 15}},
      {"polymer mass form", [&](auto& k, auto& d) { segments_given(k, d); d.lm(k.pol) = 9.0; d.lm(k.pol, 2) = 6e-4; },
       pol, mass_p1, 6e-4, {}},
      {"polymer mass form, mass p2 missing gives 0",
       [&](auto& k, auto& d) { segments_given(k, d); d.lm(k.pol) = 9.0; d.l(k.pol, 2) = 3e-4; }, pol, mass_p1, 0.0, {}},
      {"polymer both: the mass form wins silently",
       [&](auto& k, auto& d) { segments_given(k, d); d.lm(k.pol) = 9.0; d.l(k.pol) = 1.0; }, pol, mass_p1, 0.0, {}},
      {"polymer mole form kept", [&](auto& k, auto& d) { segments_given(k, d); d.l(k.pol) = 0.02; }, pol, 0.02, 0.0, {}},
      {"polymer Vw is not read", [&](auto& k, auto& d) { segments_given(k, d); d.vw(k.pol) = vw; }, pol, kNone, kNone, {}},
      {"polymer with nothing, segments complete: silent",
       [&](auto& k, auto& d) { segments_given(k, d); }, pol, kNone, kNone, {}},
      {"polymer with nothing after a segment failed: message 6",
       [&](auto& k, auto& d) { segments_given(k, d); d.l(k.end) = kNone; }, pol, kNone, kNone, {1, 6, 15}},
      {"oligomer mass form", [&](auto& k, auto& d) { segments_given(k, d); d.lm(k.olig) = 9.0; },
       olig, 9.0 / PurePolymerCase::kMwOlig, 0.0, {}},
      {"oligomer with nothing after a segment failed: message 15",
       [&](auto& k, auto& d) { segments_given(k, d); d.l(k.end) = kNone; d.l(k.pol) = 1.0; }, olig, kNone, kNone,
       {1, 15}},
  };
  for (const auto& r : rows) {
    // The constructor resets the host, so group tables and components from the previous row do not
    // leak into this one. It has to run before the arrays are built, because they are sized by the
    // component count.
    PurePolymerCase k;
    Densities d(k);
    r.given(k, d);
    d.vlp01i();
    const i32 c = r.who(k);
    EXPECT_DOUBLE_EQ(d.l(c), r.p1) << r.name;
    EXPECT_DOUBLE_EQ(d.l(c, 2), r.p2) << r.name;
    EXPECT_EQ(tests::printed_numbers(), r.messages) << r.name;
    EXPECT_EQ(d.l(k.solv), kNone) << r.name;  // conventional components untouched
    // A second call changes nothing more.
    const std::vector<double> after = d.l.v;
    // The repeat run would print its messages again, so the captures are emptied first; only the
    // array is compared. For a polymer with a mass form this shows that p1 is worked out from the
    // mass value again and is not divided by MW twice.
    hostsim::clear_captures();
    d.vlp01i();
    EXPECT_EQ(d.l.v, after) << r.name;
  }
}

TEST(DensitySetup, CrystalAndGlassDefaultsAndMessageNumbers) {
  PurePolymerCase k;
  Densities d(k);
  // SEG gets only a Vw and END gets nothing, so one segment succeeds for liquid, crystal and glass
  // while the other fails for all three and sets all three flags.
  d.vw(k.seg) = 0.1;
  d.g(k.seg, 3) = 1e-4;  // a glass p3 given stays
  d.vlp01i();
  EXPECT_DOUBLE_EQ(d.c(k.seg), 1.0 / 0.13);
  EXPECT_DOUBLE_EQ(d.c(k.seg, 2), 3.4615384615384613e-4);
  EXPECT_DOUBLE_EQ(d.g(k.seg), 1.0 / 0.13);
  EXPECT_DOUBLE_EQ(d.g(k.seg, 2), 3.4615384615384613e-4);
  EXPECT_DOUBLE_EQ(d.g(k.seg, 3), 1e-4);
  // END has no glass density, yet its p3 default is filled in: the defaults do not depend on the
  // first value being found.
  EXPECT_DOUBLE_EQ(d.g(k.end, 3), 4.230769230769231e-4);
  EXPECT_EQ(d.l(k.seg, 3), kNone);  // values 3 and 4 are never touched
  EXPECT_EQ(d.g(k.seg, 4), kNone);
  // END has nothing: messages 1, 2, 3; then the polymer 6, 9, 12 and the
  // oligomer 15, 18, 21, set by set.
  EXPECT_EQ(tests::printed_numbers(), (std::vector<i32>{1, 2, 3, 6, 9, 12, 15, 18, 21}));
  // Indices follow the list above: 0 is message 1 for END, 4 is message 9 for the polymer's
  // crystal density, and 8 is message 21 for the oligomer's glass density. Routine and component
  // names are padded with blanks to eight characters, and the comparisons include that padding.
  const auto& p = hostsim::printed_messages();
  EXPECT_EQ(p[0].call.routine, "VLP01I  ");
  EXPECT_EQ(p[0].call.cls, 3);
  EXPECT_EQ(p[0].lines, (std::vector<std::string>{
                            "      LIQUID DENSITY (DNLVK(1)) IS MISSING FOR SEGMENT \"END     \".",
                            "      SPECIFY A VALUE IN PROP-DATA OR GIVE A VAN-KREVELEN STRUCTURE."}));
  EXPECT_EQ(p[4].lines, (std::vector<std::string>{
                            "      CRYSTAL DENSITY (DNCVK(1)) IS MISSING FOR POLYMER \"POL     \".",
                            "      SPECIFY A VALUE IN PROP-DATA OR GIVE VAN-KREVELEN STRUCTURES",
                            "      FOR ALL SEGMENT COMPONENTS."}));
  EXPECT_EQ(p[8].lines[0], "      GLASSY DENSITY (DNGVK(1)) IS MISSING FOR OLIGOMER \"OLIG    \".");
}

TEST(DensitySetup, MessageProtocolOfTheSetUpFamily) {
  PurePolymerCase k;
  // The value 3 put in this global word must come back as the level of every check call below.
  hostsim::set_global_word(6, 3);
  // The policy answers 1 for message 1 and 0 for the others, so only message 1 may reach the
  // printed list although every check is still recorded.
  hostsim::set_message_policy([](const hostsim::CheckCall& c) { return c.number == 1 ? 1 : 0; });
  Densities d(k);
  d.vw(k.seg) = 0.1;
  d.vlp02i();
  // Without this guard an empty call list would let the loop below pass without testing anything.
  ASSERT_FALSE(hostsim::check_calls().empty());
  for (const auto& c : hostsim::check_calls()) {
    EXPECT_EQ(c.routine, "VLP02I  ");
    EXPECT_EQ(c.level, 3);
    EXPECT_EQ(c.q1, hostsim::config().imiss);
    EXPECT_EQ(c.q2, 0);
    EXPECT_EQ(c.flag, 1);
    EXPECT_EQ(c.heading, 2);
  }
  // The declined messages are not printed, but the flags were set: the
  // polymer and oligomer checks were made.
  EXPECT_EQ(tests::printed_numbers(), (std::vector<i32>{1}));
  // Nine checks are three densities times three components: END, the polymer and the oligomer. SEG
  // asks for none, since its Vw supplies all of its densities.
  EXPECT_EQ(hostsim::check_calls().size(), 9u);
}

TEST(DensitySetup, TaitCoefficientsStandInForThePolymerLiquidDensity) {
  PurePolymerCase k;
  Densities d(k);
  d.tait(k.pol) = 1.0e-3;  // a0 of the polymer: no liquid message for it
  d.vlp02i();
  // END and SEG lack every density; POL has Tait, OLIG not.
  EXPECT_EQ(tests::printed_numbers(), (std::vector<i32>{1, 2, 3, 1, 2, 3, 9, 12, 15, 18, 21}));
  // Index 8 is message 15, the first one for the oligomer. Its text names both the density and the
  // Tait coefficient, unlike the wording of the other set-up.
  const auto& p = hostsim::printed_messages();
  EXPECT_EQ(p[8].lines, (std::vector<std::string>{
                            "      NO LIQUID DENSITY (DNLVK(1)) OR TAIT COEFFICIENT (VLTAIT(1))",
                            "      FOUND FOR OLIGOMER \"OLIG    \".",
                            "      SPECIFY VALUES FOR ONE OF THESE PARAMETERS IN  PROP-DATA OR GIVE",
                            "      VAN-KREVELEN STRUCTURES FOR ALL SEGMENT COMPONENTS."}));
  // Segments never read the Tait array.
  hostsim::clear_captures();
  PurePolymerCase k2;
  Densities d2(k2);
  d2.tait(k2.seg) = d2.tait(k2.end) = 1.0e-3;
  d2.vlp02i();
  // The first message is still the liquid one for a segment, even though both segments hold a Tait
  // value.
  EXPECT_EQ(tests::printed_numbers().front(), 1);
}

// With components but no POLYMERS record, each set-up must return before it writes a value or asks
// for a message. The arrays start out missing, so any default or estimate would show up.
TEST(SetUps, WithoutPolymersRecordNothingChanges) {
  PurePolymerCase k(false);
  Densities d(k);
  Array e[9] = {Array(1), Array(1), Array(1), Array(1), Array(1), Array(1), Array(1), Array(1), Array(1)};
  Array cpm(6), cpc(6), cp(6), cc(6), t(1);
  // Array keeps its values in a vector, so this is a full copy and later writes to d cannot reach
  // it.
  const Densities before = d;
  d.vlp01i();
  d.vlp02i();
  TRV_HLP01I(d.mw.data(), e[0].data(), e[1].data(), e[2].data(), e[3].data(), e[4].data(), e[5].data(),
             e[6].data(), hostsim::id_table());
  TRV_GLP01I(d.mw.data(), e[0].data(), e[1].data(), e[2].data(), e[3].data(), e[4].data(), e[5].data(),
             e[6].data(), hostsim::id_table());
  // The energy arrays are shared by three set-ups, and e[8] is even passed twice here. That does
  // no harm while nothing is written, and a write by any of the three would be caught by the
  // single comparison at the end.
  TRV_ESP01I(d.mw.data(), e[0].data(), e[1].data(), e[2].data(), e[3].data(), e[4].data(), e[5].data(),
             e[6].data(), e[7].data(), e[8].data(), hostsim::id_table(), e[8].data());
  TRV_CPP01I(d.mw.data(), cpm.data(), cpc.data(), cp.data(), cc.data(), hostsim::id_table());
  TRV_TG001I(t.data(), hostsim::id_table());
  TRV_TM001I(t.data(), hostsim::id_table());
  TRV_HMU01I(t.data(), hostsim::id_table());
  EXPECT_EQ(d.l.v, before.l.v);
  EXPECT_EQ(d.c.v, before.c.v);
  EXPECT_EQ(d.g.v, before.g.v);
  for (auto& a : e) EXPECT_EQ(a.v, Array(1).v);
  EXPECT_EQ(cp.v, Array(6).v);
  EXPECT_EQ(cc.v, Array(6).v);
  EXPECT_EQ(t.v, Array(1).v);
  // Checks for calls asked rather than messages printed, so a message declined by the host would
  // count as a failure too.
  EXPECT_TRUE(hostsim::check_calls().empty());
}

// ---------------------------------------------------------------------------
// Formation energies.

struct Energies {
  // One set of arrays serves three set-ups: the h names carry enthalpies, the g names Gibbs
  // energies, and a trailing m marks the mass basis. The olig_ arrays are a separate source of
  // oligomer values, used when the oligomer has no other. As in Densities, the case must be built
  // first.
  Array mw{1}, hfm{1}, hcm{1}, hsm{1}, hf{1}, hc{1}, hs{1}, olig_h{1};
  Array gfm{1}, gcm{1}, gsm{1}, gf{1}, gc{1}, gs{1}, olig_g{1};
  explicit Energies(const PurePolymerCase& k) {
    for (i32 i : k.all()) mw(i) = hostsim::component_info(i).mw;
  }
  void hlp01i() {
    TRV_HLP01I(mw.data(), hfm.data(), hcm.data(), hsm.data(), hf.data(), hc.data(), hs.data(),
               olig_h.data(), hostsim::id_table());
  }
  void glp01i() {
    TRV_GLP01I(mw.data(), gfm.data(), gcm.data(), gsm.data(), gf.data(), gc.data(), gs.data(),
               olig_g.data(), hostsim::id_table());
  }
  // The order is not that of the other two members: hf comes before hfm, and olig_h follows the id
  // table as the twelfth argument. The value arrays are all passed as double pointers, so the
  // compiler would not notice a swap.
  void esp01i() {
    TRV_ESP01I(mw.data(), gfm.data(), gcm.data(), gsm.data(), gf.data(), hf.data(), hfm.data(),
               gc.data(), gs.data(), olig_g.data(), hostsim::id_table(), olig_h.data());
  }
};

TEST(EnthalpySetup, FormationCondensationSublimationTable) {
  // Each row brings its own `check`, because the components and arrays worth looking at differ
  // from row to row.
  struct Row {
    std::string name;
    std::function<void(const PurePolymerCase&, Energies&)> given;
    std::function<void(const PurePolymerCase&, Energies&)> check;
    std::vector<i32> messages;
  };
  // SEG and END get different group values so that a mix-up between the two segments would show.
  const double a_seg = -2.0e7, a_end = -4.0e7;
  auto groups = [&](const PurePolymerCase& k) {
    // Only A is named; the other members of the group record keep their defaults.
    hostsim::set_van_krevelen(k.seg, {.a = a_seg});
    hostsim::set_van_krevelen(k.end, {.a = a_end});
  };
  // The polymer factor is 52075 and the oligomer factor is 2*104.15 + 15.03 = 223.33.
  const double mwp = PurePolymerCase::kMwPol, mwo = PurePolymerCase::kMwOlig;
  const std::vector<Row> rows = {
      {"segments from group A, state defaults",
       [&](auto& k, auto&) { groups(k); },
       [&](auto& k, Energies& e) {
         EXPECT_EQ(e.hf(k.seg), a_seg);
         EXPECT_EQ(e.hf(k.end), a_end);
         EXPECT_EQ(e.hc(k.seg), -7.0e6);
         EXPECT_EQ(e.hs(k.end), 1.7e7);
         EXPECT_EQ(e.hf(k.pol), kNone);  // silent: the segments are complete
         EXPECT_EQ(e.hc(k.pol), kNone);  // no defaults for polymers
       },
       {}},
      {"segment zero is estimated, a given value kept",
       [&](auto& k, Energies& e) {
         // Zero is treated differently by quantity: a zero heat of formation counts as missing and
         // is replaced by A, while a zero in hc is a real value and survives the state default.
         groups(k);
         e.hf(k.seg) = 0.0;
         e.hf(k.end) = -1.0e6;
         e.hc(k.seg) = 0.0;
       },
       [&](auto& k, Energies& e) {
         EXPECT_EQ(e.hf(k.seg), a_seg);
         EXPECT_EQ(e.hf(k.end), -1.0e6);
         EXPECT_EQ(e.hc(k.seg), 0.0);
       },
       {}},
      {"segment with nothing: message 1; polymer and oligomer 3 and 7",
       [&](auto&, auto&) {},
       [&](auto& k, Energies& e) {
         // The failed estimate affects the heat of formation alone; the state default is still
         // stored for the same segment.
         EXPECT_EQ(e.hf(k.seg), kNone);
         EXPECT_EQ(e.hc(k.seg), -7.0e6);
       },
       {1, 1, 3, 7}},
      {"mass forms times MW; the oligomer's own value when missing",
       [&](auto& k, Energies& e) {
         // No groups are given, so both segments print message 1 and set the flag. The polymer and
         // oligomer stay silent because each ends up with a heat of formation: -1.0e5 * 52075 =
         // -5.2075e9 from the mass form, and -3.0e7 from olig_h.
         e.hfm(k.pol) = -1.0e5;
         e.hcm(k.pol) = -6.0e4;
         e.hsm(k.olig) = 1.5e5;
         e.olig_h(k.olig) = -3.0e7;
       },
       [&](auto& k, Energies& e) {
         EXPECT_DOUBLE_EQ(e.hf(k.pol), -1.0e5 * mwp);
         EXPECT_DOUBLE_EQ(e.hc(k.pol), -6.0e4 * mwp);
         EXPECT_EQ(e.hs(k.pol), kNone);
         EXPECT_EQ(e.hf(k.olig), -3.0e7);
         EXPECT_DOUBLE_EQ(e.hs(k.olig), 1.5e5 * mwo);
       },
       {1, 1}},
      {"both forms: the mass form wins",
       [&](auto& k, Energies& e) {
         groups(k);
         e.hfm(k.pol) = -1.0e5;
         e.hf(k.pol) = -9.0e9;
       },
       [&](auto& k, Energies& e) { EXPECT_DOUBLE_EQ(e.hf(k.pol), -1.0e5 * mwp); }, {}},
  };
  for (const auto& r : rows) {
    PurePolymerCase k;
    Energies e(k);
    r.given(k, e);
    e.hlp01i();
    r.check(k, e);
    EXPECT_EQ(tests::printed_numbers(), r.messages) << r.name;
    EXPECT_EQ(e.hf(k.solv), kNone) << r.name;
    // Copies are taken before the repeat call to prove that the result is stable: a polymer value
    // of -5.2075e9 must not be multiplied by MW again.
    const std::vector<double> hf = e.hf.v, hc = e.hc.v, hs = e.hs.v;
    e.hlp01i();
    EXPECT_EQ(e.hf.v, hf) << r.name;
    EXPECT_EQ(e.hc.v, hc) << r.name;
    EXPECT_EQ(e.hs.v, hs) << r.name;
  }
  // A separate case checks the wording. SEG is handled first, so the message at index 0 names it.
  PurePolymerCase k;
  Energies e(k);
  e.hlp01i();
  EXPECT_EQ(hostsim::printed_messages()[0].lines,
            (std::vector<std::string>{
                "      HEAT OF FORMATION ( DHFVK ) IS MISSING FOR SEGMENT \"SEG     \".",
                "      SPECIFY A VALUE IN PROP-DATA OR GIVE A VAN-KREVELEN STRUCTURE."}));
}

TEST(GibbsSetup, FormationFromAAndBAndTheStateDefaults) {
  PurePolymerCase k;
  Energies e(k);
  // The estimate is A - 298.15*B. For SEG that is -2.0e7 - 2.9815e7 = -4.9815e7, and for END
  // -4.0e7 - 8.9445e6 = -4.89445e7. END's stored zero below counts as missing, so it is estimated
  // too.
  hostsim::set_van_krevelen(k.seg, {.a = -2.0e7, .b = 1.0e5});
  hostsim::set_van_krevelen(k.end, {.a = -4.0e7, .b = 3.0e4});
  e.gf(k.end) = 0.0;
  e.glp01i();
  EXPECT_DOUBLE_EQ(e.gf(k.seg), -2.0e7 - 298.15 * 1.0e5);
  EXPECT_DOUBLE_EQ(e.gf(k.end), -4.0e7 - 298.15 * 3.0e4);
  EXPECT_EQ(e.gc(k.seg), -2527750.0);
  EXPECT_EQ(e.gs(k.seg), 5074000.0);
  EXPECT_EQ(e.hf(k.seg), kNone);  // TRV_GLP01I leaves the enthalpy alone
  EXPECT_TRUE(hostsim::printed_messages().empty());
}

// Without B there is no estimate: the value stays missing and the segment
// is reported (a missing B would otherwise store about -3e37 for good).
TEST(GibbsSetup, MissingTemperatureCoefficientGivesNoEstimate) {
  // Both set-ups that estimate a Gibbs energy are run through the same input. END has A and B, so
  // the first message can only come from SEG.
  for (bool esp : {false, true}) {
    PurePolymerCase k;
    Energies e(k);
    hostsim::set_van_krevelen(k.seg, {.a = -2.0e7});
    hostsim::set_van_krevelen(k.end, {.a = -4.0e7, .b = 3.0e4});
    e.hf(k.seg) = -5.0e6;
    esp ? e.esp01i() : e.glp01i();
    EXPECT_EQ(e.gf(k.seg), kNone) << esp;
    EXPECT_EQ(e.hf(k.seg), -5.0e6) << esp;  // not replaced without an estimate
    EXPECT_EQ(tests::printed_numbers().front(), 1) << esp;
    EXPECT_EQ(hostsim::printed_messages().front().call.routine, esp ? "ESP01I  " : "GLP01I  ");
  }
}

TEST(GibbsSetup, EspAlsoGivesTheEnthalpyOfFormation) {
  PurePolymerCase k;
  Energies e(k);
  // SEG is the one segment with group values; END relies on the Gibbs energy given below.
  hostsim::set_van_krevelen(k.seg, {.a = -2.0e7, .b = 1.0e5});
  e.hf(k.seg) = -1.0;          // replaced by A with the estimate
  e.gf(k.end) = -3.0e7;        // given: its enthalpy stays as it is
  e.hf(k.end) = kNone;
  e.gfm(k.pol) = -2.0e5;
  e.hfm(k.pol) = -1.0e5;
  e.olig_g(k.olig) = -7.0e7;   // oligomer values, arguments 10 and 12
  e.olig_h(k.olig) = -6.0e7;
  e.esp01i();
  EXPECT_EQ(e.hf(k.seg), -2.0e7);
  EXPECT_DOUBLE_EQ(e.gf(k.seg), -2.0e7 - 298.15 * 1.0e5);
  // END has no enthalpy and yet nothing is printed: for a segment the Gibbs energy alone decides
  // whether it is complete.
  EXPECT_EQ(e.hf(k.end), kNone);
  EXPECT_DOUBLE_EQ(e.gf(k.pol), -2.0e5 * PurePolymerCase::kMwPol);
  EXPECT_DOUBLE_EQ(e.hf(k.pol), -1.0e5 * PurePolymerCase::kMwPol);
  EXPECT_EQ(e.gf(k.olig), -7.0e7);
  EXPECT_EQ(e.hf(k.olig), -6.0e7);
  EXPECT_EQ(e.gc(k.end), -2527750.0);
  EXPECT_TRUE(hostsim::printed_messages().empty());

  // After a segment failure the polymer is reported for both energies.
  PurePolymerCase k2;
  // SEG has no value and no groups and fails with message 1, while END is complete. The polymer
  // and oligomer are then reported twice under one number, 3 and 7, first for the Gibbs energy and
  // then for the enthalpy, so only the text tells the two apart.
  Energies e2(k2);
  e2.gf(k2.end) = -3.0e7;
  e2.esp01i();
  EXPECT_EQ(tests::printed_numbers(), (std::vector<i32>{1, 3, 3, 7, 7}));
  const auto& p = hostsim::printed_messages();
  EXPECT_EQ(p[1].lines[0], "      GIBBS ENERGY OF FORMATION ( DGFVK ) IS MISSING FOR POLYMER \"POL     \".");
  EXPECT_EQ(p[2].lines[0], "      HEAT OF FORMATION ( DHFVK ) IS MISSING FOR POLYMER \"POL     \".");
}

// ---------------------------------------------------------------------------
// Heat capacities.

TEST(HeatCapacitySetup, GroupEstimatesMassFormsAndZeros) {
  PurePolymerCase k;
  // There are six values per component, but the set-up completes only the first four coefficients;
  // the fifth is checked below to stay missing.
  Array mw(1), lm(6), cm(6), l(6), c(6);
  for (i32 i : k.all()) mw(i) = hostsim::component_info(i).mw;
  const double cl = 1.9e5, cc = 1.2e5;
  // Liquid and crystal values differ, so an estimate taken from the wrong state would show.
  hostsim::set_van_krevelen(k.seg, {.cp_crystal = cc, .cp_liquid = cl});
  l(k.end, 3) = 2.0;          // only a3 given: the rest become 0, no estimate
  c(k.end) = 5.0e4;
  lm(k.pol, 2) = 4.0;         // one mass value: the others are 0
  l(k.olig) = 1.0e5;          // a mole value alone: missing ones become 0
  TRV_CPP01I(mw.data(), lm.data(), cm.data(), l.data(), c.data(), hostsim::id_table());
  // With cl = 1.9e5 the liquid estimate is 121600 and 228, and with cc = 1.2e5 the crystal one is
  // 12720 and 360. The last two coefficients are zero.
  const std::vector<double> seg_l = {0.64 * cl, 0.0012 * cl, 0.0, 0.0};
  const std::vector<double> seg_c = {0.106 * cc, 0.003 * cc, 0.0, 0.0};
  // Array counts its values from 1 and the vectors from 0, hence e - 1. The polymer's single mass
  // value becomes 4.0 * 52075 = 208300 in the second place, and the other three become 0.
  for (int e = 1; e <= 4; ++e) {
    EXPECT_DOUBLE_EQ(l(k.seg, e), seg_l[e - 1]) << e;
    EXPECT_DOUBLE_EQ(c(k.seg, e), seg_c[e - 1]) << e;
    EXPECT_EQ(l(k.end, e), e == 3 ? 2.0 : 0.0) << e;
    EXPECT_EQ(l(k.pol, e), e == 2 ? 4.0 * PurePolymerCase::kMwPol : 0.0) << e;
    EXPECT_EQ(l(k.olig, e), e == 1 ? 1.0e5 : 0.0) << e;
  }
  EXPECT_EQ(l(k.seg, 5), kNone);
  EXPECT_EQ(c(k.pol), kNone);  // segments complete: silent
  EXPECT_TRUE(hostsim::printed_messages().empty());

  // The earlier mw array can be used again because both cases add the same components in the same
  // order with the same weights. m2 stands for both mass arrays, as it holds no values.
  PurePolymerCase k2;
  Array l2(6), c2(6), m2(6);
  TRV_CPP01I(mw.data(), m2.data(), m2.data(), l2.data(), c2.data(), hostsim::id_table());
  // Each segment prints 1 for liquid and 2 for crystal, then come 4 and 6 for the polymer and 8
  // and 10 for the oligomer. Index 5 is therefore the polymer's crystal message.
  EXPECT_EQ(tests::printed_numbers(), (std::vector<i32>{1, 2, 1, 2, 4, 6, 8, 10}));
  EXPECT_EQ(hostsim::printed_messages()[5].lines[0],
            "      CRYSTAL HEAT CAPACITY ( CPCVK ) IS MISSING FOR POLYMER \"POL     \".");
}

// ---------------------------------------------------------------------------
// Transition temperatures and the melt-viscosity parameter.

TEST(TransitionSetup, GroupValuesZerosAndTheFailedPolymer) {
  using Setup = void (*)(double*, const i32*);
  // Describes one of three set-ups that share a signature and rules. The calls are lambdas without
  // captures, which convert to the plain function pointer, and `group` fills just the one table
  // value that belongs to the set-up.
  struct Member {
    const char* routine;
    Setup call;
    hostsim::VanKrevelen group;
    std::string phrase;
  };
  const Member members[] = {
      {"TG001I  ", [](double* v, const i32* ids) { TRV_TG001I(v, ids); }, {.tg = 373.0},
       "GLASS TRANSITION TEMP. ( TGVK )"},
      {"TM001I  ", [](double* v, const i32* ids) { TRV_TM001I(v, ids); }, {.tm = 513.0},
       "MELT TRANSITION TEMP. ( TMVK )"},
      {"HMU01I  ", [](double* v, const i32* ids) { TRV_HMU01I(v, ids); }, {.hmu = 7.5},
       "VISCOSITY TEMP FUNCTION ( HMUVK )"},
  };
  for (const Member& m : members) {
    {
      // First pass: SEG is estimated from its group value and END holds a zero, so both segments
      // are complete. The polymer then stays missing without a message.
      PurePolymerCase k;
      Array v(1);
      hostsim::set_van_krevelen(k.seg, m.group);
      v(k.end) = 0.0;  // a stored 0 is a value
      m.call(v.data(), hostsim::id_table());
      EXPECT_GT(v(k.seg), 0.0) << m.routine;
      EXPECT_EQ(v(k.end), 0.0) << m.routine;
      EXPECT_EQ(v(k.pol), kNone) << m.routine;
      EXPECT_TRUE(hostsim::printed_messages().empty()) << m.routine;
    }
    // Second pass: no group values, so both segments fail with message 2 and the polymer with 4.
    // The oligomer's own 300.0 keeps it out of the list.
    PurePolymerCase k;
    Array v(1);
    v(k.olig) = 300.0;
    m.call(v.data(), hostsim::id_table());
    EXPECT_EQ(tests::printed_numbers(), (std::vector<i32>{2, 2, 4})) << m.routine;
    EXPECT_EQ(v(k.seg), kNone) << m.routine;
    EXPECT_EQ(v(k.pol), 0.0) << m.routine;  // reported and set to 0
    EXPECT_EQ(v(k.olig), 300.0) << m.routine;
    EXPECT_EQ(v(k.solv), kNone) << m.routine;
    const auto& p = hostsim::printed_messages();
    EXPECT_EQ(p[0].call.routine, m.routine);
    EXPECT_EQ(p[2].lines[0], "      " + m.phrase + " IS MISSING FOR POLYMER \"POL     \".");
    hostsim::clear_captures();
    m.call(v.data(), hostsim::id_table());  // the polymer now holds 0: a value
    // The segments are still missing and are reported again, but message 4 is gone. Calling these
    // set-ups twice therefore leaves the values alone but changes what is printed.
    EXPECT_EQ(tests::printed_numbers(), (std::vector<i32>{2, 2})) << m.routine;
  }
}

}  // namespace
