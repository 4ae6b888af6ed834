// Attribute getters and segment averages: analytic chain-length
// distributions, the identities between the getters, the fallbacks when
// attributes are missing, and the stored-then-read attributes of TRV_CALOAD.
#include "components/getters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "components/polymers_record.h"
#include "hostsim/hostsim.h"
#include "tests/components/polymer_mixture.h"

namespace {

using tests::i32;
using tests::PolymerMixture;
using tests::rel;

// Runs a list getter on a list that holds just c. The output starts at -1, which no caller expects
// back, so a getter that leaves its output unwritten fails the comparison instead of passing on a
// leftover zero.
double one(void (*getter)(const i32&, const i32&, const i32*, double*), i32 c) {
  double out = -1.0;
  getter(1, 1, &c, &out);
  return out;
}

// The most-probable (Flory) distribution with parameter p: number fraction
// of k-mers (1-p)p^(k-1), so μ1/μ0 = 1/(1-p) and μ2μ0/μ1² = 1+p.
struct FloryMoments {
  // For example 2.5e-4 chains with p = 0.9 give μ1 = 2.5e-3 and μ2 = 2.5e-4 × 1.9 / 0.01 = 0.0475,
  // so μ2μ0/μ1² is 1.9. p must stay below 1, since both higher moments divide by 1 - p.
  double mu0, mu1, mu2;
  FloryMoments(double chains, double p)
      : mu0(chains), mu1(chains / (1 - p)), mu2(chains * (1 + p) / ((1 - p) * (1 - p))) {}
};

TEST(Getters, MostProbableDistributionGivesItsDegreeOfPolymerizationAndDispersity) {
  // These values of p stand for mean chain lengths of 2, 10, 100 and 2000 segments.
  for (const double p : {0.5, 0.9, 0.99, 0.9995}) {
    for (const double frac_a : {1.0, 0.3}) {  // homopolymer and a random copolymer
      const PolymerMixture m;
      const FloryMoments mu(2.5e-4, p);
      // FMOM is not set, so the first moment has to come from the segment flows. The two flows
      // below add up to μ1 for either value of frac_a, which keeps the expected chain length
      // independent of the composition.
      m.set("ZMOM", {mu.mu0});
      m.set("SMOM", {mu.mu2});
      m.sflow(frac_a * mu.mu1, (1 - frac_a) * mu.mu1);
      // With frac_a = 0.3 the mean segment weight is 0.3 × 100 + 0.7 × 200 = 170.
      const double mrf = frac_a * m.kMwA + (1 - frac_a) * m.kMwB;
      const double dpn = 1 / (1 - p);
      EXPECT_NEAR(one(TRV_GETDPN, m.pol), dpn, 1e-9 * dpn) << p;
      EXPECT_NEAR(one(TRV_GETMRF, m.pol), mrf, rel(mrf)) << p;
      EXPECT_NEAR(one(TRV_GETMWN, m.pol), mrf * dpn, 1e-9 * mrf * dpn) << p;
      // The segment weight cancels in this ratio, which leaves μ2μ0/μ1² = 1 + p for the
      // homopolymer and the copolymer alike.
      EXPECT_NEAR(one(TRV_GETMWW, m.pol) / one(TRV_GETMWN, m.pol), 1 + p, 1e-9) << p;
      // Σ MW_j F_j / μ0 is the same number-average molecular weight.
      EXPECT_NEAR(one(TRV_GETMRT, m.pol), mrf * dpn, 1e-9 * mrf * dpn) << p;
      EXPECT_NEAR(trv::number_average_mw(m.pol), mrf * dpn, 1e-9 * mrf * dpn);
    }
  }
}

TEST(Getters, NumberAverageIsDegreeOfPolymerizationTimesSegmentWeightForEveryKind) {
  const PolymerMixture m;
  m.set("ZMOM", {1e-3});
  m.sflow(0.1, 0.3, 1e-3, 1e-3);
  // The default must not scale the molecular weight of STY: the loop below expects the plain
  // parameter 104.15, not three times that.
  hostsim::set_param(540, m.sty, 3.0);  // a default DPN on a conventional component
  // The list is neither in component order nor grouped by kind, so each result has to land at the
  // list position of its component and not at its component number.
  const std::vector<i32> list = {m.sty, m.a, m.pol, m.olig, m.b};
  const i32 n = static_cast<i32>(list.size());
  std::vector<double> dpn(list.size()), mrf(list.size()), mwn(list.size());
  TRV_GETDPN(1, n, list.data(), dpn.data());
  TRV_GETMRF(1, n, list.data(), mrf.data());
  TRV_GETMWN(1, n, list.data(), mwn.data());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const bool polymeric = list[i] == m.pol || list[i] == m.olig;
    const double expected = polymeric ? dpn[i] * mrf[i] : hostsim::param(306, list[i]);
    EXPECT_NEAR(mwn[i], expected, rel(expected)) << "list position " << i + 1;
  }
  // POL stands third in the list. Its segments carry 10 + 60 + 0.015 + 0.017 = 70.032 of mass over
  // 1e-3 chains, which is 70032. The end segments count here like the repeat segments.
  EXPECT_DOUBLE_EQ(mwn[2], (0.1 * 100 + 0.3 * 200 + 1e-3 * 15 + 1e-3 * 17) / 1e-3);
}

