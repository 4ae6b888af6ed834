// Emulsion mechanism: radicals in water, radical fractions, radicals per
// particle, dead-polymer moments, balances and the diagnostic listing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "kinetics/emulsion/layout.h"
#include "kinetics/emulsion/mechanism.h"
#include "kinetics/framework/crxemv.h"
#include "tests/kinetics/emulsion/mechanism_case.h"

namespace {

using emtest::copolymer_case;
using emtest::Counts;
using emtest::EmulsionCase;
using emtest::Latex;
using emtest::Sp;
namespace em = trv::emulsion;

constexpr double kN = 6.03e26;

class EmulsionMechanism : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    em::emmech_state = {};
    trv::kinetics::crxemv = {};
  }
};

// ---------------------------------------------------------------------------
// [R]w, the root of x = G·(1 - p^(j+1))/(x·k̄t + L).

double rw(double g, double l, double kt, double kpm, double j, double kbarp = 1.0) {
  return em::aqueous_radicals(g, l, kt, kbarp, kpm, j, 1.0e-20);
}
// G - [x(L + k̄t x) + G·p^(j+1)], relative to G.
double residual(double x, double g, double l, double kt, double kpm, double j) {
  const double p = kpm / (x * kt + l + kpm);
  return (g - (x * (l + kt * x) + g * std::pow(p, j + 1.0))) / g;
}

TEST(AqueousRadicals, AreTheRootWhereTerminationInWaterRivalsEntry) {
  // Iterating x <- f(x) ten times oscillates here and ends at 4.9e-9.
  const double x = rw(1.0e-6, 1.0, 1.0e9, 10.0, 200.0);
  EXPECT_NEAR(x, 3.11e-8, 0.01e-8);
  EXPECT_NEAR(residual(x, 1.0e-6, 1.0, 1.0e9, 10.0, 200.0), 0.0, 1.0e-12);
  for (double j : {0.0, 0.5, 1.0, 3.0, 20.0, 1.0e3})
    for (double kt : {1.0e3, 1.0e7, 1.0e11}) {
      const double y = rw(1.0e-6, 1.0, kt, 10.0, j);
      EXPECT_NEAR(residual(y, 1.0e-6, 1.0, kt, 10.0, j), 0.0, 1.0e-12) << j << " " << kt;
    }
}

TEST(AqueousRadicals, ForLongCriticalChainsBalanceSupplyAgainstEntryAndTermination) {
  // p^(j+1) vanishes: k̄t x² + L x = G.
  const double g = 1.0e-6, l = 2.0, kt = 1.0e9;
  const double root = 2.0 * g / (l + std::sqrt(l * l + 4.0 * kt * g));
  EXPECT_NEAR(rw(g, l, kt, 10.0, 1.0e4), root, 1.0e-12 * root);
}

TEST(AqueousRadicals, KeepTheSpecialCases) {
  // No propagation in water: G/L, or none without entry surface.
  EXPECT_DOUBLE_EQ(rw(1.0e-6, 4.0, 1.0e9, 10.0, 5.0, 0.0), 0.25e-6);
  EXPECT_EQ(rw(1.0e-6, 0.0, 1.0e9, 10.0, 5.0, 0.0), 0.0);
  // p = 1 (no loss but growth): all j + 1 terms of the sum are 1, (j + 1)·G/D.
  EXPECT_DOUBLE_EQ(rw(1.0e-6, 0.0, 0.0, 10.0, 4.0), 5.0e-7);
  // Without termination in water the balance is explicit.
  const double p = 10.0 / 12.0;
  EXPECT_DOUBLE_EQ(rw(1.0e-6, 2.0, 0.0, 10.0, 3.0), 1.0e-6 * (1.0 - std::pow(p, 4.0)) / 2.0);
  // No radical sink at all.
  EXPECT_EQ(rw(1.0e-6, 0.0, 0.0, 0.0, 3.0), 0.0);
  // A critical length below -1 adds no monomer: j + 1 is taken as 0.
  EXPECT_EQ(rw(1.0e-6, 1.0, 1.0e9, 10.0, -3.0), 0.0);
  EXPECT_TRUE(std::isfinite(rw(1.0e-6, 1.0, 1.0e9, 10.0, -1.5)));
  // No supply, no radicals.
  EXPECT_EQ(rw(0.0, 1.0, 1.0e9, 10.0, 3.0), 0.0);
}

