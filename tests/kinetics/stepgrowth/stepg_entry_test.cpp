// TRV_STEPG as the host calls it: the checks that by-pass it, the scaling by
// the liquid volume, sets evaluated into the same arrays, the work arrays,
// the user routines, the oligomer distribution and the component and
// attribute hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "stepg_case.h"

namespace {

using stepg::Composition;
using stepg::i32;

// Every test starts from a reset host holding the polyester components and the PET attributes.
// Tests that need another component list reset the host again themselves.
class StepGrowthEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    sgcase::polyester_components();
    stepg::pet_attributes();
  }
  // A test whose own expectations pass still fails here if the host recorded a protocol error
  // during any of its calls.
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
  // Keeps only the messages of one routine, compared as a blank-padded name of eight characters,
  // so what the set translation printed under other routine names is not counted.
  static std::vector<hostsim::Printed> printed(const std::string& routine) {
    std::vector<hostsim::Printed> out;
    for (const auto& m : hostsim::printed_messages())
      if (m.call.routine == sgcase::id8(routine)) out.push_back(m);
    return out;
  }
};

// Both monomers, water and all four segments are present in unequal amounts, so rates do not
// vanish or cancel because a reactant is absent. Temperature and pressure keep the defaults of
// Composition.
Composition liquid() {
  Composition x;
  x.c = {{"TPA", 1.0}, {"EG", 2.0}, {"W", 0.5}, {"T-E", 0.3}, {"G-E", 0.4}, {"T-R", 0.2}, {"G-R", 0.1}};
  return x;
}

// One rate constant for the reactions picked by the H and OH groups. The other three parameters
// are zero, so k0 can be used directly as the rate constant in expected values. The entry finds
// the model by set name, so tests with two sets must give two names.
sgcase::Translated translated(double k0 = 1.0e-3, const std::string& name = "PET-SG") {
  auto para = sgcase::polyester(name);
  para.rxn_set({.a_elec_grp = "H", .v_nucl_grp = "OH"}, {1}).sg_rate_con(1, {k0, 0.0, 0.0, 0.0});
  return sgcase::translate(para);
}

// The entry adds to the rate arrays, so an untouched 7.0 shows that nothing was added, overwritten
// or cleared. Adding a rate of zero also leaves it, which is why cases that must run check for a
// change.
constexpr double kSentinel = 7.0;
void fill_sentinels(hostsim::StepGrowthCall& c) {
  for (double& r : c.component_rates) r = kSentinel;
  for (double& r : c.attribute_rates) r = kSentinel;
}
// Exact comparison is right here: a kept value has been through no arithmetic.
bool sentinels_kept(const hostsim::StepGrowthCall& c) {
  for (double r : c.component_rates)
    if (r != kSentinel) return false;
  for (double r : c.attribute_rates)
    if (r != kSentinel) return false;
  return true;
}

// The volume is the only difference between the two calls, so each component and attribute rate of
// the second must be three times that of the first.
TEST_F(StepGrowthEntry, RatesAreLinearInTheLiquidVolume) {
  const auto t = translated();
  auto one = stepg::call_of(t.set, liquid());
  one.call(TRV_STEPG);
  auto three = stepg::call_of(t.set, liquid());
  three.volume = 3.0;
  three.call(TRV_STEPG);
  for (std::size_t i = 0; i < one.component_rates.size(); ++i)
    EXPECT_NEAR(three.component_rates[i], 3.0 * one.component_rates[i], 1e-14) << i;
  for (std::size_t e = 0; e < one.attribute_rates.size(); ++e)
    EXPECT_NEAR(three.attribute_rates[e], 3.0 * one.attribute_rates[e], 1e-14) << e;
  // All-zero rates would satisfy the loops above, since 3 · 0 = 0; a nonzero water rate rules that
  // out.
  EXPECT_NE(one.component_rates[static_cast<std::size_t>(hostsim::component("W") - 1)], 0.0);
}