// Degree of polymerization of the polymer from what its attributes hold.
TEST(Getters, DegreeOfPolymerizationFallbacks) {
  struct Case {
    const char* what;
    // Attributes that a row does not name are not set at all, which is how a row makes ZMOM or DPN
    // absent.
    std::vector<std::pair<std::string, std::vector<double>>> attrs;
    double default_dpn;
    double expected;
  };
  const double rmiss = hostsim::config().rmiss;
  // In the end-segment row the chains are (1 + 1) / 2 = 1 and the flows add up to 50, hence 50. In
  // the first-moment row 400 / 2 = 200 wins over the 50 / 2 = 25 that the flows would give. The
  // default of 80 is the answer just where a DPN attribute exists but holds 1 or the missing
  // value; rows without DPN end at 1 even though their default is 80.
  const Case cases[] = {
      {"own DPN above 1", {{"DPN", {350.0}}, {"ZMOM", {1.0}}, {"SFLOW", {10, 0, 0, 0}}}, 80, 350},
      {"own DPN exactly 1 keeps the default", {{"DPN", {1.0}}}, 80, 80},
      {"own DPN missing keeps the default", {{"DPN", {rmiss}}}, 80, 80},
      {"own DPN 1 with default 0 is raised to 1", {{"DPN", {1.0}}}, 0, 1},
      {"chains from the end segments: half their flow",
       {{"SFLOW", {30.0, 18.0, 1.0, 1.0}}}, 0, 50},
      {"first moment preferred to the segment flows",
       {{"ZMOM", {2.0}}, {"FMOM", {400.0}}, {"SFLOW", {30.0, 18.0, 1.0, 1.0}}}, 0, 200},
      {"no chains: 1", {{"ZMOM", {0.0}}, {"SFLOW", {30.0, 18.0, 1.0, 1.0}}}, 80, 1},
      {"all segment flows zero: 1", {{"ZMOM", {1.0}}, {"SFLOW", {0, 0, 0, 0}}}, 80, 1},
  };
  for (const Case& c : cases) {
    // Building the mixture resets the host, so no attribute of the previous row is left to answer
    // for one that this row leaves out.
    const PolymerMixture m;
    for (auto& [name, v] : c.attrs) m.set(name, v);
    hostsim::set_param(540, m.pol, c.default_dpn);
    EXPECT_DOUBLE_EQ(one(TRV_GETDPN, m.pol), c.expected) << c.what;
  }
}

// The components are the same as with a record and POL even carries ZMOM, DPN and SFLOW, but
// without the record these attributes have no influence. The stored DPN of 500 does not come back,
// and the molecular weights are the parameter 20000, doubled to 40000 for the weight average by
// the ratio in parameter 684.
TEST(Getters, WithoutPolymersRecordEveryComponentTakesItsParameters) {
  const PolymerMixture m(/*with_record=*/false);
  m.set("ZMOM", {1.0});
  m.set("DPN", {500.0});
  m.sflow(1, 1, 1, 1);
  hostsim::set_param(540, m.pol, 0.0);  // a default of 0 is returned as it is
  hostsim::set_param(684, m.pol, 2.0);
  EXPECT_EQ(one(TRV_GETDPN, m.pol), 0.0);
  EXPECT_EQ(one(TRV_GETMRF, m.pol), m.kMwPol);
  EXPECT_EQ(one(TRV_GETMWN, m.pol), m.kMwPol);
  EXPECT_EQ(one(TRV_GETMRT, m.pol), m.kMwPol);
  EXPECT_EQ(one(TRV_GETMWW, m.pol), 2.0 * m.kMwPol);
  std::vector<double> w = {-1, -1, -1, -1};
  // Without the record there is no segment list to write fractions for, so the four markers must
  // survive.
  TRV_GETSWF(1, m.pol, w.data());
  EXPECT_EQ(w, std::vector<double>(4, -1.0));
}

