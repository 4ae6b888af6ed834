// The Sanchez-Lacombe equation of state against its own equation, published
// parameters with measured densities, and the lattice fluid's limits: the
// Boyle temperature, the critical point and phase equilibrium.
#include <gtest/gtest.h>

#include <cmath>

#include "eos/sanchez_lacombe.h"
#include "tests/eos/sl_case.h"

namespace {

using namespace tests;
namespace sl = trv::eos::sanchez_lacombe;

class SanchezLacombe : public ::testing::Test {
 protected:
  void SetUp() override { sl_host(); }
  void TearDown() override {
    EXPECT_TRUE(hostsim::protocol_errors().empty());
    EXPECT_TRUE(hostsim::eos_scratch_intact());
  }
  static double gas() { return hostsim::config().gas_constant; }
};

constexpr double kMwHexane = 86.18;
constexpr double kMwPolystyrene = 1.0e5;

struct DensityCase {
  const char* what;
  SlParams params;
  double mw, t, p;
  double model;     // the lattice fluid's density with these parameters, kg/m3
  double measured;  // kg/m3
};

// Measured: n-hexane 655 kg/m3 at 298 K; polystyrene melt 1.01 g/cm3 at
// 400 K and 0.1 MPa (Zoller-Walsh PVT data).
TEST_F(SanchezLacombe, LiquidDensitiesFromPublishedParameters) {
  const DensityCase cases[] = {
      {"n-hexane", kHexane, kMwHexane, 298.15, 1.0e5, 660.0, 655.0},
      {"polystyrene", kPolystyrene, kMwPolystyrene, 400.0, 1.0e5, 1009.0, 1010.0},
  };
  for (const DensityCase& c : cases) {
    SCOPED_TRACE(c.what);
    sl_host();
    const i32 k = sl_component("X", c.mw, c.params);
    PureInput in;
    in.t = c.t;
    in.p = {c.p};
    in.idx = {k};
    const PureResults r = esslpa(in);
    const double rho = c.mw / r.v[0];
    EXPECT_NEAR(rho, c.model, 0.5);
    EXPECT_NEAR(rho, c.measured, 0.02 * c.measured);
    EXPECT_EQ(r.ker, 7);  // left as the caller set it
  }
}

TEST_F(SanchezLacombe, EveryRootSatisfiesTheEquationOfState) {
  struct Case {
    SlParams params;
    double mw, t, p;
    i32 kvl;
  };
  const Case cases[] = {
      {kHexane, kMwHexane, 400.0, 1.0e4, 1},  {kHexane, kMwHexane, 400.0, 1.0e4, 2},
      {kHexane, kMwHexane, 400.0, 1.0e6, 2},  {kHexane, kMwHexane, 250.0, 1.0e3, 1},
      {kHexane, kMwHexane, 650.0, 5.0e6, 1},  {kHexane, kMwHexane, 650.0, 5.0e6, 2},
      {kCarbonDioxide, 44.01, 320.0, 8.0e6, 1}, {kPolystyrene, kMwPolystyrene, 500.0, 5.0e7, 2},
      {kPolystyrene, kMwPolystyrene, 500.0, 1.0e5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t << " K, " << c.p << " Pa, KVL " << c.kvl);
    for (bool mixture : {false, true}) {
      sl_host();
      const i32 k = sl_component("X", c.mw, c.params);
      double v = 0.0;
      if (mixture) {
        MixtureInput in;
        in.t = c.t;
        in.p = c.p;
        in.idx = {k};
        in.z = {1.0};
        in.kvl = c.kvl;
        v = esslp(in).v;
      } else {
        PureInput in;
        in.t = c.t;
        in.p = {c.p};
        in.idx = {k};
        in.kvl = c.kvl;
        v = esslpa(in).v[0];
      }
      EXPECT_NEAR(sl_residual(c.params, c.mw, c.t, c.p, v, gas()), 0.0, 1e-10);
      EXPECT_LT(sl::pressure_volume_slope(sl::pure_fluid(c.params.tstar, c.params.pstar,
                                                         c.params.rhostar, c.mw, gas()),
                                          c.t, v),
                0.0);
    }
  }
}

// The second virial coefficient of the lattice fluid, B2 = (B/r)·r²(T̃/2 - 1)/T̃
// per molecule, vanishes at T̃ = 2 whatever the chain length: Z - 1 changes
// sign there and is of second order in the pressure.
TEST_F(SanchezLacombe, BoyleTemperatureIsTwiceTheCharacteristicTemperature) {
  for (double mw : {kMwHexane / 8.0, kMwHexane, 50.0 * kMwHexane}) {
    SCOPED_TRACE(mw);
    sl_host();
    const i32 k = sl_component("X", mw, kHexane);
    const auto z_minus_1 = [&](double t) {
      PureInput in;
      in.t = t;
      in.p = {10.0};
      in.idx = {k};
      in.kvl = 1;
      return in.p[0] * esslpa(in).v[0] / (gas() * t) - 1.0;
    };
    const double below = z_minus_1(1.8 * kHexane.tstar), at = z_minus_1(2.0 * kHexane.tstar);
    const double above = z_minus_1(2.2 * kHexane.tstar);
    EXPECT_LT(below, 0.0);
    EXPECT_GT(above, 0.0);
    EXPECT_LT(std::fabs(at), 1e-3 * std::fabs(below));
  }
}

// At T̃ = 2r/(1 + √r)² and ρ̃ = 1/(1 + √r) both dF/dV and d²F/dV² vanish.
TEST_F(SanchezLacombe, CriticalPointOfTheLatticeFluid) {
  for (double r : {1.0, 4.0, 50.0, 1.0e4}) {
    SCOPED_TRACE(r);
    const sl::LatticeFluid f{kHexane.tstar, kHexane.pstar, gas() * kHexane.tstar / kHexane.pstar, r};
    const double t = kHexane.tstar * 2.0 * r / std::pow(1.0 + std::sqrt(r), 2.0);
    const double v = f.close_packed_volume() * (1.0 + std::sqrt(r));
    EXPECT_NEAR(sl::critical_temperature(f), t, 1e-12 * t);
    EXPECT_NEAR(sl::critical_volume(f), v, 1e-12 * v);
    const double scale = f.pstar / v;  // a typical slope
    const double h = 1e-4 * v;
    EXPECT_NEAR(sl::pressure_volume_slope(f, t, v) / scale, 0.0, 1e-12);
    const double curvature =
        (sl::pressure_volume_slope(f, t, v + h) - sl::pressure_volume_slope(f, t, v - h)) / (2 * h);
    EXPECT_NEAR(curvature * v / scale, 0.0, 1e-6);
    // Just below T_c the two roots part; just above there is one.
    EXPECT_GT(sl::pressure_volume_slope(f, 0.99 * t, v), 0.0);
    EXPECT_LT(sl::pressure_volume_slope(f, 1.01 * t, v), 0.0);
  }
}

// At the vapour pressure the two roots have equal fugacities; there the
// Gibbs energies from H - TS agree as well, and the one-component mixture
// routine finds the same equality.
TEST_F(SanchezLacombe, PhaseEquilibriumAtTheVapourPressure) {
  const i32 k = sl_component("NC6", kMwHexane, kHexane);
  const double t = 400.0;
  const auto pure = [&](double p, i32 kvl) {
    PureInput in;
    in.t = t;
    in.p = {p};
    in.idx = {k};
    in.kvl = kvl;
    return esslpa(in);
  };
  double lo = 1.0e5, hi = 2.0e6;  // ln φ_L - ln φ_V changes sign between
  for (int it = 0; it < 100; ++it) {
    const double mid = std::sqrt(lo * hi);
    const double d = pure(mid, 2).phi[0] - pure(mid, 1).phi[0];
    (d > 0.0 ? lo : hi) = mid;  // the liquid is stable above it
  }
  const double psat = std::sqrt(lo * hi);
  const PureResults liq = pure(psat, 2), vap = pure(psat, 1);
  EXPECT_GT(vap.v[0], 10.0 * liq.v[0]);
  EXPECT_NEAR(liq.phi[0], vap.phi[0], 1e-10);
  EXPECT_NEAR(liq.g[0], vap.g[0], 1e-7 * std::fabs(vap.g[0]));
  MixtureInput in;
  in.t = t;
  in.p = psat;
  in.idx = {k};
  in.z = {1.0};
  in.kvl = 1;
  const double phi_v = esslp(in).phi[0];
  in.kvl = 2;
  EXPECT_NEAR(esslp(in).phi[0], phi_v, 1e-9);
}

}  // namespace
