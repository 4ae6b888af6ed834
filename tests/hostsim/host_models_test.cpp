// The emulated host's pure-component models: each closed form against its
// own thermodynamics (Clausius-Clapeyron, G = H − T·S, the virial departure
// as a derivative of B), and what each call records.
#include <gtest/gtest.h>

#include <cmath>

#include "host/helcon.h"
#include "host/kembra.h"
#include "host/morvath.h"
#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"
#include <vector>

namespace {

using i32 = std::int32_t;

// The tests call the emulated property routines directly and compare them with closed formulas,
// numerical derivatives and each other. Each test resets the host, gives components their model
// coefficients, calls a routine and then looks at the results and at the host's log of calls and
// protocol errors. No fixture does the resetting, so every test must call reset() itself before
// adding components. The array tests also check that a model uses, or verifies, the parameter
// arrays it is handed.
TEST(HostModels, ClosedFormsAreThermodynamicallyConsistent) {
  hostsim::reset();
  const i32 c = hostsim::add_component("W", 18.0);
  hostsim::set_vapour_pressure(c, {23.0, 3900.0, -45.0});
  hostsim::set_ideal_gas(c, {-2.4e8, 1.9e5, 3.4e4});
  hostsim::set_virial(c, {0.03, -30.0, -1.0e4});
  const double t = 360.0, dt = 1e-3;
  const i32 one = 1, nset = 1, kdiag = 4, three = 3, zero = 0;
  // Returns ln P and its temperature derivative as a pair, so that the same call serves the
  // derivative check and the heat of vaporisation.
  auto lnp = [&](double x) {
    double v = 0, d = 0;
    MRV_PL001(x, one, &c, nset, three, kdiag, &v, &d);
    return std::pair{v, d};
  };
  // A central difference over ±0.001 checks the analytic slope, which for these coefficients is
  // 3900/(360 - 45)² ≈ 0.0393.
  EXPECT_NEAR(lnp(t).second, (lnp(t + dt).first - lnp(t - dt).first) / (2 * dt), 1e-9);
  double dh = 0, ddh = 0;
  MRV_DHVL01(t, one, &c, nset, kdiag, three, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
             nullptr, nullptr, dh, ddh, nullptr, nullptr, 12);
  // Clausius-Clapeyron for an ideal vapour: ΔH = R·T²·d(ln P)/dT. This ties the enthalpy routine
  // to the vapour pressure coefficients, so the two cannot drift apart.
  EXPECT_NEAR(dh, hostsim::config().gas_constant * t * t * lnp(t).second, 1e-6);
  double h = 0, s = 0, g = 0, dhi = 0, ds = 0, dg = 0, r[6];
  i32 status = 9;
  // A mole fraction of 1 leaves no mixing entropy, so G = H − T·S and dG/dT = −S can be tested on
  // the pure component.
  const double x1 = 1.0;
  MRV_IDLGAS(t, &x1, one, &c, kdiag, one, three, three, three, zero, zero, zero, &h, &s, &g, &dhi,
             &ds, &dg, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], status);
  EXPECT_NEAR(g, h - t * s, 1e-6);
  EXPECT_DOUBLE_EQ(dg, -s);
  EXPECT_EQ(status, 0);
  // Returns the enthalpy departure and its temperature derivative; the other outputs are required
  // by the call but are not examined.
  auto hdep = [&](double x, double p) {
    double phi, v, dphi, dv, ss, gg, dss, dgg, r11, r12, hv = 0, dhv = 0;
    i32 st = 0;
    KMB_ES01A(x, p, one, &c, one, zero, three, zero, zero, zero, nset, kdiag, st, nullptr, nullptr,
              nullptr, nullptr, nullptr, nullptr, phi, hv, ss, gg, v, dphi, dhv, dss, dgg, dv, r11, r12);
    return std::pair{hv, dhv};
  };
  const double p = 2.0e5;
  // db is the derivative of B = 0.03 - 30/T - 1e4/T². At 360, B is about -0.1305 and T·dB/dT about
  // 0.2377, so the departure P·(B - T·dB/dT) is about -73630.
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
  // X was added without vapour pressure coefficients, so this call must be recorded as an error.
  // It comes after the check for an empty list, which it would break.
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
  // B gets different coefficients in set 2, so the result reveals which set was read. A has none
  // there, which is why the first call is checked for B alone.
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
  // The set number passed is still 2 but the array is that of set 1, and the result must follow
  // the array.
  MRV_MUL001(t, n, idx, set2, kdiag, mu, set_one, nullptr, hostsim::id_table(), nullptr, nullptr,
             nullptr, nullptr, nullptr, dim);
  // The tolerance is scaled by the expected value because the viscosity is small.
  EXPECT_NEAR(mu[0], mu_a, 1e-12 * mu_a);
  const double x[2] = {0.25, 0.75};
  double mix = 0.0;
  MRV_MUL202(t, x, n, idx, kdiag, &mix, nullptr, nullptr, nullptr, nullptr, nullptr,
             hostsim::id_table());
  // The mixture is handed no coefficient arrays and must use set 1, so B enters with -9 + 900/T
  // and not with the set 2 values of the first call.
  EXPECT_NEAR(std::log(mix), 0.25 * std::log(mu_a) + 0.75 * (-9.0 + 900.0 / t), 1e-12);
  const auto& calls = hostsim::host_model_calls();
  ASSERT_EQ(calls.size(), 3u);
  // The log identifies the array behind the pointer by parameter number and data set, and keeps
  // the trailing dimension, 17, as a code.
  EXPECT_EQ(calls[0].arrays[0], (hostsim::HostArray{297, 2}));
  EXPECT_EQ(calls[0].codes, std::vector<i32>{17});
  EXPECT_EQ(calls[2].name, "MRV_MUL202");
  EXPECT_EQ(calls[2].x, (std::vector<double>{0.25, 0.75}));
  EXPECT_TRUE(calls[2].ids);
}

