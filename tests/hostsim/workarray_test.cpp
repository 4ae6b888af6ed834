// Self-tests of the emulated host: the conventions every library routine
// relies on when it reads the work array.
#include <gtest/gtest.h>

#include <cstring>

#include "host/corvik.h"
#include "host/felgra.h"
#include "host/wendal.h"
#include "hostsim/hostsim.h"

using trv::host::B;
using trv::host::IB;

// Each test starts on a freshly reset host, and TearDown fails it if the host recorded any
// protocol error, so misuse is caught even where the body checks nothing about it. Tests allocate
// by label, reach storage through the returned location, and look the location up again when a
// block may have moved.
class WorkArray : public ::testing::Test {
 protected:
  void SetUp() override { hostsim::reset(); }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
};

TEST_F(WorkArray, IntegersAndRealsShareStorageWithoutAliasingTrouble) {
  std::int32_t label = 0, loc = 0;
  WDL_ALLOCR(4, label, loc);
  // B and IB both count from 1 over the same bytes, so B(loc+1) starts at byte 8·loc, where
  // IB(2·loc+1) starts too. With loc = 10, B(11) fills bytes 80 to 87, which are IB(21) and
  // IB(22).
  B(loc + 1) = 1.5;
  // The same bytes read as two integer words: IB(2L+1), IB(2L+2).
  const std::int32_t lo = IB(2 * loc + 1), hi = IB(2 * loc + 2);
  double back;
  std::int32_t w[2] = {lo, hi};
  // The halves are joined by copying bytes; reading the integer pair through a double pointer
  // would break the language's aliasing rules.
  std::memcpy(&back, w, 8);
  EXPECT_EQ(back, 1.5);
  // The opposite direction: two integer writes must show up as one real, here B(loc+2).
  IB(2 * loc + 3) = w[0];
  IB(2 * loc + 4) = w[1];
  EXPECT_EQ(static_cast<double>(B(loc + 2)), 1.5);
}

TEST_F(WorkArray, OffsetConventionsOfTheThreeBlockKinds) {
  std::int32_t li = 0, lr = 0, x = 0, label = 0, L = 0;
  WDL_ALLOCI(5, label, L);
  EXPECT_EQ(WDL_LOCATI(label), L);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(static_cast<std::int32_t>(IB(L + k)), 0);  // zero-filled
  IB(L) = 4;  // word 0: the count
  // in_live_block takes a zero-based byte offset and a length, while IB counts from 1, hence the L
  // - 1. The five words are IB(L) to IB(L+4), so IB(L+5) must fall outside.
  EXPECT_TRUE(hostsim::in_live_block(4 * (L - 1), 4));
  EXPECT_TRUE(hostsim::in_live_block(4 * (L + 4 - 1), 4));
  EXPECT_FALSE(hostsim::in_live_block(4 * (L + 5 - 1), 4));

  WDL_ALLOCR(3, label, L);  // elements B(L+1) .. B(L+3)
  // A real block's location lies one below its first element, unlike an integer block's: B(L+1)
  // starts at byte 8·L, and B(L) is not part of the block.
  EXPECT_TRUE(hostsim::in_live_block(8 * L, 8));
  EXPECT_TRUE(hostsim::in_live_block(8 * (L + 2), 8));
  EXPECT_FALSE(hostsim::in_live_block(8 * (L - 1), 8));
  EXPECT_FALSE(hostsim::in_live_block(8 * (L + 3), 8));

  // In a mixed block both locations point at the first element itself, so the real part starts at
  // B(LR), not B(LR+1). Three integers give the 12 bytes and two reals the 16 bytes checked below.
  WDL_ALLOCM(3, 2, label, li, lr, x);  // IB(LI+0..2), B(LR), B(LR+1)
  EXPECT_TRUE(hostsim::in_live_block(4 * (li - 1), 12));
  EXPECT_TRUE(hostsim::in_live_block(8 * (lr - 1), 16));
  EXPECT_FALSE(hostsim::in_live_block(8 * (lr + 1), 8));
  std::int32_t li2, lr2;
  WDL_LOCATM(label, li2, lr2, x);
  EXPECT_EQ(li2, li);
  EXPECT_EQ(lr2, lr);
}

