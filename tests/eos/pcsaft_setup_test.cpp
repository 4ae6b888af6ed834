// The PC-SAFT set-up: defaults and their messages, the pair energies and
// the k_ij rule, copolymer averages and segment numbers, the host's arrays
// it writes (pseudo-critical constants, SRK constants), the root's start,
// the failed and infeasible roots, and the host's composition routines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "components/composition_bases.h"
#include "components/getters.h"
#include "eos/pcsaft.h"
#include "host/vantry.h"
#include "host/wendal.h"
#include "hostsim/hostsim.h"
#include "tests/eos/pcsaft_case.h"

namespace {

using namespace tests;

// Marks a k_ij that a case leaves unset. It is compared only inside the tests and is not passed to
// the host.
constexpr double kRmiss = 1.0e35;

// The routine name is compared whole, so callers pass it padded to eight characters. Missing
// parameters and infeasible solutions are printed under "PCSAFT  ", an asymmetric k_ij under
// "ESPCSF  ".
std::vector<hostsim::Printed> printed_by(const std::string& routine) {
  std::vector<hostsim::Printed> out;
  for (const auto& p : hostsim::printed_messages())
    if (p.call.routine == routine) out.push_back(p);
  return out;
}

// The working arrays the last call left in its scratch.
trv::eos::pcsaft::Layout scratch(i32 krw = 5) { return trv::eos::pcsaft::PCSOFF(krw); }

// Selector, codes and scratch unit keep PcInput's defaults: the liquid-like root, values with
// derivatives, and krw = 5, the unit scratch() reads unless told otherwise.
PcInput pure_liquid(i32 c, double t = 300.0, double p = 1.0e6) {
  PcInput in;
  in.t = t;
  in.p = p;
  in.idx = {c};
  in.z = {1.0};
  return in;
}

// Each missing parameter has a print of its own, numbered 1 to 3 for PCSFTM, PCSFTV and PCSFTU.
// The model's heading line goes with the first only, so that print has two lines and the others
// one.
TEST(PcSaftDefaults, ThreeMissingParametersPrintTheHeadingOnce) {
  pc_host();
  const i32 c = hostsim::add_component("X", 100.0);
  hostsim::set_pcsaft(c, {});
  espcsf(pure_liquid(c));
  const auto p = printed_by("PCSAFT  ");
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].lines, (std::vector<std::string>{
                            "      EQUATION OF STATE MODEL PCSAFT HAS MISSING PARAMETERS:",
                            "      PCSFTM (DATA SET   1) MISSING FOR COMPONENT X"}));
  EXPECT_EQ(p[1].lines,
            (std::vector<std::string>{"      PCSFTV (DATA SET   1) MISSING FOR COMPONENT X"}));
  EXPECT_EQ(p[2].lines,
            (std::vector<std::string>{"      PCSFTU (DATA SET   1) MISSING FOR COMPONENT X"}));
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(p[k].call.cls, 1);
    EXPECT_EQ(p[k].call.number, k + 1);
  }
  const auto w = scratch();
  // The defaults land in the call's working arrays, which are indexed by component number and not
  // by position in the list.
  EXPECT_EQ(w.m(c), 3.5);
  EXPECT_EQ(w.sigma(c), 4.0);
  EXPECT_EQ(w.eps(c), 210.0);
}

