// Free-radical mechanism: rate constants, vector layouts and the live-radical
// balances.
#include "kinetics/freeradical/mechanism.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "hostsim/hostsim.h"
#include "kinetics/framework/arrhenius.h"
#include "tests/kinetics/freeradical/mechanism_case.h"

namespace {

using frtest::Counts;
using frtest::MechanismCase;
using frtest::Rx;
using frtest::Sp;

constexpr double R = 8314.39;  // J/(kmol K)

// The reference-temperature rule reads the host's RSMALL and RMISS.
class Arrhenius : public ::testing::Test {
 protected:
  void SetUp() override { hostsim::reset(); }
};

class Mechanism : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    trv::freeradical::frmech_calls = {};
  }
};

// ---------------------------------------------------------------------------
// Arrhenius with activation volume.

TEST_F(Arrhenius, ActivationEnergyAndVolumeScaleFromTheReferenceTemperature) {
  const double T = 350.0, Tref = 330.0;
  // An activation energy that doubles k between Tref and T.
  const double E2 = R * std::log(2.0) / (1.0 / Tref - 1.0 / T);
  EXPECT_NEAR(trv::kinetics::arrhenius(3.0, E2, 0.0, T, 0.0, Tref), 6.0, 1e-13);
  // A (negative) activation volume at 100 MPa that cancels half of E: √2.
  const double P = 1.0e8, dV = -0.5 * E2 / P;
  EXPECT_NEAR(trv::kinetics::arrhenius(3.0, E2, dV, T, P, Tref), 3.0 * std::sqrt(2.0), 1e-13);
  // Against the product of the separate temperature and pressure factors.
  struct Case {
    double k0, E, dV, T, P, Tref;
  };
  for (const Case& c : {Case{1.2e7, 2.9e7, 1.5e-2, 343.15, 2.0e7, 323.15},
                        Case{5.0e-5, 1.2e8, -2.0e-2, 400.0, 5.0e6, 373.15},
                        Case{2.0e3, 6.0e7, 0.0, 300.0, 1.0e5, 350.0}}) {
    const double x = 1.0 / c.T - 1.0 / c.Tref;
    const double expected = c.k0 * std::exp(-c.E / R * x) * std::exp(-c.P * c.dV / R * x);
    EXPECT_NEAR(trv::kinetics::arrhenius(c.k0, c.E, c.dV, c.T, c.P, c.Tref) / expected, 1.0, 1e-13);
  }
}

TEST_F(Arrhenius, AtTheReferenceTemperatureKIsK0) {
  for (double E : {0.0, 2.5e7, 1.5e8})
    for (double dV : {0.0, -1.0e-2, 3.0e-2})
      EXPECT_EQ(trv::kinetics::arrhenius(4.5e6, E, dV, 333.0, 2.0e7, 333.0), 4.5e6);
}

TEST_F(Arrhenius, AbsentReactionStaysZeroWhateverTheReferenceTemperature) {
  // A host packs an absent reaction as zeros: k0 = E = ΔV = Tref = 0.
  for (double Tref : {0.0, -5.0, 300.0})
    for (double E : {0.0, 3.0e7, -3.0e7}) {
      EXPECT_EQ(trv::kinetics::arrhenius(0.0, E, 1.0e-2, 350.0, 1.0e6, Tref), 0.0);
      EXPECT_EQ(trv::kinetics::arrhenius_absolute(0.0, E, 1.0e-2, 350.0, 1.0e6), 0.0);
    }
  // A temperature-independent constant keeps k0 even with Tref = 0.
  EXPECT_EQ(trv::kinetics::arrhenius(7.0, 0.0, 0.0, 350.0, 1.0e6, 0.0), 7.0);
}

