// The six layout tables: invariants computed from the item descriptions
// (which catch a mistyped word or position), the positions the models rely
// on, and the fillers.
#include "kinetics/framework/layout_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "host/vantry.h"
#include "hostsim/hostsim.h"

namespace {

namespace k = trv::kinetics;
using k::LayoutItem;
using k::Shape;

// The tables in this library's own storage, as they are when the library is
// loaded, before any test has run a filler.
const bool kOwnTablesZeroAtLoad = [] {
  // The free radical table is left out because its words live in the host's own area, VNT_CRXNFR.
  // The other five are read word by word, words counting from 1, and a single non-zero word makes
  // the result false. The initialiser runs before main, so no test body has started yet.
  for (const k::LayoutTable& t : {k::emulsion_table(), k::ziegler_natta_table(), k::ionic_table(),
                                  k::step_growth_table(), k::segment_based_table()})
    for (int w = 1; w <= t.size(); ++w)
      if (t.position(w) != 0) return false;
  return true;
}();

// One parameter of the suite: a table's item descriptions beside the words its filler must store.
// Cases are built while gtest collects its parameters, before any test body runs, so a case holds
// a function that fetches the live table and not the table's contents at that moment.
struct TableCase {
  std::string name;
  std::span<const LayoutItem> items;
  int words;
  // Words that must have no item description. An entry here changes the expected number of items
  // for that word from 1 to 0; the ionic table is the one case with such a word.
  std::vector<int> unwritten;
  k::LayoutTable (*live)();
  // Carries no length of its own. It must point at no fewer values than the words field says,
  // because the filler test reads expected[0] up to expected[words - 1].
  const k::i32* expected;
};

// The items and expected words are views of constants declared with the tables, so copying a case
// copies no table data.
std::vector<TableCase> all_tables() {
  return {
      {"free radical", k::kFreeRadicalItems, k::fr::kWords, {}, k::free_radical_table,
       k::kFreeRadicalWords.data()},
      {"emulsion", k::kEmulsionItems, k::em::kWords, {}, k::emulsion_table,
       k::kEmulsionWords.data()},
      {"Ziegler-Natta", k::kZieglerNattaItems, k::zn::kWords, {}, k::ziegler_natta_table,
       k::kZieglerNattaWords.data()},
      {"ionic", k::kIonicItems, k::io::kWords, {k::io::kUnwritten}, k::ionic_table,
       k::kIonicWords.data()},
      {"step growth", k::kStepGrowthItems, k::sg::kWords, {}, k::step_growth_table,
       k::kStepGrowthWords.data()},
      {"segment based", k::kSegmentBasedItems, k::sb::kWords, {}, k::segment_based_table,
       k::kSegmentBasedWords.data()},
  };
}

// gtest finds this overload by argument-dependent lookup when it prints a parameter. Without it a
// struct that has no stream operator is printed as raw bytes.
void PrintTo(const TableCase& t, std::ostream* os) { *os << t.name; }

// Linear search for the first item of a word; null when no item describes it. Several tests
// dereference the result at once, so they may pass only words that have a description. Tests that
// look for a gap compare with nullptr instead.
const LayoutItem* find(std::span<const LayoutItem> items, int word) {
  for (const auto& it : items)
    if (it.word == word) return &it;
  return nullptr;
}

class LayoutTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(LayoutTables, EveryWordIsDescribedOnceExceptTheUnwritten) {
  const TableCase& t = GetParam();
  std::map<int, int> seen;
  for (const auto& it : t.items) {
    EXPECT_GE(it.word, 1) << t.name;
    EXPECT_LE(it.word, t.words) << t.name;
    ++seen[it.word];
  }
  // Reading seen[w] for a word that no item named inserts a zero, so a missing word shows as 0 and
  // a doubled one as 2. In the ionic table word 14 must come out as 0 and its neighbours 13 and 15
  // as 1.
  for (int w = 1; w <= t.words; ++w) {
    const bool unwritten = std::count(t.unwritten.begin(), t.unwritten.end(), w) > 0;
    EXPECT_EQ(seen[w], unwritten ? 0 : 1) << t.name << " word " << w;
  }
}

TEST_P(LayoutTables, WordOneIsTheFlagAndEveryOtherWordAPosition) {
  const TableCase& t = GetParam();
  const LayoutItem* flag = find(t.items, 1);
  // Fatal, because the next two checks dereference the pointer.
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->shape, Shape::Flag);
  EXPECT_EQ(flag->position, 1);
  for (const auto& it : t.items)
    if (it.word != 1) {
      EXPECT_NE(it.shape, Shape::Flag) << t.name << " word " << it.word;
      // An unfilled or unwritten word holds 0, so a described position has to be at least 1 to be
      // told apart from it.
      EXPECT_GE(it.position, 1) << t.name << " word " << it.word;
    }
}

