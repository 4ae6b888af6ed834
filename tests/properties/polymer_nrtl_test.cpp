// Polymer NRTL on a segment basis (model 318), reached through the monitor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/wendal.h"
#include "hostsim/hostsim.h"
#include "properties/polymer_nrtl.h"
#include "tests/properties/nrtl_systems.h"

namespace {

using tests::i32;
using tests::MonitorCall;
using tests::Vector;

constexpr double kTight = 1e-11;

// The tolerance is tol·(1 + |want|), absolute near zero and relative for large values: with tol
// 1e-11 and want 30 a component may be off by 3.1e-10. Component numbers in the failure text start
// at 1.
void expect_near_all(const Vector& got, const Vector& want, double tol, const std::string& what) {
  // The sizes must agree before the loop indexes want with got's length. A failed ASSERT here
  // leaves this helper but not the calling test, which goes on with its next check.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t k = 0; k < got.size(); ++k)
    EXPECT_NEAR(got[k], want[k], tol * (1.0 + std::fabs(want[k]))) << what << ", component " << k + 1;
}

// ---------------------------------------------------------------------------
// Without a POLYMERS paragraph both polymer NRTL models are ordinary NRTL.

struct BinaryCase {
  double x1, t;
};

class ConventionalNrtl : public ::testing::TestWithParam<int> {};

// The compositions include both ends of the range, where one component is infinitely dilute and
// the other pure, so a division by a mole fraction would show up here.
TEST_P(ConventionalNrtl, EqualsBinaryClosedForm) {
  const int model = GetParam();
  const BinaryCase cases[] = {{0.0, 300.0}, {0.1, 300.0}, {0.5, 350.0},
                              {0.9, 400.0}, {1.0, 400.0}, {0.37, 455.0}};
  for (const BinaryCase& c : cases) {
    tests::TwoSolvents mix;
    // p12 and p21 are evaluated at the temperature of the case, because the parameters are stored
    // as temperature functions and the closed forms take τ and G.
    const tests::Nrtl p12 = tests::nrtl_pair(mix.p12, c.t), p21 = tests::nrtl_pair(mix.p21, c.t);
    MonitorCall call;
    call.model = model;
    call.idx = {mix.eb, mix.sty};
    call.x = {c.x1, 1.0 - c.x1};
    call.t = c.t;
    const auto r = call.run();
    // The second expected value is the same closed form with the roles swapped: the mole fraction
    // of component 2 comes first and the two pairs change places.
    expect_near_all(r.lng, {tests::binary_nrtl(c.x1, p12, p21), tests::binary_nrtl(1.0 - c.x1, p21, p12)},
                    kTight, "x1 = " + std::to_string(c.x1) + ", T = " + std::to_string(c.t));
    // Comparing with 0.0 exactly works because x1 is a literal from the table. The limit formula
    // is a second, separately written reference for the dilute end.
    if (c.x1 == 0.0) {
      EXPECT_NEAR(r.lng[0], tests::binary_nrtl_dilute(p12, p21), kTight);
    }
    if (c.x1 == 1.0) {
      EXPECT_NEAR(r.lng[1], tests::binary_nrtl_dilute(p21, p12), kTight);
    }
  }
}

TEST_P(ConventionalNrtl, EqualsMulticomponentNrtlForThreeSolvents) {
  tests::TwoSolvents mix(true);
  const std::vector<i32> c = {mix.eb, mix.sty, mix.tol};
  const double t = 380.0;
  // The loop below skips i == j, so these initial values stay on the diagonal: τ_ii = 0 and G_ii =
  // 1, as NRTL requires.
  std::vector<Vector> tau(3, Vector(3, 0.0)), g(3, Vector(3, 1.0));
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) {
      if (i == j) continue;
      // The parameters depend on i and j differently, so a swapped index pair changes the result:
      // (0, 1) gets a = -0.15 and b = 180, (1, 0) gets a = 0.2 and b = 90.
      const hostsim::Nrtl p{0.2 * static_cast<double>(i) - 0.15 * static_cast<double>(j), 90.0 * static_cast<double>(j + 1),
                            0.3, 0.0002, 0.01, -0.0001};
      // One parameter set feeds both the host and the reference matrices, so the two sides can
      // differ only in how the model reads and combines it.
      hostsim::set_nrtl(c[i], c[j], p);
      const tests::Nrtl q = tests::nrtl_pair(p, t);
      tau[i][j] = q.tau;
      g[i][j] = q.g;
    }
  MonitorCall call;
  call.model = GetParam();
  call.idx = c;
  call.x = {0.2, 0.5, 0.3};
  call.t = t;
  expect_near_all(call.run().lng, tests::multicomponent_nrtl(call.x, tau, g), kTight, "ternary");
}

