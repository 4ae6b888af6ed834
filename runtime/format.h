// The formatter: Fortran-style edit descriptors rendered exactly as the host's
// formatted-output facility renders them.
//
// A format is written as the line image of a Fortran FORMAT: items separated
// by commas or blanks, optionally inside one pair of parentheses, e.g.
//   6X "PREDICTED LOG ACTIVITY COEFFICIENT (" E10.4 ") IS BELOW" /
//   6X "MINIMUM ALLOWED VALUE (" E10.4 ") FOR COMPONENT """ 2A4 """."
// Blanks separate items, so a width ends at a blank ("E10.4 1X").
// Supported: literals in double quotes (a doubled "" is one quote) or single
// quotes (doubled '' likewise), nHtext, nX, Tn, TLn, TRn, Iw, Iw.m, Fw.d,
// Ew.d, Ew.dEe, ESw.d, Gw.d, Gw.dEe, Aw, A, Lw, kP, SP, SS, S, BN, BZ, repeat
// counts (2A4, 3I5, 2/), repeat groups n(...), : and / (ends the record; a
// leading / gives an empty record).  When the items run out the write stops
// at the next data edit descriptor (or at :), after the literals and
// positioning before it; when the format is exhausted with items left it
// restarts from the last top-level group (with its repeat count) on a new
// record, as Fortran does.
//
// Items and descriptors: an integer under F, E or G prints as a real (G of
// an integer is Iw, G of characters Aw); a real under I or L, or a number
// under A, is a mismatch and prints as asterisks.  A malformed format stops
// the write where it goes wrong (tests check formats with format_error).
//
// Records: render() writes blank-filled records of a fixed width, dropping
// characters beyond it; write_unit() hands each record to RTL_WRITE_RECORD
// with the length up to the last character placed (positioning with X or T
// alone adds nothing; an empty record has length 0), at most 1024
// characters.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace trv::rt {

// One item of a write's output list.
struct Item {
  enum class Kind : std::uint8_t { Int, Real, Chars };
  Kind kind;
  std::int64_t i;
  double r;
  const char* s;
  int len;
};

inline Item item(std::int32_t v) { return Item{Item::Kind::Int, v, 0.0, nullptr, 0}; }
inline Item item(std::int64_t v) { return Item{Item::Kind::Int, v, 0.0, nullptr, 0}; }
inline Item item(double v) { return Item{Item::Kind::Real, 0, v, nullptr, 0}; }
inline Item item(std::string_view v) {
  return Item{Item::Kind::Chars, 0, 0.0, v.data(), static_cast<int>(v.size())};
}
inline Item chars(const void* p, int len) {
  return Item{Item::Kind::Chars, 0, 0.0, static_cast<const char*>(p), len};
}

// An identifier held in two 4-character words (the host's component IDs):
// it stands for two items of 4 characters each, matching 2A4.
struct Ident8 {
  const std::int32_t* words;
};

// Render into consecutive fixed-width records (blank-filled) starting at out:
// record k occupies out[(k-1)·width, k·width).  Writes at most max_records
// records; returns the number of records written.
int render(char* out, int width, int max_records, std::string_view format,
           std::span<const Item> items);

// Render records of a formatted write onto a host unit.  Each record is
// handed to the unit facility without trailing padding beyond the last
// character the format placed.
void write_unit(std::int32_t unit, std::string_view format, std::span<const Item> items);

// List-directed writes on a unit (WRITE(unit, *)).  A character item is
// written after one leading blank, as list-directed output starts every
// record; a write without items writes an empty record.
void write_list(std::int32_t unit, std::string_view text);
void write_empty_record(std::int32_t unit);

// Offset (0-based) of the first malformed item of a format, -1 when the whole
// format is well formed: unknown descriptor, missing width or decimals,
// unterminated literal, unbalanced parentheses, groups nested deeper than 8.
int format_error(std::string_view format);

namespace detail {
template <class T>
constexpr int item_count() {
  if constexpr (std::is_same_v<T, Ident8>) return 2;
  else return 1;
}
template <class T>
inline Item* put(Item* at, const T& v) {
  if constexpr (std::is_same_v<T, Ident8>) {
    at[0] = chars(v.words, 4);
    at[1] = chars(v.words + 1, 4);
    return at + 2;
  } else if constexpr (std::is_same_v<T, Item>) {
    *at = v;
    return at + 1;
  } else if constexpr (std::is_floating_point_v<T>) {
    *at = item(static_cast<double>(v));
    return at + 1;
  } else if constexpr (std::is_integral_v<T>) {
    *at = item(static_cast<std::int64_t>(v));
    return at + 1;
  } else {
    *at = item(std::string_view(v));
    return at + 1;
  }
}
template <class... A>
struct Items {
  static constexpr int n = (0 + ... + item_count<A>());
  Item v[n > 0 ? n : 1];
  explicit Items(const A&... a) {
    Item* at = v;
    ((at = put(at, a)), ...);
    (void)at;
  }
  std::span<const Item> span() const { return std::span<const Item>(v, n); }
};
}  // namespace detail

// Convenience forms taking the output list as arguments.
template <class... A>
int format_records(char* out, int width, int max_records, std::string_view format,
                   const A&... a) {
  detail::Items<A...> items(a...);
  return render(out, width, max_records, format, items.span());
}
template <class... A>
void write(std::int32_t unit, std::string_view format, const A&... a) {
  detail::Items<A...> items(a...);
  write_unit(unit, format, items.span());
}

}  // namespace trv::rt