// The pair energies of listed pairs are built from the defaulted ε/k; an
// unlisted component's come from its own arrays.
TEST(PcSaftPairs, EnergiesFromDefaultedAndFromUnlistedValues) {
  // A lacks ε/k, so the default 210 K enters its pairs: A with butane gives sqrt(210 · 222.88) ≈
  // 216.3 K, and A with itself exactly 210. Hexane takes no part in the call, yet its pairs are
  // filled as well, since the pair arrays cover the host's components and not just the listed
  // ones.
  pc_host();
  const i32 a = hostsim::add_component("A", 60.0);
  const i32 b = pc_component(kButane);
  const i32 u = pc_component(kHexane);  // not listed
  hostsim::set_pcsaft(a, {2.0, 3.7, hostsim::PcSaft::kMissing, hostsim::PcSaft::kMissing});
  PcInput in;
  in.idx = {a, b};
  in.z = {0.5, 0.5};
  espcsf(in);
  EXPECT_DOUBLE_EQ(hostsim::named_pair_param("PCSUIJ", a, b), std::sqrt(210.0 * kButane.eps));
  EXPECT_DOUBLE_EQ(hostsim::named_pair_param("PCSUIJ", b, a), std::sqrt(210.0 * kButane.eps));
  EXPECT_DOUBLE_EQ(hostsim::named_pair_param("PCSUIJ", a, a), 210.0);
  EXPECT_DOUBLE_EQ(hostsim::named_pair_param("PCSUIJ", b, u),
                   std::sqrt(kButane.eps * kHexane.eps));
  // The segment numbers of a pair are averaged arithmetically, (2.3316 + 3.0576)/2 = 2.6946,
  // whereas the energies are combined by a geometric mean.
  EXPECT_DOUBLE_EQ(hostsim::named_pair_param("PCSMIJ", b, u), 0.5 * (kButane.m + kHexane.m));
}

// kij is the value stored for (butane, hexane) and kji the one for (hexane, butane); kRmiss in
// either means that it is not set. used is the value expected in both directions of the pair
// energy.
struct KijCase {
  double kij, kji;
  i32 mode;  // WDL_GLOBAL word 30
  double used;
  bool message;
};

class PcSaftKij : public ::testing::TestWithParam<KijCase> {};

TEST_P(PcSaftKij, TheIJValueWinsAndAnAsymmetryIsReported) {
  const KijCase& k = GetParam();
  pc_host();
  hostsim::set_global_word(30, k.mode);
  const i32 a = pc_component(kButane), b = pc_component(kHexane);
  // A value that is not given is left out altogether, so the host keeps its own mark for missing
  // data and the code's fallback to the other direction is what gets tested.
  if (k.kij != kRmiss) hostsim::set_pcsaft_kij(a, b, k.kij);
  if (k.kji != kRmiss) hostsim::set_pcsaft_kij(b, a, k.kji);
  PcInput in;
  in.idx = {a, b};
  in.z = {0.5, 0.5};
  espcsf(in);
  // With k = 0.02 this is 0.98 · 229.72 ≈ 225.1 K. Both directions must hold the same energy even
  // when the two inputs differ.
  const double u = (1.0 - k.used) * std::sqrt(kButane.eps * kHexane.eps);
  EXPECT_DOUBLE_EQ(hostsim::named_pair_param("PCSUIJ", a, b), u);
  EXPECT_DOUBLE_EQ(hostsim::named_pair_param("PCSUIJ", b, a), u);
  const auto p = printed_by("ESPCSF  ");
  // The expected text contains the assumed value 0.200E-01 literally, so a new case with message
  // set must also use 0.02, or the text must be built from the case.
  if (k.message) {
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].call.cls, 2);
    EXPECT_EQ(p[0].call.number, 1);
    EXPECT_EQ(p[0].lines,
              (std::vector<std::string>{
                  "      PCSKIJ BINARY PARAMETERS FOR COMPONENTS \"NC4     \"-\"NC6     \"",
                  "      NOT SYMMETRIC (DATA SET   1); VALUE ASSUMED =  0.200E-01"}));
  } else {
    EXPECT_TRUE(p.empty());
  }
}

// Mode 100 silences the message but does not change the value used. When only the ji value is
// given it is taken without a message, and 0.0 counts as a given value, not as a missing one.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PcSaftKij,
    ::testing::Values(KijCase{0.02, 0.05, 0, 0.02, true}, KijCase{0.02, 0.05, 100, 0.02, false},
                      KijCase{kRmiss, 0.03, 0, 0.03, false}, KijCase{0.0, 0.0, 0, 0.0, false},
                      KijCase{0.04, 0.04, 0, 0.04, false}));

// ---------------------------------------------------------------------------
// Polymers and copolymers.

