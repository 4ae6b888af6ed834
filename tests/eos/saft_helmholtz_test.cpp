// The SAFT Helmholtz energy: the dispersion constants against a second
// transcription, the exact derivatives of SFTZCF and SFTPHI against central
// differences of SFTZCF's own ã, the limits of the series, and PC-SAFT
// without dispersion as an independent hard-chain oracle.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eos/pcsaft.h"
#include "eos/saft.h"
#include "hostsim/hostsim.h"

namespace {

using trv::eos::saft::Evaluation;
using trv::eos::saft::Mixture;
using trv::eos::saft::Parameters;
using i32 = std::int32_t;
using V = trv::host::Vec<double>;
using CV = trv::host::Vec<const double>;

// In J/(kmol K), so with volumes in m³/kmol and T in K the pressures below come out in Pa.
constexpr double kGas = 8314.46;

// The Chen-Kreglewski constants as Huang and Radosz (1990) print them, one
// row per power j of η/τ and one column per power i of u/kT: a second
// transcription, in the paper's layout rather than the library's.
constexpr double kPrinted[9][4] = {
    {-8.8043, 2.9396, -2.8225, 0.34},
    {4.164627, -6.0865383, 4.7600148, -3.1875014},
    {-48.203555, 40.137956, 11.257177, 12.231796},
    {140.4362, -76.230797, -66.382743, -12.110681},
    {-195.23339, -133.70055, 69.248785, 0.0},
    {113.515, 860.25349, 0.0, 0.0},
    {0.0, -1535.3224, 0.0, 0.0},
    {0.0, 1221.4261, 0.0, 0.0},
    {0.0, -409.10539, 0.0, 0.0},
};

// The two tables are indexed the opposite way round: D(i, j) takes the power of u/kT first,
// kPrinted the power of η/τ first, so D(2, 1) is kPrinted[0][1] = 2.9396. Equality is exact
// because both sides are stored constants and not computed values.
TEST(SaftDispersion, ConstantsMatchThePrintedTableEntryByEntry) {
  EXPECT_EQ(trv::eos::saft::kD[0], -8.8043);  // D(1, 1), stored i fastest
  for (int j = 1; j <= 9; ++j)
    for (int i = 1; i <= 4; ++i)
      EXPECT_EQ(trv::eos::saft::D(i, j), kPrinted[j - 1][i - 1]) << "D(" << i << ", " << j << ")";
}

TEST(SaftDispersion, SumsAndTheirDerivatives) {
  const double w = 0.7, y = 0.45, h = 1e-6;
  const auto s = trv::eos::saft::dispersion_sums(w, y);
  double direct = 0.0;
  // Plain powers of the printed table, so the expected sum relies neither on D() nor on the order
  // in which the library adds its terms.
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 9; ++j) direct += kPrinted[j - 1][i - 1] * std::pow(w, i) * std::pow(y, j);
  EXPECT_NEAR(s.sum, direct, 1e-12 * std::fabs(direct));
  const auto sum = [](double a, double b) { return trv::eos::saft::dispersion_sums(a, b); };
  EXPECT_NEAR(s.w, (sum(w + h, y).sum - sum(w - h, y).sum) / (2 * h), 1e-7 * std::fabs(s.w));
  EXPECT_NEAR(s.y, (sum(w, y + h).sum - sum(w, y - h).sum) / (2 * h), 1e-7 * std::fabs(s.y));
  // The second derivative is differenced from the analytic first one. A second difference of the
  // sum would divide rounding errors by h² = 1e-12 and could not meet this tolerance.
  EXPECT_NEAR(s.yy, (sum(w, y + h).y - sum(w, y - h).y) / (2 * h), 1e-7 * std::fabs(s.yy));
  // Every term carries w^i, i ≥ 1.
  const auto zero = trv::eos::saft::dispersion_sums(0.0, y);
  EXPECT_EQ(zero.sum, 0.0);
  EXPECT_EQ(zero.y, 0.0);
}

