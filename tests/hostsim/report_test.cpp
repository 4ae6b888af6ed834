// The emulated host's report library: page state counted from the report
// unit's records, page breaks, the plot's cells, summary tokens, and the
// distribution request blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "host/corvik.h"
#include "host/tabrin.h"
#include "host/wendal.h"
#include "hostsim/hostsim.h"
#include "runtime/units.h"

namespace {

using hostsim::i32;

class ReportLibrary : public ::testing::Test {
 protected:
  void SetUp() override { hostsim::reset(); }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
  i32 unit() const { return hostsim::config().report_unit; }
};

TEST_F(ReportLibrary, PageLineCountsTheReportUnitsRecordsOnly) {
  EXPECT_EQ(hostsim::page_line(), 0);
  EXPECT_EQ(hostsim::page_length(), 60);
  // Sets the current line to 10 and the page length to 20.
  hostsim::set_page(10, 20);
  const i32 other = unit() + 1, zero = 0, one = 1;
  // An empty record still takes a line: 10 plus the two records on the report unit gives 12, and
  // the one on the other unit adds nothing.
  RTL_WRITE_RECORD(unit(), "", zero);
  RTL_WRITE_RECORD(unit(), "A", one);
  RTL_WRITE_RECORD(other, "B", one);
  EXPECT_EQ(hostsim::page_line(), 12);
  EXPECT_EQ(trv::host::page_line(), 12);
  EXPECT_EQ(trv::host::page_length(), 20);
}

TEST_F(ReportLibrary, PageBreaksWhenTheLinesDoNotFitOrOnRequest) {
  hostsim::set_page(15, 20);
  TBR_RPTHDR(5, 0, 3, 7);  // 15 + 5 fits
  EXPECT_EQ(hostsim::unit_lines(unit()).size(), 0u);
  TBR_RPTHDR(6, 0, 3, 7);  // 15 + 6 does not
  const auto& lines = hostsim::unit_lines(unit());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], hostsim::kPageBreak);
  EXPECT_EQ(lines[1], hostsim::page_heading(3, 2));
  EXPECT_EQ(lines[2], "");
  // The heading and the blank line count towards the new page, but the page-break mark does not.
  EXPECT_EQ(hostsim::page_line(), 2);
  TBR_RPTHDR(1, 1, 15, 9);  // a new page asked for
  const auto& calls = hostsim::page_control_calls();
  // Calls that did not break the page are recorded too, which is why the first one is here with
  // broke false.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_FALSE(calls[0].broke);
  EXPECT_TRUE(calls[1].broke);
  EXPECT_EQ(calls[1].line_before, 15);
  EXPECT_TRUE(calls[2].broke);
  EXPECT_EQ(calls[2].kind, 15);
  EXPECT_EQ(calls[2].block, 9);
  EXPECT_NE(hostsim::page_heading(3, 1), hostsim::page_heading(15, 1));
}

// Points on linear axes land in the cells the documented scale gives them:
// column round((x - xmin)/(xmax - xmin)·(W - 1)), row from the top
// round((ymax - y)/(ymax - ymin)·(H - 1)); on a logarithmic x axis the same
// with log10 x.
TEST_F(ReportLibrary, PlotPutsEachPointInItsCell) {
  const double x[] = {1.0, 10.0, 100.0, 1000.0};
  const double y[] = {0.0, 0.5, 1.0, 0.25};
  // A plot symbol is passed as a single word, so only the first word of each packed name is used.
  const i32 sym[3] = {trv::host::name8("A").w[0], trv::host::name8("X").w[0],
                      trv::host::name8("*").w[0]};
  // One character per word, in the low byte: 0x59 is 'Y' and 0x20 a blank, so the two words read
  // back as "Y ".
  i32 ytitle[2] = {0x20202059, 0x20202020};  // "Y", " "
  const auto xt = trv::host::name8("LOG X"), t = trv::host::name8("TITLE");
  const double rmiss = hostsim::config().rmiss;
  void* d = hostsim::dummy_argument();
  // logx = -1 selects the logarithmic x axis and fromdata = -1 takes the axis limits from the
  // points; 31 by 11 cells leave 30 and 10 intervals, which keeps the expected cells easy to work
  // out.
  const i32 np = 4, one = 1, logx = -1, lin = 0, fromdata = -1, zero = 0, two = 2, w = 31, h = 11;
  TBR_PLEXEC(x, y, np, one, logx, lin, fromdata, fromdata, zero, zero, sym[0], sym[1], sym[2],
             ytitle, two, xt.w, two, t.w, two, d, zero, d, zero, d, zero, d, zero, d, zero, w, h,
             unit(), zero, zero, rmiss, zero);
  ASSERT_EQ(hostsim::plot_calls().size(), 1u);
  const auto& p = hostsim::plot_calls()[0];
  EXPECT_EQ(p.title, "TITLE   ");
  EXPECT_EQ(p.y_title, "Y ");
  ASSERT_EQ(p.area.size(), 11u);
  // log10 x = 0, 1, 2, 3 over 30 columns: 0, 10, 20, 30; y over 10 rows.
  EXPECT_EQ(p.area[10][0], 'A');
  // y = 0.5 lies (1 - 0.5)·10 = 5 rows below the top, and log10 10 = 1 gives column 10.
  EXPECT_EQ(p.area[5][10], 'A');
  EXPECT_EQ(p.area[0][20], 'A');
  // y = 0.25 falls exactly between two rows at 7.5; lround rounds halves away from zero, so the
  // point belongs in row 8.
  EXPECT_EQ(p.area[static_cast<std::size_t>(std::lround(7.5))][30], 'A');
  int symbols = 0;
  for (const auto& r : p.area)
    for (char c : r) symbols += c == 'A';
  // The count catches a point drawn twice or a stray symbol, which the four cell checks alone
  // would miss.
  EXPECT_EQ(symbols, 4);
  // Drawn on the unit: title, blank, 11 rows, axis, tick values, x title.
  const auto& lines = hostsim::unit_lines(unit());
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_NE(lines[2].find("1.000E+00"), std::string::npos);  // y maximum at the top
  EXPECT_NE(lines[2 + 4].find('Y'), std::string::npos);      // the y title down the margin
  EXPECT_NE(lines[14].find("1.000E+03"), std::string::npos);  // x at the last tick
}

