// Molar volume by state and the Tait equation: van Krevelen's volumes
// through the set-up defaults, published densities and Tait fits, the
// state split, derivatives against central differences, messages and the
// segment path.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "properties/polymer_volume.h"
#include "properties/pure_polymer.h"
#include "properties/van_krevelen_setup.h"
#include "tests/properties/pure_polymer_case.h"

namespace {

using tests::Array;
using tests::i32;
using tests::kNone;
using tests::PurePolymerCase;

// Every array a volume routine reads, as the host passes them.
struct VolumeArrays {
  Array mw{1}, l{4}, c{4}, g{5}, tm{1}, tg{1}, tait{9}, w1{1}, w2{1};
  VolumeArrays() {
    for (i32 i = 1; i <= hostsim::ncomp(); ++i) {
      mw(i) = hostsim::component_info(i).mw;
      w1(i) = w2(i) = -7.0;
    }
  }
  // The set-ups' completion from Vw (van Krevelen's defaults).
  void from_vw(const std::vector<std::pair<i32, double>>& vw) {
    Array lm(4), cm(4), gm(5), v(1);
    for (auto [k, x] : vw) v(k) = x;
    TRV_VLP01I(mw.data(), lm.data(), cm.data(), gm.data(), l.data(), c.data(), g.data(), v.data(),
               hostsim::id_table());
  }
  trv::pure::ValueSlope vlp02a(double t, double p, i32 k, i32 kcal = 3) {
    trv::pure::ValueSlope r{-1.0, -1.0};
    i32 ker = 5;
    TRV_VLP02A(t, p, k, kcal, 4, 1, ker, mw.data(), l.data(), c.data(), g.data(), tm.data(),
               tg.data(), tait.data(), w1.data(), w2.data(), r.v, r.d);
    return r;
  }
  trv::pure::ValueSlope vlp01a(double t, i32 k, i32 kcal = 3) {
    trv::pure::ValueSlope r{-1.0, -1.0};
    i32 ker = 5;
    trv::VLP01A(t, k, kcal, 4, 1, ker, mw.data(), l.data(), c.data(), g.data(), tm.data(),
                tg.data(), w1.data(), w2.data(), r.v, r.d);
    return r;
  }
};

// A homopolymer of one repeat segment: ρ of the polymer is that of its
// segment, in g/cm3 (kg/m3 / 1000).
struct Homopolymer {
  i32 seg = 0, pol = 0;
  Homopolymer(const std::string& seg_id, double mw_seg, double tg, double tm) {
    hostsim::reset();
    seg = hostsim::add_component(seg_id, mw_seg, hostsim::Kind::Segment);
    pol = hostsim::add_component("POLY", 1000 * mw_seg, hostsim::Kind::Polymer);
    hostsim::build_polymers_record({{{seg, 1}}, {pol}, {}, {}, 0});
    hostsim::set_attribute(pol, "SFLOW", {1.0});
    arrays = VolumeArrays();
    arrays.tg(seg) = tg;
    arrays.tm(seg) = tm;
  }
  double density(double t, double p = 1.0e5) {
    return hostsim::component_info(pol).mw / arrays.vlp02a(t, p, pol).v / 1000.0;
  }
  VolumeArrays arrays;
};

TEST(VanKrevelenVolume, StateVolumesThroughTheDefaults) {
  PurePolymerCase k;
  VolumeArrays a;
  const double vw = 0.06285;
  a.from_vw({{k.seg, vw}, {k.end, 0.0136}});
  const i32 kcal = 3;
  trv::pure::ValueSlope l, c, g;
  for (double t : {200.0, 298.15, 450.0}) {
    trv::VLP01L(t, k.seg, kcal, 4, 1, a.mw.data(), a.l.data(), a.w1.data(), a.w2.data(), l.v, l.d);
    EXPECT_NEAR(l.v, vw * (1.30 + 1.0e-3 * t), 1e-15) << t;
    EXPECT_NEAR(l.d, 1.0e-3 * vw, 1e-18) << t;
  }
  trv::VLP01C(298.15, k.seg, kcal, 4, 1, a.mw.data(), a.c.data(), a.w1.data(), a.w2.data(), c.v, c.d);
  EXPECT_NEAR(c.v, 1.434 * vw, 2e-4 * vw);
  EXPECT_NEAR(c.d, 0.45e-3 * vw, 1e-18);
  // The glass meets the liquid at Tg and expands with the solid's slope.
  const double tg = 373.0;
  a.tg(k.seg) = tg;
  trv::VLP01L(tg, k.seg, kcal, 4, 1, a.mw.data(), a.l.data(), a.w1.data(), a.w2.data(), l.v, l.d);
  trv::VLP01G(tg, k.seg, kcal, 4, 1, a.mw.data(), a.g.data(), a.tg.data(), a.w1.data(), a.w2.data(), g.v, g.d);
  EXPECT_NEAR(g.v, l.v, 1e-15);
  EXPECT_NEAR(g.d, 0.45e-3 * vw, 1e-18);
  EXPECT_NEAR(l.d, 1.0e-3 * vw, 1e-18);
}

TEST(VanKrevelenVolume, ClosedFormsOfTheDensityCoefficients) {
  PurePolymerCase k;
  VolumeArrays a;
  a.l(k.pol) = 10.0;
  a.l(k.pol, 2) = 0.001;
  a.g(k.pol) = 10.0;
  a.g(k.pol, 2) = 0.001;
  a.g(k.pol, 3) = 0.002;
  a.tg(k.pol) = 350.0;
  trv::pure::ValueSlope l, g;
  trv::VLP01L(300.0, k.pol, 3, 4, 1, a.mw.data(), a.l.data(), a.w1.data(), a.w2.data(), l.v, l.d);
  trv::VLP01G(300.0, k.pol, 3, 4, 1, a.mw.data(), a.g.data(), a.tg.data(), a.w1.data(), a.w2.data(), g.v, g.d);
  EXPECT_DOUBLE_EQ(l.v, 0.13);
  EXPECT_DOUBLE_EQ(l.d, 1.0e-4);
  EXPECT_DOUBLE_EQ(g.v, 0.2);
  EXPECT_DOUBLE_EQ(g.d, 1.0e-4);
  // KCAL 2: only the slope is stored; KCAL 1 only the value.
  double v = -1.0, d = -1.0;
  trv::VLP01L(300.0, k.pol, 2, 4, 1, a.mw.data(), a.l.data(), a.w1.data(), a.w2.data(), v, d);
  EXPECT_EQ(v, -1.0);
  EXPECT_DOUBLE_EQ(d, 1.0e-4);
  d = -1.0;
  trv::VLP01L(300.0, k.pol, 1, 4, 1, a.mw.data(), a.l.data(), a.w1.data(), a.w2.data(), v, d);
  EXPECT_DOUBLE_EQ(v, 0.13);
  EXPECT_EQ(d, -1.0);
  // A missing expansion coefficient of a density given counts as 0.
  a.l(k.pol, 2) = kNone;
  trv::VLP01L(300.0, k.pol, 3, 4, 1, a.mw.data(), a.l.data(), a.w1.data(), a.w2.data(), v, d);
  EXPECT_DOUBLE_EQ(v, 0.1);
  EXPECT_EQ(d, 0.0);
}

// Bondi's group volumes (CH2 10.23, CH 6.78, C6H5 45.84 cm3/mol) against
// measured densities: within 5 %.
TEST(VanKrevelenVolume, PolyethyleneAndPolystyreneDensities) {
  Homopolymer pe("C2H4", 28.054, 195.0, 414.0);
  pe.arrays.from_vw({{pe.seg, 2 * 10.23e-3}});
  EXPECT_NEAR(pe.density(298.15), 0.858, 0.001);  // the amorphous melt line
  EXPECT_NEAR(pe.density(298.15), 0.855, 0.05 * 0.855);
  EXPECT_NEAR(pe.density(423.15), 0.796, 0.001);
  EXPECT_NEAR(pe.density(423.15), 1.0 / 1.27626, 0.05 / 1.27626);  // Tait fit of HDPE below

  Homopolymer ps("C8H8", 104.15, 373.0, 513.0);
  ps.arrays.from_vw({{ps.seg, (10.23 + 6.78 + 45.84) * 1e-3}});
  EXPECT_NEAR(ps.density(298.15), 1.011, 0.001);  // glass
  EXPECT_NEAR(ps.density(298.15), 1.05, 0.05 * 1.05);
  // Above Tm of the structure the melt line: 0.945 against the Tait fit.
  ps.arrays.tm(ps.seg) = 420.0;
  EXPECT_NEAR(ps.density(453.15), 0.945, 0.001);
  EXPECT_NEAR(ps.density(453.15), 1.0 / 1.01921, 0.05 / 1.01921);
}

// ---------------------------------------------------------------------------
// Tait.

struct TaitRow {
  const char* name;
  double a0, a1, a2, b0, b1, t, v_low, v_high;  // cm3/g at 0.1 and 100 MPa
};
// Danner and High, Handbook of Polymer Solution Thermodynamics (1993).
constexpr TaitRow kTaitRows[] = {
    {"HDPE", 1.1567e-3, 6.2888e-7, 1.1268e-9, 1.7867e8, 4.7254e-3, 423.15, 1.27626, 1.18973},
    {"PS", 9.3805e-4, 3.3086e-7, 6.6910e-10, 2.5001e8, 4.1815e-3, 453.15, 1.01921, 0.96327},
};

void set_tait(VolumeArrays& a, i32 c, const TaitRow& r, double pmin = -1.0e6, double pmax = 2.0e8,
              double tmin = 300.0, double tmax = 600.0) {
  const double v[9] = {r.a0, r.a1, r.a2, r.b0, r.b1, pmin, pmax, tmin, tmax};
  for (int e = 1; e <= 9; ++e) a.tait(c, e) = v[e - 1];
}

TEST(Tait, SpecificVolumesOfPublishedFits) {
  for (const TaitRow& r : kTaitRows) {
    Homopolymer h("SEG", 28.054, 200.0, 300.0);  // a melt at the fit temperatures
    set_tait(h.arrays, h.pol, r);
    const double mw = hostsim::component_info(h.pol).mw;
    EXPECT_NEAR(h.arrays.vlp02a(r.t, 1.0e5, h.pol).v / mw * 1e3, r.v_low, 1e-5) << r.name;
    EXPECT_NEAR(h.arrays.vlp02a(r.t, 1.0e8, h.pol).v / mw * 1e3, r.v_high, 1e-5) << r.name;
    // Isothermal compressibility at zero pressure: 0.0894/B.
    const double dp = 1.0e3;
    const double vp = h.arrays.vlp02a(r.t, dp, h.pol).v, vm = h.arrays.vlp02a(r.t, -dp, h.pol).v;
    const double v0 = h.arrays.vlp02a(r.t, 0.0, h.pol).v;
    const double b = r.b0 * std::exp(-r.b1 * (r.t - 273.15));
    EXPECT_NEAR(-(vp - vm) / (2 * dp) / v0, 0.0894 / b, 1e-6 * 0.0894 / b) << r.name;
    EXPECT_TRUE(hostsim::printed_messages().empty());
  }
}

TEST(Tait, AnalyticCaseAndSlopeAgainstCentralDifferences) {
  Homopolymer h("SEG", 0.1, 200.0, 300.0);  // polymer MW 100
  const TaitRow r{"", 1.0e-3, 0.0, 0.0, 1.0e8, 0.0, 0.0, 0.0, 0.0};
  set_tait(h.arrays, h.pol, r);
  EXPECT_DOUBLE_EQ(h.arrays.vlp02a(350.0, 1.0e8, h.pol).v, 0.1 * (1.0 - 0.0894 * std::log(2.0)));
  for (const TaitRow& row : kTaitRows) {
    set_tait(h.arrays, h.pol, row);
    for (double p : {1.0e5, 5.0e7}) {
      const double t = row.t, dt = 1e-3;
      const double fd = (h.arrays.vlp02a(t + dt, p, h.pol).v - h.arrays.vlp02a(t - dt, p, h.pol).v) / (2 * dt);
      EXPECT_NEAR(h.arrays.vlp02a(t, p, h.pol).d, fd, 1e-7 * std::fabs(fd)) << row.name << " " << p;
    }
  }
}

// Missing coefficients count as 0; below P = −B the logarithm has no value
// and the zero-pressure volume stands.  Every result is finite.
TEST(Tait, MissingCoefficientsAndPressuresBelowMinusB) {
  Homopolymer h("SEG", 0.1, 200.0, 300.0);
  const TaitRow r{"", 1.0e-3, kNone, kNone, 1.0e8, kNone, 0.0, 0.0, 0.0};
  set_tait(h.arrays, h.pol, r, -kNone, kNone, -kNone, kNone);
  auto v = h.arrays.vlp02a(400.0, 1.0e8, h.pol);
  EXPECT_DOUBLE_EQ(v.v, 0.1 * (1.0 - 0.0894 * std::log(2.0)));
  EXPECT_EQ(v.d, 0.0);
  v = h.arrays.vlp02a(400.0, -2.0e8, h.pol);
  EXPECT_DOUBLE_EQ(v.v, 0.1);
  EXPECT_TRUE(std::isfinite(v.d));
  set_tait(h.arrays, h.pol, kTaitRows[0], -kNone, kNone, -kNone, kNone);
  v = h.arrays.vlp02a(400.0, -1.0e9, h.pol);
  EXPECT_TRUE(std::isfinite(v.v) && std::isfinite(v.d));
  EXPECT_TRUE(hostsim::printed_messages().empty());
}

TEST(Tait, RangeMessagesHeadingOnceAndB0Repaired) {
  Homopolymer h("SEG", 0.1, 200.0, 300.0);
  set_tait(h.arrays, h.pol, kTaitRows[0], 1.0e5, 1.0e8, 400.0, 500.0);
  // On the bounds: nothing.
  h.arrays.vlp02a(400.0, 1.0e5, h.pol);
  h.arrays.vlp02a(500.0, 1.0e8, h.pol);
  EXPECT_TRUE(hostsim::check_calls().empty());
  // Pressure above and temperature below: one three-line and one two-line
  // message, in the order of the checks.
  h.arrays.vlp02a(390.0, 2.0e8, h.pol);
  const auto& p = hostsim::printed_messages();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].call.routine, "VLPTAI  ");
  EXPECT_EQ(p[0].call.cls, 3);
  EXPECT_EQ(p[0].call.number, 2);
  EXPECT_EQ(p[0].call.level, 4);
  EXPECT_EQ(p[0].lines, (std::vector<std::string>{
                            "      SPECIFIC VOLUME MODEL VL0TAIT IS BEYOND RANGE OF TAIT EQUATION:",
                            "      PRESSURE SPECIFIED IS OUT OF UPPER BOUND OF  0.10000E+09 N/SQM",
                            "      FOR POLYMER COMPONENT POLY"}));
  EXPECT_EQ(p[1].call.number, 3);
  EXPECT_EQ(p[1].lines, (std::vector<std::string>{
                            "      TEMPERATURE SPECIFIED IS OUT OF LOWER BOUND OF  0.40000E+03 K",
                            "      FOR POLYMER COMPONENT POLY"}));
  // A declined message does not count: the next printed one has the heading.
  hostsim::clear_captures();
  hostsim::set_message_policy([](const hostsim::CheckCall& c) { return c.number == 1 ? 0 : 1; });
  h.arrays.vlp02a(510.0, 0.0, h.pol);
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  EXPECT_EQ(hostsim::printed_messages()[0].call.number, 4);
  EXPECT_EQ(hostsim::printed_messages()[0].lines.size(), 3u);

  // b0 = 0: message 5 once, the volume with b0 = 1e8, and 1e8 kept.
  hostsim::set_message_policy(nullptr);
  hostsim::clear_captures();
  TaitRow r = kTaitRows[0];
  r.b0 = 0.0;
  set_tait(h.arrays, h.pol, r);
  const double v = h.arrays.vlp02a(423.15, 1.0e7, h.pol).v;
  EXPECT_EQ(h.arrays.tait(h.pol, 4), 1.0e8);
  h.arrays.vlp02a(423.15, 1.0e7, h.pol);
  const double tc = 150.0, b = 1.0e8 * std::exp(-r.b1 * tc);
  EXPECT_DOUBLE_EQ(v, 100.0 * (r.a0 + r.a1 * tc + r.a2 * tc * tc) * (1.0 - 0.0894 * std::log(1.0 + 1.0e7 / b)));
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  EXPECT_EQ(hostsim::printed_messages()[0].lines,
            (std::vector<std::string>{"      SPECIFIC VOLUME MODEL VL0TAIT HAS MISSING PARAMETER:",
                                      "      TAIT EQUATION CONSTANT B0 WAS LESS THAN  0.10000E-19",
                                      "FOR POLYMER COMPONENT POLY"}));
}