// The volume, solid and liquid-enthalpy models of the front ends: the
// liquid volumes as set and their ideal mixture, G = H − T·S of the solid,
// and HLC_HL001's check of the arrays at MRV_IDLGSF's locations.
TEST(HostModels, VolumesSolidsAndTheLiquidEnthalpyLocations) {
  hostsim::reset();
  const i32 a = hostsim::add_component("A", 50.0), b = hostsim::add_component("B", 60.0);
  hostsim::set_liquid_volume(a, 0.05, 1.0e-4);
  // No slope is given for B, so its volume stays 0.08 at any temperature and adds nothing to the
  // mixture's derivative.
  hostsim::set_liquid_volume(b, 0.08);
  hostsim::set_solid(a, {0.04, 2.0e-5, -1.0e8, 1.0e5, 8.0e4});
  const double t = 350.0;
  const i32 three = 3, kdiag = 4, nset = 1, dim = 12, two = 2;
  const i32 both[2] = {a, b};
  double v[2] = {0, 0}, dv[2] = {0, 0};
  i32 ker = 9;
  const double* none = nullptr;
  MRV_VL004(t, two, both, three, kdiag, nset, none, none, none, none, none, nullptr, none, none, v,
            dv, ker, none, none, none, none, dim);
  // The slope counts from 298.15: at 350 the volume is 0.05 + 1e-4·51.85 = 0.055185.
  EXPECT_DOUBLE_EQ(v[0], 0.05 + 1.0e-4 * (t - 298.15));
  EXPECT_DOUBLE_EQ(dv[0], 1.0e-4);
  EXPECT_DOUBLE_EQ(v[1], 0.08);
  EXPECT_EQ(ker, 0);
  const double x[2] = {0.25, 0.75};
  double vm = 0, dvm = 0;
  MRV_VL202(t, x, two, both, three, kdiag, nset, vm, dvm, none, none, none, none, none, nullptr,
            none);
  EXPECT_DOUBLE_EQ(vm, 0.25 * v[0] + 0.75 * v[1]);
  EXPECT_DOUBLE_EQ(dvm, 0.25 * 1.0e-4);
  const i32 one = 1;
  double h = 0, dh = 0, g = 0, dg = 0, pref = 1.0e5, scratch = 0;
  MRV_HS002(t, one, &a, nset, kdiag, three, none, none, none, none, none, nullptr, none, pref, none,
            none, none, none, none, none, none, &h, &dh, nullptr, none, dim);
  MRV_GS002(t, one, &a, nset, kdiag, three, none, none, none, none, none, pref, none, none,
            &scratch, nullptr, none, none, none, none, none, none, none, &g, &dg, nullptr, none,
            dim);
  // Since S = −dG/dT, the term -dg stands for the entropy. The tolerance is relative because the
  // enthalpy is of the order of 1e8.
  EXPECT_NEAR(g, h - t * -dg, 1e-6 * std::fabs(h));
  EXPECT_DOUBLE_EQ(dh, 8.0e4);

  // The 47 locations are offsets of distinct arrays; an array handed at
  // the wrong position (here L1 and L2 swapped) is a protocol error.
  hostsim::set_vapour_pressure(a, {23.0, 3900.0, -45.0});
  // The liquid enthalpy below is built from the ideal gas and the vapour pressure models, so A
  // needs both sets of coefficients before the call.
  hostsim::set_ideal_gas(a, {-2.4e8, 1.9e5, 3.4e4});
  i32 l[47];
  MRV_IDLGSF(one, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9], l[10], l[11], l[12],
             l[13], l[14], l[15], l[16], l[17], l[18], l[19], l[20], l[21], l[22], l[23], l[24],
             l[25], l[26], l[27], l[28], l[29], l[30], l[31], l[32], l[33], l[34], l[35], l[36],
             l[37], l[38], l[39], l[40], l[41], l[42], l[43], l[44], l[45], l[46]);
  // Turns location Lk into a pointer. k counts from 1 while l counts from 0, and the location is
  // an offset, so the array's first element lies one past it. Integer arrays go through in() in
  // the same way.
  auto r = [&](int k) { return trv::host::b_address(std::int64_t{l[k - 1]} + 1); };
  auto in = [&](int k) { return trv::host::ib_address(std::int64_t{l[k - 1]} + 1); };
  // Makes the full HLC_HL001 call with L1 and L2 left open, so the correct and the swapped order
  // differ in nothing else.
  auto call = [&](int first, int second) {
    double res = 0, dres = 0;
    HLC_HL001(t, one, &a, nset, kdiag, three, r(44), r(32), r(33), r(40), r(41), r(27), r(28),
              r(42), r(43), r(11), none, none, r(5), r(24), r(first), r(second), r(3), r(4), r(6),
              in(7), r(8), r(9), r(12), r(13), r(14), r(15), r(16), r(17), r(18), r(19), r(20),
              r(21), r(22), r(23), r(25), r(26), r(29), r(30), r(31), r(34), r(35), r(36), r(37),
              r(38), r(39), &scratch, in(10), r(47), &res, &dres, r(46), r(45), none, dim, none,
              19, none, dim, none, dim);
    return res;
  };
  const double hl = call(1, 2);
  EXPECT_TRUE(hostsim::protocol_errors().empty());
  const double r8314 = hostsim::config().gas_constant, u = t - 45.0;
  // The liquid enthalpy is the ideal gas enthalpy, -2.4e8 + 3.4e4·51.85, minus the heat of
  // vaporisation R·T²·3900/(T - 45)², with T - 45 = 305.
  EXPECT_NEAR(hl, -2.4e8 + 3.4e4 * (t - 298.15) - r8314 * t * t * 3900.0 / (u * u), 1e-3);
  call(2, 1);
  // Swapping puts two arrays in wrong places, and each is reported separately.
  EXPECT_EQ(hostsim::protocol_errors().size(), 2u);
}

}  // namespace