// Three components by hand: n-butane-, n-hexane- and polymer-like chains,
// with e/k ≠ 0, k_ij and l_ij ≠ 0.
struct Case {
  // A test may lower n, but the arrays keep three entries and the pair arrays keep their stride of
  // 3.
  i32 n = 3;
  // One-based component numbers: 1 selects the first element of m, v00, u0 and e.
  std::vector<i32> idx = {1, 2, 3};
  std::vector<double> m = {3.458, 4.724, 40.0}, v00 = {0.012599, 0.012475, 0.0120},
                      u0 = {195.11, 202.72, 216.15}, e = {10.0, 10.0, 10.0};
  std::vector<double> uij = std::vector<double>(9), mij = std::vector<double>(9);
  // Applies the mixing rules that the host would otherwise apply beforehand. For the first pair u
  // is 0.99·√(195.11·202.72) ≈ 196.89 and m is 0.97·0.5·(3.458 + 4.724) ≈ 3.968. Both k and l are
  // symmetric, so each pair gets the same value in both orders.
  Case() {
    const double k[3][3] = {{0, 0.01, 0.02}, {0.01, 0, -0.015}, {0.02, -0.015, 0}};
    const double l[3][3] = {{0, 0.03, -0.02}, {0.03, 0, 0.05}, {-0.02, 0.05, 0}};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        // Column by column, i fastest: pair (1, 2) sits at offset 1·3 + 0 = 3.
        uij[static_cast<std::size_t>(j * 3 + i)] = (1 - k[i][j]) * std::sqrt(u0[i] * u0[j]);
        mij[static_cast<std::size_t>(j * 3 + i)] = (1 - l[i][j]) * 0.5 * (m[i] + m[j]);
      }
  }
  // The views carry bare pointers into this object's vectors, so the Case must outlive whatever
  // uses them. Tests that change c do so before they build a State from it.
  Parameters prm() const {
    return Parameters{n, trv::host::Vec<const i32>(idx.data()), 3, 1, CV(m.data()),
                      CV(v00.data()), CV(u0.data()), CV(e.data()), CV(uij.data()),
                      CV(mij.data())};
  }
};

// A mixture with its list areas.
struct State {
  std::vector<double> x, area[10];
  Mixture mx;
  // The fractions are moved into the member before prepare() takes their address, and the areas
  // are sized first because prepare() writes its per-component lists into them.
  State(const Case& c, std::vector<double> xs, double t) : x(std::move(xs)) {
    for (auto& a : area) a.assign(3, 0.0);
    mx = trv::eos::saft::prepare(
        c.prm(), CV(x.data()), t,
        {V(area[0].data()), V(area[1].data()), V(area[2].data()), V(area[3].data()),
         V(area[4].data()), V(area[5].data()), V(area[6].data()), V(area[7].data()),
         V(area[8].data()), V(area[9].data())});
  }
  // Each call passes area[7] for the chain terms, and SFTPHI is later given the same array. Call
  // at() for the volume of interest last before SFTPHI, or the terms belong to another density.
  Evaluation at(double v) { return trv::eos::saft::SFTZCF(mx, v, kGas, V(area[7].data())); }
};

// One mixture state for the derivative tests. The fixture is built anew for each test, so changes
// to c do not carry over.
class SaftDerivatives : public ::testing::Test {
 protected:
  void SetUp() override { hostsim::reset(); }
  Case c;
  std::vector<double> x = {0.5, 0.35, 0.15};
  double t = 380.0, v = 0.35;
};

// The steps are taken in ρ, while at() wants a volume, hence 1/(ρ ± h). The pressure must be ρRT(1
// + ρ ∂ã/∂ρ), whose ideal part here is 8314.46·380/0.35 ≈ 9.03e6 Pa.
TEST_F(SaftDerivatives, DensityDerivativesAndPressure) {
  State s(c, x, t);
  const Evaluation ev = s.at(v);
  const double rho = 1 / v, h = 1e-5 * rho;
  const Evaluation up = s.at(1 / (rho + h)), down = s.at(1 / (rho - h));
  EXPECT_NEAR(ev.a_rho, (up.a - down.a) / (2 * h), 1e-7 * std::fabs(ev.a_rho));
  EXPECT_NEAR(ev.a_rhorho, (up.a_rho - down.a_rho) / (2 * h), 1e-6 * std::fabs(ev.a_rhorho));
  EXPECT_NEAR(ev.f, rho * kGas * t * (1 + rho * ev.a_rho), 1e-12 * std::fabs(ev.f));
  const double dv = 1e-6 * v;
  EXPECT_NEAR(ev.dfdv, (s.at(v + dv).f - s.at(v - dv).f) / (2 * dv), 1e-6 * std::fabs(ev.dfdv));
}

