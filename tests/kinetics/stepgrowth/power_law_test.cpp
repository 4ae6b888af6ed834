// User power-law reactions of a step-growth paragraph: RATE-CON and
// POWLAW-EXP entries lined up with STOIC, their checks, and the molar
// change of each user reaction.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kinetics/framework/layout_tables.h"
#include "step_growth_case.h"

namespace {

namespace sg = trv::stepgrowth;
namespace lw = trv::kinetics::sg;
using sgcase::i32;

// Runs STOIC, RATE-CON and POWLAW-EXP entries through the translation and reads the outcome from
// two places: the packed arrays, which the translation rearranges in place, and the model block,
// which holds the molar change of each reaction. A test builds a paragraph on the polyester
// components, passes it to sgcase::translate, then reads the arrays through Items and the printed
// messages through messages(). The emulated host is state shared by the tests, so SetUp resets it
// and adds the components before a paragraph names them.
class PowerLaw : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    sgcase::polyester_components();
  }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }

  // The packed items after the translation.
  struct Items {
    // A reference only: the Translated that owns the set must outlive the Items, which is why the
    // tests keep it in a local.
    const hostsim::PackedSet& set;
    // Word numbers count from 1. The layout table gives the place of word w in the integer array;
    // what is stored there is either a count or the place where another array starts.
    i32 at(int w) const { return set.ipack_at(trv::kinetics::kStepGrowthWords[static_cast<std::size_t>(w - 1)]); }
    i32 nrc() const { return at(lw::kRateConCount); }
    i32 rate_number(i32 k) const { return set.ipack_at(at(lw::kRateConNumbers) + k - 1); }
    double k0(i32 k) const { return set.rpack_at(at(lw::kRateConValues) + k - 1); }
    // The values lie in three columns of nrc() each, not in one record per entry. With NRC = 2,
    // e(1) is 2 places after k0(1) and b(1) is 4 places after it.
    double e(i32 k) const { return set.rpack_at(at(lw::kRateConValues) + nrc() + k - 1); }
    double b(i32 k) const { return set.rpack_at(at(lw::kRateConValues) + 2 * nrc() + k - 1); }
    double tref(i32 k) const { return set.rpack_at(at(lw::kPowlawReferenceT) + k - 1); }
    i32 multiplier(i32 k) const { return set.ipack_at(at(lw::kPowlawMultipliers) + k - 1); }
    i32 powlaw_number(i32 k) const { return set.ipack_at(at(lw::kPowlawNumbers) + k - 1); }
    double exponent(i32 k, i32 c) const {
      // One row of ncomp() exponents per entry: with the eight polyester components the row of
      // entry 2 starts 8 places after that of entry 1.
      return set.rpack_at(at(lw::kPowlawExponents) + (k - 1) * hostsim::ncomp() + c - 1);
    }
  };
  static std::vector<std::pair<i32, std::vector<std::string>>> messages(const std::string& routine) {
    std::vector<std::pair<i32, std::vector<std::string>>> out;
    // Class and number are folded into one value, so 208 is message 8 of class 2. The routine name
    // is compared whole, hence the blank-padded eight characters in the callers.
    for (const auto& m : hostsim::printed_messages())
      if (m.call.routine == routine) out.emplace_back(m.call.cls * 100 + m.call.number, m.lines);
    return out;
  }
};

// Balanced user reactions: polycondensation steps written out.
const std::map<std::string, double> kEsterification = {{"TPA", -1}, {"EG", -1}, {"W", 1}, {"T-E", 1}, {"G-E", 1}};
// One end segment is used up and one made, a net change of 0, against +2 in the esterification and
// -2 in the hydrolysis. Half of that net change is the molar change the tests expect: 0, 1 and -1.
const std::map<std::string, double> kChainGrowth = {{"EG", -1}, {"T-E", -1}, {"W", 1}, {"G-E", 1}, {"T-R", 1}};
const std::map<std::string, double> kHydrolysis = {{"TPA", 1}, {"EG", 1}, {"W", -1}, {"T-E", -1}, {"G-E", -1}};

// Each field is a different function of x, so a value separated from its entry or put in the wrong
// column shows up: rate(3) is 3, 30, 0.3 and 303.
hostsim::Rate rate(double x) { return {x, 10.0 * x, 0.1 * x, 300.0 + x}; }