TEST(Getters, OligomerIsMadeOfItsSegmentCounts) {
  const PolymerMixture m;
  // The mean segment weight is (200 + 600) / 5 = 160, and five segments of 160 give back the 800
  // that the component was added with.
  const double mrf = (2 * m.kMwA + 3 * m.kMwB) / 5;
  EXPECT_EQ(one(TRV_GETDPN, m.olig), 5.0);
  EXPECT_NEAR(one(TRV_GETMRF, m.olig), mrf, rel(mrf));
  EXPECT_NEAR(one(TRV_GETMWN, m.olig), m.kMwOlig, rel(m.kMwOlig));
  // Mass fractions of the segments in one molecule: 200/800 and 600/800.
  std::vector<double> w(4, -1.0);
  // The fractions come out by position in the segment list: A, B, E1, E2. The end segments do not
  // occur in the molecule, yet their places are written with zero instead of being left at -1.
  TRV_GETSWF(1, m.olig, w.data());
  EXPECT_DOUBLE_EQ(w[0], 0.25);
  EXPECT_DOUBLE_EQ(w[1], 0.75);
  EXPECT_EQ(w[2], 0.0);
  EXPECT_EQ(w[3], 0.0);
}

TEST(Getters, OligomerCountsAreReadWithTheSegmentListAsRowLength) {
  // A paragraph that named a segment identifier that is not a component
  // counts 3 identifiers given against 2 accepted segments; the counts are
  // laid out by the accepted ones.
  using hostsim::Kind;
  hostsim::reset();
  const i32 a = hostsim::add_component("A-SEG", 100, Kind::Segment);
  const i32 b = hostsim::add_component("B-SEG", 200, Kind::Segment);
  const i32 o1 = hostsim::add_component("DIMER", 200, Kind::Oligomer);
  const i32 o2 = hostsim::add_component("TRIMER", 500, Kind::Oligomer);
  hostsim::PolymersInput input;
  input.segments = {{a, 1}, {b, 1}};
  input.oligomers = {{o1, {{a, 2.0}}}, {o2, {{a, 1.0}, {b, 2.0}}}};
  hostsim::build_polymers_record(input);
  trv::host::locate_mixed(trv::polymers::record().label(trv::polymers::word::kCounts))
      .word(trv::polymers::count::kSegmentsGiven) = 3;
  // The counts are stored as 2, 0, 1, 2. With rows of two the second oligomer reads 1 and 2, which
  // makes 3. Rows of three would start it one entry late, at the last 2. The first oligomer starts
  // at the front under either length, so it cannot tell the two apart.
  EXPECT_EQ(one(TRV_GETDPN, o2), 3.0);
  EXPECT_NEAR(one(TRV_GETMRF, o2), 500.0 / 3, rel(500.0 / 3));
  EXPECT_EQ(one(TRV_GETDPN, o1), 2.0);
}

TEST(Getters, WeightAverageFallsBackToTheDefaultDispersity) {
  struct Case {
    const char* what;
    i32 run_mode;
    bool smom;
    double zmom;
    double expected_ratio_to_mw;  // 0: use Mn × PDI0
  };
  // The default ratio times the parameter weight is 2.5 × 20000 = 50000, while the row without
  // SMOM uses Mn = (20 + 20) / 1e-3 = 40000 and expects 100000. The two fallbacks therefore cannot
  // be mistaken for each other. A ZMOM of 1e40 lies above RMISS and so counts as missing.
  const Case cases[] = {
      {"run mode 100: default ratio times MW", 100, true, 1e-3, 2.5},
      {"no SMOM: Mn times the default ratio", 0, false, 1e-3, 0},
      {"ZMOM missing: default ratio times MW", 0, true, 1e40, 2.5},
      {"ZMOM zero: default ratio times MW", 0, true, 0.0, 2.5},
  };
  for (const Case& c : cases) {
    const PolymerMixture m;
    hostsim::set_param(684, m.pol, 2.5);
    hostsim::set_global_word(30, c.run_mode);
    m.set("ZMOM", {c.zmom});
    if (c.smom) m.set("SMOM", {0.5});
    m.sflow(0.2, 0.1);
    // For a ZMOM of zero this quotient is infinite, but such a row has a positive expected ratio,
    // so the next line does not use it.
    const double mn = (0.2 * 100 + 0.1 * 200) / c.zmom;
    const double expected = c.expected_ratio_to_mw > 0 ? 2.5 * m.kMwPol : 2.5 * mn;
    EXPECT_NEAR(one(TRV_GETMWW, m.pol), expected, rel(expected)) << c.what;
  }
}

