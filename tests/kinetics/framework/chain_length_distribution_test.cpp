// The chain-length distribution (TRV_CSDCALC) against the closed forms of
// radical polymerisation statistics: the Flory distribution of transfer and
// disproportionation (β = 0), the Schulz-Zimm distribution of combination
// (τ = 0), the moments of the general case, weight-averaged pieces; the
// logarithmic grid and DPmax; and the distribution's report, plot and
// summary records (TRV_CSDPLOT).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "kinetics/framework/chain_length_distribution.h"

namespace {

using i32 = std::int32_t;
constexpr i32 kGrid = 1;  // a request without a user list
constexpr i32 kList = 2;  // a request with the user's list

// One TRV_CSDCALC call with every argument held here.
struct Csd {
  // One entry per piece, so the three vectors need n1 × n2 entries each.
  std::vector<double> tau, beta, weight;
  i32 n1 = 1, n2 = 1, np = 0;
  // dpmax goes both ways: the run replaces a missing or zero value with the length it chose. A
  // test that reuses the struct must set it again if it wants another choice.
  double dpmax = 0.0, dpn = 0.0, reference = 0.0;
  i32 request = kGrid, type_label = 0;
  std::vector<double> n, w, detail;
  double weight_sum = -7.0;
  static constexpr double kUnwritten = -7.0;

  void run() {
    // At least one row is kept when np is zero or negative, so there is still an element that can
    // be checked as unwritten.
    const std::size_t rows = static_cast<std::size_t>(std::max(np, 1));
    n.assign(rows, kUnwritten);
    w.assign(rows, kUnwritten);
    // Column 1 is for the running average and the other n1 are for the sites. Filling with -7 on
    // each run keeps an earlier run's results from passing as new ones.
    detail.assign(rows * static_cast<std::size_t>(n1 + 1), kUnwritten);
    void* d = hostsim::dummy_argument();
    TRV_CSDCALC(d, d, d, d, d, d, &request, d, d, type_label, tau.data(), beta.data(),
                weight.data(), reference, dpn, n1, n2, d, np, dpmax, n.data(), w.data(),
                detail.data(), weight_sum);
  }
  // Column c and point j are one-based and the matrix is stored by columns. With np = 600, column
  // 2 starts at index 600.
  double column(i32 c, i32 j) const {
    return detail[static_cast<std::size_t>((c - 1) * np + j - 1)];
  }
  // Σ W n^k over the points.
  double moment(int k) const {
    // W is a weight distribution, so the number average length is moment(0) / moment(-1) and the
    // weight average is moment(1) / moment(0).
    double s = 0.0;
    for (i32 j = 0; j < np; ++j) s += w[j] * std::pow(n[j], k);
    return s;
  }
};

class ChainLengthDistribution : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    // The distribution type survives from one call to the next, so it is cleared here; otherwise a
    // test would inherit the type of the one before it.
    trv::kinetics::csdcalc_state = {};
    hostsim::distribution_request(kGrid, {});
  }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
  // A user list n = 1 .. N.
  static void list_to(i32 big_n) {
    std::vector<double> lengths;
    for (i32 k = 1; k <= big_n; ++k) lengths.push_back(k);
    hostsim::distribution_request(kList, lengths);
  }
  // Registers the lengths 1 to big_n with the host and prepares a call that reads them. The list
  // lives in the host, not in the returned struct, so a later list_to changes what this call would
  // use. n1 and n2 stay at 1 and must be set by tests with several pieces.
  static Csd on_list(i32 big_n, std::vector<double> tau, std::vector<double> beta,
                     std::vector<double> weight) {
    list_to(big_n);
    Csd c;
    c.request = kList;
    c.np = big_n;
    c.tau = std::move(tau);
    c.beta = std::move(beta);
    c.weight = std::move(weight);
    return c;
  }
};

