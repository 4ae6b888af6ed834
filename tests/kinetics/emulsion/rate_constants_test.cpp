// Emulsion core: gel factors and the gathering of the 16 reaction groups
// into the per-constant vectors of the three phase codes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"
#include "kinetics/emulsion/rate_constants.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"

namespace {

namespace k = trv::kinetics;
namespace em = trv::emulsion;
using i32 = std::int32_t;

// Component numbers of the case.
struct Ids {
  // The values are one-based component numbers and serve as array keys. The tests need them to
  // work out where the packed data hold a constant.
  i32 I1, I2, B1, C1, D1, D2, E1, M1, M2, S1, S2, G1, H1, J1, P;
};

// Counts: two initiators, one INIT-CAT catalyst, one INIT-SP partner, two
// aqueous partners with the aqueous catalyst, two monomers with their
// segments, one agent, the dispersant and one inhibitor.
constexpr em::SpeciesCounts kCounts{2, 1, 1, 2, 1, 2, 1, 1, 1};

class RateAssembly : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    for (const char* c : {"I1", "I2", "B1", "C1", "D1", "D2", "E1", "M1", "M2"})
      hostsim::add_component(c, 100.0);
    hostsim::add_component("S1", 100.0, hostsim::Kind::Segment);
    hostsim::add_component("S2", 100.0, hostsim::Kind::Segment);
    for (const char* c : {"G1", "H1", "J1"}) hostsim::add_component(c, 100.0);
    hostsim::add_component("P", 1.0e4, hostsim::Kind::Polymer);
    TRV_MLCIPP();
    const auto c = [](const char* id) { return hostsim::component(id); };
    id = {c("I1"), c("I2"), c("B1"), c("C1"), c("D1"), c("D2"), c("E1"), c("M1"),
          c("M2"), c("S1"), c("S2"), c("G1"), c("H1"), c("J1"), c("P")};
    set.initiator("I1").initiator("I2").catalyst("B1").partner("C1").aqueous_partner("D1");
    set.aqueous_partner("D2").aqueous_catalyst("E1").monomer("M1").monomer("M2").agent("G1");
    set.dispersant("H1").inhibitor("J1").polymer("P").segment_of("M1", "S1").segment_of("M2", "S2");
    // The vectors start at -7 so that an element which gather does not write stands out. Constants
    // without data must come back as 0, or as the missing value for a reference temperature.
    for (auto* v : {&k0, &e, &dv, &tref, &eff})
      for (auto& code : *v) code.assign(kNrx, -7.0);  // stale values
    for (auto& code : nu) code.assign(kNrx, -7);
  }

  // The set packed, with RPACK(j) = j and each radicals-per-event element
  // holding its own IPACK position; the items read through the table.
  k::ReactionItems pack_numbered() {
    // Storing each position as its own value turns a gathered number into an address: a constant
    // of 57 can only have come from RPACK(57). A wrong group, block or index then shows at once.
    packed = set.pack();
    double* r = packed.rpack_data();
    for (i32 j = 1; j <= packed.rpack_length(); ++j) r[j - 1] = j;
    const auto items = k::ReactionSetBlock::locate(packed.id).items(k::emulsion_table());
    // These groups, with the second constant of group 5, are the ones that carry radicals per
    // event. Their counts are integers and live in IPACK, so they are numbered apart from RPACK.
    for (int g : {1, 2, 4})
      number_ints(items, k::em::kGroup[static_cast<std::size_t>(g)].radicals, g);
    number_ints(items, k::em::kGroup5Second.radicals, 5);
    return items;
  }
  void number_ints(const k::ReactionItems& items, int word, int g) {
    const i32 q = items.data().ipack(items.position(word));
    const i32 n = hostsim::ncomp();
    // Group 1 is keyed by one component, the others here by a pair. With 15 components and two
    // blocks that makes 30 elements for group 1 and 450 for the rest.
    const i32 len = blocks[static_cast<std::size_t>(g)] * (g == 1 ? n : n * n);
    for (i32 x = 1; x <= len; ++x) items.data().ipack(q + x - 1) = q + x - 1;
  }

  void gather(const k::ReactionItems& items, const double* gf) {
    // The segment list comes from the member array, so a test can blank an entry and gather again
    // without packing a new set.
    const i32 mono[] = {id.M1, id.M2};
    const i32 seg[] = {segment[0], segment[1]};
    em::PhaseRateVectors v[3];
    // Index t stands for phase code t + 1, here and in the vectors below.
    for (int t = 0; t < 3; ++t)
      v[t] = {k0[t].data(), e[t].data(), dv[t].data(), tref[t].data(), eff[t].data(), nu[t].data()};
    nrx = em::gather_rate_constants(items, kCounts, {mono, seg}, gf, v);
  }

  // Every group in two blocks of the given codes.
  void blocks_of(const std::vector<i32>& codes) {
    for (int g = 1; g <= 16; ++g) {
      set.phase_blocks(g, codes);
      // The number of blocks is recorded because number_ints needs it to cover the integer arrays
      // of all blocks. Calling pack_numbered first would leave those arrays without numbers.
      blocks[static_cast<std::size_t>(g)] = static_cast<i32>(codes.size());
    }
  }

  // Number of constants for kCounts, 52 in all: 18 for groups 1 to 5, 24 for the six groups with
  // four radical or monomer pairs, and 10 for the five groups with one constant per monomer or
  // segment.
  static constexpr i32 kNrx = 2 + 2 + 2 + 4 + 2 * 4 + 2 * 2 + 6 * 4 + 2 + 2 + 2;
  Ids id{};
  i32 segment[2] = {0, 0};
  hostsim::EmulsionSet set = hostsim::emulsion_set("EM-RX");
  hostsim::PackedSet packed;
  i32 blocks[17] = {};
  std::vector<double> k0[3], e[3], dv[3], tref[3], eff[3];
  std::vector<i32> nu[3];
  i32 nrx = -1;
};

