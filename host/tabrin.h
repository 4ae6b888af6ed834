// tabrin: the host's report library.  Page control before a block of report
// lines, the line-printer plot, and the block header of summary-file
// records; the area TBR_RPT holds the page state (word 1 the current line on
// the page, word 4 the page length), which reports may read but never write.
// Every argument is passed by reference.
#pragma once

#include "host/plex.h"
#include "host/wendal.h"

extern "C" {
using trv_i32 = std::int32_t;

// Page control before `lines` report lines: the host starts a new page (with
// its page heading of the given kind) when new_page is 1 or when the lines
// do not fit on the current page.  `block` is the report block record,
// passed unchanged (reaction-set reports: WDL_RPTGLB word 2).
void TRV_CALL TBR_RPTHDR(const trv_i32& lines, const trv_i32& new_page, const trv_i32& kind,
                const trv_i32& block);

// The line-printer plot, 36 arguments: x values, y values (by curve, NP
// each), NP, seven option words, three curve symbols (one 4-character word
// each), the y-axis title (one character per word) and its word count, the
// x-axis title and its word count, the plot title and its word count, five
// (annotation, word count) pairs, two layout words, the output unit, two
// reserved words, the missing-value marker and a last reserved word.
void TRV_CALL TBR_PLEXEC(const double* x, const double* y, const trv_i32& np, const trv_i32& o1,
                const trv_i32& o2, const trv_i32& o3, const trv_i32& o4, const trv_i32& o5,
                const trv_i32& o6, const trv_i32& o7, const trv_i32& symbol1,
                const trv_i32& symbol2, const trv_i32& symbol3, const trv_i32* y_title,
                const trv_i32& ny_title, const trv_i32* x_title, const trv_i32& nx_title,
                const trv_i32* title, const trv_i32& ntitle, const void* note1,
                const trv_i32& nnote1, const void* note2, const trv_i32& nnote2,
                const void* note3, const trv_i32& nnote3, const void* note4,
                const trv_i32& nnote4, const void* note5, const trv_i32& nnote5,
                const trv_i32& width, const trv_i32& height, const trv_i32& unit,
                const trv_i32& r1, const trv_i32& r2, const double& missing,
                const trv_i32& r3);

// Block header of a summary-file record set: the object's identifier, the
// block's 8-character name (two words) and a qualifier.
void TRV_CALL TBR_SUMBHD(const trv_i32& id, const trv_i32* name, const trv_i32& qualifier);

// A value in the report's units: quantity code (22 temperature, 39
// activation energy, 59 pre-exponential factor), the value in the library's
// SI units, the converted value out, the label of the report units out
// (four 4-character words, 16 characters), an option word (the writers pass
// 0 or 11), the host's dummy argument (WDL_INITV word 3) and one real of
// scratch the host may overwrite.
void TRV_CALL TBR_RCONV1(const trv_i32& code, const double& value, double& converted, trv_i32* label,
                const trv_i32& option, const void* dummy, double* scratch);

// Page state: word 1 the current line, word 4 the page length.
TRV_HOST_AREA extern unsigned char TBR_RPT[];
}

namespace trv::host {
inline Area report_page_area() { return Area(TBR_RPT); }
inline i32 page_line() { return report_page_area().word(1); }
inline i32 page_length() { return report_page_area().word(4); }

// Quantity codes of the report-unit conversion.
enum ReportQuantity : i32 {
  kTemperatureQuantity = 22,
  kActivationEnergyQuantity = 39,
  kPreExponentialQuantity = 59,
};
// A value converted to the report's units, with the units' label: its
// first eight characters are label[0..1], all sixteen label[0..3].
struct ReportValue {
  double value;
  i32 label[4];
};
inline ReportValue report_units(i32 code, double value, i32 option) {
  ReportValue r{0.0, {0, 0, 0, 0}};
  double scratch = 0.0;
  TBR_RCONV1(code, value, r.value, r.label, option, dummy_argument(), &scratch);
  return r;
}
}  // namespace trv::host
