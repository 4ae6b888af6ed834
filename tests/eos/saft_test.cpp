// The SAFT routines: the locator, the parameter set-up, the mixture routine
// (defaults, pair values, published pure-fluid data, the thermodynamic
// identities, the calculation codes, the roots) and the pure-component
// routine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "eos/pcsaft.h"
#include "eos/saft.h"
#include "host/wendal.h"
#include "hostsim/hostsim.h"
#include "hostsim/saft.h"
#include "tests/eos/pcsaft_case.h"
#include "tests/eos/saturation.h"
#include "tests/eos/saft_case.h"

namespace {

using namespace tests;

// kRmiss is the mark of an absent real parameter; NoDataSetsChangeNothing finds it still in place
// where no set-up ran.
constexpr double kGas = 8314.46, kPref = 101325.0, kRmiss = 1.0e35;

// Selects messages by exact routine name. Names are padded to eight characters, so callers write
// "ESSFTI  " with its blanks; without them nothing would match and a test expecting no messages
// would pass for the wrong reason.
std::vector<hostsim::Printed> printed_by(const std::string& routine) {
  std::vector<hostsim::Printed> out;
  for (const auto& p : hostsim::printed_messages())
    if (p.call.routine == routine) out.push_back(p);
  return out;
}

// Pair value (i, j) of a WDL_IPOFF1 pair array in data set 1.
double pair_value(int word, i32 i, i32 j, int set = 1) {
  // The offset is one-based with i running fastest. With three components, (1, 2) of set 1 is 1·3
  // + 1 = 4 past the array's offset. The count is read at each call because adding a component
  // changes the stride.
  const std::int64_t nc = hostsim::ncomp();
  return trv::host::B(trv::host::ipoff1().word(word) + (set - 1) * nc * nc + (j - 1) * nc + i);
}
// Data set 1 of a per-component array, c counted from 1.
double component_value(int word, i32 c) { return trv::host::B(trv::host::ipoff1().word(word) + c); }

// ---------------------------------------------------------------------------
// TRV_SFTHLP

TEST(SaftLocator, ScratchAreasAreDisjointAndInsideTheScratch) {
  saft_host();
  for (int k = 0; k < 4; ++k) saft_component(kSaftButane);
  hostsim::set_saft_binary(1, 2, 0.0, 0.0);
  hostsim::SaftLocations loc;
  // The scratch offset and size have to be announced before locate(). The offset 7 is not zero, so
  // a locator that ignored it would fail the w0 check below.
  hostsim::set_eos_call({7, static_cast<i32>(trv::eos::saft::scratch_reals(4))});
  loc.locate(TRV_SFTHLP, 7);
  const std::int64_t n = 4, w0 = trv::host::Area(WDL_PPWORK).word(1) + 7;
  // (location, size) of the 15 scratch areas.
  std::vector<std::pair<std::int64_t, std::int64_t>> areas;
  // Twelve vectors of n and three matrices of n²: for n = 4 that is 12·4 + 3·16 = 96 reals.
  for (int k = 9; k <= 17; ++k) areas.push_back({loc(k), n});
  for (int k = 18; k <= 20; ++k) areas.push_back({loc(k), n * n});
  for (int k = 23; k <= 25; ++k) areas.push_back({loc(k), n});
  // Sorting makes the check independent of the order in which the areas are laid out. Each must
  // then begin exactly where the one before it ends, which rules out both overlap and gaps.
  std::sort(areas.begin(), areas.end());
  EXPECT_EQ(areas.front().first, w0);
  for (std::size_t k = 1; k < areas.size(); ++k)
    EXPECT_EQ(areas[k].first, areas[k - 1].first + areas[k - 1].second);
  EXPECT_EQ(areas.back().first + areas.back().second, w0 + 12 * n + 3 * n * n);
  // The parameter arrays: location = offset + 1.
  const auto located = [](int word) { return trv::host::ipoff1().word(word) + 1; };
  // In the order of outputs 1 to 7, so the position in this list is part of what is tested.
  const int words[] = {876, 877, 878, 879, 416, 326, 306};
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(loc(k), located(words[k - 1])) << "output " << k;
  EXPECT_EQ(loc(8), trv::host::ipoff4().word(2) + 1);
  EXPECT_EQ(loc(21), located(880));
  EXPECT_EQ(loc(22), located(881));
  EXPECT_EQ(loc(28), located(895));
  EXPECT_EQ(loc(29), located(882));
  EXPECT_EQ(loc(30), located(883));
  EXPECT_EQ(loc(27), 0);  // not written
}

// The host's call through the located arrays is the call on arrays built
// by hand from the same parameters.
TEST(SaftLocator, LocatedCallEqualsAHandBuiltCall) {
  // The results are compared with exact equality: the same arithmetic on the same inputs must
  // agree to the last bit, whichever way the arrays were found.
  saft_host();
  const i32 a = saft_component(kSaftPropane), b = saft_component(kSaftButane);
  hostsim::set_saft_binary(a, b, 0.02, 0.01);
  const hostsim::SaftCall located = essaft(320.0, 3.0e6, {a, b}, {0.3, 0.7}, 2);
  // A failed root sets this word to 0, so 7 shows that the comparison below starts from a call
  // that succeeded.
  ASSERT_EQ(located.ker, 7);

  const i32 nc = 2, n = 2;
  std::vector<double> tc = {369.83, 425.12}, pc = {42.48e5, 37.96e5};
  std::vector<double> m = {kSaftPropane.m, kSaftButane.m},
                      v00 = {kSaftPropane.v00 * kMlPerMol, kSaftButane.v00 * kMlPerMol},
                      u0 = {kSaftPropane.u0, kSaftButane.u0}, e = {10.0, 10.0};
  // Only one off-diagonal entry of each binary array is filled. The routine applies a parameter
  // given for one order to both, so it does not matter which one.
  std::vector<double> uij(4), mij(4), kij = {0, 0.02, 0, 0}, lij = {0, 0.01, 0, 0};
  std::vector<double> list[9], pairs[3];
  for (auto& l : list) l.assign(2, 0.0);
  for (auto& p : pairs) p.assign(4, 0.0);
  std::vector<double> mw = {kSaftPropane.mw, kSaftButane.mw}, mn = mw, x = {0.3, 0.7},
                      dadx(2), phi(2), dphi(2), z = x;
  std::vector<i32> idx = {1, 2}, ids(4);
  // An identifier takes two integer words, hence four for two components.
  for (int c = 0; c < 4; ++c) ids[static_cast<std::size_t>(c)] = hostsim::id_table()[c];
  double h = 0, s = 0, g = 0, v = 0, dh = 0, ds = 0, dg = 0, dv = 0;
  i32 ker = 7;
  (void)nc;
  // Root 2 is the liquid. The five codes of 3 ask for the value and the temperature derivative of
  // each property.
  TRV_ESSAFT(320.0, 3.0e6, z.data(), n, idx.data(), 2, 3, 3, 3, 3, 3, 1, 4, ker, ids.data(),
             tc.data(), pc.data(), m.data(), v00.data(), u0.data(), e.data(), uij.data(),
             list[0].data(), list[1].data(), list[2].data(), list[3].data(), list[4].data(),
             list[5].data(), list[6].data(), list[7].data(), list[8].data(), mw.data(), mn.data(),
             x.data(), dadx.data(), mij.data(), pairs[0].data(), pairs[1].data(), pairs[2].data(),
             phi.data(), h, s, g, v, dphi.data(), dh, ds, dg, dv, kij.data(), lij.data());
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(phi[k], located.phi[k]);
    EXPECT_EQ(dphi[k], located.dphi[k]);
  }
  EXPECT_EQ(h, located.h);
  EXPECT_EQ(s, located.s);
  EXPECT_EQ(g, located.g);
  EXPECT_EQ(v, located.v);
  EXPECT_EQ(dh, located.dh);
  EXPECT_EQ(dv, located.dv);
  // The pair values both calls wrote.
  EXPECT_EQ(uij[2], pair_value(880, b, a));
  // Element 1 is pair (2, 1) in column order and is compared with the host's (1, 2), so the line
  // also checks symmetry.
  EXPECT_EQ(mij[1], pair_value(881, a, b));
  EXPECT_TRUE(hostsim::eos_scratch_intact());
}

