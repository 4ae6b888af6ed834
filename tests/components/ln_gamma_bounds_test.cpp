// The shared ln γ bound: the value is clamped to the closed range whatever
// the message check answers; the message names the component and prints the
// computed value and the bound in E10.4 fields.
#include "components/ln_gamma_bounds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"

namespace {

// The name is padded to eight characters, and the message check reports it with its trailing
// blanks.
constexpr auto kRoutine = trv::host::name8("GMNRTL");
constexpr int kClass = 5;
constexpr int kDiag = 4;
constexpr double kLower = -250.0;
constexpr double kUpper = 30.0;

class LnGammaBound : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    // WATER comes first so that STY is component 2; a message that ignored the component number
    // and named the first one would be caught.
    hostsim::add_component("WATER", 18.015);
    sty_ = hostsim::add_component("STY", 104.15);
    // The test above the upper bound expects this same 3 as the heading of its check call.
    hostsim::set_area_word(WDL_ERRTWO, 20, 3);
  }
  double bound(double lng) {
    return trv::bound_ln_gamma(lng, kLower, kUpper, kRoutine, kClass, sty_,
                               trv::msg::activity_family(kDiag));
  }
  int sty_ = 0;
};

TEST_F(LnGammaBound, ValuesInsideOrOnTheRangePassSilently) {
  // Both limits belong to the range. The value must come back exactly, and the message check must
  // not even be asked.
  for (const double v : {30.0, -250.0, 0.0, 29.999, -249.5}) EXPECT_EQ(bound(v), v);
  EXPECT_TRUE(hostsim::check_calls().empty());
  EXPECT_TRUE(hostsim::printed_messages().empty());
}

TEST_F(LnGammaBound, AboveTheUpperBoundTakesItWithMessageTwo) {
  EXPECT_EQ(bound(30.5), 30.0);
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  const auto& p = hostsim::printed_messages()[0];
  EXPECT_EQ(p.call.routine, "GMNRTL  ");
  EXPECT_EQ(p.call.cls, kClass);
  EXPECT_EQ(p.call.number, 2);
  EXPECT_EQ(p.call.level, kDiag);
  EXPECT_EQ(p.call.q1, hostsim::config().imiss);
  EXPECT_EQ(p.call.q2, 0);
  EXPECT_EQ(p.call.flag, 1);
  EXPECT_EQ(p.call.heading, 3);
  // The E10.4 field is ten characters wide: 30.5 fills it as 0.3050E+02. The identifier is printed
  // in its full width of eight, blanks included.
  EXPECT_EQ(p.lines, (std::vector<std::string>{
                         "      PREDICTED LOG ACTIVITY COEFFICIENT VALUE (0.3050E+02) IS ABOVE",
                         "      MAXIMUM ALLOWED VALUE (0.3000E+02) FOR COMPONENT \"STY     \".",
                         "      MAXIMUM VALUE OF LOG ACTIVITY COEFFICIENT IS USED."}));
  EXPECT_TRUE(hostsim::protocol_errors().empty());
}

TEST_F(LnGammaBound, BelowTheLowerBoundTakesItWithMessageOne) {
  EXPECT_EQ(bound(-260.0), -250.0);
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  const auto& p = hostsim::printed_messages()[0];
  EXPECT_EQ(p.call.number, 1);
  // A negative number needs a place for its sign, so the zero before the point is dropped: -260
  // prints as -.2600E+03.
  EXPECT_EQ(p.lines, (std::vector<std::string>{
                         "      PREDICTED LOG ACTIVITY COEFFICIENT (-.2600E+03) IS BELOW",
                         "      MINIMUM ALLOWED VALUE (-.2500E+03) FOR COMPONENT \"STY     \".",
                         "      MINIMUM VALUE OF LOG ACTIVITY COEFFICIENT IS USED."}));
}

// A model result that came out NaN is no value: it counts as below the
// minimum, with the same message, and the host gets the bound.
TEST_F(LnGammaBound, NaNTakesTheLowerBoundWithMessageOne) {
  // NaN fails every ordered comparison, so a plain test for below the lower or above the upper
  // limit would let it through. Both signs are tried, and the printed field shows no sign for
  // either.
  for (const double nan : {std::numeric_limits<double>::quiet_NaN(),
                           -std::numeric_limits<double>::quiet_NaN()}) {
    // The captures are cleared in each round so that the count of one message holds for the second
    // NaN too.
    hostsim::clear_captures();
    EXPECT_EQ(bound(nan), -250.0);
    ASSERT_EQ(hostsim::printed_messages().size(), 1u);
    const auto& p = hostsim::printed_messages()[0];
    EXPECT_EQ(p.call.number, 1);
    EXPECT_EQ(p.lines, (std::vector<std::string>{
                           "      PREDICTED LOG ACTIVITY COEFFICIENT (       NaN) IS BELOW",
                           "      MINIMUM ALLOWED VALUE (-.2500E+03) FOR COMPONENT \"STY     \".",
                           "      MINIMUM VALUE OF LOG ACTIVITY COEFFICIENT IS USED."}));
  }
}

TEST_F(LnGammaBound, CheckAnsweringZeroStillBoundsAndLeavesTheBuffer) {
  hostsim::set_message_policy([](const hostsim::CheckCall&) { return 0; });
  // The buffer is filled with a marker so that any text written after a declined check would be
  // visible.
  std::memset(WDL_ERROUT, '#', 800);
  EXPECT_EQ(bound(1.0e3), 30.0);
  EXPECT_EQ(bound(-1.0e3), -250.0);
  // The check is asked once for each of the two values. Its answer decides about the message
  // alone, not about the clamping.
  EXPECT_EQ(hostsim::check_calls().size(), 2u);
  EXPECT_TRUE(hostsim::printed_messages().empty());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(WDL_ERROUT), 800), std::string(800, '#'));
}

}  // namespace