// One constant as the packed data key it: its group, data words and flat
// index (stride NCOMP for groups 1, 6, 12, NCOMP² for the others), and its
// gel slots for k0 and efficiency.
struct Expected {
  // The index x is one-based within a block, and a slot of 0 means that no gel factor applies.
  int group;
  k::em::GroupWords data;
  i32 x;
  int kslot, eslot;
};

// Lists the constants in the order in which gather stores them, since the tests compare the two by
// position. Reordering a loop here shifts the constants after it.
std::vector<Expected> expected_constants(const Ids& id, const i32 seg[2]) {
  const i32 n = hostsim::ncomp();
  // Flat index of a component pair, first component fastest: with 15 components, (10, 9) gives 10
  // + 8·15 = 130.
  const auto X = [n](i32 a, i32 b) { return a + (b - 1) * n; };
  const auto& W = k::em::kGroup;
  const i32 I[] = {id.I1, id.I2}, D[] = {id.D1, id.D2}, C[] = {id.M1, id.M2};
  std::vector<Expected> v;
  for (i32 i : I) v.push_back({1, W[1], i, 1, 2});
  for (i32 i : I) v.push_back({2, W[2], X(i, id.B1), 1, 2});
  for (i32 c : C) v.push_back({3, W[3], X(c, id.C1), 3, 0});
  for (i32 i : I)
    for (i32 d : D) v.push_back({4, W[4], X(i, d), 1, 2});
  for (i32 i : I)
    for (i32 d : D) {
      // Each initiator and partner pair yields two neighbouring constants: the first keyed by the
      // initiator with the catalyst, the second by the partner with the catalyst. The tests rely
      // on the second standing right behind the first.
      v.push_back({5, W[5], X(i, id.E1), 1, 0});
      v.push_back({5, k::em::kGroup5Second, X(d, id.E1), 1, 2});
    }
  for (i32 c : C) v.push_back({6, W[6], c, 3, 0});
  const int pair_groups[][2] = {{7, 3}, {8, 4}, {9, 5}};
  // Groups 7 and 8 pair a radical's segment with a monomer, group 9 pairs two segments. The second
  // radical or monomer varies fastest, so pair (1, 2) precedes (2, 1).
  for (auto [g, slot] : pair_groups)
    for (int a = 0; a < 2; ++a)
      for (int b = 0; b < 2; ++b)
        v.push_back({g, W[static_cast<std::size_t>(g)],
                     g == 9 ? X(seg[a], seg[b]) : X(seg[a], C[b]), slot, 0});
  for (int a = 0; a < 2; ++a) v.push_back({10, W[10], X(seg[a], id.G1), 6, 0});
  for (int a = 0; a < 2; ++a) v.push_back({11, W[11], X(seg[a], id.H1), 7, 0});
  for (int a = 0; a < 2; ++a) v.push_back({12, W[12], seg[a], 0, 0});
  for (int g : {13, 14})
    for (int a = 0; a < 2; ++a)
      for (int b = 0; b < 2; ++b) v.push_back({g, W[static_cast<std::size_t>(g)], X(seg[a], seg[b]), 8, 0});
  for (int a = 0; a < 2; ++a) v.push_back({15, W[15], X(seg[a], id.J1), 0, 0});
  for (int a = 0; a < 2; ++a)
    for (int b = 0; b < 2; ++b) v.push_back({16, W[16], X(seg[a], seg[b]), 0, 0});
  return v;
}

