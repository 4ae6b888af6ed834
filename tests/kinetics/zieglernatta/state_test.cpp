// ZNA01's first stage: the reacting phase, the species table, the polymer's
// flows and molecular weights, the per-site state of chains and sites, and
// the messages that end a call without outputs.
#include "tests/kinetics/zieglernatta/zn_case.h"

namespace {

using namespace zncase;
namespace zn = trv::kinetics::zn;
using State = ZieglerNatta;
using trv::zieglernatta::zna01_state;

// Positions in the full set's species table.
constexpr int kCat1 = 1, kTea = 3, kC3h6 = 4, kC2h4 = 5, kC3Seg = 6, kC2Seg = 7, kHexane = 9,
              kH2 = 12, kPp = 13, kTdb = 15, kFormer = 16;

// The pure-liquid molar volumes of the case, by component number.
constexpr double kVl[] = {0.110, 0.095, 0.137, 0.061, 0.081, 0, 0, 0,
                          0.028, 0.131, 0.103, 0.018, 0.140, 0.263, 0.041, 0.050};
// Ideal mixing of the components that flow (m3/kmol), and the volumetric
// flow Σ F_i·v_i of the liquid (m3/s).
double liquid_vm(const std::vector<double>& s) {
  // Averages the molar volumes weighted by flow and skips components that do not flow. At least
  // one flow must be positive, or the result is 0 / 0. The stream's total, which follows the
  // component flows, is not part of the sum.
  double f = 0.0, v = 0.0;
  for (int k = 1; k <= 16; ++k)
    if (s[static_cast<std::size_t>(k - 1)] > 0.0) {
      f += s[static_cast<std::size_t>(k - 1)];
      v += s[static_cast<std::size_t>(k - 1)] * kVl[k - 1];
    }
  return v / f;
}

// Component numbers count from 1 and the stream from 0, hence the shift by one.
double flow_of(const std::vector<double>& s, const char* c) {
  return s[static_cast<std::size_t>(hostsim::component(c) - 1)];
}

// The reacting phase on the vapour fraction, compared exactly.
TEST_F(State, ThePhaseFollowsTheVapourFraction) {
  components();
  polymers_record();
  const auto set = full_set().pack();
  const double kR = hostsim::config().gas_constant;
  // Just the case between the phases takes its liquid from this flash. Its fraction of 0.4 differs
  // from the stream's 0.9999 on purpose, so that the flow checked below shows which of the two was
  // used.
  hostsim::set_last_flash({.vapour_fraction = 0.4,
                           .components = {comp("C3H6"), comp("HEXANE"), comp("PP")},
                           .liquid = {0.3, 0.6, 0.1},
                           .vapour = {}});
  const std::vector<const char*> listed = {"CAT1", "TEA", "C3H6", "C2H4", "HEXANE", "H2", "PP"};
  // Runs parallel to the list above: the species position at an index belongs to the component
  // named at the same index.
  const std::vector<int> at = {kCat1, kTea, kC3h6, kC2h4, kHexane, kH2, kPp};
  // A fraction of exactly 1.0 takes the vapour volume and exactly 0.0 the liquid volume, both with
  // mode 1. The value 0.9999 is close to all vapour, yet it must go to the flash, with mode 2 and
  // the liquid volume.
  struct Case {
    double vf;
    double volume;  // the reactor volume taken
    int mode;
  } cases[] = {{1.0, 2.0, 1}, {0.0, 3.0, 1}, {0.9999, 3.0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vf);
    const auto s = stream().vapour_fraction(c.vf).build();
    auto call = hostsim::KineticsCall::of(set, s);
    // The two volumes differ so that the state's volume tells which one was picked.
    call.vapour_volume = 2.0;
    call.liquid_volume = 3.0;
    mark(call);
    call.call(TRV_ZNAT);
    EXPECT_TRUE(hostsim::work_guards_intact(call));
    EXPECT_EQ(zna01_state.volume, c.volume);
    EXPECT_EQ(zna01_state.mode, c.mode);
    // The total flow stands right after the component flows, at index NCOMP.
    const double total = s[static_cast<std::size_t>(hostsim::ncomp())];
    for (std::size_t j = 0; j < listed.size(); ++j) {
      SCOPED_TRACE(listed[j]);
      const double f = flow_of(s, listed[j]);
      double expected = 0.0;
      if (c.vf == 1.0) {
        expected = f / total * 3.0e6 / (kR * 343.15);  // ideal gas: y·P/(R·T)
      } else if (c.vf == 0.0) {
        // The mole fraction over the mean molar volume of the whole stream, since all of it is
        // liquid here.
        expected = f / total / liquid_vm(s);
      } else {
        // The flash liquid: 0.3 C3H6, 0.6 HEXANE, 0.1 PP, nothing else.
        const double vm = 0.3 * 0.081 + 0.6 * 0.131 + 0.1 * 0.050;
        const std::string id = listed[j];
        const double x = id == "C3H6" ? 0.3 : id == "HEXANE" ? 0.6 : id == "PP" ? 0.1 : 0.0;
        expected = x / vm;
        // The liquid's flow is the part the flash leaves, 1 - 0.4 = 0.6 of the total.
        EXPECT_NEAR(zna01_state.flow, 0.6 * total, 1e-15 * total);
      }
      // Where 0 is expected the tolerance is 0 as well, so components that are not in the flash
      // liquid must read exactly 0.
      EXPECT_NEAR(real_work(set, call, 31, at[j]), expected, 1e-13 * expected);
    }
    // Segments are parts of the polymer and have no concentration of their own, whichever phase
    // reacts.
    for (int j : {kC3Seg, kC2Seg, kTdb}) EXPECT_EQ(real_work(set, call, 31, j), 0.0);
  }
}

// With no total flow the mole fractions and the division by Q have no divisor. The exact
// comparisons with 0 also fail on a NaN, which an unguarded division would leave.
TEST_F(State, NoFlowMeansNoConcentration) {
  components();
  polymers_record();
  const auto set = full_set().pack();
  auto call = hostsim::KineticsCall::of(set, stream().total_flow(0.0).build());
  mark(call);
  call.call(TRV_ZNAT);
  for (int j = 1; j <= 16; ++j) EXPECT_EQ(real_work(set, call, 31, j), 0.0) << j;
  // Q = 0: chains, sites and moments are 0 too.
  for (int e = 1; e <= 4; ++e) EXPECT_EQ(real_work(set, call, 3, e), 0.0);
  for (int e = 1; e <= 2; ++e) EXPECT_EQ(real_work(set, call, 22, e), 0.0);
  // Four elements because these two items hold two catalysts at each of two sites; item 22 above
  // has no site and so just two.
  for (int e = 1; e <= 4; ++e) {
    EXPECT_EQ(real_work(set, call, 19, e), 0.0);
    EXPECT_EQ(real_work(set, call, 21, e), 0.0);
  }
  EXPECT_TRUE(hostsim::work_guards_intact(call));
}

// MWpol is the polymer's MWN when the polymer flows and MWN is a usable
// value, else its component molecular weight; the chains are its mass over
// MWpol, the mean molecular weight the true number average.
TEST_F(State, PolymerMolecularWeightAndTheTrueNumberAverage) {
  // Each case varies one condition for using MWN: its value, its presence, or the polymer's flow.
  // A flow of 1.0e-25 counts as none, so MWN is passed over there although it is 85000.
  struct Case {
    const char* what;
    bool with_mwn;
    double mwn, fp, expected;
  } cases[] = {
      {"MWN", true, 85000.0, 0.3, 85000.0},
      {"MWN 0", true, 0.0, 0.3, 42.08},
      {"no MWN", false, 0.0, 0.3, 42.08},
      {"no polymer flow", true, 85000.0, 1.0e-25, 42.08},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Whether MWN is declared changes from case to case, so the host and its components are set up
    // anew each time.
    hostsim::reset();
    trv::kinetics::ZNCIPP();
    components(c.with_mwn ? std::vector<std::string>{} : std::vector<std::string>{"MWN"});
    polymers_record();
    auto sb = stream().flow("PP", c.fp);
    // MWN is given a value just where the component has been declared with it; the mwn of the
    // other case is not used.
    if (c.with_mwn) sb.attribute("PP", "MWN", {c.mwn});
    const auto s = sb.build();
    auto call = hostsim::KineticsCall::of(full_set().pack(), s);
    call.call(TRV_ZNAT);
    EXPECT_EQ(zna01_state.mw_polymer, c.expected);
    // The polymer's mass flow uses its component molecular weight whatever MWpol is. For a flow of
    // 0.3 it is 12.624, which makes about 1.485e-4 chains at 85000, or 0.3 at 42.08.
    const double mp = c.fp * 42.08;
    EXPECT_NEAR(zna01_state.chain_flow, mp / c.expected, 1e-15 * mp);
    // The moles start from the chain flow, and the loop leaves out the polymer's own component
    // flow, so the polymer counts once, by its chains. Its mass is still added with the rest.
    double mass = 0.0, moles = mp / c.expected, monomer = 0.0;
    for (int k = 1; k <= hostsim::ncomp(); ++k) {
      const double f = s[static_cast<std::size_t>(k - 1)];
      const double m = hostsim::component_info(k).mw;
      mass += f * m;
      if (k != comp("PP")) moles += f;
      if (k == comp("C3H6") || k == comp("C2H4")) monomer += f * m;
    }
    EXPECT_NEAR(zna01_state.mean_mw, mass / moles, 1e-12 * mass / moles);
    // The fraction is polymer over polymer plus monomers; solvent, catalyst and the other
    // components count in the mean molecular weight but not here.
    EXPECT_NEAR(zna01_state.polymer_mass_fraction, mp / (mp + monomer), 1e-14);
    EXPECT_TRUE(hostsim::work_guards_intact(call));
  }
}

// Two sites, two monomers, three segments, two catalysts, every attribute
// value distinct: each state element is its attribute element over Q.
TEST_F(State, EveryStateElementIsItsAttributeOverQ) {
  components();
  polymers_record();
  const auto set = full_set().pack();
  const auto s = stream().build();
  auto call = hostsim::KineticsCall::of(set, s);
  mark(call);
  call.call(TRV_ZNAT);
  ASSERT_TRUE(hostsim::check_calls().empty());
  EXPECT_TRUE(hostsim::work_guards_intact(call));
  EXPECT_EQ(call.polymer, comp("PP"));
  // Q is the volumetric flow: the total molar flow times the mean molar volume. The elements below
  // are divided by it to turn flows into concentrations.
  const double q = s[static_cast<std::size_t>(hostsim::ncomp())] * liquid_vm(s);
  EXPECT_NEAR(zna01_state.q, q, 1e-14 * q);
  // The monomers and their segments stand in opposite orders, so code that used the monomer's
  // number as the segment's position would fail here.
  const int position[2] = {2, 1};  // C3H6 on C3-SEG, C2H4 on C2-SEG
  for (int site = 1; site <= 2; ++site) {
    double live = 0.0, fractions = 0.0;
    for (int i = 1; i <= 2; ++i) {
      SCOPED_TRACE(testing::Message() << "site " << site << " monomer " << i);
      // State elements step by two monomers per site, attribute elements by three segments. Site 2
      // with C3H6 gives se = 3 and ae = 5; with C2H4 it gives se = 4 and ae = 4.
      const int se = (site - 1) * 2 + i;
      const int ae = (site - 1) * 3 + position[i - 1];
      EXPECT_NEAR(real_work(set, call, 3, se), value("LSEFLOW", ae) / q, 1e-12 * value("LSEFLOW", ae) / q);
      EXPECT_NEAR(real_work(set, call, 4, se), value("LSSFLOW", ae) / q, 1e-12 * value("LSSFLOW", ae) / q);
      EXPECT_NEAR(real_work(set, call, 9, se), value("SSFLOW", ae) / q, 1e-12 * value("SSFLOW", ae) / q);
      // Adds up the live chains over both end types for comparison with item 5. The TDB segment
      // has no share in this sum.
      live += value("LSEFLOW", ae) / q;
      fractions += real_work(set, call, 2, se);
    }
    EXPECT_NEAR(real_work(set, call, 5, site), live, 1e-12 * live);
    EXPECT_NEAR(fractions, 1.0, 1e-14);
    const std::pair<int, const char*> per_site[] = {{8, "SZMOM"}, {10, "SSMOM"}, {15, "LSSMOM"}, {17, "STMOM"}};
    for (const auto& [k, a] : per_site)
      EXPECT_NEAR(real_work(set, call, k, site), value(a, site) / q, 1e-12 * value(a, site) / q) << a;
    // The TDB segment (position 3) in the bulk.
    EXPECT_NEAR(zna01_state.tdb_conc[site - 1], value("SSFLOW", (site - 1) * 3 + 3) / q, 1e-12);
    for (int c = 1; c <= 2; ++c) {
      // The second catalyst is expected at twice the first one's values, so mixing up the two
      // catalysts cannot go unnoticed.
      const double f = c == 1 ? 1.0 : 2.0;
      // The catalyst runs fastest inside a site: site 2 with the first catalyst is element 3.
      const int e = (site - 1) * 2 + c;
      EXPECT_NEAR(real_work(set, call, 19, e), f * value("CVSFLOW", site) / q, 1e-12) << "vacant " << c;
      EXPECT_NEAR(real_work(set, call, 21, e), f * value("CISFLOW", site) / q, 1e-12) << "inhibited " << c;
    }
  }
  // Potential sites belong to a catalyst and not to a site type, so there is one element per
  // catalyst and no step by site.
  for (int c = 1; c <= 2; ++c)
    EXPECT_NEAR(real_work(set, call, 22, c), (c == 1 ? 1.0 : 2.0) * value("CPSFLOW", 1) / q, 1e-12);
  // The species table: component numbers and molecular weights; the
  // segment entries carry their segments.
  const std::pair<int, const char*> entries[] = {{kCat1, "CAT1"}, {kC3h6, "C3H6"}, {kC3Seg, "C3-SEG"},
                                                 {kC2Seg, "C2-SEG"}, {kPp, "PP"}, {kTdb, "TDB-SEG"},
                                                 {kFormer, "MGCL2"}};
  for (const auto& [j, id] : entries) {
    EXPECT_EQ(int_work(set, call, 40, j), comp(id)) << id;
    if (j != kTdb) {
      EXPECT_EQ(real_work(set, call, 32, j), mw(id)) << id;
    }
  }
}

TEST_F(State, ASiteWithoutLiveChainsSharesTheEndTypesEqually) {
  components();
  polymers_record();
  const auto set = full_set().pack();
  // Three segments per site, so the last three zeros leave site 2 without live chains while site 1
  // keeps some.
  auto s = stream().attribute("PP", "LSEFLOW", {1e-4, 2e-4, 3e-4, 0.0, 0.0, 0.0}).build();
  auto call = hostsim::KineticsCall::of(set, s);
  call.call(TRV_ZNAT);
  // Elements 3 and 4 are the two end types of site 2. The share is 1 / (2 · 2), so together they
  // make 0.5 and not 1.
  EXPECT_EQ(real_work(set, call, 2, 3), 0.25);  // 1/(NMON·NSITE)
  EXPECT_EQ(real_work(set, call, 2, 4), 0.25);
  // Site 1 is worked out from its own chains. Its two fractions add up to 1, so the 3e-4 of the
  // third segment is not counted among them.
  EXPECT_NEAR(real_work(set, call, 2, 1) + real_work(set, call, 2, 2), 1.0, 1e-15);
}

// Mends: what a missing, unlisted or unset item reads.
TEST_F(State, MissingOptionalMomentsAndUnlistedSegmentsReadZero) {
  components({"SSMOM", "LSSMOM", "STMOM"});
  polymers_record();
  // The first call leaves TDB concentrations behind.
  auto first = hostsim::KineticsCall::of(full_set().pack(), stream().build());
  // The state outlives a call, so this one has to run first: without values left behind, the zeros
  // expected at the end would prove nothing.
  first.call(TRV_ZNAT);
  // Makes sure there is something to clear before the later checks rely on it.
  ASSERT_GT(zna01_state.tdb_conc[0], 0.0);
  auto zn = full_set();
  // The component exists but is no segment, so C2H4 finds no position in the segment attributes
  // and its elements must read 0.
  zn.segment_of("C2H4", "HEXANE");  // not a segment of the list
  const auto set = zn.pack();
  auto call = hostsim::KineticsCall::of(set, stream().build());
  mark(call);
  call.call(TRV_ZNAT);
  // The three missing moments are optional: they read 0 and raise no message, unlike SZMOM, whose
  // absence ends the call.
  EXPECT_TRUE(hostsim::check_calls().empty());
  for (int site = 1; site <= 2; ++site) {
    for (int k : {10, 15, 17}) EXPECT_EQ(real_work(set, call, k, site), 0.0) << k;
    // C2H4 is the second monomer, elements 2 and 4. The element before it is C3H6, which must keep
    // its values, so one bad map entry does not spill over to its neighbour.
    const int se = (site - 1) * 2 + 2;  // C2H4
    for (int k : {3, 4, 9}) EXPECT_EQ(real_work(set, call, k, se), 0.0) << k;
    EXPECT_GT(real_work(set, call, 3, se - 1), 0.0);
  }
  // The species table still shows the component the map names; what is missing is its place among
  // the polymer's segments.
  EXPECT_EQ(int_work(set, call, 40, kC2Seg), comp("HEXANE"));
  // A set whose TDB segment is not in the list has no TDB concentration.
  auto zt = full_set();
  // Replaces the TDB list by a component that is no segment, so the search for its position fails
  // and both sites must be set to 0 instead of keeping earlier values.
  zt.list(zn::kTdbSegments, {comp("HEXANE")});
  const auto tset = zt.pack();
  auto tcall = hostsim::KineticsCall::of(tset, stream().build());
  tcall.call(TRV_ZNAT);
  EXPECT_EQ(zna01_state.tdb_conc[0], 0.0);
  EXPECT_EQ(zna01_state.tdb_conc[1], 0.0);
  EXPECT_TRUE(hostsim::work_guards_intact(call));
  EXPECT_TRUE(hostsim::work_guards_intact(tcall));
}

TEST_F(State, AnUnsetMapEntryGivesTheSegmentEntryNothing) {
  components();
  polymers_record();
  auto zn = full_set();
  // Unset differs from naming a component that is no segment: here there is no component number to
  // store, so the table entry gets 0 for number, molecular weight and concentration.
  zn.integer(zn::kSegmentOfMonomer, comp("C2H4"), hostsim::config().imiss);
  const auto set = zn.pack();
  auto call = hostsim::KineticsCall::of(set, stream().build());
  mark(call);
  call.call(TRV_ZNAT);
  EXPECT_EQ(int_work(set, call, 40, kC2Seg), 0);
  EXPECT_EQ(real_work(set, call, 32, kC2Seg), 0.0);
  EXPECT_EQ(real_work(set, call, 31, kC2Seg), 0.0);
  EXPECT_TRUE(hostsim::work_guards_intact(call));
}

// A species beyond the first NCC positions of the table is clamped too; the
// table is cleared over its own length, no further (the guards).
TEST_F(State, TheWholeTableIsClampedAndNoMore) {
  components();
  polymers_record();
  auto zn = full_set();
  // The extra solvent goes in at position 10, right after HEXANE, and moves the later species up
  // by one. The site former goes from 16 to 17, past the 16 components.
  zn.solvent("C3H6");  // propylene also the diluent: 17 species for 16 components
  const auto set = zn.pack();
  auto s = stream().build();
  // A negative flow would give a negative concentration. It is set on the site former because that
  // is the species now beyond position 16, where a clamp that stopped at NCC would miss it.
  s[static_cast<std::size_t>(comp("MGCL2") - 1)] = -1.0e-9;  // a trace below zero
  auto call = hostsim::KineticsCall::of(set, s);
  mark(call);
  call.call(TRV_ZNAT);
  EXPECT_EQ(real_work(set, call, 31, 17), 0.0);  // the site former, after NCC
  // C3H6 is in the table twice, as monomer and as solvent, and its second entry gets a
  // concentration as well.
  EXPECT_GT(real_work(set, call, 31, 10), 0.0);  // the second solvent entry
  EXPECT_TRUE(hostsim::work_guards_intact(call));
}

TEST_F(State, APolymerNumberOutsideTheComponentsReadsNothing) {
  components();
  polymers_record();
  // One number below the range of components and one above its 16.
  for (const i32 cp : {0, 99}) {
    SCOPED_TRACE(cp);
    auto zn = full_set();
    zn.single(zn::kPolymer, cp);
    const auto set = zn.pack();
    auto call = hostsim::KineticsCall::of(set, stream().build());
    mark(call);
    // The host is not reset between the two passes, so the recorded checks are cleared here;
    // otherwise the second pass would count two messages.
    hostsim::clear_captures();
    call.call(TRV_ZNAT);
    // The number is handed back as it stands in the set, even though nothing is read through it.
    EXPECT_EQ(call.polymer, cp);
    EXPECT_EQ(real_work(set, call, 31, kPp), 0.0);
    EXPECT_EQ(real_work(set, call, 32, kPp), 0.0);
    // With no such component there is no LSEFLOW to find, so the call ends at that message, number
    // 5, before writing rates.
    expect_rates_untouched(call);  // it carries no attributes: the LSEFLOW message
    ASSERT_EQ(hostsim::check_calls().size(), 1u);
    EXPECT_EQ(hostsim::check_calls()[0].number, 5);
    EXPECT_TRUE(hostsim::work_guards_intact(call));
  }
}

// The messages, in the order of the checks; each ends the call without
// outputs whether it is printed or not.
TEST_F(State, MessagesComeInTheOrderOfTheChecks) {
  // The attributes in without are left undeclared. Where a case breaks two rules at once, number
  // is the check that must come first, and just that one is expected. An empty lines means that
  // the text is not compared.
  struct Case {
    const char* what;
    std::vector<std::string> without;
    i32 nsite, nmon, ntdb;
    i32 number;  // 0: no message
    std::vector<std::string> lines;
  };
  const std::string b17(17, ' ');
  const Case cases[] = {
      {"LSEFLOW before SZMOM", {"LSEFLOW", "SZMOM"}, 2, 2, 1, 5,
       {"      **ERROR - THE LSEFLOW ATTRIBUTE MUST BE DEFINED FOR THE POLYMER",
        b17 + " COMPONENT. PLEASE UPDATE THE INPUT FILE AND TRY AGAIN."}},
      {"LSSFLOW", {"LSSFLOW", "SSFLOW"}, 2, 2, 1, 4,
       {"      **ERROR - THE LSSFLOW ATTRIBUTE MUST BE DEFINED FOR THE POLYMER",
        b17 + " COMPONENT. PLEASE UPDATE THE INPUT FILE AND TRY AGAIN."}},
      {"SSFLOW before NTDB = 2", {"SSFLOW"}, 2, 2, 2, 3,
       {"      **ERROR - THE SSFLOW ATTRIBUTE MUST BE DEFINED FOR THE POLYMER",
        b17 + " COMPONENT. PLEASE UPDATE THE INPUT FILE AND TRY AGAIN."}},
      {"SZMOM", {"SZMOM"}, 2, 2, 1, 1,
       {"      **ERROR - THE ZEROTH MOMENT ATTRIBUTE MUST BE DEFINED FOR THE POLYMER",
        b17 + " COMPONENT. PLEASE UPDATE THE INPUT FILE AND TRY AGAIN."}},
      {"NMON = 0 still needs SZMOM", {"LSEFLOW", "SZMOM"}, 2, 0, 1, 1, {}},
      {"NTDB = 2", {}, 2, 2, 2, 1,
       {"      **ERROR - THIS VERSION ONLY SUPPORTS ONE TDBSEGMENT FOR TDB POLYMER",
        b17 + "-IZATION. PLEASE UPDATE THE INPUT FILE AND TRY AGAIN."}},
      {"NSITE = 0 checks no attribute", {"LSEFLOW", "SZMOM", "SSFLOW"}, 0, 2, 1, 0, {}},
      {"capacity before attributes", {"LSEFLOW"}, 11, 2, 1, 6,
       {"      **ERROR - THIS VERSION ONLY SUPPORTS 10 SITE TYPES, 10 CATALYSTS",
        b17 + "AND 20 MONOMERS. PLEASE UPDATE THE INPUT FILE AND TRY AGAIN."}},
      {"21 monomers", {}, 2, 21, 1, 6, {}},
      {"11 catalysts with site-forming reagents", {}, 2, 2, 1, 6, {}},
  };
  for (const auto& c : cases)
    for (const i32 answer : {1, 0}) {
      SCOPED_TRACE(testing::Message() << c.what << ", answer " << answer);
      hostsim::reset();
      trv::kinetics::ZNCIPP();
      // These two words are expected back in the check below, 4 as its level and 23 as its q1.
      // They are set again after each reset.
      hostsim::set_global_word(18, 4);
      hostsim::set_global_word(45, 23);
      components(c.without);
      // The number of site types under test goes in through this record. The set below is given at
      // least one, so the case of 0 differs from the others in the record.
      polymers_record(c.nsite);
      auto zn = hostsim::ziegler_natta_set("MSG");
      zn.sites(std::max(c.nsite, 1)).catalyst("CAT1").polymer("PP");
      if (c.nmon >= 1) zn.monomer("C3H6").segment_of("C3H6", "C3-SEG");
      if (c.nmon >= 2) zn.monomer("C2H4").segment_of("C2H4", "C2-SEG");
      // From the third on, the same monomer is listed again, since the check depends on the number
      // of entries: 21 monomers are two different ones and 19 repeats.
      for (i32 m = 3; m <= c.nmon; ++m) zn.monomer("C3H6");
      // This case is picked out by the start of its description, so rewording that text would
      // leave it with one catalyst and no message.
      if (std::string(c.what).rfind("11 catalysts", 0) == 0) {
        // Ten more entries after CAT1 make 11, one above the limit of 10.
        for (int cat = 2; cat <= 11; ++cat) zn.catalyst("CAT2");
        zn.site_former("MGCL2");
      }
      zn.tdb_segment("TDB-SEG");
      // The second TDB segment is an ordinary segment of the polymer; it is there to bring the
      // count to 2.
      if (c.ntdb >= 2) zn.tdb_segment("C3-SEG");
      const auto set = zn.pack();
      hostsim::set_message_policy([answer](const hostsim::CheckCall&) { return answer; });
      auto call = hostsim::KineticsCall::of(set, stream().build());
      mark(call);
      call.call(TRV_ZNAT);
      // Outputs must stay as marked whenever a message is due. The case with number 0 goes on
      // normally and may write them.
      if (c.number != 0) expect_rates_untouched(call);
      EXPECT_TRUE(hostsim::work_guards_intact(call));
      if (c.number == 0) {
        EXPECT_TRUE(hostsim::check_calls().empty());
        // There is no recorded check to look at, and the lines below would index an empty list.
        continue;
      }
      // Exactly one check, even where two rules are broken: the first failure ends the call. Being
      // asserted, it also guards the access to element 0.
      ASSERT_EQ(hostsim::check_calls().size(), 1u);
      const auto& check = hostsim::check_calls()[0];
      EXPECT_EQ(check.routine, "ZNA01   ");
      EXPECT_EQ(check.cls, 1);
      EXPECT_EQ(check.number, c.number);
      EXPECT_EQ(check.level, 4);
      EXPECT_EQ(check.q1, 23);
      EXPECT_EQ(check.q2, hostsim::config().imiss);
      EXPECT_EQ(check.flag, 0);
      EXPECT_EQ(check.heading, 2);
      if (answer == 0) {
        // The check itself was recorded above in either case; the answer decides just whether text
        // is printed.
        EXPECT_TRUE(hostsim::printed_messages().empty());
      } else if (!c.lines.empty()) {
        ASSERT_EQ(hostsim::printed_messages().size(), 1u);
        EXPECT_EQ(hostsim::printed_messages()[0].lines, c.lines);
      }
    }
}

}  // namespace