TEST_F(StepGrowthEntry, OutOfBoundsTemperatureOrPressureOrNoLiquidByPasses) {
  const auto t = translated();
  const auto& cfg = hostsim::config();
  // Words 13 and 14 are the upper and lower temperature limits, 15 and 16 those of the pressure.
  // The cases sit exactly on the limits, and a value equal to a limit already counts as outside.
  hostsim::set_rglob(13, 600.0);
  hostsim::set_rglob(14, 300.0);
  hostsim::set_rglob(15, 1.0e7);
  hostsim::set_rglob(16, 1.0e3);
  // Each by-passing case breaks one condition only, so its message number names the check that
  // fired. For the liquid fraction RSMALL itself passes and half of it does not. Empty lines on a
  // by-passing case mean the text is not compared.
  struct Case {
    double t, p, liquid;
    int message;  // 0: passes
    std::vector<std::string> lines;
  } cases[] = {
      {600.0, 1.0e5, 1.0, 10,
       {"      SPECIFIED TEMPERATURE (  0.6000E+03) IS OUTSIDE THE ALLOWED BOUNDS.",
        "      STEP GROWTH KINETICS ROUTINE BY-PASSED."}},
      {300.0, 1.0e5, 1.0, 10, {}},
      {450.0, 1.0e7, 1.0, 20,
       {"      SPECIFIED PRESSURE (  0.1000E+08) IS OUTSIDE THE ALLOWED BOUNDS.",
        "      STEP GROWTH KINETICS ROUTINE BY-PASSED."}},
      {450.0, 1.0e3, 1.0, 20, {}},
      {450.0, 1.0e5, cfg.rsmall, 0, {}},
      {450.0, 1.0e5, 0.5 * cfg.rsmall, 30, {"      NO LIQUID PHASE FOUND.  STEP GROWTH KINETICS ROUTINE BY-PASSED."}},
  };
  for (const auto& cs : cases) {
    Composition x = liquid();
    x.t = cs.t;
    x.p = cs.p;
    auto call = stepg::call_of(t.set, x);
    // The component flows fill indices 0 to ncomp-1, so this zero-based index is the sixth entry
    // after them, the liquid fraction.
    call.stream[static_cast<std::size_t>(hostsim::ncomp() + 5)] = cs.liquid;
    fill_sentinels(call);
    // Without this, messages of the earlier cases would add to the count of one expected below.
    hostsim::clear_captures();
    call.call(TRV_STEPG);
    const auto m = printed("STEPG");
    if (cs.message == 0) {
      EXPECT_TRUE(m.empty());
      // The passing case must really have evaluated rates; a silent return would also print
      // nothing.
      EXPECT_FALSE(sentinels_kept(call));
      continue;
    }
    ASSERT_EQ(m.size(), 1u) << cs.t << " " << cs.p;
    EXPECT_EQ(m[0].call.number, cs.message);
    EXPECT_EQ(m[0].call.cls, 3);
    EXPECT_EQ(m[0].call.level, hostsim::global_word(6));
    if (!cs.lines.empty()) {
      EXPECT_EQ(m[0].lines, cs.lines);
    }
    EXPECT_TRUE(sentinels_kept(call));
  }
}

TEST_F(StepGrowthEntry, NoMolarVolumeOrNoFlowReturnsSilentlyAndNoModelGivesNoRates) {
  const auto t = translated();
  auto call = stepg::call_of(t.set, liquid());
  // Half of RSMALL counts as no molar volume. The entry must return before dividing by it, and
  // unlike the by-passes above it prints nothing.
  call.vm = 0.5 * hostsim::config().rsmall;
  fill_sentinels(call);
  call.call(TRV_STEPG);
  EXPECT_TRUE(sentinels_kept(call));
  // A set the generator never translated.
  auto other = sgcase::polyester("OTHER");
  // Packing alone produces the set's data but registers no model under the name OTHER, so the
  // entry has no generated reactions to evaluate.
  const auto packed = other.pack();
  auto none = stepg::call_of(packed, liquid());
  fill_sentinels(none);
  none.call(TRV_STEPG);
  EXPECT_TRUE(sentinels_kept(none));
  // The captures were never cleared in this test, so this also covers the translation of the first
  // set.
  EXPECT_TRUE(hostsim::printed_messages().empty());
}

TEST_F(StepGrowthEntry, WithoutPolymersTheEntryByPasses) {
  // Drops the fixture's polymer data. PET comes back as a component of polymer kind, but no
  // polymers record is built, and that is the condition the entry must detect.
  hostsim::reset();
  hostsim::add_component("TPA", sgcase::kTPA);
  hostsim::add_component("EG", sgcase::kEG);
  hostsim::add_component("PET", 2.0e4, hostsim::Kind::Polymer);
  hostsim::StepGrowthSet para("PET-SG");
  para.species("PET");
  TRV_MLCIPP();
  // The set is packed and not translated, since the by-pass has to come before any model is
  // needed.
  const auto set = para.pack();
  auto call = hostsim::StepGrowthCall::of(set, hostsim::stream().flow("TPA", 1.0).flow("EG", 1.0).build());
  fill_sentinels(call);
  call.call(TRV_STEPG);
  const auto m = printed("STEPG");
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].call.number, 1);
  EXPECT_EQ(m[0].lines,
            std::vector<std::string>{"      POLYMER PARAGRAPH NOT FOUND; STEP GROWTH KINETICS ROUTINE BY-PASSED."});
  EXPECT_TRUE(sentinels_kept(call));
}

