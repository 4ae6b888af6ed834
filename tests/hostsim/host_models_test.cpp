// The emulated host's pure-component models: each closed form against its
// own thermodynamics (Clausius-Clapeyron, G = H − T·S, the virial departure
// as a derivative of B), and what each call records.
#include <gtest/gtest.h>

#include <cmath>

#include "host/kembra.h"
#include "host/morvath.h"
#include "hostsim/hostsim.h"

namespace {

using i32 = std::int32_t;

TEST(HostModels, ClosedFormsAreThermodynamicallyConsistent) {
  hostsim::reset();
  const i32 c = hostsim::add_component("W", 18.0);
  hostsim::set_vapour_pressure(c, {23.0, 3900.0, -45.0});
  hostsim::set_ideal_gas(c, {-2.4e8, 1.9e5, 3.4e4});
  hostsim::set_virial(c, {0.03, -30.0, -1.0e4});
  const double t = 360.0, dt = 1e-3;
  const i32 one = 1, nset = 1, kdiag = 4, three = 3, zero = 0;
  auto lnp = [&](double x) {
    double v = 0, d = 0;
    MRV_PL001(x, one, &c, nset, three, kdiag, &v, &d);
    return std::pair{v, d};
  };
  EXPECT_NEAR(lnp(t).second, (lnp(t + dt).first - lnp(t - dt).first) / (2 * dt), 1e-9);
  double dh = 0, ddh = 0;
  MRV_DHVL01(t, one, &c, nset, kdiag, three, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
             nullptr, nullptr, dh, ddh, nullptr, nullptr, 12);
  EXPECT_NEAR(dh, hostsim::config().gas_constant * t * t * lnp(t).second, 1e-6);
  double h = 0, s = 0, g = 0, dhi = 0, ds = 0, dg = 0, r[6];
  i32 status = 9;
  MRV_IDLGAS(t, 1.0, one, &c, kdiag, one, three, three, three, zero, zero, zero, h, s, g, dhi, ds, dg,
             r[0], r[1], r[2], r[3], r[4], r[5], status);
  EXPECT_NEAR(g, h - t * s, 1e-6);
  EXPECT_DOUBLE_EQ(dg, -s);
  EXPECT_EQ(status, 0);
  auto hdep = [&](double x, double p) {
    double phi, v, dphi, dv, ss, gg, dss, dgg, r11, r12, hv = 0, dhv = 0;
    i32 st = 0;
    KMB_ES01A(x, p, one, &c, one, zero, three, zero, zero, zero, nset, kdiag, st, nullptr, nullptr,
              nullptr, nullptr, nullptr, nullptr, phi, hv, ss, gg, v, dphi, dhv, dss, dgg, dv, r11, r12);
    return std::pair{hv, dhv};
  };
  const double p = 2.0e5;
  const double b = 0.03 - 30.0 / t - 1.0e4 / (t * t), db = 30.0 / (t * t) + 2.0e4 / (t * t * t);
  EXPECT_NEAR(hdep(t, p).first, p * (b - t * db), 1e-6);
  EXPECT_NEAR(hdep(t, p).second, (hdep(t + dt, p).first - hdep(t - dt, p).first) / (2 * dt), 1e-4);
  const auto& calls = hostsim::host_model_calls();
  EXPECT_EQ(calls.front().name, "MRV_PL001");
  EXPECT_EQ(calls.back().name, "KMB_ES01A");
  EXPECT_EQ(calls.back().p, p);
  EXPECT_EQ(calls.back().arrays.size(), 5u);  // none of them an array here
  EXPECT_EQ(calls.back().arrays[0], hostsim::HostArray{});
  EXPECT_TRUE(hostsim::protocol_errors().empty());
  // A component without a model is a protocol error.
  const i32 other = hostsim::add_component("X", 10.0);
  double v = 0, d = 0;
  MRV_PL001(t, one, &other, nset, three, kdiag, &v, &d);
  EXPECT_FALSE(hostsim::protocol_errors().empty());
}

// Liquid viscosity: the pure model reads the array it is handed (so data
// set 2 when the caller passes set 2), the mixture is the log mean of set 1.
TEST(HostModels, LiquidViscosityFromTheArrayHandedOverAndItsLogMean) {
  hostsim::reset();
  const i32 a = hostsim::add_component("A", 18.0), b = hostsim::add_component("B", 46.0);
  hostsim::set_liquid_viscosity(a, {-11.0, 1500.0, 0.2, 1.0e-3, 1.0});
  hostsim::set_liquid_viscosity(b, {-9.0, 900.0, 0.0, 0.0, 0.0});
  hostsim::set_liquid_viscosity(b, {-8.0, 800.0, 0.0, 0.0, 0.0}, 2);
  const double t = 350.0;
  const i32 idx[2] = {a, b}, n = 2, kdiag = 4, dim = 17, set2 = 2;
  const double mu_a = std::exp(-11.0 + 1500.0 / t + 0.2 * std::log(t) + 1.0e-3 * t);
  const double* set_two = hostsim::param_array(297, 2);
  double mu[2] = {0, 0};
  MRV_MUL001(t, n, idx, set2, kdiag, mu, set_two, nullptr, hostsim::id_table(), nullptr, nullptr,
             nullptr, nullptr, nullptr, dim);
  EXPECT_NEAR(mu[1], std::exp(-8.0 + 800.0 / t), 1e-12);
  const double* set_one = hostsim::param_array(297, 1);
  MRV_MUL001(t, n, idx, set2, kdiag, mu, set_one, nullptr, hostsim::id_table(), nullptr, nullptr,
             nullptr, nullptr, nullptr, dim);
  EXPECT_NEAR(mu[0], mu_a, 1e-12 * mu_a);
  const double x[2] = {0.25, 0.75};
  double mix = 0.0;
  MRV_MUL202(t, x, n, idx, kdiag, &mix, nullptr, nullptr, nullptr, nullptr, nullptr,
             hostsim::id_table());
  EXPECT_NEAR(std::log(mix), 0.25 * std::log(mu_a) + 0.75 * (-9.0 + 900.0 / t), 1e-12);
  const auto& calls = hostsim::host_model_calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].arrays[0], (hostsim::HostArray{297, 2}));
  EXPECT_EQ(calls[0].codes, std::vector<i32>{17});
  EXPECT_EQ(calls[2].name, "MRV_MUL202");
  EXPECT_EQ(calls[2].x, (std::vector<double>{0.25, 0.75}));
  EXPECT_TRUE(calls[2].ids);
}

}  // namespace