INSTANTIATE_TEST_SUITE_P(Models, ConventionalNrtl, ::testing::Values(318, 301));

// The stored self pairs would give τ of 5 + 100/T and -2 if they were read. The expected values
// use p12 and p21 alone, so the model has to take τ_ii = 0 whatever the host holds.
TEST(PolymerNrtl, IgnoresTheStoredPairOfAComponentWithItself) {
  tests::TwoSolvents mix;
  hostsim::set_nrtl(mix.eb, mix.eb, {5.0, 100.0, 0.3, 0.0, 0.0, 0.0});
  hostsim::set_nrtl(mix.sty, mix.sty, {-2.0, 0.0, 0.2, 0.0, 0.0, 0.0});
  MonitorCall call;
  call.idx = {mix.eb, mix.sty};
  call.x = {0.3, 0.7};
  const tests::Nrtl p12 = tests::nrtl_pair(mix.p12, call.t), p21 = tests::nrtl_pair(mix.p21, call.t);
  expect_near_all(call.run().lng, {tests::binary_nrtl(0.3, p12, p21), tests::binary_nrtl(0.7, p21, p12)},
                  kTight, "diagonal");
}

TEST(PolymerNrtl, ReadsTheParametersOfDataSetNset) {
  tests::TwoSolvents mix;
  // These values are expected back through NSET = 2. The fixture's own pairs, mix.p12 and mix.p21,
  // play no part in the expected result.
  const hostsim::Nrtl q12{0.8, -40.0, 0.25, 0.0, 0.0, 0.0}, q21{0.1, 10.0, 0.25, 0.0, 0.0, 0.0};
  hostsim::set_nrtl(mix.eb, mix.sty, q12, 2);
  hostsim::set_nrtl(mix.sty, mix.eb, q21, 2);
  MonitorCall call;
  call.idx = {mix.eb, mix.sty};
  call.x = {0.4, 0.6};
  call.nset = 2;
  const tests::Nrtl p12 = tests::nrtl_pair(q12, call.t), p21 = tests::nrtl_pair(q21, call.t);
  expect_near_all(call.run().lng, {tests::binary_nrtl(0.4, p12, p21), tests::binary_nrtl(0.6, p21, p12)},
                  kTight, "data set 2");
}

// ---------------------------------------------------------------------------
// A homopolymer: binary NRTL between the solvent and the segment at the
// segment-basis composition, plus the Flory-Huggins combinatorial term.

struct HomopolymerCase {
  // The sign of x_seg carries meaning: a negative value leaves the free segment out of the call,
  // and the case with 0.1 adds it as a third listed component.
  double x_eb, x_ps, x_seg;  // x_seg < 0: the segment is not listed
};

TEST(PolymerNrtl, HomopolymerInSolventEqualsBinarySegmentNrtlPlusFloryHuggins) {
  // The cases run from an even mixture through dilute polymer to both pure ends. The last one
  // lists the polymer together with its own segment.
  const HomopolymerCase cases[] = {{0.5, 0.5, -1}, {0.99, 0.01, -1}, {0.9999, 0.0001, -1},
                                   {1.0, 0.0, -1}, {0.0, 1.0, -1},   {0.6, 0.3, 0.1}};
  for (const HomopolymerCase& c : cases) {
    const double mw = 50000.0;
    tests::Homopolymer mix(mw, 400.0);
    const double t = 420.0;
    // Only solvent and segment interact, so two pairs describe the whole residual part. se is the
    // solvent-segment direction and es the reverse.
    const tests::Nrtl se = tests::nrtl_pair(mix.eb_seg, t), es = tests::nrtl_pair(mix.seg_eb, t);
    const double mn = mix.dpn * tests::Homopolymer::kMwSeg;
    // True mole fractions, then the segment basis.
    const double seg_free = c.x_seg > 0 ? c.x_seg : 0.0;
    // x_ps·mw is the polymer's mass, and dividing it by mn gives the moles of real chains. Since
    // mw and mn differ, the listed fractions no longer sum to one and have to be renormalised.
    const double norm = c.x_eb + c.x_ps * mw / mn + seg_free;
    const double xt_eb = c.x_eb / norm, xt_ps = c.x_ps * mw / mn / norm, xt_seg = seg_free / norm;
    // A chain brings dpn segments and a free segment brings one. Both count as the same species,
    // so their amounts are added before the segment fractions y are formed.
    const double w_seg = mix.dpn * xt_ps + xt_seg;
    const double y_eb = xt_eb / (xt_eb + w_seg), y_seg = w_seg / (xt_eb + w_seg);
    const double res_eb = tests::binary_nrtl(y_eb, se, es);
    const double res_seg = tests::binary_nrtl(y_seg, es, se);

    MonitorCall call;
    call.t = t;
    call.idx = {mix.eb, mix.ps};
    call.x = {c.x_eb, c.x_ps};
    // The combinatorial term takes two size measures: r is the degree of polymerization, dpn for
    // the polymer, while s counts the segments in one mole of the listed weight mw.
    Vector r = {1.0, mix.dpn}, s = {1.0, mw / tests::Homopolymer::kMwSeg};
    // No pure-polymer term is subtracted here: in the pure homopolymer a segment is surrounded by
    // its own kind, so its reference ln Γ is 0. The residual part is dpn times the value of one
    // segment.
    Vector want = {res_eb, mix.dpn * res_seg};
    if (c.x_seg >= 0) {
      // The pushes keep idx, x, r, s and want in step. The free segment has size 1 in both
      // measures and the ln Γ of a segment in the chain, not multiplied by dpn.
      call.idx.push_back(mix.seg);
      call.x.push_back(c.x_seg);
      r.push_back(1.0);
      s.push_back(1.0);
      want.push_back(res_seg);
    }
    const Vector fh = tests::flory_huggins(call.x, r, s);
    for (std::size_t k = 0; k < want.size(); ++k) want[k] += fh[k];
    expect_near_all(call.run().lng, want, 1e-10,
                    "x = " + std::to_string(c.x_eb) + ", " + std::to_string(c.x_ps));
  }
}