TEST_F(ChainLengthDistribution, WithoutCombinationItIsTheFloryDistribution) {
  const double tau = 0.1, p = std::exp(-tau);
  // This factor links the discrete distribution to the continuous form. Since 4 sinh²(τ/2) = (1 -
  // p)²/p, c(1 - p)² equals τ²p and the expected value becomes τ² n exp(-τn). For τ = 0.1, c is
  // about 0.99917.
  const double c = std::pow(tau / 2, 2) / std::pow(std::sinh(tau / 2), 2);
  auto csd = on_list(600, {tau}, {0.0}, {1.0});
  csd.run();
  // Dividing by n turns weights into numbers of chains, and this sum normalises them. Stopping at
  // 600 leaves out a tail of about exp(-60), far below the tolerance of 1e-12.
  double number_sum = 0.0;
  for (i32 j = 0; j < csd.np; ++j) number_sum += csd.w[j] / csd.n[j];
  for (i32 j = 0; j < csd.np; ++j) {
    const double n = j + 1.0;
    ASSERT_EQ(csd.n[j], n);
    const double flory = c * n * (1 - p) * (1 - p) * std::pow(p, n - 1);
    EXPECT_NEAR(csd.w[j], flory, 1e-12 * flory) << "n = " << n;
    const double number = (1 - p) * std::pow(p, n - 1);
    EXPECT_NEAR(csd.w[j] / n / number_sum, number, 1e-12 * number) << "n = " << n;
  }
}

TEST_F(ChainLengthDistribution, ByCombinationOnlyItIsTheSchulzZimmDistribution) {
  const double beta = 0.05, p = std::exp(-beta);
  // The same link for combination: c(1 - p)³ equals β³p², so the expected value reduces to β³ n(n
  // - 1)/2 · exp(-βn).
  const double c = std::exp(-beta / 2) * std::pow(beta / 2, 3) / std::pow(std::sinh(beta / 2), 3);
  auto csd = on_list(1200, {0.0}, {beta}, {1.0});
  csd.run();
  // The factor n - 1 makes the value at n = 1 exactly zero, because combination joins two chains
  // of at least one unit. The loop therefore starts at n = 2.
  EXPECT_EQ(csd.w[0], 0.0);
  for (i32 j = 1; j < csd.np; ++j) {
    const double n = j + 1.0;
    const double sz = c * std::pow(1 - p, 3) * n * (n - 1) * std::pow(p, n - 2) / 2;
    EXPECT_NEAR(csd.w[j], sz, 1e-12 * sz) << "n = " << n;
  }
}

TEST_F(ChainLengthDistribution, MomentsGiveTheAverageChainLengths) {
  const double tau = 5e-4, beta = 1e-3;
  // The list must reach far into the tail for the sums to stand in for the full moments: at 40000
  // the exponent (τ + β)n is 60.
  auto csd = on_list(40000, {tau}, {beta}, {1.0});
  csd.run();
  const double m0 = csd.moment(0);
  EXPECT_NEAR(m0, 1.0, 1e-3);
  // τ + β/2 = 0.001 gives a number average of 1000, and the tolerance is one part in a thousand of
  // that.
  EXPECT_NEAR(m0 / csd.moment(-1), 1.0 / (tau + beta / 2), 1e-3 * 1000.0);
  // (0.001 + 0.003) / 0.0015² = 1777.8, the weight average.
  EXPECT_NEAR(csd.moment(1) / m0, (2 * tau + 3 * beta) / std::pow(tau + beta, 2), 1e-3 * 1777.8);
}

