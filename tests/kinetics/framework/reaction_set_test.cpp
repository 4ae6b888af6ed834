// The reaction-set block and its accessors against the emulated host's
// packer: every item read back where it was packed, through the block's
// header, through the hooks' offsets and as arrays, at two different
// placements of the block's parts.
#include "kinetics/framework/reaction_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/hostsim.h"
#include "kinetics/framework/layout_tables.h"

namespace {

namespace k = trv::kinetics;
namespace fr = trv::kinetics::fr;
using hostsim::Rate;
using k::i32;

// Gives each test of this fixture the same eleven components: eight ordinary ones, two segments
// and one polymer. Names are turned into numbers through c(), so the tests do not depend on the
// numbering, but some of them write NCOMP as a literal 11. Adding a component here would break
// those index computations.
class ReactionSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    for (const char* c : {"AIBN", "CAT", "PART", "STY", "MMA", "AGENT", "EB", "INH"})
      hostsim::add_component(c, 100.0);
    hostsim::add_component("STY-SEG", 104.15, hostsim::Kind::Segment);
    hostsim::add_component("MMA-SEG", 100.12, hostsim::Kind::Segment);
    hostsim::add_component("PS", 104.15, hostsim::Kind::Polymer);
    TRV_MLCIPP();
  }
  static i32 c(const char* id) { return hostsim::component(id); }
};

// One reaction of each type with its own values, keyed as the layout says.
struct TypeCase {
  int type;
  const char* a;
  const char* b;  // nullptr: keyed by a alone
};
// Types 1, 4 and 10 are keyed by one component, the others by an ordered pair. Most pairs hold two
// different components, so a swapped key reads another element and fails. Types 12 and 14 pair a
// component with itself and cannot show a swap.
const TypeCase kTypes[] = {
    {1, "AIBN", nullptr},      {2, "CAT", "AIBN"},         {3, "PART", "STY"},
    {4, "STY", nullptr},       {5, "MMA", "STY-SEG"},      {6, "STY", "MMA"},
    {7, "STY-SEG", "MMA-SEG"}, {8, "AGENT", "STY-SEG"},    {9, "EB", "MMA"},
    {10, "MMA", nullptr},      {11, "MMA-SEG", "STY-SEG"}, {12, "STY-SEG", "STY-SEG"},
    {13, "INH", "MMA-SEG"},    {14, "STY", "STY"},
};
// Encodes the type in all four constants, so that a value read from the wrong type or the wrong
// array differs from the expected one: type 7 gives 7001, 7.0e7, 0.07 and 307. None of them is
// zero, because an element without a value reads as zero and would be mistaken for a packed one.
Rate rate_of(int type) { return Rate{1000.0 * type + 1.0, 1.0e7 * type, 0.01 * type, 300.0 + type}; }

hostsim::FreeRadicalSet every_item_set() {
  hostsim::FreeRadicalSet s = hostsim::free_radical_set("R-1");
  s.initiator("AIBN").catalyst("CAT").partner("PART").monomer("STY").monomer("MMA");
  s.agent("AGENT").solvent("EB").inhibitor("INH").polymer("PS");
  s.segment_of("STY", "STY-SEG").segment_of("MMA", "MMA-SEG");
  for (const auto& t : kTypes) s.reaction(t.type, t.a, t.b ? t.b : "", rate_of(t.type));
  s.efficiency("AIBN", 0.6).radicals("AIBN", 2);
  s.efficiency("CAT", "AIBN", 0.7).radicals("CAT", "AIBN", 1);
  s.init_sp_orders("STY", 1.0, 2.0, 0.5).init_sp_orders("MMA", 1.5, 1.0, 0.0);
  s.init_sp_third_base(0.25);
  // The second entry counts five parameters in the input but stores only two. Both numbers have to
  // survive packing: the given count comes back as 5 from the integer array, the stored count as 2
  // from the parameter pairs.
  s.gel_effect(3, 1, {1.0, 2.0, 3.0}).gel_effect(8, 2, {4.0, 5.0}, 5);
  s.quasi_steady_all(1).quasi_steady_live_ends(0).algebraic_live_segments(1);
  s.algebraic_live_second_moment(2);
  s.user_routine(77);
  return s;
}

// Sums elements 1 to n of a one-based array. With a single non-zero element the sum is exact, so
// the caller can compare it with EXPECT_EQ; a value that also landed in a second element changes
// the sum. The caller chooses n, which must not run past the array's extent.
double array_sum(const k::RealArray& a, i32 n) {
  double sum = 0.0;
  for (i32 e = 1; e <= n; ++e) sum += a(e);
  return sum;
}