// A copolymer and an oligomer in two solvents, against the segment-basis
// forms written out.  The species are the solvents and the segments; ln Γ_s
// is multicomponent NRTL among them.  Model 318: the residual part of
// component k is Σ_s M_sk (ln Γ_s(mixture) - ln Γ_s(pure k)) on the true
// (number-average) mole fractions, M_sk the segments s per molecule of k.
// Model 301: r_k times the mean of ln Γ_s(mixture) over k's segments (by
// segment flow for the polymer, by count for the oligomer).  Both add the
// Flory-Huggins combinatorial term.  The polymer's chains are its "ZMOM" or,
// without one, half its end-segment flow.
TEST(PolymerNrtl, CopolymerAndOligomerEqualSegmentNrtlPlusFloryHuggins) {
  using C = tests::Copolymer;
  const double mw_seg[4] = {C::kMwA, C::kMwB, C::kMwE1, C::kMwE2};
  const double t = 410.0;
  // Both passes share the same expected values, because the stored ZMOM equals half the
  // end-segment flow. The second pass therefore tests the fallback that is used when no ZMOM
  // exists.
  for (bool with_zmom : {true, false}) {
    hostsim::reset();
    const i32 s1 = hostsim::add_component("EB", 106.17), s2 = hostsim::add_component("MEK", 72.11);
    const i32 a = hostsim::add_component("STY-SEG", C::kMwA, hostsim::Kind::Segment);
    const i32 b = hostsim::add_component("MMA-SEG", C::kMwB, hostsim::Kind::Segment);
    const i32 e1 = hostsim::add_component("CH3-END", C::kMwE1, hostsim::Kind::Segment);
    const i32 e2 = hostsim::add_component("INI-END", C::kMwE2, hostsim::Kind::Segment);
    const double mw_pol = 30000.0, mw_olig = 480.0;
    const i32 pol = hostsim::add_component("SMMA", mw_pol, hostsim::Kind::Polymer);
    const i32 olig = hostsim::add_component("DIMER", mw_olig, hostsim::Kind::Oligomer);
    hostsim::PolymersInput input;
    // The order of this segment list is the order of the entries in SFLOW and in mw_seg. The two
    // segments with code 2 are the ones whose flows enter zmom below.
    input.segments = {{a, 1}, {b, 1}, {e1, 2}, {e2, 2}};
    input.polymers = {pol};
    input.oligomers = {{olig, {{a, 2.0}, {b, 3.0}}}};
    hostsim::build_polymers_record(input);
    const Vector sflow = {0.60, 0.35, 0.01, 0.01};
    // This gives 0.5·(0.01 + 0.01) = 0.01 moles of chains, two ends to a chain. The flows sum to
    // 0.97, so the mean chain has 97 segments.
    const double zmom = 0.5 * (sflow[2] + sflow[3]);
    if (with_zmom) hostsim::set_attribute(pol, "ZMOM", {zmom});
    hostsim::set_attribute(pol, "SFLOW", sflow);
    // This order fixes the rows and columns of tau and g and the columns of m. Polymer and
    // oligomer are absent because they interact through their segments.
    const std::vector<i32> species = {s1, s2, a, b, e1, e2};
    std::vector<Vector> tau(6, Vector(6, 0.0)), g(6, Vector(6, 1.0));
    for (std::size_t i = 0; i < 6; ++i)
      for (std::size_t j = 0; j < 6; ++j) {
        if (i == j) continue;
        const hostsim::Nrtl p = C::pair(species[i], species[j]);
        hostsim::set_nrtl(species[i], species[j], p);
        const tests::Nrtl q = tests::nrtl_pair(p, t);
        tau[i][j] = q.tau;
        g[i][j] = q.g;
      }

    // Segments per molecule (M), degrees of polymerization, mean segment
    // and number-average molecular weights of the listed components.
    const double f_total = sflow[0] + sflow[1] + sflow[2] + sflow[3];
    // Rows follow the listed components s1, s2, pol, olig and columns follow species. The polymer
    // row works out to 60, 35, 1 and 1 segments per chain, the oligomer row to 2 and 3.
    const std::vector<Vector> m = {{1, 0, 0, 0, 0, 0},
                                   {0, 1, 0, 0, 0, 0},
                                   {0, 0, sflow[0] / zmom, sflow[1] / zmom, sflow[2] / zmom,
                                    sflow[3] / zmom},
                                   {0, 0, 2, 3, 0, 0}};
    // r_k is the sum of row k of m: 1 for the solvents, 0.97 / 0.01 = 97 for the polymer and 2 + 3
    // = 5 for the oligomer.
    const Vector r = {1.0, 1.0, f_total / zmom, 5.0};
    double mass_pol = 0.0;
    for (int j = 0; j < 4; ++j) mass_pol += sflow[static_cast<std::size_t>(j)] * mw_seg[j];
    const double mass_olig = 2 * C::kMwA + 3 * C::kMwB;
    // mw holds the weights the host lists, while mseg and mn are built up from the segments. The
    // two need not agree for polymer and oligomer, and the conversions below depend on that ratio.
    const Vector mw = {106.17, 72.11, mw_pol, mw_olig};
    const Vector mseg = {106.17, 72.11, mass_pol / f_total, mass_olig / 5.0};
    const Vector mn = {106.17, 72.11, mass_pol / zmom, mass_olig};
    // The input need not sum to one, since the total divides out, but it must not be all zero. One
    // mole of oligomer alone gives 2/5 = 0.4 of segment a and 3/5 = 0.6 of segment b.
    auto composition = [&](const Vector& moles) {  // Σ_k moles_k M_sk, normalised
      Vector y(6, 0.0);
      double total = 0.0;
      for (std::size_t k = 0; k < 4; ++k)
        for (std::size_t s = 0; s < 6; ++s) {
          y[s] += moles[k] * m[k][s];
          total += moles[k] * m[k][s];
        }
      for (double& v : y) v /= total;
      return y;
    };

    // The last composition has no second solvent and no oligomer, yet their ln γ is still
    // compared, which covers components present in the list at zero amount.
    for (const Vector& x : {Vector{0.5, 0.2, 0.1, 0.2}, Vector{0.05, 0.9, 0.03, 0.02},
                            Vector{0.6, 0.0, 0.4, 0.0}}) {
      Vector s(4);
      // s_k is the number of segments in one mole of the listed weight. It equals r_k only where
      // the listed weight and the number-average weight agree.
      for (std::size_t k = 0; k < 4; ++k) s[k] = mw[k] / mseg[k];
      const Vector fh = tests::flory_huggins(x, r, s);

      // 318 on the true mole fractions x_k·MW_k/Mn_k.
      Vector xt(4);
      // xt is left unnormalised because composition() divides by its own total.
      for (std::size_t k = 0; k < 4; ++k) xt[k] = x[k] * mw[k] / mn[k];
      const Vector mix = tests::multicomponent_nrtl(composition(xt), tau, g);
      Vector want318(4);
      for (std::size_t k = 0; k < 4; ++k) {
        Vector pure_moles(4, 0.0);
        pure_moles[k] = 1.0;
        // The reference state of component k is k alone. For a solvent it contributes 0, but the
        // unlike segments of a copolymer or oligomer interact even when pure, and without this
        // subtraction ln γ of the pure component would not be 0.
        const Vector pure = tests::multicomponent_nrtl(composition(pure_moles), tau, g);
        double res = 0.0;
        for (std::size_t sp = 0; sp < 6; ++sp) res += m[k][sp] * (mix[sp] - pure[sp]);
        want318[k] = res + fh[k];
      }
      // 301 on the segment moles x_k·MW_k/m_k of the apparent basis.
      Vector segment_moles(4);
      // composition() multiplies by a row of m that sums to r_k, so the division by r_k leaves
      // x_k·s_k segments. As m_k·r_k equals Mn_k, these amounts match xt up to rounding; the
      // residual parts of the two models differ in the pure-component term.
      for (std::size_t k = 0; k < 4; ++k) segment_moles[k] = x[k] * s[k] / r[k];
      const Vector l = tests::multicomponent_nrtl(composition(segment_moles), tau, g);
      // Offsets 2 to 5 in l are the segments a, b, e1 and e2, as in species. The mean is weighted
      // with the segment flows and divided by their sum, 0.97, not by 1.
      const double q_pol = (sflow[0] * l[2] + sflow[1] * l[3] + sflow[2] * l[4] + sflow[3] * l[5]) /
                           f_total;
      const double q_olig = (2 * l[2] + 3 * l[3]) / 5.0;
      const Vector want301 = {l[0] + fh[0], l[1] + fh[1], r[2] * q_pol + fh[2],
                              r[3] * q_olig + fh[3]};

      // Both models run on the same host data and composition, so a difference between them comes
      // from their formulas and not from the setup.
      for (int model : {318, 301}) {
        MonitorCall call;
        call.model = model;
        call.t = t;
        call.idx = {s1, s2, pol, olig};
        call.x = x;
        expect_near_all(call.run().lng, model == 318 ? want318 : want301, 1e-11,
                        "model " + std::to_string(model) + (with_zmom ? "" : ", no ZMOM") +
                            ", x1 = " + std::to_string(x[0]));
      }
    }
  }
}

