// The emulsion entry and core on the seeded styrene latex: the marshalling
// of the work vectors, the balances of one evaluation (mass, segments,
// particle volume and surface, the size moments), zero-one kinetics in
// interval II, the messages, the results vector and what is kept between
// calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "examples/host/styrene_emulsion.h"
#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"
#include "kinetics/emulsion/core.h"
#include "kinetics/emulsion/entry.h"
#include "kinetics/emulsion/mechanism.h"
#include "kinetics/emulsion/rate_constants.h"
#include "kinetics/framework/crxemv.h"
#include "kinetics/framework/layout_tables.h"
#include "properties/transition_temperatures.h"

namespace {

using i32 = std::int32_t;
namespace emu = trv::emulsion;
namespace em = trv::kinetics::em;
// Per kmol, to go with amounts in kmol. The checks that use it allow relative errors of 1e-6 and
// 1e-3, so changing it to 6.022e26, a shift of about 0.13 %, would exceed both.
constexpr double kAvogadro = 6.03e26;

// These four globals outlive a call. Tests clear them separately from the host, because a result
// could otherwise depend on the evaluation that ran before it.
void reset_model_state() {
  emu::emu01_state = {};
  emu::emmech_state = {};
  emu::emulsion_gel_state = {};
  trv::kinetics::crxemv = {};
}

// A latex whose polymer carries only the given attributes (and DPN), with a
// set that names no reaction.
hostsim::KineticsCall minimal_case(const std::vector<std::string>& attributes, bool monomer) {
  // Resets the host and the kept model state, so anything built earlier is gone after this call,
  // and a test that wants to seed the state must do so afterwards.
  hostsim::reset();
  trv::kinetics::EMCIPP();
  reset_model_state();
  const i32 water = hostsim::add_component("WATER", latex::kMwWater);
  const i32 sty = hostsim::add_component("STY", latex::kMwStyrene);
  const i32 seg = hostsim::add_component("STY-SEG", latex::kMwStyrene, hostsim::Kind::Segment);
  const i32 ps = hostsim::add_component("PS", latex::kMwStyrene, hostsim::Kind::Polymer);
  for (const auto& a : attributes) hostsim::add_attribute(ps, a, 1);
  hostsim::add_attribute(ps, "DPN", 1);
  // The record refers to components by index, so it can only be built once they have been added.
  hostsim::build_polymers_record({.segments = {{seg, 1}}, .polymers = {ps}, .oligomers = {}, .catalysts = {}, .nsite = 0});
  for (i32 cc : {water, sty, ps}) hostsim::set_liquid_volume(cc, 0.1);
  hostsim::set_equilibrium(water, latex::kWater);
  hostsim::set_equilibrium(sty, latex::kStyrene);
  hostsim::set_equilibrium(ps, latex::kPolystyrene);
  auto s = hostsim::emulsion_set("MINIMAL");
  // Without the flag styrene still flows in the stream, but the set names no monomer. That is how
  // a case can leave out SFLOW without provoking its message.
  if (monomer) s.monomer("STY").segment_of("STY", "STY-SEG");
  s.dispersant("WATER").polymer("PS").phase_split(2);
  s.partition_coefficient("STY", latex::kPartitionMonomerBasis).partition_method(2);
  const auto set = s.pack();
  auto b = hostsim::stream().flow("WATER", 10.0).flow("STY", 1.0).flow("PS", 0.2).temperature(343.15)
               .pressure(1.2e5).attribute("PS", "DPN", {500.0});
  // Attributes other than ZMOM and SFLOW get a flow of exactly 1.0, which lets a test expect
  // 1/volume for a moment the core divides by a volume.
  for (const auto& a : attributes) b.attribute("PS", a, {a == "ZMOM" ? 2e-4 : a == "SFLOW" ? 0.2 : 1.0});
  return hostsim::KineticsCall::of(set, b.build());
}

// SetUp puts the host and the kept state back to their start before building the latex case, whose
// set and component indexes stay in c. Tests may add components or pack another set on top of it,
// and they run either through evaluate or through a KineticsCall of their own.
class EmulsionCore : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    trv::kinetics::EMCIPP();
    reset_model_state();
    c = latex_kinetics::setup();
  }
  void TearDown() override {
    EXPECT_TRUE(hostsim::protocol_errors().empty());
    // The check above only says that there were errors; this loop adds the text of each one to the
    // report.
    for (const auto& e : hostsim::protocol_errors()) ADD_FAILURE() << e;
  }

  // Runs the entry once on the fixture's set and returns the call with its outputs. It does not
  // clear the kept state, so consecutive evaluations see what the earlier one left; call
  // reset_model_state first for a fresh start.
  hostsim::KineticsCall evaluate(const latex_kinetics::Seed& seed, i32 n_results = 60) {
    auto call = hostsim::KineticsCall::of(c.set, latex_kinetics::stream(seed));
    call.n_summary = n_results;
    // The vector has 70 places filled with -1, more than the default 60 requested, so a place left
    // alone can be told from one that was written as 0.
    call.summary.assign(70, -1.0);
    call.call(TRV_EMUL);
    return call;
  }
  // Takes the places as the routines number them, from 1.
  static double at(const std::vector<double>& v, i32 i) { return v[static_cast<std::size_t>(i - 1)]; }
  double rate(const hostsim::KineticsCall& k, i32 comp) const { return at(k.component_rates, comp); }
  static double attr_rate(const hostsim::KineticsCall& k, const char* name) {
    return hostsim::attribute_rate(k.attribute_rates, "PS", name);
  }
  latex::Case c;
};