TEST_F(StepGrowthEntry, AShorterLiquidListAfterALongerOneEqualsAFreshCall) {
  const auto t = translated();
  auto call = stepg::call_of(t.set, liquid());
  call.call(TRV_STEPG);
  // The same work arrays, TPA now missing from the packed list.
  auto drop_tpa = [](hostsim::StepGrowthCall& c) {
    // TPA is the first packed entry. Index and fraction lists run in parallel, so both must lose
    // it, or the remaining fractions would belong to the wrong components.
    c.idx.erase(c.idx.begin());
    c.xp.erase(c.xp.begin());
  };
  drop_tpa(call);
  // Rates accumulate over calls, so they are cleared by hand. The work arrays are left as they are
  // on purpose: a TPA concentration surviving from the first call would show up as a difference
  // from the fresh call.
  std::fill(call.component_rates.begin(), call.component_rates.end(), 0.0);
  std::fill(call.attribute_rates.begin(), call.attribute_rates.end(), 0.0);
  call.call(TRV_STEPG);
  auto fresh = stepg::call_of(t.set, liquid());
  drop_tpa(fresh);
  fresh.call(TRV_STEPG);
  // Both calls do the same arithmetic on the same input, so the results must agree exactly,
  // without a tolerance.
  EXPECT_EQ(call.component_rates, fresh.component_rates);
  EXPECT_EQ(call.attribute_rates, fresh.attribute_rates);
}

TEST_F(StepGrowthEntry, TwoSetsIntoTheSameArraysAddUp) {
  const auto a = translated(1.0e-3, "SG-A");
  auto para = sgcase::polyester("SG-B");
  para.rxn_set({}, {1}).sg_rate_con(1, {4.0e-4, 0.0, 0.0, 0.0});  // every reaction
  const auto b = sgcase::translate(para);
  auto ca = stepg::call_of(a.set, liquid());
  ca.call(TRV_STEPG);
  auto cb = stepg::call_of(b.set, liquid());
  cb.call(TRV_STEPG);
  auto both = stepg::call_of(a.set, liquid());
  both.call(TRV_STEPG);
  auto second = stepg::call_of(b.set, liquid());
  // Starting from the first set's rates reproduces what happens when a host evaluates several sets
  // into one pair of arrays. An entry that cleared or assigned the rates would lose the share of
  // set SG-A.
  second.component_rates = both.component_rates;
  second.attribute_rates = both.attribute_rates;
  second.call(TRV_STEPG);
  for (std::size_t i = 0; i < ca.component_rates.size(); ++i)
    EXPECT_NEAR(second.component_rates[i], ca.component_rates[i] + cb.component_rates[i], 1e-15) << i;
  for (std::size_t e = 0; e < ca.attribute_rates.size(); ++e)
    EXPECT_NEAR(second.attribute_rates[e], ca.attribute_rates[e] + cb.attribute_rates[e], 1e-15) << e;
}

TEST_F(StepGrowthEntry, OneStorageServesAsBothWorkArrays) {
  const auto t = translated();
  auto apart = stepg::call_of(t.set, liquid());
  apart.call(TRV_STEPG);
  // The last argument makes the integer and the real work array the same storage, so an offset
  // computed for one type can run into a vector of the other.
  auto shared = stepg::call_of(t.set, liquid(), true);
  shared.call(TRV_STEPG);
  EXPECT_EQ(shared.component_rates, apart.component_rates);
  EXPECT_EQ(shared.attribute_rates, apart.attribute_rates);
  EXPECT_TRUE(shared.guards_intact());
  EXPECT_TRUE(apart.guards_intact());
  // In one storage the twelve vectors (integers 4 bytes, reals 8) are apart.
  std::vector<std::pair<long, long>> bytes;
  for (int k = 1; k <= 12; ++k) {
    // Vectors 1, 9 and 10 hold integers. Offsets are one-based and count elements of the vector's
    // own type: offset 11 starts at byte 80 for reals but at byte 40 for integers, so ranges can
    // be compared only in bytes.
    const bool integer = k == 1 || k == 9 || k == 10;
    const long size = integer ? 4 : 8, o = shared.offsets[static_cast<std::size_t>(k - 1)];
    bytes.push_back({size * (o - 1), size * (o - 1 + shared.lengths[static_cast<std::size_t>(k - 1)])});
  }
  // The ranges are half-open, so vectors may touch. A vector of length zero passes at the edge of
  // another one, but not strictly inside it.
  for (std::size_t a = 0; a < bytes.size(); ++a)
    for (std::size_t b = a + 1; b < bytes.size(); ++b)
      EXPECT_TRUE(bytes[a].second <= bytes[b].first || bytes[b].second <= bytes[a].first) << a + 1 << " " << b + 1;
  // Vector 3 has one entry per component, vector 4 one per group (OH, H, TPA, EG, BOND) and vector
  // 7 one per rate constant; 11 and 12 follow the component and attribute counts. A change of the
  // layout has to be made here too.
  EXPECT_EQ(shared.lengths, (std::vector<i32>{0, 0, hostsim::ncomp(), 5, 12, 0, 1, 0, 0, 10, hostsim::ncomp(),
                                              hostsim::attribute_values()}));
}

// ---------------------------------------------------------------------------
// User routines.

struct Recorded {
  int calls = 0;
  std::vector<double> c;
  double t = 0.0, p = 0.0;
  // A starting value no real count can have, so a routine that was never called cannot look as if
  // it had received a valid count.
  i32 nmult = -1;
  std::string routine;  // SGCALL words 9-10
};