// The reference-temperature rule: a Tref that is not above RSMALL, or is at
// least RMISS, is none, and k0 becomes the pre-exponential factor.  No
// combination gives NaN or ∞; a positive Tref keeps the scaled form.
TEST_F(Arrhenius, ATrefThatIsNoTemperatureMeansTheAbsoluteForm) {
  const double rsmall = trv::host::rsmall(), rmiss = trv::host::rmiss();
  const double T = 350.0, P = 2.0e6, dV = 1.0e-2;
  for (double Tref : {320.0, rsmall, 0.0, -5.0, rmiss, 2.0 * rmiss})
    for (double k0 : {0.0, 2.0e6})
      for (double E : {0.0, 3.0e7, -3.0e7}) {
        const double k = trv::kinetics::arrhenius(k0, E, dV, T, P, Tref);
        EXPECT_TRUE(std::isfinite(k)) << Tref << " " << k0 << " " << E;
        const bool reference = Tref > rsmall && Tref < rmiss;
        const double a = -(E + P * dV) / R;
        const double want = k0 * std::exp(a * (1.0 / T - (reference ? 1.0 / Tref : 0.0)));
        EXPECT_NEAR(k, want, 1e-13 * want) << Tref << " " << k0 << " " << E;
        EXPECT_EQ(trv::kinetics::inverse_reference_temperature(Tref), reference ? 1.0 / Tref : 0.0);
      }
  // The gas constant is the caller's.
  EXPECT_NEAR(trv::kinetics::arrhenius(1.0, 8.314e7, 0.0, 400.0, 0.0, 0.0, 8314.0),
              std::exp(-25.0), 1e-20);
}

TEST_F(Arrhenius, WithoutReferenceTemperatureK0IsThePreExponentialFactor) {
  const double E = 5.0e7, T = 360.0;
  EXPECT_NEAR(
      trv::kinetics::arrhenius_absolute(2.0e10, E, 0.0, T, 0.0) / (2.0e10 * std::exp(-E / (R * T))),
      1.0, 1e-14);
}

TEST_F(Mechanism, RateConstantsOfEveryBlockFollowArrheniusAndAbsentOnesStayZero) {
  MechanismCase c(Counts{.ni = 2, .nc = 3, .nx = 2, .m = 3, .na = 1, .ns = 2, .nh = 1});
  c.T = 350.0;
  c.P = 3.0e7;
  // Absent reactions packed as zeros throughout, Tref included.
  std::fill(c.tref.begin(), c.tref.end(), 0.0);
  const auto n = c.k0.size();
  // Every fifth entry present, with its own parameters.
  for (std::size_t i = 0; i < n; i += 5) {
    c.k0[i] = 1.0 + static_cast<double>(i);
    c.E[i] = 1.0e6 * static_cast<double>(i % 17);
    c.dV[i] = 1.0e-3 * (static_cast<double>(i % 7) - 3.0);
    c.tref[i] = 300.0 + static_cast<double>(i);
  }
  c.run();
  EXPECT_EQ(c.nrate, 2 + 2 * 3 + 3 * 2 + 3 + 3 * 9 + 3 * 1 + 3 * 2 + 3 + 2 * 9 + 3 * 1 + 9);
  EXPECT_EQ(static_cast<std::size_t>(c.nrate), n);
  for (std::size_t i = 0; i < n; ++i) {
    if (i % 5 != 0) {
      EXPECT_EQ(c.k[i], 0.0) << i;
      continue;
    }
    const double x = 1.0 / c.T - 1.0 / c.tref[i];
    const double expected = c.k0[i] * std::exp(-(c.E[i] + c.P * c.dV[i]) / R * x);
    EXPECT_NEAR(c.k[i] / expected, 1.0, 1e-13) << i;
  }
  EXPECT_TRUE(c.all_finite());
}

// ---------------------------------------------------------------------------
// The species-rate vector is cleared over its own length.