// ---------------------------------------------------------------------------
// Marshalling.

// Every field of the core's work struct comes from its own word of the
// work-offset table, in the integer or the real work array.
TEST(EmulsionWork, EveryVectorFromItsWorkOffsetWord) {
  hostsim::reset();
  const i32 label = hostsim::alloc_ints(80);
  const i32 loc = hostsim::int_loc(label);
  // With steps of 13 an offset that is off by one matches no other word. The values run from 113
  // to 1023, so all of them fall inside the arrays of 1200 below.
  for (i32 k = 1; k <= 71; ++k) trv::host::IB(loc + k) = 100 + 13 * k;  // W(k), all distinct
  const trv::kinetics::WorkOffsets offsets(loc);
  std::vector<i32> iw(1200);
  std::vector<double> rw(1200);
  trv::kinetics::KineticsArgs k{};
  k.int_work = iw.data();
  k.real_work = rw.data();
  const auto w = emu::CoreWork::from(k, offsets);
  auto W = [](i32 kk) { return 100 + 13 * kk; };
  struct Real {
    const char* field;
    const double* got;
    // This is the number k of W(k) and is what the check uses; the number inside the field text
    // only helps to find the row in a failure message. Together the real and integer tables name
    // each of the words 1 to 71 exactly once.
    i32 word;
  } reals[] = {
      {"conc_aq 43", w.conc_aq.data(), 1},        {"conc_pol 44", w.conc_pol.data(), 2},
      {"conc_mon 45", w.conc_mon.data(), 3},      {"packed_x 47", w.packed_x.data(), 38},
      {"mech47 48", w.mech47.data(), 4},          {"added 49", w.added.data(), 5},
      {"by_radical 50", w.by_radical.data(), 6},  {"zeros50 51", w.zeros50.data(), 7},
      {"fmat 52", w.fmat.data(), 8},              {"scmat 53", w.scmat.data(), 9},
      {"zeros53 54", w.zeros53.data(), 10},       {"species_rate 55", w.species_rate.data(), 11},
      {"eff1 56", w.eff[0].data(), 13},           {"eff2 57", w.eff[1].data(), 14},
      {"eff3 58", w.eff[2].data(), 15},           {"mw 59", w.mw.data(), 12},
      {"rlam1 61", w.rlam1.data(), 16},           {"rmu1 62", w.rmu1.data(), 17},
      {"rmu0 63", w.rmu0.data(), 18},             {"w111 64", w.monomer_reals[0].data(), 19},
      {"w112 65", w.monomer_reals[1].data(), 20}, {"w113 66", w.monomer_reals[2].data(), 21},
      {"k 67", w.k.data(), 31},                   {"k0 code 1 68", w.k0[0].data(), 22},
      {"E code 1 69", w.eact[0].data(), 25},      {"dV code 1 70", w.vact[0].data(), 28},
      {"k0 code 2 71", w.k0[1].data(), 23},       {"E code 2 72", w.eact[1].data(), 26},
      {"dV code 2 73", w.vact[1].data(), 29},     {"k0 code 3 74", w.k0[2].data(), 24},
      {"E code 3 75", w.eact[2].data(), 27},      {"dV code 3 76", w.vact[2].data(), 30},
      {"sflow 80", w.sflow.data(), 32},           {"lsflow 81", w.lsflow.data(), 33},
      {"leflow 82", w.leflow.data(), 34},         {"sfrac 83", w.sfrac.data(), 35},
      {"flux 84", w.flux.data(), 36},             {"phi 85", w.phi.data(), 37},
      {"tg 86", w.tg.data(), 51},                 {"unused 87", w.unused87.data(), 52},
      {"emulsifier 88", w.emulsifier.data(), 53}, {"partition 89", w.partition.data(), 54},
      {"feed 91", w.feed.data(), 47},             {"kept_out 92", w.kept_out.data(), 48},
      {"cleared 93", w.cleared.data(), 49},       {"aqueous_only 94", w.aqueous_only.data(), 50},
      {"saqu 95", w.saqu.data(), 43},             {"spol 96", w.spol.data(), 44},
      {"smon 97", w.smon.data(), 45},             {"svap 98", w.svap.data(), 46},
      {"x_aq 99", w.x_aq.data(), 39},             {"x_pol 100", w.x_pol.data(), 40},
      {"x_mon 101", w.x_mon.data(), 41},          {"x_vap 102", w.x_vap.data(), 42},
      {"flash reals 103", w.flash_reals.data(), 61}, {"unused 105", w.unused105.data(), 63},
      {"droplet 107", w.droplet.data(), 65},      {"tref code 1 116", w.tref[0].data(), 67},
      {"tref code 2 117", w.tref[1].data(), 68},  {"tref code 3 118", w.tref[2].data(), 69},
  };
  // Offsets count from 1, hence the - 1: word 1 holds 113 and must give rw.data() + 112. Only
  // addresses are compared, so the contents of the arrays do not matter.
  for (const auto& r : reals) EXPECT_EQ(r.got, rw.data() + W(r.word) - 1) << r.field;
  struct Int {
    const char* field;
    const i32* got;
    i32 word;
  } ints[] = {
      {"packed 46", w.packed.data(), 59},      {"component 60", w.component.data(), 55},
      {"nu code 1 77", w.nu[0].data(), 56},     {"nu code 2 78", w.nu[1].data(), 57},
      {"nu code 3 79", w.nu[2].data(), 58},     {"classes 90", w.classes.data(), 60},
      {"flash ints 104", w.flash_ints.data(), 62}, {"unused 106", w.unused106.data(), 64},
      {"segpos 108", w.segpos.data(), 66},      {"monomer 119", w.monomer.data(), 70},
      {"segment 120", w.segment.data(), 71},
  };
  for (const auto& r : ints) EXPECT_EQ(r.got, iw.data() + W(r.word) - 1) << r.field;
}

