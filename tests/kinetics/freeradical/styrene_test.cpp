// Bulk styrene with AIBN, the example host's case: at low conversion the
// rates through TRV_FRAD agree with the closed forms of the steady-state
// kinetics with the case's literature constants.
#include <gtest/gtest.h>

#include <cmath>

#include "examples/host/styrene_aibn.h"
#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/freeradical/driver.h"
#include "kinetics/freeradical/entry.h"
#include "kinetics/freeradical/mechanism.h"

namespace {

class Styrene : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override {
    hostsim::reset();
    trv::kinetics::FRCIPP();
    trv::freeradical::fra01_state = {};
    trv::freeradical::frmech_calls = {};
    c = styrene::setup();
  }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
  styrene::Case c;
};

// 1 % monomer converted, 0.05 kmol/m3 of AIBN.
TEST_P(Styrene, LowConversionRateIsTheSteadyStateRate) {
  const double t = GetParam();
  styrene::Holdup h;
  h.aibn = 0.05;
  h.sty = 8.25;
  h.ps = 0.0825;
  h.zmom = h.ps / 350.0;
  h.smom = h.ps * 700.0;
  const double v = styrene::volume(h);
  auto call = hostsim::KineticsCall::of(c.set, styrene::stream(h, t));
  call.liquid_volume = v;
  call.call(TRV_FRAD);

  const double kd = styrene::at(styrene::kKd, styrene::kEd, t);
  const double kp = styrene::at(styrene::kKp, styrene::kEp, t);
  const double kt = styrene::at(styrene::kKt, styrene::kEt, t);
  const double i = h.aibn / v, m = h.sty / v;
  const double lam0 = std::sqrt(styrene::kF * kd * i / kt);
  const double rp = kp * m * lam0;

  // The radicals, written back as the polymer's live ends (Q = V here).
  EXPECT_NEAR(hostsim::stream_attribute(call.stream, "PS", "LEFLOW") / v, lam0, 1e-12 * lam0);
  // Initiator decomposition, exactly first order.
  EXPECT_NEAR(-call.component_rates[static_cast<std::size_t>(c.aibn - 1)] / v, kd * i, 1e-12 * kd * i);
  // Monomer consumption: propagation, plus chain initiation and transfer,
  // which the long-chain approximation neglects (well below 1 %).
  const double consumed = -call.component_rates[static_cast<std::size_t>(c.sty - 1)] / v;
  EXPECT_NEAR(consumed, rp, 0.01 * rp);
  EXPECT_GT(consumed, rp);
  // Mass: the monomer consumed becomes polymer (and the initiator
  // fragments with it).
  const double polymer_mass = call.component_rates[static_cast<std::size_t>(c.ps - 1)] * styrene::kMwStyrene;
  EXPECT_NEAR(polymer_mass,
              -(call.component_rates[static_cast<std::size_t>(c.sty - 1)] * styrene::kMwStyrene +
                call.component_rates[static_cast<std::size_t>(c.aibn - 1)] * styrene::kMwAibn),
              1e-12 * polymer_mass);
  // Instantaneous number-average chain length of the polymer formed: chains
  // start at RI + Rtr,M and half the initiated ones are lost to combination,
  // segments are added at RI + Rtr,M + Rp.
  const double ri = 2 * styrene::kF * kd * i;
  const double rtrm = styrene::kCm * kp * m * lam0;
  const double dpn = (ri + rtrm + rp) / (0.5 * ri + rtrm);
  const double dzmom = hostsim::attribute_rate(call.attribute_rates, "PS", "ZMOM");
  const double dsflow = hostsim::attribute_rate(call.attribute_rates, "PS", "SFLOW");
  EXPECT_NEAR(dsflow / dzmom, dpn, 1e-9 * dpn);
  // Without transfer, 2ν for combination: ν = Rp/RI of a few hundred.
  EXPECT_GT(dpn, 100.0);
}

INSTANTIATE_TEST_SUITE_P(Temperatures, Styrene, ::testing::Values(333.15, 343.15, 323.15));

// A stiff integrator steps a little below zero: initiator or monomer at
// -1e-15 kmol/m3.  Every rate stays finite, and the quasi-steady live
// moments are those of the case at exactly zero.
TEST_F(Styrene, ConcentrationsJustBelowZeroGiveFiniteRatesAndTheMomentsAtZero) {
  struct Run {
    std::vector<double> component, attribute, live;
  };
  const auto run = [&](double i, double m) {
    styrene::Holdup h;
    h.aibn = 0.05;
    h.sty = 8.25;
    h.ps = 0.0825;
    h.zmom = h.ps / 350.0;
    h.smom = h.ps * 700.0;
    const double v = styrene::volume(h);
    h.aibn = i * v;
    h.sty = m * v;
    auto call = hostsim::KineticsCall::of(c.set, styrene::stream(h));
    call.liquid_volume = v;
    call.call(TRV_FRAD);
    Run r{call.component_rates, call.attribute_rates, {}};
    for (const char* a : {"LEFLOW", "LSFLOW", "LSMOM"})
      r.live.push_back(hostsim::stream_attribute(call.stream, "PS", a));
    return r;
  };
  const double i0 = 0.05 / 8.5, m0 = 8.0;
  struct Case {
    double i, m, i_zero, m_zero;
  };
  for (const Case& k : {Case{-1e-15, m0, 0.0, m0}, Case{i0, -1e-15, i0, 0.0},
                        Case{-1e-15, -1e-15, 0.0, 0.0}}) {
    const Run below = run(k.i, k.m), zero = run(k.i_zero, k.m_zero);
    for (double x : below.component) EXPECT_TRUE(std::isfinite(x)) << k.i << " " << k.m;
    for (double x : below.attribute) EXPECT_TRUE(std::isfinite(x)) << k.i << " " << k.m;
    for (std::size_t j = 0; j < below.live.size(); ++j)
      EXPECT_NEAR(below.live[j], zero.live[j], 1e-12 * std::fabs(zero.live[j]))
          << k.i << " " << k.m << " moment " << j;
  }
}

}  // namespace