TEST_F(Mechanism, SpeciesRatesAreClearedOverTheSpeciesVectorNotTheComponentCount) {
  for (const int ncc : {1, 40}) {
    MechanismCase c(Counts{.ni = 1, .nc = 1, .m = 2, .ns = 1});
    const auto len = c.rate.size();
    c.ncc = ncc;
    c.rate.assign(len + 5, 42.0);  // stale values, and a neighbouring vector after it
    c.c(Sp::M, 1) = 1.0;
    c.run();
    // Catalysts and the segment block are never written: cleared.
    EXPECT_EQ(c.r(Sp::C), 0.0) << ncc;
    EXPECT_EQ(c.r(Sp::Seg, 1), 0.0) << ncc;
    EXPECT_EQ(c.r(Sp::Seg, 2), 0.0) << ncc;
    for (std::size_t i = len; i < len + 5; ++i) EXPECT_EQ(c.rate[i], 42.0) << ncc;
  }
}

// ---------------------------------------------------------------------------
// Pair blocks and the species vector with every class holding several
// entries: each constant reaches exactly the species its pair names.

TEST_F(Mechanism, EachPairConstantActsOnTheSpeciesItNames) {
  MechanismCase c(Counts{.ni = 2, .nc = 3, .nx = 2, .m = 2, .na = 3, .ns = 2, .nh = 3});
  const double I[] = {0.01, 0.02}, Cat[] = {0.1, 0.2, 0.3}, X[] = {0.5, 0.7}, M[] = {4.0, 6.0},
               A[] = {0.01, 0.02, 0.03}, S[] = {1.0, 2.0}, H[] = {1.0e-3, 2.0e-3, 3.0e-3};
  for (int i = 1; i <= 2; ++i) c.c(Sp::I, i) = I[i - 1];
  for (int i = 1; i <= 3; ++i) c.c(Sp::C, i) = Cat[i - 1];
  for (int i = 1; i <= 2; ++i) c.c(Sp::X, i) = X[i - 1];
  for (int i = 1; i <= 2; ++i) c.c(Sp::M, i) = M[i - 1];
  for (int i = 1; i <= 2; ++i) c.c(Sp::Seg, i) = 99.0;  // never read
  for (int i = 1; i <= 3; ++i) c.c(Sp::A, i) = A[i - 1];
  for (int i = 1; i <= 2; ++i) c.c(Sp::S, i) = S[i - 1];
  for (int i = 1; i <= 3; ++i) c.c(Sp::H, i) = H[i - 1];
  // Live radicals as the integrator holds them.
  c.lam0 = 4.0e-7;
  c.phi = {0.25, 0.75};
  c.Prad = {1.0e-7, 3.0e-7};
  c.LS = {1.0e-5, 2.0e-5};
  // One entry per block, off the diagonal.
  c.set(Rx::Dec, 1, 1.0e-5);
  c.initiator(Rx::Dec, 1, 1, 2, 0.5);
  c.set(Rx::Cat, 2, 3, 5.0e-3);  // initiator 2 with catalyst 3
  c.initiator(Rx::Cat, 2, 3, 1, 0.8);
  c.set(Rx::InitSp, 2, 1, 1.0e-6);  // monomer 2 with partner 1
  c.set(Rx::InitSp, 1, 2, 2.0e-6);  // monomer 1 with partner 2
  c.o1 = {1.0, 1.0};
  c.o2 = {0.0, 1.0};
  c.set(Rx::Tra, 1, 3, 50.0);   // radical 1, agent 3
  c.set(Rx::Trs, 2, 1, 0.4);    // radical 2, solvent 1
  c.set(Rx::Z, 1, 2, 1.0e4);    // radical 1, inhibitor 2
  c.run();

  const double tol = 1e-14;
  EXPECT_NEAR(c.r(Sp::I, 1), -1.0e-5 * 0.01, tol * 1e-7);
  EXPECT_NEAR(c.r(Sp::I, 2), -5.0e-3 * 0.02 * 0.3, tol * 3e-5);
  EXPECT_NEAR(c.ri, 2 * 0.5 * 1.0e-5 * 0.01 + 1 * 0.8 * 5.0e-3 * 0.02 * 0.3, tol * 2.41e-5);
  // Q(2,1) = 1e-6·[X1]·[M2] = 3e-6; Q(1,2) = 2e-6·[X2] = 1.4e-6.
  EXPECT_NEAR(c.r(Sp::X, 1), -3.0e-6, tol * 3e-6);
  EXPECT_NEAR(c.r(Sp::X, 2), -1.4e-6, tol * 3e-6);
  EXPECT_NEAR(c.rsp, 4.4e-6, tol * 4.4e-6);
  EXPECT_NEAR(c.r(Sp::M, 1), -1.4e-6, tol * 3e-6);
  EXPECT_NEAR(c.r(Sp::M, 2), -3.0e-6, tol * 3e-6);
  EXPECT_NEAR(c.sflow[0], 1.4e-6, tol * 3e-6);
  EXPECT_NEAR(c.sflow[1], 3.0e-6, tol * 3e-6);
  EXPECT_EQ(c.r(Sp::A, 1), 0.0);
  EXPECT_EQ(c.r(Sp::A, 2), 0.0);
  EXPECT_NEAR(c.r(Sp::A, 3), -50.0 * 0.03 * 1.0e-7, tol * 1.5e-7);
  EXPECT_NEAR(c.r(Sp::S, 1), -0.4 * 1.0 * 3.0e-7, tol * 1.2e-7);
  EXPECT_EQ(c.r(Sp::S, 2), 0.0);
  EXPECT_EQ(c.r(Sp::H, 1), 0.0);
  EXPECT_NEAR(c.r(Sp::H, 2), -1.0e4 * 2.0e-3 * 1.0e-7, tol * 2e-6);
  EXPECT_EQ(c.r(Sp::H, 3), 0.0);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(c.r(Sp::C, i), 0.0);
  // First-order loss of each type and the live segments' share of it.
  EXPECT_NEAR(c.loss[0], 1.0e4 * 2.0e-3 + 50.0 * 0.03, tol * 21.5);
  EXPECT_NEAR(c.loss[1], 0.4 * 1.0, tol);
  EXPECT_NEAR(c.ls_loss[0], 1.0e-5 * 21.9, tol * 2.19e-4);
  EXPECT_NEAR(c.ls_loss[1], 2.0e-5 * 21.9, tol * 4.38e-4);
  EXPECT_TRUE(c.all_finite());
}