// The entry's three monomer vectors: the monomer, its map entry and the
// entry's position in the segment list.
TEST_F(EmulsionCore, EntryWritesTheMonomerVectors) {
  const auto call = evaluate({});
  const auto& w = c.set.work_offsets;
  // Gives the first element of work vector k. One subtraction turns the word number into an index
  // of the offset table, the other turns the offset found there into an index of the integer work
  // array.
  auto iw = [&](i32 k) { return call.int_work[static_cast<std::size_t>(w[static_cast<std::size_t>(k - 1)] - 1)]; };
  EXPECT_EQ(iw(70), c.styrene);
  EXPECT_EQ(iw(71), c.seg);
  // The position counts from 1 and the case has a single segment, so 1 is the only valid entry.
  EXPECT_EQ(iw(66), 1);
  EXPECT_EQ(call.polymer, c.polymer);
}

TEST_F(EmulsionCore, EntryCallsTheCoreWithoutMonomers) {
  auto s = hostsim::emulsion_set("NO-MONOMER");
  s.initiator("KPS").dispersant("WATER").polymer("PS").phase_split(2);
  const auto set = s.pack();
  auto call = hostsim::KineticsCall::of(set, latex_kinetics::stream({}));
  // No component can have this index, so finding the real polymer afterwards shows that the core
  // ran and was not skipped for want of monomers.
  call.polymer = -7;
  call.call(TRV_EMUL);
  EXPECT_EQ(call.polymer, c.polymer);  // the core's summaries were written
  for (const auto& chk : hostsim::check_calls()) EXPECT_NE(chk.routine, "EMU01   ");
}

// Propagation given for the aqueous phase alone consumes no monomer: the
// particles have no propagation constant, the aqueous pass consumes none.
TEST_F(EmulsionCore, PropagationOfTheAqueousPhaseOnlyConsumesNoMonomer) {
  auto s = hostsim::emulsion_set("WATER-ONLY");
  s.initiator("KPS").monomer("STY").dispersant("WATER").polymer("PS").segment_of("STY", "STY-SEG");
  s.partition_coefficient("STY", latex::kPartitionMonomerBasis).partition_method(2).phase_split(2);
  // Phase 2 is the aqueous phase. The initiator still decomposes there, so radicals are supplied
  // and the lack of monomer consumption has to come from the propagation data.
  s.phase_blocks(1, {2}).rate(1, hostsim::EmulsionSet::flat_index("KPS"), {1e-4, 0.0, 0.0, 0.0});
  s.efficiency(1, hostsim::EmulsionSet::flat_index("KPS"), 0.5);
  s.radicals(1, hostsim::EmulsionSet::flat_index("KPS"), 2);
  s.phase_blocks(7, {2}).rate(7, hostsim::EmulsionSet::flat_index("STY-SEG", "STY"), {500.0, 0.0, 0.0, 0.0});
  s.particle_entry(1e-2, 0.0);
  const auto set = s.pack();
  auto call = hostsim::KineticsCall::of(set, latex_kinetics::stream({}));
  call.call(TRV_EMUL);
  EXPECT_EQ(rate(call, c.styrene), 0.0);
  // The initiator is consumed, which shows that the kinetics were evaluated and that the zero
  // above is not the result of a skipped call.
  EXPECT_LT(rate(call, c.persulphate), 0.0);
}

// ---------------------------------------------------------------------------
// One evaluation.