// Slots run from 1 to 8 and element 0 is unused. With these factors gathered values stay equal to
// their positions.
constexpr double kOne[9] = {0, 1, 1, 1, 1, 1, 1, 1, 1};

TEST_F(RateAssembly, EveryConstantComesFromItsPositionInTheLastBlockOfItsCode) {
  segment[0] = id.S1;
  segment[1] = id.S2;
  // The codes are given in reverse so that block number and phase code differ. Code that took the
  // block number for the phase would swap the two sets of constants.
  blocks_of({2, 1});  // block 1 aqueous, block 2 particles
  const auto items = pack_numbered();
  gather(items, kOne);
  ASSERT_EQ(nrx, kNrx);
  const auto expected = expected_constants(id, segment);
  ASSERT_EQ(static_cast<i32>(expected.size()), kNrx);
  const i32 n = hostsim::ncomp();
  for (std::size_t c = 0; c < expected.size(); ++c) {
    const Expected& x = expected[c];
    const i32 stride = (x.group == 1 || x.group == 6 || x.group == 12) ? n : n * n;
    const auto at = [&](int word, i32 block) {  // RPACK(j) = j: the position itself
      // Start of the array, plus the index, plus the blocks skipped, less 1 because both are
      // one-based. For x = 3 in block 2 with stride 15 this is start + 17.
      return static_cast<double>(items.data().ipack(items.position(word)) + x.x + (block - 1) * stride - 1);
    };
    for (int code : {1, 2}) {
      const i32 b = code == 2 ? 1 : 2;
      const auto t = static_cast<std::size_t>(code - 1);
      if (x.group == 15 && code == 2) {  // inhibition in the particles only
        EXPECT_EQ(k0[t][c], 0.0) << c;
        EXPECT_EQ(tref[t][c], hostsim::config().rmiss) << c;
        continue;
      }
      EXPECT_EQ(k0[t][c], at(x.data.k0, b)) << "constant " << c + 1 << " code " << code;
      EXPECT_EQ(e[t][c], at(x.data.eact, b)) << c;
      EXPECT_EQ(dv[t][c], at(x.data.vact, b)) << c;
      EXPECT_EQ(tref[t][c], at(x.data.tref, b)) << c;
      // Group 5's first constant carries no efficiency of its own: in the
      // aqueous code it takes the second's, in the particles it stays 0.
      const bool mirrored = x.group == 5 && x.data.k0 == k::em::kGroup[5].k0;
      // A first constant of group 5 always has its partner at c + 1, so this index stays within
      // the list.
      const Expected& with = mirrored ? expected[c + 1] : x;
      if (with.data.efficiency != 0 && !(mirrored && code == 1)) {
        const auto at2 = [&](int word) {
          return items.data().ipack(items.position(word)) + with.x + (b - 1) * stride - 1;
        };
        EXPECT_EQ(eff[t][c], at2(with.data.efficiency)) << c;
        EXPECT_EQ(nu[t][c], at2(with.data.radicals)) << c;
      } else {
        EXPECT_EQ(eff[t][c], 0.0) << c;
        EXPECT_EQ(nu[t][c], 0) << c;
      }
    }
    // The vectors of a code without a block are cleared too, not left at their stale -7.
    EXPECT_EQ(k0[2][c], 0.0);  // no block of code 3
    EXPECT_EQ(eff[2][c], 0.0);
  }
}

TEST_F(RateAssembly, LaterBlocksOfACodeOverwriteEarlierOnesAndOtherCodesStoreNothing) {
  segment[0] = id.S1;
  segment[1] = id.S2;
  // Code 4 belongs to none of the three phases. Blocks 1 and 3 both carry code 1, and the later
  // one must win.
  blocks_of({1, 4, 1});
  const auto items = pack_numbered();
  gather(items, kOne);
  const i32 n = hostsim::ncomp();
  const i32 kd = items.data().ipack(items.position(k::em::kGroup[1].k0));
  // Two blocks of NCOMP elements lie before block 3, hence the 2n. With 15 components and I1 as
  // number 1 the address is kd + 30.
  EXPECT_EQ(k0[0][0], kd + id.I1 + 2 * n - 1);  // block 3
  for (int t : {1, 2}) EXPECT_EQ(k0[static_cast<std::size_t>(t)][0], 0.0);
}

