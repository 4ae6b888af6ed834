// Free-radical mechanism: rates against chain-length statistics, copolymer
// composition, mass closure and the live-quantity balances.
#include <gtest/gtest.h>

#include <cmath>

#include "hostsim/hostsim.h"
#include "kinetics/freeradical/mechanism.h"
#include "tests/kinetics/freeradical/mechanism_case.h"

namespace {

using frtest::Counts;
using frtest::MechanismCase;
using frtest::Rx;
using frtest::Sp;

class MechanismRates : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    trv::freeradical::frmech_calls = {};
  }
};

double total(const std::vector<double>& v) {
  double s = 0.0;
  for (double x : v) s += x;
  return s;
}

// ---------------------------------------------------------------------------
// Instantaneous chain-length statistics of one monomer, all live quantities
// quasi-steady, long chains.  With τ = (transfer + disproportionation)/Rp and
// β = combination/Rp the dead polymer formed has
//   DPn = 1/(τ + β/2),  DPw = (2τ + 3β)/(τ + β)².

struct Statistics {
  double dpn, dpw, tau, beta;
};

Statistics homopolymer(double ktrm, double ktd, double ktc) {
  const double kd = 2.0e-6, f = 0.6, I = 5.0e-2, kp = 2.0e3, M = 8.0;
  MechanismCase c = frtest::homopolymer_case(I, kd, 2, f, M, 5.0e3, kp);
  c.set(Rx::Trm, 1, 1, ktrm);
  c.set(Rx::Td, 1, 1, ktd);
  c.set(Rx::Tc, 1, 1, ktc);
  c.s1 = 1;
  c.run();
  const double lam0 = std::sqrt(2.0 * f * kd * I / (ktd + ktc));
  const double dmu1 = total(c.sflow);
  return {dmu1 / c.dzmom, c.dsmom / dmu1, (ktrm * M + ktd * lam0) / (kp * M),
          ktc * lam0 / (kp * M)};
}

TEST_F(MechanismRates, LongChainStatisticsFollowTheMomentSolution) {
  struct Case {
    const char* name;
    double ktrm, ktd, ktc;
  };
  for (const Case& t :
       {Case{"transfer only", 0.1, 0.0, 1.0e-3}, Case{"disproportionation only", 0.0, 1.0e7, 0.0},
        Case{"transfer and disproportionation", 0.05, 3.0e6, 0.0},
        Case{"combination only", 0.0, 0.0, 1.0e7}, Case{"mixed", 0.02, 4.0e6, 6.0e6}}) {
    const Statistics s = homopolymer(t.ktrm, t.ktd, t.ktc);
    const double eps = s.tau + s.beta;  // the long-chain corrections are O(τ + β)
    ASSERT_LT(eps, 1e-3) << t.name;
    EXPECT_NEAR(s.dpn * (s.tau + s.beta / 2.0), 1.0, 3.0 * eps) << t.name;
    EXPECT_NEAR(s.dpw * (s.tau + s.beta) * (s.tau + s.beta) / (2.0 * s.tau + 3.0 * s.beta), 1.0,
                3.0 * eps)
        << t.name;
  }
}

TEST_F(MechanismRates, DispersityIsTwoWithoutCombinationAndOneAndAHalfWithOnlyCombination) {
  const Statistics transfer = homopolymer(0.1, 1.0e4, 0.0);  // transfer-dominated
  const Statistics disproportionation = homopolymer(0.0, 1.0e7, 0.0);
  const Statistics combination = homopolymer(0.0, 0.0, 1.0e7);
  EXPECT_NEAR(transfer.dpw / transfer.dpn, 2.0, 1e-3);
  EXPECT_NEAR(disproportionation.dpw / disproportionation.dpn, 2.0, 1e-3);
  EXPECT_NEAR(combination.dpw / combination.dpn, 1.5, 1e-3);
}

