// NBACAL against the Stockmayer-O'Toole solution of the particle radical
// balance and the Smith-Ewart limits.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kinetics/emulsion/radicals_per_particle.h"

namespace {

double nbacal(double alpha, double m) {
  double n = -1.0;
  trv::emulsion::NBACAL(alpha, m, n);
  return n;
}

// I_ν(z) for any real ν, by I_{-ν} = I_ν + (2/π)·sin(νπ)·K_ν for ν > 0.
double bessel_i(double nu, double z) {
  if (nu >= 0.0) return std::cyl_bessel_i(nu, z);
  return std::cyl_bessel_i(-nu, z) +
         2.0 / std::numbers::pi * std::sin(-nu * std::numbers::pi) * std::cyl_bessel_k(-nu, z);
}

// n̄ = (a/4)·I_m(a)/I_{m-1}(a), a = √(8α) (Stockmayer 1957; O'Toole 1965).
double stockmayer_otoole(double alpha, double m) {
  const double a = std::sqrt(8.0 * alpha);
  return a / 4.0 * bessel_i(m, a) / bessel_i(m - 1.0, a);
}

// Smith-Ewart case 3: n̄ → √(α/2) + (1 - 2m)/8 for α ≫ 1.
double case3(double alpha, double m) { return std::sqrt(alpha / 2.0) + (1.0 - 2.0 * m) / 8.0; }

struct Point {
  double alpha, m, nbar;
};

TEST(RadicalsPerParticle, MatchPublishedValuesOfTheExactSolution) {
  // Gilbert, Emulsion Polymerization (1995): α = 1e-2, m = 1e-4 gives 0.5025.
  EXPECT_NEAR(nbacal(1.0e-2, 1.0e-4), 0.5025, 5.0e-5);
  for (const Point& p : {Point{1.0e-4, 0.0, 0.500050}, Point{0.1, 0.0, 0.548412},
                         Point{1.0, 0.0, 0.887818}, Point{10.0, 0.0, 2.372939},
                         Point{100.0, 0.0, 7.199505}, Point{1.0, 1.0, 0.563179},
                         Point{0.01, 1.0, 0.00990132}, Point{0.5, 0.5, 0.482014}}) {
    EXPECT_NEAR(nbacal(p.alpha, p.m), p.nbar, 1.0e-5 * p.nbar) << p.alpha << " " << p.m;
    EXPECT_NEAR(stockmayer_otoole(p.alpha, p.m), p.nbar, 1.0e-5 * p.nbar) << "oracle";
  }
}

TEST(RadicalsPerParticle, EqualTheBesselRatioOverAGrid) {
  for (double m : {0.0, 1.0e-3, 0.25, 0.5, 0.9, 1.0, 2.5, 10.0, 100.0})
    for (double alpha : {1.0e-6, 1.0e-3, 0.05, 0.3, 1.0, 3.0, 30.0, 300.0, 3.0e3, 5.0e4}) {
      if (m > 10.0 && alpha < 1.0e-4) continue;  // I_100(a) underflows there
      const double exact = stockmayer_otoole(alpha, m);
      EXPECT_NEAR(nbacal(alpha, m), exact, 1.0e-5 * exact) << alpha << " " << m;
    }
}

// The fraction converges slowly where α is large: cut at depth 100 it is
// off by 4e-4 at α = 1e6 and by a factor 2.9 at 1e8.  Past α ≈ 6e4 the
// Bessel functions overflow, and case 3 is the oracle (its next term is
// O(α^-1/2)).
TEST(RadicalsPerParticle, StayExactForLargeParticlesWithAStrongGelEffect) {
  for (double alpha : {6.0e4, 1.0e6, 3.0e6, 1.0e7, 1.0e8, 1.0e9, 1.0e10})
    for (double m : {0.0, 0.3, 1.0}) {
      const double limit = case3(alpha, m);
      EXPECT_NEAR(nbacal(alpha, m), limit, 1.0e-5 * limit) << alpha << " " << m;
    }
  EXPECT_NEAR(nbacal(1.0e6, 0.0), 707.232, 1.0e-3);
  // Where the Bessel functions still hold, they agree with case 3 too.
  EXPECT_NEAR(stockmayer_otoole(5.0e4, 0.0), case3(5.0e4, 0.0), 1.0e-5 * case3(5.0e4, 0.0));
}

TEST(RadicalsPerParticle, ReachTheSmithEwartLimits) {
  // Case 2: one radical in half the particles, no desorption.
  EXPECT_NEAR(nbacal(1.0e-10, 0.0), 0.5, 1.0e-9);
  // Case 1: entry far below desorption, n̄ = α/m.
  for (double m : {10.0, 100.0, 1.0e4}) {
    const double alpha = 1.0e-6 * m;
    EXPECT_NEAR(nbacal(alpha, m), alpha / m, 1.0e-3 * alpha / m) << m;
  }
  // No entry, no radicals.
  EXPECT_EQ(nbacal(0.0, 0.0), 0.0);
}

}  // namespace
