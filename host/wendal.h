// wendal: the host's data-management library.  Work array, labelled blocks,
// work space, the message check and buffer, output units and user-routine
// calls.  Every argument is passed by reference; names of 8 characters are
// exchanged as two 4-byte words.
#pragma once

#include <cstddef>

#include "host/plex.h"

extern "C" {
using trv_i32 = std::int32_t;

// --- blocks --------------------------------------------------------------
// Integer block: word k is IB(L+k), a list keeps its count at IB(L).
trv_i32 TRV_CALL WDL_LOCATI(const trv_i32& label);
// Real block: elements B(L+1), B(L+2), ...
trv_i32 TRV_CALL WDL_LOCATR(const trv_i32& label);
// Mixed block: integer part at LI (count first), real element e at B(LR+e-1).
void TRV_CALL WDL_LOCATM(const trv_i32& label, trv_i32& li, trv_i32& lr, trv_i32& x);
void TRV_CALL WDL_ALLOCI(const trv_i32& n, trv_i32& label, trv_i32& loc);
void TRV_CALL WDL_ALLOCR(const trv_i32& n, trv_i32& label, trv_i32& loc);
void TRV_CALL WDL_ALLOCM(const trv_i32& ni, const trv_i32& nr, trv_i32& label, trv_i32& li,
                         trv_i32& lr, trv_i32& x);
void TRV_CALL WDL_RALOCI(const trv_i32& label, const trv_i32& n, trv_i32& loc);
void TRV_CALL WDL_ATFREE(const trv_i32& label);
void TRV_CALL WDL_COPY(const trv_i32* from, trv_i32* to, const trv_i32& n);
void TRV_CALL WDL_RCOPY(const double* from, double* to, const trv_i32& n);

// --- names ----------------------------------------------------------------
void TRV_CALL WDL_CS2INT(const trv_i32& nchar, const char* name, const trv_i32& nwords,
                         trv_i32* target);
void TRV_CALL WDL_FIANY(const trv_i32& label, const trv_i32& mode, const trv_i32* name,
                        trv_i32& pos);
// Offset O of the named parameter array `name` (its first `length`
// characters, trailing blanks ignored): element i of the array is B(O + i).
trv_i32 TRV_CALL WDL_IFCMNC(const char* name, const trv_i32& length);

// --- messages ---------------------------------------------------------------
trv_i32 TRV_CALL WDL_IRRCHK(const trv_i32* name, const trv_i32& cls, const trv_i32& number,
                   const trv_i32& level, const trv_i32& q1, const trv_i32& q2, const trv_i32& flag,
                   const trv_i32& heading);
void TRV_CALL WDL_ERRPRT(const trv_i32& nlines);

// --- user routines ----------------------------------------------------------
// Calls the user routine that ref designates with 80 by-reference arguments;
// positions a caller does not need get WDL_INITV word 3.
#define TRV_DOCALL_ARGS10(p)                                                        \
  void* p##0, void* p##1, void* p##2, void* p##3, void* p##4, void* p##5, void* p##6, \
      void* p##7, void* p##8, void* p##9
void TRV_CALL WDL_DOCALL(const trv_i32& ref, void* a0, TRV_DOCALL_ARGS10(a1), TRV_DOCALL_ARGS10(a2),
                TRV_DOCALL_ARGS10(a3), TRV_DOCALL_ARGS10(a4), TRV_DOCALL_ARGS10(a5),
                TRV_DOCALL_ARGS10(a6), TRV_DOCALL_ARGS10(a7), void* b0, void* b1, void* b2,
                void* b3, void* b4, void* b5, void* b6, void* b7, void* b8);
#undef TRV_DOCALL_ARGS10

// --- flash bracket, input-translation tables, summary tokens -----------------
void TRV_CALL WDL_PPENT();
void TRV_CALL WDL_PPEXT();
// Keyword number of a 12-character keyword given as three 4-character words
// (second argument 0: any keyword).
trv_i32 TRV_CALL WDL_LOCPKW(const trv_i32* keyword, const trv_i32& zero);
// Location (IB index) of entry `index` of the keyword table at location
// `table`, entries of `width` words.
trv_i32 TRV_CALL WDL_IKWTXY(const trv_i32& table, const trv_i32& index, const trv_i32& width);
// Reads a keyword-table entry: table is set to the label of the entry's
// sentence table, n1 to the location of its sub-table, n2 and n3 to counts.
void TRV_CALL WDL_TREAD(const trv_i32& entry, trv_i32& table, trv_i32& n1, trv_i32& n2,
                        trv_i32& n3);
// One token of a summary-file record: (code, n, value, array).  n > 0: a
// keyword of n characters at value, with its code (codes 1 and 2 with a
// blank keyword begin and end a group); n = 0: the integer at value, or an
// "open" (a new record) when code is IMISS; n = -1: the real at array.
// Unused positions get WDL_INITV word 3.
void TRV_CALL WDL_SUMOUT(const trv_i32& code, const trv_i32& n, const void* value,
                         const void* array);
// Moves nbytes bytes from `from` to `to`.
void TRV_CALL WDL_MVBYT(const void* from, const trv_i32& nbytes, void* to);

// --- areas (common blocks), declared as bytes and read through host::Area ---
TRV_HOST_AREA extern unsigned char WDL_NCOMP[];
TRV_HOST_AREA extern unsigned char WDL_GLOBAL[];
TRV_HOST_AREA extern unsigned char WDL_RGLOB[];
TRV_HOST_AREA extern unsigned char WDL_IPOFF1[];
TRV_HOST_AREA extern unsigned char WDL_IPOFF3[];
TRV_HOST_AREA extern unsigned char WDL_IPOFF4[];
TRV_HOST_AREA extern unsigned char WDL_PPWORK[];
TRV_HOST_AREA extern unsigned char WDL_IPWORK[];
TRV_HOST_AREA extern unsigned char WDL_ERROUT[];  // 10 lines of 80 characters
TRV_HOST_AREA extern unsigned char WDL_ERRTWO[];
TRV_HOST_AREA extern unsigned char WDL_FLES[];
TRV_HOST_AREA extern unsigned char WDL_STWKWK[];
TRV_HOST_AREA extern unsigned char WDL_TABLES[];
TRV_HOST_AREA extern unsigned char WDL_INITV[];
TRV_HOST_AREA extern unsigned char WDL_PPRIV[];
TRV_HOST_AREA extern unsigned char WDL_RPTGLB[];
TRV_HOST_AREA extern unsigned char WDL_PPCTBL[];
TRV_HOST_AREA extern unsigned char WDL_SUMGLB[];
}