// No two items share an IPACK word: lists and two-word items take two words,
// single values and array positions one.  A second word naming an earlier
// word's position (Alias) is the only sharing allowed, and it must name one.
TEST_P(LayoutTables, NoTwoItemsOverlapInIpack) {
  const TableCase& t = GetParam();
  std::map<int, int> owner;  // IPACK position -> word
  for (const auto& it : t.items) {
    // The footprint gives offsets from the item's position, not just a length, because an item
    // need not be contiguous: the ionic monomer item sits at 16 with its count at 18, while 17
    // belongs to another word. Shapes that own no IPACK word need a count of 0 here. Free radical
    // words 1, 2 and 108 all have position 1, and only word 2 may claim IPACK(1).
    const auto f = k::footprint(it.shape);
    for (int o = 0; o < f.count; ++o) {
      const int at = it.position + f.offset[o];
      // On a clash emplace leaves the first entry in place and returns it with fresh false, so
      // pos->second names the word that claimed the position earlier.
      auto [pos, fresh] = owner.emplace(at, it.word);
      EXPECT_TRUE(fresh) << t.name << ": words " << pos->second << " and " << it.word
                         << " both take IPACK(" << at << ")";
    }
  }
  // A second pass, so that owner is complete and an Alias may be listed before the item it shares.
  // The owner's word number must be the smaller of the two.
  for (const auto& it : t.items)
    if (it.shape == Shape::Alias) {
      auto o = owner.find(it.position);
      ASSERT_NE(o, owner.end()) << t.name << " word " << it.word << " names no item";
      EXPECT_LT(o->second, it.word) << t.name;
    }
  // RPACK positions are numbered apart from IPACK positions, so they get a set of their own:
  // RPACK(1) and IPACK(1) may both be taken.
  std::set<int> rpack;
  for (const auto& it : t.items)
    if (it.shape == Shape::RpackScalar) {
      EXPECT_TRUE(rpack.insert(it.position).second) << t.name << " RPACK(" << it.position << ")";
    }
}

TEST_P(LayoutTables, FillerStoresTheDescribedValuesAndRefillingChangesNothing) {
  const TableCase& t = GetParam();
  // Starts from a host area whose filled flag is 0 again, so the free radical case sees a real
  // first fill even if an earlier test has already filled it.
  hostsim::reset();
  TRV_MLCIPP();
  const k::LayoutTable live = t.live();
  ASSERT_EQ(live.size(), t.words);
  EXPECT_TRUE(live.filled()) << t.name;
  // Has to be a copy. The words() pointer leads into the table itself, so comparing through it
  // after the second fill would compare the table with itself.
  std::vector<k::i32> first(live.words(), live.words() + t.words);
  // Covers words without an item too: ionic word 14 is expected to read 0. The loop over the items
  // that follows skips that word, since nothing describes it.
  for (int w = 1; w <= t.words; ++w) EXPECT_EQ(live.position(w), t.expected[w - 1]) << t.name << " word " << w;
  for (const auto& it : t.items) EXPECT_EQ(live.position(it.word), it.position) << t.name;
  TRV_MLCIPP();
  EXPECT_EQ(std::vector<k::i32>(live.words(), live.words() + t.words), first) << t.name;
}

INSTANTIATE_TEST_SUITE_P(AllSix, LayoutTables, ::testing::ValuesIn(all_tables()),
                         [](const auto& info) {
                           // gtest allows only letters, digits and underscores in a parameterised
                           // test's name, so "Ziegler-Natta" becomes Ziegler_Natta and "free
                           // radical" becomes free_radical. A new table name with other
                           // punctuation needs its characters added here.
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (c == ' ' || c == '-') c = '_';
                           return n;
                         });

TEST(LayoutTablesAtLoad, TheLibrarysOwnTablesAreZeroBeforeTheirFirstFill) {
  // Looks at the value saved at load time. Reading the tables here would depend on which tests had
  // run before this one.
  EXPECT_TRUE(kOwnTablesZeroAtLoad);
}