// Every item of the set above, read through the free-radical table.
void expect_every_item(const k::ReactionItems& it) {
  // Needs nothing but the item accessor, so the same checks serve for the block header, the hook
  // offsets and plain arrays. An ASSERT in here returns from this function alone; the calling test
  // goes on with its next statement.
  auto c = [](const char* id) { return hostsim::component(id); };
  const i32 n = hostsim::ncomp();
  const std::pair<int, std::vector<const char*>> lists[] = {
      {fr::kInitiators, {"AIBN"}}, {fr::kCatalysts, {"CAT"}}, {fr::kPartners, {"PART"}},
      {fr::kMonomers, {"STY", "MMA"}}, {fr::kAgents, {"AGENT"}}, {fr::kSolvents, {"EB"}},
      {fr::kInhibitors, {"INH"}}};
  for (const auto& [word, ids] : lists) {
    const k::ItemList l = it.list(word);
    // Stops before the element loop when the count is wrong, because l(i + 1) could then ask for
    // entries the list does not have.
    ASSERT_EQ(l.size(), static_cast<i32>(ids.size())) << "word " << word;
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(l(static_cast<i32>(i + 1)), c(ids[i]));
  }
  EXPECT_EQ(it.list(fr::kMonomers).position_of(c("MMA")), 2);
  EXPECT_FALSE(it.list(fr::kMonomers).contains(c("EB")));
  EXPECT_EQ(it.single(fr::kPolymer), c("PS"));

  for (const auto& t : kTypes) {
    // kRate is indexed by the type number itself, not by type - 1. Its four words name the table
    // items whose arrays hold K0, E, V and Tref of that type.
    const auto& w = fr::kRate[static_cast<std::size_t>(t.type)];
    const Rate r = rate_of(t.type);
    const std::pair<int, double> values[] = {{w.k0, r.k0}, {w.eact, r.e}, {w.vact, r.v}, {w.tref, r.tref}};
    for (const auto& [word, v] : values) {
      const k::RealArray a = it.reals(word);
      // A pair key reads element (a - 1)·NCOMP + b, a single key reads element a. The sum below
      // therefore runs over 11·11 = 121 elements for a pair type and over 11 for a single-key
      // type.
      const double got = t.b ? double(a.pair(c(t.a), c(t.b))) : double(a(c(t.a)));
      EXPECT_EQ(got, v) << "type " << t.type << " word " << word;
      // Nothing else in the array: the one value is its whole sum.
      EXPECT_EQ(array_sum(a, t.b ? n * n : n), v) << "type " << t.type << " word " << word;
    }
  }
  EXPECT_EQ(it.ints(fr::kSegmentOfMonomer)(c("STY")), c("STY-SEG"));
  EXPECT_EQ(it.ints(fr::kSegmentOfMonomer)(c("MMA")), c("MMA-SEG"));
  // EB is no monomer of this set. Its element exists all the same, because the array runs over all
  // components, and holds 0 for "no segment".
  EXPECT_EQ(it.ints(fr::kSegmentOfMonomer)(c("EB")), 0);
  EXPECT_EQ(it.reals(fr::kInitDecEfficiency)(c("AIBN")), 0.6);
  EXPECT_EQ(it.ints(fr::kInitDecRadicals)(c("AIBN")), 2);
  EXPECT_EQ(it.reals(fr::kInitCatEfficiency).pair(c("CAT"), c("AIBN")), 0.7);
  EXPECT_EQ(it.ints(fr::kInitCatRadicals).pair(c("CAT"), c("AIBN")), 1);
  EXPECT_EQ(it.reals(fr::kInitSpOrder[0])(c("STY")), 1.0);
  EXPECT_EQ(it.reals(fr::kInitSpOrder[1])(c("STY")), 2.0);
  EXPECT_EQ(it.reals(fr::kInitSpOrder[2])(c("STY")), 0.5);
  EXPECT_EQ(it.reals(fr::kInitSpOrder[0])(c("MMA")), 1.5);
  EXPECT_EQ(it.rpack_scalar(fr::kInitSpThirdBase), 0.25);

  EXPECT_EQ(it.ints(fr::kGelSlot)(1), 3);
  EXPECT_EQ(it.ints(fr::kGelSlot)(2), 8);
  EXPECT_EQ(it.ints(fr::kGelCorrelation)(1), 1);
  EXPECT_EQ(it.ints(fr::kGelCorrelation)(2), 2);
  EXPECT_EQ(it.ints(fr::kGelParametersGiven)(1), 3);
  EXPECT_EQ(it.ints(fr::kGelParametersGiven)(2), 5);
  const k::ParameterPairs g = it.parameter_pairs(fr::kGelParameters);
  ASSERT_EQ(g.count(), 2);
  // first(i) is a position in RPACK and stored(i) the number of values from there on. A reader has
  // to stop at stored(i), not at the given count: the second entry holds just the two values 4 and
  // 5 although five were given.
  EXPECT_EQ(g.stored(1), 3);
  EXPECT_EQ(g.stored(2), 2);
  for (i32 j = 1; j <= 3; ++j) EXPECT_EQ(it.data().rpack(g.first(1) + j - 1), double(j));
  for (i32 j = 1; j <= 2; ++j) EXPECT_EQ(it.data().rpack(g.first(2) + j - 1), 3.0 + j);

  EXPECT_EQ(it.single(fr::kAllLiveQuasiSteady), 1);
  EXPECT_EQ(it.single(fr::kLiveEndsQuasiSteady), 0);
  EXPECT_EQ(it.single(fr::kLiveSegmentsAlgebraic), 1);
  EXPECT_EQ(it.single(fr::kLiveSecondMomentAlgebraic), 2);
}