TEST(Getters, CrystallinityIsTheParameterOfEveryListedComponent) {
  const PolymerMixture m;
  hostsim::set_param(601, m.pol, 0.35);
  hostsim::set_param(601, m.sty, 0.0);
  const std::vector<i32> list = {m.pol, m.sty};
  std::vector<double> out(2, -1);
  // The first argument is 99 for a list of two, and both entries are still filled, so it does not
  // select where reading starts. The zero of STY comes back as it is, without a fallback.
  TRV_GETCRY(99, 2, list.data(), out.data());
  EXPECT_EQ(out, (std::vector<double>{0.35, 0.0}));
}

TEST(Getters, SegmentWeightFractionsOfAPolymer) {
  const PolymerMixture m;
  const double rmiss = hostsim::config().rmiss;
  struct Case {
    const char* what;
    std::vector<double> sflow;
    std::vector<double> expected;
  };
  // Flows of 2 and 1 carry masses of 200 and 200, hence one half each. With a flow missing, B is
  // left with the whole mass. With no flow at all each of the four listed segments gets 1/4, so
  // the fractions add up to 1 in each row.
  const Case cases[] = {
      {"mass fractions of the segment flows", {2.0, 1.0, 0.0, 0.0}, {0.5, 0.5, 0.0, 0.0}},
      {"a missing flow counts as none", {rmiss, 1.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}},
      {"all flows zero: uniform split", {0, 0, 0, 0}, {0.25, 0.25, 0.25, 0.25}},
  };
  for (const Case& c : cases) {
    m.set("SFLOW", c.sflow);
    std::vector<double> w(4, -1);
    TRV_GETSWF(1, m.pol, w.data());
    double total = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      EXPECT_DOUBLE_EQ(w[j], c.expected[j]) << c.what << " j=" << j + 1;
      total += w[j];
    }
    EXPECT_DOUBLE_EQ(total, 1.0) << c.what;
  }
  std::vector<double> w(4, -1);
  TRV_GETSWF(1, m.sty, w.data());  // a conventional component: untouched
  EXPECT_EQ(w, std::vector<double>(4, -1.0));
}

// ---------------------------------------------------------------------------
// Segment averages.

TEST(SegmentAverages, MoleAndMassWeightedMeansOverSegments) {
  const PolymerMixture m;
  // Q by component number: distinct per segment.
  std::vector<double> q(8, 0.0), mw(8, 0.0);
  // Arrays by component number are shifted by one, as the host counts components from 1. The end
  // segments get 1000 so that any weight given to them by mistake would show in the averages.
  q[m.sty - 1] = 7.0;
  q[m.a - 1] = 10.0;
  q[m.b - 1] = 40.0;
  q[m.e1 - 1] = 1000.0;
  q[m.e2 - 1] = 1000.0;
  for (i32 c = 1; c <= 7; ++c) mw[c - 1] = hostsim::param(306, c);
  m.sflow(3.0, 1.0);
  const std::vector<i32> list = {m.pol, m.olig, m.sty};
  std::vector<double> x(3), xa(3);
  trv::QSGTOQ(3, trv::Vec<const i32>(list.data()), trv::Vec<const double>(q.data()),
              trv::Vec<double>(x.data()));
  trv::QSTOQA(trv::Vec<const double>(mw.data()), 3, trv::Vec<const i32>(list.data()),
              trv::Vec<const double>(q.data()), trv::Vec<double>(xa.data()));
  // The mole-weighted mean of POL is (30 + 40) / 4 = 17.5 and the mass-weighted one (3000 + 8000)
  // / 500 = 22. For OLIG they are 140 / 5 = 28 and 26000 / 800 = 32.5. STY has no segments and
  // keeps its own 7.
  EXPECT_DOUBLE_EQ(x[0], (3 * 10.0 + 1 * 40.0) / 4);                // by segment moles
  EXPECT_DOUBLE_EQ(xa[0], (300 * 10.0 + 200 * 40.0) / 500);         // by segment mass
  EXPECT_DOUBLE_EQ(x[1], (2 * 10.0 + 3 * 40.0) / 5);
  EXPECT_DOUBLE_EQ(xa[1], (200 * 10.0 + 600 * 40.0) / 800);
  EXPECT_EQ(x[2], 7.0);
  EXPECT_EQ(xa[2], 7.0);
  // Mole fractions "SFRAC" take precedence; a missing one counts as 1/nseg.
  m.set("SFRAC", {0.5, hostsim::config().rmiss, 0.0, 0.0});
  trv::QSGTOQ(1, trv::Vec<const i32>(list.data()), trv::Vec<const double>(q.data()),
              trv::Vec<double>(x.data()));
  // This is 5 + 10 = 15. The fractions used add up to 0.75 and the sum is not divided by that,
  // which would give 20. The flows set earlier are still there and play no part.
  EXPECT_DOUBLE_EQ(x[0], 0.5 * 10.0 + 0.25 * 40.0);
}