TEST(LayoutTablesFill, IonicWord14IsNeverWritten) {
  TRV_MLCIPP();
  TRV_MLCIPP();
  k::IOCIPP();
  // Still zero after two full fills and one direct call of the ionic filler. The neighbours, 13 at
  // 17 and 15 at 19, show that the filler did run, so the zero is not that of an untouched table.
  EXPECT_EQ(k::ionic_table().position(k::io::kUnwritten), 0);
  EXPECT_EQ(k::ionic_table().position(13), 17);
  EXPECT_EQ(k::ionic_table().position(15), 19);
}

TEST(LayoutTablesFill, TheFreeRadicalFillerWritesItsWordsOfTheHostAreaAndNothingElse) {
  hostsim::reset();
  // Marks every word past the table's end. The index is zero-based, so i = kWords is the first
  // word outside the table. No table value is negative, so -7 cannot be mistaken for something the
  // filler stored.
  for (int i = k::fr::kWords; i < 1024; ++i) VNT_CRXNFR[i] = -7;
  EXPECT_EQ(VNT_CRXNFR[0], 0);  // the host's area before the fill
  k::FRCIPP();
  EXPECT_EQ(VNT_CRXNFR[0], 1);
  for (int w = 1; w <= k::fr::kWords; ++w) EXPECT_EQ(VNT_CRXNFR[w - 1], k::kFreeRadicalWords[w - 1]);
  // Fatal, so that a filler running past its end reports the first damaged word and not one
  // failure for each of the words behind it.
  for (int i = k::fr::kWords; i < 1024; ++i) ASSERT_EQ(VNT_CRXNFR[i], -7) << "word " << i + 1;
}

TEST(LayoutTablesFill, TheEmulsionTableIsTheExportedArea) {
  TRV_MLCIPP();
  // Compares addresses, not contents: the accessor must hand out the exported array itself, so
  // that a fill through the library is what a reader of TRV_CRXNEM sees.
  EXPECT_EQ(k::emulsion_table().words(), TRV_CRXNEM);
  EXPECT_EQ(TRV_CRXNEM[0], 1);
  EXPECT_EQ(TRV_CRXNEM[209], 210);  // group 4's TREF word 210 holds 210
}

// ---------------------------------------------------------------------------
// The values the models rely on.

TEST(FreeRadicalLayout, Word108IsAnRpackPositionAndEveryOtherWordAnIpackPositionUpTo171) {
  for (const auto& it : k::kFreeRadicalItems) {
    if (it.word == 1) continue;
    // The one word whose value counts in RPACK. Its position 1 is also the IPACK position of the
    // initiator list, and the shape alone tells the two apart.
    if (it.word == k::fr::kInitSpThirdBase) {
      EXPECT_EQ(it.shape, Shape::RpackScalar);
      EXPECT_EQ(it.position, 1);
      continue;
    }
    EXPECT_NE(it.shape, Shape::RpackScalar) << "word " << it.word;
    EXPECT_GE(it.position, 1);
    EXPECT_LE(it.position, 171) << "word " << it.word;
  }
  EXPECT_EQ(k::kFreeRadicalWords[k::fr::kSegmentOfMonomer - 1], 171);
}

TEST(FreeRadicalLayout, SpeciesListsStepByTwoAndThePolymerFollows) {
  const int lists[] = {k::fr::kInitiators, k::fr::kCatalysts, k::fr::kPartners, k::fr::kMonomers,
                       k::fr::kAgents,     k::fr::kSolvents,  k::fr::kInhibitors};
  // Each list takes two words, its count and the start of its entries, so list i begins at 1 + 2i:
  // the first at 1, the seventh at 13. That one ends at 14, which puts the polymer at 15.
  for (int i = 0; i < 7; ++i) {
    const LayoutItem* it = find(k::kFreeRadicalItems, lists[i]);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->shape, Shape::List);
    EXPECT_EQ(it->position, 1 + 2 * i);
  }
  EXPECT_EQ(find(k::kFreeRadicalItems, k::fr::kPolymer)->shape, Shape::Single);
  EXPECT_EQ(find(k::kFreeRadicalItems, k::fr::kPolymer)->position, 15);
}