TEST_F(EmulsionCore, OneEvaluationBalances) {
  latex_kinetics::Seed seed;
  const auto call = evaluate(seed);
  const auto& area = trv::kinetics::crxemv;
  // Mass: what the monomer and the initiator lose the polymer gains.
  double mass = 0.0, scale = 0.0;
  for (i32 i = 1; i <= hostsim::ncomp(); ++i) {
    mass += hostsim::param(306, i) * rate(call, i);
    // The sum of absolute values sets the tolerance, because the balance itself is near zero and
    // offers no scale. The check that it is positive keeps a call with no reaction at all from
    // passing.
    scale += std::abs(hostsim::param(306, i) * rate(call, i));
  }
  EXPECT_GT(scale, 0.0);
  EXPECT_NEAR(mass, 0.0, 1e-10 * scale);
  // Segments formed = monomer consumed.
  EXPECT_NEAR(attr_rate(call, "SFLOW"), -rate(call, c.styrene), 1e-12 * std::abs(rate(call, c.styrene)));
  // The particles: N_p·V_aq of them hold V_pol; their surface.
  const double vaq = area.aqueous_volume, vpol = area.polymer_volume;
  // The zeroth moment is the particle flow, and dividing by the aqueous volume gives particles per
  // m3 of that phase. Multiplying by the volume again in the next check gives back the total
  // number.
  const double np = hostsim::stream_attribute(call.stream, "PS", "PSDZMOM") / vaq;
  EXPECT_NEAR(area.particle_volume * np * vaq, vpol, 1e-5 * vpol);
  // Surface of a sphere from its volume, (36π)^(1/3)·V^(2/3). For radius 1, V = 4.189 and the
  // result is 12.57, which is 4π.
  const double ap = std::cbrt(36.0 * M_PI) * std::pow(area.particle_volume, 2.0 / 3.0) * np;
  EXPECT_NEAR(area.particle_surface, ap, 1e-8 * ap);
  // The particle volume formed per second is the polymer formed per second
  // over its density; size moments grow from the ones below.
  const double rho = 1050.0;
  const double dpsi1 = attr_rate(call, "PSDFMOM");
  // kmol/s times kg/kmol over kg/m3 gives m3/s. The tolerance is 1e-9, so the density above has to
  // be the one the core works with.
  EXPECT_NEAR(dpsi1, rate(call, c.polymer) * latex::kMwStyrene / rho, 1e-9 * dpsi1);
  const double psi0 = hostsim::stream_attribute(call.stream, "PS", "PSDZMOM");
  const double psi1 = hostsim::stream_attribute(call.stream, "PS", "PSDFMOM");
  const double psi2 = hostsim::stream_attribute(call.stream, "PS", "PSDSMOM");
  // With g = dpsi1/psi0, the volume growth per particle, moment k grows at k·psi(k-1)·g. Dividing
  // by 2·psi1 here and by 3·psi2 below must therefore give the same g.
  EXPECT_NEAR(attr_rate(call, "PSDSMOM") / (2.0 * psi1), dpsi1 / psi0, 1e-9 * dpsi1 / psi0);
  EXPECT_NEAR(attr_rate(call, "PSDTMOM") / (3.0 * psi2), dpsi1 / psi0, 1e-9 * dpsi1 / psi0);
  // No emulsifier and a negligible homogeneous nucleation: the particle
  // number is conserved.
  EXPECT_NEAR(attr_rate(call, "PSDZMOM"), 0.0, 1e-12 * psi0);
  for (double v : call.component_rates) EXPECT_TRUE(std::isfinite(v));
}

// Micellar nucleation: the free micelle surface of an emulsifier above its
// CMC captures radicals at k_m·A_m·[R]w; each capture makes a particle.
TEST_F(EmulsionCore, MicellesAboveTheirCmcNucleateParticles) {
  const i32 sds = hostsim::add_component("SDS", 288.4);
  // Mass per kmol over density, that is the volume of one kmol, about 0.286 m3.
  hostsim::set_liquid_volume(sds, 288.4 / 1010.0);
  // Rebuild the case's set with an emulsifier, kept in the water.
  struct Case {
    const char* what;
    double cmc, area, micelle_k;
    bool nucleates;
    double coverage;  // expected, percent; < 0: between 0 and 100
  } cases[] = {
      {"no emulsifier surface", 1.0e9, 1.0e6, 1.0e-2, false, 0.0},
      {"far above the CMC", 0.0, 1.0e9, 1.0e-2, true, 100.0},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.what);
    reset_model_state();
    auto s = hostsim::emulsion_set("MICELLES");
    s.initiator("KPS").monomer("STY").dispersant("WATER").polymer("PS").segment_of("STY", "STY-SEG");
    s.aqueous_only("SDS");
    s.partition_coefficient("STY", latex::kPartitionMonomerBasis).partition_method(2).phase_split(2);
    const i32 kps = hostsim::EmulsionSet::flat_index("KPS");
    s.phase_blocks(1, {2}).rate(1, kps, {1e-4, 0.0, 0.0, 0.0}).efficiency(1, kps, 0.5).radicals(1, kps, 2);
    s.phase_blocks(7, {1, 2});
    const i32 x = hostsim::EmulsionSet::flat_index("STY-SEG", "STY");
    s.rate(7, x, {480.0, 0.0, 0.0, 0.0}, 1).rate(7, x, {480.0, 0.0, 0.0, 0.0}, 2);
    // The expected rate below has a micellar term only. The long critical chain length keeps
    // particles formed from chains growing in the water from adding to it.
    s.particle_entry(1e-2, 0.0).micelle_entry(cs.micelle_k, 0.0).critical_chain_length(1.0e3);
    s.emulsifier("SDS", cs.cmc, cs.area);
    const auto set = s.pack();
    latex_kinetics::Seed seed;
    auto st = latex_kinetics::stream(seed);
    // The stream is indexed by component from 0, component numbers from 1. The emulsifier is added
    // here because the seed helper does not take one.
    st[static_cast<std::size_t>(sds - 1)] = 0.05;
    auto call = hostsim::KineticsCall::of(set, st);
    call.n_summary = 3;
    call.call(TRV_EMUL);
    const auto& area = trv::kinetics::crxemv;
    const double vaq = area.aqueous_volume;
    // Built from the values the call has just left in the shared area and the kept state, so it
    // checks how they combine into a nucleation rate, not their size.
    const double rmic = area.micelle_entry * kAvogadro * area.free_micelle_surface * emu::emu01_state.rw;
    // In the first case the expected rate is 0 and a relative tolerance would vanish with it; the
    // 1e-30 keeps the comparison usable. The sign is checked separately in the next line.
    EXPECT_NEAR(attr_rate(call, "PSDZMOM"), vaq * rmic, 1e-6 * vaq * rmic + 1e-30);
    EXPECT_EQ(attr_rate(call, "PSDZMOM") > 0.0, cs.nucleates);
    EXPECT_NEAR(at(call.summary, 3), cs.coverage, 1e-9);
  }
}

