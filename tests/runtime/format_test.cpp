// The formatter against the host runtime's own rendering: the shared
// reference table (one value under one edit descriptor) and whole-record
// cases covering positioning, literals, groups, reversion and exhaustion.
#include "runtime/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"

namespace {

using trv::rt::format_records;
using trv::rt::Item;

// One record of `width` characters.
template <class... A>
std::string one(int width, std::string_view format, const A&... a) {
  // The record starts out as '#' characters, so a position the formatter fails to write shows up
  // in the comparison instead of passing for a blank.
  std::string out(static_cast<std::size_t>(width), '#');
  const int n = format_records(out.data(), width, 1, format, a...);
  EXPECT_EQ(n, 1) << format;
  return out;
}

// Records as a unit receives them (no blank fill beyond the last character).
template <class... A>
std::vector<std::string> unit(std::string_view format, const A&... a) {
  // Records of successive writes to a unit accumulate in the simulated host, so the reset must
  // come first; otherwise the result would include lines from earlier calls.
  hostsim::reset();
  trv::rt::write(42, format, a...);
  return hostsim::unit_lines(42);
}

struct Row {
  std::string format, value, expected;
  // One-based line of the table file, kept only for the failure text.
  int line;
};

// A data row is format, tab, value, tab, then the expected text between two bars, which keep its
// leading and trailing blanks visible. A missing file yields an empty vector, and the caller's
// size assertion then ends the test.
std::vector<Row> reference_rows() {
  std::ifstream in(TARVIK_TEST_DATA_DIR "/fortran-edit-reference.tsv");
  EXPECT_TRUE(in.good()) << "reference table not found under " TARVIK_TEST_DATA_DIR;
  std::vector<Row> rows;
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // Counted before blank and '#' lines are skipped, so the number matches the position in the
    // file.
    ++n;
    if (line.empty() || line[0] == '#') continue;
    const auto t1 = line.find('\t');
    const auto t2 = line.find('\t', t1 + 1);
    const auto bar1 = line.find('|', t2);
    // Searching from the right lets the expected text itself contain a bar. A row with a single
    // bar gives bar2 equal to bar1 and fails the check below.
    const auto bar2 = line.rfind('|');
    EXPECT_TRUE(t1 != std::string::npos && t2 != std::string::npos && bar2 > bar1) << line;
    rows.push_back(Row{line.substr(0, t1), line.substr(t1 + 1, t2 - t1 - 1),
                       line.substr(bar1 + 1, bar2 - bar1 - 1), n});
  }
  return rows;
}

TEST(FormatReference, EveryRowOfTheReferenceTableRendersAsTheRuntimeDoes) {
  const auto rows = reference_rows();
  // Without this floor an empty or truncated table would pass, because the loop would have little
  // or nothing to compare.
  ASSERT_GT(rows.size(), 400u);
  for (const Row& r : rows) {
    const bool integer = r.format.find('I') != std::string::npos;
    // The expected text also fixes the record width, so a row needs no separate width column and
    // its padding blanks are compared too.
    const int w = static_cast<int>(r.expected.size());
    std::string got;
    // The item is built by hand so that the parsed value reaches the formatter as an integer; a
    // real row passes a plain double instead.
    if (integer) got = one(w, r.format, Item{Item::Kind::Int, std::strtoll(r.value.c_str(), nullptr, 10), 0.0, nullptr, 0});
    else got = one(w, r.format, std::strtod(r.value.c_str(), nullptr));
    EXPECT_EQ(got, r.expected) << "line " << r.line << ": " << r.format << " of " << r.value;
  }
}

// Cases produced with gfortran 12 on this machine, one value per field.
struct Case {
  const char* format;
  double value;
  // Its length is also the width of the record rendered for the case, so padding blanks must be
  // written out in full.
  const char* expected;
};