TEST_F(StepGrowthEntry, RateConstantRoutineSuppliesTheMultipliers) {
  Recorded rec;
  // The routine gets its arguments as an array of pointers, so each index below is the zero-based
  // position in the argument list. The lambda writes to rec by reference; rec must outlive the
  // call of the entry.
  const i32 ref = hostsim::register_user_routine([&](void* const* a) {
    ++rec.calls;
    const double* c = static_cast<const double*>(a[45]);
    rec.c.assign(c, c + hostsim::ncomp());
    rec.t = *static_cast<const double*>(a[47]);
    rec.p = *static_cast<const double*>(a[48]);
    rec.nmult = *static_cast<const i32*>(a[49]);
    // Words 9-10 are counted from one and are 4 bytes each, so eight words, or 32 bytes, come
    // before the name, which is 8 characters padded with blanks.
    rec.routine.assign(static_cast<const char*>(a[9]) + 32, 8);
    static_cast<double*>(a[50])[0] = 3.0;
  });
  auto para = sgcase::polyester();
  // The final 1 ties this rate constant to the first multiplier, the one the routine sets to 3.
  para.rxn_set({.a_elec_grp = "H", .v_nucl_grp = "OH"}, {1}).sg_rate_con(1, {1.0e-3, 0.0, 0.0, 0.0}, 0, "ALL", 1);
  // Names and references share one order: kinetics, rate constant, liquid. Here only the second
  // slot is filled.
  para.user_routine_names("", "MYRATE").user_routine(0, ref, 0);
  para.single(41, 1);
  const auto t = sgcase::translate(para);
  const Composition x = liquid();
  auto call = stepg::call_of(t.set, x);
  call.call(TRV_STEPG);
  EXPECT_EQ(rec.calls, 1);
  EXPECT_EQ(rec.routine, "MYRATE  ");
  EXPECT_EQ(rec.t, x.t);
  EXPECT_EQ(rec.p, x.p);
  EXPECT_EQ(rec.nmult, 1);
  EXPECT_NEAR(rec.c[static_cast<std::size_t>(hostsim::component("TPA") - 1)], 1.0, 1e-12);
  // Vector 7 holds the constant after multiplication: 3 · 1.0e-3. The next check shows that the
  // rates use this value and not the unmultiplied one.
  EXPECT_NEAR(call.real_vector(7, 1), 3.0e-3, 1e-18);
  EXPECT_NEAR(stepg::acid_rate(call), -3.0e-3 * stepg::acid(x) * stepg::glycol(x), 1e-15);
}

TEST_F(StepGrowthEntry, KineticsRoutineRatesAreAddedAndChangeTheMoment) {
  int calls = 0;
  const i32 ref = hostsim::register_user_routine([&](void* const* a) {
    ++calls;
    // No rate constant is given in this test, so the rates checked below come from the routine
    // alone.
    double* r = static_cast<double*>(a[61]);
    r[hostsim::component("W") - 1] = 0.7;
    r[hostsim::component("T-E") - 1] = 0.2;  // an end segment: half a molecule per link
  });
  auto para = sgcase::polyester();
  para.user_routine_names("MYKIN").user_routine(ref, 0, 0);
  const auto t = sgcase::translate(para);
  auto call = stepg::call_of(t.set, liquid());
  call.call(TRV_STEPG);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(stepg::rate_of(call, "W"), 0.7, 1e-15);
  EXPECT_NEAR(stepg::rate_of(call, "T-E"), 0.2, 1e-15);
  // A segment counts as one molecule less one half per link. T-E has one link, giving 0.2 · (1 -
  // 0.5) = 0.1. Water is no segment, so its 0.7 leaves the moment alone.
  EXPECT_NEAR(hostsim::attribute_rate(call.attribute_rates, "PET", "ZMOM"), 0.2 * (1.0 - 0.5), 1e-15);
}

TEST_F(StepGrowthEntry, LiquidRoutineSuppliesTheConcentrationsUndivided) {
  const i32 ref = hostsim::register_user_routine([&](void* const* a) {
    double* c = static_cast<double*>(a[49]);
    c[hostsim::component("TPA") - 1] = 1.5;
    c[hostsim::component("EG") - 1] = 2.5;
  });
  const double k = 1.0e-3;
  auto para = sgcase::polyester();
  para.rxn_set({.a_elec_grp = "H", .v_nucl_grp = "OH"}, {1}).sg_rate_con(1, {k, 0.0, 0.0, 0.0});
  para.user_routine_names("", "", "MYLIQ").user_routine(0, 0, ref);
  const auto t = sgcase::translate(para);
  auto call = stepg::call_of(t.set, liquid());
  // Without a liquid routine a zero molar volume makes the entry return with no rates, so a
  // nonzero result also proves that this check is skipped.
  call.vm = 0.0;  // not used with the routine
  call.call(TRV_STEPG);
  // TPA and EG each carry two reacting groups: 2 · 1.5 = 3 and 2 · 2.5 = 5, so the rate is -0.015.
  // The routine fills only these two, so the product holds only if the other concentrations are
  // zero and not taken from the stream.
  EXPECT_NEAR(stepg::acid_rate(call), -k * 3.0 * 5.0, 1e-15);
}