// ---------------------------------------------------------------------------
// Copolymer composition: the terminal model's Mayo-Lewis equation.

TEST_F(MechanismRates, CopolymerCompositionIsMayoLewis) {
  struct Case {
    double k11, k12, k21, k22, m1, m2;
  };
  for (const Case& t :
       {Case{145, 276, 1557, 2095, 3.0, 5.0}, Case{2.0e3, 4.0e3, 1.0e2, 5.0e1, 1.0, 9.0},
        Case{800, 10, 20, 900, 4.0, 4.0}}) {
    MechanismCase c(Counts{.ni = 1, .m = 2});
    c.c(Sp::I) = 1.0e-2;
    c.set(Rx::Dec, 1, 1.0e-5);
    c.initiator(Rx::Dec, 1, 1, 2, 0.5);
    c.c(Sp::M, 1) = t.m1;
    c.c(Sp::M, 2) = t.m2;
    c.set(Rx::P, 1, 1, t.k11);
    c.set(Rx::P, 1, 2, t.k12);
    c.set(Rx::P, 2, 1, t.k21);
    c.set(Rx::P, 2, 2, t.k22);
    c.set(Rx::Ci, 1, 1.0e3);
    c.set(Rx::Ci, 2, 1.0e3);
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 2; ++j) c.set(Rx::Tc, i, j, 1.0e7);
    c.s1 = 1;
    c.run();
    const double r1 = t.k11 / t.k12, r2 = t.k22 / t.k21, f1 = t.m1 / (t.m1 + t.m2), f2 = 1.0 - f1;
    const double F1 = (r1 * f1 * f1 + f1 * f2) / (r1 * f1 * f1 + 2.0 * f1 * f2 + r2 * f2 * f2);
    // Monomer built in by propagation.
    EXPECT_NEAR(c.rp_into[0] / (c.rp_into[0] + c.rp_into[1]), F1, 1e-13);
    // Segments formed, chain starts included: Mayo-Lewis in the long-chain limit.
    EXPECT_NEAR(c.sflow[0] / (c.sflow[0] + c.sflow[1]), F1, 1e-4);
    // Propagation matrix by columns: row = radical type, column = monomer.
    EXPECT_NEAR(c.mat(c.rp, 1, 2), t.k12 * t.m2 * c.Prad[0], 1e-13 * c.mat(c.rp, 1, 2));
    EXPECT_NEAR(c.mat(c.rp, 2, 1), t.k21 * t.m1 * c.Prad[1], 1e-13 * c.mat(c.rp, 2, 1));
  }
}

// ---------------------------------------------------------------------------
// A case with every kind of species and reaction, for the balances.