// Ties are decided on the exact binary value: 2.5 under F4.0 gives 2., and 0.125 under F5.2 gives
// 0.12. The zero before the point is given up only when the field is one short: 0.5 fits F4.3 as
// .500, while -0.5 needs five characters and becomes asterisks. A negative value that rounds to
// zero keeps its sign.
TEST(FormatReals, FixedEditingRoundsTiesToEvenAndDropsTheLeadingZeroWhenTight) {
  const Case cases[] = {
      {"F3.0", 0.5, " 0."},         {"F4.0", 1.5, "  2."},      {"F4.0", 2.5, "  2."},
      {"F4.0", 0.4, "  0."},        {"F2.0", 0.4, "0."},        {"F4.3", 0.5, ".500"},
      {"F5.3", -0.5, "-.500"},      {"F4.3", -0.5, "****"},     {"F3.1", 0.04, "0.0"},
      {"F5.2", 0.125, " 0.12"},     {"F10.4", 1e-5, "    0.0000"}, {"F6.1", -0.04, "  -0.0"},
      {"F5.1", -0.04, " -0.0"},     {"F25.20", 0.1, "   0.10000000000000000555"},
      {"F10.4", 123456.7, "**********"}, {"F10.4", 12345.67, "12345.6700"},
      {"F10.4", -2345.67, "-2345.6700"}, {"F10.4", -12345.67, "**********"},
      {"F10.3", 1e300, "**********"}, {"F0.2", 0.5, ".50"},    {"F0.2", -12.375, "-12.38"},
      {"1PF8.2", 30.5, "  305.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(one(static_cast<int>(std::string(c.expected).size()), c.format, c.value), c.expected) << c.format << " of " << c.value;
}

// Rounding can carry into the exponent: 9.99996e98 becomes 0.1000 with exponent 100, and three
// digits leave no room for the letter, giving 0.1000+100. An explicit exponent width such as E3
// keeps the letter. A scale factor moves the point and adjusts the exponent, so 2P turns 30.5 into
// 30.500E+00 with the same value.
TEST(FormatReals, ExponentFormsKeepTheirDigitsAndDropTheLetterBeyondTwoDigits) {
  const Case cases[] = {
      {"E9.2", 30.5, " 0.30E+02"},          {"E8.2", 30.5, "0.30E+02"},
      {"E7.2", 30.5, ".30E+02"},            {"E6.2", 30.5, "******"},
      {"E10.4", 1e99, "0.1000+100"},        {"E10.4", 9.99996e98, "0.1000+100"},
      {"E10.4", 9.99996e-100, "0.1000E-98"}, {"E10.3", 1e-308, " 0.100-307"},
      {"E12.4E3", 30.5, " 0.3050E+002"},    {"E10.3E1", 30.5, "  0.305E+2"},
      {"E12.4E4", 1e-300, "0.1000E-0299"},  {"-1PE12.4", 30.5, "  0.0305E+03"},
      {"2PE12.4", 30.5, "  30.500E+00"},    {"5PE12.4", 30.5, "  30500.E-03"},
      {"ES10.2", 0.0, "  0.00E+00"},        {"E10.4", 1.23456e100, "0.1235+101"},
  };
  for (const Case& c : cases) EXPECT_EQ(one(static_cast<int>(std::string(c.expected).size()), c.format, c.value), c.expected) << c.format << " of " << c.value;
}

// The form is chosen from the rounded value. With three digits 999.4 stays 999. followed by four
// blanks, but 999.5 rounds to 1000 and switches to 0.100E+04. The four blanks count against the
// width: G7.3 leaves three positions for -250., which needs five, so the whole field is filled
// with asterisks.
TEST(FormatReals, GeneralEditingSwitchesFormsAtTheRuntimesThresholds) {
  const Case cases[] = {
      {"G6.3", -250.0, "******"},        {"G7.3", -250.0, "*******"},
      {"G5.1", 1.0, "*****"},            {"G10.3", 0.09995, " 0.999E-01"},
      {"G10.3", 0.0999, " 0.999E-01"},   {"G10.3", 999.4, "  999.    "},
      {"G10.3", 999.5, " 0.100E+04"},    {"G10.3", 999.6, " 0.100E+04"},
      {"G10.3", 0.1, " 0.100    "},      {"G9.3", 1.0, " 1.00    "},
      {"G10.1", 30.5, "   0.3E+02"},     {"G10.1", 9.5, "   0.1E+02"},
      {"G10.1", 0.95, "    1.    "},     {"G10.2", 99.5, "  0.10E+03"},
      {"G10.3", 0.0, "  0.00    "},      {"G10.3", -0.0, " -0.00    "},
      {"G8.3", 0.0, "0.00    "},         {"G4.3", 0.0, "****"},
      {"G5.3", 0.0, "*****"},            {"G12.5", 99999.4, "  99999.    "},
      {"G12.5", 99999.5, " 0.10000E+06"}, {"G12.5", 99999.6, " 0.10000E+06"},
      {"G12.5", 0.099999, " 0.99999E-01"}, {"G12.5", 0.0999995, " 0.10000    "},
      {"G11.4", 1234.5, "  1234.    "},  {"G11.4", 1233.5, "  1234.    "},
      {"G11.4", 0.1, " 0.1000    "},     {"G11.4", -0.12345, "-0.1235    "},
      {"G10.3", 1e300, " 0.100+301"},    {"2PG12.4", 30.5, "   30.50    "},
  };
  for (const Case& c : cases) EXPECT_EQ(one(static_cast<int>(std::string(c.expected).size()), c.format, c.value), c.expected) << c.format << " of " << c.value;
}

TEST(FormatReals, NaNAndInfinityTakeTheFormTheWidthAllows) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"F8.3", inf, "Infinity"},  {"F8.3", -inf, "    -Inf"}, {"F2.1", inf, "**"},
      {"F3.1", inf, "Inf"},       {"F4.1", -inf, "-Inf"},     {"F9.1", -inf, "-Infinity"},
      {"F2.1", nan, "**"},        {"E4.1", inf, " Inf"},      {"E3.1", inf, "Inf"},
      {"E7.1", -inf, "   -Inf"},  {"SP F5.1", inf, " +Inf"},  {"SP F9.1", inf, "+Infinity"},
      {"SP F4.1", nan, " NaN"},   {"SP G10.3", inf, " +Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(one(static_cast<int>(std::string(c.expected).size()), c.format, c.value), c.expected) << c.format << " of " << c.value;
}

TEST(FormatIntegers, MinimumDigitsSignsAndOverflow) {
  // I3.0 prints zero as three blanks, since no digit is required, while I0 prints it as a single
  // 0. The fields take 19 characters and the record is blank-filled to 24.
  EXPECT_EQ(one(24, "I5.3 I5.3 I3.0 I0 1X I0", 7, -7, 0, -123, 0), "  007 -007   -123 0     ");
  // -1 needs two characters and overflows I1. The last value fills I11 exactly, and its magnitude
  // does not fit in a 32-bit integer.
  EXPECT_EQ(one(15, "I1 I1 I2 I11", 0, -1, -9, std::numeric_limits<std::int32_t>::min()),
            "0*-9-2147483648");
  // For an integer item G12.5 acts as I12; the digits part is ignored.
  EXPECT_EQ(one(12, "G12.5", 5), "           5");
  // The 20-character record ends inside the E11.4 field, so the expected text stops one digit
  // short of E+01.
  EXPECT_EQ(one(20, "SP I4 F6.2 E11.4 SS I4 S I4", 5, 1.5, 1.5, 5, 5).substr(0, 20), "  +5 +1.50+0.1500E+0");
  EXPECT_EQ(one(4, "L3 L1", -1, 0), "  TF");
  // A real under I is a mismatch, shown rather than guessed.
  EXPECT_EQ(one(4, "I4", 2.0), "****");
}

TEST(FormatCharacters, AwTakesTheLeftmostCharactersOrRightJustifies) {
  // A without a width takes the item's own length, so the fields are 3, 6 and 2 characters wide.
  EXPECT_EQ(one(11, "A3 A6 A", "abcde", "abc", "xy"), "abc   abcxy");
  EXPECT_EQ(one(15, "G12.5 G3.5", "abc", "abcd"), "         abcabc");
  const std::int32_t id[2] = {0x20595453, 0x20202020};  // "STY     "
  // Four quotes in a row are a literal holding one quote. The single identifier feeds both A4
  // fields, four characters each, and two blanks fill the record.
  EXPECT_EQ(one(12, "\"\"\"\" 2A4 \"\"\"\"", trv::rt::Ident8{id}), "\"STY     \"  ");
}

TEST(FormatLayout, LiteralsPositioningAndRecords) {
  // Positioning alone writes nothing, so the trailing 5X leaves no blanks in the record.
  EXPECT_EQ(unit("A, 5X", "ab"), std::vector<std::string>{"ab"});
  // Moving back does not erase: T3 overwrites only the c, and the X in column 10 stays. The gap
  // skipped by T10 becomes blanks.
  EXPECT_EQ(unit("(A,T10,A,T3,A)", "abcdef", "X", "Y"), std::vector<std::string>{"abYdef   X"});
  EXPECT_EQ(unit("(A,TL2,A,TR3,A)", "abcdef", "X", "Y"), std::vector<std::string>{"abcdXf  Y"});
  EXPECT_EQ(unit("(\"|\",3X,\"|\",T1,\"Z\",T20,\"|\")"),
            std::vector<std::string>{"Z   |              |"});
  // A left move past the start stops at column 1: after abc the position is column 8, and TL10
  // would go below it.
  EXPECT_EQ(unit("(T5,\"abc\",TL10,\"X\")"), std::vector<std::string>{"X   abc"});
  // A doubled delimiter stands for one character only inside its own kind of quotes, so the two
  // apostrophes in the double-quoted it''s both remain.
  EXPECT_EQ(unit("(\"it''s\",1X,'say \"hi\"',1X,\"a\"\"b\",1X,'don''t',1X,3Habc)"),
            std::vector<std::string>{"it''s say \"hi\" a\"b don't abc"});
  // Each slash ends a record, so a leading one leaves an empty record before the text and a
  // trailing one leaves an empty record after it.
  EXPECT_EQ(unit("(/,\"x\",/)"), (std::vector<std::string>{"", "x", ""}));
  EXPECT_EQ(unit("(I3)"), std::vector<std::string>{""});
  EXPECT_EQ(unit("2/ \"z\""), (std::vector<std::string>{"", "", "z"}));
}

TEST(FormatLayout, ExhaustedItemsStopAtTheNextDataDescriptor) {
  // Literals after the last item are still written until a descriptor needs a value: b appears,
  // the second I3 stops the format, and c is not reached. A colon, as in the next case, stops it
  // before b.
  EXPECT_EQ(unit("(\"a\",I3,\"b\",I3,\"c\")", 1), std::vector<std::string>{"a  1b"});
  EXPECT_EQ(unit("(\"a\",I3,:,\"b\",I3,\"c\")", 1), std::vector<std::string>{"a  1"});
  EXPECT_EQ(unit("(\"x\",I3,/,\"y\",I3)", 1), (std::vector<std::string>{"x  1", "y"}));
  EXPECT_EQ(unit("(A4,A4)", "abcd"), std::vector<std::string>{"abcd"});
  EXPECT_EQ(unit("(3(I2,\"-\"))", 1), std::vector<std::string>{" 1-"});
}

TEST(FormatLayout, ReversionRestartsAtTheLastTopLevelGroupWithItsCount) {
  // The group restarts with its repeat count, so every full record takes two items. The fifth item
  // ends the output before end is reached.
  EXPECT_EQ(unit("(2(I3,1X),\"end\")", 1, 2, 3, 4, 5),
            (std::vector<std::string>{"  1   2 end", "  3   4 end", "  5"}));
  // Only the group is repeated, so I3 applies to the first item alone; later records start at 1X.
  EXPECT_EQ(unit("(I3,2(1X,I2))", 1, 2, 3, 4, 5, 6, 7),
            (std::vector<std::string>{"  1  2  3", "  4  5", "  6  7"}));
  EXPECT_EQ(unit("(2I3)", 1, 2, 3, 4, 5), (std::vector<std::string>{"  1  2", "  3  4", "  5"}));
  // What follows the group is repeated as well, so the slash and q recur. The final opening
  // parenthesis is written before I1 finds no item left.
  EXPECT_EQ(unit("(1X,2(\"(\",I1,\")\"),/,\"q\")", 1, 2, 3, 4, 5),
            (std::vector<std::string>{" (1)(2)", "q", "(3)(4)", "q", "(5)("}));
  EXPECT_EQ(unit("(I3,(I3,I4),\"e\")", 1, 2, 3, 4, 5, 6, 7),
            (std::vector<std::string>{"  1  2   3e", "  4   5e", "  6   7e"}));
  // A format without data descriptors writes its record once.
  EXPECT_EQ(unit("\"only\"", 1), std::vector<std::string>{"only"});
}

TEST(FormatRecords, RenderFillsFixedWidthRecordsAndStopsAtTheLimit) {
  // Room for three records with a limit of two leaves the last ten characters as a guard.
  char buf[3 * 10];
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(format_records(buf, 10, 2, "\"a\" / \"b\" / \"c\""), 2);
  EXPECT_EQ(std::string(buf, 20), "a         b         ");
  EXPECT_EQ(std::string(buf + 20, 10), "##########");  // beyond the limit: untouched
  // Characters beyond the record width are dropped.
  EXPECT_EQ(format_records(buf, 10, 1, "\"0123456789ABC\""), 1);
  EXPECT_EQ(std::string(buf, 10), "0123456789");
  // A call limited to one record must not disturb the second, which still holds the text of the
  // earlier call.
  EXPECT_EQ(std::string(buf + 10, 10), "b         ");
}

TEST(FormatSyntax, MessageLayoutsAreWellFormedAndFaultsAreLocated) {
  const char* good[] = {
      "6X \"PREDICTED LOG ACTIVITY COEFFICIENT (\" E10.4 \") IS BELOW\" / 6X \"MINIMUM ALLOWED "
      "VALUE (\" E10.4 \") FOR COMPONENT \"\"\" 2A4 \"\"\".\" / 6X \"MINIMUM VALUE.\"",
      "(/, 3X, \"RATE PARAMETERS:\", /, /, 6X, \"REACTION    \", 1X, \"SITE\")",
      "6X \"    \"\"\" 2A4 \"\"\" - \"\"\" 2A4 \"\"\".\"",
      "6X \"USER REACTION (\" I4 \") DOES NOT BALANCE.  DIFFERENCE= \" E10.4 \".\"",
      "6X 12A1 2X I2 2X 2A4 1X 2A4 1X E11.4 1X E11.4 1X E11.4",
      "(1X,2(\"(\",I1,\")\"),/,\"q\")",
  };
  // The result is -1 for a well-formed format, otherwise the zero-based offset of the fault. These
  // layouts show that blanks may separate descriptors and that the outer parentheses are optional.
  for (const char* f : good) EXPECT_EQ(trv::rt::format_error(f), -1) << f;
  // An unclosed literal is located at its opening quote, not at the end of the text.
  EXPECT_EQ(trv::rt::format_error("6X \"open"), 3);
  EXPECT_EQ(trv::rt::format_error("I3 Q4"), 3);
  EXPECT_EQ(trv::rt::format_error("F6 I3"), 0);
  // A missing parenthesis is reported at offset 4, just past the last character.
  EXPECT_EQ(trv::rt::format_error("2(I3"), 4);
  EXPECT_EQ(trv::rt::format_error("I3)"), 2);
}

}  // namespace