TEST_F(WorkArray, GrowthKeepsContentsZeroesTheTailAndKeepsTheLabel) {
  std::int32_t label = 0, L = 0;
  WDL_ALLOCI(3, label, L);
  IB(L) = 2;
  IB(L + 1) = 11;
  IB(L + 2) = 22;
  std::int32_t L2 = 0;
  // Growth leaves the label valid but makes the old location stale, so everything after this goes
  // through L2.
  WDL_RALOCI(label, 6, L2);
  EXPECT_NE(L2, L);  // the block moved
  EXPECT_EQ(WDL_LOCATI(label), L2);
  EXPECT_EQ(static_cast<std::int32_t>(IB(L2 + 1)), 11);
  EXPECT_EQ(static_cast<std::int32_t>(IB(L2 + 2)), 22);
  for (int k = 3; k < 6; ++k) EXPECT_EQ(static_cast<std::int32_t>(IB(L2 + k)), 0);
  EXPECT_FALSE(hostsim::in_live_block(4 * (L - 1), 4));  // old place released
}

TEST_F(WorkArray, ParameterArraysFollowTheDataSetLayout) {
  const auto a = hostsim::add_component("A", 10.0);
  const auto b = hostsim::add_component("B", 20.0);
  // Three values per component, two data sets.
  hostsim::set_param(540, b, 7.0, /*e=*/2, /*set=*/2, {3, 2});
  const std::int32_t O = trv::host::ipoff1().word(540);
  const int n = 2;
  // The component runs inside the data set and the element inside the component. With b = 2,
  // element 2 of set 2 is (1·2 + 1)·3 + 2 = 11, counted from O.
  EXPECT_EQ(static_cast<double>(B(O + ((2 - 1) * n + (b - 1)) * 3 + 2)), 7.0);
  // Molecular weights at word 306, identifiers at IPOFF4 word 2.
  const std::int32_t M = trv::host::ipoff1().word(306);
  EXPECT_EQ(static_cast<double>(B(M + a)), 10.0);
  EXPECT_EQ(static_cast<double>(B(M + b)), 20.0);
  const std::int32_t I = trv::host::ipoff4().word(2);
  const std::int32_t w[2] = {IB(I + 2 * b - 1), IB(I + 2 * b)};
  // An identifier is eight blank-padded characters in two integer words with no terminator, so the
  // length must be given.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(w), 8), "B       ");
  // Pair parameters.
  hostsim::set_pair_param(700, a, b, 0.3);
  const std::int32_t P = trv::host::ipoff1().word(700);
  // The first component of the pair varies fastest: with a = 1 and b = 2 the value is element 3 of
  // 4.
  EXPECT_EQ(static_cast<double>(B(P + (b - 1) * n + a)), 0.3);
}

TEST_F(WorkArray, TheIdentifierAndMolecularWeightTablesAreTheOffsetAreasArrays) {
  hostsim::add_component("A", 10.0);
  const auto b = hostsim::add_component("BB", 20.0);
  EXPECT_EQ(hostsim::area_word(WDL_NCOMP, 3), 2);
  // WDL_TABLES word 9 names a real block: element i is component i's MW,
  // the array of WDL_IPOFF1 word 306.
  const std::int32_t M = WDL_LOCATR(hostsim::area_word(WDL_TABLES, 9));
  // Equal locations, not just equal values, show that both routes reach one array and not two
  // copies.
  EXPECT_EQ(M, trv::host::ipoff1().word(306));
  EXPECT_EQ(static_cast<double>(B(M + b)), 20.0);
  // WDL_PPCTBL word 1 names the identifier table: words 2i-1, 2i.
  const std::int32_t I = WDL_LOCATI(hostsim::area_word(WDL_PPCTBL, 1));
  EXPECT_EQ(I, trv::host::ipoff4().word(2));
  const std::int32_t w[2] = {IB(I + 2 * b - 1), IB(I + 2 * b)};
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(w), 8), "BB      ");
}