TEST_F(PowerLaw, ShuffledEntriesAreLinedUpWithStoicWhole) {
  auto para = sgcase::polyester();
  para.stoic(10, kEsterification).stoic(20, kChainGrowth).stoic(30, kHydrolysis);
  // The two sentences are shuffled differently (30, 10, 20 here and 20, 30, 10 below), so a single
  // permutation applied to both would leave one of them wrong.
  para.rate_con(30, rate(3), 33).rate_con(10, rate(1), 11).rate_con(20, rate(2), 22);
  para.powlaw_exp(20, {{"EG", 2.0}}).powlaw_exp(30, {{"W", 3.0}}).powlaw_exp(10, {{"TPA", 1.0}});
  const auto t = sgcase::translate(para);
  const Items it{t.set};
  for (i32 j = 1; j <= 3; ++j) {
    EXPECT_EQ(it.rate_number(j), 10 * j);
    EXPECT_EQ(it.k0(j), j);
    EXPECT_EQ(it.e(j), 10.0 * j);
    EXPECT_DOUBLE_EQ(it.b(j), 0.1 * j);
    EXPECT_EQ(it.tref(j), 300.0 + j);
    EXPECT_EQ(it.multiplier(j), 11 * j);
    EXPECT_EQ(it.powlaw_number(j), 10 * j);
  }
  EXPECT_EQ(it.exponent(1, hostsim::component("TPA")), 1.0);
  EXPECT_EQ(it.exponent(2, hostsim::component("EG")), 2.0);
  EXPECT_EQ(it.exponent(3, hostsim::component("W")), 3.0);
  EXPECT_EQ(it.exponent(3, hostsim::component("EG")), 0.0);
  EXPECT_TRUE(messages("SGPLAW  ").empty());
  // Molar changes: one polymer molecule made, none, one destroyed.
  EXPECT_EQ(t.model.user_molar_change(1), 1.0);
  EXPECT_EQ(t.model.user_molar_change(2), 0.0);
  EXPECT_EQ(t.model.user_molar_change(3), -1.0);
  EXPECT_EQ(sg::validate_model(t.model.label(), sgcase::block_size), nullptr);
}

TEST_F(PowerLaw, FewerRateEntriesThanReactionsStrideByTheirOwnCount) {
  auto para = sgcase::polyester();
  para.stoic(1, kEsterification).stoic(2, kChainGrowth).stoic(3, kHydrolysis);
  para.rate_con(3, rate(3), 33).rate_con(1, rate(1), 11);  // NRC = 2
  para.powlaw_exp(1, {}).powlaw_exp(2, {}).powlaw_exp(3, {});
  const auto t = sgcase::translate(para);
  const Items it{t.set};
  // Entry 1 is reaction 1's; reaction 3's entry stays at position 2 (it
  // cannot move past the RATE-CON entries), with its E and b beside it.
  EXPECT_EQ(it.rate_number(1), 1);
  EXPECT_EQ(it.rate_number(2), 3);
  EXPECT_EQ(it.k0(1), 1.0);
  EXPECT_EQ(it.k0(2), 3.0);
  EXPECT_EQ(it.e(1), 10.0);
  // The value array is now 1, 3, 10, 30, 0.1, 0.3. A stride of 3, the number of reactions, would
  // read 0.1 here instead of 30.
  EXPECT_EQ(it.e(2), 30.0);
  // Needs the tolerant comparison: 0.1 * 3.0 is not exactly the double nearest 0.3.
  EXPECT_DOUBLE_EQ(it.b(2), 0.3);
  EXPECT_EQ(it.tref(2), 303.0);
  EXPECT_EQ(it.multiplier(2), 33);
  // Reactions 2 and 3 find no entry at or after their position.
  const auto msgs = messages("SGPLAW  ");
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].first, 208);
  EXPECT_EQ(msgs[0].second,
            std::vector<std::string>{"      \"RATE-CON\" SENTENCE IS MISSING FOR USER REACTION (   2)."});
  EXPECT_EQ(msgs[1].first, 208);
}