// ---------------------------------------------------------------------------
// TRV_ESSFTI

TEST(SaftSetup, PairValuesOfEveryNonSegmentPairInBothOrders) {
  saft_host();
  const i32 a = saft_component(kSaftPropane), b = saft_component(kSaftButane);
  const i32 seg = hostsim::add_component("SEG", 28.0, hostsim::Kind::Segment);
  hostsim::set_saft(seg, {1.0, 0.01, 200.0, 0.0});
  // Here k = 0.02 and l = 0.1. The expected pair values are 0.98·√(193.03·195.11) ≈ 190.19 K and
  // 0.9·0.5·(2.696 + 3.458) ≈ 2.769, the same in both orders.
  hostsim::set_saft_binary(b, a, 0.02, 0.1);  // only the (j, i) order given
  TRV_ESSFTI(1);
  const double u = 0.98 * std::sqrt(kSaftPropane.u0 * kSaftButane.u0);
  const double mab = 0.9 * 0.5 * (kSaftPropane.m + kSaftButane.m);
  EXPECT_DOUBLE_EQ(pair_value(880, a, b), u);
  EXPECT_DOUBLE_EQ(pair_value(880, b, a), u);
  EXPECT_DOUBLE_EQ(pair_value(881, a, b), mab);
  EXPECT_DOUBLE_EQ(pair_value(881, b, a), mab);
  // On the diagonal the geometric mean of u⁰ with itself returns the pure value, as the arithmetic
  // mean of m does.
  EXPECT_DOUBLE_EQ(pair_value(880, a, a), kSaftPropane.u0);
  EXPECT_DOUBLE_EQ(pair_value(881, b, b), kSaftButane.m);
  EXPECT_EQ(pair_value(880, a, seg), 0.0);  // segments are skipped
  // SRK constants of the conventional components.
  EXPECT_EQ(component_value(424, a), 369.83);
  // The SRK covolume 0.08664 R Tc/Pc, here about 0.0627 m³/kmol.
  EXPECT_NEAR(component_value(144, a), 0.08664035 * kGas * 369.83 / 42.48e5, 1e-15);
  // A parameter given for one order only is completed silently and does not count as an asymmetry.
  EXPECT_TRUE(printed_by("ESSFTI  ").empty());
}