MechanismCase full_case() {
  MechanismCase c(Counts{.ni = 2, .nc = 1, .nx = 1, .m = 2, .na = 1, .ns = 1, .nh = 1});
  c.c(Sp::I, 1) = 1.0e-2;
  c.c(Sp::I, 2) = 4.0e-3;
  c.c(Sp::C) = 2.0e-3;
  c.c(Sp::X) = 0.3;
  c.c(Sp::M, 1) = 4.0;
  c.c(Sp::M, 2) = 2.5;
  c.c(Sp::A) = 5.0e-2;
  c.c(Sp::S) = 3.0;
  c.c(Sp::H) = 1.0e-4;
  c.w(Sp::I, 1) = 164.2;
  c.w(Sp::I, 2) = 242.2;
  c.w(Sp::C) = 56.1;
  c.w(Sp::X) = 34.0;
  c.w(Sp::M, 1) = 104.15;
  c.w(Sp::M, 2) = 100.12;
  c.w(Sp::A) = 202.4;
  c.w(Sp::S) = 92.14;
  c.w(Sp::H) = 110.1;
  c.mwp = 1.0e5;
  c.set(Rx::Dec, 1, 1.0e-5);
  c.set(Rx::Dec, 2, 3.0e-6);
  c.initiator(Rx::Dec, 1, 1, 2, 0.6);
  c.initiator(Rx::Dec, 2, 1, 2, 0.5);
  c.set(Rx::Cat, 2, 1, 4.0e-3);
  c.initiator(Rx::Cat, 2, 1, 1, 0.8);
  c.set(Rx::InitSp, 1, 1, 1.0e-8);
  c.set(Rx::InitSp, 2, 1, 3.0e-9);
  c.o1 = {1.0, 2.0};
  c.o2 = {2.0, 1.0};
  for (int i = 1; i <= 2; ++i) {
    c.set(Rx::Ci, i, 2.0e3 * i);
    c.set(Rx::Tra, i, 1, 40.0 * i);
    c.set(Rx::Trs, i, 1, 0.02 * i);
    c.set(Rx::B, i, 0.5 * i);
    c.set(Rx::Z, i, 1, 3.0e4);
    for (int j = 1; j <= 2; ++j) {
      c.set(Rx::P, i, j, 300.0 + 500.0 * i * j);
      c.set(Rx::Trm, i, j, 0.03 * i + 0.01 * j);
      c.set(Rx::Trp, i, j, 0.2 * j);
      c.set(Rx::Td, i, j, 2.0e7 / (i + j));
      c.set(Rx::Tc, i, j, 3.0e7 / (i * j));
      c.set(Rx::Sc, i, j, 5.0 * i + j);
    }
  }
  // Polymer already present, and a live state as the integrator holds it.
  c.mu0 = 1.0e-3;
  c.mu1 = 2.0;
  c.mu2 = 6.0e3;
  c.mu3 = 3.0e7;
  c.SF = {1.2, 0.8};
  c.F = {0.6, 0.4};
  c.lam0 = 1.0e-7;
  c.phi = {0.3, 0.7};
  c.Prad = {3.0e-8, 7.0e-8};
  c.lam1 = 5.0e-5;
  c.LS = {2.0e-5, 3.0e-5};
  c.g = {0.4, 0.6};
  c.lam2 = 4.0e-2;
  return c;
}

TEST_F(MechanismRates, MonomerConsumedEqualsSegmentsFormedAndTheMassBalanceCloses) {
  for (int bits = 0; bits < 16; ++bits) {
    MechanismCase c = full_case();
    c.switches(bits);
    c.run();
    ASSERT_TRUE(c.all_finite()) << bits;
    double mass = 0.0, scale = 0.0;
    for (int j = 1; j <= 2; ++j)
      EXPECT_NEAR(-c.r(Sp::M, j), c.sflow[static_cast<std::size_t>(j - 1)], 1e-12 * c.sflow[j - 1])
          << bits;
    for (std::size_t i = 0; i + 1 < c.rate.size(); ++i) {
      mass += c.mw[i] * c.rate[i];
      scale += std::fabs(c.mw[i] * c.rate[i]);
    }
    mass += c.mwp * c.r(Sp::Polymer);
    EXPECT_NEAR(mass, 0.0, 1e-13 * scale) << bits;
    EXPECT_EQ(c.r(Sp::C), 0.0);
    EXPECT_EQ(c.r(Sp::Seg, 1), 0.0);
    EXPECT_EQ(c.r(Sp::Seg, 2), 0.0);
  }
}