// Only the component that is present is checked. The absent ones are at infinite dilution, where
// ln γ is generally not 0.
TEST(PolymerNrtl, PureComponentsHaveUnitActivityCoefficient) {
  {
    tests::Homopolymer mix;
    MonitorCall call;
    call.idx = {mix.eb, mix.ps};
    call.x = {1.0, 0.0};
    EXPECT_NEAR(call.run().lng[0], 0.0, 1e-13) << "pure solvent";
    call.x = {0.0, 1.0};
    EXPECT_NEAR(call.run().lng[1], 0.0, 1e-12) << "pure homopolymer";
  }
  // The pure copolymer must give 0 whether or not its listed weight equals the number average, so
  // both kinds of fixture are tried.
  for (bool mw_equals_mn : {true, false}) {
    tests::Copolymer mix(mw_equals_mn);
    MonitorCall call;
    call.idx = mix.listed();
    call.x = {0.0, 0.0, 1.0};
    EXPECT_NEAR(call.run().lng[2], 0.0, 1e-12) << "pure copolymer, MW = Mn: " << mw_equals_mn;
  }
}

// Without segment interactions the residual part vanishes in both models, which leaves one shared
// expected value and tests the combinatorial term by itself.
TEST(PolymerNrtl, AthermalMixtureIsFloryHuggins) {
  for (int model : {318, 301}) {
    tests::Copolymer mix(false, true);
    // This is the flow-weighted mean weight of a segment, so 30000 / m below is the number of
    // segments in one mole of the listed polymer weight. It differs in meaning from dpn(), the
    // length of a real chain.
    const double m = (mix.sflow[0] * mix.kMwA + mix.sflow[1] * mix.kMwB + mix.sflow[2] * mix.kMwE1 +
                      mix.sflow[3] * mix.kMwE2) /
                     (mix.sflow[0] + mix.sflow[1] + mix.sflow[2] + mix.sflow[3]);
    for (const Vector& x : {Vector{0.3, 0.3, 0.4}, Vector{0.98, 0.0, 0.02}, Vector{0.0, 0.999, 0.001}}) {
      MonitorCall call;
      call.model = model;
      call.idx = mix.listed();
      call.x = x;
      const Vector want = tests::flory_huggins(x, {1.0, 1.0, mix.dpn()}, {1.0, 1.0, 30000.0 / m});
      expect_near_all(call.run().lng, want, 1e-12, "model " + std::to_string(model));
    }
  }
}

