// The emulated host's report library: page control, the line-printer plot,
// summary-file tokens and block headers, and the report settings the
// library reads (report block record, summary option and counters, the
// polymer's distribution request).
//
// Page state lives where the library's reports read it: TBR_RPT word 1 is
// the current line on the page, word 4 the page length.  The current line
// counts the records written on the report unit (WDL_FLES word 14): every
// record adds a line, a page-break record (a single form feed) starts the
// page again at line 0.  TBR_RPTHDR(n, flag, kind, block) breaks the page
// when flag is 1 or when the n lines do not fit (line + n > length, for a
// positive length) and writes the page heading of its kind: the heading
// line and a blank line.
//
// The plot (TBR_PLEXEC) is recorded decoded and drawn on the unit of its
// argument 32.  Its option words mean, here:
//   4 (o1)  number of curves: y holds o1 columns of NP values (at least 1,
//           at most 3);
//   5 (o2)  x axis: -1 logarithmic (base 10; points with x <= 0 are left
//           out), anything else linear;
//   6 (o3)  y axis: -1 logarithmic, anything else linear;
//   7 (o4)  x range: -1 from the smallest to the largest x plotted, else
//           from 0 (or the smallest x when it is negative) to the largest;
//   8 (o5)  y range: -1 from the data, else from 0 as for x;
//   9 (o6)  grid: 1 dots at the tick lines, anything else none;
//   10 (o7) legend: 1 a line naming each curve's symbol, anything else none.
// Arguments 30 and 31 are the plot area's width in columns and height in
// lines (0: 61 and 21); arguments 33, 34 and 36 are not read; y values whose
// magnitude is at least argument 35 (the missing marker) are not plotted.
// Tick values (E10.3 as C prints it) mark every 5th row and the last, and
// every 20th column (and the last when it is 10 or more beyond).
// A point goes to column round((u - u_min)/(u_max - u_min)·(width - 1)) and
// to row round((v_max - v)/(v_max - v_min)·(height - 1)) from the top of the
// plot area, u and v being x and y or their logarithms; equal bounds put
// every point in column (or row) 0.  Where points of two curves meet, the
// later curve's symbol shows.
//
//   CHAIN LENGTH DISTRIBUTION                 <- title, centred
//
//   W  2.000E-01 +.........A.........+        <- y tick values every 5 rows
//   E            |      A     A      |
//   ...
//              1.000E+00   1.000E+02          <- x tick values every 20 columns
//                     DPN                     <- x title, centred
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"

namespace hostsim {

// ---------------------------------------------------------------------------
// Page control.

// The page state: current line (TBR_RPT word 1) and page length (word 4).
// Lines written after this count on from `line`.  reset() gives line 0 and
// page length 60.
void set_page(i32 line, i32 length);
i32 page_line();
i32 page_length();

struct PageControlCall {
  i32 lines = 0, new_page = 0, kind = 0, block = 0;
  i32 line_before = 0;  // the current line when the call came
  bool broke = false;   // a new page was started
};
const std::vector<PageControlCall>& page_control_calls();
// The page-break record and the heading line the emulated host writes.
inline const std::string kPageBreak = "\f";
std::string page_heading(i32 kind, int page);

// ---------------------------------------------------------------------------
// Report settings: WDL_RPTGLB word 2 (the report block record handed to the
// page control) and word 12 (summary-file option), WDL_SUMGLB words 2 to 4
// (the summary file's record-set counters).
void set_report_block(i32 block);
void set_summary_option(i32 option);
void set_summary_counters(i32 word2, i32 word3, i32 word4);
i32 summary_counter(int word);  // WDL_SUMGLB word 2, 3 or 4

// ---------------------------------------------------------------------------
// Report units (TBR_RCONV1).  Every quantity the library converts has a
// report unit other than its SI unit, so that a report shows whether a
// value went through the conversion:
//   22 temperature              K       -> C        (T - 273.15)
//   39 activation energy        J/kmol  -> CAL/MOL  (E / 4184)
//   59 pre-exponential factor   1/s     -> 1/HR     (k0 · 3600)
// The label is 16 characters, blank-padded.  Another code is a protocol
// error (the value is passed through, the label blank).
struct UnitConversionCall {
  i32 code = 0;
  double value = 0.0, converted = 0.0;
  i32 option = 0;
  bool dummy = false;  // argument 6 was WDL_INITV word 3
};
const std::vector<UnitConversionCall>& unit_conversion_calls();
// The conversion and label of a code, as TBR_RCONV1 gives them.
double report_unit_value(i32 code, double value);
std::string report_unit_label(i32 code);  // 16 characters

// ---------------------------------------------------------------------------
// Plots.

struct PlotCall {
  std::vector<double> x;                 // NP values
  std::vector<std::vector<double>> y;    // per curve, NP values
  i32 np = 0;
  i32 options[7] = {};                   // arguments 4 to 10
  std::string symbols[3];                // 4 characters each
  std::string y_title, x_title, title;   // as text (y: first byte of each word)
  std::vector<std::string> y_title_word_text;  // each y-title word as its 4 characters
  i32 y_title_words = 0, x_title_words = 0, title_words = 0;
  i32 note_words[5] = {};                // the counts of the five annotation pairs
  bool notes_are_dummy[5] = {};          // the annotation argument is WDL_INITV word 3
  i32 width_argument = 0, height_argument = 0;  // arguments 30 and 31 as given
  i32 width = 0, height = 0, unit = 0;           // the plot area drawn, and the unit
  i32 reserved[3] = {};                  // arguments 33, 34, 36
  double missing = 0.0;
  // The plot area as drawn: `height` rows of `width` characters, row 0 at
  // the top (blank, or a curve symbol's first character, or '.' on a grid).
  std::vector<std::string> area;
  double u_min = 0, u_max = 0, v_min = 0, v_max = 0;  // the axes' ranges (logs when logarithmic)
};
const std::vector<PlotCall>& plot_calls();

// ---------------------------------------------------------------------------
// Summary file: every WDL_SUMOUT token and TBR_SUMBHD header in order, as
// text: "open", "keyword <code> <text>", "int <value>", "real <value %.17g>",
// "begin", "end", "header <id> <name, 8 characters> <qualifier>"; a token
// the decoding does not know is "token <code> <n>".
const std::vector<std::string>& summary_tokens();
std::string real_token(double v);  // "real <v>" exactly as recorded

// ---------------------------------------------------------------------------
// Chain-length distributions.

// The polymer's distribution request: CVK_LOCATS(id, L1, L2, L3, L4) gives
// L1, the location of an integer block whose word 23 labels the user's
// chain-length list, a mixed block with the lengths from real element 3
// (element 1 their number, element 2 zero).  Without lengths word 23 is 0.
void distribution_request(i32 id, const std::vector<double>& lengths);
// Label of an integer block whose word 1 labels a mixed block holding n,
// n entries of four words and then the distribution type (TRV_CSDCALC
// argument 10).
i32 distribution_type_block(i32 type, i32 n = 1);

// ---------------------------------------------------------------------------
// Writes every record of a unit to a file, one line each; false when the
// file cannot be written.
bool write_unit_file(i32 unit, const std::string& path);

}  // namespace hostsim
