// The reaction-set block RXSBLK and typed access to a set's packed data.
//
// The host translates each reaction set into one mixed block of its work
// array: a short integer header, the packed integers IPACK and reals RPACK,
// and the table of work-array offsets for the model's kinetics entry.  The
// packed data are reached by three conventions, each written once here:
//   - from the block's header:  IPACK(j) = IB(IP + IB(IP+6) + j - 1),
//                               RPACK(j) = B(RP + j - 1);
//   - from the hooks' offsets:  IPACK(j) = IB(K + j), RPACK(j) = B(R + j);
//   - as arrays (report writers, after-input hooks): ipack[j-1], rpack[j-1].
// The work-offset table is W(k) = IB(IP + IB(IP+11) + k).
//
// A model reads its items through its layout table, by word: "the list of
// word 5", "the K0 array of word 38", never by position arithmetic.
#pragma once

#include <cstdint>

#include "host/plex.h"
#include "host/wendal.h"
#include "kinetics/framework/layout_tables.h"

namespace trv::kinetics {

using host::RealRef;
using host::WordRef;

// ---------------------------------------------------------------------------
// Indexes of the real and integer arrays.

// Ordered component pair (a, b) of an array over pairs: element
// (a-1)·NCOMP + b, NCOMP being WDL_NCOMP word 1.  Which component of a
// reaction is a is said with each model's table.
inline i32 pair_index(i32 a, i32 b) { return (a - 1) * host::ncomp() + b; }

// Per-site arrays of the Ziegler-Natta table (site type 1 .. NSITE):
// keyed by one species c1, element (c1-1)·NSITE + site;
inline i32 site_index(i32 c1, i32 site, i32 nsite) { return (c1 - 1) * nsite + site; }
// keyed by c1 and a further species c2, element ((c2-1)·NCOMP + (c1-1))·NSITE + site.
// Note the order: c2 varies slowest, unlike the plain pair index.
inline i32 site_pair_index(i32 c1, i32 c2, i32 site, i32 nsite) {
  return ((c2 - 1) * host::ncomp() + (c1 - 1)) * nsite + site;
}

// ---------------------------------------------------------------------------
// Packed data of one set, 1-based.

class PackedData {
 public:
  // From the block's header (see ReactionSetBlock::packed).
  static PackedData at_locations(i32 ipack_first_word, i32 rpack_first_real) {
    return PackedData(WDL_PLEX + 4 * std::int64_t{ipack_first_word - 1},
                      WDL_PLEX + 8 * std::int64_t{rpack_first_real - 1});
  }
  // From the offsets K and R that the host hands the component and attribute hooks.
  static PackedData from_hook_offsets(i32 k, i32 r) { return at_locations(k + 1, r + 1); }
  // From arrays handed by reference (report writers, after-input hooks).
  static PackedData from_arrays(i32* ipack, const double* rpack) {
    return PackedData(reinterpret_cast<unsigned char*>(ipack),
                      reinterpret_cast<unsigned char*>(const_cast<double*>(rpack)));
  }

  WordRef ipack(i32 j) const { return WordRef(i_ + 4 * std::int64_t{j - 1}); }
  RealRef rpack(i32 j) const { return RealRef(r_ + 8 * std::int64_t{j - 1}); }
  // Address of IPACK(j) / RPACK(j), to hand an element on by reference.
  i32* ipack_address(i32 j) const { return ipack(j).address(); }
  double* rpack_address(i32 j) const { return rpack(j).address(); }

