// The Ziegler-Natta reaction-data report (TRV_ZNRXWR): title, heading and
// rows written out by hand from their edit descriptors; the end-type
// fallback to the monomer; no row for K0 = 0 or for site formation; the
// report without a POLYMERS record.
#include "hostsim/report.h"
#include "tests/kinetics/zieglernatta/zn_case.h"

namespace {

using namespace zncase;
using Report = ZieglerNatta;
using hostsim::Rate;

// The text must be no longer than w: the subtraction is unsigned, and a longer text would ask for
// an enormous number of blanks.
std::string pad(const std::string& s, std::size_t w) { return s + std::string(w - s.size(), ' '); }
// One row: 6X, keyword (12), 2X, I2 (or 2X), 2X, CID1, 1X, CID2, 3(1X E11.4).
std::string row(const std::string& keyword, const std::string& site, const std::string& id1,
                const std::string& id2, const std::string& values) {
  // The caller passes site as exactly two characters and values as three fields of 12, each with
  // its leading blank included. A full row is then 6 + 12 + 2 + 2 + 2 + 8 + 1 + 8 + 36 = 77
  // characters.
  return "      " + pad(keyword, 12) + "  " + site + "  " + pad(id1, 8) + " " + pad(id2, 8) + values;
}

// Gives the eight lines that come before the rows, blank ones included; the page-control calls for
// the heading are expected to ask for the same eight. The block name is the one part that varies,
// padded to 8 characters.
std::vector<std::string> title_and_heading(const std::string& block) {
  return {"",
          std::string(26, ' ') + "*** REACTION DATA ***",
          "",
          "   MODEL: ZIEGLER-NAT   BLOCK: " + pad(block, 8),
          "",
          "   RATE PARAMETERS:",
          "",
          "      " "REACTION    " " " "SITE" " " "CID1    " " " "CID2     " " " "   K0      " " "
          "   EACT    " " " "   ORD     "};
}

// Runs the writer and returns what stands on the report unit. The tests compare the whole list, so
// an extra, missing or misplaced line fails as surely as a wrong one.
std::vector<std::string> report(const hostsim::PackedSet& set) {
  hostsim::call_report_writer(TRV_ZNRXWR, set);
  return hostsim::unit_lines(hostsim::config().report_unit);
}

// Nine reactions are entered and seven rows expected, in the order of the kinds and then of the
// sites. The two left out are the one with K0 = 0 and the one of kind 29.
TEST_F(Report, RowsFollowTheKindsAndTheirLoops) {
  components();
  polymers_record();
  auto zn = full_set();
  // The first three values become the row's K0, EACT and ORD, so 2.5 reads 0.2500E+01 under E11.4;
  // the fourth has no column.
  zn.reaction(1, 1, "CAT2", Rate{2.5, 1.0e7, 1.0, 0.0});
  zn.reaction(1, 2, "CAT1", Rate{0.0, 1.0e7, 1.0, 0.0});          // K0 0: no row
  zn.reaction(7, 1, "C3-SEG", "C3H6", Rate{1.0e3, 3.0e7, 1.0, 0.0});
  zn.reaction(7, 2, "C2H4", "C3H6", Rate{2.0e3, 2.5e7, 1.0, 0.0});  // by the monomer
  zn.reaction(13, 2, "C2-SEG", "H2", Rate{40.0, 0.0, 0.5, 0.0});
  zn.reaction(21, 2, Rate{1.0e-3, 4.0e7, 1.0, 0.0});
  zn.reaction(22, "TEA", "H2O", Rate{6.0, 0.0, 1.0, 0.0});         // one poison: printed
  zn.reaction(27, 1, "C3-SEG", "TDB-SEG", Rate{7.0, 0.0, 1.0, 0.0});
  zn.reaction(29, "MGCL2", "CAT1", Rate{9.0, 0.0, 1.0, 0.0});      // never printed
  const auto set = zn.pack();
  // This number is separate from the block name in the title. It must come back in every
  // page-control call checked below.
  hostsim::set_report_block(77);
  auto want = title_and_heading("ZN-1");
  want.push_back(row("ACT-SPON", " 1", "CAT2", "", "  0.2500E+01  0.1000E+08  0.1000E+01"));
  want.push_back(row("PROPAGATION", " 1", "C3-SEG", "C3H6", "  0.1000E+04  0.3000E+08  0.1000E+01"));
  want.push_back(row("PROPAGATION", " 2", "C2H4", "C3H6", "  0.2000E+04  0.2500E+08  0.1000E+01"));
  want.push_back(row("CHAT-H2", " 2", "C2-SEG", "H2", "  0.4000E+02  0.0000E+00  0.5000E+00"));
  want.push_back(row("DEACT-SPON", " 2", "", "", "  0.1000E-02  0.4000E+08  0.1000E+01"));
  // This kind has no site, so two blanks hold the place of the number and keep the later columns
  // aligned.
  want.push_back(row("COCAT-POISON", "  ", "TEA", "H2O", "  0.6000E+01  0.0000E+00  0.1000E+01"));
  want.push_back(row("TDB-POLY", " 1", "C3-SEG", "TDB-SEG", "  0.7000E+01  0.0000E+00  0.1000E+01"));
  EXPECT_EQ(report(set), want);
  // Page control: the heading twice, then one line per row.
  const auto& pages = hostsim::page_control_calls();
  // Two calls for the heading and one for each of the seven rows. The count is asserted first
  // because the loop below tells the heading's calls from the rows' by index.
  ASSERT_EQ(pages.size(), 2u + 7u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i].lines, i < 2 ? 8 : 1);
    EXPECT_EQ(pages[i].new_page, 0);
    EXPECT_EQ(pages[i].kind, 3);
    EXPECT_EQ(pages[i].block, 77);
  }
}