// ---------------------------------------------------------------------------
// Initiation in water.

TEST_F(EmulsionMechanism, InitiationRateIsRadicalsTimesEfficiencyTimesDecomposition) {
  EmulsionCase c(Counts{.na = 1, .m = 1});
  c.c(Sp::A) = 0.02;
  c.set(em::kInitDec, 1, 2.0e-5);
  c.initiator(em::kInitDec, 1, 1, 2, 0.6);
  c.aqueous();
  EXPECT_DOUBLE_EQ(c.ri, 2 * 0.6 * 2.0e-5 * 0.02);
  EXPECT_DOUBLE_EQ(trv::kinetics::crxemv.aqueous_initiation, c.ri);
  EXPECT_DOUBLE_EQ(c.r(Sp::A), -2.0e-5 * 0.02);
  EXPECT_EQ(c.nrx, 1 + 2 + 6);  // kd, CHAIN-INI, B-SCISSION and six M×M groups
}

TEST_F(EmulsionMechanism, CatalysedPartnerInitiationIsSymmetricInItsTwoSteps) {
  // I + E -> (k1), D + E -> (k2): k1 k2 [I][D][E]/(k2[D] + k1[I]).
  const auto run = [](double k1, double k2, double ci, double cd) {
    EmulsionCase c(Counts{.na = 1, .nd = 1, .ne = 1, .m = 1});
    c.c(Sp::A) = ci;
    c.c(Sp::D) = cd;
    c.c(Sp::E) = 0.3;
    c.set(em::kCatalysedPartner, 1, 1, k1);
    c.set(em::kCatalysedPartner, 1, 2, k2);
    c.initiator(em::kCatalysedPartner, 1, 1, 2, 0.5);
    c.aqueous();
    return c;
  };
  const EmulsionCase a = run(3.0, 7.0, 0.01, 0.05);
  const EmulsionCase b = run(7.0, 3.0, 0.05, 0.01);
  const double term = 3.0 * 7.0 * 0.01 * 0.05 * 0.3 / (7.0 * 0.05 + 3.0 * 0.01);
  EXPECT_DOUBLE_EQ(a.ri, 2 * 0.5 * term);
  EXPECT_DOUBLE_EQ(b.ri, a.ri);
  EXPECT_DOUBLE_EQ(a.rate[a.at(Sp::A)], -term);
  EXPECT_DOUBLE_EQ(a.rate[a.at(Sp::D)], -term);
  EXPECT_EQ(a.rate[a.at(Sp::E)], 0.0);
  // Without the catalyst nothing of it remains.
  EmulsionCase n(Counts{.na = 1, .nd = 1, .m = 1});
  n.c(Sp::A) = 0.01;
  n.c(Sp::D) = 0.05;
  n.aqueous();
  EXPECT_EQ(n.ri, 0.0);
}

// ---------------------------------------------------------------------------
// Radical fractions.