TEST_F(MechanismRates, ReactionTotalsAreThoseOfTheSpeciesConsumed) {
  MechanismCase c = full_case();
  c.run();
  EXPECT_NEAR(c.rtra, -c.r(Sp::A), 1e-14 * c.rtra);
  EXPECT_NEAR(c.rtrs, -c.r(Sp::S), 1e-14 * c.rtrs);
  EXPECT_NEAR(c.rz, -c.r(Sp::H), 1e-14 * c.rz);
  // Weighted by the radical's monomer.
  const double P1 = c.Prad[0], P2 = c.Prad[1], w1 = 104.15, w2 = 100.12;
  EXPECT_NEAR(c.wb, w1 * 0.5 * P1 + w2 * 1.0 * P2, 1e-14 * c.wb);
  EXPECT_NEAR(c.rb, 0.5 * P1 + 1.0 * P2, 1e-14 * c.rb);
  // Termination over ordered pairs, weighted by the partner's monomer.
  double rtc = 0, wtc = 0;
  const double P[] = {P1, P2}, w[] = {w1, w2};
  for (int j = 1; j <= 2; ++j)
    for (int m = 1; m <= 2; ++m) {
      const double x = 3.0e7 / (j * m) * P[j - 1] * P[m - 1];
      rtc += x;
      wtc += x * w[j - 1];
    }
  EXPECT_NEAR(c.rtc, rtc, 1e-14 * rtc);
  EXPECT_NEAR(c.wtc, wtc, 1e-14 * wtc);
  // Branching: transfer to polymer segments and backbiting.
  EXPECT_NEAR(c.rlcb, (0.2 * 1.2 + 0.4 * 0.8) * (P1 + P2), 1e-14 * c.rlcb);
  EXPECT_NEAR(c.rscb, (6 + 7) * P1 + (11 + 12) * P2, 1e-14 * c.rscb);
  EXPECT_NEAR(c.mat(c.rsc, 2, 1), 11 * P2, 1e-14 * c.rscb);
  EXPECT_NEAR(c.mat(c.rtrp, 1, 2), 0.4 * 0.8 * P1, 1e-14 * c.rlcb);
}

// ---------------------------------------------------------------------------
// Each reaction alone, between two types, with the live state integrated:
// which type gains, which loses, and what each moment receives.

struct TwoTypeExpect {
  double dP1, dP2, dLS1, dLS2, dlam2, dmu0, dmu2, dmu3, sflow1, sflow2, rM1, rM2;
};

MechanismCase two_type_case() {
  MechanismCase c(Counts{.m = 2});
  c.c(Sp::M, 1) = 4.0;
  c.c(Sp::M, 2) = 6.0;
  c.w(Sp::M, 1) = 104.0;
  c.w(Sp::M, 2) = 100.0;
  c.lam0 = 4.0e-7;
  c.phi = {0.25, 0.75};
  c.Prad = {1.0e-7, 3.0e-7};
  c.lam1 = 7.0e-5;
  c.LS = {2.0e-5, 5.0e-5};
  c.lam2 = 3.0e-2;
  c.mu2 = 6.0e3;
  c.mu3 = 3.0e7;
  c.SF = {1.2, 0.8};
  c.F = {0.6, 0.4};
  return c;
}

void expect_two_type(const MechanismCase& c, const TwoTypeExpect& e, const char* name) {
  const auto near = [&](double got, double want, const char* what) {
    EXPECT_NEAR(got, want, 1e-13 * std::fabs(want) + 1e-300) << name << ": " << what;
  };
  near(c.dleflow[0], e.dP1, "dP1/dt");
  near(c.dleflow[1], e.dP2, "dP2/dt");
  near(c.dlsflow[0], e.dLS1, "dLS1/dt");
  near(c.dlsflow[1], e.dLS2, "dLS2/dt");
  near(c.dlsmom, e.dlam2, "dlam2/dt");
  near(c.dzmom, e.dmu0, "dmu0/dt");
  near(c.dsmom, e.dmu2, "dmu2/dt");
  near(c.dtmom, e.dmu3, "dmu3/dt");
  near(c.sflow[0], e.sflow1, "SFLOW 1");
  near(c.sflow[1], e.sflow2, "SFLOW 2");
  near(c.rate[c.at(Sp::M, 1)], e.rM1, "R(M1)");
  near(c.rate[c.at(Sp::M, 2)], e.rM2, "R(M2)");
}