// Σ_k x_k d ln γ_k = 0 along every direction that keeps Σ x = 1.
TEST(PolymerNrtl, SatisfiesGibbsDuhemWhenMwIsMn) {
  for (int model : {318, 301}) {
    // The sum is weighted with the listed mole fractions. These are the true ones only when the
    // listed polymer weight equals its number average, so the fixture is built with that flag set.
    tests::Copolymer mix(true);
    const Vector x = {0.3, 0.5, 0.2};
    const double h = 1e-6;
    // The entries of each direction add up to 0, so both shifted compositions still sum to 1. The
    // first direction gives 0.300001, 0.499999, 0.2 for the upper point.
    const Vector directions[] = {{1, -1, 0}, {1, 0, -1}, {0, 1, -1}};
    for (const Vector& e : directions) {
      MonitorCall up, down;
      up.model = down.model = model;
      up.idx = down.idx = mix.listed();
      for (std::size_t k = 0; k < 3; ++k) {
        up.x.push_back(x[k] + h * e[k]);
        down.x.push_back(x[k] - h * e[k]);
      }
      const Vector a = up.run().lng, b = down.run().lng;
      double sum = 0.0, scale = 0.0;
      for (std::size_t k = 0; k < 3; ++k) {
        // The central difference cancels the first-order error in h, so the remaining error is of
        // order h² plus rounding.
        const double d = (a[k] - b[k]) / (2 * h);
        sum += x[k] * d;
        // scale adds the magnitudes of the terms that should cancel in sum. The tolerance is
        // relative to it, and the lower limit on it keeps the test from passing just because
        // nothing changed.
        scale += std::fabs(x[k] * d);
      }
      EXPECT_GT(scale, 1e-3) << "the direction must change the activity coefficients";
      EXPECT_NEAR(sum, 0.0, 1e-7 * scale) << "model " << model;
    }
  }
}

