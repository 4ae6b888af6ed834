// The segment-based reaction report (TRV_SBRXWR).  Goldens written from the
// report's layout: the header with its bases, the stoichiometry per
// reaction and substream (four entries to a line), the rate parameters with
// the activation energy in the host's report units, the power-law
// exponents; the page announcements; code names outside their tables; rows
// of more entries than a line-buffer would hold; blocks of more substreams
// and of components numbered above NCOMP, read only inside their own row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/wendal.h"
#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"
#include "kinetics/segmentbased/entry.h"
#include "tests/kinetics/segmentbased/segment_based_case.h"

namespace {

using i32 = std::int32_t;

std::string blanks(std::size_t n) { return std::string(n, ' '); }
std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}
// One entry of a coefficient line: 2X, the identifier in 8, 2X, E12.5.
std::string entry(const std::string& id, const std::string& e12_5) {
  return "  " + pad(id, 8) + "  " + e12_5;
}
const std::string kReactionNumber = "    REACTION NUMBER:       ";  // 4X, 23 characters

class SegmentBasedReport : public sbtest::SegmentBasedTest {
 protected:
  void SetUp() override {
    SegmentBasedTest::SetUp();
    for (const char* c : {"A", "B", "C", "D", "E"}) hostsim::add_component(c, 50.0);
  }
  static std::vector<std::string> report(const hostsim::PackedSet& set,
                                         const hostsim::SegmentBasedReport& how = {}) {
    hostsim::call_report_writer(TRV_SBRXWR, set, how);
    return hostsim::unit_lines(hostsim::config().report_unit);
  }
  static std::vector<i32> announced() {
    std::vector<i32> n;
    for (const auto& c : hostsim::page_control_calls()) {
      EXPECT_EQ(c.new_page, 0);
      EXPECT_EQ(c.kind, 3);
      n.push_back(c.lines);
    }
    return n;
  }
};

TEST_F(SegmentBasedReport, AllFourBlocksAsLaidOutWithTheEnergyInReportUnits) {
  auto sb = hostsim::segment_based_set("SB-1");
  sb.stoic(1, {{"A", -1.0}, {"B", -1.0}, {"C", 1.0}, {"D", 0.5}, {"E", 0.5}})
      .stoic(2, {})  // every coefficient 0: its number and nothing else
      .stoic(7, {{"A", -2.0}, {"C", 1.0}})
      .rate_con(1, 2.5e-3, 4.184e7, 0.0)
      .rate_con(7, 1.0e10, 8.368e7, 1.5)
      .powlaw_exp(1, {{"A", 1.0}, {"B", 1.0}})
      .phase(2).basis(6).segment_basis(2).reference_temperature(333.15);
  hostsim::set_report_block(41);
  // Block 1 ends at line 52; the 12 lines of block 2 go to a new page.
  hostsim::set_page(45, 60);
  const auto lines = report(sb.pack());

  const std::vector<std::string> want = {
      "",
      "    REACTION PARAGRAPH TYPE" + blanks(34) + "SEGMENT-BAS",
      "    GLOBAL BASES:",
      "    PHASE                  " + blanks(34) + "L   ",
      "    CBASIS                 " + blanks(34) + blanks(12),  // code 6 has no name
      "    SBASIS                 " + blanks(34) + "GLOBAL  ",
      "",
      hostsim::kPageBreak,
      hostsim::page_heading(3, 2),
      "",
      "    STOICHIOMETRY:         ",
      "",
      kReactionNumber + "   1",
      "      SUBSTREAM:  MIXED   ",
      "      " + entry("A", "-0.10000E+01") + entry("B", "-0.10000E+01") +
          entry("C", " 0.10000E+01") + entry("D", " 0.50000E+00"),
      entry("E", " 0.50000E+00"),
      "",
      kReactionNumber + "   2",
      "",
      kReactionNumber + "   7",
      "      SUBSTREAM:  MIXED   ",
      "      " + entry("A", "-0.20000E+01") + entry("C", " 0.10000E+01"),
      "",
      "    RATE PARAMETERS:",
      "",
      "      REACTION NO   PREEXP. FACTOR   ACT. ENERGY   TEMP. EXPONENT",
      blanks(39) + "CAL/MOL ",
      "",
      "          1" + blanks(10) + " 0.25000E-02" + blanks(4) + " 0.10000E+05" + blanks(3) +
          " 0.00000E+00",
      "          7" + blanks(10) + " 0.10000E+11" + blanks(4) + " 0.20000E+05" + blanks(3) +
          " 0.15000E+01",
      "",
      "    POWERLAW EXPONENTS:    ",
      "",
      kReactionNumber + "   1",
      "      SUBSTREAM:  MIXED   ",
      "      " + entry("A", " 0.10000E+01") + entry("B", " 0.10000E+01"),
  };
  EXPECT_EQ(lines, want);
  // A type-100 set's header is announced as 8 lines; block 2 as 1 + (2 + 3)
  // + 2 + (2 + 2); block 3 as the entries + 6; block 4 as 2 + (2 + 2).
  EXPECT_EQ(announced(), (std::vector<i32>{8, 12, 8, 6}));
  for (const auto& c : hostsim::page_control_calls()) EXPECT_EQ(c.block, 41);
  // The label from a conversion of 1.0, then one per entry; option 11.
  const auto& conv = hostsim::unit_conversion_calls();
  ASSERT_EQ(conv.size(), 3u);
  EXPECT_EQ(conv[0].value, 1.0);
  EXPECT_EQ(conv[2].value, 8.368e7);
  for (const auto& c : conv) {
    EXPECT_EQ(c.code, 39);
    EXPECT_EQ(c.option, 11);
    EXPECT_TRUE(c.dummy);
  }
}

