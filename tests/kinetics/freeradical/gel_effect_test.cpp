// GELEFF: the two built-in gel-effect correlations against their closed
// forms, the warnings with their exact lines, and the user routine called
// through the host.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/wendal.h"
#include "hostsim/hostsim.h"
#include "kinetics/framework/crxemv.h"
#include "kinetics/freeradical/gel_effect.h"

namespace {

using trv::freeradical::GELEFF;
using trv::freeradical::GelCallerArgs;
using i32 = std::int32_t;

constexpr double kT = 343.15;  // K, in the caller's stream vector

// Test fixture that gives each test a freshly reset host, a monomer and a polymer, and a full set
// of caller arguments. The arguments are held as addresses of the members below, so a test may
// change a member's value in place after SetUp, but must not resize strvec, which could leave args
// pointing at released storage.
class GelEffect : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    hostsim::add_component("MMA", 100.12);
    hostsim::add_component("PMMA", 100.12, hostsim::Kind::Polymer);
    ncc = hostsim::ncomp();
    // The vector gets its final length here, before args takes its data pointer; the temperature
    // then goes to 0-based index NCC + 1, which is index 3 when NCC is 2.
    strvec.assign(static_cast<std::size_t>(ncc + 9), 0.0);
    strvec[static_cast<std::size_t>(ncc + 1)] = kT;  // S(NCC+2)
    // The initializers are positional, so their order must follow the member order of
    // GelCallerArgs. UserRoutineDecidesTheFactor checks several of these positions from the
    // receiving side.
    args = GelCallerArgs{strvec.data(), &sub[0], &sub[1], &sub[2], &nuint, uint,   &nureal,
                         ureal,         &host10, &kop,    &host9,  &ncc,    &lipack, ipack,
                         &lrpack,       rpack};
  }
  // Runs after each test, so a protocol error recorded by the simulated host fails a test even
  // when its own expectations hold.
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }

  // Runs one evaluation, with the parameter count taken from the list itself. The result starts at
  // -7, which no test expects, so a path that forgot to set the factor would show. The tests pass
  // print = 1 for a first evaluation and -1 for a later one.
  double factor(i32 corr, std::vector<double> par, double x, i32 print = 1) {
    double gf = -7.0;
    GELEFF(corr, static_cast<i32>(par.size()), par.data(), x, print, gf, args);
    return gf;
  }
  // Keeps one inner list per message, so comparing the whole result checks the number of messages
  // as well as each line, blank ones included.
  std::vector<std::vector<std::string>> printed() const {
    std::vector<std::vector<std::string>> all;
    for (const auto& p : hostsim::printed_messages()) all.push_back(p.lines);
    return all;
  }

  i32 ncc = 0;
  std::vector<double> strvec;
  int sub[3] = {};
  i32 nuint = 1, uint[1] = {0}, nureal = 0, kop = 3, host10 = 0, host9 = 0;
  double ureal[1] = {0.0};
  i32 lipack = 4, ipack[4] = {1, 2, 3, 4}, lrpack = 2;
  double rpack[2] = {0.5, 0.25};
  GelCallerArgs args{};
};

// GF = a1/(1 + a2·X^a3).
TEST_F(GelEffect, CorrelationOneIsTheHyperbolicForm) {
  // In the last row 24·0.25^0.5 is 12, so the factor is 1/13.
  const struct {
    double a1, a2, a3, x, gf;
  } cases[] = {
      {2.0, 1.0, 1.0, 1.0, 1.0},         // the balanced case
      {1.0, 3.0, 2.0, 0.5, 1.0 / 1.75},  // 1/(1 + 3·0.25)
      {0.8, 5.0, 1.5, 0.0, 0.8},         // no polymer: a1 itself
      {1.0, 24.0, 0.5, 0.25, 1.0 / 13.0},
  };
  // The tolerance is scaled by the expected value, which makes it a relative one; this works
  // because each expected factor is positive.
  for (const auto& c : cases) EXPECT_NEAR(factor(1, {c.a1, c.a2, c.a3}, c.x), c.gf, 1e-14 * c.gf);
  // The print flag was 1 in these calls, so silence here means that nothing was reported, not that
  // printing was switched off.
  EXPECT_TRUE(hostsim::printed_messages().empty());
  EXPECT_TRUE(hostsim::check_calls().empty());
}