TEST_F(StepGrowthEntry, BlankOrMissingNamesCallNothingAndAnUncallableNameByPasses) {
  int calls = 0;
  const i32 ref = hostsim::register_user_routine([&](void* const*) { ++calls; });
  for (const char* name : {"", "MISSING"}) {
    auto para = sgcase::polyester(std::string("S-") + name);
    // All three references are valid here, so it is the name alone that keeps the routines from
    // being called.
    para.user_routine_names(name, name, name).user_routine(ref, ref, ref);
    const auto t = sgcase::translate(para);
    auto call = stepg::call_of(t.set, liquid());
    call.call(TRV_STEPG);
  }
  EXPECT_EQ(calls, 0);
  auto para = sgcase::polyester("S-ZERO");
  // The opposite case: a proper name whose reference is zero. The other two references are valid
  // but their names are blank, so the count of calls must still be zero.
  para.user_routine_names("MYKIN").user_routine(0, ref, ref);
  const auto t = sgcase::translate(para);
  auto call = stepg::call_of(t.set, liquid());
  fill_sentinels(call);
  // Leaves only what the call itself prints, so that exactly one message can be required.
  hostsim::clear_captures();
  call.call(TRV_STEPG);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(sentinels_kept(call));
  const auto m = printed("STEPG");
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].call.number, 40);
  EXPECT_EQ(m[0].lines,
            std::vector<std::string>{"      USER ROUTINE MYKIN    NOT FOUND.  STEP GROWTH KINETICS ROUTINE BY-PASSED."});
}

}  // namespace

// ---------------------------------------------------------------------------
// Oligomers: the dimer TG and the trimers TGT and GTG held at the amounts of
// the most probable distribution.

namespace {

// Adds the three oligomers to the polyester components and translates one set that all these tests
// share. The set has no rate constant, so the oligomer rates checked here come from the relaxation
// towards the targets.
class Oligomers : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    sgcase::polyester_components();
    // An end segment is its monomer less one leaving group, a repeat segment its monomer less two.
    // Oligomer weights are built from the same pieces, as in 2·T-E + G-R for TGT; otherwise the
    // mass balance checked below could not close.
    const double te = sgcase::kTPA - sgcase::kOH, ge = sgcase::kEG - sgcase::kH;
    const double tr = sgcase::kTPA - 2 * sgcase::kOH, gr = sgcase::kEG - 2 * sgcase::kH;
    const i32 tg = hostsim::add_component("TG", te + ge, hostsim::Kind::Oligomer);
    const i32 tgt = hostsim::add_component("TGT", 2 * te + gr, hostsim::Kind::Oligomer);
    const i32 gtg = hostsim::add_component("GTG", 2 * ge + tr, hostsim::Kind::Oligomer);
    auto c = [](const char* id) { return hostsim::component(id); };
    hostsim::PolymersInput p;
    // The record takes component numbers, so all components must exist before this point. End
    // segments are entered with 2 here and repeat segments with 1.
    p.segments = {{c("T-E"), 2}, {c("G-E"), 2}, {c("T-R"), 1}, {c("G-R"), 1}};
    p.polymers = {c("PET")};
    // An oligomer is described by how many of each segment it contains. The same counts decide how
    // much of each segment at_conversion takes away from the polymer.
    p.oligomers = {{tg, {{c("T-E"), 1}, {c("G-E"), 1}}},
                   {tgt, {{c("T-E"), 2}, {c("G-R"), 1}}},
                   {gtg, {{c("G-E"), 2}, {c("T-R"), 1}}}};
    hostsim::build_polymers_record(p);
    stepg::pet_attributes();
    auto para = sgcase::polyester();
    // Naming the oligomers beside the polymer brings them into the model; the first test relies on
    // finding exactly three.
    para.species("PET", {"TG", "TGT", "GTG"});
    t = sgcase::translate(para);
  }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }

  // The composition of conversion p at r = 1 (M = 1 kmol/m3 of each
  // monomer at the start), with the oligomers at `share` of their targets
  // and the polymer holding the rest of the segments.
  static Composition at_conversion(double p, double share) {
    // For p = 0.5 and share = 1: TPA and EG are 0.25, TG is 2 · 0.25 · 0.5 = 0.25 and each trimer
    // is 0.25 · 0.25 = 0.0625.
    const double M = 1.0, q = 1.0 - p;
    Composition x;
    const double tg = share * 2 * M * q * q * p, trimer = share * M * q * q * p * p;
    x.c = {{"TPA", M * q * q}, {"EG", M * q * q}, {"W", 0.0}, {"TG", tg}, {"TGT", trimer}, {"GTG", trimer}};
    // TG holds one T-E and TGT two; for G-E the partners are TG and GTG. At p = 0.5 and full share
    // 0.5 - 0.25 - 0.125 = 0.125 is left. In general 2p³q remains, so the polymer's share is not
    // negative for p between 0 and 1.
    x.c["T-E"] = 2 * M * p * q - tg - 2 * trimer;
    x.c["G-E"] = 2 * M * p * q - tg - 2 * trimer;
    x.c["T-R"] = M * p * p - trimer;
    x.c["G-R"] = M * p * p - trimer;
    return x;
  }
  static std::vector<double> targets(double p) {  // ½T: Flory's N0(1-p)²p, ½N0(1-p)²p²
    // N0 is 2 because both monomers start at 1. At p = 0.5 this gives 0.25, 0.0625 and 0.0625, the
    // amounts at_conversion sets for a share of 1.
    const double n0 = 2.0, q = 1.0 - p;
    return {n0 * q * q * p, 0.5 * n0 * q * q * p * p, 0.5 * n0 * q * q * p * p};
  }
  sgcase::Translated t;
};