TEST_F(EmulsionMechanism, TwoMonomersFollowTheTerminalModelAndMayoLewis) {
  EmulsionCase c(Counts{.m = 2});
  c.c(Sp::M, 1) = 2.0;
  c.c(Sp::M, 2) = 3.0;
  c.set(em::kPropagation, 1, 1, 100.0);
  c.set(em::kPropagation, 1, 2, 300.0);
  c.set(em::kPropagation, 2, 1, 50.0);
  c.set(em::kPropagation, 2, 2, 20.0);
  c.particles();
  // φ1·kp12[M2] = φ2·kp21[M1].
  EXPECT_NEAR(c.phi[0] / c.phi[1], 50.0 * 2.0 / (300.0 * 3.0), 1.0e-12);
  EXPECT_NEAR(c.phi[0] + c.phi[1], 1.0, 1.0e-14);
  // Copolymer composition: d[M1]/d[M2] = [M1](r1[M1] + [M2]) / ([M2](r2[M2] + [M1])).
  const double r1 = 100.0 / 300.0, r2 = 20.0 / 50.0;
  EXPECT_NEAR(c.f[0] / c.f[1], 2.0 * (r1 * 2.0 + 3.0) / (3.0 * (r2 * 3.0 + 2.0)), 1.0e-12);
  EXPECT_NEAR(c.f[0] + c.f[1], 1.0, 1.0e-14);
  EXPECT_DOUBLE_EQ(c.monomer, 5.0);
  const double x1 = 0.4, x2 = 0.6;
  EXPECT_NEAR(c.kbarp,
              c.phi[0] * (100.0 * x1 + 300.0 * x2) + c.phi[1] * (50.0 * x1 + 20.0 * x2), 1.0e-10);
}

TEST_F(EmulsionMechanism, ThreeMonomersBalanceEveryRadicalType) {
  EmulsionCase c(Counts{.m = 3});
  const double kp[3][3] = {{120.0, 340.0, 55.0}, {80.0, 25.0, 410.0}, {230.0, 60.0, 95.0}};
  const double M[3] = {1.5, 0.7, 2.2};
  for (int a = 0; a < 3; ++a) {
    c.c(Sp::M, a + 1) = M[a];
    for (int b = 0; b < 3; ++b) c.set(em::kPropagation, a + 1, b + 1, kp[a][b]);
  }
  c.aqueous();
  double total = 0.0;
  for (int r = 0; r < 3; ++r) {
    double in = 0.0, out = 0.0;
    for (int o = 0; o < 3; ++o) {
      if (o == r) continue;
      in += c.phi[o] * kp[o][r] * M[r];
      out += c.phi[r] * kp[r][o] * M[o];
    }
    EXPECT_NEAR(in, out, 1.0e-12 * out) << r;
    total += c.phi[r];
  }
  EXPECT_NEAR(total, 1.0, 1.0e-14);
}

TEST_F(EmulsionMechanism, WaterWithoutDissolvedMonomerKeepsTheFractionsFinite) {
  // Propagation constants but no monomer in the phase: the balance is
  // singular; the radicals are shared out evenly, k̄p = 0 and [R]w = G/L.
  EmulsionCase c(Counts{.na = 1, .m = 2});
  c.c(Sp::A) = 0.01;
  c.set(em::kInitDec, 1, 1.0e-5);
  c.initiator(em::kInitDec, 1, 1, 2, 0.5);
  for (int a = 1; a <= 2; ++a)
    for (int b = 1; b <= 2; ++b) c.set(em::kPropagation, a, b, 100.0 * a + b);
  Latex{.ke = 2.0, .ap = 3.0}.store();
  c.aqueous();
  EXPECT_DOUBLE_EQ(c.phi[0], 0.5);
  EXPECT_DOUBLE_EQ(c.phi[1], 0.5);
  EXPECT_EQ(c.kbarp, 0.0);
  EXPECT_DOUBLE_EQ(c.rw, c.ri / 6.0);
}

TEST_F(EmulsionMechanism, WithoutPropagationConstantsThePreviousMeansStand) {
  EmulsionCase c(Counts{.m = 1});
  c.c(Sp::M) = 4.0;
  c.set(em::kPropagation, 1, 1, 50.0);
  c.set(em::kTermDis, 1, 1, 1.0e6);
  c.aqueous();
  EXPECT_DOUBLE_EQ(c.kbarp, 50.0);
  EXPECT_DOUBLE_EQ(c.kbart, 1.0e6);
  c.set(em::kPropagation, 1, 1, 0.0);
  c.set(em::kTermDis, 1, 1, 3.0e6);
  c.c(Sp::M) = 1.0;
  c.aqueous();
  EXPECT_EQ(c.kbarp, 0.0);          // the plain sum of kp
  EXPECT_DOUBLE_EQ(c.kbart, 1.0e6);  // kept
  EXPECT_DOUBLE_EQ(c.monomer, 4.0);  // kept
}

