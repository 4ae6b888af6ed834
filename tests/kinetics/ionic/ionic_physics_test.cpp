// The ionic model against the physics of living polymerization: the
// Poisson distribution of propagation from chains of one segment, the
// ion-pair / free-ion equilibrium with its apparent propagation constant,
// aggregation of chain ends, initiator dissociation, and the mass and chain
// balances of every kind.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "tests/kinetics/ionic/ionic_case.h"

namespace {

using iotest::Case;
using iotest::State;
using i32 = std::int32_t;

constexpr double kT = 298.15;
hostsim::Rate rate(double k0) { return {k0, 0.0, 0.0, kT}; }

// Classic RK4 over n steps of h on y' = f(y).
template <std::size_t N>
void rk4(std::array<double, N>& y, double h, int n,
         const std::function<std::array<double, N>(const std::array<double, N>&)>& f) {
  for (int i = 0; i < n; ++i) {
    auto add = [&](const std::array<double, N>& a, const std::array<double, N>& d, double c) {
      std::array<double, N> r{};
      for (std::size_t j = 0; j < N; ++j) r[j] = a[j] + c * d[j];
      return r;
    };
    const auto k1 = f(y), k2 = f(add(y, k1, h / 2)), k3 = f(add(y, k2, h / 2)), k4 = f(add(y, k3, h));
    for (std::size_t j = 0; j < N; ++j) y[j] += h / 6 * (k1[j] + 2 * k2[j] + 2 * k3[j] + k4[j]);
  }
}

class IonicPhysics : public ::testing::Test {
 protected:
  void SetUp() override { trv::kinetics::IOCIPP(); }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
};

// Propagation alone from N chains of one segment: the chain lengths are
// 1 + Poisson(ν), ν the monomer added per chain.  μ1/μ0 = 1 + ν,
// Mw/Mn = 1 + ν/(ν+1)², μ3/μ0 = 1 + 7ν + 6ν² + ν³.
TEST_F(IonicPhysics, PropagationFromChainsOfOneSegmentGivesThePoissonDistribution) {
  Case c;
  const double N = 1.0e-3, M0 = 1.0, kp = 1.0e3;
  c.v = 1.0 / (M0 + N);
  c.components({{"BULI", 64.06}, {"STY", 104.15}}, {{"STY-SEG", 104.15}}, 104.15);
  auto set = hostsim::ionic_set("ANION");
  set.species('B', "BULI").monomer("STY", "STY-SEG").polymer("PS").sites(1);
  set.propagation(1, "STY-SEG", "STY", rate(kp));
  const auto packed = set.pack();

  // y: monomer, live ends, live segments, bulk segments, bulk μ0, μ2, μ3,
  // live μ2, μ3 (kmol in V = 1 m3).
  using Y = std::array<double, 9>;
  const auto f = [&](const Y& y) {
    State st;
    st.amount = {{"STY", y[0]}, {"PS", y[3]}};
    st.polymer = {{"LSEFLOW", {y[1]}}, {"LSSFLOW", {y[2]}}, {"SSFLOW", {y[3]}},
                  {"SZMOM", {y[4]}},   {"SSMOM", {y[5]}},   {"STMOM", {y[6]}},
                  {"LSSMOM", {y[7]}},  {"LSTMOM", {y[8]}}};
    const auto r = c.run(packed, st);
    return Y{r.rate("STY"),          r.attr("PS", "LSEFLOW"), r.attr("PS", "LSSFLOW"),
             r.attr("PS", "SSFLOW"), r.attr("PS", "SZMOM"),   r.attr("PS", "SSMOM"),
             r.attr("PS", "STMOM"),  r.attr("PS", "LSSMOM"),  r.attr("PS", "LSTMOM")};
  };
  Y y{M0, N, N, N, N, N, N, N, N};
  const double tau = 1.0 / (kp * N);  // time of one e-fold of the monomer
  struct Check {
    double t_over_tau;
  };
  double done = 0.0;
  for (const Check& k : {Check{std::log(M0 / (M0 - 9 * N))}, Check{std::log(M0 / (M0 - 999 * N))}}) {
    const int steps = 400;
    rk4<9>(y, (k.t_over_tau - done) * tau / steps, steps, f);
    done = k.t_over_tau;
    const double nu = y[3] / y[4] - 1.0;
    EXPECT_NEAR(nu, (M0 - y[0]) / N, 1e-9 * nu);                       // segments = monomer taken
    const double mn = y[3] / y[4], mw = y[5] / y[3];
    EXPECT_NEAR(mw / mn, 1.0 + nu / ((nu + 1) * (nu + 1)), 1e-7);
    EXPECT_NEAR(y[6] / y[4], 1 + 7 * nu + 6 * nu * nu + nu * nu * nu, 1e-7 * nu * nu * nu);
    EXPECT_NEAR(y[1], N, 1e-15);                                       // chains neither start nor end
    EXPECT_NEAR(y[7], y[5], 1e-9 * y[5]);                              // live = bulk
  }
  EXPECT_NEAR(y[5] / y[3] / (y[3] / y[4]), 1.000999, 2e-6);
}

// Ion pairs (type 1) dissociate into free ions (type 2) and counter-ions:
// kind 10 with ν10 = 1.  At α²[P] = K_D(1 - α), K_D = k10/k10r, the rates
// cancel, and the apparent propagation constant is kp±(1 - α) + kp-·α.
// Polystyryl sodium in THF at 25 °C (Bhattacharyya, Lee, Smid, Szwarc 1965):
// kp± = 160, kp- = 6.5e4 m3/(kmol s), K_D = 2.2e-7 kmol/m3.
TEST_F(IonicPhysics, IonPairsAndFreeIonsGiveTheApparentPropagationConstant) {
  Case c;
  c.nsite = 2;
  const double P = 1.0e-3, M = 0.5, KD = 2.2e-7, k10 = 10.0, kpm = 6.5e4, kpp = 160.0;
  c.v = 1.0 / (M + 1.0);
  c.components({{"NAPH", 128.17}, {"STY", 104.15}}, {{"STY-SEG", 104.15}}, 104.15);
  auto set = hostsim::ionic_set("ION-PAIR");
  set.species('B', "NAPH").monomer("STY", "STY-SEG").polymer("PS").sites(2);
  set.propagation(1, "STY-SEG", "STY", rate(kpp)).propagation(2, "STY-SEG", "STY", rate(kpm));
  set.spontaneous_exchange(1, "STY-SEG", 2, rate(k10), rate(k10 / KD), 1);
  const auto packed = set.pack();

  const auto state = [&](double alpha) {
    State st;
    st.amount = {{"STY", M}, {"PS", 1.0}, {"NAPH", 0.0}};
    st.polymer = iotest::zero_chains(2, 1);
    st.polymer["LSEFLOW"] = {(1 - alpha) * P, alpha * P};
    st.polymer["LSSFLOW"] = {(1 - alpha) * P * 50, alpha * P * 50};
    st.polymer["SSFLOW"] = {1.0, 0.0};
    st.polymer["SZMOM"] = {P, 0.0};
    st.centres_on = "NAPH";
    st.initiator = {{"P0FLOW", {0.0, 0.0}}, {"PT0FLOW", {0.0, 0.0}}, {"CIONFLOW", {0.0, alpha * P}}};
    return st;
  };
  const double alpha = (-KD + std::sqrt(KD * KD + 4 * P * KD)) / (2 * P);
  EXPECT_NEAR(alpha, 0.014723, 1e-6);
  const auto r = c.run(packed, state(alpha));
  EXPECT_NEAR(r.attr("PS", "LSEFLOW", 1), 0.0, 1e-12 * k10 * P);
  EXPECT_NEAR(r.attr("PS", "LSEFLOW", 2), 0.0, 1e-12 * k10 * P);
  EXPECT_NEAR(r.attr("NAPH", "CIONFLOW", 2), 0.0, 1e-12 * k10 * P);
  const double kp_app = -r.rate("STY") / (M * P);
  EXPECT_NEAR(kp_app, kpp * (1 - alpha) + kpm * alpha, 1e-9 * kp_app);
  EXPECT_NEAR(kp_app, 1114.6, 0.1);
  // Szwarc's approximation kp± + kp-·√(K_D/[P]) for α ≪ 1.
  EXPECT_NEAR(kp_app, kpp + kpm * std::sqrt(KD / P), 0.01 * kp_app);

  // From ion pairs alone the exchange reaches that equilibrium.
  using Y = std::array<double, 3>;  // ion pairs, free ions, counter-ions
  Y y{P, 0.0, 0.0};
  rk4<3>(y, 0.02 / k10, 2000, [&](const Y& z) {
    State st = state(0.0);
    st.polymer["LSEFLOW"] = {z[0], z[1]};
    st.initiator["CIONFLOW"] = {0.0, z[2]};
    const auto q = c.run(packed, st);
    return Y{q.attr("PS", "LSEFLOW", 1), q.attr("PS", "LSEFLOW", 2), q.attr("NAPH", "CIONFLOW", 2)};
  });
  EXPECT_NEAR(y[1] / P, alpha, 1e-6);
  EXPECT_NEAR(y[2], y[1], 1e-15);
  EXPECT_NEAR(y[0] + y[1], P, 1e-15);
}

// ASSOCIATION of live ends into dormant pairs: at equilibrium DE = K·LE²,
// AE = DE/2 (K = k7/k7r); strongly associated, the rate goes as the square
// root of all chain ends.  Without dissociation, the bulk segments grow by
// propagation alone and the bulk chains fall by one per aggregate.
TEST_F(IonicPhysics, AssociatedChainEndsGiveTheHalfOrderInChainEnds) {
  Case c;
  const double M = 0.5, K = 1.0e8, k7 = 1.0e3, kp = 10.0;
  c.v = 1.0 / (M + 1.0);
  c.components({{"BULI", 64.06}, {"STY", 104.15}}, {{"STY-SEG", 104.15}}, 104.15);
  const auto make = [&](double reverse) {
    auto set = hostsim::ionic_set("ASSOC");
    set.species('B', "BULI").monomer("STY", "STY-SEG").polymer("PS").sites(1);
    set.propagation(1, "STY-SEG", "STY", rate(kp)).association(1, "STY-SEG", rate(k7), rate(reverse));
    return set.pack();
  };
  const auto equilibrium = make(k7 / K);
  const auto state = [&](double total) {
    const double le = (-1.0 + std::sqrt(1.0 + 4.0 * K * total)) / (2.0 * K);  // le + K le² = total
    State st;
    st.amount = {{"STY", M}, {"PS", 1.0}};
    st.polymer = iotest::zero_chains(1, 1);
    st.polymer["LSEFLOW"] = {le};
    st.polymer["LSSFLOW"] = {le * 20};
    st.polymer["DSEFLOW"] = {K * le * le};
    st.polymer["ASEFLOW"] = {K * le * le / 2};
    st.polymer["DSSFLOW"] = {K * le * le * 20};
    st.polymer["ASSFLOW"] = {K * le * le * 20};
    st.polymer["SSFLOW"] = {1.0};
    st.polymer["SZMOM"] = {total};
    return st;
  };
  const auto r1 = c.run(equilibrium, state(1.0e-2)), r2 = c.run(equilibrium, state(2.0e-2));
  for (const auto* r : {&r1, &r2}) {
    EXPECT_NEAR(r->attr("PS", "DSEFLOW"), 0.0, 1e-12);
    EXPECT_NEAR(r->attr("PS", "ASEFLOW"), 0.0, 1e-12);
    EXPECT_NEAR(r->attr("PS", "LSEFLOW"), 0.0, 1e-12);
  }
  EXPECT_NEAR(r2.rate("STY") / r1.rate("STY"), std::sqrt(2.0), 1e-3);

  const auto r = c.run(make(0.0), state(1.0e-2));
  const double le = state(1.0e-2).polymer.at("LSEFLOW")[0];
  EXPECT_NEAR(r.attr("PS", "SSFLOW"), kp * le * M, 1e-12 * kp * le * M);
  EXPECT_NEAR(r.attr("PS", "SZMOM"), -0.5 * k7 * le * le, 1e-12 * k7 * le * le);
}

// INIT-DISSOC: an associated initiator a of MW n·MW(b) ⇄ n initiators b.
// The rates cancel at C(b)^n = (k1/k1r)·C(a); the mass of lists A and B is
// kept, the polymer untouched; an inconsistent n is reported and computed.
TEST_F(IonicPhysics, InitiatorDissociationKeepsMassAndCancelsAtEquilibrium) {
  for (i32 n : {2, 3}) {
    Case c;
    c.v = 1.0;
    c.components({{"DIMER", 200.0}, {"BULI", 100.0}, {"STY", 104.15}}, {{"STY-SEG", 104.15}}, 104.15);
    auto set = hostsim::ionic_set("DISSOC");
    set.species('A', "DIMER").species('B', "BULI").monomer("STY", "STY-SEG").polymer("PS").sites(1);
    const double k1 = 0.5, k1r = 2.0, ca = 0.1;
    set.init_dissoc("DIMER", "BULI", rate(k1), rate(k1r), n);
    const auto packed = set.pack();
    State st;
    const double cb = std::pow(k1 / k1r * ca, 1.0 / n);
    st.amount = {{"DIMER", ca}, {"BULI", cb}, {"STY", 1.0 - ca - cb}, {"PS", 0.0}};
    st.polymer = iotest::zero_chains(1, 1);
    const auto eq = c.run(packed, st);
    EXPECT_NEAR(eq.rate("DIMER"), 0.0, 1e-15) << n;
    EXPECT_NEAR(eq.rate("BULI"), 0.0, 1e-15) << n;
    st.amount["BULI"] = 0.5 * cb;
    const auto r = c.run(packed, st);
    EXPECT_GT(r.rate("BULI"), 0.0);
    EXPECT_NEAR(r.rate("BULI"), -n * r.rate("DIMER"), 1e-15);
    EXPECT_EQ(r.rate("PS"), 0.0) << n;
    const bool consistent = n == 2;
    EXPECT_EQ(std::fabs(200.0 * r.rate("DIMER") + 100.0 * r.rate("BULI")) < 1e-15, consistent);
    ASSERT_EQ(hostsim::check_calls().size(), consistent ? 0u : 2u) << n;  // one per call
    if (!consistent) {
      EXPECT_EQ(hostsim::printed_messages().at(0).lines,
                (std::vector<std::string>{
                    "      **ERROR - The Stoichiometry and MW for INIT-DISSOC reaction are",
                    "                inconsistent. Please use a PROP-DATA to enter the",
                    "                correct molecular weights for ASSOCIATED INITIATOR and",
                    "                INITIATOR and run the simulation again."}));
    }
  }
}

}  // namespace