// The named words and the item descriptions are written separately: each
// named word must describe an item of the shape its readers take it for.
TEST(FreeRadicalLayout, NamedWordsHaveTheShapesTheirReadersExpect) {
  auto shape = [](int w) { return find(k::kFreeRadicalItems, w)->shape; };
  std::set<int> rate_words;
  for (int type = 1; type <= k::fr::kTypes; ++type) {
    const auto& r = k::fr::kRate[type];
    for (int w : {r.k0, r.eact, r.vact, r.tref}) {
      EXPECT_EQ(shape(w), Shape::RealArray) << "type " << type << " word " << w;
      // One set serves all the types, so a word copied from one type's row into another's is
      // caught even though its shape is right.
      EXPECT_TRUE(rate_words.insert(w).second) << "word " << w << " used twice";
    }
    EXPECT_EQ(r.tref, 129 + type);  // TREF words 130 .. 143 in type order
  }
  EXPECT_EQ(shape(k::fr::kInitDecEfficiency), Shape::RealArray);
  EXPECT_EQ(shape(k::fr::kInitCatEfficiency), Shape::RealArray);
  EXPECT_EQ(shape(k::fr::kInitDecRadicals), Shape::IntArray);
  EXPECT_EQ(shape(k::fr::kInitCatRadicals), Shape::IntArray);
  for (int w : k::fr::kInitSpOrder) EXPECT_EQ(shape(w), Shape::RealArray);
  for (int w : {k::fr::kGelSlot, k::fr::kGelCorrelation, k::fr::kGelParametersGiven})
    EXPECT_EQ(shape(w), Shape::IntArray);
  // The gel-effect pairs hold their position before their count.
  EXPECT_EQ(shape(k::fr::kGelParameters), Shape::PositionCount);
  // Walks the quasi-steady and algebraic switches as a run, which relies on their word numbers
  // being consecutive and in this order.
  for (int w = k::fr::kAllLiveQuasiSteady; w <= k::fr::kLiveSecondMomentAlgebraic; ++w)
    EXPECT_EQ(shape(w), Shape::Single);
  EXPECT_EQ(shape(k::fr::kSegmentOfMonomer), Shape::IntArray);
}

TEST(EmulsionLayout, ElevenWordsAreRpackPositionsAndTheRestIpackPositions) {
  const std::map<int, int> rpack = {{123, 1}, {145, 4}, {146, 5}, {148, 6}, {149, 7}, {151, 8},
                                    {152, 9}, {154, 10}, {155, 11}, {164, 2}, {165, 3}};
  for (const auto& it : k::kEmulsionItems) {
    if (it.word == 1) continue;
    auto r = rpack.find(it.word);
    if (r != rpack.end()) {
      EXPECT_EQ(it.shape, Shape::RpackScalar) << "word " << it.word;
      EXPECT_EQ(it.position, r->second) << "word " << it.word;
    } else {
      EXPECT_NE(it.shape, Shape::RpackScalar) << "word " << it.word;
    }
  }
  EXPECT_EQ(k::kEmulsionWords[210 - 1], 210);
}

TEST(EmulsionLayout, NamedGroupWordsHaveTheShapesTheirReadersExpect) {
  auto shape = [](int w) { return find(k::kEmulsionItems, w)->shape; };
  // Groups count from 1, so element 0 is skipped. Group 5 has a second set of constants, which is
  // appended so that it goes through the same checks.
  std::vector<k::em::GroupWords> groups(k::em::kGroup.begin() + 1, k::em::kGroup.end());
  groups.push_back(k::em::kGroup5Second);
  std::set<int> used;
  for (const auto& g : groups) {
    for (int w : {g.k0, g.eact, g.vact, g.tref, g.efficiency}) {
      // Word 0 stands for an item the group does not have, such as an efficiency in a group that
      // takes none. It has no description, so looking up its shape would dereference null.
      if (w == 0) continue;
      EXPECT_EQ(shape(w), Shape::RealArray) << "word " << w;
      EXPECT_TRUE(used.insert(w).second) << "word " << w;
    }
    for (int w : {g.phases, g.radicals}) {
      if (w == 0) continue;
      EXPECT_EQ(shape(w), Shape::IntArray) << "word " << w;
      EXPECT_TRUE(used.insert(w).second) << "word " << w;
    }
    if (g.blocks != 0) { EXPECT_EQ(shape(g.blocks), Shape::PositionCount) << "word " << g.blocks; }
  }
  // TREF words of groups 1 to 16 (group 5's two constants: 211, 212).
  EXPECT_EQ(k::em::kGroup[1].tref, 194);
  // Groups 4 and 5 have their TREF words at 210 to 212, so the other fourteen groups fill 194 to
  // 207 exactly.
  EXPECT_EQ(k::em::kGroup[16].tref, 207);
  for (int w : {k::em::kInitiators, k::em::kMonomers, k::em::kAqueousOnly, k::em::kAqueousPartners})
    EXPECT_EQ(shape(w), Shape::List);
  EXPECT_EQ(shape(k::em::kGelParameters), Shape::PositionCount);
  EXPECT_EQ(shape(k::em::kEmulsifierArea), Shape::PositionCount);
  EXPECT_EQ(shape(k::em::kSegmentOfMonomer), Shape::IntArray);
  EXPECT_EQ(k::kEmulsionWords[k::em::kSegmentOfMonomer - 1], 234);
}