TEST_F(ReactionSetTest, PackerAndAccessorsAgreeItemByItemAtTwoPlacements) {
  const hostsim::FreeRadicalSet s = every_item_set();
  // Copying before the layout call leaves s at its default placement. The two sets hold the same
  // items; the copy differs in header length, gap and shift, and in that IPACK no longer comes
  // first.
  hostsim::FreeRadicalSet moved = s;
  moved.layout({.header_words = 23, .gap = 5, .ipack_first = false, .shift = 11});
  const hostsim::PackedSet a = s.pack();
  const hostsim::PackedSet b = moved.pack();
  ASSERT_TRUE(hostsim::protocol_errors().empty());

  const auto block_a = k::ReactionSetBlock::locate(a.id);
  const auto block_b = k::ReactionSetBlock::locate(b.id);
  // Makes sure that the two placements really differ. With equal header words the second pass of
  // the loop would repeat the first and could not show an accessor that ignores the header.
  EXPECT_NE(block_a.header(6), block_b.header(6));  // IPACK at different offsets
  EXPECT_NE(block_a.header(11), block_b.header(11));
  for (const hostsim::PackedSet* set : {&a, &b}) {
    SCOPED_TRACE(set == &a ? "first placement" : "second placement");
    const auto block = k::ReactionSetBlock::locate(set->id);
    EXPECT_EQ(block.ip(), set->ip());
    // Through the header, through the hooks' K and R, and as arrays.
    expect_every_item(block.items(k::free_radical_table()));
    expect_every_item(k::ReactionItems(k::PackedData::from_hook_offsets(set->k(), set->r()),
                                       k::free_radical_table()));
    expect_every_item(k::ReactionItems(
        k::PackedData::from_arrays(set->ipack_data(), set->rpack_data()), k::free_radical_table()));

    EXPECT_EQ(block.ipack_length(), static_cast<i32>(set->ipack().size()));
    EXPECT_EQ(block.rpack_length(), static_cast<i32>(set->rpack().size()));
    EXPECT_EQ(block.set_type(), k::ReactionSetBlock::kFreeRadical);
    const auto name = block.name();
    const auto expected = trv::host::name8("R-1");
    EXPECT_EQ(name.w[0], expected.w[0]);
    EXPECT_EQ(name.w[1], expected.w[1]);
    EXPECT_EQ(block.user_routine(), 77);
    // The location is an index into the host's integer storage, not the value itself. Code that is
    // handed only the location must find the same 77 through IB.
    EXPECT_EQ(trv::host::IB(block.user_routine_location()), 77);
    const k::WorkOffsets w = block.work_offsets();
    // Stops on a wrong count because the loop below indexes the vector up to element 32. The
    // accessor counts work vectors from 1 while the std::vector starts at 0, hence kk - 1.
    ASSERT_EQ(set->work_offsets.size(), 33u);
    for (i32 kk = 1; kk <= 33; ++kk) EXPECT_EQ(w(kk), set->work_offsets[static_cast<std::size_t>(kk - 1)]);
  }
  // The packed data themselves are the same wherever they lie.
  EXPECT_EQ(a.ipack(), b.ipack());
  // Together with the IPACK comparison above this shows that the starts kept inside the packed
  // data do not count from the block: two placements would otherwise give different words.
  EXPECT_EQ(a.rpack(), b.rpack());
}