// Two pieces, weights 0.3 and 0.7, as two sites of one stage and as one site
// in two stages: the distribution is the weight average of the pieces', so
// Mw averages by weight and 1/Mn by weight fraction.
TEST_F(ChainLengthDistribution, PiecesAverageByWeight) {
  const double tau[2] = {1e-2, 2e-3}, wt[2] = {0.3, 0.7};
  const i32 big_n = 30000;
  // The form without combination, n τ² exp(-τn), as the routine evaluates it.
  auto flory = [](double n, double t) { return n * t * t * std::exp(-t * n); };
  double mw = 0.0, inv_mn = 0.0;
  for (int k = 0; k < 2; ++k) {
    // The piece's own sums over the same list, so that cutting the list at big_n affects expected
    // and computed averages alike.
    double s0 = 0, s1 = 0, sm1 = 0;
    for (i32 n = 1; n <= big_n; ++n) {
      const double f = flory(n, tau[k]);
      s0 += f, s1 += n * f, sm1 += f / n;
    }
    // The pieces' weight averages are about 200 and 1000, so the mixture has 0.3 × 200 + 0.7 ×
    // 1000 = 760.
    mw += wt[k] * (s1 / s0);
    // s0 / sm1 is the piece's number average, about 100 and 500. The reciprocals are what add up:
    // 0.3/100 + 0.7/500 = 0.0044, a mixture average near 227.
    inv_mn += wt[k] / (s0 / sm1);
  }
  // The same two pieces are arranged first as sites and then as stages; the average must not
  // depend on the arrangement.
  for (const bool by_site : {true, false}) {
    auto csd = on_list(big_n, {tau[0], tau[1]}, {0.0, 0.0}, {wt[0], wt[1]});
    csd.n1 = by_site ? 2 : 1;
    csd.n2 = by_site ? 1 : 2;
    csd.run();
    // Sampling one point in 97 keeps the number of assertions moderate while still covering the
    // whole range.
    for (i32 j = 0; j < big_n; j += 97) {
      const double want = wt[0] * flory(j + 1, tau[0]) + wt[1] * flory(j + 1, tau[1]);
      EXPECT_NEAR(csd.w[j], want, 1e-12 * want + 1e-300);
      // With one site the matrix has two columns, so column 3 exists just in the two-site
      // arrangement.
      if (by_site) {  // the per-site columns add up to the average
        EXPECT_NEAR(csd.column(2, j + 1) + csd.column(3, j + 1), csd.w[j], 1e-14 * csd.w[j]);
        EXPECT_NEAR(csd.column(2, j + 1), wt[0] * flory(j + 1, tau[0]), 1e-12 * want);
      }
      EXPECT_EQ(csd.column(1, j + 1), csd.w[j]);  // the running average, complete
    }
    const double m0 = csd.moment(0);
    EXPECT_NEAR(csd.moment(1) / m0, mw, 1e-4 * mw);
    EXPECT_NEAR(csd.moment(-1) / m0, inv_mn, 1e-4 * inv_mn);
    // The reference is still 0 here, and the weight sum comes back undivided. With a reference of
    // 4 it becomes 1/4.
    EXPECT_DOUBLE_EQ(csd.weight_sum, 1.0);
    csd.reference = 4.0;
    csd.run();
    EXPECT_DOUBLE_EQ(csd.weight_sum, 0.25);
  }
}

TEST_F(ChainLengthDistribution, AnyNumberOfStagesWorks) {
  const i32 stages = 3000;
  // The stages are identical, so their average equals the distribution of one stage, while the
  // weight sum grows to 1500.
  auto csd = on_list(50, std::vector<double>(stages, 0.1), std::vector<double>(stages, 0.0),
                     std::vector<double>(stages, 0.5));
  csd.n2 = stages;
  csd.run();
  for (i32 j = 0; j < csd.np; ++j) {
    const double n = j + 1.0, want = n * 0.01 * std::exp(-0.1 * n);
    EXPECT_NEAR(csd.w[j], want, 1e-12 * want);
  }
  EXPECT_DOUBLE_EQ(csd.weight_sum, 0.5 * stages);
}

// Type 1 weights W(n) by n: the distribution over ln n, whose area is 1.
TEST_F(ChainLengthDistribution, TypeOneOnTheLogarithmicGridHasUnitAreaOverLnN) {
  Csd csd;
  csd.tau = {1e-3};
  csd.beta = {0.0};
  csd.weight = {1.0};
  csd.np = 100;
  // With both lengths missing, the grid runs up to the default largest length.
  csd.dpmax = hostsim::config().rmiss;
  csd.dpn = hostsim::config().rmiss;
  csd.type_label = hostsim::distribution_type_block(1, 2);
  csd.run();
  // Trapezoids over ln n. Repeated lengths at the low end have a width of ln 1 = 0 and add
  // nothing.
  double area = 0.0;
  for (i32 j = 1; j < csd.np; ++j)
    area += 0.5 * (csd.w[j] + csd.w[j - 1]) * std::log(csd.n[j] / csd.n[j - 1]);
  EXPECT_NEAR(area, 1.0, 3e-3);
  EXPECT_EQ(trv::kinetics::csdcalc_state.type, 1);

  const std::vector<double> first = csd.w;
  csd.type_label = 0;  // leads nowhere: the type stays
  csd.run();
  EXPECT_EQ(csd.w, first);
  // Type 2 leaves out the factor n, so multiplying its values by n must bring back those of type
  // 1.
  csd.type_label = hostsim::distribution_type_block(2, 0);
  csd.run();
  for (i32 j = 0; j < csd.np; ++j) EXPECT_DOUBLE_EQ(csd.w[j] * csd.n[j], first[j]);
}