TEST(ZieglerNattaLayout, KindWordsAndTheirEdges) {
  auto shape = [](int w) { return find(k::kZieglerNattaItems, w)->shape; };
  for (int kind = 1; kind <= k::zn::kKinds; ++kind) {
    const auto& kw = k::zn::kKind[kind];
    // Kind 29 has no count word and holds 0 here. The braces keep the macro's own if/else from
    // pairing with this if.
    if (kw.count != 0) { EXPECT_EQ(shape(kw.count), Shape::Single) << "kind " << kind; }
    for (int w : {kw.k0, kw.eact, kw.ord, kw.tref}) EXPECT_EQ(shape(w), Shape::RealArray) << kind;
    // Only kinds 8 to 15 have a fourth real array; elsewhere the field must be 0, which marks it
    // as absent.
    if (kind >= 8 && kind <= 15)
      EXPECT_EQ(shape(kw.fourth), Shape::RealArray) << "kind " << kind;
    else
      EXPECT_EQ(kw.fourth, 0) << "kind " << kind;
    if (kind <= 27) { EXPECT_EQ(kw.tref, 207 + kind) << "kind " << kind; }
  }
  // Kind 28's TREF word lies before those of kinds 1 to 27.
  EXPECT_EQ(k::zn::kKind[28].tref, 207);
  EXPECT_EQ(k::zn::kKind[29].count, 0);
  // Words 21 and 155 are both count words; 156, right after kind 21's count, its K0.
  EXPECT_EQ(k::zn::kKind[2].count, 21);
  EXPECT_EQ(k::zn::kKind[21].count, 155);
  // Other kinds, such as 20 with count word 149 and K0 word 151, have a word between the two. Kind
  // 21 does not, so stepping two words from the count would land on its EACT. Take care not to mix
  // up kind 21 with word 21, the count word of kind 2.
  EXPECT_EQ(k::zn::kKind[21].k0, 156);
  EXPECT_EQ(k::kZieglerNattaWords[155 - 1], 206);
  EXPECT_EQ(k::kZieglerNattaWords[156 - 1], 207);
  // Words 1 to 4 are 1, 1, 2, 1.
  EXPECT_EQ(std::vector<k::i32>(k::kZieglerNattaWords.begin(), k::kZieglerNattaWords.begin() + 4),
            (std::vector<k::i32>{1, 1, 2, 1}));
  for (int w : {k::zn::kCatalysts, k::zn::kCocatalysts, k::zn::kMonomers, k::zn::kAgents,
                k::zn::kSolvents, k::zn::kPoisons, k::zn::kPoisoningProducts, k::zn::kHydrogen,
                k::zn::kDonors, k::zn::kTdbSegments, k::zn::kSiteFormers})
    EXPECT_EQ(shape(w), Shape::List) << "word " << w;
  EXPECT_EQ(shape(k::zn::kPolymer), Shape::Single);
  EXPECT_EQ(k::kZieglerNattaWords[k::zn::kSegmentOfMonomer - 1], 263);
}