// When both orders are given and differ, the first, (a, b) with k = 0.02, is used for both and
// 0.03 is dropped. Run mode 100 suppresses only the message; the pair values are the same.
TEST(SaftSetup, AsymmetricPairsAreReportedUnlessTheRunModeIsSilent) {
  for (i32 mode : {0, 100}) {
    saft_host();
    hostsim::set_global_word(30, mode);
    const i32 a = saft_component(kSaftPropane), b = saft_component(kSaftButane);
    hostsim::set_saft_binary(a, b, 0.02, 0.0);
    hostsim::set_saft_binary(b, a, 0.03, 0.0);
    TRV_ESSFTI(1);
    // Checked ahead of the mode branch because the assumed value must not depend on whether it is
    // reported.
    EXPECT_DOUBLE_EQ(pair_value(880, b, a), 0.98 * std::sqrt(kSaftPropane.u0 * kSaftButane.u0));
    const auto p = printed_by("ESSFTI  ");
    if (mode == 100) {
      EXPECT_TRUE(p.empty());
      continue;
    }
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].call.cls, 2);
    EXPECT_EQ(p[0].call.number, 1);
    // The number is compared as printed text, so a change in the format or in the column widths
    // fails here as well.
    EXPECT_EQ(p[0].lines[1], "      NOT SYMMETRIC (DATA SET   1); VALUE ASSUMED =  0.200E-01");
    EXPECT_NE(p[0].lines[0].find("SFTKIJ BINARY PARAMETERS FOR COMPONENTS "), std::string::npos);
  }
}

// A negative energy has no geometric mean: the pair energy is 0 (the
// square root of a negative product would be NaN).
TEST(SaftSetup, NegativeEnergyGivesNoPairEnergy) {
  // The product 193.03·(-50) is negative. The other binary values are left unset, so the zero
  // comes from the sign test alone.
  saft_host();
  const i32 a = saft_component(kSaftPropane);
  const i32 b = hostsim::add_component("NEG", 50.0);
  hostsim::set_saft(b, {2.0, 0.012, -50.0, 0.0});
  TRV_ESSFTI(1);
  EXPECT_EQ(pair_value(880, a, b), 0.0);
  EXPECT_EQ(pair_value(880, b, a), 0.0);
}

// With a count of 0 data sets the set-up loop has nothing to do, so the pair arrays keep their
// zeros and the SRK constants their initial values, although the binaries were supplied.
TEST(SaftSetup, NoDataSetsChangeNothing) {
  saft_host();
  const i32 a = saft_component(kSaftPropane), b = saft_component(kSaftButane);
  hostsim::set_saft_binary(a, b, 0.02, 0.01);
  TRV_ESSFTI(0);
  EXPECT_EQ(pair_value(880, a, b), 0.0);
  EXPECT_EQ(pair_value(881, b, a), 0.0);
  EXPECT_EQ(component_value(424, a), kRmiss);
  EXPECT_EQ(component_value(144, a), 0.0);
}

// ---------------------------------------------------------------------------
// TRV_ESSAFT: defaults and pair values.

TEST(SaftDefaults, MissingParametersAreDefaultedWithOneHeading) {
  saft_host();
  const i32 c = hostsim::add_component("X", 100.0);
  // An empty parameter set leaves every SAFT value missing. The critical constants are given on
  // the next line so that the messages concern SAFT parameters only.
  hostsim::set_saft(c, {});
  hostsim::set_critical(c, 500.0, 3.0e6);
  const hostsim::SaftCall r = essaft(300.0, 1.0e6, {c}, {1.0}, 2, 1);
  const auto p = printed_by("ESSAFT  ");
  // One message per missing parameter, with the heading as an extra first line of the first
  // message only. The missing e/k adds no fourth.
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].lines, (std::vector<std::string>{
                            "      EQUATION OF STATE MODEL ESSAFT HAS MISSING PARAMETERS:",
                            "      SAFTM (DATA SET   1) MISSING FOR COMPONENT X"}));
  EXPECT_EQ(p[1].lines,
            (std::vector<std::string>{"      SAFTV (DATA SET   1) MISSING FOR COMPONENT X"}));
  EXPECT_EQ(p[2].lines,
            (std::vector<std::string>{"      SAFTU (DATA SET   1) MISSING FOR COMPONENT X"}));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(p[k].call.number, k + 1);
  // Written into the host's arrays; the defaulted v at 210 K and 300 K.
  EXPECT_EQ(component_value(876, c), 3.5);
  EXPECT_EQ(component_value(877, c), 0.012);
  EXPECT_EQ(component_value(878, c), 210.0);
  // The exponent is -3·210/300 = -2.1, so f ≈ 0.98531 and the segment volume is 0.012·f³ ≈
  // 0.011479 m³/kmol.
  const double f = 1.0 - 0.12 * std::exp(-2.1);
  EXPECT_NEAR(r.loc.real(10)[0], 0.012 * f * f * f, 1e-17);
  EXPECT_TRUE(std::isfinite(r.phi[0]));
}