TEST_F(ReportLibrary, SummaryTokensAreDecoded) {
  const i32 imiss = trv::host::imiss(), zero = 0, one = 1, two = 2, five = 5, m1 = -1, n42 = 42;
  void* d = hostsim::dummy_argument();
  const double v = 2.5;
  // The first two arguments choose the token: imiss opens the summary, 1 and 2 begin and end a
  // group, and after 0 the second argument is a keyword's length, 0 for an integer or -1 for a
  // real.
  WDL_SUMOUT(imiss, zero, d, d);
  WDL_SUMOUT(zero, five, "IDSET", d);
  WDL_SUMOUT(zero, zero, &n42, d);
  WDL_SUMOUT(one, one, " ", d);
  WDL_SUMOUT(zero, m1, d, &v);
  WDL_SUMOUT(two, one, " ", d);
  const auto name = trv::host::name8("YCSD");
  TBR_SUMBHD(n42, name.w, zero);
  const std::vector<std::string> want = {"open",  "keyword 0 IDSET", "int 42", "begin",
                                         "real 2.5", "end", "header 42 YCSD     0"};
  EXPECT_EQ(hostsim::summary_tokens(), want);
  // The bytes on either side of the target show whether the move stays within its two characters.
  char to[4] = {'a', 'b', 'c', 'd'};
  const i32 n2 = 2;
  WDL_MVBYT("XY", n2, to + 1);
  EXPECT_EQ(std::string(to, 4), "aXYd");
}

TEST_F(ReportLibrary, DistributionBlocksLeadToTheListsAndTheType) {
  hostsim::distribution_request(77, {1.0, 20.0, 300.0});
  hostsim::distribution_request(78, {});
  i32 l1 = 0, l2 = 0, l3 = 0, l4 = 0;
  const i32 id = 77;
  CVK_LOCATS(&id, l1, l2, l3, l4);
  // The word 23 past the request's first location holds the label of its list, or 0 when the
  // request has no list, as for 78 below.
  const i32 label = trv::host::IB(l1 + 23);
  ASSERT_GT(label, 0);
  const auto list = trv::host::locate_mixed(label);
  // The list's values start at real 3, so the third of them is real 5.
  EXPECT_EQ(list.real(3), 1.0);
  EXPECT_EQ(list.real(5), 300.0);
  const i32 other = 78;
  CVK_LOCATS(&other, l1, l2, l3, l4);
  EXPECT_EQ(trv::host::IB(l1 + 23), 0);

  const i32 l = hostsim::distribution_type_block(4, 2);
  // The type block is reached in two steps: the word after the first block's location holds the
  // label of the second.
  const auto b = trv::host::locate_mixed(trv::host::IB(hostsim::int_loc(l) + 1));
  EXPECT_EQ(b.word(0), 2);
  // With 2 in word 0, the type 4 is found at word 4·2 + 1 = 9.
  EXPECT_EQ(b.word(4 * 2 + 1), 4);

  hostsim::set_summary_counters(3, 10, 20);
  hostsim::set_summary_option(1);
  hostsim::set_report_block(5);
  EXPECT_EQ(trv::host::summary_counters().word(3), 10);
  EXPECT_EQ(trv::host::summary_option(), 1);
  EXPECT_EQ(trv::host::report_block(), 5);
}

TEST_F(ReportLibrary, EachReportQuantityHasAUnitOtherThanItsOwnAndItsLabel) {
  struct Case {
    i32 code;
    double si, converted;
    // Worked by hand: 373.15 - 273.15 = 100 C, 4.184e7 J/kmol / 4184 = 1.0e4 cal/mol, and 2 per
    // second · 3600 = 7200 per hour.
    const char* label;
  } cases[] = {{22, 373.15, 100.0, "C"}, {39, 4.184e7, 1.0e4, "CAL/MOL"}, {59, 2.0, 7200.0, "1/HR"}};
  for (const auto& c : cases) {
    const auto r = trv::host::report_units(c.code, c.si, 0);
    EXPECT_NEAR(r.value, c.converted, 1e-9 * c.converted) << c.code;
    // The label fills sixteen characters, so the expected text is padded with blanks and cut to
    // that length.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.label), 16), (std::string(c.label) + std::string(16, ' ')).substr(0, 16));
  }
  ASSERT_EQ(hostsim::unit_conversion_calls().size(), 3u);
  EXPECT_EQ(hostsim::unit_conversion_calls()[1].converted, trv::host::report_units(39, 4.184e7, 0).value);
}

}  // namespace