// ---------------------------------------------------------------------------
// Interval II: zero-one kinetics with droplets present.

TEST_F(EmulsionCore, IntervalTwoIsZeroOneAtTheSwellingConcentration) {
  const double kp = latex_kinetics::kp(latex::kT);
  // Transfer to monomer is given as a ratio to propagation. It uses up monomer as well, so it
  // belongs in the expected rate below.
  const double ktrm = latex_kinetics::kCm * kp;
  for (double conversion : {0.10, 0.20, 0.30}) {
    for (double np : {1.0e21, 2.0e21}) {
      SCOPED_TRACE(conversion);
      reset_model_state();
      latex_kinetics::Seed seed;
      const double styrene = 0.96;  // kmol charged
      // Conversion splits a fixed charge between monomer and polymer: at 0.20 the 0.96 kmol become
      // 0.768 of styrene and 0.192 of segments. The chain count then follows at 1000 segments per
      // chain.
      seed.h.styrene = styrene * (1.0 - conversion);
      seed.h.polymer = styrene * conversion;
      seed.h.zmom = seed.h.polymer / 1000.0;
      seed.particles_per_m3 = np;
      const auto call = evaluate(seed);
      const i32 m = 1;
      const double nbar = at(call.summary, 2);
      // In zero-one kinetics a radical entering a particle that already holds one ends both, so a
      // particle holds one or none, about half the time each.
      EXPECT_NEAR(nbar, 0.5, 0.005);
      // With one monomer this is place 9, the monomer concentration in the particles; place 6,
      // read next, is the aqueous volume.
      const double monomer_p = at(call.summary, 7 + 2 * m);
      const double vaq = at(call.summary, 5 + m);
      const double rp = -rate(call, c.styrene);
      // N_p per m3 of the aqueous phase, whose volume holds the dissolved
      // species as well as the water.
      const double particles = hostsim::stream_attribute(call.stream, "PS", "PSDZMOM") / vaq;
      EXPECT_NEAR(particles, np, 2e-3 * np);
      const double expected = (kp + ktrm) * monomer_p * particles * vaq / kAvogadro;
      // Dividing by the reported average instead of by 0.5 takes its own deviation out of the
      // comparison, so this check can be tighter than the one on the average.
      EXPECT_NEAR(rp / nbar, expected, 1e-3 * expected);
      EXPECT_GT(at(call.summary, 4), 0.0);  // droplets present
    }
  }
}

// ---------------------------------------------------------------------------
// Messages.

TEST_F(EmulsionCore, WithoutPolymersParagraphTheEntryIsBypassed) {
  for (i32 answer : {0, 1}) {
    SCOPED_TRACE(answer);
    // The fixture has already built a complete latex, so the host is cleared again and refilled
    // without a polymers record, which is the condition under test. It also starts the lists of
    // checks and messages anew for each answer.
    hostsim::reset();
    trv::kinetics::EMCIPP();
    reset_model_state();
    hostsim::add_component("WATER", latex::kMwWater);
    hostsim::add_component("STY", latex::kMwStyrene);
    const i32 ps = hostsim::add_component("PS", latex::kMwStyrene, hostsim::Kind::Polymer);
    hostsim::add_attribute(ps, "ZMOM", 1);
    auto s = hostsim::emulsion_set("NO-PARAGRAPH");
    s.monomer("STY").polymer("PS").user_routine(7);
    const auto set = s.pack();
    // The policy's answer decides whether a message is printed: 1 prints it, 0 holds it back. The
    // bypass must happen either way.
    hostsim::set_message_policy([&](const hostsim::CheckCall&) { return answer; });
    auto call = hostsim::KineticsCall::of(set, hostsim::stream().flow("STY", 1.0).build());
    // Rates and results are filled with -9 beforehand, so the checks at the end can show that the
    // bypassed call wrote to none of them, not even zeros.
    call.component_rates.assign(call.component_rates.size(), -9.0);
    call.attribute_rates.assign(call.attribute_rates.size(), -9.0);
    call.summary.assign(60, -9.0);
    trv::kinetics::crxemv.user_routine_word = 0;
    call.n_summary = 5;
    call.call(TRV_EMUL);
    ASSERT_EQ(hostsim::check_calls().size(), 1u);
    const auto& chk = hostsim::check_calls()[0];
    EXPECT_EQ(chk.routine, "EMUL    ");
    EXPECT_EQ(chk.cls, 3);
    EXPECT_EQ(chk.number, 1);
    if (answer == 1) {
      ASSERT_EQ(hostsim::printed_messages().size(), 1u);
      EXPECT_EQ(hostsim::printed_messages()[0].lines,
                std::vector<std::string>{"      POLYMER PARAGRAPH NOT FOUND; EMULSION KINETICS ROUTINE BY-PASSED."});
    } else {
      EXPECT_TRUE(hostsim::printed_messages().empty());
    }
    // It was set to 0 before the call, so a nonzero value shows that the entry stores this
    // location before it gives up. The location leads to the 7 given to user_routine.
    EXPECT_NE(trv::kinetics::crxemv.user_routine_word, 0);
    EXPECT_EQ(static_cast<i32>(trv::host::IB(trv::kinetics::crxemv.user_routine_word)), 7);
    for (double v : call.component_rates) EXPECT_EQ(v, -9.0);
    for (double v : call.attribute_rates) EXPECT_EQ(v, -9.0);
    for (double v : call.summary) EXPECT_EQ(v, -9.0);
    // The policy refers to the loop variable, so it must be removed before that variable goes out
    // of scope.
    hostsim::set_message_policy(nullptr);
  }
}

