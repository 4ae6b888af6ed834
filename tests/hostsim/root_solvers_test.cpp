// Self-tests of the emulated host's density-root solvers on a van der Waals
// fluid, P = RT/(V - b) - a/V², whose three roots at subcritical conditions
// are easily told apart.
#include <gtest/gtest.h>

#include <cmath>

#include "host/felgra.h"
#include "host/morvath.h"
#include "host/wendal.h"
#include "hostsim/hostsim.h"

namespace {

using hostsim::i32;

constexpr double kR = 8314.46;
constexpr double kTc = 400.0, kB = 0.03;
constexpr double kA = 27.0 * kR * kTc * kB / 8.0;
constexpr double kPc = kA / (27.0 * kB * kB);
constexpr double kVc = 3.0 * kB;

double pressure(double v, double t) { return kR * t / (v - kB) - kA / (v * v); }
double slope(double v, double t) {
  return -kR * t / ((v - kB) * (v - kB)) + 2.0 * kA / (v * v * v);
}

struct Outcome {
  i32 status;
  double v;
  int evaluations;
  bool evaluated_at_or_below_bound;
};

// The model's side of the protocol, as an equation of state drives it.
Outcome drive(bool liquid, double t, double p, double start) {
  i32 status = 4, sw = 1;
  double v = 0.0, f = 1.0e35;
  const auto name = trv::host::name8("VDW");
  trv::host::esdpdv() = 1.0e35;
  Outcome out{0, 0.0, 0, false};
  bool use_liquid = liquid;
  for (int guard = 0; guard < 1000; ++guard) {
    double dfdv = trv::host::esdpdv();
    if (use_liquid)
      FGR_LQROOT(status, sw, kB, kVc, start, t, p, v, f, dfdv, name.w, 0);
    else
      FGR_VPROOT(status, sw, kB, kVc, start, t, p, v, f, dfdv, name.w, 0);
    if (status == 4 || status == 5) break;
    if (status > 5) {  // hand-over; evaluations then go back to the caller's solver
      use_liquid = true;
      continue;
    }
    use_liquid = liquid;
    if (v <= kB) out.evaluated_at_or_below_bound = true;
    f = pressure(v, t);
    trv::host::esdpdv() = slope(v, t);
    ++out.evaluations;
  }
  out.status = status;
  out.v = v;
  return out;
}

class RootSolvers : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::Config cfg;
    cfg.gas_constant = kR;
    hostsim::reset(cfg);
  }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
};

TEST_F(RootSolvers, VapourAndLiquidRootsOfASubcriticalFluid) {
  const double t = 0.8 * kTc, p = 0.3 * kPc;
  const Outcome vap = drive(false, t, p, kVc);
  const Outcome liq = drive(true, t, p, kVc);
  ASSERT_EQ(vap.status, 4);
  ASSERT_EQ(liq.status, 4);
  EXPECT_NEAR(pressure(vap.v, t) / p, 1.0, 1e-9);
  EXPECT_NEAR(pressure(liq.v, t) / p, 1.0, 1e-9);
  EXPECT_LT(slope(vap.v, t), 0.0);
  EXPECT_LT(slope(liq.v, t), 0.0);
  EXPECT_LT(liq.v, kVc);
  EXPECT_GT(vap.v, kVc);
  // The vapour root is the largest: F < P everywhere beyond it; the liquid
  // root the smallest: F > P everywhere between the bound and it.
  for (double x = vap.v * 1.001; x < 1000.0 * vap.v; x *= 1.1) EXPECT_LT(pressure(x, t), p);
  for (double x = kB * 1.0001; x < liq.v * 0.999; x += 0.01 * (liq.v - kB))
    EXPECT_GT(pressure(x, t), p);
  EXPECT_FALSE(vap.evaluated_at_or_below_bound);
  EXPECT_FALSE(liq.evaluated_at_or_below_bound);
  EXPECT_LT(vap.evaluations, 30);
  EXPECT_LT(liq.evaluations, 30);
}

TEST_F(RootSolvers, AStartOnTheBoundStepsInside) {
  const double t = 1.5 * kTc, p = 2.0 * kPc;
  const Outcome liq = drive(true, t, p, kB);
  ASSERT_EQ(liq.status, 4);
  EXPECT_FALSE(liq.evaluated_at_or_below_bound);
  EXPECT_NEAR(pressure(liq.v, t) / p, 1.0, 1e-9);
  EXPECT_GT(hostsim::root_solver_calls().front().v_out, kB);
}

TEST_F(RootSolvers, AVapourSearchWhoseRootIsLiquidLikeHandsOverAndContinues) {
  // Far above the critical pressure the only root lies below Vc.
  const double t = 0.9 * kTc, p = 5.0 * kPc;
  const Outcome out = drive(false, t, p, kVc);
  ASSERT_EQ(out.status, 4);
  EXPECT_NEAR(pressure(out.v, t) / p, 1.0, 1e-9);
  const auto& calls = hostsim::root_solver_calls();
  bool handed = false, continued = false;
  for (std::size_t k = 0; k + 1 < calls.size(); ++k)
    if (calls[k].solver == "FGR_VPROOT" && calls[k].status_out == 7) {
      handed = true;
      continued = calls[k + 1].solver == "FGR_LQROOT" && calls[k + 1].status_in == 7;
    }
  EXPECT_TRUE(handed);
  EXPECT_TRUE(continued);
  EXPECT_EQ(calls.back().solver, "FGR_VPROOT");  // later evaluations go back to it
}

TEST_F(RootSolvers, TheScriptedDoubleReplaysItsScriptAndRecordsEveryCall) {
  hostsim::script_root_solver({2, 7, 4}, {0.5, 0.6, 0.7}, {1, 2, 2});
  trv::host::esroot_area().word(2) = -1;
  const Outcome out = drive(false, 300.0, 1.0e5, 1.0);
  EXPECT_EQ(out.status, 4);
  EXPECT_EQ(out.v, 0.7);
  const auto& calls = hostsim::root_solver_calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].solver, "FGR_VPROOT");
  EXPECT_EQ(calls[0].status_in, 4);
  EXPECT_EQ(calls[0].vapour_flag, -1);
  EXPECT_EQ(calls[1].f, pressure(0.5, 300.0));
  EXPECT_EQ(calls[2].solver, "FGR_LQROOT");
  EXPECT_EQ(calls[2].switch_out, 2);
  EXPECT_EQ(calls[0].model, "VDW     ");
  // Past its end the script fails the search.
  i32 status = 1, sw = 1;
  double v = 0.0;
  FGR_LQROOT(status, sw, kB, kVc, kVc, 300.0, 1.0e5, v, 0.0, 0.0, trv::host::name8("X").w, 0);
  EXPECT_EQ(status, 5);
  EXPECT_EQ(hostsim::protocol_errors().size(), 1u);
  hostsim::reset();
}

TEST_F(RootSolvers, EquationOfStateScratchIsGuardedOnBothSides) {
  hostsim::add_component("A", 10.0);
  hostsim::set_eos_call({4, 10});
  double* first = trv::host::eos_scratch(4);
  for (int k = 0; k < 10; ++k) first[k] = 1.0;
  EXPECT_TRUE(hostsim::eos_scratch_intact());
  first[10] = 1.0;
  EXPECT_FALSE(hostsim::eos_scratch_intact());
  first[10] = -7.0e77;
  first[-1] = 1.0;
  EXPECT_FALSE(hostsim::eos_scratch_intact());
  // The property models' scratch accessor points one element further.
  EXPECT_EQ(trv::host::real_scratch(4), first + 1);
}

}  // namespace