TEST_F(ChainLengthDistribution, GridAndLargestChainLength) {
  const double rmiss = hostsim::config().rmiss;
  Csd csd;
  csd.tau = {1e-3};
  csd.beta = {1e-3};
  csd.weight = {1.0};
  csd.np = 100;
  csd.dpmax = rmiss;
  csd.dpn = -rmiss;
  csd.run();
  EXPECT_EQ(csd.dpmax, 1.0e6);
  // Point j, counted from 1, is DPmax^(j / (np - 1)) truncated. Points 1 and 2 are 1.15 and 1.32,
  // which both truncate to 1.
  EXPECT_EQ(csd.n[0], 1.0);  // 10^(6/99) truncated
  EXPECT_EQ(csd.n[1], 1.0);  // repeats at the low end
  // The exponent passes 1 at the last point: 10^(600/99) lies above DPmax, which itself falls on
  // the point before.
  EXPECT_EQ(csd.n[99], 1149756.0);
  for (i32 j = 0; j < csd.np; ++j) EXPECT_EQ(csd.detail[static_cast<std::size_t>(j)], 0.0);

  // The previous run wrote 1.0e6 into dpmax, so it is set back to 0 to have the length derived
  // again. A usable dpn gives five times its value: 5 × 300 = 1500.
  csd.dpmax = 0.0;
  csd.dpn = 300.0;
  csd.np = 10;
  csd.run();
  EXPECT_EQ(csd.dpmax, 1500.0);
  // Index 8 is point 9 of 10, where the exponent is 9/9 and the length is DPmax. The next point is
  // about 3380.
  EXPECT_EQ(csd.n[8], 1500.0);
  EXPECT_EQ(csd.n[9], std::trunc(std::pow(10.0, 10 * std::log10(1500.0) / 9)));

  // One point: DPmax itself, truncated in floating point (it exceeds 2^31).
  csd.np = 1;
  // A positive dpmax is used as given. With one point the grid's divisor np - 1 would be zero, so
  // this count is a case of its own.
  csd.dpmax = 4.0e9 + 0.75;
  csd.run();
  EXPECT_EQ(csd.n[0], 4.0e9);
  EXPECT_TRUE(std::isfinite(csd.w[0]));
  // One piece leaves the detail matrix at 0.
  EXPECT_EQ(csd.detail[0], 0.0);
  EXPECT_EQ(csd.detail[1], 0.0);
}

TEST_F(ChainLengthDistribution, UserLengthsAreTruncatedInFloatingPoint) {
  // The second length does not fit a 32-bit integer, so truncating through one would spoil it.
  hostsim::distribution_request(kList, {7.9, 3.0e9 + 0.5});
  Csd csd;
  csd.request = kList;
  csd.tau = {1e-9};
  csd.beta = {0.0};
  csd.weight = {1.0};
  csd.np = 2;
  csd.run();
  EXPECT_EQ(csd.n[0], 7.0);
  EXPECT_EQ(csd.n[1], 3.0e9);
}

TEST_F(ChainLengthDistribution, NoPointsWritesOnlyTheLargestLengthAndTheWeight) {
  // A negative count must behave like zero.
  for (const i32 np : {0, -3}) {
    Csd csd;
    csd.tau = {1e-3, 2e-3};
    csd.beta = {0.0, 0.0};
    csd.weight = {0.25, 0.5};
    // Two sites, so the three-column detail matrix is covered by the unwritten check too. The
    // weights still add up to 0.25 + 0.5.
    csd.n1 = 2;
    csd.np = np;
    csd.run();
    EXPECT_EQ(csd.dpmax, 1.0e6);
    EXPECT_EQ(csd.weight_sum, 0.75);
    EXPECT_EQ(csd.n[0], Csd::kUnwritten);
    EXPECT_EQ(csd.w[0], Csd::kUnwritten);
    for (double v : csd.detail) EXPECT_EQ(v, Csd::kUnwritten);
  }
}

// ---------------------------------------------------------------------------
// TRV_CSDPLOT.