// The order must match that of targets(), as the loop below pairs the two by index.
const char* const kOligomers[] = {"TG", "TGT", "GTG"};

TEST_F(Oligomers, MostProbableDistributionIsTheRelaxationTarget) {
  ASSERT_TRUE(t.model.usable());
  ASSERT_EQ(t.model.oligomer_count(), 3);
  for (double p : {0.3, 0.6, 0.9}) {
    auto at = stepg::call_of(t.set, at_conversion(p, 1.0));
    at.call(TRV_STEPG);
    for (const char* o : kOligomers) EXPECT_NEAR(stepg::rate_of(at, o), 0.0, 1e-12) << o << " " << p;
    // With no oligomers present the driving force is the whole target. The expected rate is 1000
    // times the target at unit volume: for p = 0.6, 192 for TG and 57.6 for each trimer.
    auto below = stepg::call_of(t.set, at_conversion(p, 0.0));
    below.call(TRV_STEPG);
    const auto tg = targets(p);
    double zo = 0.0;
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(stepg::rate_of(below, kOligomers[j]), 1000.0 * tg[static_cast<std::size_t>(j)], 1e-9) << p;
      zo += stepg::rate_of(below, kOligomers[j]);
    }
    // The segments' rates are gone into the polymer, which carries their mass.
    double mass = 0.0;
    for (i32 i = 1; i <= hostsim::ncomp(); ++i)
      mass += hostsim::component_info(i).mw * below.component_rates[static_cast<std::size_t>(i - 1)];
    EXPECT_NEAR(mass, 0.0, 1e-8);
    // Exact zero, because these entries must be cleared once their mass has been moved to the
    // polymer, not merely come out small.
    for (const auto& s : stepg::kSegments)
      EXPECT_EQ(below.component_rates[static_cast<std::size_t>(hostsim::component(s) - 1)], 0.0);
    // Every oligomer molecule formed is one molecule less in the polymer, so its zeroth moment
    // falls by the sum of the oligomer rates: 307.2 for p = 0.6.
    EXPECT_NEAR(hostsim::attribute_rate(below.attribute_rates, "PET", "ZMOM"), -zo, 1e-9);
  }
}

TEST_F(Oligomers, StirredTankBalancesTheOutletOnlyForTheFullModelName) {
  const double p = 0.5, v = 2.0;
  // The second name only begins with RCSTR. A comparison of the first characters would wrongly
  // give it the stirred-tank balance.
  for (const char* model : {"RCSTR", "RCSTRX"}) {
    auto call = stepg::call_of(t.set, at_conversion(p, 0.0));
    call.reactor("B-1", model);
    call.volume = v;
    // The inlet starts as a copy of the outlet stream, and then only TG is made to differ.
    call.inlet = call.stream;
    call.inlet[static_cast<std::size_t>(hostsim::component("TG") - 1)] = 0.05;
    call.call(TRV_STEPG);
    // Q = Vm·F·(liquid fraction) = 1 m3/s.
    const double half_t = targets(p)[0];
    // In the tank the rate closes the balance: 0.25 leaves, 0.05 enters, so 0.2 is made, whatever
    // the volume. Any other reactor uses the relaxation rate times the volume, 2 · 1000 · 0.25 =
    // 500.
    const double expected = std::string(model) == "RCSTR" ? (half_t * 1.0 - 0.05) : v * 1000.0 * half_t;
    EXPECT_NEAR(call.component_rates[static_cast<std::size_t>(hostsim::component("TG") - 1)], expected, 1e-9)
        << model;
  }
  // No volume: no rate, not an infinity.
  auto none = stepg::call_of(t.set, at_conversion(p, 0.0));
  none.reactor("B-1", "RCSTR");
  none.volume = 0.0;
  none.call(TRV_STEPG);
  // The comparison with zero fails for a NaN as well as for an infinity.
  for (double r : none.component_rates) EXPECT_EQ(r, 0.0);
}

