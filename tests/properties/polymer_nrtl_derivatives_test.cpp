// Polymer NRTL with temperature derivatives and the infinite-dilution array
// (model 301), reached through the monitor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "tests/properties/nrtl_systems.h"

namespace {

using tests::i32;
using tests::MonitorCall;
using tests::Vector;

MonitorCall gmpl_call(const std::vector<i32>& idx, const Vector& x, double t) {
  MonitorCall call;
  call.model = 301;
  call.idx = idx;
  call.x = x;
  call.t = t;
  return call;
}

// Every derivative against a central difference in T: ln γ of the listed
// components and the infinite-dilution array, in a copolymer system and a
// homopolymer system, with every temperature coefficient of the parameters
// non-zero.
TEST(PolymerNrtlDerivatives, MatchCentralDifferencesInTemperature) {
  struct System {
    const char* what;
    std::vector<i32> idx;
    Vector x;
    std::vector<i32> media, dilute;
  };
  for (int which = 0; which < 2; ++which) {
    System sys;
    if (which == 0) {
      tests::Copolymer mix(false);
      sys = {"copolymer", mix.listed(), {0.25, 0.45, 0.30}, {1, 3}, {2, 1}};
    } else {
      tests::Homopolymer mix;
      hostsim::set_nrtl(mix.eb, mix.seg, {0.5, -100.0, 0.3, 0.001, 0.02, 0.0003});
      hostsim::set_nrtl(mix.seg, mix.eb, {0.1, 40.0, 0.25, -0.0008, -0.01, 0.0001});
      sys = {"homopolymer", {mix.eb, mix.sty, mix.ps}, {0.5, 0.2, 0.3}, {3, 1, 2}, {1, 2}};
    }
    for (double t : {320.0, 450.0}) {
      MonitorCall call = gmpl_call(sys.idx, sys.x, t);
      call.media = sys.media;
      call.dilute = sys.dilute;
      const auto at = call.run();
      const double h = 1e-3;
      call.t = t + h;
      const auto up = call.run();
      call.t = t - h;
      const auto down = call.run();
      for (std::size_t k = 0; k < at.lng.size(); ++k) {
        const double fd = (up.lng[k] - down.lng[k]) / (2 * h);
        EXPECT_NEAR(at.dlng[k], fd, 1e-7 * (1.0 + std::fabs(fd))) << sys.what << " T " << t << " k " << k;
      }
      ASSERT_EQ(at.inf.size(), sys.media.size() * sys.dilute.size());
      for (std::size_t e = 0; e < at.inf.size(); ++e) {
        const double fd = (up.inf[e] - down.inf[e]) / (2 * h);
        EXPECT_NEAR(at.dinf[e], fd, 1e-7 * (1.0 + std::fabs(fd))) << sys.what << " T " << t << " element " << e;
      }
    }
  }
}

// A homopolymer of one segment with zero diagonal parameters: the mean over
// its segments is the one segment's term, as model 318 forms it.
TEST(PolymerNrtlDerivatives, EqualsSegmentNrtlForAHomopolymer) {
  for (const Vector& x : {Vector{0.5, 0.2, 0.3}, Vector{0.9, 0.09, 0.01}, Vector{0.0, 0.3, 0.7}})
    for (double t : {330.0, 420.0}) {
      tests::Homopolymer mix(52000.0, 480.0);
      MonitorCall call = gmpl_call({mix.eb, mix.sty, mix.ps}, x, t);
      const Vector gmpl = call.run().lng;
      call.model = 318;
      const Vector gmnrtl = call.run().lng;
      for (std::size_t k = 0; k < x.size(); ++k)
        EXPECT_NEAR(gmpl[k], gmnrtl[k], 1e-11 * (1.0 + std::fabs(gmnrtl[k]))) << "T " << t << " k " << k;
    }
}

// Element (m-1)·NL1 + l of the second array is ln γ of second-list component
// m in pure first-list component l: the x → 0 limit of ln γ itself, for a
// solvent medium and for a polymer medium whose MW parameter is its segment's
// (apparent moles are segment moles).
TEST(PolymerNrtlDerivatives, SecondArrayIsTheInfiniteDilutionLimit) {
  tests::Homopolymer mix(tests::Homopolymer::kMwSeg, 300.0);
  const std::vector<i32> idx = {mix.eb, mix.sty, mix.ps};
  const double t = 390.0;
  MonitorCall call = gmpl_call(idx, {0.2, 0.3, 0.5}, t);
  call.media = {1, 3};   // EB, PS
  call.dilute = {2, 1};  // STY, EB
  const auto r = call.run();
  ASSERT_EQ(r.inf.size(), 4u);
  // STY in pure EB, STY in pure PS, EB in pure PS (EB in EB is not a limit).
  const struct {
    Vector x;
    std::size_t dilute_position, element;
  } limits[] = {{{1.0, 0.0, 0.0}, 1, 0}, {{0.0, 0.0, 1.0}, 1, 1}, {{0.0, 0.0, 1.0}, 0, 3}};
  for (const auto& lim : limits) {
    const Vector lng = gmpl_call(idx, lim.x, t).run().lng;
    EXPECT_NEAR(r.inf[lim.element], lng[lim.dilute_position], 1e-11) << "element " << lim.element + 1;
  }
  // Binary NRTL at infinite dilution in the solvent: τ_cp + τ_pc G_pc.
  const tests::Nrtl eb_sty = tests::nrtl_pair({0.35, 120.0, 0.30, 0.0005, 0.0, -0.0004}, t);
  const tests::Nrtl sty_eb = tests::nrtl_pair({-0.20, 60.0, 0.30, 0.0005, 0.0, 0.0003}, t);
  EXPECT_NEAR(r.inf[0], tests::binary_nrtl_dilute(sty_eb, eb_sty), 1e-12);
}

// The second array in a copolymer medium, as the infinite-dilution form is
// written: u_s the copolymer's segment mole fractions (its segment weight
// fractions over the segment molecular weights, normalised: here the segment
// flows over their sum),
//   Σ_s u_s τ_sp G_sp / Σ_s u_s G_sp + Σ_s u_s τ_ps G_ps + 1 - 1/r,
// r the copolymer's degree of polymerization; in a solvent medium c,
// τ_cp + τ_pc G_pc.
TEST(PolymerNrtlDerivatives, SecondArrayInACopolymerMedium) {
  tests::Copolymer mix(false);
  const double t = 375.0;
  MonitorCall call = gmpl_call(mix.listed(), {0.3, 0.3, 0.4}, t);
  call.media = {3, 1};   // the copolymer, EB
  call.dilute = {1, 2};  // EB, MEK
  const auto got = call.run();
  ASSERT_EQ(got.inf.size(), 4u);

  const i32 segments[] = {mix.a, mix.b, mix.e1, mix.e2};
  double f_total = 0.0;
  for (double f : mix.sflow) f_total += f;
  auto in_copolymer = [&](i32 p) {
    double num = 0.0, den = 0.0, second = 0.0;
    for (std::size_t s = 0; s < 4; ++s) {
      const double u = mix.sflow[s] / f_total;
      const tests::Nrtl sp = tests::nrtl_pair(tests::Copolymer::pair(segments[s], p), t);
      const tests::Nrtl ps = tests::nrtl_pair(tests::Copolymer::pair(p, segments[s]), t);
      num += u * sp.tau * sp.g;
      den += u * sp.g;
      second += u * ps.tau * ps.g;
    }
    return num / den + second + 1.0 - 1.0 / mix.dpn();
  };
  const tests::Nrtl eb_mek = tests::nrtl_pair(tests::Copolymer::pair(mix.s1, mix.s2), t);
  const tests::Nrtl mek_eb = tests::nrtl_pair(tests::Copolymer::pair(mix.s2, mix.s1), t);
  // Element (m-1)·NL1 + l: EB in the copolymer, EB in EB (the stored pair
  // (EB, EB) is zero), MEK in the copolymer, MEK in EB.
  const Vector want = {in_copolymer(mix.s1), 0.0, in_copolymer(mix.s2),
                       eb_mek.tau + mek_eb.tau * mek_eb.g};
  for (std::size_t e = 0; e < 4; ++e)
    EXPECT_NEAR(got.inf[e], want[e], 1e-12 * (1.0 + std::fabs(want[e]))) << "element " << e + 1;
}

TEST(PolymerNrtlDerivatives, ReadsDataSetOneWhateverNset) {
  tests::TwoSolvents mix;
  hostsim::set_nrtl(mix.eb, mix.sty, {2.0, 0.0, 0.3, 0.0, 0.0, 0.0}, 2);
  MonitorCall call = gmpl_call({mix.eb, mix.sty}, {0.3, 0.7}, 360.0);
  const Vector one = call.run().lng;
  call.nset = 2;
  const Vector two = call.run().lng;
  EXPECT_EQ(one, two);
}

// Without a POLYMERS paragraph ln γ is multicomponent NRTL with every pair
// as stored, the pair of a component with itself included.
TEST(PolymerNrtlDerivatives, UsesTheStoredPairOfAComponentWithItself) {
  tests::TwoSolvents mix;
  const hostsim::Nrtl self_eb{0.4, 0.0, 0.2, 0.0, 0.0, 0.0}, self_sty{1.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  hostsim::set_nrtl(mix.eb, mix.eb, self_eb);
  hostsim::set_nrtl(mix.sty, mix.sty, self_sty);
  const double t = 360.0;
  const hostsim::Nrtl* p[2][2] = {{&self_eb, &mix.p12}, {&mix.p21, &self_sty}};
  std::vector<Vector> tau(2, Vector(2)), g(2, Vector(2));
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const tests::Nrtl q = tests::nrtl_pair(*p[i][j], t);
      tau[i][j] = q.tau;
      g[i][j] = q.g;
    }
  const Vector x = {0.4, 0.6};
  const Vector want = tests::multicomponent_nrtl(x, tau, g);
  const Vector got = gmpl_call({mix.eb, mix.sty}, x, t).run().lng;
  EXPECT_NEAR(got[0], want[0], 1e-12);
  EXPECT_NEAR(got[1], want[1], 1e-12);
}

struct FlagsCase {
  std::array<i32, 2> flags;
  bool values, slopes;
};

TEST(PolymerNrtlDerivatives, StoresWhatKcalAsksFor) {
  const FlagsCase cases[] = {{{1, 0}, true, false}, {{1, 1}, true, true},  {{0, 1}, false, true},
                             {{0, 0}, false, false}, {{2, 0}, false, false}, {{1, -3}, true, false}};
  for (const FlagsCase& c : cases) {
    tests::Homopolymer mix;
    MonitorCall call = gmpl_call({mix.eb, mix.ps}, {0.8, 0.2}, 400.0);
    call.media = {1};
    call.dilute = {2};
    call.flags = c.flags;
    call.ker = 77;
    const auto r = call.run();
    for (double v : r.lng) EXPECT_EQ(v != tests::kUnwritten, c.values) << c.flags[0] << "," << c.flags[1];
    for (double v : r.inf) EXPECT_EQ(v != tests::kUnwritten, c.values) << c.flags[0] << "," << c.flags[1];
    for (double v : r.dlng) EXPECT_EQ(v != tests::kUnwritten, c.slopes) << c.flags[0] << "," << c.flags[1];
    for (double v : r.dinf) EXPECT_EQ(v != tests::kUnwritten, c.slopes) << c.flags[0] << "," << c.flags[1];
    EXPECT_EQ(r.ker, 77) << "KER is neither read nor written";
  }
}

TEST(PolymerNrtlDerivatives, BoundsAndWarnsEvenWhenOnlyDerivativesAreWanted) {
  hostsim::reset();
  const i32 a = hostsim::add_component("EB", 106.17), b = hostsim::add_component("STY", 104.15);
  hostsim::set_nrtl(b, a, {30.5, 0.0, 0.0, 0.0, 0.0, 0.0});
  MonitorCall call = gmpl_call({a, b}, {0.0, 1.0}, 400.0);
  call.flags = {0, 1};
  const auto r = call.run();
  EXPECT_EQ(r.lng[0], tests::kUnwritten);
  EXPECT_EQ(r.dlng[0], 0.0);  // τ constant in T
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  EXPECT_EQ(hostsim::printed_messages()[0].call.number, 2);
}

TEST(PolymerNrtlDerivatives, WithoutSecondListLeavesTheSecondArraysAlone) {
  tests::Homopolymer mix;
  MonitorCall call = gmpl_call({mix.eb, mix.ps}, {0.8, 0.2}, 400.0);
  call.media = {1, 2};
  hostsim::PropertyCallInput input;
  input.n = 2;
  input.lists = {{1, 2}, {}};
  hostsim::set_property_call(input);
  std::vector<double> res(4, tests::kUnwritten), res2(4, tests::kUnwritten);
  const i32 flags[2] = {1, 1};
  const double t = 400.0, p = 1e5, a5 = 0;
  TRV_MDMON7(301, call.idx.data(), t, p, &a5, call.x.data(), &a5, flags, 1, nullptr, nullptr,
             res.data(), res2.data(), nullptr);
  EXPECT_NE(res[0], tests::kUnwritten);
  for (double v : res2) EXPECT_EQ(v, tests::kUnwritten);
}

}  // namespace