// A monomer whose map entry is unset is keyed, and printed, as itself.
TEST_F(Report, AnUnsetSegmentPrintsTheMonomer) {
  components();
  polymers_record();
  auto zn = hostsim::ziegler_natta_set("ZN-MAP");
  zn.sites(kSites).catalyst("CAT1").monomer("C3H6").polymer("PP").declared(8, 1);
  zn.reaction(8, 1, "C3H6", "C3H6", Rate{3.0, 0.0, 1.0, 0.0});
  auto set = zn.pack();
  // The map is changed in the packed data, so the set has to be packed before this point.
  const i32 map = set.ipack_at(trv::kinetics::ziegler_natta_table().position(trv::kinetics::zn::kSegmentOfMonomer));
  // The map's start and the component number both count from 1, while the array counts from 0,
  // hence the 2: with a map starting at 1, component 1 is element 0.
  set.ipack_data()[map + comp("C3H6") - 2] = hostsim::config().imiss;
  auto want = title_and_heading("ZN-MAP");
  want.push_back(row("CHAT-MON", " 1", "C3H6", "C3H6", "  0.3000E+01  0.0000E+00  0.1000E+01"));
  EXPECT_EQ(report(set), want);
}

TEST_F(Report, WithoutPolymersRecordOnlyTheHeadingAndTheMessage) {
  components();
  auto zn = full_set();
  zn.reaction(1, 1, "CAT2", Rate{2.5, 1.0e7, 1.0, 0.0});
  const auto set = zn.pack();
  // An answer of 1 lets the message be printed; with 0 the check would still be recorded but
  // nothing printed.
  hostsim::set_message_policy([](const hostsim::CheckCall&) { return 1; });
  // The heading is out before the missing record is noticed. The reaction entered above has a
  // non-zero K0, so it would have given a row had the report gone on.
  EXPECT_EQ(report(set), title_and_heading("ZN-1"));
  ASSERT_EQ(hostsim::check_calls().size(), 1u);
  // The routine's name is blank-padded to eight characters, and the comparison includes the
  // blanks.
  EXPECT_EQ(hostsim::check_calls()[0].routine, "ZNRXWR  ");
  EXPECT_EQ(hostsim::check_calls()[0].cls, 3);
  EXPECT_EQ(hostsim::check_calls()[0].number, 1);
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  EXPECT_EQ(hostsim::printed_messages()[0].lines,
            std::vector<std::string>{"      POLYMER PARAGRAPH NOT FOUND; ZIEGLER-NATTA KINETICS REPORT BY-PASSED."});
}

}  // namespace