TEST_F(ReactionSetTest, WorkVectorsStartAtTheirTableElement) {
  hostsim::FreeRadicalSet s = every_item_set();
  // Vector 1 gets 7 elements and vector 29 gets 3, so their successors 2 and 30 start 7 and 3
  // elements further on. The lengths differ so that a mix-up of the real and the integer vectors
  // shows.
  s.work_length(1, 7).work_length(29, 3);
  const hostsim::PackedSet set = s.pack();
  const k::WorkOffsets w = k::ReactionSetBlock::locate(set.id).work_offsets();
  // Real vectors 1 and 2 follow one another in the real work array, integer
  // vectors 29 and 30 in the integer one.
  EXPECT_EQ(w(2) - w(1), 7);
  EXPECT_EQ(w(30) - w(29), 3);
  std::vector<double> real_work = set.real_work;
  std::vector<i32> int_work = set.int_work;
  w.vector(real_work.data(), 2)(1) = 42.0;
  // Offsets and elements both count from 1. Element 2 of vector 30 is therefore at zero-based
  // index w(30) + 2 - 2 = w(30), while element 1 of vector 2, written above, is at w(2) - 1.
  w.vector(int_work.data(), 30)(2) = 9;
  EXPECT_EQ(real_work[static_cast<std::size_t>(w(2) - 1)], 42.0);
  EXPECT_EQ(int_work[static_cast<std::size_t>(w(30))], 9);
}

TEST_F(ReactionSetTest, AListWithoutEntriesHasNoStart) {
  hostsim::FreeRadicalSet s = every_item_set();
  // Writes the two words of each list directly: a count, then a start that must not be used. With
  // a count of 0 or -3 both size() and start() return 0, which keeps a reader away from 999999,
  // while count() still returns the raw -3.
  s.opaque(fr::kSolvents, {0, 999999}).opaque(fr::kInhibitors, {-3, 999999});
  const hostsim::PackedSet set = s.pack();
  const auto it = k::ReactionSetBlock::locate(set.id).items(k::free_radical_table());
  for (int w : {fr::kSolvents, fr::kInhibitors}) {
    const k::ItemList l = it.list(w);
    EXPECT_TRUE(l.empty());
    EXPECT_EQ(l.size(), 0);
    EXPECT_EQ(l.start(), 0);
    EXPECT_FALSE(l.contains(999999));
  }
  EXPECT_EQ(it.list(fr::kInhibitors).count(), -3);
}