// The van Krevelen liquid holds over Tait where both are given; without
// either the melt is the segments' pressure-independent average.
TEST(Tait, UsedOnlyWithoutALiquidDensity) {
  Homopolymer h("SEG", 28.054, 200.0, 300.0);
  set_tait(h.arrays, h.pol, kTaitRows[0]);
  h.arrays.l(h.pol) = 30.0;
  h.arrays.l(h.pol, 2) = 0.0;
  EXPECT_DOUBLE_EQ(h.arrays.vlp02a(423.15, 1.0e8, h.pol).v, 1.0 / 30.0);
  h.arrays.l(h.pol) = kNone;
  h.arrays.tait(h.pol, 1) = kNone;
  h.arrays.from_vw({{h.seg, 0.02}});
  const double vseg = 0.02 * (1.3 + 1e-3 * 423.15);
  EXPECT_NEAR(h.arrays.vlp02a(423.15, 1.0e8, h.pol).v, vseg * 1000.0, 1e-12);
  EXPECT_NEAR(h.arrays.vlp02a(423.15, 1.0e5, h.pol).v, vseg * 1000.0, 1e-12);
}

// ---------------------------------------------------------------------------
// The split and the segment path.

TEST(VolumeSplit, WeightsOfTheStatesAndCentralDifferences) {
  PurePolymerCase k;
  VolumeArrays a;
  a.l(k.pol) = 10.0;
  a.l(k.pol, 2) = 1.0e-3;
  a.c(k.pol) = 12.0;
  a.c(k.pol, 2) = 3.0e-4;
  a.g(k.pol) = 10.0;
  a.g(k.pol, 2) = 3.0e-4;
  a.g(k.pol, 3) = 7.0e-4;
  a.tg(k.pol) = 300.0;
  a.tm(k.pol) = 400.0;
  hostsim::set_param(601, k.pol, 0.4);
  auto liquid = [](double t) { return (1 + 1e-3 * t) / 10.0; };
  auto crystal = [](double t) { return (1 + 3e-4 * t) / 12.0; };
  auto glass = [](double t) { return (1 + 3e-4 * t + 7e-4 * 300.0) / 10.0; };
  EXPECT_DOUBLE_EQ(a.vlp01a(350.0, k.pol).v, 0.4 * crystal(350.0) + 0.6 * liquid(350.0));
  EXPECT_DOUBLE_EQ(a.vlp01a(250.0, k.pol).v, 0.4 * crystal(250.0) + 0.6 * glass(250.0));
  EXPECT_DOUBLE_EQ(a.vlp01a(450.0, k.pol).v, liquid(450.0));
  EXPECT_DOUBLE_EQ(a.vlp01a(400.0, k.pol).v, 0.4 * crystal(400.0) + 0.6 * liquid(400.0));
  EXPECT_DOUBLE_EQ(a.vlp02a(400.0, 1e7, k.pol).v, a.vlp01a(400.0, k.pol).v);
  for (double t : {250.0, 350.0, 450.0}) {
    const double dt = 1e-3;
    const double fd = (a.vlp01a(t + dt, k.pol).v - a.vlp01a(t - dt, k.pol).v) / (2 * dt);
    EXPECT_NEAR(a.vlp01a(t, k.pol).d, fd, 1e-9 * std::fabs(fd)) << t;
    EXPECT_NEAR(a.vlp02a(t, 1e5, k.pol).d, fd, 1e-9 * std::fabs(fd)) << t;
  }
  const auto only_slope = a.vlp02a(350.0, 1e5, k.pol, 2);
  EXPECT_EQ(only_slope.v, -1.0);
}

