// The formatter.  A format is interpreted token by token at each call, with
// a small fixed stack for repeat groups: nothing is allocated, nothing is
// cached between calls.
//
// Numbers follow the host runtime's conventions (those of gfortran):
//  - digits come from snprintf, which rounds the exact binary value to the
//    nearest decimal, ties to even;
//  - the optional leading zero of F and E fields ("0.3050E+02") is written
//    only when the field has room for it ("-.2500E+03");
//  - exponents beyond two digits drop the letter ("0.1235+101");
//  - a field that cannot hold its value is filled with asterisks;
//  - NaN is "NaN", infinities "Infinity" or "Inf" (signed when negative or
//    under SP) as the width allows;
//  - G chooses between the F and E forms with the runtime's floating-point
//    thresholds 10^(k-1)·(1 - 0.5·10^-d), which is what decides the cases
//    right at a boundary (G10.1 of 0.95 is "1.").
#include "runtime/format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "runtime/units.h"

namespace trv::rt {
namespace {

constexpr int kMaxField = 256;    // widest field edited; wider ones are clipped

// The C library's conversion of m with prec digits into buf.  On Windows it
// is the system C library's own _snprintf: the C99 replacement of the
// toolchain registers an exit handler, takes a lock and may allocate, none
// of which a library loaded into the host may do.  Its exponents have three
// digits, which the parsing below takes as it takes two.
void c_convert(char* buf, std::size_t size, const char* conversion, int prec, double m) {
#if defined(_WIN32)
  _snprintf(buf, size, conversion, prec, m);
  buf[size - 1] = 0;
#else
  std::snprintf(buf, size, conversion, prec, m);
#endif
}
constexpr int kMaxDepth = 8;      // nesting of repeat groups
constexpr int kUnitRecord = 1024; // longest record written onto a unit

// ---------------------------------------------------------------------------
// Tokens of a format.

enum class Tok : std::uint8_t {
  End,
  Error,
  Literal,    // quoted text (doubled quotes inside) or nH text (raw)
  Slash,      // rep times
  Colon,
  Open,       // rep = group repeat count
  Close,
  Skip,       // nX, TRn: w = n
  Tab,        // Tn: w = n
  TabLeft,    // TLn
  Scale,      // kP: rep = k
  SignPlus,   // SP
  SignNormal, // S, SS
  Nop,        // BN, BZ
  Int,        // Iw[.m]
  Fixed,      // Fw.d
  Exp,        // Ew.d[Ee]
  Sci,        // ESw.d[Ee]
  General,    // Gw.d[Ee]
  Chars,      // A[w]
  Logical,    // Lw
};

struct Token {
  Tok kind = Tok::End;
  int rep = 1;
  int w = 0;
  int d = 0;
  int e = -1;      // exponent digits, -1 when not given; m of Iw.m
  bool has_w = false;
  bool raw = false;  // literal without quote doubling (Hollerith)
  int start = 0;     // offset where the token (with its count) begins
  int lit_begin = 0, lit_end = 0;
  char quote = 0;
};

constexpr char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads an unsigned number at s[i]; false when there is none.
bool number(std::string_view s, int& i, int end, int& v) {
  if (i >= end || !is_digit(s[i])) return false;
  long long x = 0;
  while (i < end && is_digit(s[i])) {
    x = x * 10 + (s[i] - '0');
    if (x > 1000000) x = 1000000;
    ++i;
  }
  v = static_cast<int>(x);
  return true;
}

// w.d with an optional Ee (for E, ES, G).
bool width_decimals(std::string_view s, int& i, int end, Token& t, bool exponent) {
  if (!number(s, i, end, t.w)) return false;
  t.has_w = true;
  if (i >= end || s[i] != '.') return false;
  ++i;
  if (!number(s, i, end, t.d)) return false;
  if (exponent && i < end && upper(s[i]) == 'E' && i + 1 < end && is_digit(s[i + 1])) {
    ++i;
    number(s, i, end, t.e);
  }
  return true;
}

// The next token from s[i, end); blanks and commas separate tokens.
Token next_token(std::string_view s, int& i, int end) {
  Token t;
  while (i < end && (s[i] == ' ' || s[i] == ',' || s[i] == '\t')) ++i;
  t.start = i;
  if (i >= end) return t;

  const char c0 = s[i];
  if (c0 == '"' || c0 == '\'') {
    t.kind = Tok::Literal;
    t.quote = c0;
    t.lit_begin = ++i;
    for (;;) {
      if (i >= end) {
        t.kind = Tok::Error;
        return t;
      }
      if (s[i] == c0) {
        if (i + 1 < end && s[i + 1] == c0) {
          i += 2;
          continue;
        }
        t.lit_end = i++;
        return t;
      }
      ++i;
    }
  }

  // Optional (signed, for kP) count.
  bool counted = false;
  bool negative = false;
  int count = 1;
  if (c0 == '-' || c0 == '+') {
    negative = c0 == '-';
    ++i;
    if (!number(s, i, end, count)) {
      t.kind = Tok::Error;
      return t;
    }
    counted = true;
  } else if (is_digit(c0)) {
    number(s, i, end, count);
    counted = true;
  }
  if (i >= end) {
    t.kind = Tok::Error;
    return t;
  }
  const char c = upper(s[i]);
  if (negative && c != 'P') {
    t.kind = Tok::Error;
    return t;
  }
  t.rep = count;
  ++i;
  switch (c) {
    case 'P':
      if (!counted) break;
      t.kind = Tok::Scale;
      t.rep = negative ? -count : count;
      return t;
    case 'X':
      t.kind = Tok::Skip;
      t.w = count;
      t.rep = 1;
      return t;
    case 'H': {
      if (!counted || i + count > end) break;
      t.kind = Tok::Literal;
      t.raw = true;
      t.rep = 1;
      t.lit_begin = i;
      t.lit_end = i + count;
      i += count;
      return t;
    }
    case '(':
      t.kind = Tok::Open;
      return t;
    case ')':
      if (counted) break;
      t.kind = Tok::Close;
      return t;
    case '/':
      t.kind = Tok::Slash;
      return t;
    case ':':
      if (counted) break;
      t.kind = Tok::Colon;
      return t;
    case 'I':
      t.kind = Tok::Int;
      if (!number(s, i, end, t.w)) break;
      t.has_w = true;
      if (i < end && s[i] == '.') {
        ++i;
        if (!number(s, i, end, t.e)) break;
      }
      return t;
    case 'F':
      t.kind = Tok::Fixed;
      if (!width_decimals(s, i, end, t, false)) break;
      return t;
    case 'E':
      t.kind = Tok::Exp;
      if (i < end && upper(s[i]) == 'S') {
        t.kind = Tok::Sci;
        ++i;
      }
      if (!width_decimals(s, i, end, t, true)) break;
      return t;
    case 'G':
      t.kind = Tok::General;
      if (!width_decimals(s, i, end, t, true)) break;
      return t;
    case 'A':
      t.kind = Tok::Chars;
      t.has_w = number(s, i, end, t.w);
      return t;
    case 'L':
      t.kind = Tok::Logical;
      if (!number(s, i, end, t.w)) break;
      t.has_w = true;
      return t;
    case 'T':
      if (counted) break;
      if (i < end && upper(s[i]) == 'L') {
        ++i;
        t.kind = Tok::TabLeft;
      } else if (i < end && upper(s[i]) == 'R') {
        ++i;
        t.kind = Tok::Skip;
      } else {
        t.kind = Tok::Tab;
      }
      if (!number(s, i, end, t.w)) break;
      return t;
    case 'S':
      if (counted) break;
      if (i < end && upper(s[i]) == 'P') {
        ++i;
        t.kind = Tok::SignPlus;
      } else {
        if (i < end && upper(s[i]) == 'S') ++i;
        t.kind = Tok::SignNormal;
      }
      return t;
    case 'B':
      if (counted || i >= end || (upper(s[i]) != 'N' && upper(s[i]) != 'Z')) break;
      ++i;
      t.kind = Tok::Nop;
      return t;
    default:
      break;
  }
  t.kind = Tok::Error;
  return t;
}

// The extent of the format's items: one enclosing pair of parentheses, when
// the whole format is written inside one, is not a group.
void strip_parentheses(std::string_view f, int& begin, int& end) {
  begin = 0;
  end = static_cast<int>(f.size());
  while (begin < end && f[begin] == ' ') ++begin;
  while (end > begin && f[end - 1] == ' ') --end;
  if (begin >= end || f[begin] != '(') return;
  int depth = 0;
  int i = begin;
  while (i < end) {
    Token t = next_token(f, i, end);
    if (t.kind == Tok::Error || t.kind == Tok::End) return;
    if (t.kind == Tok::Open) ++depth;
    if (t.kind == Tok::Close && --depth == 0) {
      if (i == end && t.start == end - 1) {
        ++begin;
        --end;
      }
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// Editing of one value.  Each editor writes the field's text (without the
// padding to w) into o and returns its length, or -1 when the value does not
// fit in w columns (w = 0: any length).

// Decimal digits of m >= 0 rounded to n significant digits; returns the
// decimal exponent X of the first digit (m ≈ d0.d1d2... × 10^X), 0 for m = 0.
int significant_digits(double m, int n, char* digits) {
  char buf[kMaxField + 16];
  c_convert(buf, sizeof buf, "%.*e", n - 1, m);
  int k = 0;
  const char* p = buf;
  for (; *p != 'e' && *p != 0; ++p)
    if (is_digit(*p)) digits[k++] = *p;
  if (*p != 'e') return 0;
  ++p;
  const bool neg = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  int x = 0;
  for (; is_digit(*p); ++p) x = x * 10 + (*p - '0');
  return m == 0.0 ? 0 : (neg ? -x : x);
}

int edit_special(char* o, int w, double x, bool plus) {
  if (std::isnan(x)) {
    if (w != 0 && w < 3) return -1;
    std::memcpy(o, "NaN", 3);
    return 3;
  }
  const bool sign = std::signbit(x) || plus;
  int n = 0;
  if (sign) o[n++] = std::signbit(x) ? '-' : '+';
  const int s = sign ? 1 : 0;
  if (w == 0 || w >= 8 + s) {
    std::memcpy(o + n, "Infinity", 8);
    return n + 8;
  }
  if (w >= 3 + s) {
    std::memcpy(o + n, "Inf", 3);
    return n + 3;
  }
  return -1;
}

// Iw.m: m < 0 when not given.
int edit_int(char* o, int w, int m, std::int64_t v, bool plus) {
  const bool neg = v < 0;
  std::uint64_t u = neg ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
  char rev[24];
  int nd = 0;
  while (u != 0) {
    rev[nd++] = static_cast<char>('0' + u % 10);
    u /= 10;
  }
  if (m < 0) m = 1;
  if (m > kMaxField) m = kMaxField;
  if (v == 0 && m == 0) return 0;  // Iw.0 of zero: an all-blank field
  int n = 0;
  if (neg || plus) o[n++] = neg ? '-' : '+';
  for (int k = nd; k < m; ++k) o[n++] = '0';
  for (int k = nd - 1; k >= 0; --k) o[n++] = rev[k];
  if (w > 0 && n > w) return -1;
  return n;
}

// Fw.d under scale factor k (the value is multiplied by 10^k).
int edit_fixed(char* o, int w, int d, int k, double x, bool plus) {
  if (!std::isfinite(x)) return edit_special(o, w, x, plus);
  const bool neg = std::signbit(x);
  double m = std::fabs(x);
  if (k > kMaxField) k = kMaxField;  // beyond any field anyway; bounds the digit buffers
  if (k < -kMaxField) k = -kMaxField;
  int p = d + k;
  if (p < 0) {
    m *= std::pow(10.0, k);
    p = d;
    k = 0;
  }
  if (m >= 1e200) return -1;  // more integer digits than any field holds
  char buf[2 * kMaxField + 240];
  c_convert(buf, sizeof buf, "%.*f", p, m);
  char digits[2 * kMaxField + 240];
  int nd = 0, point = -1;
  for (const char* q = buf; *q; ++q) {
    if (*q == '.') point = nd;
    else digits[nd++] = *q;
  }
  if (point < 0) point = nd;
  point += k;  // the scale factor moves the decimal point
  // Integer digits without leading zeros; fraction digits d.
  int first = 0;
  while (first < point && digits[first] == '0') ++first;
  const int int_len = point > first ? point - first : 0;
  const int s = (neg || plus) ? 1 : 0;
  int len = s + int_len + 1 + d;
  // The lone zero before the point is written when there is room for it
  // (always when there are no decimals); F0.d leaves it out.
  const bool zero =
      int_len == 0 && (d == 0 || (w > 0 && len + 1 <= w));
  if (zero) ++len;
  if (w > 0 && len > w) return -1;
  if (len > kMaxField) return -1;
  int n = 0;
  if (s) o[n++] = neg ? '-' : '+';
  if (zero) o[n++] = '0';
  for (int j = first; j < point; ++j) o[n++] = digits[j];
  o[n++] = '.';
  for (int j = 0; j < d; ++j) {
    const int at = point + j;
    o[n++] = at < 0 ? '0' : digits[at];
  }
  return n;
}

// Ew.dEe (sci = false) and ESw.dEe (sci = true) under scale factor k; e < 0
// when not given.
int edit_exp(char* o, int w, int d, int e, int k, double x, bool plus, bool sci) {
  if (!std::isfinite(x)) return edit_special(o, w, x, plus);
  const bool neg = std::signbit(x);
  const double m = std::fabs(x);
  int nsig, before;
  if (sci) {
    nsig = d + 1;
    before = 1;
  } else if (k > 0) {
    if (k >= d + 2) return -1;
    nsig = d + 1;
    before = k;
  } else {
    if (k <= -d) return -1;
    nsig = d + k;
    before = 0;
  }
  if (nsig > kMaxField) return -1;
  char digits[kMaxField + 8];
  const int x10 = significant_digits(m, nsig, digits);
  const int expo = m == 0.0 ? 0 : (sci ? x10 : x10 + 1 - k);
  // Exponent text.
  char et[16];
  int en = 0;
  const int ae = expo < 0 ? -expo : expo;
  const char esign = expo < 0 ? '-' : '+';
  if (e > 0) {
    if (e > 9) e = 9;
    long long lim = 1;
    for (int j = 0; j < e; ++j) lim *= 10;
    if (ae >= lim) return -1;
    et[en++] = 'E';
    et[en++] = esign;
    char dg[12];
    int nd = 0;
    for (int v = ae; v != 0; v /= 10) dg[nd++] = static_cast<char>('0' + v % 10);
    for (int j = nd; j < e; ++j) et[en++] = '0';
    for (int j = nd - 1; j >= 0; --j) et[en++] = dg[j];
  } else if (ae <= 99) {
    et[en++] = 'E';
    et[en++] = esign;
    et[en++] = static_cast<char>('0' + ae / 10);
    et[en++] = static_cast<char>('0' + ae % 10);
  } else if (ae <= 999) {
    et[en++] = esign;
    et[en++] = static_cast<char>('0' + ae / 100);
    et[en++] = static_cast<char>('0' + ae / 10 % 10);
    et[en++] = static_cast<char>('0' + ae % 10);
  } else {
    return -1;
  }
  const int s = (neg || plus) ? 1 : 0;
  int len = s + (before == 0 ? 1 + d : before + 1 + (nsig - before)) + en;
  const bool zero = before == 0 && (w == 0 || len + 1 <= w);
  if (zero) ++len;
  if (w > 0 && len > w) return -1;
  if (len > kMaxField) return -1;
  int n = 0;
  if (s) o[n++] = neg ? '-' : '+';
  if (before == 0) {
    if (zero) o[n++] = '0';
    o[n++] = '.';
    for (int j = 0; j < -k; ++j) o[n++] = '0';
    for (int j = 0; j < nsig; ++j) o[n++] = digits[j];
  } else {
    for (int j = 0; j < before; ++j) o[n++] = digits[j];
    o[n++] = '.';
    for (int j = before; j < nsig; ++j) o[n++] = digits[j];
  }
  std::memcpy(o + n, et, static_cast<std::size_t>(en));
  return n + en;
}

double power_of_ten(int n) {
  double r = 1.0;
  for (int j = 0; j < (n >= 0 ? n : -n); ++j) r *= 10;
  return n >= 0 ? r : 1.0 / r;
}

// Gw.dEe of a real.  Writes the whole field of w columns (the F form is
// followed by its blanks); returns w, or -1 on overflow.
int edit_general(char* o, int w, int d, int e, int k, double x, bool plus) {
  if (!std::isfinite(x)) return edit_special(o, w, x, plus);
  if (w == 0) return -1;
  const double m = std::fabs(x);
  // The F form is used when 0.1 - 0.5·10^-(d+1) <= m < 10^d - 0.5, with the
  // thresholds evaluated in floating point as the runtime does.
  const double exp_d = power_of_ten(d);
  const volatile double r_sc = 1.0 - 0.5 / exp_d;
  const volatile double lowest = 0.1 * r_sc;
  if (d == 0 || (m > 0.0 && (m < lowest || 0.5 >= exp_d - m))) {
    return edit_exp(o, w, d, e, k, x, plus, false);
  }
  int decimals;
  if (m == 0.0) {
    decimals = d - 1;
  } else {
    // Number of integer digits k of m: 10^(k-1)·r_sc <= m < 10^k·r_sc.
    int mid = 0, low = 0, high = d + 1, lbound = 0, ubound = d + 1;
    while (low <= high) {
      mid = (low + high) / 2;
      const volatile double t = power_of_ten(mid - 1) * r_sc;
      if (m < t) {
        ubound = mid;
        if (ubound == lbound + 1) break;
        high = mid - 1;
      } else if (m > t) {
        lbound = mid;
        if (ubound == lbound + 1) {
          ++mid;
          break;
        }
        low = mid + 1;
      } else {
        ++mid;
        break;
      }
    }
    decimals = d + 1 - mid;
  }
  int pad = e <= 0 ? 4 : e + 2;
  if (pad >= w) pad = w - 1;
  char f[kMaxField + 8];
  const int n = edit_fixed(f, w - pad, decimals, 0, x, plus);
  if (n < 0) return -1;
  int at = 0;
  for (int j = n; j < w - pad; ++j) o[at++] = ' ';
  std::memcpy(o + at, f, static_cast<std::size_t>(n));
  at += n;
  for (int j = 0; j < pad; ++j) o[at++] = ' ';
  return at;
}

// ---------------------------------------------------------------------------
// Records and the interpreter.

// Where records go: a run of fixed-width records in memory, or a unit.
struct Sink {
  // Memory records (render).
  char* out = nullptr;
  int width = 0;
  int max_records = 0;
  // Unit records (write_unit).
  bool to_unit = false;
  std::int32_t unit = 0;
  char* line = nullptr;

  int records = 0;

  // The next record, blank-filled; nullptr when no more records fit.
  char* start(int& cap) {
    if (to_unit) {
      std::memset(line, ' ', kUnitRecord);
      cap = kUnitRecord;
      ++records;
      return line;
    }
    if (records >= max_records) return nullptr;
    char* r = out + static_cast<std::ptrdiff_t>(records) * width;
    std::memset(r, ' ', static_cast<std::size_t>(width));
    cap = width;
    ++records;
    return r;
  }
  void finish(const char* rec, int len) {
    if (to_unit) {
      const std::int32_t n = len;
      RTL_WRITE_RECORD(unit, rec, n);
    }
  }
};

class Interpreter {
 public:
  Interpreter(Sink& sink, std::string_view f, std::span<const Item> items)
      : sink_(sink), f_(f), items_(items) {}

  void run() {
    int begin = 0, end = 0;
    strip_parentheses(f_, begin, end);
    rec_ = sink_.start(cap_);
    if (rec_ == nullptr) return;
    struct Group {
      int body;
      int left;
    };
    Group stack[kMaxDepth];
    int depth = 0;
    int reversion = begin;
    bool consumed = false;  // an item was edited since the last (re)start
    int i = begin;
    for (;;) {
      const Token t = next_token(f_, i, end);
      switch (t.kind) {
        case Tok::End:
          if (depth > 0 || next_ >= items_.size() || !consumed) return finish();
          if (!new_record()) return;
          i = reversion;
          consumed = false;
          break;
        case Tok::Error:
          return finish();
        case Tok::Literal:
          literal(t);
          break;
        case Tok::Slash:
          for (int r = 0; r < t.rep; ++r)
            if (!new_record()) return;
          break;
        case Tok::Colon:
          if (next_ >= items_.size()) return finish();
          break;
        case Tok::Open:
          if (depth == kMaxDepth) return finish();
          if (depth == 0) reversion = t.start;
          stack[depth++] = Group{i, t.rep > 0 ? t.rep : 1};
          break;
        case Tok::Close:
          if (depth == 0) return finish();
          if (--stack[depth - 1].left > 0) i = stack[depth - 1].body;
          else --depth;
          break;
        case Tok::Skip:
          pos_ += t.w;
          break;
        case Tok::Tab:
          pos_ = t.w > 0 ? t.w - 1 : 0;
          break;
        case Tok::TabLeft:
          pos_ = pos_ > t.w ? pos_ - t.w : 0;
          break;
        case Tok::Scale:
          scale_ = t.rep;
          break;
        case Tok::SignPlus:
          plus_ = true;
          break;
        case Tok::SignNormal:
          plus_ = false;
          break;
        case Tok::Nop:
          break;
        default:  // data edit descriptors
          for (int r = 0; r < t.rep; ++r) {
            if (next_ >= items_.size()) return finish();
            edit(t, items_[next_++]);
            consumed = true;
          }
          break;
      }
      if (pos_ > 1 << 20) pos_ = 1 << 20;
    }
  }

 private:
  void finish() { sink_.finish(rec_, len_); }
  bool new_record() {
    finish();
    rec_ = sink_.start(cap_);
    pos_ = 0;
    len_ = 0;
    return rec_ != nullptr;
  }
  void put(char c) {
    if (pos_ < cap_) {
      rec_[pos_] = c;
      if (pos_ + 1 > len_) len_ = pos_ + 1;
    }
    ++pos_;
  }
  void put(const char* s, int n) {
    for (int j = 0; j < n; ++j) put(s[j]);
  }
  void literal(const Token& t) {
    for (int j = t.lit_begin; j < t.lit_end; ++j) {
      put(f_[j]);
      if (!t.raw && f_[j] == t.quote) ++j;  // a doubled quote is one quote
    }
  }
  // Places a field of w columns: text right-justified, or asterisks when it
  // does not fit (n < 0).  w = 0: the text as it is.
  void field(const char* text, int n, int w) {
    if (n < 0 || (w > 0 && n > w)) {
      for (int j = 0; j < w; ++j) put('*');
      return;
    }
    for (int j = n; j < w; ++j) put(' ');
    put(text, n);
  }
  void stars(int w) { field(nullptr, -1, w); }

  void chars(const Item& it, int w, bool has_w) {
    const int len = it.s != nullptr ? it.len : 0;
    if (!has_w) {
      put(it.s, len);
      return;
    }
    if (w <= len) {
      put(it.s, w);  // the leftmost w characters
      return;
    }
    for (int j = len; j < w; ++j) put(' ');
    put(it.s, len);
  }

  void edit(const Token& t, const Item& it) {
    const int w = t.w < kMaxField ? t.w : kMaxField;
    const int d = t.d < kMaxField ? t.d : kMaxField;
    char o[kMaxField + 16];
    // Integers under F, E and G print as reals; reals under I and L, and
    // numbers under A, are a mismatch and show as asterisks.
    const double r = it.kind == Item::Kind::Int ? static_cast<double>(it.i) : it.r;
    const bool numeric = it.kind != Item::Kind::Chars;
    switch (t.kind) {
      case Tok::Int:
        if (it.kind != Item::Kind::Int) return stars(w);
        return field(o, edit_int(o, w, t.e, it.i, plus_), w);
      case Tok::Fixed:
        if (!numeric) return stars(w);
        return field(o, edit_fixed(o, w, d, scale_, r, plus_), w);
      case Tok::Exp:
      case Tok::Sci:
        if (!numeric) return stars(w);
        return field(o, edit_exp(o, w, d, t.e, scale_, r, plus_, t.kind == Tok::Sci), w);
      case Tok::General:
        if (it.kind == Item::Kind::Chars) return chars(it, w, true);
        if (it.kind == Item::Kind::Int) return field(o, edit_int(o, w, -1, it.i, plus_), w);
        return field(o, edit_general(o, w, d, t.e, scale_, r, plus_), w);
      case Tok::Chars:
        if (numeric) return stars(t.has_w ? w : 0);
        return chars(it, w, t.has_w);
      case Tok::Logical:
        if (it.kind != Item::Kind::Int) return stars(w);
        o[0] = (it.i & 1) != 0 ? 'T' : 'F';
        return field(o, 1, w);
      default:
        return;
    }
  }

  Sink& sink_;
  std::string_view f_;
  std::span<const Item> items_;
  std::size_t next_ = 0;
  char* rec_ = nullptr;
  int cap_ = 0;
  int pos_ = 0;
  int len_ = 0;
  int scale_ = 0;
  bool plus_ = false;
};

}  // namespace

int render(char* out, int width, int max_records, std::string_view format,
           std::span<const Item> items) {
  if (out == nullptr || width <= 0 || max_records <= 0) return 0;
  Sink sink;
  sink.out = out;
  sink.width = width;
  sink.max_records = max_records;
  Interpreter(sink, format, items).run();
  return sink.records;
}

void write_list(std::int32_t unit, std::string_view text) {
  char line[kUnitRecord];
  line[0] = ' ';
  const std::size_t n = std::min<std::size_t>(text.size(), kUnitRecord - 1);
  std::memcpy(line + 1, text.data(), n);
  const std::int32_t len = static_cast<std::int32_t>(n + 1);
  RTL_WRITE_RECORD(unit, line, len);
}

void write_empty_record(std::int32_t unit) {
  const char none = ' ';
  const std::int32_t len = 0;
  RTL_WRITE_RECORD(unit, &none, len);
}

void write_unit(std::int32_t unit, std::string_view format, std::span<const Item> items) {
  char line[kUnitRecord];
  Sink sink;
  sink.to_unit = true;
  sink.unit = unit;
  sink.line = line;
  Interpreter(sink, format, items).run();
}

int format_error(std::string_view format) {
  int begin = 0, end = 0;
  strip_parentheses(format, begin, end);
  int depth = 0;
  int i = begin;
  for (;;) {
    const Token t = next_token(format, i, end);
    switch (t.kind) {
      case Tok::End:
        return depth == 0 ? -1 : end;
      case Tok::Error:
        return t.start;
      case Tok::Open:
        if (++depth > kMaxDepth) return t.start;
        break;
      case Tok::Close:
        if (--depth < 0) return t.start;
        break;
      default:
        break;
    }
  }
}

}  // namespace trv::rt