// The emulsion set: species, phase blocks, group constants, emulsifiers and
// scalars, read back through the emulsion table at two placements.
TEST_F(ReactionSetTest, EmulsionPackerAndAccessorsAgreeAtTwoPlacements) {
  namespace em = k::em;
  hostsim::EmulsionSet s = hostsim::emulsion_set("EM-1");
  s.initiator("AIBN").catalyst("CAT").partner("PART").monomer("STY").monomer("MMA");
  s.agent("AGENT").aqueous_only("EB").inhibitor("INH").aqueous_partner("PART");
  s.aqueous_catalyst("CAT").dispersant("EB").polymer("PS").segment_of("STY", "STY-SEG");
  s.phase_blocks(7, {1, 2});
  const i32 x = hostsim::EmulsionSet::flat_index("STY-SEG", "MMA");  // s_i + (c_j-1)·NCOMP
  // The last argument puts the constants into block 2 of group 7, which has two blocks because
  // phase_blocks named two phases. Element x of block 1 gets no value, so its K0 reads 0 and its
  // Tref reads as missing.
  s.rate(7, x, {2.0e7, 3.0e7, -1.0e-3, 333.0}, 2);
  s.rate(1, hostsim::EmulsionSet::flat_index("AIBN"), {1.0e15, 1.3e8, 0.0, 340.0});
  s.efficiency(1, c("AIBN"), 0.55).radicals(1, c("AIBN"), 2);
  // flat_index("PART", "CAT") is PART + (CAT - 1)·NCOMP, the element that pair(CAT, PART) reads
  // below. The name given first here is thus the second key of pair().
  s.second_constant(hostsim::EmulsionSet::flat_index("PART", "CAT"), {4.0, 5.0, 6.0, 7.0});
  s.no_reference_temperature(12);
  s.micelle_entry(1.0e-4, 1.0e7).particle_entry(2.0e-4, 2.0e7).desorption(3.0e-4, 3.0e7);
  s.critical_chain_length(12.0).nucleation_divisor(5.0);
  s.emulsifier("EB", 0.008, 5.0e8).emulsifier("INH", 0.01, 6.0e8);
  s.partition_coefficient("STY", 1800.0).partition_method(2).phase_split(1);
  s.gel_effect(3, 2, {0.1, 0.2});
  hostsim::EmulsionSet moved = s;
  moved.layout({.header_words = 30, .gap = 3, .ipack_first = false, .shift = 5});
  const i32 n = hostsim::ncomp();
  for (const hostsim::PackedSet& set : {s.pack(), moved.pack()}) {
    const auto it = k::ReactionSetBlock::locate(set.id).items(k::emulsion_table());
    EXPECT_EQ(it.list(em::kMonomers)(2), c("MMA"));
    EXPECT_EQ(it.list(em::kAqueousPartners)(1), c("PART"));
    EXPECT_EQ(it.single(em::kAqueousCatalyst), c("CAT"));
    EXPECT_EQ(it.single(em::kDispersant), c("EB"));
    EXPECT_EQ(it.single(em::kPolymer), c("PS"));
    EXPECT_EQ(it.ints(em::kSegmentOfMonomer)(c("STY")), c("STY-SEG"));
    const auto& g7 = em::kGroup[7];
    EXPECT_EQ(it.position_count(g7.blocks).count, 2);
    EXPECT_EQ(it.ints(g7.phases)(1), 1);
    EXPECT_EQ(it.ints(g7.phases)(2), 2);
    // Block 2 of a pair group lies NCOMP² further on.
    EXPECT_EQ(it.reals(g7.k0)(x + n * n), 2.0e7);
    EXPECT_EQ(it.reals(g7.k0)(x), 0.0);
    EXPECT_EQ(it.reals(g7.vact)(x + n * n), -1.0e-3);
    EXPECT_EQ(it.reals(g7.tref)(x + n * n), 333.0);
    EXPECT_EQ(it.reals(g7.tref)(x), hostsim::config().rmiss);  // not given: missing
    EXPECT_EQ(it.reals(em::kGroup[1].k0)(c("AIBN")), 1.0e15);
    EXPECT_EQ(it.reals(em::kGroup[1].efficiency)(c("AIBN")), 0.55);
    EXPECT_EQ(it.ints(em::kGroup[1].radicals)(c("AIBN")), 2);
    EXPECT_EQ(it.reals(em::kGroup5Second.k0).pair(c("CAT"), c("PART")), 4.0);
    EXPECT_EQ(it.reals(em::kGroup5Second.tref).pair(c("CAT"), c("PART")), 7.0);
    // A group without a reference temperature has 0 in its start word. The word is read directly
    // through position() and data(), since there is no array behind it to index.
    EXPECT_EQ(it.data().ipack(it.position(em::kGroup[12].tref)), 0);
    EXPECT_EQ(it.rpack_scalar(em::kMicelleEntryK0), 1.0e-4);
    EXPECT_EQ(it.rpack_scalar(em::kParticleEntryE), 2.0e7);
    EXPECT_EQ(it.rpack_scalar(em::kDesorptionK0), 3.0e-4);
    EXPECT_EQ(it.rpack_scalar(em::kCriticalChainLength), 12.0);
    EXPECT_EQ(it.rpack_scalar(em::kNucleationDivisor), 5.0);
    EXPECT_EQ(it.ints(em::kEmulsifiers)(2), c("INH"));
    EXPECT_EQ(it.reals(em::kEmulsifierCmc)(1), 0.008);
    // Emulsifier arrays run by position in the emulsifier list, not by component number. INH was
    // added second, so its area lies one element after the start of the array.
    const k::PositionCount areas = it.position_count(em::kEmulsifierArea);
    EXPECT_EQ(areas.count, 2);
    EXPECT_EQ(it.data().rpack(areas.position + 1), 6.0e8);
    EXPECT_EQ(it.reals(em::kPartitionCoefficients)(c("STY")), 1800.0);
    EXPECT_EQ(it.single(em::kPartitionMethod), 2);
    EXPECT_EQ(it.single(em::kPhaseSplitOption), 1);
    EXPECT_EQ(it.ints(em::kGelSlot)(1), 3);
    EXPECT_EQ(it.parameter_pairs(em::kGelParameters).count(), 1);
    EXPECT_EQ(it.data().rpack(it.parameter_pairs(em::kGelParameters).first(1) + 1), 0.2);
    EXPECT_EQ(k::ReactionSetBlock::locate(set.id).work_offsets()(71), set.work_offsets.back());
  }
}