TEST(VolumeSegmentPath, MeanOverSegmentsScaledToTheComponent) {
  PurePolymerCase k;
  k.sflow(0.49, 0.02);
  VolumeArrays a;
  a.from_vw({{k.seg, 0.06285}, {k.end, 0.0136}});
  const double t = 450.0;
  a.tm(k.pol) = a.tm(k.olig) = 400.0;
  const double vs = 0.06285 * (1.3 + 1e-3 * t), ve = 0.0136 * (1.3 + 1e-3 * t);
  // Mole-weighted segment volume times MW/MRF (MRF the flow-weighted
  // segment MW): the polymer is the sum of its segments' volumes.
  const double xs = 0.49 / 0.51, xe = 0.02 / 0.51;
  const double mrf = xs * PurePolymerCase::kMwSeg + xe * PurePolymerCase::kMwEnd;
  EXPECT_NEAR(a.vlp02a(t, 1e5, k.pol).v, (xs * vs + xe * ve) * PurePolymerCase::kMwPol / mrf, 1e-12);
  EXPECT_NEAR(a.vlp02a(t, 1e5, k.olig).v, 2 * vs + ve, 1e-12);
  EXPECT_NEAR(a.w1(k.seg), vs, 1e-15);  // the scratch holds each segment's volume
  EXPECT_EQ(a.w1(k.solv), -7.0);
}

