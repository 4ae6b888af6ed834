// Thermodynamic identities the Sanchez-Lacombe results must obey: ln φ is
// the partial molar residual Gibbs energy, the Gibbs energy is H - TS and
// its temperature derivative -S, the temperature derivatives agree with
// difference quotients, the one-component mixture is the pure component,
// and the apparent basis of a polymer differs from the true one by ln(x/Z)
// and the factor f.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "tests/eos/sl_case.h"

namespace {

using namespace tests;

class SlIdentities : public ::testing::Test {
 protected:
  void SetUp() override {
    sl_host();
    hx = sl_component("NC6", 86.18, kHexane);
    cy = sl_component("CYC6", 84.16, kCyclohexane);
    co2 = sl_component("CO2", 44.01, kCarbonDioxide);
    // Binary parameters, given on one side only: the routine makes them symmetric.
    hostsim::set_named_pair_param("SLKIJ", hx, co2, 0.08);
    hostsim::set_named_pair_param("SLKIJ", cy, co2, 0.05);
    hostsim::set_named_pair_param("SLETIJ", hx, cy, 0.01);
  }
  void TearDown() override {
    EXPECT_TRUE(hostsim::protocol_errors().empty());
    EXPECT_TRUE(hostsim::eos_scratch_intact());
    EXPECT_TRUE(hostsim::printed_messages().empty());
  }
  static double gas() { return hostsim::config().gas_constant; }
  static double pref() { return hostsim::config().ref_pressure; }