TEST(SegmentAverages, NothingToAverageOverGivesZeroNeverNaN) {
  // Every q is 5, so any average with real weights would be 5 and a result of 0 can come just from
  // the empty case.
  std::vector<double> q(8, 5.0), a(8, 1.0), zero_a(8, 0.0);
  struct Case {
    const char* what;
    bool zero_counts;
    bool zero_flows;
    const std::vector<double>* a;
  };
  const Case cases[] = {
      {"oligomer whose counts sum to zero", true, false, &a},
      {"polymer whose flows are all zero", false, true, &a},
      {"weights flow × A all zero", false, false, &zero_a},
  };
  for (const Case& c : cases) {
    // Component 2 is the A segment. A count of zero is passed because an empty map would make the
    // mixture fall back to its usual 2 A and 3 B.
    const PolymerMixture m(true, c.zero_counts ? std::vector<std::pair<i32, double>>{{2, 0.0}}
                                               : std::vector<std::pair<i32, double>>{});
    m.sflow(c.zero_flows ? 0.0 : 1.0, 0.0);
    const std::vector<i32> list = {c.zero_counts ? m.olig : m.pol};
    double mole = -1, mass = -1;
    trv::QSGTOQ(1, trv::Vec<const i32>(list.data()), trv::Vec<const double>(q.data()),
                trv::Vec<double>(&mole));
    trv::QSTOQA(trv::Vec<const double>(c.a->data()), 1, trv::Vec<const i32>(list.data()),
                trv::Vec<const double>(q.data()), trv::Vec<double>(&mass));
    // The weights A enter just the mass-type average, so with all of them zero the mole average is
    // still the ordinary 5.
    if (c.a == &zero_a) {
      EXPECT_EQ(mole, 5.0) << c.what;
    } else {
      EXPECT_EQ(mole, 0.0) << c.what;
    }
    EXPECT_EQ(mass, 0.0) << c.what;
  }
}

TEST(SegmentAverages, WithoutPolymersRecordEveryComponentKeepsItsValue) {
  const PolymerMixture m(false);
  std::vector<double> q = {1, 2, 3, 4, 5, 6, 7};
  const std::vector<i32> list = {m.olig, m.pol, m.sty};
  std::vector<double> out(3);
  trv::QSGTOQ(3, trv::Vec<const i32>(list.data()), trv::Vec<const double>(q.data()),
              trv::Vec<double>(out.data()));
  EXPECT_EQ(out, (std::vector<double>{7, 6, 1}));
  // q serves as weights and as values here. That does no harm, since without a record nothing is
  // averaged and the weights have no effect on the result.
  trv::QSTOQA(trv::Vec<const double>(q.data()), 3, trv::Vec<const i32>(list.data()),
              trv::Vec<const double>(q.data()), trv::Vec<double>(out.data()));
  EXPECT_EQ(out, (std::vector<double>{7, 6, 1}));
}

// ---------------------------------------------------------------------------
// TRV_CALOAD.

struct LoadedPolymer : PolymerMixture {
  LoadedPolymer() {
    // The base constructor has already created POL and the record. These attributes match what
    // TRV_CALOAD stores, with one value each for the scalars and one per listed segment for SFLOW
    // and SFRAC.
    for (const char* name : {"ZMOM", "SMOM", "TMOM", "DPN", "CFRAC"}) hostsim::add_attribute(pol, name, 1);
    hostsim::add_attribute(pol, "SFLOW", 4);
    hostsim::add_attribute(pol, "SFRAC", 4);
  }
  // WDL_LOCATR of the real block named by word 8 of the stream record
  // (root record word 3).
  static i32 current_area() {
    const i32 stream = hostsim::root_word(3);
    return hostsim::real_loc(hostsim::block_ints(stream)[8]);
  }
};