// ln GF = a10·[ln((a1 + a2·T)/(1 - a9·X)) - (a3 + a4·T)·X - (a5 + a6·T)·X² - (a7 + a8·T)·X³].
TEST_F(GelEffect, CorrelationTwoIsTheFreeVolumeForm) {
  // Element a[i] holds the parameter numbered i + 1 in the formula. With these values the argument
  // of the logarithm stays positive: the numerator is about 0.969 and the denominator falls only
  // to 0.76 at X = 0.6.
  const std::vector<double> a = {0.9, 2e-4, 1.1, 1e-3, -0.8, 2e-3, 0.3, -1e-3, 0.4, 1.7};
  for (double x : {0.0, 0.1, 0.35, 0.6}) {
    const double ln = a[9] * (std::log((a[0] + a[1] * kT) / (1 - a[8] * x)) -
                              (a[2] + a[3] * kT) * x - (a[4] + a[5] * kT) * x * x -
                              (a[6] + a[7] * kT) * x * x * x);
    EXPECT_NEAR(factor(2, a, x), std::exp(ln), 1e-13 * std::exp(ln)) << "X = " << x;
  }
  // The temperature is the caller's stream's.
  strvec[static_cast<std::size_t>(ncc + 1)] = 400.0;
  // With a2 = 0.0025 and 400 K the logarithm's argument is exactly the balanced 1, and the other
  // terms vanish, so GF = 1. At the old 343.15 K the factor would be about 0.858, so a stale
  // temperature would fail.
  EXPECT_NEAR(factor(2, {0.0, 0.0025, 0, 0, 0, 0, 0, 0, 0, 1.0}, 0.3), 1.0, 1e-14);
}

TEST_F(GelEffect, TooFewParametersWarnOnTheFirstEvaluationOnly) {
  // Nine values are given where ten are needed, which is the nearest count that must still be
  // refused.
  EXPECT_EQ(factor(2, {1, 0, 0, 0, 0, 0, 0, 0, 0}, 0.3, 1), 1.0);
  const std::vector<std::vector<std::string>> expected = {{
      "",
      "      **WARNING - GEL EFFECT CORRELATION  2 REQUIRES 10 PARAMETERS BUT",
      "                   ONLY  9 WERE SPECIFIED. A GEL EFFECT WILL NOT BE",
      "                   INCLUDE FOR THIS SIMULATION. PLEASE UPDATE MAXGP AND",
      "                   THE LIST OF PARAMETERS IN THE INPUT FILE AND TRY AGAIN.",
      "",
  }};
  EXPECT_EQ(printed(), expected);
  const auto& check = hostsim::check_calls().at(0);
  // The routine name is compared with its padding to eight characters.
  EXPECT_EQ(check.routine, "GELEFF  ");
  EXPECT_EQ(check.cls, 3);
  EXPECT_EQ(check.number, 1);

  // Drops the first warning, so that the empty check list below speaks only for the later
  // evaluations.
  hostsim::clear_captures();
  // On later evaluations the factor is still 1, but the message check is not even asked. Both
  // correlations are tried one parameter short: nine of ten here, two of three next.
  EXPECT_EQ(factor(2, {1, 0, 0, 0, 0, 0, 0, 0, 0}, 0.3, -1), 1.0);
  EXPECT_EQ(factor(1, {2.0, 1.0}, 0.3, -1), 1.0);
  EXPECT_TRUE(hostsim::check_calls().empty());
}

TEST_F(GelEffect, MissingParameterWarnsOnTheFirstEvaluationOnly) {
  // The missing-value marker is read from the host's configuration, so the test follows whatever
  // value the host uses.
  const double rmiss = hostsim::config().rmiss;
  EXPECT_EQ(factor(1, {2.0, rmiss, 1.0}, 0.5, 1), 1.0);
  const std::vector<std::vector<std::string>> expected = {{
      "",
      "      **WARNING - GEL EFFECT CORRELATION  1 REQUIRES  3 PARAMETERS BUT SOME",
      "                   OF THEM WERE NOT SPECIFIED.  A GEL EFFECT WILL NOT BE",
      "                   INCLUDE FOR THIS SIMULATION. PLEASE UPDATE THE LIST",
      "                   OF PARAMETERS IN THE INPUT FILE AND TRY AGAIN.",
      "",
  }};
  EXPECT_EQ(printed(), expected);
  EXPECT_EQ(hostsim::check_calls().at(0).number, 2);
  hostsim::clear_captures();
  EXPECT_EQ(factor(1, {rmiss, 1.0, 1.0}, 0.5, -1), 1.0);
  EXPECT_TRUE(hostsim::check_calls().empty());
  // A missing value beyond the parameters the correlation needs is not read.
  EXPECT_DOUBLE_EQ(factor(1, {2.0, 1.0, 1.0, rmiss}, 1.0, 1), 1.0);
  // 2/(1 + 1·1) is 1, the same as the fallback factor, so this empty list is what shows that the
  // correlation was really evaluated.
  EXPECT_TRUE(hostsim::check_calls().empty());
}