TEST_F(ReactionSetTest, ZieglerNattaAndIonicBuildersPlaceTheirSpecies) {
  hostsim::ZieglerNattaSet zn = hostsim::ziegler_natta_set("ZN-1");
  zn.catalyst("CAT").cocatalyst("AGENT").monomer("STY").hydrogen("INH").site_former("PART");
  zn.polymer("PS").segment_of("STY", "STY-SEG").sites(2).declared(7, 1);
  // PROPAGATION of site 2, end type STY-SEG, monomer STY.
  const i32 e = ((c("STY") - 1) * 11 + (c("STY-SEG") - 1)) * 2 + 2;
  // e follows ((c2 - 1)·NCOMP + (c1 - 1))·NSITE + site with c1 = STY-SEG, c2 = STY, NCOMP = 11,
  // two sites and site 2. Below, site_pair gets c1, c2, site and the number of sites and has to
  // reach the same element.
  zn.rate(7, e, {1.0e5, 2.0e7, 1.0, 343.0}).tdb_fraction(8, 3, 0.4);
  // The PackedSet is a temporary and is gone after this statement; only its id was used. What z
  // reads later must therefore not depend on that object's lifetime.
  const auto z = k::ReactionSetBlock::locate(zn.pack().id).items(k::ziegler_natta_table());
  EXPECT_EQ(z.list(k::zn::kCatalysts)(1), c("CAT"));
  EXPECT_EQ(z.list(k::zn::kSiteFormers)(1), c("PART"));
  EXPECT_EQ(z.single(k::zn::kPolymer), c("PS"));
  EXPECT_EQ(z.ints(k::zn::kSegmentOfMonomer)(c("STY")), c("STY-SEG"));
  EXPECT_EQ(z.single(k::zn::kKind[7].count), 1);
  EXPECT_EQ(z.reals(k::zn::kKind[7].k0).site_pair(c("STY-SEG"), c("STY"), 2, 2), 1.0e5);
  EXPECT_EQ(z.reals(k::zn::kKind[7].ord).site_pair(c("STY-SEG"), c("STY"), 2, 2), 1.0);
  EXPECT_EQ(z.reals(k::zn::kKind[8].fourth)(3), 0.4);
  EXPECT_EQ(k::ReactionSetBlock::locate(zn.pack().id).set_type(), k::ReactionSetBlock::kZieglerNatta);

  hostsim::IonicSet io = hostsim::ionic_set("IO-1");
  // The letter selects a species list by its place in the alphabet: 'A' is read back from list 0
  // and 'F' from list 5.
  io.species('A', "AIBN").species('F', "EB").monomer("STY", "STY-SEG").monomer("MMA", "MMA-SEG");
  io.polymer("PS");
  const auto i = k::ReactionSetBlock::locate(io.pack().id).items(k::ionic_table());
  EXPECT_EQ(i.list(k::io::kSpeciesLists[0])(1), c("AIBN"));
  EXPECT_EQ(i.list(k::io::kSpeciesLists[5])(1), c("EB"));
  EXPECT_EQ(i.monomer_item(k::io::kMonomers).size(), 2);
  EXPECT_EQ(i.monomer_item(k::io::kMonomers)(2), c("MMA"));
  EXPECT_EQ(i.ints(k::io::kMonomerSegments)(1), c("STY-SEG"));
  EXPECT_EQ(i.single(k::io::kPolymer), c("PS"));
}

// ---------------------------------------------------------------------------
// The index rules.

TEST_F(ReactionSetTest, PairIndexKeysTheFirstComponentSlowest) {
  const i32 n = hostsim::ncomp();
  // Pins the number that the literals in the index tests rest on. With 11 components pair_index(3,
  // 5) is 2·11 + 5 = 27 and the last pair, (11, 11), is 121.
  EXPECT_EQ(n, 11);
  EXPECT_EQ(k::pair_index(1, 1), 1);
  EXPECT_EQ(k::pair_index(3, 5), 2 * 11 + 5);
  EXPECT_EQ(k::pair_index(n, n), n * n);
  // Arrays over single components use the component alone, never NCOMP.
  hostsim::FreeRadicalSet s = hostsim::free_radical_set("R-2");
  s.init_dec("INH", {5.0, 0.0, 0.0, 1.0});
  const auto it = k::ReactionSetBlock::locate(s.pack().id).items(k::free_radical_table());
  EXPECT_EQ(it.reals(fr::kRate[1].k0)(c("INH")), 5.0);
  EXPECT_EQ(it.reals(fr::kRate[1].k0).start() + c("INH") - 1,
            it.data().ipack(it.position(fr::kRate[1].k0)) + c("INH") - 1);
}