// Adding a component at zero mole fraction changes nothing for the others,
// whether it is a solvent, a segment of the polymer or all of them: a listed
// segment is one species with the polymer's segments of that kind.
TEST(PolymerNrtl, ComponentAtZeroMoleFractionLeavesTheOthersUnchanged) {
  // Pointers to members name the fields before a fixture exists. They are resolved with
  // mix.*member inside the loop, where each pass has its own Copolymer and component numbers.
  struct Added {
    const char* what;
    std::vector<i32 tests::Copolymer::*> comps;
  };
  const Added added[] = {{"solvent", {&tests::Copolymer::s2}},
                         {"repeat segment", {&tests::Copolymer::a}},
                         {"end segment", {&tests::Copolymer::e1}},
                         {"every segment and the second solvent",
                          {&tests::Copolymer::a, &tests::Copolymer::b, &tests::Copolymer::e1,
                           &tests::Copolymer::e2, &tests::Copolymer::s2}}};
  for (int model : {318, 301})
    for (const Added& add : added) {
      tests::Copolymer mix(false);
      MonitorCall base;
      base.model = model;
      base.idx = {mix.s1, mix.pol};
      base.x = {0.7, 0.3};
      const Vector ref = base.run().lng;
      // The copy keeps model and settings equal, and the additions go behind the first two
      // entries. Positions 0 and 1 therefore mean the same component in ref and in the longer
      // result.
      MonitorCall more = base;
      for (auto member : add.comps) {
        more.idx.push_back(mix.*member);
        more.x.push_back(0.0);
      }
      const auto r = more.run();
      // The longer list needs more work space than the base call, so the scratch is checked after
      // it as well as the values.
      EXPECT_TRUE(hostsim::property_scratch_intact()) << add.what;
      ASSERT_EQ(r.lng.size(), more.idx.size());
      for (std::size_t k = 0; k < ref.size(); ++k)
        EXPECT_NEAR(r.lng[k], ref[k], 1e-12 * (1.0 + std::fabs(ref[k])))
            << "model " << model << ", adding " << add.what << ", component " << k + 1;
      // The added components have no reference value at zero mole fraction. They must still come
      // out finite, since their ln γ is the limit at infinite dilution and not a division by zero.
      for (std::size_t k = ref.size(); k < r.lng.size(); ++k)
        EXPECT_TRUE(std::isfinite(r.lng[k])) << add.what;
    }
}