// ---------------------------------------------------------------------------
// Radicals per particle.

// One monomer in particles of v_p = 1e-22 m3, N_p = 1e18, [R]w = 1e-10:
// α = 3.63609e53·1e-10·1e-22/(N_p + 1)/(k̄t + 1) = 3636.09/(k̄t + 1).
EmulsionCase particle_case(double ktd, double kdes) {
  EmulsionCase c(Counts{.m = 1});
  c.c(Sp::M) = 5.0;
  c.set(em::kPropagation, 1, 1, 1.0e3);
  c.set(em::kTermDis, 1, 1, ktd);
  c.np = 1.0e18;
  c.rw = 1.0e-10;
  Latex{.vp = 1.0e-22, .ke = 1.0, .kdes = kdes, .ap = 1.0}.store();
  return c;
}

TEST_F(EmulsionMechanism, SmallParticlesHoldHalfARadicalDesorptionEmptiesThem) {
  EmulsionCase zero_one = particle_case(1.0e7, 0.0);
  zero_one.particles();
  EXPECT_NEAR(em::emmech_state.alpha, 3636.09 / (1.0e7 + 1.0), 1.0e-9);
  EXPECT_NEAR(zero_one.nbar, 0.5, 2.0e-4);
  EXPECT_DOUBLE_EQ(zero_one.mu0, zero_one.nbar / (1.0e-22 * kN));
  EXPECT_DOUBLE_EQ(zero_one.mu0r[0], zero_one.mu0);

  EmulsionCase desorbing = particle_case(1.0e7, 1.0e6);  // m = 6.03e4·1e6/(1e7 + 1)
  desorbing.particles();
  const double alpha = em::emmech_state.alpha, m = em::emmech_state.m;
  EXPECT_NEAR(m, 6.03e4 * 1.0e6 / (1.0e7 + 1.0), 1.0e-9 * m);
  EXPECT_NEAR(desorbing.nbar, alpha / m, 1.0e-3 * alpha / m);  // Smith-Ewart case 1

  EmulsionCase no_termination = particle_case(0.0, 0.0);  // α = 3636.09
  no_termination.particles();
  EXPECT_NEAR(no_termination.nbar, std::sqrt(3636.09 / 2.0) + 0.125, 1.0e-3);  // case 3
}

TEST_F(EmulsionMechanism, NoParticlesOrNoEntryMeansNoRadicals) {
  EmulsionCase none = particle_case(1.0e7, 0.0);
  none.np = 0.0;
  none.nbar = 0.3;
  none.particles();
  EXPECT_EQ(none.nbar, 0.0);
  EXPECT_EQ(none.mu0, 0.0);
  EmulsionCase dry = particle_case(1.0e7, 0.0);
  dry.rw = 0.0;
  dry.particles();
  EXPECT_EQ(dry.nbar, 0.0);
  EXPECT_EQ(dry.rlam0, 0.0);
}

// ---------------------------------------------------------------------------
// Dead polymer and balances in the particles.

double mass_change(const EmulsionCase& c) {
  double m = 0.0;
  for (std::size_t i = 0; i + 1 < c.rate.size(); ++i) m += c.mw[i] * c.rate[i];
  return m + c.mwp * c.rate.back();
}