  MixtureInput liquid(std::vector<double> z, double t = 350.0, double p = 5.0e6) const {
    MixtureInput in;
    in.t = t;
    in.p = p;
    in.idx = {hx, cy, co2};
    in.z = std::move(z);
    in.kvl = 2;
    return in;
  }
  // nG_res/RT of n kmol, G_res = G - RT ln(P/P_ref) the residual Gibbs energy at (T, P).
  double n_gres(const std::vector<double>& n, double t, double p) const {
    const double total = std::accumulate(n.begin(), n.end(), 0.0);
    std::vector<double> z;
    for (double v : n) z.push_back(v / total);
    MixtureInput in = liquid(z, t, p);
    in.codes = Codes{0, 0, 0, 1, 0};
    return total * (esslp(in).g / (gas() * t) - std::log(p / pref()));
  }
  i32 hx = 0, cy = 0, co2 = 0;
};

TEST_F(SlIdentities, LnPhiIsThePartialMolarResidualGibbsEnergy) {
  const std::vector<double> n = {0.5, 0.3, 0.2};
  const double t = 350.0, p = 5.0e6;
  const Results r = esslp(liquid(n, t, p));
  double sum = 0.0;
  for (std::size_t i = 0; i < 3; ++i) {
    const double h = 1e-5;
    std::vector<double> up = n, down = n;
    up[i] += h;
    down[i] -= h;
    const double partial = (n_gres(up, t, p) - n_gres(down, t, p)) / (2 * h);
    EXPECT_NEAR(r.phi[i], partial, 1e-6) << "component " << i + 1;
    sum += n[i] * r.phi[i];
  }
  // Σ x_i ln φ_i = G_res/RT.
  EXPECT_NEAR(sum, r.g / (gas() * t) - std::log(p / pref()), 1e-10 * std::fabs(sum) + 1e-12);
}

TEST_F(SlIdentities, AComponentAtInfiniteDilutionHasTheLimitingLnPhi) {
  const Results dilute = esslp(liquid({0.6, 0.4 - 1e-8, 1e-8}));
  const Results absent = esslp(liquid({0.6, 0.4, 0.0}));
  EXPECT_TRUE(std::isfinite(absent.phi[2]));
  EXPECT_NEAR(absent.phi[2], dilute.phi[2], 1e-6);
}

TEST_F(SlIdentities, GibbsEnergyAndTemperatureDerivativesAreConsistent) {
  for (i32 kvl : {1, 2}) {
    SCOPED_TRACE(kvl);
    MixtureInput in = liquid({0.5, 0.3, 0.2});
    in.kvl = kvl;
    if (kvl == 1) in.p = 2.0e4;
    const Results r = esslp(in);
    EXPECT_NEAR(r.g, r.h - in.t * r.s, 1e-9 * std::fabs(r.h));
    EXPECT_NEAR(r.dh, in.t * r.ds, 1e-9 * std::fabs(r.dh));  // C_p, both ways
    EXPECT_NEAR(r.dg, -r.s, 1e-9 * std::fabs(r.s));
    // Against central differences of the routine's own values.
    const double h = 1e-4 * in.t;
    MixtureInput up = in, down = in;
    up.t += h;
    down.t -= h;
    const Results ru = esslp(up), rd = esslp(down);
    const auto central = [&](double u, double d) { return (u - d) / (2 * h); };
    EXPECT_NEAR(r.dv, central(ru.v, rd.v), 1e-5 * std::fabs(r.dv));
    EXPECT_NEAR(r.dh, central(ru.h, rd.h), 1e-5 * std::fabs(r.dh));
    EXPECT_NEAR(r.ds, central(ru.s, rd.s), 1e-5 * std::fabs(r.ds));
    EXPECT_NEAR(r.dg, central(ru.g, rd.g), 1e-5 * std::fabs(r.dg));
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(r.dphi[i], central(ru.phi[i], rd.phi[i]), 1e-3 * std::fabs(r.dphi[i]) + 1e-8);
  }
}

TEST_F(SlIdentities, PureComponentResultsObeyTheSameIdentities) {
  for (i32 kvl : {1, 2}) {
    SCOPED_TRACE(kvl);
    PureInput in;
    in.idx = {hx, co2};
    in.p = {kvl == 1 ? 2.0e4 : 1.0e6, kvl == 1 ? 1.0e5 : 2.0e7};
    in.kvl = kvl;
    const PureResults r = esslpa(in);
    const double h = 1e-4 * in.t;
    PureInput up = in, down = in;
    up.t += h;
    down.t -= h;
    const PureResults ru = esslpa(up), rd = esslpa(down);
    for (std::size_t k = 0; k < 2; ++k) {
      const auto central = [&](const std::vector<double> PureResults::*a) {
        return ((ru.*a)[k] - (rd.*a)[k]) / (2 * h);
      };
      EXPECT_NEAR(r.dh[k], in.t * r.ds[k], 1e-9 * std::fabs(r.dh[k]));
      EXPECT_NEAR(r.dg[k], -r.s[k], 1e-9 * std::fabs(r.s[k]));
      EXPECT_NEAR(r.dv[k], central(&PureResults::v), 1e-5 * std::fabs(r.dv[k]));
      EXPECT_NEAR(r.ds[k], central(&PureResults::s), 1e-5 * std::fabs(r.ds[k]));
      EXPECT_NEAR(r.dphi[k], central(&PureResults::phi), 1e-6 * std::fabs(r.dphi[k]));
      // G = RT ln φ + RT ln(P/P_ref): the departure from the ideal gas at P_ref.
      EXPECT_NEAR(r.g[k], gas() * in.t * (r.phi[k] + std::log(in.p[k] / pref())),
                  1e-9 * std::fabs(r.g[k]));
    }
  }
}

// With the entropy departure's last term added instead of subtracted,
// H - TS of liquid n-hexane at 400 K and 1 MPa would be -2.21e7 J/kmol.
TEST_F(SlIdentities, TheEntropyDepartureMakesHMinusTSTheFugacityGibbsEnergy) {
  PureInput in;
  in.idx = {hx};
  in.p = {1.0e6};
  const PureResults r = esslpa(in);
  EXPECT_NEAR(r.g[0], 4.84e6, 0.01e6);
  EXPECT_NEAR(r.h[0] - in.t * r.s[0], r.g[0], 1e-9 * std::fabs(r.g[0]));
  EXPECT_NEAR(r.g[0], gas() * in.t * (r.phi[0] + std::log(1.0e6 / pref())), 1.0);
}

TEST_F(SlIdentities, AOneComponentMixtureIsThePureComponent) {
  for (i32 kvl : {1, 2}) {
    SCOPED_TRACE(kvl);
    const double p = kvl == 1 ? 2.0e4 : 1.0e6;
    MixtureInput m;
    m.idx = {hx};
    m.z = {1.0};
    m.p = p;
    m.kvl = kvl;
    const Results a = esslp(m);
    PureInput in;
    in.idx = {hx};
    in.p = {p};
    in.kvl = kvl;
    const PureResults b = esslpa(in);
    const auto same = [](double x, double y) { EXPECT_NEAR(x, y, 1e-10 * std::fabs(y) + 1e-12); };
    same(a.phi[0], b.phi[0]);
    same(a.h, b.h[0]);
    same(a.s, b.s[0]);
    same(a.g, b.g[0]);
    same(a.v, b.v[0]);
    same(a.dv, b.dv[0]);
    same(a.dh, b.dh[0]);
    same(a.ds, b.ds[0]);
    same(a.dg, b.dg[0]);
    // The mixture's d ln φ/dT is a one-sided difference quotient over 1e-4 T.
    EXPECT_NEAR(a.dphi[0], b.dphi[0], 5e-4 * std::fabs(b.dphi[0]));
  }
}

// A polymer counted by the host with its segment's molecular weight: its
// apparent mole fraction Z differs from the true one x.  ln φ then carries
// ln(x/Z) and every extensive result the factor f = Σ Z MW/M, against the
// same mixture given on the true basis.
TEST_F(SlIdentities, APolymerOnTheApparentBasis) {
  constexpr double kSeg = 104.15, kDpn = 500.0, kMn = kSeg * kDpn;
  struct Case {
    std::vector<double> z;
    std::vector<double> x;
    double f;
    Results r;
  };
  const auto run = [&](double host_mw, std::vector<double> z) {
    sl_host();
    const i32 cyc = sl_component("CYC6", 84.16, kCyclohexane);
    const i32 seg = hostsim::add_component("STY-SEG", kSeg, hostsim::Kind::Segment);
    const i32 ps = hostsim::add_component("PS", host_mw, hostsim::Kind::Polymer);
    set_sl(ps, kPolystyrene);
    hostsim::PolymersInput input;
    input.segments = {{seg, 1}};
    input.polymers = {ps};
    hostsim::build_polymers_record(input);
    hostsim::set_attribute(ps, "ZMOM", {1.0e-4});
    hostsim::set_attribute(ps, "SFLOW", {1.0e-4 * kDpn});
    MixtureInput in;
    in.t = 450.0;
    in.p = 1.0e6;
    in.idx = {cyc, ps};
    in.z = z;
    const double mw[2] = {84.16, host_mw}, m[2] = {84.16, kMn};
    Case c{z, {}, 0.0, esslp(in)};
    double total = 0.0;
    for (int k = 0; k < 2; ++k) total += z[k] * mw[k] / m[k];
    for (int k = 0; k < 2; ++k) c.x.push_back(z[k] * mw[k] / m[k] / total);
    c.f = total;
    return c;
  };
  const Case apparent = run(kSeg, {0.7, 0.3});
  const Case truth = run(kMn, apparent.x);
  ASSERT_NEAR(truth.f, 1.0, 1e-12);
  for (std::size_t k = 0; k < 2; ++k)
    EXPECT_NEAR(apparent.r.phi[k],
                truth.r.phi[k] + std::log(apparent.x[k] / apparent.z[k]), 1e-9);
  const auto scaled = [&](double a, double t) { EXPECT_NEAR(a, apparent.f * t, 1e-9 * std::fabs(a)); };
  scaled(apparent.r.v, truth.r.v);
  scaled(apparent.r.h, truth.r.h);
  scaled(apparent.r.s, truth.r.s);
  scaled(apparent.r.g, truth.r.g);
  scaled(apparent.r.dv, truth.r.dv);
  scaled(apparent.r.dh, truth.r.dh);
  scaled(apparent.r.ds, truth.r.ds);
  scaled(apparent.r.dg, truth.r.dg);
  for (std::size_t k = 0; k < 2; ++k) EXPECT_NEAR(apparent.r.dphi[k], truth.r.dphi[k], 1e-7);
}

}  // namespace