TEST_F(PowerLaw, MissingAndSuperfluousEntriesAndTheMassBalance) {
  auto para = sgcase::polyester();
  std::map<std::string, double> unbalanced = kEsterification;
  // The surplus is one water, 17.007 + 1.008 = 18.015, which the message prints as 0.1802E+02.
  unbalanced["W"] = 2.0;  // one water too many
  para.stoic(5, unbalanced).stoic(6, kChainGrowth);
  const double rmiss = hostsim::config().rmiss;
  // Only the two fields holding the host's missing value are reported; the zeros given for b and
  // the reference temperature draw no message.
  para.rate_con(5, {rmiss, rmiss, 0.0, 0.0}).rate_con(6, rate(1)).rate_con(99, rate(2));
  para.powlaw_exp(99, {}).powlaw_exp(5, {});
  sgcase::translate(para);
  std::vector<i32> numbers;
  const auto msgs = messages("SGPLAW  ");
  for (const auto& [n, lines] : msgs) numbers.push_back(n);
  // 5: unbalanced, factor and energy missing; 6: no POWLAW-EXP; then the
  // RATE-CON and POWLAW-EXP entries of number 99.
  EXPECT_EQ(numbers, (std::vector<i32>{310, 204, 205, 206, 207, 209}));
  EXPECT_EQ(msgs[0].second, (std::vector<std::string>{
                                "      USER REACTION (   5) DOES NOT BALANCE.  DIFFERENCE= 0.1802E+02.",
                                "      CHECK REACTION STOICHIOMETRY AND COMPONENT MOLECULAR WEIGHTS."}));
  EXPECT_EQ(msgs[1].second,
            std::vector<std::string>{"      PRE-EXPONENTIAL FACTOR IS MISSING FOR USER REACTION (   5)."});
  EXPECT_EQ(msgs[2].second, std::vector<std::string>{"      ACTIVATION ENERGY IS MISSING FOR USER REACTION (   5)."});
  EXPECT_EQ(msgs[3].second,
            std::vector<std::string>{"      \"POWLAW-EXP\" SENTENCE IS MISSING FOR USER REACTION (   6)."});
  EXPECT_EQ(msgs[4].second, (std::vector<std::string>{
                                "      \"RATE-CON\" SENTENCE IS GIVEN FOR USER REACTION (  99)",
                                "      WITH NO CORRESPONDING MATCHES IN \"STOIC\"."}));
  EXPECT_EQ(msgs[5].second[0], "      \"POWLAW-EXP\" SENTENCE IS GIVEN FOR USER REACTION (  99)");
}

// An end segment turned into a repeat segment with a monomer consumed:
// Cs = 1 - 1 = 0, S = 2 - 1 = 1, DN = -0.5, no whole molecule.
TEST_F(PowerLaw, AnInfeasibleMolarChangeSwitchesTheReactionOffOnlyWhenReported) {
  for (const i32 answer : {1, 0}) {
    // Each pass needs a fresh host, since messages and components of the first would otherwise
    // carry over into the second; the components therefore have to be added again.
    hostsim::reset();
    sgcase::polyester_components();
    // Only the answer to SGSEM8 varies; other routines get 1 in both passes.
    hostsim::set_message_policy([answer](const hostsim::CheckCall& c) {
      return c.routine == "SGSEM8  " ? answer : i32{1};
    });
    auto para = sgcase::polyester();
    // The scheme does not balance in mass either (132.116 made against 211.191 consumed), so the
    // test reads the messages of SGSEM8 alone.
    para.stoic(1, {{"T-E", -1}, {"T-R", 1}, {"EG", -1}, {"W", 1e-30}}).stoic(2, kEsterification);
    para.rate_con(1, rate(4)).rate_con(2, rate(5));
    para.powlaw_exp(1, {}).powlaw_exp(2, {});
    const auto t = sgcase::translate(para);
    const Items it{t.set};
    // The molar change stays in the model as computed under both answers; switching off acts on
    // the pre-exponential factor.
    EXPECT_EQ(t.model.user_molar_change(1), -0.5);
    EXPECT_EQ(t.model.user_molar_change(2), 1.0);
    EXPECT_EQ(it.k0(1), answer == 1 ? 0.0 : 4.0) << answer;
    // The feasible neighbour keeps its factor, so the zero goes to the entry of the offending
    // reaction and not to the whole column.
    EXPECT_EQ(it.k0(2), 5.0);
    const auto msgs = messages("SGSEM8  ");
    if (answer == 1) {
      ASSERT_EQ(msgs.size(), 1u);
      EXPECT_EQ(msgs[0].first, 201);
      EXPECT_EQ(msgs[0].second, (std::vector<std::string>{
                                    "      THE USER POWER LAW REACTION NUMBER     1 HAS AN INFEASIBLE SCHEME. THE",
                                    "      RATE OF MOLAR CHANGE  IS INCORRECT. THE VALUE IS  -0.50.",
                                    "      THE VALUE MUST BE EITHER 1.0 OR 0.0 OR -1.0"}));
    } else {
      EXPECT_TRUE(msgs.empty());
    }
  }
}

}  // namespace