// A component listed twice is one species: its mole fractions add up.  A
// list so long that the call would not fit the scratch the host provides for
// NCOMP components leaves everything untouched.
TEST(PolymerNrtl, ComponentListedTwiceIsOneSpeciesAndScratchIsChecked) {
  tests::TwoSolvents mix(true);
  MonitorCall call;
  call.idx = {mix.eb, mix.sty, mix.eb};
  call.x = {0.2, 0.5, 0.3};
  const tests::Nrtl p12 = tests::nrtl_pair(mix.p12, call.t), p21 = tests::nrtl_pair(mix.p21, call.t);
  // EB appears with 0.2 and 0.3, so the reference is the binary at x = 0.5 for both components.
  // Each of the two EB entries must return the full ln γ of the merged species.
  const double eb = tests::binary_nrtl(0.5, p12, p21), sty = tests::binary_nrtl(0.5, p21, p12);
  expect_near_all(call.run().lng, {eb, sty, eb}, kTight, "EB listed twice");
  EXPECT_TRUE(hostsim::property_scratch_intact());

  // Eight entries of 0.125 sum to exactly 1, seven for EB and one for STY, so the composition
  // itself is valid and the length of the list is the reason for refusing the call.
  call.idx.assign(8, mix.eb);
  call.idx[1] = mix.sty;
  call.x.assign(8, 0.125);
  // A refused call leaves the marker value in the result, which tells "not written" apart from a
  // computed 0.
  for (double v : call.run().lng) EXPECT_EQ(v, tests::kUnwritten);
  EXPECT_TRUE(hostsim::property_scratch_intact());
}

// ---------------------------------------------------------------------------
// Calculation codes and bounds.

TEST(PolymerNrtl, ReturnsValuesOnlyAndLeavesKerAlone) {
  tests::TwoSolvents mix;
  MonitorCall call;
  call.idx = {mix.eb, mix.sty};
  call.x = {0.5, 0.5};
  call.ker = 77;
  // The first flag asks for values. The pairs cover derivatives alone, nothing at all, and both
  // together; the derivative array has to stay untouched in all three.
  for (auto flags : {std::array<i32, 2>{0, 1}, std::array<i32, 2>{0, 0}, std::array<i32, 2>{1, 1}}) {
    call.flags = flags;
    const auto r = call.run();
    const bool values = flags[0] == 1;
    // Comparing two booleans checks both directions at once: a requested value must replace the
    // marker, and one not requested must leave it in place.
    for (double v : r.lng) EXPECT_EQ(v == tests::kUnwritten, !values);
    for (double v : r.dlng) EXPECT_EQ(v, tests::kUnwritten) << "no derivatives";
    EXPECT_EQ(r.ker, 77) << "KER is neither read nor written";
  }
}

// An empty phase (every mole fraction 0, as a flash hands over an absent
// phase) gives the ideal ln γ = 0 and slope 0 for both models, with or
// without a POLYMERS record, silently and whatever was computed before.
class EmptyPhase : public ::testing::TestWithParam<int> {};

TEST_P(EmptyPhase, GivesTheIdealValueWithoutMessages) {
  const auto check = [&](const std::vector<i32>& idx, const std::string& what) {
    MonitorCall call;
    call.model = GetParam();
    call.idx = idx;
    call.x.assign(idx.size(), 1.0 / static_cast<double>(idx.size()));
    // This call fills whatever state the model may keep with nonzero results. If the empty call
    // below reused any of it, the zeros would not come out.
    for (double v : call.run().lng) EXPECT_NE(v, 0.0) << what;  // a real composition first
    // Captures are cleared after the real composition, so that the final check for silence covers
    // the empty calls alone.
    hostsim::clear_captures();
    call.x.assign(idx.size(), 0.0);
    // The second round is an empty phase that follows another empty phase, while the first follows
    // a real one.
    for (int repeat = 0; repeat < 2; ++repeat) {
      const auto r = call.run();
      for (double v : r.lng) EXPECT_EQ(v, 0.0) << what;
      // Slopes are compared for model 301 only, as model 318 is tested above to leave the
      // derivative array unwritten.
      if (GetParam() == 301) {
        for (double v : r.dlng) EXPECT_EQ(v, 0.0) << what;
      }
    }
    EXPECT_TRUE(hostsim::check_calls().empty()) << what;
  };
  {
    tests::TwoSolvents mix;
    check({mix.eb, mix.sty}, "two solvents");
  }
  {
    tests::Homopolymer mix;
    check({mix.eb, mix.sty, mix.ps}, "homopolymer");
  }
  {
    tests::Copolymer mix;
    check(mix.listed(), "copolymer");
  }
}

INSTANTIATE_TEST_SUITE_P(Models, EmptyPhase, ::testing::Values(318, 301));

struct BoundCase {
  double tau;      // τ of the pair (solvent 2, solvent 1): ln γ1 at x1 = 0
  double bounded;  // ln γ1 returned
  i32 message;     // 0: none
};

class LnGammaBound : public ::testing::TestWithParam<int> {};