TEST_F(WorkArray, LiveStorageCountsBlocksAndWords) {
  const auto before = hostsim::live_storage();
  std::int32_t l1 = 0, l2 = 0, loc = 0;
  WDL_ALLOCI(5, l1, loc);
  WDL_ALLOCR(3, l2, loc);
  EXPECT_EQ(hostsim::live_storage().blocks, before.blocks + 2);
  // Storage is counted in integer words, so three reals add 6 to the five integers. Comparing with
  // the earlier count leaves out whatever the host already holds.
  EXPECT_EQ(hostsim::live_storage().words, before.words + 5 + 6);
  WDL_ATFREE(l1);
  WDL_ATFREE(l2);
  EXPECT_EQ(hostsim::live_storage().words, before.words);
}

TEST_F(WorkArray, AttributesAndThePolymersRecord) {
  const auto sty = hostsim::add_component("STY", 104.15);
  const auto seg = hostsim::add_component("STY-SEG", 104.15, hostsim::Kind::Segment);
  const auto ps = hostsim::add_component("PS", 104.15, hostsim::Kind::Polymer);
  hostsim::set_attribute(ps, "ZMOM", {0.01});
  hostsim::set_attribute(ps, "SFLOW", {1.0});
  const auto name = trv::host::name8("SFLOW");
  EXPECT_EQ(CVK_LCATT(1, ps, name.w), hostsim::attribute_pos(ps, "SFLOW"));
  // Position 0 means that the component does not have the attribute.
  EXPECT_EQ(CVK_LCATT(1, sty, name.w), 0);
  EXPECT_EQ(hostsim::attribute(ps, "SFLOW"), 1.0);
  std::int32_t label = 0;
  CVK_FIPOLM(label);
  EXPECT_LT(label, 1);
  hostsim::build_polymers_record({{{seg, 1}}, {ps}, {}, {}, 0});
  CVK_FIPOLM(label);
  // A label below 1 means no record, so the test stops here before using it to locate anything.
  ASSERT_GE(label, 1);
  const std::int32_t R = WDL_LOCATI(label);
  // The record holds labels, not locations: word 1 leads to the segment list, which is a count
  // followed by a segment and its type for each entry.
  const std::int32_t S = WDL_LOCATI(IB(R + 1));
  EXPECT_EQ(static_cast<std::int32_t>(IB(S)), 1);
  EXPECT_EQ(static_cast<std::int32_t>(IB(S + 1)), seg);
  EXPECT_EQ(static_cast<std::int32_t>(IB(S + 2)), 1);
  // Only the low bit of the integer result carries the answer.
  EXPECT_TRUE(CVK_ISPOLY(ps) & 1);
  EXPECT_FALSE(CVK_ISPOLY(sty) & 1);
  EXPECT_TRUE(FGR_ISSEG(seg) & 1);
}

TEST_F(WorkArray, TheMovingModeMovesEveryLibraryBlockOnAllocation) {
  hostsim::set_move_on_alloc(true);
  std::int32_t a = 0, La = 0, b = 0, Lb = 0;
  WDL_ALLOCI(2, a, La);
  IB(La + 1) = 42;
  WDL_ALLOCI(2, b, Lb);
  // The allocation of b has made La stale, and only the label still leads to the value. Byte 4·La,
  // checked at the end, is where IB(La+1) held the 42.
  const std::int32_t La2 = WDL_LOCATI(a);
  EXPECT_NE(La2, La);  // a moved when b was allocated
  EXPECT_EQ(static_cast<std::int32_t>(IB(La2 + 1)), 42);
  EXPECT_FALSE(hostsim::in_live_block(4 * La, 4));
}