TEST_F(EmulsionMechanism, EveryPassConservesMassIntoThePolymer) {
  EmulsionCase c = copolymer_case(1.0e7, 2.0e7);
  c.aqueous();
  EXPECT_NE(c.rate.back(), 0.0);
  EXPECT_NEAR(mass_change(c), 0.0, 1.0e-12 * c.mwp * std::fabs(c.rate.back()));
  for (int i = 0; i < 2; ++i) EXPECT_EQ(c.rlam1[static_cast<std::size_t>(i)], 0.0);
  EXPECT_EQ(c.rate[c.at(Sp::M, 1)], 0.0);  // no monomer consumed in water
  c.particles();
  EXPECT_LT(c.rate[c.at(Sp::M, 1)], 0.0);
  EXPECT_EQ(c.rate[c.at(Sp::A)], 0.0);
  EXPECT_NEAR(mass_change(c), 0.0, 1.0e-12 * c.mwp * std::fabs(c.rate.back()));
  for (int i = 0; i < 2; ++i)
    EXPECT_DOUBLE_EQ(c.rlam1[static_cast<std::size_t>(i)], -c.rate[c.at(Sp::M, i + 1)]);
}

TEST_F(EmulsionMechanism, DispersityOfDeadChainsWithoutCombination) {
  // Chains stopped one at a time: RLAM0·RLAM2/RLAM1² = 2/(1 + C̄m/k̄p)²,
  // RLAM1 counting the monomer that transfer ends chains on.
  EmulsionCase c = copolymer_case(1.0e7, 0.0);
  c.aqueous();
  c.particles();
  const double cm = 1.0e-2;  // ktrm = 1e-2·kp for every pair
  const double rlam1 = c.rlam1[0] + c.rlam1[1];
  ASSERT_GT(c.rlam0, 0.0);
  EXPECT_NEAR(c.rlam0 * c.rlam2 / (rlam1 * rlam1), 2.0 / ((1.0 + cm) * (1.0 + cm)), 1.0e-12);
  EXPECT_NEAR(c.mu2 * c.mu0 / (c.mu1 * c.mu1), 2.0, 1.0e-12);
}

TEST_F(EmulsionMechanism, CombinationAloneGivesDispersityOneAndAHalf) {
  EmulsionCase c(Counts{.m = 1});
  c.c(Sp::M) = 5.0;
  c.set(em::kPropagation, 1, 1, 1.0e3);
  c.set(em::kTermComb, 1, 1, 1.0e5);
  c.np = 1.0e18;
  c.rw = 1.0e-7;  // n̄ well above ½
  Latex{.vp = 1.0e-22, .ke = 1.0, .ap = 1.0}.store();
  trv::kinetics::crxemv.aqueous_initiation = 0.0;
  c.particles();
  ASSERT_GT(c.nbar, 0.5);
  EXPECT_NEAR(c.rlam0 * c.rlam2 / (c.rlam1[0] * c.rlam1[0]), 1.5, 1.0e-12);
}

TEST_F(EmulsionMechanism, ChainsThatNeverStopFormNoDeadPolymer) {
  // No initiation, transfer or termination: no chain stops, RLAM0 = RLAM2 = 0.
  EmulsionCase c = particle_case(0.0, 0.0);
  c.particles();
  ASSERT_GT(c.mu0, 0.0);
  EXPECT_EQ(c.rlam0, 0.0);
  EXPECT_EQ(c.rlam2, 0.0);
  EXPECT_EQ(c.mu1, 0.0);
  EXPECT_GT(c.rlam1[0], 0.0);
}