TEST_F(SaftDerivatives, CompositionDerivativesAtConstantDensity) {
  State s(c, x, t);
  const Evaluation ev = s.at(v);
  std::vector<double> dadx(3);
  // The return value is Σ x_k ∂ã/∂x_k, compared below with the sum built from the separate
  // derivatives.
  const double sum = trv::eos::saft::SFTPHI(s.mx, ev, V(s.area[7].data()), V(dadx.data()));
  double expected_sum = 0.0;
  for (std::size_t k = 0; k < 3; ++k) {
    std::vector<double> xu = x, xd = x;
    const double h = 1e-6;
    // The perturbed fractions are not renormalised: the derivatives treat each x_k as an
    // independent variable, and rescaling to a sum of 1 would test a different quantity.
    xu[k] += h;
    xd[k] -= h;
    // New States are needed because prepare() has already folded x into its sums.
    State su(c, xu, t), sd(c, xd, t);
    const double numeric = (su.at(v).a - sd.at(v).a) / (2 * h);
    EXPECT_NEAR(dadx[k], numeric, 1e-7 * (std::fabs(numeric) + 1)) << "component " << k;
    expected_sum += x[k] * dadx[k];
  }
  EXPECT_NEAR(sum, expected_sum, 1e-13 * std::fabs(expected_sum));
}

TEST_F(SaftDerivatives, TemperatureDerivativeAtConstantDensity) {
  State s(c, x, t);
  const Evaluation ev = s.at(v);
  const double h = 1e-4 * t;
  // T enters through prepare(), so each temperature needs its own State. Evaluating both at the
  // same v keeps the density fixed.
  State su(c, x, t + h), sd(c, x, t - h);
  const double numeric = (su.at(v).a - sd.at(v).a) / (2 * h);
  EXPECT_NEAR(ev.a_t(s.mx.mo), numeric, 1e-7 * std::fabs(numeric));
}

// With e/k = 0 the pair energy is u⁰_kl at every temperature, so w can be averaged by hand. The
// weights use the product m_k m_l, not mij, so l_ij has no part in the expected value.
TEST_F(SaftDerivatives, NoEnergyTemperatureParameterLeavesThePairEnergies) {
  c.e = {0.0, 0.0, 0.0};
  State s(c, x, t);
  // w = Σ W u⁰_kl/T / Σ W with the hand-built v⁰_kl.
  double sw = 0, swu = 0;
  for (int k = 0; k < 3; ++k)
    for (int l = 0; l < 3; ++l) {
      // area[1] holds the segment volumes at T that prepare() computed.
      const double vk = s.area[1][static_cast<std::size_t>(k)],
                   vl = s.area[1][static_cast<std::size_t>(l)];
      const double v0 = std::pow((std::cbrt(vk) + std::cbrt(vl)) / 2, 3);
      const double w = x[static_cast<std::size_t>(k)] * x[static_cast<std::size_t>(l)] *
                       c.m[static_cast<std::size_t>(k)] * c.m[static_cast<std::size_t>(l)] * v0;
      sw += w;
      swu += w * c.uij[static_cast<std::size_t>(l * 3 + k)] / t;
    }
  EXPECT_NEAR(s.mx.w, swu / sw, 1e-13 * s.mx.w);
}

// A pure component with m = 1 has no chain term: ã = ã_hs + Σ D w^i y^j.
TEST_F(SaftDerivatives, OneSegmentHasNoChainTerm) {
  c.n = 1;
  c.m[0] = 1.0;
  // Case() has already stored 3.458 here, so changing m[0] alone would leave the pair value of the
  // old chain length.
  c.mij[0] = 1.0;
  State s(c, {1.0}, t);
  const Evaluation ev = s.at(v);
  // The chain contribution carries the factor 1 - m, which is exactly 0 for m = 1, so no tolerance
  // is needed.
  EXPECT_EQ(ev.chain.a, 0.0);
  EXPECT_NEAR(ev.a, ev.hs.a + ev.sums.sum, 1e-15);
}