// A missing e/k is no temperature dependence of u, silently: the call
// equals one with e/k = 0.
TEST(SaftDefaults, MissingEnergyParameterCountsAsZero) {
  // The two runs differ only in the last parameter, missing in the first and 0 in the second.
  // Comparing whole vectors asks for bitwise equal results, derivatives included.
  std::vector<double> results[2];
  for (int k = 0; k < 2; ++k) {
    saft_host();
    const i32 c = hostsim::add_component("NC4", 58.123);
    hostsim::set_saft(c, {3.458, 0.012599, 195.11, k == 0 ? hostsim::Saft::kMissing : 0.0});
    hostsim::set_critical(c, 425.12, 37.96e5);
    const hostsim::SaftCall r = essaft(300.0, 1.0e6, {c}, {1.0}, 2);
    results[k] = {r.phi[0], r.h, r.s, r.g, r.v, r.dphi[0], r.dh, r.dv};
    EXPECT_TRUE(std::isfinite(r.phi[0]));
  }
  EXPECT_EQ(results[0], results[1]);
  EXPECT_TRUE(hostsim::printed_messages().empty());
}

// A sublist recomputes its own pairs only.
TEST(SaftPairs, ASublistRecomputesItsOwnPairs) {
  saft_host();
  std::vector<i32> c;
  for (int k = 0; k < 6; ++k) c.push_back(saft_component(kSaftButane));
  hostsim::set_saft_binary(c[2], c[4], 0.0, 0.0);
  // A value the pair rules cannot produce from these positive parameters, so an entry still
  // holding it was not written.
  constexpr double kMark = -7.0;
  for (i32 i = 1; i <= 6; ++i)
    for (i32 j = 1; j <= 6; ++j) {
      const std::int64_t nc = 6, e = (j - 1) * nc + i;
      trv::host::B(trv::host::ipoff1().word(880) + e) = kMark;
      trv::host::B(trv::host::ipoff1().word(881) + e) = kMark;
    }
  essaft(300.0, 1.0e6, {c[2], c[4]}, {0.5, 0.5}, 2, 1);
  for (i32 i = 1; i <= 6; ++i)
    for (i32 j = 1; j <= 6; ++j) {
      // Four of the 36 entries are expected to change: (3, 3), (3, 5), (5, 3) and (5, 5). The
      // diagonal is recomputed too.
      const bool listed = (i == 3 || i == 5) && (j == 3 || j == 5);
      EXPECT_EQ(pair_value(880, i, j) != kMark, listed) << i << "," << j;
      EXPECT_EQ(pair_value(881, i, j) != kMark, listed) << i << "," << j;
    }
  EXPECT_DOUBLE_EQ(pair_value(880, 3, 5), kSaftButane.u0);
}

// The same completion rule as in the set-up, but applied by the mixture routine itself: TRV_ESSFTI
// is not called, so the pair values come from ESSAFT.
TEST(SaftPairs, SegmentNumberParameterGivenForOneOrder) {
  saft_host();
  const i32 a = saft_component(kSaftPropane), b = saft_component(kSaftButane);
  hostsim::set_saft_binary(b, a, 0.0, 0.1);
  essaft(300.0, 1.0e6, {a, b}, {0.5, 0.5}, 2, 1);
  const double expected = 0.9 * 0.5 * (kSaftPropane.m + kSaftButane.m);
  EXPECT_DOUBLE_EQ(pair_value(881, a, b), expected);
  EXPECT_DOUBLE_EQ(pair_value(881, b, a), expected);
}

// ---------------------------------------------------------------------------
// Published pure-fluid data: the saturation pressure (equal ln φ on the two
// roots) and the saturated liquid density.

struct Roots {
  // Both phases at one temperature and pressure; the volume is in m³/kmol.
  double ln_phi_vapour, ln_phi_liquid, v_liquid;
};
Roots both_roots(i32 c, double t, double p) {
  // KVL 1 asks for the vapour root and 2 for the liquid root. Code 1 leaves out the temperature
  // derivatives, which the saturation search does not use.
  const hostsim::SaftPureCall vap = essfta(t, {p}, {c}, 1, 1);
  const hostsim::SaftPureCall liq = essfta(t, {p}, {c}, 2, 1);
  return Roots{vap.phi[0], liq.phi[0], liq.v[0]};
}

// Searches in ln P for the pressure at which the two roots have equal ln φ. Both phases are at the
// same pressure, so equal coefficients mean equal fugacities. p0 is the starting guess.
double saturation_pressure(i32 c, double t, double p0) {
  return tests::saturation_pressure(
      [&](double lnp) {
        const Roots r = both_roots(c, t, std::exp(lnp));
        return r.ln_phi_liquid - r.ln_phi_vapour;
      },
      p0);
}

// Measured saturation data (the PC-SAFT tests' data); Huang and Radosz's
// parameters reproduce them within a few per cent, the order of the
// deviations the paper reports for these fluids.
struct Published {
  SaftFluid fluid;
  double t, p_sat, rho_liquid;  // K, Pa, kg/m3 (0: not checked)
};

class SaftPublishedSaturation : public ::testing::TestWithParam<Published> {};