// ---------------------------------------------------------------------------
// End fractions in the terminal model.

// A case of M monomers with the given propagation constants kp(m, j) and
// monomer concentrations, ends quasi-steady.
MechanismCase propagation_case(int m, const std::vector<std::vector<double>>& kp,
                               const std::vector<double>& monomer) {
  MechanismCase c(Counts{.m = m});
  for (int i = 1; i <= m; ++i) {
    c.c(Sp::M, i) = monomer[static_cast<std::size_t>(i - 1)];
    for (int j = 1; j <= m; ++j)
      c.set(Rx::P, i, j, kp[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
  }
  c.s2 = 1;
  return c;
}

TEST_F(Mechanism, TwoMonomerEndFractionsAreTheTerminalModelSolution) {
  // Steady cross-over: kp12·[M2]·φ1 = kp21·[M1]·φ2.
  struct Case {
    double k11, k12, k21, k22, m1, m2;
  };
  for (const Case& t :
       {Case{145, 276, 1557, 2095, 3.0, 5.0}, Case{1.0e3, 1.0, 1.0, 1.0e3, 8.0, 0.5},
        Case{50, 50, 50, 50, 1.0, 1.0}, Case{0, 2.0e3, 7.0, 0, 2.0, 4.0}}) {
    auto c = propagation_case(2, {{t.k11, t.k12}, {t.k21, t.k22}}, {t.m1, t.m2});
    c.run();
    const double phi1 = t.k21 * t.m1 / (t.k21 * t.m1 + t.k12 * t.m2);
    EXPECT_NEAR(c.phi[0], phi1, 1e-14);
    EXPECT_NEAR(c.phi[1], 1.0 - phi1, 1e-14);
  }
}

TEST_F(Mechanism, ThreeMonomerEndFractionsSolveTheCrossOverBalances) {
  // Stationary distribution of three types exchanged at q(i→j) = kp(i,j)[M_j]:
  // by the matrix-tree theorem φ_i ∝ the sum over the spanning trees directed
  // to i of the products of their rates.
  const std::vector<std::vector<double>> kp = {{300, 120, 40}, {900, 150, 75}, {20, 600, 80}};
  const std::vector<double> mon = {2.0, 1.5, 3.5};
  const auto q = [&](int i, int j) { return kp[i][j] * mon[j]; };
  const double w0 = q(1, 0) * q(2, 0) + q(1, 2) * q(2, 0) + q(2, 1) * q(1, 0);
  const double w1 = q(0, 1) * q(2, 1) + q(0, 2) * q(2, 1) + q(2, 0) * q(0, 1);
  const double w2 = q(0, 2) * q(1, 2) + q(0, 1) * q(1, 2) + q(1, 0) * q(0, 2);
  const double total = w0 + w1 + w2;
  auto c = propagation_case(3, kp, mon);
  c.run();
  EXPECT_NEAR(c.phi[0], w0 / total, 1e-14);
  EXPECT_NEAR(c.phi[1], w1 / total, 1e-14);
  EXPECT_NEAR(c.phi[2], w2 / total, 1e-14);
}

TEST_F(Mechanism, OneMonomerHasAllEndsOfItsType) {
  auto c = propagation_case(1, {{500}}, {4.0});
  c.phi[0] = 0.3;
  c.run();
  EXPECT_EQ(c.phi[0], 1.0);
}

// A singular exchange: no monomer at all, or a type no propagation reaches.
TEST_F(Mechanism, WithoutMonomerEveryTypeGetsAnEqualShareAndNothingIsNaN) {
  for (int m : {2, 3}) {
    MechanismCase c(Counts{.ni = 1, .m = m});
    for (int i = 1; i <= m; ++i)
      for (int j = 1; j <= m; ++j) {
        c.set(Rx::P, i, j, 1.0e3);
        c.set(Rx::Td, i, j, 1.0e7);
        c.set(Rx::Ci, i, 1.0e3);
      }
    c.c(Sp::I) = 1.0e-2;
    c.set(Rx::Dec, 1, 1.0e-5);
    c.initiator(Rx::Dec, 1, 1, 2, 0.6);
    c.s1 = 1;
    c.run();
    for (int i = 0; i < m; ++i) EXPECT_NEAR(c.phi[static_cast<std::size_t>(i)], 1.0 / m, 1e-15);
    EXPECT_NEAR(c.lam0, std::sqrt(c.ri / 1.0e7), 1e-12 * c.lam0);
    EXPECT_TRUE(c.all_finite());
  }
}

TEST_F(Mechanism, TypesThatPropagationNeverConnectsShareRadicalsByTheirMonomer) {
  // Types 1 and 2 copolymerise; type 3 only adds its own monomer.
  const double k12 = 300, k21 = 900, m1 = 2.0, m2 = 1.0, m3 = 1.0;
  auto c = propagation_case(3, {{100, k12, 0}, {k21, 200, 0}, {0, 0, 400}}, {m1, m2, m3});
  c.s1 = 1;
  c.run();
  const double share3 = m3 / (m1 + m2 + m3);
  const double phi1 = k21 * m1 / (k21 * m1 + k12 * m2);
  EXPECT_NEAR(c.phi[2], share3, 1e-7);
  EXPECT_NEAR(c.phi[0], (1.0 - share3) * phi1, 1e-7);
  EXPECT_NEAR(c.phi[1], (1.0 - share3) * (1.0 - phi1), 1e-7);
  EXPECT_TRUE(c.all_finite());

  // The same with monomer 3 absent: its type holds no radicals.
  c.c(Sp::M, 3) = 0.0;
  c.run();
  EXPECT_NEAR(c.phi[2], 0.0, 1e-7);
  EXPECT_NEAR(c.phi[0], phi1, 1e-7);
  EXPECT_TRUE(c.all_finite());
}

// ---------------------------------------------------------------------------
// λ0 from the steady balance of all live radicals.

// One initiator, INIT-SP on monomer 1, M types with equal termination and
// inhibition constants (so λ0 does not depend on φ).
MechanismCase radical_case(int m, double ktd, double ktc, double kz, double h) {
  MechanismCase c(Counts{.ni = 1, .nx = 1, .m = m, .nh = 1});
  c.c(Sp::I) = 2.0e-2;
  c.set(Rx::Dec, 1, 3.0e-6);
  c.initiator(Rx::Dec, 1, 1, 2, 0.55);
  c.c(Sp::X) = 0.5;
  c.set(Rx::InitSp, 1, 1, 4.0e-9);
  c.o1[0] = 1.0;
  c.o2[0] = 2.0;
  c.c(Sp::H) = h;
  for (int i = 1; i <= m; ++i) {
    c.c(Sp::M, i) = 3.0 + i;
    c.set(Rx::Z, i, 1, kz);
    for (int j = 1; j <= m; ++j) {
      c.set(Rx::P, i, j, 400.0 * i + 50.0 * j);
      c.set(Rx::Td, i, j, ktd);
      c.set(Rx::Tc, i, j, ktc);
    }
  }
  c.s2 = 1;
  return c;
}

TEST_F(Mechanism, InitiationRatesCountRadicalsPerEventAndEfficiency) {
  auto c = radical_case(2, 1.0e7, 0.0, 0.0, 0.0);
  c.run();
  EXPECT_NEAR(c.ri, 2 * 0.55 * 3.0e-6 * 2.0e-2, 1e-22);
  EXPECT_NEAR(c.rsp, 4.0e-9 * 0.5 * 4.0 * 4.0, 1e-22);  // [X]^1·[M1]^2, no third base
}

TEST_F(Mechanism, TerminationOnlyGivesTheSquareRootLaw) {
  for (int m : {1, 2}) {
    auto c = radical_case(m, 2.0e7, 5.0e6, 0.0, 0.0);
    c.run();
    EXPECT_NEAR(c.lam0 / std::sqrt((c.ri + c.rsp) / (2.0e7 + 5.0e6)), 1.0, 1e-14) << m;
    for (int i = 0; i < m; ++i) EXPECT_NEAR(c.Prad[i], c.phi[i] * c.lam0, 1e-16 * c.lam0);
  }
}

TEST_F(Mechanism, InhibitionOnlyGivesRadicalsFormedOverInhibitionFrequency) {
  auto c = radical_case(2, 0.0, 0.0, 2.0e4, 1.0e-3);
  c.run();
  EXPECT_NEAR(c.lam0 / ((c.ri + c.rsp) / (2.0e4 * 1.0e-3)), 1.0, 1e-14);
  EXPECT_NEAR(c.rz, c.ri + c.rsp, 1e-14 * c.rz);  // every radical formed is killed
}

TEST_F(Mechanism, TerminationAndInhibitionGiveThePositiveRootOfTheBalance) {
  auto c = radical_case(2, 1.0e7, 4.0e6, 5.0e3, 2.0e-3);
  c.run();
  const double a = 1.4e7, b = 5.0e3 * 2.0e-3, cq = -(c.ri + c.rsp);
  EXPECT_GT(c.lam0, 0.0);
  EXPECT_NEAR(a * c.lam0 * c.lam0 + b * c.lam0 + cq, 0.0, 1e-14 * (c.ri + c.rsp));
}

TEST_F(Mechanism, StrongInhibitionKeepsEveryDigitOfTheRoot) {
  // b² ≫ 4ac: with x = -a·c/b² the root is (-c/b)·(1 - x + 2x² - ...); the
  // textbook form (-b + √(b² - 4ac))/2a would keep about 4 digits here.
  auto c = radical_case(1, 1.0e7, 0.0, 1.0e6, 1.0);
  c.run();
  const double a = 1.0e7, b = 1.0e6, rad = c.ri + c.rsp;
  const double x = a * rad / (b * b);
  ASSERT_LT(x, 1e-10);
  EXPECT_NEAR(c.lam0 / (rad / b * (1.0 - x + 2.0 * x * x)), 1.0, 4e-16);
}

TEST_F(Mechanism, WithoutTerminationOrInhibitionLambda0IsTheCallers) {
  auto c = radical_case(2, 0.0, 0.0, 0.0, 0.0);
  c.lam0 = 3.0e-7;
  c.dleflow = {5.0, 5.0};
  c.run();
  EXPECT_EQ(c.lam0, 3.0e-7);
  EXPECT_NEAR(c.Prad[0] + c.Prad[1], 3.0e-7, 1e-21);
  EXPECT_EQ(c.dleflow[0], 0.0);
  EXPECT_EQ(c.dleflow[1], 0.0);
}

// ---------------------------------------------------------------------------
// Primary radicals and special initiation.

TEST_F(Mechanism, PrimaryRadicalsBalanceTheirSourcesAgainstChainInitiation) {
  MechanismCase c(Counts{.ni = 1, .m = 1, .na = 1, .ns = 1});
  c.c(Sp::I) = 1.0e-2;
  c.set(Rx::Dec, 1, 1.0e-5);
  c.initiator(Rx::Dec, 1, 1, 2, 0.5);
  c.c(Sp::M) = 6.0;
  c.set(Rx::Ci, 1, 2.0e3);
  c.c(Sp::A) = 0.1;
  c.set(Rx::Tra, 1, 1, 50.0);
  c.c(Sp::S) = 4.0;
  c.set(Rx::Trs, 1, 1, 2.0);
  c.set(Rx::B, 1, 30.0);
  c.lam0 = 2.0e-7;
  c.Prad = {2.0e-7};
  c.phi = {1.0};
  c.run();
  const double sources = 1.0e-7 + 2.0e-7 * (50.0 * 0.1 + 2.0 * 4.0 + 30.0);
  EXPECT_NEAR(c.primary, sources / (2.0e3 * 6.0), 1e-12 * c.primary);
  // Primary radicals are consumed by monomer exactly as fast as they form.
  EXPECT_NEAR(-c.r(Sp::M), sources, 1e-12 * sources);

  // No chain initiation at all: the division falls back on RSMALL.
  c.set(Rx::Ci, 1, 0.0);
  c.run();
  EXPECT_NEAR(c.primary, sources / hostsim::config().rsmall, 1e-12 * c.primary);
  EXPECT_TRUE(c.all_finite());
}

TEST_F(Mechanism, SpecialInitiationOrdersAtOrBelowRsmallDropTheirFactor) {
  MechanismCase c(Counts{.nx = 1, .m = 1});
  c.c(Sp::X) = 0.25;
  c.c(Sp::M) = 3.0;
  c.base3 = 7.0;
  c.set(Rx::InitSp, 1, 1, 2.0);
  struct Case {
    double o1, o2, o3, expected;
  };
  const double rs = hostsim::config().rsmall;
  for (const Case& t :
       {Case{1, 1, 1, 2.0 * 0.25 * 3.0 * 7.0}, Case{0, 0, 0, 2.0}, Case{rs, -1, 2, 2.0 * 49.0},
        Case{2, 0.5, 0, 2.0 * 0.0625 * std::sqrt(3.0)}}) {
    c.o1 = {t.o1};
    c.o2 = {t.o2};
    c.o3 = {t.o3};
    c.run();
    EXPECT_NEAR(c.rsp, t.expected, 1e-14 * t.expected);
    // The partner is consumed only through a positive order on it.
    EXPECT_NEAR(c.r(Sp::X), t.o1 > rs ? -t.expected : 0.0, 1e-14 * t.expected);
  }
}

}  // namespace
