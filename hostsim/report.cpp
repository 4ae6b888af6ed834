// The emulated host's report library: page control (TBR_RPTHDR), the
// line-printer plot (TBR_PLEXEC), summary-file block headers (TBR_SUMBHD)
// and tokens (WDL_SUMOUT), the byte move (WDL_MVBYT) and the distribution
// request of a polymer (CVK_LOCATS).  See report.h for what each does.
#include "hostsim/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "host/corvik.h"
#include "host/tabrin.h"
#include "host/wendal.h"
#include "hostsim/state.h"
#include "runtime/units.h"

namespace hostsim {
namespace host = trv::host;
using detail::state;

namespace {

// Trailing blanks are dropped before the record goes out. For an empty or all-blank text
// find_last_not_of gives npos, npos + 1 wraps to 0, and erase(0) leaves a record of length zero.
void write_record(i32 unit, const std::string& text) {
  std::string t = text;
  t.erase(t.find_last_not_of(' ') + 1);
  RTL_WRITE_RECORD(unit, t.data(), static_cast<i32>(t.size()));
}

// Reads the words as raw characters, four to an i32, with no terminator expected, so the count
// alone decides where the text ends. A zero or negative count gives an empty string without
// touching the pointer.
std::string text_of(const void* words, i32 nchars) {
  if (nchars <= 0) return std::string();
  return std::string(static_cast<const char*>(words), static_cast<std::size_t>(nchars));
}

}  // namespace

namespace detail {
void count_report_line(i32 unit, const std::string& record) {
  // Records on other units leave the page position alone.
  if (unit != host::report_unit()) return;
  host::WordRef line = host::Area(TBR_RPT).word(1);
  line = record == kPageBreak ? 0 : line + 1;
}
}  // namespace detail

// ---------------------------------------------------------------------------
// Page control.

void set_page(i32 line, i32 length) {
  // Word 1 holds the lines already used on the page and word 4 the page length. A length of zero
  // or less turns off the overflow test in TBR_RPTHDR, leaving breaks to explicit requests.
  host::Area(TBR_RPT).word(1) = line;
  host::Area(TBR_RPT).word(4) = length;
}
i32 page_line() { return host::Area(TBR_RPT).word(1); }
i32 page_length() { return host::Area(TBR_RPT).word(4); }
const std::vector<PageControlCall>& page_control_calls() { return state().report.page_calls; }

std::string page_heading(i32 kind, int page) {
  const char* title = kind == 3    ? "REACTION DATA"
                      : kind == 15 ? "STEP-GROWTH REACTIONS"
                                   : "REPORT";
  char line[96];
  std::snprintf(line, sizeof line, " EMULATED HOST   %-24s KIND %3d   PAGE %4d", title,
                static_cast<int>(kind), page);
  return line;
}

void set_report_block(i32 block) { host::Area(WDL_RPTGLB).word(2) = block; }
void set_summary_option(i32 option) { host::Area(WDL_RPTGLB).word(12) = option; }
void set_summary_counters(i32 word2, i32 word3, i32 word4) {
  host::Area(WDL_SUMGLB).word(2) = word2;
  host::Area(WDL_SUMGLB).word(3) = word3;
  host::Area(WDL_SUMGLB).word(4) = word4;
}
i32 summary_counter(int word) { return host::Area(WDL_SUMGLB).word(word); }

const std::vector<PlotCall>& plot_calls() { return state().report.plots; }

const std::vector<UnitConversionCall>& unit_conversion_calls() { return state().report.conversions; }

namespace {
struct ReportUnit {
  i32 code;
  double scale, shift;  // report value = SI value · scale + shift
  const char* label;
};
// The shift is applied after the scale. For example 300 with code 22 becomes 26.85 C, 8368 with
// code 39 becomes 2 CAL/MOL, and 0.5 with code 59 becomes 1800 1/HR.
constexpr ReportUnit kReportUnits[] = {
    {22, 1.0, -273.15, "C"},
    {39, 1.0 / 4184.0, 0.0, "CAL/MOL"},
    {59, 3600.0, 0.0, "1/HR"},
};
const ReportUnit* unit_of_quantity(i32 code) {
  for (const auto& u : kReportUnits)
    if (u.code == code) return &u;
  return nullptr;
}
}  // namespace

// A code that is not in the table passes the value through unchanged, and report_unit_label then
// gives blanks.
double report_unit_value(i32 code, double value) {
  const ReportUnit* u = unit_of_quantity(code);
  return u ? value * u->scale + u->shift : value;
}
std::string report_unit_label(i32 code) {
  const ReportUnit* u = unit_of_quantity(code);
  std::string l = u ? u->label : "";
  // TBR_RCONV1 copies exactly 16 bytes of this string, so the padding must stay at 16.
  l.resize(16, ' ');
  return l;
}
const std::vector<std::string>& summary_tokens() { return state().report.tokens; }

std::string real_token(double v) {
  char b[48];
  // Seventeen significant digits are enough for a double to be read back from the token unchanged.
  std::snprintf(b, sizeof b, "real %.17g", v);
  return b;
}

// ---------------------------------------------------------------------------
// Distribution requests.

void distribution_request(i32 id, const std::vector<double>& lengths) {
  // An empty list of lengths allocates no list block, and 0 is stored in its place.
  i32 list = 0;
  if (!lengths.empty()) {
    const i32 n = static_cast<i32>(lengths.size());
    // The real part holds the count, a zero and then the lengths, hence n + 2. Lengths {10, 20}
    // are stored as 2, 0, 10, 20.
    list = alloc_mixed(1, n + 2);
    const BlockInfo* b = block(list);
    host::IB(b->li) = 1;
    host::B(b->lr) = n;  // real element 1: the number of lengths
    host::B(b->lr + 1) = 0.0;
    for (i32 j = 1; j <= n; ++j) host::B(b->lr + j + 1) = lengths[static_cast<std::size_t>(j - 1)];
  }
  const i32 l1 = alloc_ints(24);
  // The list block number goes in the last of the 24 words.
  host::IB(int_loc(l1) + 23) = list;
  // The map keeps the block number, which CVK_LOCATS turns into a location at each call. A second
  // request for the same id replaces the first.
  state().report.distribution_blocks[id] = l1;
}

// Builds a mixed block whose integers are n, then 1 to 4n, then the type, and returns a two-word
// block holding 1 and the mixed block's number. With n = 2 that is ten integers: 2, 1 to 8, and
// the type at offset 9. A negative n is stored as given but sized as 0, so the type follows it
// directly.
i32 distribution_type_block(i32 type, i32 n) {
  const i32 mixed = alloc_mixed(4 * std::max<i32>(n, 0) + 2, 1);
  const i32 li = block(mixed)->li;
  host::IB(li) = n;
  for (i32 k = 1; k <= 4 * n; ++k) host::IB(li + k) = k;
  host::IB(li + 4 * std::max<i32>(n, 0) + 1) = type;
  const i32 l = alloc_ints(2);
  host::IB(int_loc(l)) = 1;
  host::IB(int_loc(l) + 1) = mixed;
  return l;
}

bool write_unit_file(i32 unit, const std::string& path) {
  std::ofstream f(path);
  if (!f) return false;
  for (const auto& r : unit_lines(unit)) f << r << '\n';
  return static_cast<bool>(f);
}

// ---------------------------------------------------------------------------
// The plot.

namespace {

// With these sizes the last column (60) and last row (20) are multiples of the tick spacings, so
// the ticks end exactly at the frame.
constexpr int kDefaultWidth = 61, kDefaultHeight = 21;
constexpr int kTickRows = 5, kTickColumns = 20;
constexpr int kMargin = 14;  // title character, blank, 10-character tick value, blank, frame

std::string tick_value(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%10.3E", v);
  return b;
}

// Turns the curves into points in plot coordinates, finds the axis ranges, marks the points in a
// character grid and writes the framed page to p.unit. The ranges and the grid are left in p, so
// the stored call shows what was drawn.
void draw(PlotCall& p) {
  const int w = p.width, h = p.height;
  // The options array counts from 0, so options[1] is the caller's o2. Entries 1 and 2 select log
  // axes for x and y with -1, 3 and 4 keep zero from being forced into the x and y ranges with -1,
  // and 5 and 6 turn on the grid and the curve legend with 1.
  const bool log_x = p.options[1] == -1, log_y = p.options[2] == -1;
  struct Point {
    double u, v;
    char symbol;
  };
  std::vector<Point> pts;
  for (std::size_t k = 0; k < p.y.size(); ++k)
    for (i32 j = 0; j < p.np; ++j) {
      const double x = p.x[static_cast<std::size_t>(j)], y = p.y[k][static_cast<std::size_t>(j)];
      // The missing-value test uses the magnitude, so a large negative y is dropped too. Only that
      // point is lost, not the rest of its curve.
      if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(y) >= p.missing) continue;
      // Zero and negative values have no logarithm and cannot be placed on a log axis.
      if ((log_x && x <= 0) || (log_y && y <= 0)) continue;
      pts.push_back({log_x ? std::log10(x) : x, log_y ? std::log10(y) : y, p.symbols[k][0]});
    }
  // This 0 to 1 range stands when no point survives, so an empty frame is still printed.
  p.u_min = p.v_min = 0.0;
  p.u_max = p.v_max = 1.0;
  if (!pts.empty()) {
    p.u_min = p.u_max = pts[0].u;
    p.v_min = p.v_max = pts[0].v;
    for (const auto& q : pts) {
      p.u_min = std::min(p.u_min, q.u), p.u_max = std::max(p.u_max, q.u);
      p.v_min = std::min(p.v_min, q.v), p.v_max = std::max(p.v_max, q.v);
    }
    // Only the lower limit is pulled to zero: 5 to 10 becomes 0 to 10. Log axes are left out
    // because a coordinate of 0 there means the value 1.
    if (p.options[3] != -1 && !log_x) p.u_min = std::min(p.u_min, 0.0);
    if (p.options[4] != -1 && !log_y) p.v_min = std::min(p.v_min, 0.0);
  }
  // Rounds to the nearest column: over 0 to 10 with w = 61, u = 5 lands in column 30. When all
  // points share one u the range is zero, and column 0 is used to avoid dividing by it.
  auto column = [&](double u) {
    return p.u_max > p.u_min ? static_cast<int>(std::lround((u - p.u_min) / (p.u_max - p.u_min) * (w - 1))) : 0;
  };
  // Rows count downwards from the largest v, so the difference is taken from v_max.
  auto row = [&](double v) {
    return p.v_max > p.v_min ? static_cast<int>(std::lround((p.v_max - v) / (p.v_max - p.v_min) * (h - 1))) : 0;
  };
  p.area.assign(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), ' '));
  // The grid is laid down before the points so that symbols overwrite the dots.
  if (p.options[5] == 1)
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c)
        if (r % kTickRows == 0 || c % kTickColumns == 0) p.area[r][c] = '.';
  // Points are in curve order, so where curves share a cell the later curve's symbol shows.
  for (const auto& q : pts) p.area[static_cast<std::size_t>(row(q.v))][static_cast<std::size_t>(column(q.u))] = q.symbol;

  // The page image.
  const int total = kMargin + w + 1;
  auto centred = [&](const std::string& s) {
    // Text wider than the page gets no padding and is not cut.
    const int pad = std::max(0, (total - static_cast<int>(s.size())) / 2);
    return std::string(static_cast<std::size_t>(pad), ' ') + s;
  };
  std::vector<std::string> out;
  out.push_back(centred(p.title));
  out.push_back("");
  // The y title runs down the page one character per row. With h = 21, five characters occupy rows
  // 8 to 12; a title longer than h starts at row 0 and loses its tail.
  const int t0 = std::max(0, (h - static_cast<int>(p.y_title.size())) / 2);
  for (int r = 0; r < h; ++r) {
    std::string line(static_cast<std::size_t>(kMargin), ' ');
    const int k = r - t0;
    if (k >= 0 && k < static_cast<int>(p.y_title.size())) line[0] = p.y_title[static_cast<std::size_t>(k)];
    // The bottom row is labelled even when h - 1 is not a multiple of the tick spacing, so the
    // lower limit can be read.
    const bool tick = r % kTickRows == 0 || r == h - 1;
    if (tick) {
      // Inverse of the row mapping: for 0 to 10 with h = 21, row 5 is 7.5. The test on h avoids a
      // division by zero for a one-row plot.
      const double v = h > 1 ? p.v_max - (p.v_max - p.v_min) * r / (h - 1) : p.v_max;
      line.replace(2, 10, tick_value(log_y ? std::pow(10.0, v) : v));
    }
    line[kMargin - 1] = tick ? '+' : '|';
    out.push_back(line + p.area[static_cast<std::size_t>(r)] + '|');
  }
  std::string axis(static_cast<std::size_t>(total), '-');
  axis.replace(0, kMargin - 1, std::string(kMargin - 1, ' '));
  axis[kMargin - 1] = '+';
  axis[static_cast<std::size_t>(total - 1)] = '+';
  // The extra ten columns leave room for the last label, which extends past the right frame.
  std::string labels(static_cast<std::size_t>(total + 10), ' ');
  std::vector<int> ticks;
  for (int c = 0; c < w; c += kTickColumns) ticks.push_back(c);
  // The right end gets its own tick only if it is at least half a spacing from the previous one.
  // With w = 51 the ticks at 40 and 50 are ten columns apart, just enough for ten-character labels
  // to sit side by side.
  if ((w - 1) % kTickColumns >= kTickColumns / 2) ticks.push_back(w - 1);
  for (int c : ticks) {
    axis[static_cast<std::size_t>(kMargin + c)] = '+';
    const double u = w > 1 ? p.u_min + (p.u_max - p.u_min) * c / (w - 1) : p.u_min;
    labels.replace(static_cast<std::size_t>(kMargin + c - 5), 10, tick_value(log_x ? std::pow(10.0, u) : u));
  }
  out.push_back(axis);
  out.push_back(labels);
  out.push_back(centred(p.x_title));
  if (p.options[6] == 1)
    for (std::size_t k = 0; k < p.y.size(); ++k)
      out.push_back(std::string(kMargin, ' ') + p.symbols[k].substr(0, 1) + ": CURVE " + std::to_string(k + 1));
  for (const auto& line : out) write_record(p.unit, line);
}

}  // namespace

}  // namespace hostsim