TEST_P(SaftPublishedSaturation, VapourPressureAndLiquidDensity) {
  const Published& c = GetParam();
  saft_host();
  const i32 id = saft_component(c.fluid);
  const double p_sat = saturation_pressure(id, c.t, c.p_sat);
  EXPECT_NEAR(p_sat, c.p_sat, 0.03 * c.p_sat);
  if (c.rho_liquid > 0.0) {
    // The molar volume becomes a mass density through the molecular weight: 570 kg/m³ for butane
    // corresponds to 58.123/570 ≈ 0.102 m³/kmol. It is evaluated at the model's own saturation
    // pressure, not at the measured one.
    EXPECT_NEAR(c.fluid.mw / both_roots(id, c.t, p_sat).v_liquid, c.rho_liquid,
                0.02 * c.rho_liquid);
  }
  EXPECT_TRUE(hostsim::eos_scratch_intact());
  EXPECT_TRUE(hostsim::protocol_errors().empty());
}

INSTANTIATE_TEST_SUITE_P(HuangRadosz1990, SaftPublishedSaturation,
                         ::testing::Values(Published{kSaftButane, 300.0, 0.258e6, 570.0},
                                           Published{kSaftPropane, 300.0, 0.998e6, 0.0},
                                           Published{kSaftMethane, 150.0, 1.04e6, 0.0}));

// ---------------------------------------------------------------------------
// A polymer solution: polyethylene (host MW equal to its Mn, so that the
// caller's basis is the true one) in n-hexane and n-butane, liquid.

// n-hexane: values of the SAFT n-alkane series (they put its saturation
// pressure at 300 K within 3% of the measured 21.9 kPa).
constexpr SaftFluid kSaftHexane{"NC6", 86.177, 4.724, 12.475, 202.72, 10.0, 507.6, 30.25e5};
constexpr double kEthyleneMw = 28.054;

// Component numbers as the host assigned them, with the polymer's number-average molecular weight.
struct Solution {
  i32 hexane, butane, pe;
  double mn;
};
// Builds a fresh host, so an earlier Solution is void after the call. The set-up routine comes
// last because it derives the pair values from the parameters and binaries stored before it. The
// polymer's segment number grows with its size: m = 0.05·2000 = 100 by default.
Solution solution(double mn = 2000.0) {
  saft_host();
  const i32 hexane = saft_component(kSaftHexane);
  const i32 butane = saft_component(kSaftButane);
  const i32 seg = hostsim::add_component("C2H4-R", kEthyleneMw, hostsim::Kind::Segment);
  const i32 pe = hostsim::add_component("PE", mn, hostsim::Kind::Polymer);
  hostsim::set_saft(pe, {0.05 * mn, 0.012, 216.15, 10.0});
  hostsim::PolymersInput input;
  input.segments = {{seg, 1}};
  input.polymers = {pe};
  hostsim::build_polymers_record(input);
  hostsim::set_attribute(pe, "ZMOM", {1.0e-5});
  // The segment flow over the zeroth moment is the mean chain length, mn/28.054 ≈ 71.3 for 2000.
  // Multiplied back by the segment weight it gives mn, which keeps the attributes consistent with
  // the host's molecular weight.
  hostsim::set_attribute(pe, "SFLOW", {1.0e-5 * mn / kEthyleneMw});
  hostsim::set_saft_binary(hexane, butane, 0.01, 0.02);
  hostsim::set_saft_binary(hexane, pe, -0.01, 0.01);
  TRV_ESSFTI(1);
  return Solution{hexane, butane, pe, mn};
}

// Turns amounts into mole fractions; the total must not be zero.
std::vector<double> fractions(const std::vector<double>& n) {
  double total = 0.0;
  for (double v : n) total += v;
  std::vector<double> z;
  for (double v : n) z.push_back(v / total);
  return z;
}

constexpr double kT = 400.0, kP = 2.0e6;

// Takes amounts, not fractions, so callers can perturb one component without rescaling the others.
hostsim::SaftCall liquid(const Solution& s, const std::vector<double>& n, i32 code = 1) {
  return essaft(kT, kP, {s.hexane, s.butane, s.pe}, fractions(n), 2, code);
}

// n G_res/(R T) of n kmol in all.
double total_residual_gibbs(const Solution& s, const std::vector<double>& n) {
  double total = 0.0;
  for (double v : n) total += v;
  // G is referred to the ideal gas at kPref, so ln(P/kPref) = ln(2.0e6/101325) ≈ 2.983 is taken
  // off to leave the residual at P. Multiplying by the total makes the quantity extensive, as a
  // derivative with respect to amounts requires.
  return total * (liquid(s, n).g / (kGas * kT) - std::log(kP / kPref));
}