TEST_F(EmulsionMechanism, ParticlePassWritesItsAveragesAndZeros) {
  EmulsionCase c = copolymer_case(1.0e7, 2.0e7);
  c.aqueous();
  c.particles();
  const double mu0 = c.mu0;
  double sc = 0.0;
  for (int r = 1; r <= 2; ++r)
    for (int cc = 1; cc <= 2; ++cc) {
      const double f = c.c(Sp::M, cc) * c.mu0r[static_cast<std::size_t>(r - 1)] *
                       c.kval(em::kPropagation, r, cc);
      EXPECT_DOUBLE_EQ(c.mat(c.fmat, r, cc), f);
      EXPECT_DOUBLE_EQ(c.mat(c.scmat, r, cc),
                       c.mu0r[static_cast<std::size_t>(r - 1)] * c.kval(em::kShortBranch, r, cc));
      EXPECT_EQ(c.mat(c.zeros53, r, cc), 0.0);
      sc += c.mat(c.scmat, r, cc);
    }
  EXPECT_DOUBLE_EQ(c.rscb, sc);
  EXPECT_DOUBLE_EQ(c.added[0], c.mat(c.fmat, 1, 1) + c.mat(c.fmat, 2, 1));
  EXPECT_DOUBLE_EQ(c.by_radical[0], c.mat(c.fmat, 1, 1) + c.mat(c.fmat, 1, 2));
  EXPECT_EQ(c.zero56, 0.0);
  EXPECT_EQ(c.zero62, 0.0);
  EXPECT_EQ(c.zero71, 0.0);
  EXPECT_DOUBLE_EQ(c.mu0r[0] + c.mu0r[1], mu0);
  EXPECT_DOUBLE_EQ(c.mu1c[0] + c.mu1c[1], c.mu1);
  // Inhibitor and agent consumption.
  EXPECT_DOUBLE_EQ(c.r(Sp::J), -(1.0e3 * c.mu0r[0] + 2.0e3 * c.mu0r[1]) * 1.0e-4);
  EXPECT_DOUBLE_EQ(c.r(Sp::G), -(0.5 * c.mu0r[0] + 1.0 * c.mu0r[1]) * 0.02);
}

// ---------------------------------------------------------------------------
// Diagnostic listing.

TEST_F(EmulsionMechanism, ListingComesEveryIntervalthCallOfEitherPass) {
  EmulsionCase c = particle_case(1.0, 0.0);
  c.interval = 3;
  for (int i = 0; i < 4; ++i) {
    c.aqueous();
    c.rw = 1.0e-10;
    c.particles();
  }
  EXPECT_EQ(hostsim::unit_lines(hostsim::config().history_unit).size(), 2u * 10u);
}

TEST_F(EmulsionMechanism, ListingOfTheParticlePass) {
  // v_p·N = 1, N_p = 1, k̄t = 1, [R]w = 4/N: α = 1 and n̄ = 0.887819 (the
  // fraction to 1e-5; 0.8878178 exact).  K = kp[M] = 5000, no initiation,
  // so w = 1 - exp(1 - 2n̄), β = k̄td·w·μ0/K, μ1 = μ0/β, RLAM0 = β·K·μ0,
  // RLAM1 = K·μ0, RLAM2 = 2K·μ0/β.
  EmulsionCase c(Counts{.m = 1});
  c.c(Sp::M) = 5.0;
  c.set(em::kPropagation, 1, 1, 1.0e3);
  c.set(em::kTermDis, 1, 1, 1.0);
  c.np = 1.0;
  c.rw = 4.0 / kN;
  c.lam0 = 1.0e-3;
  c.lam1 = 2.0;
  c.lam2 = 5.0e3;
  c.interval = 2;
  Latex{.vp = 1.0 / kN, .ke = 1.0, .ap = 1.0}.store();
  c.particles();
  c.particles();
  const std::vector<std::string> expected = {
      "*************************************************************",
      "   CONC OF PRIMARY RADICALS =   0.00000E+00",
      "   MU0(1) =   0.88782E+00   MU1(1)  =   0.92663E+04",
      "   LAM0   =   0.10000E-02   LAM1 =   0.20000E+01",
      "   LAM2   =   0.50000E+04",
      "   RMU0   =   0.00000E+00   RMU1    =   0.00000E+00",
      "   RLAM0  =   0.42532E+00   RLAM1   =   0.44391E+04",
      "   RLAM2  =   0.92663E+08",
      "   RLCB    =   0.00000E+00   RSCB    =   0.00000E+00",
      "   KTD  =   0.10000E+01   KTC  =   0.00000E+00",
  };
  EXPECT_EQ(hostsim::unit_lines(hostsim::config().history_unit), expected);
}

}  // namespace