// A missing required attribute ends the call with its message (two lines);
// PSDZMOM is asked before ZMOM; rates, summaries and results untouched.
TEST_F(EmulsionCore, MissingAttributesEndTheCallWithTheirMessage) {
  const std::string line2 =
      "                  COMPONENT. PLEASE UPDATE THE INPUT FILE AND TRY AGAIN.";
  struct Case {
    std::vector<std::string> attributes;  // of the polymer
    bool monomer;
    i32 number;  // 0: none
    std::string line1;
  } cases[] = {
      {{"ZMOM", "SFLOW", "PSDFMOM"}, true, 1,
       "      **ERROR - PSD ZEROTH MOMENT ATTRIBUTE MUST BE DEFINED FOR THE POLYMER"},
      {{"PSDZMOM"}, true, 2,
       "      **ERROR - PSD FIRST MOMENT ATTRIBUTE MUST BE DEFINED FOR THE POLYMER"},
      {{"PSDZMOM", "PSDFMOM", "SFLOW"}, true, 5,
       "      **ERROR - THE ZEROTH MOMENT ATTRIBUTE MUST BE DEFINED FOR THE POLYMER"},
      {{"PSDZMOM", "PSDFMOM", "ZMOM"}, true, 7,
       "      **ERROR - THE SFLOW ATTRIBUTE MUST BE DEFINED FOR THE POLYMER"},
      {{"PSDZMOM", "PSDFMOM", "ZMOM"}, false, 0, ""},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.number);
    // Building the case resets the host, so the checks and messages read below belong to this row
    // alone.
    auto call = minimal_case(cs.attributes, cs.monomer);
    call.component_rates.assign(call.component_rates.size(), -9.0);
    call.attribute_rates.assign(call.attribute_rates.size(), -9.0);
    call.summary.assign(60, -9.0);
    call.n_summary = 10;
    call.dpn = call.mw_over_dpn = -9.0;
    call.call(TRV_EMUL);
    // Other routines may ask for messages too, so only the core's are collected. The pointers
    // refer to the host's own list and are used before another call can change it.
    std::vector<const hostsim::CheckCall*> core;
    for (const auto& chk : hostsim::check_calls())
      if (chk.routine == "EMU01   ") core.push_back(&chk);
    if (cs.number == 0) {
      EXPECT_TRUE(core.empty());
      // A case without a message goes on to write its rates and results, so the checks for
      // untouched values do not apply to it.
      continue;
    }
    ASSERT_EQ(core.size(), 1u);
    EXPECT_EQ(core[0]->cls, 1);
    EXPECT_EQ(core[0]->number, cs.number);
    ASSERT_FALSE(hostsim::printed_messages().empty());
    EXPECT_EQ(hostsim::printed_messages().back().lines, (std::vector<std::string>{cs.line1, line2}));
    for (double v : call.component_rates) EXPECT_EQ(v, -9.0);
    for (double v : call.attribute_rates) EXPECT_EQ(v, -9.0);
    for (double v : call.summary) EXPECT_EQ(v, -9.0);
    EXPECT_EQ(call.dpn, -9.0);
    EXPECT_EQ(call.mw_over_dpn, -9.0);
  }
}

// ---------------------------------------------------------------------------
// Results vector.