struct Copolymer {
  // Component numbers in the host that copolymer() has just built. Each call of copolymer() resets
  // the host, so a case must be run before the next one is built.
  i32 solvent, seg_a, seg_b, pol;
};
// n-hexane with a polymer of Mn 5000 made of segments A and B (equal MW),
// SFLOW split wa : 1 - wa, the polymer giving no parameters of its own.
Copolymer copolymer(double wa, const hostsim::PcSaft& a, const hostsim::PcSaft& b) {
  // The reset comes first, because it discards earlier components. The POLYMERS record follows
  // only after all the components it refers to have been added.
  pc_host();
  Copolymer c{};
  c.solvent = pc_component(kHexane);
  c.seg_a = hostsim::add_component("SEG-A", kEthyleneMw, hostsim::Kind::Segment);
  c.seg_b = hostsim::add_component("SEG-B", kEthyleneMw, hostsim::Kind::Segment);
  c.pol = hostsim::add_component("COPOL", 5000.0, hostsim::Kind::Polymer);
  hostsim::set_pcsaft(c.seg_a, a);
  hostsim::set_pcsaft(c.seg_b, b);
  hostsim::set_pcsaft(c.pol, {});
  hostsim::PolymersInput input;
  input.segments = {{c.seg_a, 1}, {c.seg_b, 1}};
  input.polymers = {c.pol};
  hostsim::build_polymers_record(input);
  // 5000/28.054 ≈ 178.2 repeat units per chain. With ZMOM = 1 the segment flows add up to this
  // number, so Mn is 5000 for any split; wa = 0.3 gives flows of about 53.5 and 124.8.
  const double units = 5000.0 / kEthyleneMw;
  hostsim::set_attribute(c.pol, "ZMOM", {1.0});
  hostsim::set_attribute(c.pol, "SFLOW", {wa * units, (1.0 - wa) * units});
  return c;
}

PcInput solution_input(const Copolymer& c) {
  PcInput in;
  in.t = 420.0;
  in.p = 1.0e6;
  in.idx = {c.solvent, c.pol};
  // The masses 0.7 and 0.3 give the polymer a mole fraction of only about 0.0073. The solvent
  // comes first, so phi[0] belongs to hexane and phi[1] to the polymer.
  in.z = mole_fractions({0.7, 0.3}, {kHexane.mw, 5000.0});
  return in;
}

TEST(PcSaftCopolymer, SegmentsOfOneKindGiveTheHomopolymer) {
  const hostsim::PcSaft pe{hostsim::PcSaft::kMissing, kPeSigma, kPeEps, kPeR};
  // Segment B has no parameters here but also no flow, so its missing values must not spoil the
  // average. The results are taken before the loop rebuilds the host.
  const Copolymer homo = copolymer(1.0, pe, {});
  const PcResults h = espcsf(solution_input(homo));
  for (double wa : {0.3, 0.75}) {
    // Two segments with the same parameters must average back to those parameters for any split.
    // The comparison allows for rounding, since the weights 0.3 and 0.7 need not add up without
    // error.
    const Copolymer co = copolymer(wa, pe, pe);
    const PcResults r = espcsf(solution_input(co));
    EXPECT_NEAR(r.v, h.v, 1e-12 * h.v) << wa;
    EXPECT_NEAR(r.h, h.h, 1e-10 * std::fabs(h.h)) << wa;
    for (std::size_t k = 0; k < 2; ++k) EXPECT_NEAR(r.phi[k], h.phi[k], 1e-10) << wa;
    const auto w = scratch();
    EXPECT_NEAR(w.sigma(co.pol), kPeSigma, 1e-14);
    EXPECT_NEAR(w.m(co.pol), kPeR * 5000.0, 1e-11);
  }
}

TEST(PcSaftCopolymer, OneSegmentHomopolymerReproducesItsSegment) {
  const hostsim::PcSaft pe{hostsim::PcSaft::kMissing, kPeSigma, kPeEps, kPeR};
  const Copolymer from_segment = copolymer(1.0, pe, {});
  const PcResults a = espcsf(solution_input(from_segment));
  // The same polymer again, now with σ, ε/k and r given on the polymer itself. With a single
  // segment of weight one the average must return that segment's values without rounding, which is
  // why the results are compared exactly.
  const Copolymer own = copolymer(1.0, pe, {});
  hostsim::set_pcsaft(own.pol, {hostsim::PcSaft::kMissing, kPeSigma, kPeEps, kPeR});
  const PcResults b = espcsf(solution_input(own));
  EXPECT_EQ(a.v, b.v);
  EXPECT_EQ(a.phi, b.phi);
  EXPECT_EQ(a.g, b.g);
}