class DistributionReport : public ::testing::Test {
 protected:
  void SetUp() override { hostsim::reset(); }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
  // v holds columns of np values. When records are written they are the distribution, one column
  // the records skip, and then the per-entry columns, so np × (2 + columns) values are needed. n
  // needs np values.
  void plot(i32 np, const std::vector<double>& n, const std::vector<double>& v, i32 columns,
            double factor, i32 option) {
    void* d = hostsim::dummy_argument();
    TRV_CSDPLOT(kId, d, d, d, d, d, d, d, d, d, np, n.data(), v.data(), columns, factor, option);
  }
  static constexpr i32 kId = 31;
};

TEST_F(DistributionReport, HeadingThenThePlotOfTheDistribution) {
  const std::vector<double> n = {1, 10, 100, 1000}, v = {0.1, 0.4, 0.3, 0.05};
  // reset() leaves the summary records switched off, so a v with the distribution alone is enough
  // here.
  plot(4, n, v, 0, 1.0, 0);
  const auto& lines = hostsim::unit_lines(hostsim::config().report_unit);
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "                       *** POLYMER DISTRIBUTIONS *** ");
  EXPECT_EQ(lines[2], "   CHAIN-SIZE:   ");
  EXPECT_TRUE(hostsim::page_control_calls().empty());
  EXPECT_TRUE(hostsim::summary_tokens().empty());

  ASSERT_EQ(hostsim::plot_calls().size(), 1u);
  const auto& p = hostsim::plot_calls()[0];
  EXPECT_EQ(p.x, n);
  ASSERT_EQ(p.y.size(), 1u);
  EXPECT_EQ(p.y[0], v);
  EXPECT_EQ(p.np, 4);
  const i32 options[7] = {1, -1, 0, -1, -1, 0, 0};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(p.options[k], options[k]);
  EXPECT_EQ(p.symbols[0], "A   ");
  EXPECT_EQ(p.symbols[1], "X   ");
  EXPECT_EQ(p.symbols[2], "*   ");
  ASSERT_EQ(p.y_title_words, 16);
  const std::string y = "WEIGHT FRACTION ";
  // Titles are passed in words of four characters. This one has a single letter in each word,
  // padded with three blanks, so its 16 characters take 16 words.
  for (int k = 0; k < 16; ++k) EXPECT_EQ(p.y_title_word_text[k], y.substr(k, 1) + "   ");
  EXPECT_EQ(p.x_title, "DPN ");
  EXPECT_EQ(p.x_title_words, 1);
  // This title is packed four characters to a word: 25 characters padded to 28 make 7 words.
  EXPECT_EQ(p.title, "CHAIN LENGTH DISTRIBUTION   ");
  EXPECT_EQ(p.title_words, 7);
  for (int k = 0; k < 5; ++k) {
    EXPECT_TRUE(p.notes_are_dummy[k]);
    EXPECT_EQ(p.note_words[k], 0);
  }
  EXPECT_EQ(p.width_argument, 0);
  EXPECT_EQ(p.height_argument, 0);
  EXPECT_EQ(p.unit, hostsim::config().report_unit);
  EXPECT_EQ(p.reserved[0], 0);
  EXPECT_EQ(p.reserved[1], 0);
  EXPECT_EQ(p.reserved[2], 0);
  EXPECT_EQ(p.missing, hostsim::config().rmiss);
  // The plot follows the heading on the report.
  EXPECT_EQ(lines[3].find("CHAIN LENGTH DISTRIBUTION") != std::string::npos, true);
}