TEST_F(RateAssembly, RadicalPairsFallBackToTheMonomersWhereTheSegmentEntryIsZero) {
  // Propagation of radical 1 with monomer 2 given for the monomer pair only.
  segment[0] = id.S1;
  segment[1] = id.S2;
  set.phase_blocks(7, {1});
  const i32 n = hostsim::ncomp();
  // The four numbers are k0, activation energy, activation volume and reference temperature. For
  // radical 1 only the monomer pair is given, for radical 2 only the segment pair, so one lookup
  // must fall back and the other must not.
  set.rate(7, id.M1 + (id.M2 - 1) * n, {5.0e3, 2.0e7, 1.0e-3, 320.0});
  set.rate(7, id.S2 + (id.M2 - 1) * n, {7.0e3, 3.0e7, 0.0, 330.0});
  packed = set.pack();
  const auto items = k::ReactionSetBlock::locate(packed.id).items(k::emulsion_table());
  gather(items, kOne);
  // Twenty constants precede group 7. Its pairs run (1,1), (1,2), (2,1), (2,2), which puts the
  // pair (1,2) at 21 and (2,2) at 23.
  const std::size_t kp12 = 2 + 2 + 2 + 4 + 8 + 2 + 1, kp22 = kp12 + 2;
  EXPECT_EQ(k0[0][kp12], 5.0e3);
  EXPECT_EQ(e[0][kp12], 2.0e7);
  EXPECT_EQ(dv[0][kp12], 1.0e-3);
  EXPECT_EQ(tref[0][kp12], 320.0);
  EXPECT_EQ(k0[0][kp22], 7.0e3);
  // An unset segment entry keys the radical by its monomer.
  for (i32 unset : {0, -3, hostsim::config().imiss, n + 1}) {
    // Zero, a negative number, the missing integer and a number past the last component all count
    // as unset. Radical 2 then looks under (M2, M2), where nothing was given, while radical 1 is
    // unaffected.
    segment[1] = unset;
    gather(items, kOne);
    EXPECT_EQ(k0[0][kp22], 0.0) << unset;  // (M2, M2) not given
    EXPECT_EQ(k0[0][kp12], 5.0e3) << unset;
  }
}

TEST_F(RateAssembly, ReferenceTemperaturesOfNoneAreMissing) {
  segment[0] = id.S1;
  segment[1] = id.S2;
  set.phase_blocks(7, {1}).phase_blocks(13, {1});
  const i32 n = hostsim::ncomp();
  set.rate(7, id.S1 + (id.M1 - 1) * n, {5.0e3, 2.0e7, 0.0, 0.0});
  set.rate(13, id.S1 + (id.S1 - 1) * n, {1.0e7, 0.0, 0.0, 300.0});
  set.no_reference_temperature(13);
  packed = set.pack();
  gather(k::ReactionSetBlock::locate(packed.id).items(k::emulsion_table()), kOne);
  const double rmiss = hostsim::config().rmiss;
  // The first propagation constant is at 20. Groups 7 to 9 take 12 places and groups 10 to 12 take
  // 6, so group 13 starts at 38.
  const std::size_t kp11 = 2 + 2 + 2 + 4 + 8 + 2, ktd11 = kp11 + 4 * 3 + 2 + 2 + 2;
  EXPECT_EQ(k0[0][kp11], 5.0e3);
  EXPECT_EQ(tref[0][kp11], rmiss);  // 0: none
  EXPECT_EQ(k0[0][ktd11], 1.0e7);
  EXPECT_EQ(tref[0][ktd11], rmiss);  // the group has no TREF array
  for (int t = 0; t < 3; ++t)
    for (i32 c = 0; c < kNrx; ++c) {
      // The missing value is positive, so this holds for constants with and without a reference
      // temperature. A 0 or a stale -7 would fail.
      EXPECT_GT(tref[static_cast<std::size_t>(t)][static_cast<std::size_t>(c)], 0.0);
      EXPECT_EQ(nu[static_cast<std::size_t>(t)][static_cast<std::size_t>(c)], 0);  // not stale
    }
}