TEST(CaLoad, StoresTheAttributesTheGettersReadBack) {
  const LoadedPolymer m;
  const double p = 0.98;
  const FloryMoments mu(4e-4, p);
  // The flows add up to μ1, so the degree of polymerization that TRV_CALOAD derives is μ1/μ0 = 1 /
  // (1 - 0.98) = 50.
  const double sflow[4] = {0.25 * mu.mu1, 0.75 * mu.mu1, 0.0, 0.0};
  hostsim::set_global_word(17, 1);  // pointing anywhere: TRV_CALOAD re-points it
  TRV_CALOAD(m.pol, mu.mu0, sflow, 4, mu.mu2, 123.0, 0.4);
  EXPECT_EQ(hostsim::global_word(17), LoadedPolymer::current_area());
  EXPECT_EQ(hostsim::attribute(m.pol, "ZMOM"), mu.mu0);
  EXPECT_EQ(hostsim::attribute(m.pol, "SMOM"), mu.mu2);
  EXPECT_EQ(hostsim::attribute(m.pol, "TMOM"), 123.0);
  EXPECT_EQ(hostsim::attribute(m.pol, "CFRAC"), 0.4);
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(hostsim::attribute(m.pol, "SFLOW", j), sflow[j - 1]);
  double sfrac_sum = 0;
  for (int j = 1; j <= 4; ++j) sfrac_sum += hostsim::attribute(m.pol, "SFRAC", j);
  EXPECT_DOUBLE_EQ(sfrac_sum, 1.0);
  EXPECT_DOUBLE_EQ(hostsim::attribute(m.pol, "SFRAC", 2), 0.75);

  // The mean segment weight is 25 + 150 = 175. DPN and SFRAC were not passed in: they are derived
  // from the flows and the chains during the load, and the getters must then agree with them.
  const double dpn = 1 / (1 - p), mrf = 0.25 * 100 + 0.75 * 200;
  EXPECT_NEAR(hostsim::attribute(m.pol, "DPN"), dpn, 1e-9 * dpn);
  EXPECT_NEAR(one(TRV_GETDPN, m.pol), dpn, 1e-9 * dpn);
  EXPECT_NEAR(one(TRV_GETMRF, m.pol), mrf, rel(mrf));
  EXPECT_NEAR(one(TRV_GETMWW, m.pol) / one(TRV_GETMWN, m.pol), 1 + p, 1e-9);
}

// The flows add up to zero, so neither the fractions nor the chain length can be formed by
// division. The stored values are 1/4 per segment and a DPN of 1, and the getters read the same
// values back.
TEST(CaLoad, NoSegmentFlowsGiveAUniformSplitAndDegreeOne) {
  const LoadedPolymer m;
  const double sflow[4] = {0, 0, 0, 0};
  TRV_CALOAD(m.pol, 1e-3, sflow, 4, 0.0, 0.0, 0.0);
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(hostsim::attribute(m.pol, "SFRAC", j), 0.25);
  EXPECT_EQ(hostsim::attribute(m.pol, "DPN"), 1.0);
  EXPECT_EQ(one(TRV_GETDPN, m.pol), 1.0);
  std::vector<double> w(4, -1);
  TRV_GETSWF(1, m.pol, w.data());
  EXPECT_EQ(w, std::vector<double>(4, 0.25));
}

TEST(CaLoad, AttributesTheComponentLacksAreNotWritten) {
  PolymerMixture m;
  hostsim::add_attribute(m.pol, "ZMOM", 1);
  hostsim::add_attribute(m.sty, "ZMOM", 1);  // a neighbour in the area
  hostsim::set_attribute(m.sty, "ZMOM", {9.0});
  const double sflow[4] = {1, 2, 3, 4};
  // POL has a place for ZMOM alone. The flows and the other values have nowhere to go, and the 9
  // of the neighbour shows that none of them was written over it.
  TRV_CALOAD(m.pol, 5.0, sflow, 4, 1.0, 1.0, 1.0);
  EXPECT_EQ(hostsim::attribute(m.pol, "ZMOM"), 5.0);
  EXPECT_EQ(hostsim::attribute(m.sty, "ZMOM"), 9.0);
  EXPECT_TRUE(hostsim::protocol_errors().empty());
}

}  // namespace