TEST_F(Oligomers, SplitKeepsThePolymersMassAndCountsTheGroups) {
  // With the condensation set, a composition of segments only in the
  // polymer: the generated rates see the segments at the split
  // concentrations, and the groups are M·C.
  Composition x = at_conversion(0.5, 0.0);
  auto call = stepg::call_of(t.set, x);
  call.call(TRV_STEPG);
  double segment_mass = 0.0;
  for (const auto& s : stepg::kSegments) {
    // Vector 3 holds the concentrations by component number, with the polymer already split into
    // its segments.
    const double c = call.real_vector(3, hostsim::component(s));
    EXPECT_NEAR(c, x.get(s), 1e-12) << s;
    segment_mass += c * hostsim::component_info(hostsim::component(s)).mw;
  }
  // Concentrations and flows can be compared directly because the liquid volume flow is 1 m3/s in
  // these compositions.
  const double pet_flow = call.stream[static_cast<std::size_t>(hostsim::component("PET") - 1)];
  EXPECT_NEAR(segment_mass, pet_flow * hostsim::component_info(hostsim::component("PET")).mw, 1e-9);
  // The polymer's own entry must be empty, or its mass would be counted once as PET and again as
  // segments.
  EXPECT_EQ(call.real_vector(3, hostsim::component("PET")), 0.0);
  // Groups OH, H, TPA, EG, BOND: OH on TPA (2), W, T-E.
  EXPECT_NEAR(call.real_vector(4, 1), 2 * x.get("TPA") + x.get("T-E"), 1e-12);
  // Every unit keeps its core through condensation, so the TPA group stays at the initial amount:
  // 0.25 + 0.5 + 0.25 = 1.
  EXPECT_NEAR(call.real_vector(4, 3), x.get("TPA") + x.get("T-E") + x.get("T-R"), 1e-12);
}

// ---------------------------------------------------------------------------
// Hooks.

class Hooks : public StepGrowthEntry {};

// Returns the flag after the component hook. The hook writes 1 for a component that takes part and
// otherwise leaves the flag alone, so the preset tells "not claimed" from "set".
i32 sgpack(const hostsim::PackedSet& set, const std::string& name, const std::string& component, i32 preset) {
  const auto id = sgcase::name8(name);
  i32 flag = preset;
  TRV_SGPACK(id.w, set.k(), set.r(), hostsim::component(component), flag);
  return flag;
}
// The hook wants the attribute's position on the component, so the names at positions 1 to 20 are
// searched first. An attribute that is not found is passed as position 0.
i32 sgcapk(const std::string& name, const std::string& component, const std::string& attribute, i32 preset) {
  const auto id = sgcase::name8(name);
  const i32 c = hostsim::component(component);
  i32 k = 0;
  for (i32 j = 1; k == 0 && j <= 20; ++j) {
    i32 w[2];
    CVK_CAID(0, c, j, w);
    if (std::string(reinterpret_cast<const char*>(w), 8) == sgcase::id8(attribute)) k = j;
  }
  i32 flag = preset, zero = 0;
  // The set's data arguments are all zero here: the answer has to come from the model registered
  // under the name.
  TRV_SGCAPK(id.w, zero, zero, zero, zero, c, k, flag);
  return flag;
}

TEST_F(Hooks, ComponentHookTruthTable) {
  const i32 cat = hostsim::add_component("CAT", 100.0);
  const i32 sol = hostsim::add_component("SOL", 50.0);
  (void)cat;
  (void)sol;
  auto para = sgcase::polyester();
  const double rsmall = hostsim::config().rsmall;
  // The coefficients lie on either side of the limit: 2 · RSMALL counts, RSMALL itself does not.
  // T-E has a large one, to show that segments are refused whatever their coefficient.
  para.stoic(1, {{"CAT", 2.0 * rsmall}, {"SOL", rsmall}, {"T-E", 1.0}}).further("W");
  const auto t = sgcase::translate(para);
  hostsim::clear_captures();  // the user reaction does not balance
  struct Case {
    const char* component;
    i32 flag;
  } cases[] = {
      {"PET", 1},   // the polymer
      {"TPA", 1},   // a species
      {"CAT", 1},   // a user reaction's coefficient above RSMALL
      {"SOL", 7},   // exactly RSMALL: not
      {"T-E", 7},   // a segment, even with a coefficient
  };
  for (const auto& cs : cases) EXPECT_EQ(sgpack(t.set, "PET-SG", cs.component, 7), cs.flag) << cs.component;
  // W is a species anyway; the further list alone makes a component take part.
  auto only = sgcase::polyester("ONLY");
  // SOL is in no species list and no reaction of this set, so only the further list can account
  // for the 1.
  only.further("SOL");
  const auto u = sgcase::translate(only);
  EXPECT_EQ(sgpack(u.set, "ONLY", "SOL", 7), 1);
  // A count of IMISS is no list.
  const i32 at = trv::kinetics::kStepGrowthWords[trv::kinetics::sg::kFurtherComponents - 1];
  trv::host::IB(u.set.k() + at) = hostsim::config().imiss;
  EXPECT_EQ(sgpack(u.set, "ONLY", "SOL", 7), 7);
  // A set without a model block answers from its packed data alone.
  EXPECT_EQ(sgpack(t.set, "NO-MODEL", "TPA", 0), 0);
  // CAT is found through the user reaction in the packed data, while TPA is known only through the
  // model's species and so gives 0 under this name.
  EXPECT_EQ(sgpack(t.set, "NO-MODEL", "CAT", 0), 1);
  EXPECT_TRUE(hostsim::printed_messages().empty());
}