TEST_F(RateAssembly, EachGelFactorMultipliesExactlyItsGroups) {
  segment[0] = id.S1;
  segment[1] = id.S2;
  blocks_of({1, 2});
  const auto items = pack_numbered();
  gather(items, kOne);
  // The plain results are copied because the second gather overwrites the same vectors.
  const std::vector<double> k0_plain[2] = {k0[0], k0[1]}, eff_plain[2] = {eff[0], eff[1]};
  // The factors are distinct primes, so a product shows which slot was applied. Propagation, slot
  // 3, must come out 5 times larger in the particles and unchanged in the water.
  const double gf[9] = {0, 2, 3, 5, 7, 11, 13, 17, 19};
  gather(items, gf);
  const auto expected = expected_constants(id, segment);
  for (std::size_t c = 0; c < expected.size(); ++c) {
    const Expected& x = expected[c];
    const bool every_code = x.group == 5;
    for (std::size_t t : {0u, 1u}) {
      // Gel factors act on the particle code only, except in group 5, where they apply in each
      // code.
      const bool gel = t == 0 || every_code;
      const double fk = gel && x.kslot > 0 ? gf[x.kslot] : 1.0;
      EXPECT_EQ(k0[t][c], k0_plain[t][c] * fk) << "constant " << c + 1 << " code " << t + 1;
      // The aqueous pair of group 5 shares the second constant's (scaled) efficiency.
      const Expected& ex = x.group == 5 && t == 1 && x.eslot == 0 ? expected[c + 1] : x;
      const double fe = gel && ex.eslot > 0 ? gf[ex.eslot] : 1.0;
      EXPECT_EQ(eff[t][c], eff_plain[t][c] * fe) << c;
    }
  }
}

// ---------------------------------------------------------------------------
// Gel factors.

struct Caller {
  // The argument block points into this object, so it must outlive the call that uses the
  // arguments.
  std::vector<double> stream = std::vector<double>(40, 0.0);
  i32 ncc = 15, zero = 0;
  trv::freeradical::GelCallerArgs args() {
    return {stream.data(), nullptr, nullptr, nullptr, &zero, nullptr, &zero, nullptr,
            nullptr,       nullptr, nullptr, &ncc,    &zero, nullptr, &zero, nullptr};
  }
};

TEST_F(RateAssembly, GelFactorsFollowTheirSlotsAndWarnOnTheFirstEvaluationOnly) {
  // The print flag is shared state that the fixture does not reset. Left at -1 by an earlier
  // evaluation, it would suppress the warnings counted below.
  em::emulsion_gel_state = {};
  // Correlation 1 with a2 = 0: GF = a1.
  set.gel_effect(3, 1, {0.25, 0.0, 1.0});
  set.gel_effect(8, 1, {0.5, 0.0, 1.0});
  set.gel_effect(8, 1, {0.125, 0.0, 1.0});  // replaces the first for slot 8
  set.gel_effect(9, 1, {0.1, 0.0, 1.0});    // no such slot
  set.gel_effect(4, 1, {0.3}, 3);           // counts three, stores one: missing
  set.gel_effect(5, 2, {0.3}, 1);           // too few
  packed = set.pack();
  const auto items = k::ReactionSetBlock::locate(packed.id).items(k::emulsion_table());
  Caller caller;
  double gf[9] = {};
  em::emulsion_gel_factors(items, 0.4, caller.args(), gf);
  // Slots 3 and 8 take their a1, with the later entry for slot 8 in force. Slots 4 and 5, whose
  // parameters are incomplete, fall back to 1, as do slots with no entry.
  const double expected[9] = {0, 1, 1, 0.25, 1, 1, 1, 1, 0.125};
  for (int s = 1; s <= 8; ++s) EXPECT_EQ(gf[s], expected[s]) << s;
  EXPECT_EQ(hostsim::printed_messages().size(), 2u);
  // The first evaluation leaves the flag at -1. The second returns the same factors, but the
  // message count stays at 2.
  EXPECT_EQ(em::emulsion_gel_state.print, -1);
  em::emulsion_gel_factors(items, 0.4, caller.args(), gf);
  for (int s = 1; s <= 8; ++s) EXPECT_EQ(gf[s], expected[s]) << s;
  EXPECT_EQ(hostsim::printed_messages().size(), 2u);
}

TEST_F(RateAssembly, NoGelSpecificationLeavesEveryFactorOne) {
  packed = set.pack();
  Caller caller;
  // The factors start at 0, so a 1 afterwards proves that the slot was written even with no
  // specification to evaluate.
  double gf[9] = {};
  em::emulsion_gel_factors(k::ReactionSetBlock::locate(packed.id).items(k::emulsion_table()), 0.9,
                           caller.args(), gf);
  for (int s = 1; s <= 8; ++s) EXPECT_EQ(gf[s], 1.0);
  EXPECT_TRUE(hostsim::check_calls().empty());
}

}  // namespace