TEST_F(EmulsionCore, ResultsVectorAsRequested) {
  latex_kinetics::Seed seed;
  const auto full = evaluate(seed, 60);
  const i32 m = 1;
  const auto& area = trv::kinetics::crxemv;
  // The places depend on the number of monomers M: with M = 1 the aqueous volume is place 6 and
  // the polymer volume place 8.
  EXPECT_NEAR(at(full.summary, 5 + m), area.aqueous_volume, 1e-12 * area.aqueous_volume);
  EXPECT_NEAR(at(full.summary, 6 + 2 * m), area.polymer_volume, 1e-12 * area.polymer_volume);
  // R(1): the polymer's glass transition by TG001.
  double tg = -1.0;
  i32 ker = 0;
  const i32 ps = c.polymer, one = 1, kdiag = 0, nset = 1;
  // The transition is computed here on its own, for the polymer alone, and compared with the first
  // result. The bound of 300 further down makes sure that a real temperature came back and not the
  // initial -1.
  trv::TG001(latex::kT, one, &ps, kdiag, nset, ker, hostsim::param_array(306), hostsim::param_array(543), &tg);
  EXPECT_NEAR(at(full.summary, 1), tg, 1e-9 * tg);
  EXPECT_GT(tg, 300.0);
  // 3M + 9 = 12 values, the rest 0; nothing is negative or tiny.
  for (i32 e = 3 * m + 10; e <= 60; ++e) EXPECT_EQ(at(full.summary, e), 0.0) << e;
  for (i32 e = 1; e <= 60; ++e) EXPECT_GE(at(full.summary, e), 0.0) << e;
  // The dispersant's concentration in the particles is reported.
  EXPECT_GE(at(full.summary, 9 + 3 * m), 0.0);
  // Beyond 60 places: 0.
  reset_model_state();
  // The state is cleared first, so that the first 60 places can be compared with the earlier run.
  // Places 61 to 70 must have changed from -1 to 0, which shows that they are written and not
  // skipped.
  auto more = evaluate(seed, 70);
  for (i32 e = 61; e <= 70; ++e) EXPECT_EQ(at(more.summary, e), 0.0) << e;
  for (i32 e = 1; e <= 60; ++e) EXPECT_DOUBLE_EQ(at(more.summary, e), at(full.summary, e)) << e;
  // Five places, or none.
  for (i32 n : {0, 5, -1}) {
    reset_model_state();
    // The entry -1 in the list selects IMISS as the requested length, which has to act like 0.
    auto part = evaluate(seed, n == -1 ? trv::host::imiss() : n);
    const i32 shown = n == 5 ? 5 : 0;
    // For a length of 5, places 1 to 5 equal the full run and 6 to 70 keep the -1 that evaluate
    // put there; for the other two lengths all 70 keep it.
    for (i32 e = 1; e <= 70; ++e)
      if (e <= shown) EXPECT_DOUBLE_EQ(at(part.summary, e), at(full.summary, e)) << e;
      else EXPECT_EQ(at(part.summary, e), -1.0) << n << " " << e;
  }
}

// Two monomers: the 3M + 9 places, no dispersant reports 0 at 9 + 3M.
TEST_F(EmulsionCore, ResultsOfTwoMonomersWithoutDispersant) {
  // Adding a component after the fixture's setup lengthens the stream, so the stream is built only
  // after this.
  const i32 ma = hostsim::add_component("MMA", 100.12);
  hostsim::set_liquid_volume(ma, 100.12 / 940.0);
  hostsim::set_equilibrium(ma, latex::kStyrene);
  auto s = hostsim::emulsion_set("TWO");
  s.initiator("KPS").monomer("STY").monomer("MMA").polymer("PS").segment_of("STY", "STY-SEG");
  s.phase_split(3);
  const auto set = s.pack();
  auto st = latex_kinetics::stream({});
  st[static_cast<std::size_t>(ma - 1)] = 0.2;
  auto call = hostsim::KineticsCall::of(set, st);
  call.n_summary = 60;
  call.summary.assign(60, -1.0);
  call.call(TRV_EMUL);
  // With M = 2 the layout shifts: the dispersant is place 15, the unused places start at 16, and
  // the concentrations in the particles are places 11 and 12.
  const i32 m = 2;
  EXPECT_EQ(at(call.summary, 9 + 3 * m), 0.0);
  for (i32 e = 3 * m + 10; e <= 60; ++e) EXPECT_EQ(at(call.summary, e), 0.0) << e;
  EXPECT_GT(at(call.summary, 7 + 2 * m) + at(call.summary, 8 + 2 * m), 0.0);  // [M]p of both
}

// An empty particle phase (no polymer yet): the glass transition is 0 and
// every rate finite; a split that cannot be made (an unknown option) leaves
// empty phases and zero rates.
TEST_F(EmulsionCore, EmptyParticlesAndAnUnusableSplitGiveFiniteRates) {
  latex_kinetics::Seed seed;
  seed.h.polymer = 0.0;
  seed.h.zmom = 1.0;  // no chains: the seed helper needs a DPn
  auto st = latex_kinetics::stream(seed);
  auto call = hostsim::KineticsCall::of(c.set, st);
  call.n_summary = 60;
  call.call(TRV_EMUL);
  // With no polymer there is no composition to take a transition from, and the result must be a
  // plain 0, not the outcome of a division by zero.
  EXPECT_EQ(at(call.summary, 1), 0.0);
  for (double v : call.component_rates) EXPECT_TRUE(std::isfinite(v));
  for (double v : call.attribute_rates) EXPECT_TRUE(std::isfinite(v));

  auto s = hostsim::emulsion_set("NO-SPLIT");
  s.initiator("KPS").monomer("STY").dispersant("WATER").polymer("PS").segment_of("STY", "STY-SEG");
  s.phase_split(7);
  const i32 kps = hostsim::EmulsionSet::flat_index("KPS");
  s.phase_blocks(1, {2}).rate(1, kps, {1e-4, 0.0, 0.0, 0.0}).efficiency(1, kps, 0.5).radicals(1, kps, 2);
  const auto set = s.pack();
  for (int pass = 0; pass < 2; ++pass) {  // first with nothing kept, then after a good call
    // The second pass leaves good phase amounts in the kept state before the bad split. The rates
    // must still be 0, so a failed split may not fall back on what an earlier call found.
    if (pass == 1) evaluate({});
    auto bad = hostsim::KineticsCall::of(set, latex_kinetics::stream({}));
    bad.n_summary = 60;
    bad.call(TRV_EMUL);
    for (double v : bad.component_rates) EXPECT_EQ(v, 0.0) << pass;
    for (double v : bad.attribute_rates) EXPECT_TRUE(std::isfinite(v)) << pass;
    for (double v : bad.summary) EXPECT_TRUE(std::isfinite(v)) << pass;
  }
}

