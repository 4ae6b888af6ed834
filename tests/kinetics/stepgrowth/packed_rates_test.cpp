// The shared readers of a step-growth set's rate data: the rule for "no
// user routine", the power-law entries lined up with STOIC and the
// rate-constant sets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kinetics/stepgrowth/packed_rates.h"
#include "step_growth_case.h"

namespace {

namespace sg = trv::stepgrowth;
using sgcase::i32;

class PackedRates : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    sgcase::polyester_components();
  }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
};

TEST_F(PackedRates, NoUserRoutineIsABlankNameOrMissing) {
  struct Case {
    const char* name;
    bool none;
  } cases[] = {{"        ", true}, {"MISSING ", true}, {"MISSING", true},
               {"MYKIN   ", false}, {"MISSINGX", false}, {" MISSING", false}};
  for (const auto& c : cases) EXPECT_EQ(sg::no_user_routine(sgcase::name8(c.name)), c.none) << c.name;
  // The host's own blank name counts too, whatever its characters.
  std::memcpy(WDL_GLOBAL + 4 * 8, "--------", 8);
  EXPECT_TRUE(sg::no_user_routine(sgcase::name8("--------")));
  EXPECT_TRUE(sg::no_user_routine(sgcase::name8("        ")));
}

TEST_F(PackedRates, PowerLawEntriesAreAlignedOnlyWhereTheNumbersAgree) {
  auto para = sgcase::polyester();
  const std::map<std::string, double> esterification = {{"TPA", -1}, {"EG", -1}, {"W", 1}, {"T-E", 1}, {"G-E", 1}};
  para.stoic(10, esterification).stoic(20, esterification).stoic(30, esterification);
  para.rate_con(30, {3.0, 30.0, 0.3, 0.0}).rate_con(10, {1.0, 10.0, 0.1, 0.0});  // none for 20
  para.powlaw_exp(10, {{"TPA", 1}}).powlaw_exp(20, {{"EG", 1}}).powlaw_exp(30, {{"W", 1}});
  auto t = sgcase::translate(para);
  const sg::PowerLawReactions u(t.set.ipack_data(), t.set.rpack_data());
  EXPECT_EQ(u.nu(), 3);
  EXPECT_EQ(u.nrc(), 2);
  EXPECT_TRUE(u.has_rate(1));
  EXPECT_EQ(u.k0(1), 1.0);
  EXPECT_EQ(u.energy(1), 10.0);  // strided by NRC = 2, not NU = 3
  EXPECT_EQ(u.exponent_b(1), 0.1);
  EXPECT_FALSE(u.has_rate(2));  // entry 2 is reaction 30's, left where it was
  EXPECT_FALSE(u.has_rate(3));  // beyond the entries
  for (i32 j = 1; j <= 3; ++j) EXPECT_TRUE(u.has_exponents(j)) << j;
  EXPECT_EQ(u.exponent(3, hostsim::component("W")), 1.0);
}

TEST_F(PackedRates, RateConstantSetsAreReadAtTheirOwnStride) {
  auto para = sgcase::polyester();
  para.sg_rate_con(1, {1.0, 2.0, 3.0, 400.0}, "EG", "H", 2).sg_rate_con(2, {5.0, 6.0, 7.0, 0.0});
  auto t = sgcase::translate(para);
  const sg::RateConstantSets s(trv::kinetics::PackedData::from_arrays(t.set.ipack_data(), t.set.rpack_data()));
  ASSERT_EQ(s.count(), 2);
  EXPECT_EQ(s.k0(2), 5.0);
  EXPECT_EQ(s.energy(2), 6.0);
  EXPECT_EQ(s.exponent_b(1), 3.0);
  EXPECT_EQ(s.tref(1), 400.0);
  EXPECT_EQ(s.catalyst(1), hostsim::component("EG"));
  EXPECT_TRUE(sgcase::same(s.catalyst_group(1), "H"));
  EXPECT_TRUE(sgcase::same(s.catalyst_group(2), "ALL"));
  EXPECT_EQ(s.multiplier(1), 2);
  EXPECT_FALSE(s.has(0));
  EXPECT_FALSE(s.has(3));
}

}  // namespace