using hostsim::i32;

extern "C" {

void TBR_RPTHDR(const i32& lines, const i32& new_page, const i32& kind, const i32& block) {
  auto& r = hostsim::state().report;
  // The line count is taken before any heading is written, so the log holds the position at the
  // time of the call.
  hostsim::PageControlCall c{lines, new_page, kind, block, hostsim::page_line(), false};
  if (lines < 0) hostsim::protocol_error("TBR_RPTHDR: line count " + std::to_string(lines));
  const i32 length = hostsim::page_length();
  // A block that exactly fills the page stays on it: with length 60 and 55 lines used, 5 more fit
  // and 6 cause a break.
  if (new_page == 1 || (length > 0 && c.line_before + lines > length)) {
    c.broke = true;
    const i32 unit = trv::host::report_unit();
    hostsim::write_record(unit, hostsim::kPageBreak);
    // The page number advances only here, on a break.
    hostsim::write_record(unit, hostsim::page_heading(kind, ++r.page));
    hostsim::write_record(unit, "");
  }
  r.page_calls.push_back(c);
}

void TBR_PLEXEC(const double* x, const double* y, const i32& np, const i32& o1, const i32& o2,
                const i32& o3, const i32& o4, const i32& o5, const i32& o6, const i32& o7,
                const i32& symbol1, const i32& symbol2, const i32& symbol3, const i32* y_title,
                const i32& ny_title, const i32* x_title, const i32& nx_title, const i32* title,
                const i32& ntitle, const void* note1, const i32& nnote1, const void* note2,
                const i32& nnote2, const void* note3, const i32& nnote3, const void* note4,
                const i32& nnote4, const void* note5, const i32& nnote5, const i32& width,
                const i32& height, const i32& unit, const i32& r1, const i32& r2,
                const double& missing, const i32& r3) {
  hostsim::PlotCall p;
  p.np = std::max<i32>(np, 0);
  const i32 opts[7] = {o1, o2, o3, o4, o5, o6, o7};
  std::copy(opts, opts + 7, p.options);
  // The count is held to 1 to 3 because there are three symbol arguments; p.options keeps the
  // value as passed.
  const int curves = std::clamp<i32>(o1, 1, 3);
  p.x.assign(x, x + p.np);
  // The curves lie one after another in y, np values each, so with np = 10 the second is y[10] to
  // y[19].
  for (int k = 0; k < curves; ++k) p.y.emplace_back(y + k * p.np, y + (k + 1) * p.np);
  const i32* symbols[3] = {&symbol1, &symbol2, &symbol3};
  for (int k = 0; k < 3; ++k) p.symbols[k] = hostsim::text_of(symbols[k], 4);
  for (i32 k = 0; k < ny_title; ++k) {
    p.y_title_word_text.push_back(hostsim::text_of(y_title + k, 4));
    // The y title carries one character per word, the first of its four, whereas the x title and
    // the title are packed four to a word.
    p.y_title += p.y_title_word_text.back()[0];
  }
  p.x_title = hostsim::text_of(x_title, 4 * nx_title);
  p.title = hostsim::text_of(title, 4 * ntitle);
  p.y_title_words = ny_title;
  p.x_title_words = nx_title;
  p.title_words = ntitle;
  const void* notes[5] = {note1, note2, note3, note4, note5};
  const i32 counts[5] = {nnote1, nnote2, nnote3, nnote4, nnote5};
  for (int k = 0; k < 5; ++k) {
    p.note_words[k] = counts[k];
    // Notes are recorded by word count and by whether the pointer is the dummy argument; their
    // text is neither read nor drawn.
    p.notes_are_dummy[k] = notes[k] == hostsim::dummy_argument();
  }
  p.width_argument = width;
  p.height_argument = height;
  p.width = width > 0 ? width : hostsim::kDefaultWidth;
  p.height = height > 0 ? height : hostsim::kDefaultHeight;
  p.unit = unit;
  p.reserved[0] = r1;
  p.reserved[1] = r2;
  p.reserved[2] = r3;
  p.missing = missing;
  // Drawing must come before the push, which moves p away and must take the ranges and grid along.
  hostsim::draw(p);
  hostsim::state().report.plots.push_back(std::move(p));
}

void TBR_RCONV1(const i32& code, const double& value, double& converted, i32* label,
                const i32& option, const void* dummy, double* scratch) {
  if (!hostsim::unit_of_quantity(code))
    hostsim::protocol_error("TBR_RCONV1: no report unit for quantity " + std::to_string(code));
  converted = hostsim::report_unit_value(code, value);
  const std::string l = hostsim::report_unit_label(code);
  // The caller's label needs room for 16 bytes, four words, and gets no terminator.
  std::memcpy(label, l.data(), 16);
  if (scratch) *scratch = value;
  hostsim::state().report.conversions.push_back(
      {code, value, converted, option, dummy == hostsim::dummy_argument()});
}

void TBR_SUMBHD(const i32& id, const i32* name, const i32& qualifier) {
  hostsim::state().report.tokens.push_back("header " + std::to_string(id) + " " +
                                           hostsim::text_of(name, 8) + " " +
                                           std::to_string(qualifier));
}

// The sign of n selects the kind of token: positive means n characters at value, 0 an integer at
// value or the missing-value code for "open", and -1 a double at array.
void WDL_SUMOUT(const i32& code, const i32& n, const void* value, const void* array) {
  std::string t;
  if (n > 0) {
    const std::string text = hostsim::text_of(value, n);
    // A single blank marks the beginning or end only with code 1 or 2; with another code it is an
    // ordinary keyword.
    if (n == 1 && text == " " && code == 1) t = "begin";
    else if (n == 1 && text == " " && code == 2) t = "end";
    else t = "keyword " + std::to_string(code) + " " + text;
  } else if (n == 0 && code == trv::host::imiss()) {
    t = "open";
  } else if (n == 0 && code == 0) {
    i32 v;
    std::memcpy(&v, value, sizeof v);
    t = "int " + std::to_string(v);
  } else if (n == -1 && code == 0) {
    double v;
    std::memcpy(&v, array, sizeof v);
    t = hostsim::real_token(v);
  } else {
    t = "token " + std::to_string(code) + " " + std::to_string(n);
    hostsim::protocol_error("WDL_SUMOUT: unknown token " + t);
  }
  hostsim::state().report.tokens.push_back(std::move(t));
}

void WDL_MVBYT(const void* from, const i32& nbytes, void* to) {
  // memmove allows the two ranges to overlap, and a zero or negative count copies nothing.
  if (nbytes > 0) std::memmove(to, from, static_cast<std::size_t>(nbytes));
}

void CVK_LOCATS(const i32* id, i32& l1, i32& l2, i32& l3, i32& l4) {
  auto& blocks = hostsim::state().report.distribution_blocks;
  auto it = blocks.find(*id);
  if (it == blocks.end()) {
    hostsim::protocol_error("CVK_LOCATS: no distribution request for " + std::to_string(*id));
    // Registers an empty request so that the second lookup succeeds and l1 still points at a real
    // block, whose list word is 0.
    hostsim::distribution_request(*id, {});
    it = blocks.find(*id);
  }
  l1 = hostsim::int_loc(it->second);
  l2 = l3 = l4 = 0;
}

}  // extern "C"