TEST_F(DistributionReport, SummaryRecordsLinkTheValuesToTheirSets) {
  hostsim::set_summary_option(1);
  // The last two arguments are the next free record number and the next free link number. Records
  // therefore start at 10 and links at 20.
  hostsim::set_summary_counters(0, 10, 20);
  // NP = 2: the distribution, a column the records do not read, one per-entry column.
  const std::vector<double> n = {3, 40}, v = {0.25, 0.5, 9, 9, 0.125, 0.0625};
  plot(2, n, v, 1, 2.0, 1);
  using hostsim::real_token;
  // The order matters as much as the content, since the links refer to records by the numbers
  // given out along the way.
  const std::vector<std::string> want = {
      // 1: the number of points
      "open", "keyword 0 IDSET", "keyword 7 ID_", "int 10", "keyword 3 NPOINT", "begin",
      "keyword 7 #", "int 2", "end",
      // 2, 3: the two properties
      "open", "keyword 0 IDSET", "keyword 7 ID_", "int 11", "keyword 3 PROPERTIES", "begin",
      "int 40001", "keyword 0 *2", "end",
      "open", "keyword 0 IDSET", "keyword 7 ID_", "int 12", "keyword 3 PROPERTIES", "begin",
      "int 40002", "keyword 0 *2", "end",
      // 4: the distribution, linked to records 2 and 1
      "open", "keyword 0 LSET", "keyword 7 L_", "int 20", "begin", "keyword 7 %ID_", "int 11",
      "keyword 0 &", "keyword 7 %ID_", "int 10", "end",
      "open", "header 31 YCSD     0", "begin", real_token(0.25), real_token(0.5), "end", "open",
      // 5: the chain lengths times the factor, linked to records 3 and 1
      "open", "keyword 0 LSET", "keyword 7 L_", "int 21", "begin", "keyword 7 %ID_", "int 12",
      "keyword 0 &", "keyword 7 %ID_", "int 10", "end",
      "open", "header 31 XCSD     0", "begin", real_token(6.0), real_token(80.0), "end", "open",
      // 6: the number of per-entry columns
      "open", "keyword 0 IDSET", "keyword 7 ID_", "int 13", "keyword 3 TRAY_NO", "begin",
      "keyword 7 #", "int 1", "end",
      // 7: their property
      "open", "keyword 0 IDSET", "keyword 7 ID_", "int 14", "keyword 3 PROPERTIES", "begin",
      "int 40009", "keyword 0 *2", "end",
      // 8: the per-entry values, linked to records 7, 1 and 6
      "open", "keyword 0 LSET", "keyword 7 L_", "int 22", "begin", "keyword 7 %ID_", "int 14",
      "keyword 0 &", "keyword 7 %ID_", "int 10", "keyword 0 &", "keyword 7 %ID_", "int 13",
      "end",
      "open", "header 31 YCSDS    0", "begin", real_token(0.125), real_token(0.0625), "end",
      "open"};
  EXPECT_EQ(hostsim::summary_tokens(), want);
  // Records used 10 to 14 and links 20 to 22, so the next free numbers are 15 and 23. Counter 2
  // ends at the last link number.
  EXPECT_EQ(hostsim::summary_counter(3), 15);
  EXPECT_EQ(hostsim::summary_counter(4), 23);
  EXPECT_EQ(hostsim::summary_counter(2), 22);
}

TEST_F(DistributionReport, ChainLengthsUnscaledWithoutTheFactorOption) {
  hostsim::set_summary_option(2);
  // With no per-entry columns v ends after the skipped column.
  const std::vector<double> n = {3, 40}, v = {0.25, 0.5, 0, 0};
  plot(2, n, v, 0, 2.0, 0);
  const auto& t = hostsim::summary_tokens();
  const auto x = std::find(t.begin(), t.end(), "header 31 XCSD     0");
  // Asserted before the iterator is advanced, because stepping past the end would be undefined.
  ASSERT_NE(x, t.end());
  // The token after the header is "begin", so the first length is two places on. It stays 3
  // although the factor is 2, because the option is 0.
  EXPECT_EQ(*(x + 2), hostsim::real_token(3.0));
  EXPECT_EQ(*(x + 3), hostsim::real_token(40.0));
}

TEST_F(DistributionReport, OtherSummaryOptionsWriteHeadingAndPlotOnly) {
  for (const i32 option : {0, 3}) {
    // Plot calls accumulate in the host, so the reset inside the loop is what makes the count of 1
    // hold on the second pass. It has to come before the option and counters are set.
    hostsim::reset();
    hostsim::set_summary_option(option);
    hostsim::set_summary_counters(1, 10, 20);
    const std::vector<double> n = {3, 40}, v = {0.25, 0.5, 0, 0, 0, 0};
    plot(2, n, v, 1, 2.0, 1);
    EXPECT_TRUE(hostsim::summary_tokens().empty());
    EXPECT_EQ(hostsim::plot_calls().size(), 1u);
    // Unchanged counters show that no record or link number was used up.
    EXPECT_EQ(hostsim::summary_counter(3), 10);
    EXPECT_EQ(hostsim::summary_counter(4), 20);
  }
}

}  // namespace