 private:
  PackedData(unsigned char* i, unsigned char* r) : i_(i), r_(r) {}
  unsigned char* i_;  // IPACK(1)
  unsigned char* r_;  // RPACK(1)
};

// A list item: count n at IPACK(p), the position s of the first entry at
// IPACK(p+1), entries IPACK(s) .. IPACK(s+n-1).  A count of 0 or less means
// no entries; the start word is then not read.
class ItemList {
 public:
  ItemList(const PackedData& d, i32 p) : ItemList(d, d.ipack(p), p + 1) {}
  // A list whose count and start lie elsewhere than in two consecutive words.
  static ItemList from_words(const PackedData& d, i32 count_at, i32 start_at) {
    return ItemList(d, d.ipack(count_at), start_at);
  }
  i32 count() const { return n_; }          // as packed (may be 0 or negative)
  i32 size() const { return n_ > 0 ? n_ : 0; }
  bool empty() const { return n_ <= 0; }
  i32 start() const { return start_; }      // IPACK position of entry 1 (0 when empty)
  WordRef operator()(i32 i) const { return d_.ipack(start_ + i - 1); }  // entry i, 1-based
  // 1-based position of component c in the list, 0 when absent.
  i32 position_of(i32 c) const {
    for (i32 i = 1; i <= size(); ++i)
      if ((*this)(i) == c) return i;
    return 0;
  }
  bool contains(i32 c) const { return position_of(c) != 0; }
  // Address of entry 1, for host routines that take the entries by reference.
  i32* data() const { return d_.ipack_address(start_); }

 private:
  ItemList(const PackedData& d, i32 n, i32 start_at)
      : d_(d), n_(n), start_(n > 0 ? i32(d.ipack(start_at)) : 0) {}
  PackedData d_;
  i32 n_;
  i32 start_;
};

// A real array: IPACK(p) is its RPACK position r; element k is RPACK(r+k-1).
class RealArray {
 public:
  RealArray(const PackedData& d, i32 r) : d_(d), r_(r) {}
  i32 start() const { return r_; }  // RPACK position of element 1
  RealRef operator()(i32 k) const { return d_.rpack(r_ + k - 1); }  // element k; component k
  RealRef pair(i32 a, i32 b) const { return (*this)(pair_index(a, b)); }
  RealRef site(i32 c1, i32 s, i32 nsite) const { return (*this)(site_index(c1, s, nsite)); }
  RealRef site_pair(i32 c1, i32 c2, i32 s, i32 nsite) const {
    return (*this)(site_pair_index(c1, c2, s, nsite));
  }
  double* data() const { return d_.rpack_address(r_); }

 private:
  PackedData d_;
  i32 r_;
};

// An integer array: IPACK(p) is its IPACK position q; element k is IPACK(q+k-1).
class IntArray {
 public:
  IntArray(const PackedData& d, i32 q) : d_(d), q_(q) {}
  i32 start() const { return q_; }
  WordRef operator()(i32 k) const { return d_.ipack(q_ + k - 1); }
  WordRef pair(i32 a, i32 b) const { return (*this)(pair_index(a, b)); }
  i32* data() const { return d_.ipack_address(q_); }

 private:
  PackedData d_;
  i32 q_;
};

// A two-word item holding a position, then a count.
struct PositionCount {
  i32 position;
  i32 count;
};

// The gel-effect parameter pairs (free-radical word 102, emulsion word 117):
// IPACK(p) the IPACK position q of the pairs, IPACK(p+1) their number; pair
// i is (number of parameters stored, RPACK position of the first) at
// IPACK(q + 2(i-1)), IPACK(q + 2(i-1) + 1).  Position before count: the
// reverse of a list.
class ParameterPairs {
 public:
  ParameterPairs(const PackedData& d, i32 p) : d_(d), q_(d.ipack(p)), n_(d.ipack(p + 1)) {}
  i32 count() const { return n_; }
  i32 stored(i32 i) const { return d_.ipack(q_ + 2 * (i - 1)); }
  i32 first(i32 i) const { return d_.ipack(q_ + 2 * (i - 1) + 1); }

 private:
  PackedData d_;
  i32 q_;
  i32 n_;
};

// The packed items of a set read through its model's layout table.
class ReactionItems {
 public:
  ReactionItems(const PackedData& d, const LayoutTable& t) : d_(d), t_(t) {}