// At x1 = 0 the NRTL limit is ln γ1 = τ21 + τ12·G12. The pair in the other direction is not set,
// so τ12 is 0 and ln γ1 equals the τ of the case.
TEST_P(LnGammaBound, ClampsWithTheBoundMessage) {
  // Values exactly on a bound, 30 and -250, pass without a message, so the comparison must be
  // strict. 30.5 is cut to 30 with message 2, and -250.5 is raised to -250 with message 1.
  const BoundCase cases[] = {{30.0, 30.0, 0}, {30.5, 30.0, 2}, {-250.0, -250.0, 0},
                             {-250.5, -250.0, 1}, {12.0, 12.0, 0}};
  for (const BoundCase& c : cases) {
    hostsim::reset();
    const i32 a = hostsim::add_component("EB", 106.17), b = hostsim::add_component("STY", 104.15);
    hostsim::set_nrtl(b, a, {c.tau, 0.0, 0.0, 0.0, 0.0, 0.0});  // α = 0: G = 1
    hostsim::set_area_word(WDL_ERRTWO, 20, 3);
    MonitorCall call;
    call.model = GetParam();
    call.idx = {a, b};
    call.x = {0.0, 1.0};
    call.kdiag = 6;
    const auto r = call.run();
    EXPECT_EQ(r.lng[0], c.bounded) << c.tau;
    const auto& printed = hostsim::printed_messages();
    // An empty list of check calls is stronger than an empty printout: within the bounds the model
    // must not even ask the host whether a message may be written.
    if (c.message == 0) {
      EXPECT_TRUE(hostsim::check_calls().empty()) << c.tau;
      continue;
    }
    // Component 2 is pure in this mixture and has ln γ = 0, so exactly one message is due. The
    // ASSERT also guards the access to printed[0].
    ASSERT_EQ(printed.size(), 1u) << c.tau;
    const auto& m = printed[0];
    // Routine names are padded with blanks to eight characters, and the name tells which of the
    // two models raised the message.
    EXPECT_EQ(m.call.routine, GetParam() == 318 ? "GMNRTL  " : "GMPL    ");
    EXPECT_EQ(m.call.cls, 5);
    EXPECT_EQ(m.call.number, c.message);
    EXPECT_EQ(m.call.level, 6);
    EXPECT_EQ(m.call.q1, hostsim::config().imiss);
    EXPECT_EQ(m.call.q2, 0);
    EXPECT_EQ(m.call.flag, 1);
    EXPECT_EQ(m.call.heading, 3);
    ASSERT_EQ(m.lines.size(), 3u);
    if (c.message == 2) {
      // The text reports the value before it was cut, 30.5, and then the bound. Both kinds of
      // number take ten characters, so a negative one gives up its leading zero, as in -.2505E+03
      // below.
      EXPECT_EQ(m.lines[0], "      PREDICTED LOG ACTIVITY COEFFICIENT VALUE (0.3050E+02) IS ABOVE");
      EXPECT_EQ(m.lines[1], "      MAXIMUM ALLOWED VALUE (0.3000E+02) FOR COMPONENT \"EB      \".");
      EXPECT_EQ(m.lines[2], "      MAXIMUM VALUE OF LOG ACTIVITY COEFFICIENT IS USED.");
    } else {
      EXPECT_EQ(m.lines[0], "      PREDICTED LOG ACTIVITY COEFFICIENT (-.2505E+03) IS BELOW");
      EXPECT_EQ(m.lines[1], "      MINIMUM ALLOWED VALUE (-.2500E+03) FOR COMPONENT \"EB      \".");
      EXPECT_EQ(m.lines[2], "      MINIMUM VALUE OF LOG ACTIVITY COEFFICIENT IS USED.");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Models, LnGammaBound, ::testing::Values(318, 301));

TEST(PolymerNrtl, BoundsEvenWhenTheHostDeclinesTheMessage) {
  hostsim::reset();
  const i32 a = hostsim::add_component("EB", 106.17), b = hostsim::add_component("STY", 104.15);
  hostsim::set_nrtl(b, a, {31.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  // Returning 0 declines the message. The bound must not depend on that answer: τ = 31 still comes
  // back as 30, the host is asked once, and nothing is printed.
  hostsim::set_message_policy([](const hostsim::CheckCall&) { return 0; });
  MonitorCall call;
  call.idx = {a, b};
  call.x = {0.0, 1.0};
  EXPECT_EQ(call.run().lng[0], 30.0);
  EXPECT_EQ(hostsim::check_calls().size(), 1u);
  EXPECT_TRUE(hostsim::printed_messages().empty());
}

}  // namespace