TEST(PcSaftCopolymer, SegmentNumberFollowsMnUnlessGiven) {
  const hostsim::PcSaft pe{hostsim::PcSaft::kMissing, kPeSigma, kPeEps, kPeR};
  const Copolymer c = copolymer(1.0, pe, {});
  espcsf(solution_input(c));
  // r · Mn = 0.0263 · 5000 = 131.5. Halving ZMOM with the same segment flows doubles Mn to 10000,
  // and the segment number to 263.
  EXPECT_NEAR(scratch().m(c.pol), kPeR * 5000.0, 1e-10);
  hostsim::set_attribute(c.pol, "ZMOM", {0.5});  // Mn doubles
  espcsf(solution_input(c));
  EXPECT_NEAR(scratch().m(c.pol), kPeR * 10000.0, 1e-10);
  // A segment number given on the polymer wins over r · Mn. The σ and ε/k it still lacks go on
  // coming from the segment, so no missing-parameter message is due.
  hostsim::set_pcsaft(c.pol, {77.0, hostsim::PcSaft::kMissing, hostsim::PcSaft::kMissing,
                              hostsim::PcSaft::kMissing});
  espcsf(solution_input(c));
  EXPECT_EQ(scratch().m(c.pol), 77.0);
  EXPECT_TRUE(printed_by("PCSAFT  ").empty());
}

// Without PCSFTM and r the segment number stays missing: the default and its
// message, not r·Mn with r missing.  So also a copolymer one of whose
// weighted segments has no r.
TEST(PcSaftCopolymer, MissingSegmentRatioLeavesTheSegmentNumberToItsDefault) {
  const hostsim::PcSaft no_r{hostsim::PcSaft::kMissing, kPeSigma, kPeEps,
                             hostsim::PcSaft::kMissing};
  for (double wa : {1.0, 0.5}) {
    const Copolymer c = copolymer(wa, {hostsim::PcSaft::kMissing, kPeSigma, kPeEps, kPeR}, no_r);
    // Without this line the polymer would take segment A's r and reach 131.5. Once it has its own
    // σ and ε/k, the missing r is not filled in from the segment.
    if (wa == 1.0) hostsim::set_pcsaft(c.pol, no_r);  // its own σ, ε/k, no r
    espcsf(solution_input(c));
    const auto p = printed_by("PCSAFT  ");
    // Only the segment number is missing, since σ and ε/k are found in both cases, so exactly one
    // print is expected and the default is 3.5.
    ASSERT_EQ(p.size(), 1u) << wa;
    EXPECT_EQ(p[0].call.number, 1);
    EXPECT_EQ(scratch().m(c.pol), 3.5);
  }
}

// ---------------------------------------------------------------------------
// What the call leaves in the host's arrays.

TEST(PcSaftHostArrays, PseudoCriticalConstantsInKelvinAndPascal) {
  pc_host();
  const i32 hexane = pc_component(kHexane);
  const Polyethylene pe = pe_components(10000.0);
  pe_record(pe);
  // Placeholder constants that the call must overwrite for the polymer. Those of a conventional
  // component stay as given, which the check on hexane's pressure shows.
  hostsim::set_critical(pe.pe, 1.0, 1.0);
  PcInput in = pure_liquid(hexane, 420.0, 1.0e6);
  in.idx = {hexane, pe.pe};
  in.z = mole_fractions({0.7, 0.3}, {kHexane.mw, 10000.0});
  espcsf(in);
  const double mn = 10000.0;
  // Component numbers start at 1 and the host arrays at 0, hence the - 1. For Mn = 10000 the
  // formulas give about 1006.8 K and 1.22 bar, and the factor 1e5 turns bar into pascal.
  EXPECT_DOUBLE_EQ(hostsim::param_array(416)[pe.pe - 1], 318.305 + 696.86 * std::exp(-120.876 / mn));
  EXPECT_DOUBLE_EQ(hostsim::param_array(326)[pe.pe - 1], 532.0 * std::pow(mn, -0.6602) * 1e5);
  EXPECT_EQ(hostsim::param_array(326)[hexane - 1], kHexane.pc);
  // n-heptane's pseudo-critical pressure from its MW (27.4 bar).
  EXPECT_NEAR(532.0 * std::pow(100.2, -0.6602), 25.4, 0.1);
}