namespace {

// Extreme and malformed formats stay inside the records they are given.
TEST(FormatRecords, ExtremeAndMalformedFormatsStayInsideTheirRecords) {
  const char* formats[] = {
      "F999.500",     "1000000P F5.2", "-1000000P E12.4", "I300.299",  "E300.290E9",
      "G300.299",     "A999",          "T999999 \"x\"",   "TL999999 \"x\"", "9(9(9(9(9(9(9(9(9(I1)))))))))",
      "\"unterminated", "(((",          ")))",             "99999/",    "I",
      "F5.",          "E10.4E",        "ES",              "2",         "-3",
      "300HABC",      ":",             "SP SS S BN BZ",   "5P 3(F20.15 E30.20 G25.18)",
  };
  for (const char* f : formats) {
    // Four records of 40 characters take 160 bytes; the 16 bytes after them must still be '#' when
    // the call returns.
    char buf[4 * 40 + 16];
    std::memset(buf, '#', sizeof buf);
    // Reals, integers and text are mixed so that descriptors also meet items of the wrong type.
    // The record count is checked only for range, since these formats have no agreed output.
    const int n = format_records(buf, 40, 4, f, 1.0e250, -2, 3.5, "abc", 1.0e-300, 7);
    EXPECT_GE(n, 0) << f;
    EXPECT_LE(n, 4) << f;
    EXPECT_EQ(std::string(buf + 160, 16), std::string(16, '#')) << f;
    hostsim::reset();
    trv::rt::write(9, f, 1.0e250, -2, 3.5, "abc");
    // Unit records have no caller-supplied width, so far tab positions and huge repeat counts are
    // held by the 1024-character cap.
    for (const auto& line : hostsim::unit_lines(9)) EXPECT_LE(line.size(), 1024u) << f;
  }
}

TEST(FormatListDirected, ACharacterItemFollowsOneBlankAndNoItemIsAnEmptyRecord) {
  hostsim::reset();
  trv::rt::write_empty_record(11);
  trv::rt::write_list(11, "RATE CONSTANT POINTERS AND VALUES ");
  trv::rt::write_list(11, "");
  EXPECT_EQ(hostsim::unit_lines(11),
            (std::vector<std::string>{"", " RATE CONSTANT POINTERS AND VALUES ", " "}));
  // One leading blank and 2000 characters make 2001, which is cut to a single record of 1024
  // rather than continued on a second.
  const std::string wide(2000, 'x');
  trv::rt::write_list(12, wide);
  ASSERT_EQ(hostsim::unit_lines(12).size(), 1u);
  EXPECT_EQ(hostsim::unit_lines(12)[0].size(), 1024u);
}

}  // namespace
