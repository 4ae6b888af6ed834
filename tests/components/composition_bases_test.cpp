// Composition bases: true mole fractions, weight fractions and the segment
// basis, checked by mass and segment balances and by hand-computed cases.
#include "components/composition_bases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "components/getters.h"
#include "hostsim/hostsim.h"
#include "tests/components/polymer_mixture.h"

namespace {

using tests::i32;
using tests::PolymerMixture;
using tests::rel;

struct Basis {
  i32 nout = -1;
  std::vector<i32> iout;
  std::vector<double> xs, r, ms;
  double sum = -1;
};

Basis xbasis(const std::vector<i32>& idx, const std::vector<double>& x) {
  Basis b;
  const std::size_t nc = static_cast<std::size_t>(hostsim::ncomp());
  b.iout.assign(nc, -7);
  b.xs.assign(nc, -7);
  b.r.assign(nc, -7);
  b.ms.assign(nc, -7);
  trv::XBASIS(static_cast<i32>(idx.size()), trv::Vec<const i32>(idx.data()),
              trv::Vec<const double>(x.data()), b.nout, trv::Vec<i32>(b.iout.data()),
              trv::Vec<double>(b.xs.data()), trv::Vec<double>(b.r.data()),
              trv::Vec<double>(b.ms.data()), b.sum);
  return b;
}

double total(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return s;
}

std::vector<double> mw_array() {
  std::vector<double> mw;
  for (i32 c = 1; c <= hostsim::ncomp(); ++c) mw.push_back(hostsim::param(306, c));
  return mw;
}

// The worked example: a polymer of MW 20000 with SFRAC 0.25/0.75 over
// segments of MW 100 and 200 (mean segment MW 175).
struct TwoSegmentPolymer {
  i32 a, b, pol;
};
TwoSegmentPolymer two_segment_polymer() {
  using hostsim::Kind;
  hostsim::reset();
  const i32 a = hostsim::add_component("A-SEG", 100, Kind::Segment);
  const i32 b = hostsim::add_component("B-SEG", 200, Kind::Segment);
  const i32 pol = hostsim::add_component("POL", 20000, Kind::Polymer);
  hostsim::PolymersInput input;
  input.segments = {{a, 1}, {b, 1}};
  input.polymers = {pol};
  hostsim::build_polymers_record(input);
  hostsim::set_attribute(pol, "SFRAC", {0.25, 0.75});
  return {a, b, pol};
}

TEST(SegmentBasis, WorkedExampleOfAPolymerWithTwoSegments) {
  const auto [a, b, pol] = two_segment_polymer();
  const Basis s = xbasis({pol}, {1.0});
  EXPECT_DOUBLE_EQ(s.ms[0], 175.0);
  EXPECT_DOUBLE_EQ(s.sum, 20000.0 / 175.0);  // R(1) before normalisation
  EXPECT_DOUBLE_EQ(s.r[0], 1.0);
  EXPECT_EQ(s.nout, 3);
  EXPECT_EQ(s.iout, (std::vector<i32>{1, 2, 3}));
  EXPECT_DOUBLE_EQ(s.xs[a - 1], 0.25);
  EXPECT_DOUBLE_EQ(s.xs[b - 1], 0.75);
  EXPECT_EQ(s.xs[pol - 1], 0.0);
}

// Segments are components too and may be listed with the polymer: their own
// fraction and the segments the polymer brings add up, in whatever order the
// list gives them.  Polymer of MW 20000 with SFRAC 0.25/0.75 over segments of
// MW 100 and 200 (MS 175): x_pol·20000/175 segment moles.
TEST(SegmentBasis, SegmentsListedWithThePolymerAddUpInAnyOrder) {
  const auto [a, b, pol] = two_segment_polymer();
  struct Case {
    const char* what;
    std::vector<i32> idx;
    std::vector<double> x;
    double xs_a, xs_b, sum;
  };
  const double n = 0.5 * 20000 / 175.0;  // segment moles of the polymer at x 0.5
  const Case cases[] = {
      {"segments after the polymer, at zero", {pol, a, b}, {1.0, 0.0, 0.0}, 0.25, 0.75,
       20000 / 175.0},
      {"segments before the polymer, at zero", {a, b, pol}, {0.0, 0.0, 1.0}, 0.25, 0.75,
       20000 / 175.0},
      {"free segment after the polymer", {pol, a}, {0.5, 0.5}, (0.5 + 0.25 * n) / (0.5 + n),
       0.75 * n / (0.5 + n), 0.5 + n},
      {"free segment before the polymer", {a, pol}, {0.5, 0.5}, (0.5 + 0.25 * n) / (0.5 + n),
       0.75 * n / (0.5 + n), 0.5 + n},
  };
  for (const Case& c : cases) {
    const Basis s = xbasis(c.idx, c.x);
    EXPECT_NEAR(s.xs[a - 1], c.xs_a, 1e-15) << c.what;
    EXPECT_NEAR(s.xs[b - 1], c.xs_b, 1e-15) << c.what;
    EXPECT_EQ(s.xs[pol - 1], 0.0) << c.what;
    EXPECT_NEAR(s.sum, c.sum, rel(c.sum)) << c.what;
  }
}

// A solvent, a polymer and an oligomer: the segment basis keeps the mass of
// the mixture and splits its segment moles among the listed components.
TEST(SegmentBasis, ConservesMassAndSegments) {
  struct Case {
    const char* what;
    bool sfrac;
    std::vector<double> weights;  // SFRAC or SFLOW by SEGLST position
  };
  const Case cases[] = {
      {"segment fractions", true, {0.2, 0.5, 0.15, 0.15}},
      {"segment flows", false, {3e-3, 1e-3, 2e-5, 2e-5}},
      {"no segment composition: equal numbers", false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const PolymerMixture m;
    m.set(c.sfrac ? "SFRAC" : "SFLOW", c.weights);
    const std::vector<i32> idx = {m.sty, m.pol, m.olig};
    const std::vector<double> x = {0.7, 0.2, 0.1};
    const Basis s = xbasis(idx, x);
    const std::vector<double> mw = mw_array();
    EXPECT_NEAR(total(s.xs), 1.0, 1e-14) << c.what;
    EXPECT_NEAR(total(s.r), 1.0, 1e-14) << c.what;
    // Segment moles per mole of mixture: Σ x_i MW_i / MS_i.
    double segment_moles = 0, mass = 0, mass_on_segments = 0;
    for (std::size_t i = 0; i < idx.size(); ++i) {
      segment_moles += x[i] * mw[idx[i] - 1] / s.ms[i];
      mass += x[i] * mw[idx[i] - 1];
    }
    EXPECT_NEAR(s.sum, segment_moles, rel(segment_moles)) << c.what;
    for (std::size_t k = 0; k < mw.size(); ++k) mass_on_segments += s.xs[k] * s.sum * mw[k];
    EXPECT_NEAR(mass_on_segments, mass, 1e-12 * mass) << c.what;
    EXPECT_EQ(s.xs[m.pol - 1], 0.0);
    EXPECT_EQ(s.xs[m.olig - 1], 0.0);
    EXPECT_DOUBLE_EQ(s.ms[0], 104.15);
    EXPECT_DOUBLE_EQ(s.ms[2], (2 * 100.0 + 3 * 200.0) / 5);
    EXPECT_DOUBLE_EQ(s.r[0] * s.sum, 0.7);
  }
}

TEST(SegmentBasis, WithoutPolymersRecordTheMixtureIsUnchanged) {
  const PolymerMixture m(false);
  const Basis s = xbasis({m.pol, m.sty}, {0.4, 0.5});
  EXPECT_EQ(s.nout, 2);
  EXPECT_EQ(s.sum, 1.0);
  EXPECT_EQ(s.iout[0], m.pol);
  EXPECT_EQ(s.iout[1], m.sty);
  EXPECT_EQ(s.xs[0], 0.4);
  EXPECT_EQ(s.r[1], 0.5);
  EXPECT_EQ(s.ms[0], m.kMwPol);
  EXPECT_EQ(s.xs[2], 0.0);  // the rest cleared
}

TEST(SegmentBasis, DegenerateMixturesStayFinite) {
  {  // all-zero composition: nothing to normalise
    const PolymerMixture m;
    m.set("SFRAC", {0.5, 0.5, 0, 0});
    const Basis s = xbasis({m.sty, m.pol}, {0.0, 0.0});
    EXPECT_EQ(s.sum, 0.0);
    for (std::size_t k = 0; k < s.xs.size(); ++k) {
      EXPECT_EQ(s.xs[k], 0.0);
      EXPECT_EQ(s.r[k], 0.0);
    }
    EXPECT_EQ(s.nout, hostsim::ncomp());
  }
  {  // a polymer whose segment identifiers were all rejected: nothing to
     // replace it by, it stays a species of its own
    using hostsim::Kind;
    hostsim::reset();
    const i32 sty = hostsim::add_component("STY", 104.15);
    const i32 pol = hostsim::add_component("POL", 20000, Kind::Polymer);
    hostsim::PolymersInput input;
    input.polymers = {pol};
    hostsim::build_polymers_record(input);
    const Basis s = xbasis({sty, pol}, {0.5, 0.5});
    EXPECT_DOUBLE_EQ(s.xs[sty - 1], 0.5);
    EXPECT_DOUBLE_EQ(s.xs[pol - 1], 0.5);
    EXPECT_DOUBLE_EQ(s.ms[1], 20000.0);
    EXPECT_DOUBLE_EQ(s.sum, 1.0);
    EXPECT_DOUBLE_EQ(s.r[1], 0.5);
  }
  {  // an oligomer with no segment counts is a species of its own
    const PolymerMixture m(true, {{2, 0.0}});
    const Basis s = xbasis({m.sty, m.olig}, {0.5, 0.5});
    EXPECT_DOUBLE_EQ(s.xs[m.olig - 1], 0.5);
    EXPECT_DOUBLE_EQ(s.xs[m.sty - 1], 0.5);
    EXPECT_DOUBLE_EQ(s.ms[1], m.kMwOlig);
    EXPECT_DOUBLE_EQ(s.sum, 1.0);
    EXPECT_DOUBLE_EQ(total(s.r), 1.0);
  }
}

// ---------------------------------------------------------------------------
// True mole fractions.

TEST(TrueMoleFractions, PolymerCountsWithItsNumberAverageMolecularWeight) {
  const PolymerMixture m;
  m.set("ZMOM", {1e-3});
  m.sflow(0.4, 0.1);  // Mn = (40 + 20)/1e-3 = 60000
  const std::vector<i32> idx = {m.sty, m.pol, m.olig};
  const std::vector<double> x = {0.6, 0.3, 0.1};
  std::vector<double> xt(3);
  const std::vector<double> mw = mw_array();
  TRV_XATOXT(3, idx.data(), mw.data(), x.data(), xt.data());
  // Moles of molecules per apparent mole: x·MW/Mn (oligomer Mn = its MW).
  const double n_sty = 0.6, n_pol = 0.3 * 20000 / 60000.0, n_olig = 0.1;
  const double n = n_sty + n_pol + n_olig;
  EXPECT_NEAR(xt[0], n_sty / n, 1e-15);
  EXPECT_NEAR(xt[1], n_pol / n, 1e-15);
  EXPECT_NEAR(xt[2], n_olig / n, 1e-15);
  EXPECT_NEAR(total(xt), 1.0, 1e-15);
}

TEST(TrueMoleFractions, RecordDecidesWhetherFractionsAreRenormalised) {
  struct Case {
    const char* what;
    bool record;
    std::vector<double> x;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"no record: copied, not normalised", false, {0.2, 0.3}, {0.2, 0.3}},
      {"record, conventional components only: normalised", true, {0.2, 0.3}, {0.4, 0.6}},
      {"record, all-zero composition: zeros", true, {0.0, 0.0}, {0.0, 0.0}},
  };
  for (const Case& c : cases) {
    const PolymerMixture m(c.record);
    const std::vector<i32> idx = {m.sty, m.a};
    std::vector<double> xt(2, -1);
    const std::vector<double> mw = mw_array();
    TRV_XATOXT(2, idx.data(), mw.data(), c.x.data(), xt.data());
    EXPECT_NEAR(xt[0], c.expected[0], 1e-15) << c.what;
    EXPECT_NEAR(xt[1], c.expected[1], 1e-15) << c.what;
  }
}

TEST(TrueMoleFractions, OligomerWithoutSegmentCountsKeepsItsApparentFraction) {
  const PolymerMixture m(true, {{2, 0.0}});
  const std::vector<i32> idx = {m.sty, m.olig};
  const std::vector<double> x = {0.25, 0.25};
  std::vector<double> xt(2, -1);
  const std::vector<double> mw = mw_array();
  TRV_XATOXT(2, idx.data(), mw.data(), x.data(), xt.data());
  EXPECT_EQ(xt[0], 0.5);
  EXPECT_EQ(xt[1], 0.5);
}

// ---------------------------------------------------------------------------
// Weight fractions.

TEST(WeightFractions, MassSharesOrUndividedProducts) {
  const PolymerMixture m;
  const std::vector<i32> idx = {m.sty, m.pol};
  std::vector<double> w(2, -1);
  const std::vector<double> x = {0.9, 0.1};
  TRV_XATOWT(x.data(), 2, idx.data(), w.data());
  const double mass = 0.9 * 104.15 + 0.1 * 20000;
  EXPECT_NEAR(w[0], 0.9 * 104.15 / mass, 1e-15);
  EXPECT_NEAR(w[1], 0.1 * 20000 / mass, 1e-15);
  const std::vector<double> none = {0.0, 0.0};
  TRV_XATOWT(none.data(), 2, idx.data(), w.data());
  EXPECT_EQ(w, (std::vector<double>{0.0, 0.0}));
}

}  // namespace
