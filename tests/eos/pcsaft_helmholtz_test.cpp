// The PC-SAFT Helmholtz energy: its analytic density, temperature and
// composition derivatives against central differences of ã itself, the
// hard-sphere and hard-chain limits without dispersion, and the constants.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "eos/hard_chain.h"
#include "eos/pcsaft.h"

namespace {

using trv::eos::hard_chain::kPiOver6;
using namespace trv::eos::pcsaft;
using i32 = std::int32_t;

constexpr double kGas = 8314.46;

// A mixture given by list: component k is component number k.
struct Fluid {
  std::vector<double> m, sigma, eps, x;
  std::vector<double> kij;  // nc × nc, 0 when empty
  i32 n() const { return static_cast<i32>(m.size()); }
};

// Everything PCSZCF needs, owned: the parameters by component, the pair
// energies, the list arrays.
struct Prepared {
  std::vector<i32> idx;
  std::vector<double> u, x;
  std::vector<double> d, dt, m, md, md2, md3;
  Mixture mx;
  Prepared(const Fluid& f, double t, const std::vector<double>& x_in) : mx{} {
    const i32 n = f.n();
    for (i32 k = 1; k <= n; ++k) idx.push_back(k);
    u.assign(static_cast<std::size_t>(n * n), 0.0);
    for (i32 i = 0; i < n; ++i)
      for (i32 j = 0; j < n; ++j) {
        const double k = f.kij.empty() ? 0.0 : f.kij[static_cast<std::size_t>(j * n + i)];
        u[static_cast<std::size_t>(j * n + i)] = (1.0 - k) * std::sqrt(f.eps[i] * f.eps[j]);
      }
    x = x_in;
    for (auto* a : {&d, &dt, &m, &md, &md2, &md3}) a->assign(static_cast<std::size_t>(n), 0.0);
    const Parameters prm{n,
                         trv::host::Vec<const i32>(idx.data()),
                         n,
                         trv::host::Vec<const double>(f.m.data()),
                         trv::host::Vec<const double>(f.sigma.data()),
                         trv::host::Vec<const double>(f.eps.data()),
                         u.data()};
    using V = trv::host::Vec<double>;
    mx = prepare(prm, trv::host::Vec<const double>(x.data()), t,
                 ListArrays{V(d.data()), V(dt.data()), V(m.data()), V(md.data()), V(md2.data()),
                            V(md3.data())});
  }
  Prepared(const Prepared&) = delete;
};

double helmholtz(const Fluid& f, double t, double v, const std::vector<double>& x) {
  const Prepared p(f, t, x);
  return PCSZCF(p.mx, v, kGas, PairArrays{}, trv::host::Vec<double>()).a;
}

// The volume at which the packing fraction is η.
double volume_at(const Fluid& f, double t, double eta) {
  const Prepared p(f, t, f.x);
  return kPiOver6 * p.mx.mo.s[3] / eta;
}

struct Derivatives {
  double a, a_rho, a_rhorho, a_t;
  std::vector<double> dadx;
  double sum;
};

Derivatives analytic(const Fluid& f, double t, double v) {
  const Prepared p(f, t, f.x);
  std::vector<double> chain(f.m.size()), dadx(f.m.size());
  const Evaluation ev =
      PCSZCF(p.mx, v, kGas, PairArrays{}, trv::host::Vec<double>(chain.data()));
  Derivatives d{ev.a, ev.a_rho, ev.a_rhorho, ev.a_t(p.mx.mo), {}, 0.0};
  d.sum = PCSPHI(p.mx, ev, trv::host::Vec<double>(chain.data()),
                 trv::host::Vec<double>(dadx.data()));
  d.dadx = dadx;
  return d;
}

void expect_close(double analytic, double numeric, double scale, double tol, const char* what) {
  EXPECT_NEAR(analytic, numeric, tol * (std::fabs(numeric) + scale)) << what;
}

class DerivativesAgainstDifferences
    : public ::testing::TestWithParam<std::tuple<double, double>> {};

TEST_P(DerivativesAgainstDifferences, DensityTemperatureAndCompositionDerivatives) {
  const auto [m_chain, eta] = GetParam();
  // A chain with a methane-like and a butane-like partner, unlike pairs
  // with k_ij, so that every pair and every term counts.
  Fluid f{{1.0, 2.3316, m_chain},
          {3.7039, 3.7086, 4.0217},
          {150.03, 222.88, 252.0},
          {0.3, 0.5, 0.2},
          {0.0, 0.02, -0.01, 0.02, 0.0, 0.03, -0.01, 0.03, 0.0}};
  const double t = 350.0;
  const double v = volume_at(f, t, eta);
  const Derivatives d = analytic(f, t, v);
  const double rho = 1.0 / v, scale = std::fabs(d.a) + 1e-3;

  // ã as a function of ρ: central differences with a relative step.
  const auto a_rho = [&](double r) { return helmholtz(f, t, 1.0 / r, f.x); };
  const double h = 1e-4 * rho;
  const double a_p = a_rho(rho + h), a_m = a_rho(rho - h), a_0 = a_rho(rho);
  expect_close(d.a_rho, (a_p - a_m) / (2 * h), scale / rho, 1e-6, "a_rho");
  expect_close(d.a_rhorho, (a_p - 2 * a_0 + a_m) / (h * h), scale / (rho * rho), 1e-5,
               "a_rhorho");

  const double ht = 1e-4 * t;
  expect_close(d.a_t, (helmholtz(f, t + ht, v, f.x) - helmholtz(f, t - ht, v, f.x)) / (2 * ht),
               scale / t, 1e-6, "a_t");

  double sum = 0.0;
  for (std::size_t k = 0; k < f.x.size(); ++k) {
    std::vector<double> up = f.x, down = f.x;
    const double hx = 1e-5;
    up[k] += hx;
    down[k] -= hx;
    const double numeric = (helmholtz(f, t, v, up) - helmholtz(f, t, v, down)) / (2 * hx);
    expect_close(d.dadx[k], numeric, scale, 1e-6, "da/dx");
    sum += f.x[k] * d.dadx[k];
  }
  EXPECT_NEAR(d.sum, sum, 1e-12 * (std::fabs(sum) + 1.0));
}

INSTANTIATE_TEST_SUITE_P(
    Packings, DerivativesAgainstDifferences,
    ::testing::Combine(::testing::Values(1.0, 2.33, 1000.0),
                       ::testing::Values(1e-3, 0.05, 0.2, 0.35, 0.5)));

// Pure fluids: each m alone, with ã_ρ checked as Z = 1 + ρ ã_ρ against the
// difference of ã, and ã_T.
TEST(PcSaftPure, DensityAndTemperatureDerivativesForEachChainLength) {
  for (double m : {1.0, 2.33, 1000.0})
    for (double eta : {1e-3, 0.1, 0.3, 0.5}) {
      const Fluid f{{m}, {3.7}, {230.0}, {1.0}, {}};
      const double t = 300.0, v = volume_at(f, t, eta), rho = 1.0 / v;
      const Derivatives d = analytic(f, t, v);
      const double h = 1e-4 * rho;
      const double numeric =
          (helmholtz(f, t, 1.0 / (rho + h), f.x) - helmholtz(f, t, 1.0 / (rho - h), f.x)) /
          (2 * h);
      EXPECT_NEAR(1.0 + rho * d.a_rho, 1.0 + rho * numeric,
                  1e-7 * (std::fabs(rho * numeric) + 1.0))
          << "m " << m << " eta " << eta;
      const double ht = 1e-4 * t;
      const double a_t =
          (helmholtz(f, t + ht, v, f.x) - helmholtz(f, t - ht, v, f.x)) / (2 * ht);
      EXPECT_NEAR(d.a_t, a_t, 1e-6 * (std::fabs(a_t) + std::fabs(d.a) / t));
    }
}

// Without dispersion (ε = 0): hard spheres give Carnahan-Starling, chains
// the first-order thermodynamic perturbation theory of Wertheim with the
// contact value g = (1 - η/2)/(1 - η)³.
TEST(PcSaftLimits, HardSpheresAndHardChainsWithoutDispersion) {
  for (double m : {1.0, 2.33, 1000.0})
    for (double eta : {1e-3, 0.1, 0.3, 0.5}) {
      const Fluid f{{m}, {3.7}, {0.0}, {1.0}, {}};
      const double t = 300.0, v = volume_at(f, t, eta);
      const Derivatives d = analytic(f, t, v);
      const double z = 1.0 + d.a_rho / v;
      const double u = 1.0 - eta;
      const double z_cs = (1.0 + eta + eta * eta - eta * eta * eta) / (u * u * u);
      const double dlng = -0.5 / (1.0 - 0.5 * eta) + 3.0 / u;
      const double expected = m * z_cs - (m - 1.0) * (1.0 + eta * dlng);
      EXPECT_NEAR(z, expected, 1e-12 * std::fabs(expected)) << "m " << m << " eta " << eta;
    }
}

TEST(PcSaftLimits, CoefficientsOfSphericalSegmentsAreTheFirstRow) {
  const Coefficients c = coefficients(1.0);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(c.a[i], kUniversal[0][i]);
    EXPECT_EQ(c.b[i], kUniversal[3][i]);
  }
  // m̄ → ∞: a0 + a1 + a2.
  const Coefficients big = coefficients(1e12);
  EXPECT_NEAR(big.a[3], kUniversal[0][3] + kUniversal[1][3] + kUniversal[2][3], 1e-9);
}

TEST(PcSaftLimits, LengthUnitIsTheCubeRootOfAvogadrosNumber) {
  EXPECT_NEAR(kNa13, std::cbrt(kAvogadro), 1e-15 * kNa13);
}

// A dilute gas: ã → 0 and Z → 1 as V grows.
TEST(PcSaftLimits, DiluteGasIsIdeal) {
  const Fluid f{{2.3316}, {3.7086}, {222.88}, {1.0}, {}};
  const Derivatives d = analytic(f, 300.0, 1.0e9);
  EXPECT_LT(std::fabs(d.a), 1e-8);
  EXPECT_LT(std::fabs(d.a_rho / 1.0e9), 1e-8);
}

}  // namespace