TEST(SaftSolution, FugacityCoefficientsAreTheMolarGibbsEnergyDerivatives) {
  const Solution s = solution();
  const std::vector<double> n = {0.6, 0.3, 0.1};
  const hostsim::SaftCall r = liquid(s, n);
  ASSERT_EQ(r.ker, 7);
  double sum = 0.0;
  for (std::size_t k = 0; k < 3; ++k) {
    std::vector<double> up = n, down = n;
    // The step is proportional to the amount, 6e-6 for hexane and 1e-6 for the polymer, so the
    // perturbed amounts stay positive.
    const double h = 1e-5 * n[k];
    up[k] += h;
    down[k] -= h;
    const double numeric =
        (total_residual_gibbs(s, up) - total_residual_gibbs(s, down)) / (2.0 * h);
    EXPECT_NEAR(r.phi[k], numeric, 1e-6 * (std::fabs(numeric) + 1.0)) << "component " << k;
    sum += n[k] * r.phi[k];
  }
  // The amounts add up to 1, so they serve directly as mole fractions in this sum.
  EXPECT_NEAR(sum, r.g / (kGas * kT) - std::log(kP / kPref), 1e-9 * (std::fabs(sum) + 1));
  EXPECT_TRUE(hostsim::eos_scratch_intact());
}

TEST(SaftSolution, GibbsDuhem) {
  const Solution s = solution();
  const std::vector<double> n = {0.6, 0.3, 0.1}, m = {0.6, 0.3001, 0.1};
  const hostsim::SaftCall a = liquid(s, n), b = liquid(s, m);
  const std::vector<double> x = fractions(n), y = fractions(m);
  double gd = 0.0, scale = 0.0;
  for (std::size_t k = 0; k < 3; ++k) {
    // Weighting each change with the mean of the two compositions makes the finite sum follow the
    // differential relation Σ x_k d ln φ_k = 0 much more closely than either end point would.
    const double mid = 0.5 * (x[k] + y[k]);
    gd += mid * (b.phi[k] - a.phi[k]);
    scale += std::fabs(mid * (b.phi[k] - a.phi[k]));
  }
  // The terms are measured against the sum of their absolute values: they have to cancel each
  // other, not merely be small.
  EXPECT_LT(std::fabs(gd), 1e-6 * scale);
}

TEST(SaftSolution, PolymerGetsPseudoCriticalConstants) {
  const Solution s = solution();
  // Called for its side effect: solution() gives the polymer no critical constants, and the
  // mixture routine writes them to the host. For Mn = 2000 they come to about 974.3 K and 3.52e5
  // Pa.
  liquid(s, {0.6, 0.3, 0.1});
  EXPECT_NEAR(component_value(416, s.pe), 318.305 + 696.86 * std::exp(-120.876 / s.mn), 1e-9);
  EXPECT_NEAR(component_value(326, s.pe), 532.0e5 * std::pow(s.mn, -0.6602), 1e-6);
}

// Every code 3 gives the values of every code 1 bit for bit: the perturbed
// evaluations change no result of the call.
TEST(SaftSolution, EveryCodeThreeGivesTheValuesOfEveryCodeOne) {
  const Solution s = solution(10000.0);
  const hostsim::SaftCall one = liquid(s, {0.6, 0.3, 0.1}, 1);
  const hostsim::SaftCall three = liquid(s, {0.6, 0.3, 0.1}, 3);
  EXPECT_EQ(one.h, three.h);
  EXPECT_EQ(one.s, three.s);
  EXPECT_EQ(one.g, three.g);
  EXPECT_EQ(one.v, three.v);
  EXPECT_EQ(one.phi, three.phi);
  // A derivative still holding the unwritten mark would mean that code 3 had skipped it.
  for (double d : {three.dh, three.ds, three.dg, three.dv}) EXPECT_NE(d, hostsim::kSaftUnwritten);
  EXPECT_EQ(one.dh, hostsim::kSaftUnwritten);
  EXPECT_EQ(one.dphi[0], hostsim::kSaftUnwritten);
  // Only the ln φ derivative: the values stay unwritten.
  hostsim::SaftCall d;
  d.t = kT;
  d.p = kP;
  d.idx = {s.hexane, s.butane, s.pe};
  d.z = fractions({0.6, 0.3, 0.1});
  // codes() sets all five codes, so it has to come before the single override of kphi.
  d.codes(0);
  d.kphi = 2;
  d.call(TRV_SFTHLP, TRV_ESSAFT);
  EXPECT_EQ(d.phi[0], hostsim::kSaftUnwritten);
  EXPECT_EQ(d.h, hostsim::kSaftUnwritten);
  // Code 2 must give the same bits as code 3, so asking for the value as well does not alter the
  // derivative.
  EXPECT_EQ(d.dphi, three.dphi);
}