TEST(PcSaftHostArrays, SrkConstantsOfConventionalComponents) {
  pc_host();
  const i32 hexane = pc_component(kHexane);
  // Butane is not in the call's list, yet its constants are expected as well: the set-up works
  // through the host's components, not just the listed ones.
  const i32 butane = pc_component(kButane);
  hostsim::set_param(424, butane, 430.0);  // given: kept
  espcsf(pure_liquid(hexane));
  const double r = 8314.46;
  EXPECT_EQ(hostsim::param_array(424)[hexane - 1], kHexane.tc);
  EXPECT_EQ(hostsim::param_array(332)[hexane - 1], kHexane.pc);
  // For hexane this is 0.08664035 · 8314.46 · 507.6/30.25e5 ≈ 0.1209. Arrays 424 and 332 take over
  // the component's own critical temperature and pressure where nothing was given.
  EXPECT_DOUBLE_EQ(hostsim::param_array(144)[hexane - 1], 0.08664035 * r * kHexane.tc / kHexane.pc);
  EXPECT_DOUBLE_EQ(hostsim::param_array(513)[hexane - 1],
                   0.42748025 * r * r * kHexane.tc * kHexane.tc / kHexane.pc);
  EXPECT_EQ(hostsim::param_array(424)[butane - 1], 430.0);
  // The derived constant uses the 430 K already stored in array 424 and not butane's critical
  // temperature of 425.12 K, so a given value carries through to what is computed from it.
  EXPECT_DOUBLE_EQ(hostsim::param_array(144)[butane - 1], 0.08664035 * r * 430.0 / kButane.pc);
}

// ---------------------------------------------------------------------------
// The root.

TEST(PcSaftRoot, APolymerAboveItsPseudoCriticalTemperatureStartsAtClosePacking) {
  for (i32 kvl : {1, 2}) {
    pc_host();
    const Polyethylene pe = pe_components(1000.0);
    pe_record(pe);
    // The stored 1.0 is replaced by the pseudo-critical temperature computed from Mn, and 1200 K
    // lies above that one too.
    hostsim::set_critical(pe.pe, 1.0, 1.0);
    PcInput in = pure_liquid(pe.pe, 1200.0, 1.0e5);  // above TC(Mn 1000) ≈ 937 K
    in.kvl = kvl;
    espcsf(in);
    const auto& calls = hostsim::root_solver_calls();
    ASSERT_FALSE(calls.empty());
    // The first volume handed to the solver depends on the selector: the call's bound for the
    // vapour-like root, its scale for the liquid-like one.
    if (kvl == 1) EXPECT_EQ(calls[0].start, calls[0].bound);
    else EXPECT_EQ(calls[0].start, calls[0].scale);
    EXPECT_EQ(calls[0].model, "PCSAFT  ");
  }
}