TEST(IonicLayout, MonomerItemsAndSpeciesLists) {
  auto item = [](int w) { return *find(k::kIonicItems, w); };
  // The species lists start at IPACK(3), not at 1 as in the free radical table: 3, 5 and so on to
  // 13, which ends at 14, just before the polymer at 15.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(item(k::io::kSpeciesLists[i]).shape, Shape::List);
    EXPECT_EQ(item(k::io::kSpeciesLists[i]).position, 3 + 2 * i);
  }
  EXPECT_EQ(item(k::io::kPolymer).position, 15);
  // Monomer entries from IPACK(16), count at IPACK(18); segments from IPACK(17).
  EXPECT_EQ(item(k::io::kMonomers).shape, Shape::MonomerItem);
  EXPECT_EQ(item(k::io::kMonomers).position, 16);
  EXPECT_EQ(item(k::io::kMonomerSegments).position, 17);
  EXPECT_EQ(find(k::kIonicItems, k::io::kUnwritten), nullptr);
  EXPECT_EQ(k::kIonicWords[k::io::kUnwritten - 1], 0);
}

TEST(StepGrowthLayout, TheWordsTheEntryRestoresEqualWhatTheFillerGives) {
  const auto& w = k::kStepGrowthWords;
  // Word numbers count from 1, array elements from 0.
  auto p = [&](int word) { return w[static_cast<std::size_t>(word - 1)]; };
  // These six words point inside items that other words locate. With p(11) = 17, p(5) = 4, p(7) =
  // 8 and p(15) = 27, the sums are 19, 21, 5, 6, 9 and 31. Moving one of those four base words
  // means moving its dependants with it.
  EXPECT_EQ(p(37), p(11) + 2);
  EXPECT_EQ(p(38), p(11) + 4);
  EXPECT_EQ(p(39), p(5) + 1);
  EXPECT_EQ(p(40), p(5) + 2);
  EXPECT_EQ(p(41), p(7) + 1);
  EXPECT_EQ(p(42), p(15) + 4);
  EXPECT_EQ((std::vector<k::i32>{p(37), p(38), p(39), p(40), p(41), p(42)}),
            (std::vector<k::i32>{19, 21, 5, 6, 9, 31}));
}

// The values of words 2 onward, as the neighbouring models' readers list
// them, written down apart from the item descriptions.
TEST(StepGrowthLayout, ValuesInWordOrder) {
  const std::vector<k::i32> expected = {1,  2,  3,  4,  7,  8,  11, 13, 15, 17, 22, 24,
                                        26, 27, 32, 33, 35, 36, 37, 58, 59, 60, 61, 49,
                                        50, 51, 55, 40, 41, 42, 44, 45, 46, 47, 39, 19,
                                        21, 5,  6,  9,  31, 66, 63, 62, 64, 54, 30};
  // Word 1 is skipped, so element 0 of the expected list is word 2. Comparing whole vectors also
  // checks the length: 47 values for 48 words.
  EXPECT_EQ(std::vector<k::i32>(k::kStepGrowthWords.begin() + 1, k::kStepGrowthWords.end()), expected);
}

TEST(SegmentBasedLayout, ValuesInWordOrder) {
  // The 1, 2 and 3 that break the rising order are words 13, 15 and 16, which count in RPACK; the
  // 17 among them, word 14, counts in IPACK.
  const std::vector<k::i32> expected = {4,  5,  6,  8,  10, 11, 12, 13, 14, 15, 16, 1,
                                        17, 2,  3,  18, 20, 22, 23, 24, 25, 27, 28, 29,
                                        31, 33, 35, 37, 39, 41, 43, 45, 47, 49};
  EXPECT_EQ(std::vector<k::i32>(k::kSegmentBasedWords.begin() + 1, k::kSegmentBasedWords.end()),
            expected);
}

TEST(SegmentBasedLayout, Words13To16MixRpackAndIpackPositions) {
  auto item = [](int w) { return *find(k::kSegmentBasedItems, w); };
  EXPECT_EQ(item(k::sb::kReferenceTemperature).shape, Shape::RpackScalar);
  EXPECT_EQ(item(k::sb::kReferenceTemperature).position, 1);
  EXPECT_EQ(item(15).shape, Shape::RpackScalar);
  EXPECT_EQ(item(16).shape, Shape::RpackScalar);
  EXPECT_EQ(item(14).shape, Shape::Opaque);
  EXPECT_EQ(item(14).position, 17);
  EXPECT_EQ(item(k::sb::kStoicMatrix).shape, Shape::PositionCount);
  EXPECT_EQ(item(k::sb::kPolymer).position, 31);
}

}  // namespace