TEST_F(Hooks, AParagraphWithoutAUsableModelAnswersFromItsPackedDataAlone) {
  hostsim::add_component("SOL", 50.0);
  hostsim::StepGrowthSet bad("BAD");  // no SPECIES, no groups: nothing to generate
  bad.further("SOL");
  const auto t = sgcase::translate(bad);
  hostsim::clear_captures();
  // The translation does leave a block under this name, but one marked unusable. The hooks and the
  // entry must test for that and not just for the block's presence.
  ASSERT_TRUE(t.model.present());
  ASSERT_FALSE(t.model.usable());
  EXPECT_EQ(sgpack(t.set, "BAD", "TPA", 0), 0);
  EXPECT_EQ(sgpack(t.set, "BAD", "SOL", 0), 1);
  // The attribute hook overwrites the preset 1 with 0, so without a usable model even SFLOW of the
  // polymer is not claimed.
  EXPECT_EQ(sgcapk("BAD", "PET", "SFLOW", 1), 0);
  auto call = stepg::call_of(t.set, liquid());
  call.call(TRV_STEPG);
  for (double r : call.component_rates) EXPECT_EQ(r, 0.0);
}

TEST_F(Hooks, StoicRowsAreScannedByTheirOwnCountNotThePowerLawCount) {
  auto para = sgcase::polyester();
  hostsim::add_component("CAT", 100.0);
  hostsim::add_component("SOL", 50.0);
  // Two STOIC rows, one POWLAW-EXP entry: CAT only in row 2.
  para.stoic(1, {{"SOL", 1.0}}).stoic(2, {{"CAT", 1.0}}).powlaw_exp(1, {{"SOL", 1.0}});
  const auto t = sgcase::translate(para);
  EXPECT_EQ(sgpack(t.set, "PET-SG", "CAT", 0), 1);
}

TEST_F(Hooks, AttributeHookTable) {
  const i32 tpa = hostsim::component("TPA");
  hostsim::add_attribute(tpa, "CAUSR3", 1);
  hostsim::add_attribute(tpa, "SFLOW", 4);
  hostsim::add_attribute(hostsim::component("PET"), "LSEFLOW", 4);
  auto para = sgcase::polyester();
  // The result is not kept: translating registers the model under its name, and the hook looks it
  // up there.
  sgcase::translate(para);
  struct Case {
    const char* component;
    const char* attribute;
    i32 flag;
  } cases[] = {
      {"PET", "SFLOW", 1}, {"PET", "ZMOM", 1}, {"TPA", "CAUSR3", 1}, {"TPA", "SFLOW", 0}, {"PET", "LSEFLOW", 0},
  };
  // Both presets are tried because this hook, unlike the component hook, has to write its answer
  // in either direction: 0 must replace 1 and 1 must replace 0.
  for (const auto& cs : cases)
    for (i32 preset : {0, 1})
      EXPECT_EQ(sgcapk("PET-SG", cs.component, cs.attribute, preset), cs.flag) << cs.component << cs.attribute;
}

TEST_F(Hooks, WithoutPolymersBothHooksSayTheModelIsNotUsed) {
  hostsim::reset();
  hostsim::add_component("TPA", sgcase::kTPA);
  hostsim::add_component("PET", 2.0e4, hostsim::Kind::Polymer);
  hostsim::add_attribute(hostsim::component("PET"), "SFLOW", 1);
  TRV_MLCIPP();
  auto para = hostsim::StepGrowthSet("X");
  const auto set = para.pack();
  // The preset 5 must come back from both hooks: without a polymers record they print the message
  // and give no answer at all, neither 0 nor 1.
  EXPECT_EQ(sgpack(set, "X", "TPA", 5), 5);
  EXPECT_EQ(sgcapk("X", "PET", "SFLOW", 5), 5);
  const auto& m = hostsim::printed_messages();
  ASSERT_EQ(m.size(), 2u);
  for (const auto& x : m)
    EXPECT_EQ(x.lines,
              std::vector<std::string>{"      POLYMER PARAGRAPH NOT FOUND; STEP GROWTH REACTIONS MODEL NOT USED."});
  // The messages come in the order of the two calls above, each under the name of its own hook.
  EXPECT_EQ(m[0].call.routine, "SGPACK  ");
  EXPECT_EQ(m[1].call.routine, "SGCAPK  ");
}

}  // namespace