// Without dispersion SAFT is PC-SAFT's hard-chain fluid (v⁰⁰ = π σ'³/4.44288
// gives the same diameters): the routines give the same root and ln φ.
TEST(SaftSolution, EqualsPcSaftWithoutDispersion) {
  pc_host();
  const PcFluid fluids[3] = {kButane, kHexane, kPropane};
  std::vector<i32> idx;
  for (const PcFluid& f : fluids) {
    const i32 c = hostsim::add_component(f.id, f.mw);
    // Zero energy in both models; hexane, butane and propane keep their own m and σ, so the chains
    // still differ in length and diameter.
    hostsim::set_pcsaft(c, {f.m, f.sigma, 0.0, hostsim::PcSaft::kMissing});
    const double s = f.sigma * 1e-10 * trv::eos::pcsaft::kNa13;
    hostsim::set_saft(c, {f.m, 3.141592654 * s * s * s / 4.44288, 0.0, 10.0});
    hostsim::set_critical(c, f.tc, f.pc);
    idx.push_back(c);
  }
  const std::vector<double> z = {0.5, 0.3, 0.2};
  for (i32 kvl : {1, 2}) {
    PcInput in;
    in.t = 350.0;
    in.p = 2.0e6;
    in.idx = idx;
    in.z = z;
    in.kvl = kvl;
    // Asks for ln φ, G and V only, matching kphi, kg and kv set for the SAFT call below.
    in.codes = PcCodes{1, 0, 0, 1, 1};
    const PcResults pc = espcsf(in);
    hostsim::SaftCall c;
    c.t = 350.0;
    c.p = 2.0e6;
    c.idx = idx;
    c.z = z;
    c.kvl = kvl;
    c.codes(0);
    c.kphi = c.kg = c.kv = 1;
    c.call(TRV_SFTHLP, TRV_ESSAFT);
    EXPECT_NEAR(c.v, pc.v, 1e-12 * pc.v) << "root " << kvl;
    EXPECT_NEAR(c.g, pc.g, 1e-10 * std::fabs(pc.g)) << "root " << kvl;
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_NEAR(c.phi[k], pc.phi[k], 1e-12 * (std::fabs(pc.phi[k]) + 1)) << "root " << kvl;
  }
}

// ---------------------------------------------------------------------------
// Pure components: limits, temperature derivatives, the pure loop.

TEST(SaftPure, IdealGasAtOnePascal) {
  // At 1 Pa the volume should be RT = 8314.46·300 ≈ 2.494e6 m³/kmol. H vanishes because it is
  // relative to the ideal gas, while S and G keep the pressure term ln(1/kPref) ≈ -11.53.
  saft_host();
  const i32 c = saft_component(kSaftButane);
  const hostsim::SaftPureCall r = essfta(300.0, {1.0}, {c}, 1, 1);
  const double rt = kGas * 300.0;
  EXPECT_NEAR(r.v[0], rt, 1e-4 * rt);
  EXPECT_NEAR(r.phi[0], 0.0, 1e-6);
  EXPECT_NEAR(r.h[0], 0.0, 1e-6 * rt);
  EXPECT_NEAR(r.s[0], -kGas * std::log(1.0 / kPref), 1e-6 * kGas);
  EXPECT_NEAR(r.g[0], rt * std::log(1.0 / kPref), 1e-6 * rt);
}

// dH/dT = T dS/dT and dG/dT = -S within the forward difference; d ln φ/dT
// and dV/dT against central differences of the routine's own values.
TEST(SaftPure, TemperatureDerivatives) {
  for (i32 kvl : {1, 2}) {
    saft_host();
    const i32 c = saft_component(kSaftButane);
    // The pressure lies on the side of butane's saturation pressure where the requested root is
    // the stable phase: 1 bar for the vapour, 20 bar for the liquid.
    const double t = 320.0, p = kvl == 1 ? 1.0e5 : 2.0e6;
    const hostsim::SaftPureCall r = essfta(t, {p}, {c}, kvl);
    EXPECT_NEAR(r.dh[0], t * r.ds[0], 2e-3 * std::fabs(r.dh[0])) << "root " << kvl;
    EXPECT_NEAR(r.dg[0], -r.s[0], 2e-3 * std::fabs(r.s[0]) + 1e-3) << "root " << kvl;
    // Only values are needed at the neighbouring temperatures, hence code 1. The two calls are
    // 0.02 K apart, the divisor below.
    const hostsim::SaftPureCall a = essfta(t + 0.01, {p}, {c}, kvl, 1),
                                b = essfta(t - 0.01, {p}, {c}, kvl, 1);
    EXPECT_NEAR(r.dphi[0], (a.phi[0] - b.phi[0]) / 0.02, 1e-3 * std::fabs(r.dphi[0]) + 1e-9);
    EXPECT_NEAR(r.dv[0], (a.v[0] - b.v[0]) / 0.02, 1e-5 * std::fabs(r.dv[0]));
  }
}

TEST(SaftPure, ComponentsAtTheirOwnPressuresAndMnAreSingleCalls) {
  const Solution s = solution(5000.0);
  // One call for a solvent and a polymer, each with its own pressure. Exact agreement with the
  // single calls shows that nothing from the first component carries over into the second.
  const hostsim::SaftPureCall both = essfta(450.0, {3.0e6, 5.0e6}, {s.butane, s.pe}, 2);
  for (std::size_t k = 0; k < 2; ++k) {
    const hostsim::SaftPureCall r = essfta(450.0, {both.p[k]}, {both.idx[k]}, 2);
    EXPECT_EQ(r.phi[0], both.phi[k]);
    EXPECT_EQ(r.v[0], both.v[k]);
    EXPECT_EQ(r.h[0], both.h[k]);
    EXPECT_EQ(r.dphi[0], both.dphi[k]);
    EXPECT_EQ(r.dv[0], both.dv[k]);
  }
  // KV = 1: V written, DV as it was.
  const hostsim::SaftPureCall v_only = essfta(450.0, {3.0e6, 5.0e6}, {s.butane, s.pe}, 2, 0);
  EXPECT_EQ(v_only.phi[0], hostsim::kSaftUnwritten);
  hostsim::SaftPureCall c;
  c.t = 450.0;
  c.p = {3.0e6};
  c.idx = {s.butane};
  c.codes(0);
  // Only V is requested, so its derivative must keep the unwritten mark while the volume matches
  // the full call bit for bit.
  c.kv = 1;
  c.call(TRV_SFTHLP, TRV_ESSFTA);
  EXPECT_EQ(c.v[0], both.v[0]);
  EXPECT_EQ(c.dv[0], hostsim::kSaftUnwritten);
}