TEST_F(ReactionSetTest, PerSitePairIndexKeysTheSecondSpeciesSlowestThenTheFirstThenTheSite) {
  // ((c2-1)·NCOMP + (c1-1))·NSITE + site, NCOMP = 11, NSITE = 3.
  EXPECT_EQ(k::site_pair_index(2, 4, 3, 3), ((4 - 1) * 11 + (2 - 1)) * 3 + 3);
  // The index above works out as (33 + 1)·3 + 3 = 105. With all keys at 1 the result has to be 1,
  // not 0, since the packed arrays are one-based. site_index follows the same pattern without the
  // second species: (2 - 1)·3 + 3 = 6.
  EXPECT_EQ(k::site_pair_index(1, 1, 1, 3), 1);
  EXPECT_EQ(k::site_index(2, 3, 3), 6);
  EXPECT_EQ(k::site_index(1, 1, 4), 1);
  // A Ziegler-Natta K0 packed at the hand-computed element reads back.
  const i32 cat = c("CAT"), mon = c("STY"), nsite = 3, site = 2;
  hostsim::ReactionSet zn = hostsim::ziegler_natta_set("ZN-1");
  const int k0 = k::zn::kKind[5].k0;  // ACT-MON by (catalyst, monomer)
  // Sizes the array for every pair at every site, 11·11·3 = 363 elements, so that the swapped key
  // read at the end also lies inside it and gives 0 instead of a neighbour's value.
  zn.extent(k0, 11 * 11 * nsite);
  zn.real(k0, ((mon - 1) * 11 + (cat - 1)) * nsite + site, 3.5);
  const auto it = k::ReactionSetBlock::locate(zn.pack().id).items(k::ziegler_natta_table());
  EXPECT_EQ(it.reals(k0).site_pair(cat, mon, site, nsite), 3.5);
  EXPECT_EQ(it.reals(k0).site_pair(mon, cat, site, nsite), 0.0);
}

TEST_F(ReactionSetTest, IonicMonomerItemCountsTwoWordsAfterItsEntries) {
  hostsim::ReactionSet io = hostsim::ionic_set("IO-1");
  io.list(k::io::kMonomers, {c("STY"), c("MMA")});
  io.integer(k::io::kMonomerSegments, 1, c("STY-SEG")).integer(k::io::kMonomerSegments, 2, c("MMA-SEG"));
  const hostsim::PackedSet set = io.pack();
  const auto it = k::ReactionSetBlock::locate(set.id).items(k::ionic_table());
  const k::ItemList m = it.monomer_item(k::io::kMonomers);
  ASSERT_EQ(m.size(), 2);
  EXPECT_EQ(m(1), c("STY"));
  EXPECT_EQ(m(2), c("MMA"));
  EXPECT_EQ(set.ipack_at(18), 2);
  EXPECT_EQ(it.ints(k::io::kMonomerSegments)(2), c("MMA-SEG"));
}

// ---------------------------------------------------------------------------
// A set that uses every item of its table lies inside its packed lengths:
// every fixed position, every list's entries, every array.

struct ModelCase {
  const char* name;
  hostsim::ReactionSet (*make)(const std::string&);
  std::span<const k::LayoutItem> items;
  k::LayoutTable (*table)();
};

void PrintTo(const ModelCase& m, std::ostream* os) { *os << m.name; }

// The model-specific builders return types of their own, and a pointer to such a function does not
// convert to the pointer type in ModelCase. This wrapper converts the returned set instead, and
// gives one function of the right type per builder. step_growth_set is used without it because its
// signature already fits.
template <auto Make>
hostsim::ReactionSet generic(const std::string& n) {
  return Make(n);
}

class EveryItemTest : public ::testing::TestWithParam<ModelCase> {
 protected:
  void SetUp() override {
    hostsim::reset();
    for (const char* id : {"A", "B", "C", "D"}) hostsim::add_component(id, 50.0);
    TRV_MLCIPP();
  }
};