TEST_F(MechanismRates, EachReactionMovesRadicalsSegmentsAndMomentsBetweenTheTypesItNames) {
  const double P1 = 1.0e-7, P2 = 3.0e-7, phi1 = 0.25, phi2 = 0.75, LS1 = 2.0e-5, LS2 = 5.0e-5;
  const double lam1 = 7.0e-5, lam2 = 3.0e-2, mu2 = 6.0e3, mu3 = 3.0e7, Lam1 = LS1 + LS2;
  const double M2 = 6.0, SF2 = 0.8, F2 = 0.4;
  {
    // Propagation of type-1 radicals with monomer 2 only: radicals and one
    // live segment per step move to type 2.
    MechanismCase c = two_type_case();
    const double kp = 250.0, rp = kp * M2 * P1;
    c.set(Rx::P, 1, 2, kp);
    c.run();
    const double mom2 = kp * M2 * (P1 + 2.0 * phi1 * Lam1);
    const double mom3 = kp * M2 * (P1 + 3.0 * phi1 * Lam1 + 3.0 * phi1 * lam2);
    expect_two_type(c, {-rp, rp, 0.0, rp, mom2, 0.0, mom2, mom3, 0.0, rp, 0.0, -rp},
                    "propagation 1+2");
    EXPECT_NEAR(c.mat(c.rp, 1, 2), rp, 1e-13 * rp);
    EXPECT_EQ(c.mat(c.rp, 2, 1), 0.0);
    EXPECT_NEAR(c.rp_into[1], rp, 1e-13 * rp);
    EXPECT_NEAR(c.rp_from[0], rp, 1e-13 * rp);
    EXPECT_EQ(c.rp_into[0], 0.0);
    EXPECT_EQ(c.rp_from[1], 0.0);
  }
  {
    // Transfer from type-1 radicals to monomer 2: a new chain on monomer 2.
    MechanismCase c = two_type_case();
    const double k = 0.5, x = k * M2 * P1, L1 = k * M2;
    c.set(Rx::Trm, 1, 2, k);
    c.run();
    const double stop = phi1 * L1;
    expect_two_type(c,
                    {-x, x, -LS1 * stop, x - LS2 * stop, x - lam2 * stop, x, x, x, 0.0, x, 0.0, -x},
                    "transfer to monomer 1->2");
    EXPECT_NEAR(c.rtrm, x, 1e-13 * x);
    EXPECT_NEAR(c.wtrm, 104.0 * x, 1e-13 * 104.0 * x);  // the radical's monomer
  }
  {
    // Transfer from type-1 radicals to segments of type 2 of the polymer:
    // the radical moves to type 2 and revives a dead chain's segments.
    MechanismCase c = two_type_case();
    const double k = 2.0e-2, x = k * P1 * SF2, L1 = k * SF2;
    c.set(Rx::Trp, 1, 2, k);
    c.run();
    const double stop = phi1 * L1;
    expect_two_type(c,
                    {-x, x, -LS1 * stop, mu2 * F2 * k * P1 - LS2 * stop,
                     -lam2 * stop + mu3 * k * P1 * F2, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
                    "transfer to polymer 1->2");
    EXPECT_NEAR(c.rlcb, x, 1e-13 * x);
    EXPECT_NEAR(c.mat(c.rtrp, 1, 2), x, 1e-13 * x);
    EXPECT_EQ(c.mat(c.rtrp, 2, 1), 0.0);
  }
  {
    // Backbiting of type-1 radicals onto a type-2 segment of their chain.
    MechanismCase c = two_type_case();
    const double k = 40.0, x = k * P1;
    c.set(Rx::Sc, 1, 2, k);
    c.run();
    expect_two_type(c, {-x, x, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "short branch 1->2");
    EXPECT_NEAR(c.rscb, x, 1e-13 * x);
    EXPECT_NEAR(c.mat(c.rsc, 1, 2), x, 1e-13 * x);
    EXPECT_EQ(c.mat(c.rsc, 2, 1), 0.0);
  }
  {
    // Combination of a type-1 radical (first index) with a type-2 one.
    MechanismCase c = two_type_case();
    const double k = 2.0e7, x = k * P1 * P2;
    c.set(Rx::Tc, 1, 2, k);
    c.run();
    const double stop = phi1 * k * P2;
    expect_two_type(c,
                    {-P1 * k * P2, 0.0, -LS1 * stop, -LS2 * stop, -lam2 * stop, -0.5 * x,
                     k * phi1 * phi2 * lam1 * lam1, 3.0 * k * phi1 * phi2 * lam1 * lam2, 0, 0, 0, 0},
                    "combination 1+2");
    EXPECT_NEAR(c.rtc, x, 1e-13 * x);
    EXPECT_NEAR(c.wtc, 104.0 * x, 1e-13 * 104.0 * x);  // weight of the first index
    EXPECT_EQ(c.rtd, 0.0);
  }
  {
    // Disproportionation with the type-2 radical as first index.
    MechanismCase c = two_type_case();
    const double k = 1.0e7, x = k * P2 * P1;
    c.set(Rx::Td, 2, 1, k);
    c.run();
    const double stop = phi2 * k * P1;
    expect_two_type(
        c, {0.0, -P2 * k * P1, -LS1 * stop, -LS2 * stop, -lam2 * stop, 0, 0, 0, 0, 0, 0, 0},
        "disproportionation 2+1");
    EXPECT_NEAR(c.rtd, x, 1e-13 * x);
    EXPECT_NEAR(c.wtd, 100.0 * x, 1e-13 * 100.0 * x);
    EXPECT_EQ(c.rtc, 0.0);
  }
  {
    // Chain initiation on monomer 2 only: every primary radical from the
    // initiator starts a chain of type 2.
    MechanismCase d(Counts{.ni = 1, .m = 2});
    d.take_live_state(two_type_case());
    d.c(Sp::M, 1) = 4.0;
    d.c(Sp::M, 2) = M2;
    d.c(Sp::I) = 1.0e-2;
    d.set(Rx::Dec, 1, 2.0e-5);
    d.initiator(Rx::Dec, 1, 1, 2, 0.5);
    d.set(Rx::Ci, 2, 3.0e3);
    d.run();
    const double ri = 2 * 0.5 * 2.0e-5 * 1.0e-2;
    EXPECT_NEAR(d.primary, ri / (3.0e3 * M2), 1e-13 * d.primary);
    expect_two_type(d, {0.0, ri, 0.0, ri, ri, ri, ri, ri, 0.0, ri, 0.0, -ri}, "chain initiation 2");
  }
}

// ---------------------------------------------------------------------------
// The algebraic live quantities are the zeros of the integrated balances.

TEST_F(MechanismRates, SteadyLiveQuantitiesAnnulTheirIntegratedBalances) {
  MechanismCase steady = full_case();
  steady.s1 = 1;
  steady.run();
  // Hand the quasi-steady state to an integrating call.
  MechanismCase c = full_case();
  c.take_live_state(steady);
  c.run();
  // All radicals: formed by initiation, lost by termination and inhibition.
  EXPECT_NEAR(total(c.dleflow), 0.0, 1e-12 * (c.ri + c.rsp));
  // All live segments: every monomer joining a live chain, every revived
  // dead segment, against those leaving with stopped chains.
  EXPECT_NEAR(total(c.dlsflow), 0.0, 1e-12 * total(c.rp_into));
}

TEST_F(MechanismRates, SteadySecondMomentAnnulsItsBalanceForAHomopolymerWithoutTransferToPolymer) {
  // λ2's algebraic form has no transfer-to-polymer source: exact only without it.
  MechanismCase steady = frtest::homopolymer_case(1.0e-2, 1.0e-5, 2, 0.5, 7.0, 1.0e3, 1.5e3);
  steady.set(Rx::Trm, 1, 1, 0.2);
  steady.set(Rx::Td, 1, 1, 1.0e7);
  steady.set(Rx::Tc, 1, 1, 2.0e7);
  MechanismCase c = steady;
  steady.s1 = 1;
  steady.run();
  c.take_live_state(steady);
  c.run();
  EXPECT_NEAR(c.dleflow[0], 0.0, 1e-12 * c.ri);
  EXPECT_NEAR(c.dlsflow[0], 0.0, 1e-12 * c.rp_into[0]);
  EXPECT_NEAR(c.dlsmom, 0.0, 1e-12 * c.dsmom);
}

// ---------------------------------------------------------------------------
// Switches.

TEST_F(MechanismRates, AllQuasiSteadyGivesNoLiveRatesWhateverTheOtherSwitches) {
  for (int bits = 1; bits < 16; bits += 2) {
    MechanismCase c = full_case();
    c.switches(bits);
    c.dleflow = {9, 9};
    c.dlsflow = {9, 9};
    c.dlsmom = 9;
    c.run();
    EXPECT_EQ(c.dleflow, (std::vector<double>{0, 0})) << bits;
    EXPECT_EQ(c.dlsflow, (std::vector<double>{0, 0})) << bits;
    EXPECT_EQ(c.dlsmom, 0.0) << bits;
    EXPECT_NEAR(c.LS[0] + c.LS[1], c.lam1, 1e-14 * c.lam1);
    EXPECT_NEAR(c.phi[0] + c.phi[1], 1.0, 1e-14);
  }
}

TEST_F(MechanismRates, EndsSteadyAloneKeepTheCallersSegmentsAndSecondMoment) {
  MechanismCase c = full_case();
  c.s2 = 1;
  c.run();
  EXPECT_EQ(c.dleflow, (std::vector<double>{0, 0}));
  EXPECT_EQ(c.LS, (std::vector<double>{2.0e-5, 3.0e-5}));
  EXPECT_EQ(c.lam1, 5.0e-5);
  EXPECT_EQ(c.lam2, 4.0e-2);
  EXPECT_NE(c.dlsflow[0], 0.0);
  EXPECT_NE(c.dlsmom, 0.0);
  // λ0 and P from the balance, not the caller.
  EXPECT_NE(c.lam0, 1.0e-7);
  EXPECT_NEAR(c.Prad[0], c.phi[0] * c.lam0, 1e-15 * c.lam0);
}

TEST_F(MechanismRates, AlgebraicSegmentsWithIntegratedEndsUseTheCallersEnds) {
  // λ1 solved from the caller's φ and λ0: the live-segment balance closes
  // with them in the same call.
  MechanismCase c = full_case();
  c.s3 = 1;
  c.run();
  EXPECT_EQ(c.lam0, 1.0e-7);
  EXPECT_EQ(c.phi, (std::vector<double>{0.3, 0.7}));
  EXPECT_EQ(c.dlsflow, (std::vector<double>{0, 0}));
  MechanismCase check = full_case();
  check.lam1 = c.lam1;
  check.LS = c.LS;
  check.run();
  EXPECT_NEAR(total(check.dlsflow), 0.0, 1e-12 * total(check.rp_into));
}

TEST_F(MechanismRates, OneMonomerLosesNothingByPropagationOrBackbiting) {
  MechanismCase c(Counts{.m = 1});
  c.c(Sp::M) = 5.0;
  c.set(Rx::P, 1, 1, 1.0e3);
  c.set(Rx::Sc, 1, 1, 50.0);
  c.lam0 = 1.0e-7;
  c.phi = {1.0};
  c.Prad = {1.0e-7};
  c.run();
  EXPECT_EQ(c.dleflow[0], 0.0);
  EXPECT_NEAR(c.rscb, 50.0 * 1.0e-7, 1e-20);
}

}  // namespace