TEST_F(GelEffect, ZeroDenominatorWarnsWhateverThePrintFlag) {
  // The flag is -1, which silences the parameter warnings in the tests above, yet this warning
  // must still appear.
  EXPECT_EQ(factor(1, {2.0, -1.0, 1.0}, 1.0, -1), 1.0);  // D = 1 - 1 = 0
  const std::vector<std::vector<std::string>> expected = {{
      "",
      "      **WARNING - THE DENOMINATOR TERM FOR GEL EFFECT CORRELATION  1",
      "                   WAS ZERO. PLEASE CHECK THE SPECIFIED PARAMETERS IN THE",
      "                   INPUT FILE AND TRY AGAIN. A GEL EFFECT WILL NOT BE",
      "                   INCLUDE FOR THIS SIMULATION.",
      "",
  }};
  EXPECT_EQ(printed(), expected);
  EXPECT_EQ(hostsim::check_calls().size(), 1u);  // GF = 1 is not reported as too low
  EXPECT_EQ(hostsim::check_calls().at(0).number, 3);
}

TEST_F(GelEffect, TinyFactorIsReportedAndKept) {
  // With all parameters zero except a1 and a10 = 1, the formula reduces to GF = a1. The small
  // value must come back as it is, not replaced by 1; the message shows it with a mantissa below
  // one, as 0.10000E-39.
  EXPECT_EQ(factor(2, {1e-40, 0, 0, 0, 0, 0, 0, 0, 0, 1.0}, 0.5, -1), 1e-40);
  const std::vector<std::vector<std::string>> expected = {{
      "",
      "      **WARNING - THE GEL EFFECT FACTOR PREDICTED BY CORRELATION  2",
      "                   MAY BE TOO LOW (   0.10000E-39). PLEASE CHECK THE",
      "                   SPECIFIED PARAMETERS IN THE INPUT FILE.",
      "",
  }};
  EXPECT_EQ(printed(), expected);
  EXPECT_EQ(hostsim::check_calls().at(0).number, 4);
}

TEST_F(GelEffect, MessageCheckAnsweringZeroPrintsNothingButTheFactorStands) {
  // A policy that answers 0 refuses each message. The three calls below take three different
  // warning paths: too few parameters, zero denominator and a tiny factor.
  hostsim::set_message_policy([](const hostsim::CheckCall&) { return 0; });
  EXPECT_EQ(factor(2, {1, 2}, 0.3, 1), 1.0);
  EXPECT_EQ(factor(1, {2.0, -1.0, 1.0}, 1.0, 1), 1.0);
  EXPECT_EQ(factor(2, {1e-40, 0, 0, 0, 0, 0, 0, 0, 0, 1.0}, 0.5, 1), 1e-40);
  // Three checks with nothing printed show that the warnings were raised and then held back by the
  // policy.
  EXPECT_EQ(hostsim::check_calls().size(), 3u);
  EXPECT_TRUE(hostsim::printed_messages().empty());
  // Each check carries the kinetics-core family's arguments.
  for (const auto& c : hostsim::check_calls()) {
    EXPECT_EQ(c.level, hostsim::global_word(18));
    EXPECT_EQ(c.q1, hostsim::global_word(45));
    EXPECT_EQ(c.q2, hostsim::config().imiss);
    EXPECT_EQ(c.flag, 0);
    EXPECT_EQ(c.heading, 2);
  }
}