TEST_P(EveryItemTest, EveryItemLiesInsideThePackedLengths) {
  const ModelCase& m = GetParam();
  hostsim::ReactionSet s = m.make("ALL");
  // Four components give 16 pairs. Each array is packed with this extent even if its item is keyed
  // by one component, so the bounds below are checked for the larger of the two sizes.
  const i32 npairs = hostsim::ncomp() * hostsim::ncomp();
  for (const auto& it : m.items) {
    switch (it.shape) {
      case k::Shape::Single: s.single(it.word, 1); break;
      case k::Shape::List:
      case k::Shape::MonomerItem: s.list(it.word, {1, 2, 3}); break;
      case k::Shape::RealArray: s.real(it.word, 1, 1.0).extent(it.word, npairs); break;
      case k::Shape::IntArray: s.integer(it.word, 1, 1).extent(it.word, npairs); break;
      case k::Shape::PositionCount: s.counted_reals(it.word, {1.0, 2.0}, 2); break;
      case k::Shape::RpackScalar: s.rpack_scalar(it.word, 1.0); break;
      default: break;
    }
  }
  const hostsim::PackedSet set = s.pack();
  const auto block = k::ReactionSetBlock::locate(set.id);
  const auto items = block.items(m.table());
  const i32 L = block.ipack_length(), RL = block.rpack_length();
  std::set<i32> rpack_used;
  // Enters each RPACK position an item covers into one shared set. insert() reports false for a
  // position already there, so two overlapping items fail: after an array at 1 to 16, an item
  // starting at 16 fails at position 16.
  auto claim = [&](i32 from, i32 n, int word) {
    for (i32 j = from; j < from + n; ++j)
      EXPECT_TRUE(rpack_used.insert(j).second) << m.name << " word " << word << " RPACK(" << j << ")";
  };
  for (const auto& it : m.items) {
    const auto f = k::footprint(it.shape);
    // The offsets count from the item's position and cover the IPACK words that its shape
    // occupies. Checking them one by one also catches an item whose first word fits but whose
    // later word lies past the end.
    for (int o = 0; o < f.count; ++o) EXPECT_LE(it.position + f.offset[o], L) << m.name << " word " << it.word;
    switch (it.shape) {
      case k::Shape::List: {
        const k::ItemList l = items.list(it.word);
        EXPECT_EQ(l.size(), 3);
        EXPECT_GT(l.start(), 0);
        EXPECT_LE(l.start() + 2, L) << m.name << " word " << it.word;
        break;
      }
      case k::Shape::RealArray: {
        const i32 r = items.reals(it.word).start();
        EXPECT_GE(r, 1);
        EXPECT_LE(r + npairs - 1, RL) << m.name << " word " << it.word;
        claim(r, npairs, it.word);
        EXPECT_EQ(items.reals(it.word)(1), 1.0);
        break;
      }
      // Nothing is claimed here: the set of used positions is for RPACK, while integer arrays lie
      // in IPACK, where just their bounds are checked.
      case k::Shape::IntArray: {
        const i32 q = items.ints(it.word).start();
        EXPECT_GE(q, 1);
        EXPECT_LE(q + npairs - 1, L) << m.name << " word " << it.word;
        EXPECT_EQ(items.ints(it.word)(1), 1);
        break;
      }
      // The position of this shape is itself an index into RPACK, with no start word in IPACK in
      // between. Hence it is compared with RL and claimed directly.
      case k::Shape::RpackScalar:
        EXPECT_LE(it.position, RL);
        claim(it.position, 1, it.word);
        EXPECT_EQ(items.rpack_scalar(it.word), 1.0);
        break;
      case k::Shape::PositionCount: {
        const k::PositionCount pc = items.position_count(it.word);
        EXPECT_EQ(pc.count, 2);
        EXPECT_LE(pc.position + 1, RL);
        claim(pc.position, 2, it.word);
        break;
      }
      default:
        break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllModels, EveryItemTest,
    ::testing::Values(
        ModelCase{"free_radical", generic<hostsim::free_radical_set>, k::kFreeRadicalItems,
                  k::free_radical_table},
        ModelCase{"emulsion", generic<hostsim::emulsion_set>, k::kEmulsionItems, k::emulsion_table},
        ModelCase{"ziegler_natta", generic<hostsim::ziegler_natta_set>, k::kZieglerNattaItems,
                  k::ziegler_natta_table},
        ModelCase{"ionic", generic<hostsim::ionic_set>, k::kIonicItems, k::ionic_table},
        ModelCase{"step_growth", hostsim::step_growth_set, k::kStepGrowthItems, k::step_growth_table},
        ModelCase{"segment_based", generic<hostsim::segment_based_set>, k::kSegmentBasedItems,
                  k::segment_based_table}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
