// Free-radical mechanism: the diagnostic listing on the history unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "kinetics/freeradical/mechanism.h"
#include "tests/kinetics/freeradical/mechanism_case.h"

namespace {

using frtest::MechanismCase;
using frtest::Rx;

class MechanismListing : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    trv::freeradical::frmech_calls = {};
  }
  static const std::vector<std::string>& history() {
    return hostsim::unit_lines(hostsim::config().history_unit);
  }
};

// A homopolymer whose rates come out round: RI = 2·0.5·1e-5·0.01 = 1e-7,
// [R·] = RI/(100·5) = 2e-10, chain starts N = 1e-7, Rp = 1000·5·1e-7 = 5e-4.
MechanismCase round_case() {
  MechanismCase c = frtest::homopolymer_case(0.01, 1.0e-5, 2, 0.5, 5.0, 100.0, 1000.0);
  c.set(Rx::Td, 1, 1, 2.5e7);
  c.set(Rx::Tc, 1, 1, 5.0e7);
  c.lam0 = 1.0e-7;
  c.phi = {1.0};
  c.Prad = {1.0e-7};
  c.lam1 = 1.0e-4;
  c.LS = {1.0e-4};
  c.g = {1.0};
  c.lam2 = 0.1;
  c.mu0 = 1.0e-3;
  c.mu1 = 2.0;
  c.mu2 = 5.0e3;
  return c;
}

TEST_F(MechanismListing, RecordsAreWrittenAsLaidOut) {
  MechanismCase c = round_case();
  c.interval = 1;
  c.run();
  // dP/dt = N - (ktd + ktc)·P² = -6.5e-7;  dLS/dt = N + Rp - LS·(ktd + ktc)·P = -2.499e-4;
  // dμ0/dt = N - ktc·P²/2 = -1.5e-7;  SFLOW = N + Rp = 5.001e-4;
  // dμ2/dt = N + kp[M]·(P + 2·LS) + ktc·λ1² = 1.5005001.
  const std::vector<std::string> expected = {
      "*************************************************************",
      "   CONC OF PRIMARY RADICALS =   0.20000E-09",
      "   MU0(1) =   0.10000E-06   MU1(1)  =   0.10000E-03",
      "   LAM0   =   0.10000E-02   LAM1 =   0.20000E+01",
      "   LAM2   =   0.50000E+04",
      "   RMU0   =  -0.65000E-06   RMU1    =  -0.24990E-03",
      "   RLAM0  =  -0.15000E-06   RLAM1   =   0.50010E-03",
      "   RLAM2  =   0.15005E+01",
      "   RLCB    =   0.00000E+00   RSCB    =   0.00000E+00",
      "   KTD  =   0.25000E+08   KTC  =   0.50000E+08",
  };
  EXPECT_EQ(history(), expected);
}

TEST_F(MechanismListing, ComesEveryIntervalthCallAndNeverWithoutAnInterval) {
  struct Case {
    int interval, calls, listings;
  };
  for (const Case& t : {Case{1, 3, 3}, Case{3, 7, 2}, Case{5000, 4999, 0}, Case{5000, 5000, 1},
                        Case{0, 10, 0}, Case{-2, 10, 0}}) {
    hostsim::reset();
    trv::freeradical::frmech_calls = {};
    MechanismCase c = round_case();
    c.interval = t.interval;
    for (int i = 0; i < t.calls; ++i) c.run();
    EXPECT_EQ(history().size(), static_cast<std::size_t>(10 * t.listings)) << t.interval;
  }
}

TEST_F(MechanismListing, GoesToTheHistoryUnitTheHostNames) {
  hostsim::set_global_word(5, 31);
  MechanismCase c = round_case();
  c.interval = 1;
  c.run();
  EXPECT_EQ(hostsim::unit_lines(31).size(), 10u);
  EXPECT_TRUE(hostsim::unit_lines(7).empty());
}

}  // namespace