TEST_F(SegmentBasedReport, WithoutRateAndExponentEntriesOnlyHeaderAndStoichiometry) {
  auto sb = hostsim::segment_based_set("SB-2");
  // Codes outside the tables print as blanks of the field's width.
  sb.stoic(3, {{"A", -1.0}, {"B", 1.0}}).phase(9).basis(12).segment_basis(0);
  sb.set_type(1);
  hostsim::SegmentBasedReport how;
  how.negative_id = true;  // the writer takes the identifier's magnitude
  const auto lines = report(sb.pack(), how);
  const std::vector<std::string> want = {
      "",
      "    REACTION PARAGRAPH TYPE" + blanks(34) + "SEGMENT-BAS",
      "    GLOBAL BASES:",
      "    PHASE                  " + blanks(38),
      "    CBASIS                 " + blanks(46),
      "    SBASIS                 " + blanks(42),
      "",
      "    STOICHIOMETRY:         ",
      "",
      kReactionNumber + "   3",
      "      SUBSTREAM:  MIXED   ",
      "      " + entry("A", "-0.10000E+01") + entry("B", " 0.10000E+01"),
  };
  EXPECT_EQ(lines, want);
  EXPECT_EQ(announced(), (std::vector<i32>{7, 5}));
  EXPECT_TRUE(hostsim::unit_conversion_calls().empty());
}

TEST_F(SegmentBasedReport, ARowOfMoreThanAHundredEntriesPrintsWhole) {
  std::map<std::string, double> row;
  for (int k = 1; k <= 105; ++k) {
    const std::string id = "M" + std::to_string(k);
    hostsim::add_component(id, 10.0);
    row[id] = 0.25 * k;
  }
  auto sb = hostsim::segment_based_set("SB-BIG");
  sb.stoic(1, row);
  const auto lines = report(sb.pack());
  // Header (7), heading, blank, number, substream line, ceil(105/4) = 27 lines.
  ASSERT_EQ(lines.size(), 7u + 4u + 27u);
  EXPECT_EQ(announced(), (std::vector<i32>{8, 1 + 2 + 27 + 1}));
  std::vector<std::string> got;  // every entry in component order
  for (std::size_t l = 11; l < lines.size(); ++l) {
    const std::string body = l == 11 ? lines[l].substr(6) : lines[l];
    ASSERT_EQ(body.size() % 24, 0u) << lines[l];
    ASSERT_LE(body.size(), 96u);
    for (std::size_t e = 0; e < body.size(); e += 24) got.push_back(body.substr(e, 24));
  }
  ASSERT_EQ(got.size(), 105u);
  EXPECT_EQ(got.front(), entry("M1", " 0.25000E+00"));
  EXPECT_EQ(got[99], entry("M100", " 0.25000E+02"));
  EXPECT_EQ(got.back(), entry("M105", " 0.26250E+02"));
  EXPECT_EQ(lines.back(), entry("M105", " 0.26250E+02"));  // 105 = 26·4 + 1
}

TEST_F(SegmentBasedReport, SubstreamBlocksAreReadInsideTheirOwnRowOnly) {
  // Two reactions; the rows hold one substream's NCOMP elements.  The
  // second substream's block starts past the row: it has no entries, and
  // row 2's coefficients are never taken for them.
  auto sb = hostsim::segment_based_set("SB-SUB");
  sb.stoic(1, {{"A", -1.0}, {"B", 1.0}}).stoic(2, {{"C", -3.0}, {"D", 3.0}});
  const hostsim::PackedSet one = sb.pack();
  hostsim::SegmentBasedReport two;
  two.substreams = {{"MIXED", 1}, {"CISOLID", hostsim::ncomp() + 1}};
  auto lines = report(one, two);
  std::vector<std::string> tail(lines.begin() + 8, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "", kReactionNumber + "   1", "      SUBSTREAM:  MIXED   ",
                      "      " + entry("A", "-0.10000E+01") + entry("B", " 0.10000E+01"), "",
                      kReactionNumber + "   2", "      SUBSTREAM:  MIXED   ",
                      "      " + entry("C", "-0.30000E+01") + entry("D", " 0.30000E+01")}));

  // Rows of two blocks: the second substream's elements (all 0.5 here) are
  // its own, under its own identifier.
  hostsim::clear_captures();
  sb.stoic_row_length(2 * hostsim::ncomp(), 0.5);
  lines = report(sb.pack(), two);
  const std::string halves = entry("A", " 0.50000E+00") + entry("B", " 0.50000E+00") +
                             entry("C", " 0.50000E+00") + entry("D", " 0.50000E+00");
  EXPECT_EQ(lines[12], "      SUBSTREAM:  CISOLID ");
  EXPECT_EQ(lines[13], "      " + halves);
  EXPECT_EQ(lines[14], entry("E", " 0.50000E+00"));
}

TEST_F(SegmentBasedReport, ComponentsAboveNcompAreNamedFromTheFurtherIdentifiers) {
  hostsim::set_ncomp_word(3, hostsim::ncomp() + 1);
  auto sb = hostsim::segment_based_set("SB-NC3");
  sb.stoic(1, {{"A", -1.0}}).stoic_row_length(hostsim::ncomp() + 1, 1.0);
  hostsim::SegmentBasedReport how;
  how.further_ids = {"SALT"};
  const auto lines = report(sb.pack(), how);
  EXPECT_EQ(lines.back(),
            "      " + entry("A", "-0.10000E+01") + entry("SALT", " 0.10000E+01"));
}

}  // namespace