// ---------------------------------------------------------------------------
// Without dispersion (u⁰ = 0, so w = 0; ε = 0 in PC-SAFT) the two models are
// one hard-chain fluid when v⁰⁰ = π σ'³/4.44288 (σ' = σ·1e-10·N_A^(1/3)):
// SAFT's d = ((1 - 0.12)³ v⁰⁰·4.44288/π)^(1/3) = 0.88 σ' is PC-SAFT's.
TEST(SaftHardChain, EqualsPcSaftWithoutDispersion) {
  hostsim::reset();
  const std::vector<i32> idx = {1, 2, 3};
  const std::vector<double> m = {2.3316, 3.0576, 25.0}, sigma = {3.7086, 3.7983, 4.0217},
                            eps = {0.0, 0.0, 0.0}, pc_u(9, 0.0);
  // e/k may stay at 10 because it only scales u⁰, which is 0.
  std::vector<double> v00(3), u0(3, 0.0), e(3, 10.0), uij(9, 0.0), mij(9);
  for (int i = 0; i < 3; ++i) {
    const double s = sigma[static_cast<std::size_t>(i)] * 1e-10 * trv::eos::pcsaft::kNa13;
    v00[static_cast<std::size_t>(i)] = 3.141592654 * s * s * s / 4.44288;
    for (int j = 0; j < 3; ++j)
      mij[static_cast<std::size_t>(j * 3 + i)] =
          0.5 * (m[static_cast<std::size_t>(i)] + m[static_cast<std::size_t>(j)]);
  }
  const std::vector<double> x = {0.6, 0.38, 0.02};
  const double t = 350.0;
  const trv::host::Vec<const i32> ix(idx.data());
  // Six areas for PC-SAFT and ten for SAFT: both mixtures are in use at once in the loop, so they
  // must not share storage.
  std::vector<double> a[16];
  for (auto& v : a) v.assign(3, 0.0);
  const trv::eos::pcsaft::Parameters pprm{3, ix, 3, CV(m.data()), CV(sigma.data()),
                                          CV(eps.data()), pc_u.data()};
  const trv::eos::pcsaft::Mixture pmx = trv::eos::pcsaft::prepare(
      pprm, CV(x.data()), t,
      {V(a[0].data()), V(a[1].data()), V(a[2].data()), V(a[3].data()), V(a[4].data()),
       V(a[5].data())});
  const Parameters sprm{3, ix, 3, 1, CV(m.data()), CV(v00.data()), CV(u0.data()),
                        CV(e.data()), CV(uij.data()), CV(mij.data())};
  const Mixture smx = trv::eos::saft::prepare(
      sprm, CV(x.data()), t,
      {V(a[6].data()), V(a[7].data()), V(a[8].data()), V(a[9].data()), V(a[10].data()),
       V(a[11].data()), V(a[12].data()), V(a[13].data()), V(a[14].data()), V(a[15].data())});
  for (double v : {0.2, 0.5, 5.0}) {
    std::vector<double> pc_chain(3), s_chain(3), pc_dadx(3), s_dadx(3);
    const auto pe = trv::eos::pcsaft::PCSZCF(pmx, v, kGas, {}, V(pc_chain.data()));
    const auto se = trv::eos::saft::SFTZCF(smx, v, kGas, V(s_chain.data()));
    EXPECT_NEAR(se.a, pe.a, 1e-12 * std::fabs(pe.a)) << "V " << v;
    EXPECT_NEAR(se.a_rho, pe.a_rho, 1e-12 * std::fabs(pe.a_rho)) << "V " << v;
    EXPECT_NEAR(se.f, pe.f, 1e-12 * std::fabs(pe.f)) << "V " << v;
    // With no energies, nothing in ã depends on temperature and both derivatives vanish. A purely
    // relative tolerance would then be zero, hence the small absolute term.
    EXPECT_NEAR(se.a_t(smx.mo), pe.a_t(pmx.mo), 1e-12 * std::fabs(pe.a_t(pmx.mo)) + 1e-18);
    // Each composition routine gets the chain array its own evaluation has just filled at this
    // volume.
    const double ps = trv::eos::pcsaft::PCSPHI(pmx, pe, V(pc_chain.data()), V(pc_dadx.data()));
    const double ss = trv::eos::saft::SFTPHI(smx, se, V(s_chain.data()), V(s_dadx.data()));
    EXPECT_NEAR(ss, ps, 1e-12 * std::fabs(ps));
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_NEAR(s_dadx[k], pc_dadx[k], 1e-12 * std::fabs(pc_dadx[k])) << "V " << v;
  }
}

}  // namespace