// The component list is empty although the host holds a component. The call must return without a
// root search or a parameter check.
TEST(SaftPure, NoComponentsCallsNothing) {
  saft_host();
  saft_component(kSaftButane);
  hostsim::SaftPureCall c;
  c.call(TRV_SFTHLP, TRV_ESSFTA);
  EXPECT_TRUE(hostsim::root_solver_calls().empty());
  EXPECT_TRUE(hostsim::check_calls().empty());
}

// ---------------------------------------------------------------------------
// Roots.

// F < 0 at the solver's volume is infeasible: the message, then F = P, so
// that Z = V P/(R T) and every result is finite.
TEST(SaftRoot, InfeasibleSolutionGivesFiniteResults) {
  saft_host();
  const i32 c = saft_component(kSaftButane);
  // The scripted solver answers with status 4 and the volume 0.2 in place of a search. With F
  // replaced by P, Z is 0.2·1.0e5/(8314.46·250) ≈ 0.0096, positive, so its logarithm exists.
  hostsim::script_root_solver({4}, {0.2});
  const hostsim::SaftCall r = essaft(250.0, 1.0e5, {c}, {1.0}, 1, 1);
  const auto p = printed_by("ESSAFT  ");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].call.number, 7);
  EXPECT_EQ(p[0].lines[0], "      EQUATION OF STATE MODEL ESSAFT FAILED DUE TO INFEASIBLE");
  for (double v : {r.phi[0], r.h, r.s, r.g}) EXPECT_TRUE(std::isfinite(v));
  // The solver's volume is returned unchanged; only the pressure was replaced.
  EXPECT_EQ(r.v, 0.2);
  // G = H - TS must still hold at T = 250 K.
  EXPECT_NEAR(r.g - r.h + 250.0 * r.s, 0.0, 1e-6 * std::fabs(r.g));
}

TEST(SaftRoot, TheSolversAreAskedUnderTheModelName) {
  saft_host();
  const i32 c = saft_component(kSaftButane);
  essaft(300.0, 1.0e6, {c}, {1.0}, 2, 1);
  ASSERT_FALSE(hostsim::root_solver_calls().empty());
  // The solver sees the model name padded to eight characters, not the routine name ESSAFT that
  // the messages carry.
  for (const auto& call : hostsim::root_solver_calls()) EXPECT_EQ(call.model, "ESPLSFT ");
  EXPECT_EQ(hostsim::root_solver_calls()[0].liquid_flag, trv::host::kTrue);  // N = 1
}

// A convergence difficulty is reported under the routine's name with the
// root solver's model name in its text.
TEST(SaftRoot, ConvergenceMessageNamesTheSolverModel) {
  saft_host();
  // Named vectors, because the listing receives bare pointers to their elements and temporaries
  // would be gone before the check reads them.
  const std::vector<i32> idx = {saft_component(kSaftButane)};
  const std::vector<double> z = {1.0};
  hostsim::set_root_pressure_limit(1.0e9);
  // Passed by reference: it goes in as 0 and comes back as the specified pressure, 1.0e6 Pa, so a
  // caller can carry on with a finite Z.
  double f = 0.0;
  const auto solution = trv::eos::check_solution(
      f, trv::eos::Listing{trv::host::name8("ESSAFT"), "ESSAFT", 4, 1, 300.0, 1.0e6, 1,
                           trv::host::Vec<const i32>(idx.data()),
                           trv::host::Vec<const double>(z.data()), "ESPLSFT"});
  EXPECT_EQ(solution, trv::eos::Solution::Difficult);
  EXPECT_EQ(f, 1.0e6);
  const auto p = printed_by("ESSAFT  ");
  ASSERT_EQ(p.size(), 1u);
  // Class 3, number 6 separates this message from the infeasible case, which is number 7.
  EXPECT_EQ(p[0].call.cls, 3);
  EXPECT_EQ(p[0].call.number, 6);
  EXPECT_EQ(p[0].lines[0], "      CONVERGENCE DIFFICULTIES WERE ENCOUNTERED IN ESPLSFT MODEL");
}

TEST(SaftRoot, FailedRootSetsTheStatusWord) {
  saft_host();
  const i32 c = saft_component(kSaftButane);
  // Status 5 counts as failure, unlike the 4 scripted above: ker drops to 0, yet the solver's last
  // volume is still handed back.
  hostsim::script_root_solver({5}, {0.1});
  const hostsim::SaftCall r = essaft(300.0, 1.0e6, {c}, {1.0}, 2, 1);
  EXPECT_EQ(r.ker, 0);
  EXPECT_EQ(r.v, 0.1);
}

}  // namespace