TEST_F(GelEffect, UserRoutineDecidesTheFactor) {
  // Scalars are copied out during the call, while the caller's arrays are kept as addresses, so
  // the test can check that the routine received the caller's own storage.
  struct Seen {
    i32 corr = 0, npar = 0;
    double a2 = 0, x = 0;
    void* strvec = nullptr;
    void* ncc = nullptr;
    void* ipack = nullptr;
    void* rpack = nullptr;
    bool rest_placeholder = false;
  } seen;
  // The lambda writes to seen by reference, so it may be called only while this test is running.
  // Slots 0 to 4 carry the correlation's own arguments; the caller's follow from slot 5 in
  // GelCallerArgs order, so NCC, at offset 11, arrives in slot 16.
  const i32 ref = hostsim::register_user_routine([&seen](void* const* a) {
    seen.corr = *static_cast<i32*>(a[0]);
    seen.npar = *static_cast<i32*>(a[1]);
    seen.a2 = static_cast<double*>(a[2])[1];
    seen.x = *static_cast<double*>(a[3]);
    *static_cast<double*>(a[4]) = 0.25 * seen.x;  // GF out
    seen.strvec = a[5];
    seen.ncc = a[16];
    seen.ipack = a[18];
    seen.rpack = a[20];
    seen.rest_placeholder = true;
    // The sixteen caller arguments end at slot 20. Slots 21 to 79 must each hold the placeholder,
    // and one mismatch turns the flag false for good.
    for (int k = 21; k < 80; ++k)
      seen.rest_placeholder = seen.rest_placeholder && a[k] == hostsim::dummy_argument();
  });
  // The set's user-routine word, as the entry locates it for the call.
  const i32 label = hostsim::alloc_ints(4);
  // The routine is found in two steps: user_routine_word holds the position L, and the word at L
  // holds the reference.
  const i32 L = hostsim::int_loc(label) + 2;
  trv::host::IB(L) = ref;
  trv::kinetics::crxemv.user_routine_word = L;

  EXPECT_DOUBLE_EQ(factor(5, {7.0, 8.0}, 0.4, -1), 0.1);
  EXPECT_EQ(seen.corr, 5);
  EXPECT_EQ(seen.npar, 2);
  EXPECT_EQ(seen.a2, 8.0);
  EXPECT_EQ(seen.x, 0.4);
  EXPECT_EQ(seen.strvec, strvec.data());
  EXPECT_EQ(seen.ncc, &ncc);
  EXPECT_EQ(seen.ipack, ipack);
  EXPECT_EQ(seen.rpack, rpack);
  EXPECT_TRUE(seen.rest_placeholder);
  EXPECT_TRUE(hostsim::check_calls().empty());

  // Its result is checked like the built-in ones.
  EXPECT_DOUBLE_EQ(factor(3, {1.0, 2.0}, 1e-30, -1), 0.25e-30);
  // ASSERT stops the test here if the count is wrong, before the indexed reads below.
  ASSERT_EQ(hostsim::check_calls().size(), 1u);
  EXPECT_EQ(hostsim::check_calls().at(0).number, 4);
  EXPECT_EQ(hostsim::printed_messages().at(0).lines.at(1),
            "      **WARNING - THE GEL EFFECT FACTOR PREDICTED BY CORRELATION  3");
}

// Correlation 3 or above with no user routine given (a reference below 1):
// nothing is called, GF = 1, and one warning in the run.
TEST_F(GelEffect, WithoutAUserRoutineTheFactorIsOneWithOneWarningInARun) {
  // The memory of having warned lives outside the fixture, so it is cleared here to keep the
  // result independent of tests run earlier in the same process.
  trv::freeradical::geleff_state = {};
  const i32 label = hostsim::alloc_ints(4);
  const i32 L = hostsim::int_loc(label) + 2;
  // Four evaluations follow, all with the print flag at 1, so the single warning cannot come from
  // that flag. The first one uses correlation 3, which is why the message names 3 and never 4.
  for (i32 ref : {0, -3}) {
    trv::host::IB(L) = ref;
    trv::kinetics::crxemv.user_routine_word = L;
    EXPECT_EQ(factor(3, {1.0}, 0.4), 1.0);
    EXPECT_EQ(factor(4, {}, 0.6), 1.0);
  }
  ASSERT_EQ(hostsim::check_calls().size(), 1u);
  EXPECT_EQ(hostsim::check_calls().at(0).number, 5);
  EXPECT_EQ(printed().at(0),
            (std::vector<std::string>{
                "",
                "      **WARNING - GEL EFFECT CORRELATION  3 REQUIRES A USER",
                "                   GEL EFFECT ROUTINE BUT NONE WAS SPECIFIED. A GEL EFFECT",
                "                   WILL NOT BE INCLUDED FOR THIS SIMULATION. PLEASE SPECIFY",
                "                   THE USER ROUTINE IN THE INPUT FILE AND TRY AGAIN.",
                ""}));
}

}  // namespace