namespace trv::host {

inline Area ncomp_area() { return Area(WDL_NCOMP); }
inline Area global_area() { return Area(WDL_GLOBAL); }
inline Area rglob_area() { return Area(WDL_RGLOB); }
inline Area ipoff1() { return Area(WDL_IPOFF1); }
inline Area ipoff3() { return Area(WDL_IPOFF3); }
inline Area ipoff4() { return Area(WDL_IPOFF4); }
inline Area errtwo_area() { return Area(WDL_ERRTWO); }

// Frequently used host values, read at each use (they belong to the host).
inline i32 ncomp() { return ncomp_area().word(1); }
inline i32 imiss() { return global_area().word(8); }
inline double rmiss() { return rglob_area().real(1); }
inline double rsmall() { return rglob_area().real(2); }
inline i32 history_unit() { return global_area().word(5); }
inline i32 report_unit() { return Area(WDL_FLES).word(14); }
// Reports: WDL_RPTGLB word 2 the report block record handed to the page
// control, word 12 the summary-file option; WDL_SUMGLB words 2 to 4 the
// summary file's record-set counters.
// The host's dummy argument (WDL_INITV word 3), for positions of a call
// that the callee does not read.
inline void* dummy_argument() { return WDL_INITV + 8; }
inline i32 report_block() { return Area(WDL_RPTGLB).word(2); }
inline i32 summary_option() { return Area(WDL_RPTGLB).word(12); }
inline Area summary_counters() { return Area(WDL_SUMGLB); }

// Per-component parameter arrays: value e of component c in data set s is
// element ((s-1)·NCOMP + (c-1))·n + e of the array whose offset O is held in
// a WDL_IPOFF1 word (n values per component), i.e. B(O + element).  A word of
// 0 means the host laid out no such array: its values read as 0.
inline double component_param(int offset_word, i32 c, int e = 1, i32 set = 1, int per = 1) {
  const std::int64_t o = ipoff1().word(offset_word);
  if (o == 0) return 0.0;
  return B(o + ((std::int64_t{set} - 1) * ncomp() + (c - 1)) * per + e);
}
// Per-pair parameter arrays: value e of the ordered pair (i, j) in data set s
// is element (P-1)·n + e of the array, P = (s-1)·NCOMP² + (j-1)·NCOMP + i the
// pair index (n values per pair).
inline std::int64_t pair_element(i32 i, i32 j, int e, i32 set, int per, i32 ncomp) {
  const std::int64_t n = ncomp;
  const std::int64_t pair = (std::int64_t{set} - 1) * n * n + (std::int64_t{j} - 1) * n + i;
  return (pair - 1) * per + e;
}

// The scratch areas of a property call: the model's real scratch follows
// element WDL_PPWORK word 1 + RWK of the work array, its integer scratch
// word WDL_IPWORK word 1 + IWK; the host's component lists of the call lie
// in the integer area at their offsets.  Each gives the first element.
inline double* real_scratch(i32 rwk) {
  return b_address(std::int64_t{Area(WDL_PPWORK).word(1)} + rwk + 1);
}
// An equation of state's real scratch starts at element WDL_PPWORK word 1 +
// KRW itself (element 1 of the scratch), one before real_scratch(KRW).
inline double* eos_scratch(i32 krw) {
  return b_address(std::int64_t{Area(WDL_PPWORK).word(1)} + krw);
}
inline i32* int_scratch(i32 iwk) {
  return ib_address(std::int64_t{Area(WDL_IPWORK).word(1)} + iwk + 1);
}
inline i32* int_work_list(i32 offset) {
  return ib_address(std::int64_t{Area(WDL_IPWORK).word(1)} + offset);
}

// A named parameter array (WDL_IFCMNC), located afresh at each use: its
// element i is B(O + i).
template <std::size_t N>
inline PlexReals named_array(const char (&name)[N]) {
  const i32 length = static_cast<i32>(N - 1);
  return PlexReals(WDL_IFCMNC(name, length));
}

// The molecular weight of component c (WDL_IPOFF1 word 306, data set 1).
constexpr int kMolecularWeightWord = 306;
inline double molecular_weight(i32 c) { return component_param(kMolecularWeightWord, c); }
// The same array as one view, located now, for loops over many components:
// mw(c) is component c's molecular weight (0 when the host laid out none).
struct MolecularWeights {
  std::int64_t o;
  double operator()(i32 c) const { return o == 0 ? 0.0 : static_cast<double>(B(o + c)); }
};
inline MolecularWeights molecular_weights() {
  return MolecularWeights{ipoff1().word(kMolecularWeightWord)};
}

// Component c's identifier: two 4-character words at IB(O + 2c - 1) and
// IB(O + 2c), O being WDL_IPOFF4 word 2.  The address is for printing (2A4)
// or comparing; it is taken afresh at each use.
inline const i32* component_id(i32 c) {
  return ib_address(std::int64_t{ipoff4().word(2)} + 2 * std::int64_t{c} - 1);
}

// Logical values exchanged with the host: true -1, false 0; a receiver tests
// bit 0 only.
constexpr i32 kTrue = -1;
constexpr i32 kFalse = 0;
constexpr i32 logical(bool b) { return b ? kTrue : kFalse; }
constexpr bool is_true(i32 v) { return (v & 1) != 0; }

// Blocks located from their labels at each use.  Records keep labels; these
// small views are made where a block is read and dropped after.
struct IntBlock {
  i32 loc;
  WordRef operator()(std::int64_t k) const { return IB(loc + k); }  // word k (0 = count)
  i32 count() const { return IB(loc); }
  // Address of word k, for host routines that take the list by reference.
  i32* address(std::int64_t k) const { return ib_address(loc + k); }
};
inline IntBlock locate_ints(i32 label) { return IntBlock{WDL_LOCATI(label)}; }

struct RealBlock {
  i32 loc;
  RealRef operator()(std::int64_t e) const { return B(loc + e); }  // element e, 1-based
};
inline RealBlock locate_reals(i32 label) { return RealBlock{WDL_LOCATR(label)}; }

// WDL_NCOMP word 12: the component the host designates as the solvent (of a
// molality basis, for one).
inline i32 solvent_component() { return ncomp_area().word(12); }
// WDL_PPRIV word 9: the number of species the electrolyte model's scratch
// (the monitor's W10 and W11) is sized for (P9); word 7 is the first
// qualifier of that model's messages.
inline i32 electrolyte_capacity() { return Area(WDL_PPRIV).word(9); }

struct MixedBlock {
  i32 li;
  i32 lr;
  WordRef word(std::int64_t k) const { return IB(li + k); }     // integer word k (0 = count)
  RealRef real(std::int64_t e) const { return B(lr + e - 1); }  // real element e, 1-based
  i32 count() const { return IB(li); }
  i32* word_address(std::int64_t k) const { return ib_address(li + k); }
};
inline MixedBlock locate_mixed(i32 label) {
  i32 li = 0, lr = 0, x = 0;
  WDL_LOCATM(label, li, lr, x);
  return MixedBlock{li, lr};
}

// An 8-character blank-padded name as the two 4-byte words the host takes.
struct Name8 {
  i32 w[2];
};
template <std::size_t N>
constexpr Name8 name8(const char (&s)[N]) {
  static_assert(N <= 9, "names have at most 8 characters");
  // Built byte by byte so that it stays a constant expression; the words hold
  // the characters in memory order (little-endian byte order of the host).
  Name8 n{{0, 0}};
  for (std::size_t i = 0; i < 8; ++i) {
    const char ch = i + 1 < N ? s[i] : ' ';
    const auto c = static_cast<std::uint32_t>(static_cast<unsigned char>(ch));
    n.w[i / 4] = static_cast<i32>(static_cast<std::uint32_t>(n.w[i / 4]) | (c << (8 * (i % 4))));
  }
  return n;
}

// The host's tables of the input translation, located at each use: the
// molecular-weight table (the real block named by WDL_TABLES word 9,
// element i the molecular weight of component i) and the component-
// identifier table (the integer block named by WDL_PPCTBL word 1, component
// i at its words 2i-1 and 2i).
inline double tabled_molecular_weight(i32 c) {
  return B(std::int64_t{WDL_LOCATR(Area(WDL_TABLES).word(9))} + c);
}
inline Name8 tabled_component_id(i32 c) {
  const std::int64_t L = WDL_LOCATI(Area(WDL_PPCTBL).word(1));
  return Name8{{IB(L + 2 * std::int64_t{c} - 1), IB(L + 2 * std::int64_t{c})}};
}

}  // namespace trv::host