// The diagnostic interval of the phase kinetics: element 1 of the user
// integers when it is given, not 0 and below IMISS (a negative one is
// used, and never reached); 5000 otherwise.  One rate evaluation is two
// calls of the mechanism.
TEST_F(EmulsionCore, PrintIntervalFromTheUserIntegers) {
  struct Case {
    std::vector<i32> ints;
    // One evaluation makes two mechanism calls: interval 1 lists both and interval 2 only the
    // second. Zero, IMISS and an empty vector give 5000, which two calls do not reach.
    i32 listings;
  } cases[] = {{{1}, 2}, {{2}, 1}, {{0}, 0}, {{trv::host::imiss()}, 0}, {{}, 0}, {{-3}, 0}};
  for (const auto& cs : cases) {
    reset_model_state();
    // Discards lines captured in earlier cases, which would otherwise be counted again below.
    hostsim::clear_captures();
    auto call = hostsim::KineticsCall::of(c.set, latex_kinetics::stream({}));
    call.user_ints = cs.ints;
    call.call(TRV_EMUL);
    i32 listings = 0;
    for (const auto& line : hostsim::unit_lines(trv::host::history_unit()))
      if (line.find("*****") != std::string::npos) ++listings;
    // The -99 only labels the case with an empty vector in a failure message, since it has no
    // first element to show.
    EXPECT_EQ(listings, cs.listings) << (cs.ints.empty() ? -99 : cs.ints[0]);
  }
}

// ---------------------------------------------------------------------------
// What the core keeps.

// λ2 and the size moments come from their attributes when the polymer has
// them, and are kept from an earlier call when it has not.
TEST(EmulsionState, MomentsWithoutAttributeAreKept) {
  auto call = minimal_case({"PSDZMOM", "PSDFMOM", "ZMOM", "SFLOW"}, true);
  // Seeded after minimal_case, which clears the state. The core must leave these values exactly as
  // they are, so they are compared without a tolerance.
  emu::emu01_state.lam2 = 1234.0;
  emu::emu01_state.psi2 = 5678.0;
  emu::emu01_state.psi3 = 91.0;
  call.call(TRV_EMUL);
  EXPECT_EQ(emu::emu01_state.lam2, 1234.0);
  EXPECT_EQ(emu::emu01_state.psi2, 5678.0);
  EXPECT_EQ(emu::emu01_state.psi3, 91.0);
  auto with = minimal_case({"PSDZMOM", "PSDFMOM", "PSDSMOM", "PSDTMOM", "ZMOM", "SFLOW", "SMOM"}, true);
  emu::emu01_state.lam2 = 1234.0;
  emu::emu01_state.psi2 = 5678.0;
  with.call(TRV_EMUL);
  const double vaq = trv::kinetics::crxemv.aqueous_volume;
  const double vpol = trv::kinetics::crxemv.polymer_volume;
  // Both volumes are divisors in the expected values, so the test stops here if either is zero.
  ASSERT_GT(vaq, 0.0);
  ASSERT_GT(vpol, 0.0);
  // The attribute flows are 1.0, so each moment is the inverse of its phase volume: size moments
  // are taken per volume of the aqueous phase, chain moments per volume of the polymer phase.
  EXPECT_DOUBLE_EQ(emu::emu01_state.psi2, 1.0 / vaq);
  EXPECT_DOUBLE_EQ(emu::emu01_state.lam2, 1.0 / vpol);
  // These tests do not use the fixture, so its check for protocol errors has to be made here.
  EXPECT_TRUE(hostsim::protocol_errors().empty());
}

TEST_F(EmulsionCore, ARepeatedCallRepeatsItsOutputs) {
  latex_kinetics::Seed seed;
  const auto first = evaluate(seed);
  // The state is deliberately not cleared in between. The second call starts from what the first
  // one kept and must still give identical numbers, so the comparisons are exact.
  const auto second = evaluate(seed);
  EXPECT_EQ(first.component_rates, second.component_rates);
  EXPECT_EQ(first.attribute_rates, second.attribute_rates);
  EXPECT_EQ(first.summary, second.summary);
  EXPECT_EQ(first.stream, second.stream);
}

}  // namespace