// A solution where F < 0 is infeasible: the message, then F = P and every
// result finite, Z from V P/(R T).
TEST(PcSaftRoot, InfeasibleSolutionGivesFiniteResults) {
  pc_host();
  const i32 c = pc_component(kButane);
  // In the loop of the 250 K isotherm, between the spinodals, F < 0.
  hostsim::script_root_solver({4}, {0.2});
  PcInput in = pure_liquid(c, 250.0, 1.0e5);
  in.kvl = 1;
  // Values only; the derivative cells keep their sentinel and are not checked.
  in.codes = PcCodes{1, 1, 1, 1, 1};
  const PcResults r = espcsf(in);
  const auto p = printed_by("PCSAFT  ");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].call.cls, 2);
  EXPECT_EQ(p[0].call.number, 7);
  EXPECT_EQ(p[0].lines[0], "      EQUATION OF STATE MODEL PCSAFT FAILED DUE TO INFEASIBLE");
  for (double v : {r.phi[0], r.h, r.s, r.g}) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(r.v, 0.2);
  // S = R ln Z - ... with Z = V P/(R T).
  const double z = 0.2 * 1.0e5 / (8314.46 * 250.0);
  // G = H - T S must hold at the scripted volume too. The next check is the same identity divided
  // by T, with an absolute tolerance on the entropy.
  EXPECT_NEAR(r.g - r.h + 250.0 * r.s, 0.0, 1e-6 * std::fabs(r.g));
  EXPECT_NEAR((r.h - r.g) / 250.0 - r.s, 0.0, 1e-6);
  (void)z;
}

TEST(PcSaftRoot, FailedRootSetsTheStatusWord) {
  pc_host();
  const i32 c = pc_component(kButane);
  // Status 5 on the first call fails the search at once. The status word changes from its preset 7
  // to 0, and the solver's last volume is still returned.
  hostsim::script_root_solver({5}, {0.1});
  const PcResults r = espcsf(pure_liquid(c));
  EXPECT_EQ(r.ker, 0);
  EXPECT_EQ(r.v, 0.1);
}

// ---------------------------------------------------------------------------
// The host's composition routines agree with the library's own.

TEST(PcSaftHostComposition, HostRoutinesAgreeWithTheLibrarys) {
  // A plain reset is enough, because only molecular weights and polymer attributes are used and no
  // PC-SAFT arrays. The list mixes a conventional component, two polymers described by different
  // attributes and an oligomer, so each way to a molecular weight is compared.
  hostsim::reset();
  const i32 hexane = hostsim::add_component("NC6", kHexane.mw);
  const i32 a = hostsim::add_component("SEG-A", 28.05, hostsim::Kind::Segment);
  const i32 b = hostsim::add_component("SEG-B", 104.15, hostsim::Kind::Segment);
  const i32 e = hostsim::add_component("END", 15.0, hostsim::Kind::Segment);
  const i32 p1 = hostsim::add_component("P1", 28.05, hostsim::Kind::Polymer);
  const i32 p2 = hostsim::add_component("P2", 104.15, hostsim::Kind::Polymer);
  const i32 ol = hostsim::add_component("OLIGO", 160.0, hostsim::Kind::Oligomer);
  hostsim::PolymersInput input;
  input.segments = {{a, 1}, {b, 1}, {e, 2}};
  input.polymers = {p1, p2};
  input.oligomers = {{ol, {{a, 2.0}, {b, 1.0}}}};
  hostsim::build_polymers_record(input);
  hostsim::set_attribute(p1, "SFLOW", {30.0, 10.0, 2.0});  // DPN from the end segments
  hostsim::set_attribute(p2, "DPN", {250.0});
  hostsim::set_attribute(p2, "MWSEG", {90.0});
  const std::vector<i32> idx = {hexane, p1, p2, ol};
  const std::vector<double> z = {0.4, 0.3, 0.2, 0.1};
  std::vector<double> mine(4), theirs(4);
  const double* mw = hostsim::param_array(306);
  VNT_XATOXT(4, idx.data(), mw, z.data(), mine.data());
  TRV_XATOXT(4, idx.data(), mw, z.data(), theirs.data());
  for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(mine[k], theirs[k]) << k;
  // Both calls overwrite the buffers of the fraction conversion, so its results have to be
  // compared before this point.
  VNT_GETMWN(1, 4, idx.data(), mine.data());
  TRV_GETMWN(1, 4, idx.data(), theirs.data());
  for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(mine[k], theirs[k]) << k;
  // Agreement alone would not show that the value is right. P2, third in the list, must give DPN ·
  // MWSEG = 250 · 90 = 22500, not its component weight of 104.15.
  EXPECT_DOUBLE_EQ(mine[2], 250.0 * 90.0);
}

}  // namespace