// An end segment without a density gives neither volume nor weight; a zero
// p1 of another polymer's segment leaves this polymer finite; an oligomer
// without segment counts has MRF 0 and a volume of 0, not a NaN.
TEST(VolumeSegmentPath, UnusableSegmentsAndAbsentMrf) {
  PurePolymerCase k;
  const i32 other = hostsim::add_component("ZERO", 50.0, hostsim::Kind::Segment);
  const i32 bare = hostsim::add_component("BARE", 100.0, hostsim::Kind::Oligomer);
  hostsim::build_polymers_record({{{k.seg, 1}, {k.end, 2}, {other, 1}}, {k.pol},
                                  {{k.olig, {{k.seg, 2.0}, {k.end, 1.0}}}, {bare, {}}}, {}, 0});
  hostsim::set_attribute(k.pol, "SFLOW", {1.0, 0.0, 0.0});
  VolumeArrays a;
  a.from_vw({{k.seg, 0.06285}});
  a.l(other) = 0.0;
  a.l(other, 2) = 1e-3;
  a.tm(k.pol) = a.tm(k.olig) = a.tm(bare) = 100.0;
  const double vs = 0.06285 * (1.3 + 1e-3 * 450.0);
  const auto pol = a.vlp02a(450.0, 1e5, k.pol);
  EXPECT_NEAR(pol.v, vs * PurePolymerCase::kMwPol / PurePolymerCase::kMwSeg, 1e-9);
  EXPECT_TRUE(std::isfinite(pol.d));
  // The oligomer's end has no density: the mean is over its repeat units,
  // scaled by MW/MRF.
  const double mrf = (2 * PurePolymerCase::kMwSeg + PurePolymerCase::kMwEnd) / 3.0;
  EXPECT_NEAR(a.vlp02a(450.0, 1e5, k.olig).v, vs * PurePolymerCase::kMwOlig / mrf, 1e-12);
  const auto b = a.vlp02a(450.0, 1e5, bare);
  EXPECT_EQ(b.v, 0.0);
  EXPECT_EQ(b.d, 0.0);
}

}  // namespace