  i32 position(int word) const { return t_.position(word); }  // p(w)
  WordRef single(int word) const { return d_.ipack(position(word)); }
  ItemList list(int word) const { return ItemList(d_, position(word)); }
  RealArray reals(int word) const { return RealArray(d_, d_.ipack(position(word))); }
  IntArray ints(int word) const { return IntArray(d_, d_.ipack(position(word))); }
  RealRef rpack_scalar(int word) const { return d_.rpack(position(word)); }
  PositionCount position_count(int word) const {
    const i32 p = position(word);
    return {d_.ipack(p), d_.ipack(p + 1)};
  }
  ParameterPairs parameter_pairs(int word) const { return ParameterPairs(d_, position(word)); }
  // The ionic monomer item: entries from IPACK(p), their count at IPACK(p+2).
  ItemList monomer_item(int word) const;

  const PackedData& data() const { return d_; }
  const LayoutTable& table() const { return t_; }

 private:
  PackedData d_;
  LayoutTable t_;
};

// ---------------------------------------------------------------------------
// The block.

// Starts of the work vectors of a kinetics entry: W(k) is the 1-based element
// of the integer or real work array at which the k-th vector starts.
class WorkOffsets {
 public:
  explicit WorkOffsets(i32 first) : first_(first) {}
  i32 operator()(i32 k) const { return host::IB(first_ + k); }  // W(k)
  // The k-th vector as a 1-based view over a work array handed by reference.
  template <class T>
  host::Vec<T> vector(T* work, i32 k) const {
    return host::Vec<T>(work).from((*this)(k));
  }

 private:
  i32 first_;  // IP + IB(IP+11)
};

class ReactionSetBlock {
 public:
  // Locates the block of a set from its identifier (WDL_LOCATM), at each use.
  static ReactionSetBlock locate(i32 set_id) {
    i32 ip = 0, rp = 0, x = 0;
    WDL_LOCATM(set_id, ip, rp, x);
    return ReactionSetBlock(ip, rp);
  }
  ReactionSetBlock(i32 ip, i32 rp) : ip_(ip), rp_(rp) {}

  i32 ip() const { return ip_; }
  i32 rp() const { return rp_; }
  WordRef header(int k) const { return host::IB(ip_ + k); }

  i32 ipack_length() const { return header(5); }
  i32 rpack_length() const { return header(7); }
  i32 set_type() const { return header(13); }
  // The set's 8-character name, two 4-character words.
  host::Name8 name() const {
    const i32 at = ip_ + header(4);
    return host::Name8{{host::IB(at), host::IB(at + 1)}};
  }
  // Word e (1-based) of the identification area that header word 4 locates.
  WordRef identification_word(int e) const { return host::IB(ip_ + header(4) + e - 1); }
  // Location of the user-routine word: IP + IB(IP+16).
  i32 user_routine_location() const { return ip_ + header(16); }
  // The integer by which the host designates the set's user routine (element
  // e of the user-routine reference area; 1 for the kinetics routine).
  i32 user_routine(int e = 1) const { return host::IB(user_routine_location() + e - 1); }

  PackedData packed() const { return PackedData::at_locations(ip_ + header(6), rp_); }
  ReactionItems items(const LayoutTable& t) const { return ReactionItems(packed(), t); }
  WorkOffsets work_offsets() const { return WorkOffsets(ip_ + header(11)); }

  // Set type codes of header word 13.
  static constexpr i32 kStepGrowth = 4;
  static constexpr i32 kFreeRadical = 5;
  static constexpr i32 kZieglerNatta = 6;

 private:
  i32 ip_;
  i32 rp_;
};

// The monomer-to-segment map of the free-radical, emulsion and
// Ziegler-Natta sets: the segment component an entry names, or 0 when the
// entry is unset (below 1, IMISS, or beyond the components; the after-input
// hooks leave it so when monomers outnumber segments).  A monomer without a
// segment is keyed by its own component number.
inline i32 mapped_segment(i32 entry) {
  return entry >= 1 && entry <= host::ncomp() && entry != host::imiss() ? entry : 0;
}

inline ItemList ReactionItems::monomer_item(int word) const {
  const i32 p = position(word);
  return ItemList::from_words(d_, p + 2, p);
}

}  // namespace trv::kinetics
