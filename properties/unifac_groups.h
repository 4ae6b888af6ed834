// UNIFAC group frequencies of polymers and oligomers (UFGRP, UFGPAK).
//
// The host's UNIFAC routines work from group assignments -- per component
// and data set, up to 12 pairs (group number, count) in 24 reals -- and from
// a packed group-count matrix built from them.  A polymer has no fixed
// assignment: its groups are its segments', and per chain
//   ν_k(polymer) = DPN · Σ_j f_j · ν_k(segment j),
// f_j the SFLOW fraction of segment j (1/nseg when the flows vanish or the
// polymer has none).  An oligomer counts a_qj of segment j per molecule:
//   ν_k(oligomer) = Σ_j a_qj · ν_k(segment j).
// UFGRP rewrites the listed polymers' and oligomers' assignments of the data
// set the host's UNIFAC parameter directory names, then UFGPAK repacks that
// data set of the matrix and publishes the number of groups NG.
//
// The host's structures, each read through one accessor below:
//   - the parameter directory (root record word 22): an integer block whose
//     word 0 counts its entries and word 2 labels the real block of the
//     values; entry e's word w is block word 2 + 11(e − 1) + w (words 1, 2
//     the name, 3 the values per component n, 7 the data set s, 8 the
//     offset of the values in the real block).  The entry "UFGRP   "
//     describes data set s of the group assignments: one storage;
//   - the group list (root record word 131): NG, then a 6-word record per
//     group, word 4 the group number, word 5 its main group;
//   - the group assignments (WDL_IPOFF1 word 435): 24 reals per component
//     and data set;
//   - the group-count matrix (WDL_IPOFF1 word 233): NG reals per component
//     and data set, element (s − 1)·NCOMP·NG + (j − 1)·NG + g.
#pragma once

#include <cstdint>

#include "host/plex.h"
#include "host/wendal.h"

namespace trv {

using host::i32;

namespace unifac {

// The pairs of an assignment: 24 reals, 12 pairs, all of them examined (a
// polymer's 7th to 12th groups reach the matrix).
constexpr int kAssignmentValues = 24;
constexpr int kPairs = kAssignmentValues / 2;
// The pair capacity the UNIFAC models hand UFGRP.
constexpr i32 kPairCapacity = 12;
// A group number of this magnitude or more is no group; -1.0 is the marker
// between the pairs of data set 1 and those of data set 2.
constexpr double kNoGroup = 1.0e20;
constexpr double kMarker = -1.0;

// The entry of the parameter directory named `name`; found false when the
// directory has no entries (or the host none at all) or none of that name.
struct DirectoryEntry {
  bool found = false;
  i32 per = 0;       // n, values per component
  i32 data_set = 0;  // s
  std::int64_t first = 0;  // values of component c: B(first + (c − 1)·n + k)
  host::RealRef value(i32 c, i32 k) const {
    return host::B(first + (std::int64_t{c} - 1) * per + k);
  }
};
DirectoryEntry directory_entry(const host::Name8& name);

// The host's group list; empty when the host has none.
struct GroupList {
  i32 loc = 0;
  i32 ng = 0;
  i32 number(i32 g) const { return host::IB(std::int64_t{loc} + 4 + 6 * (std::int64_t{g} - 1)); }
  i32 main_group(i32 g) const {
    return host::IB(std::int64_t{loc} + 5 + 6 * (std::int64_t{g} - 1));
  }
};
GroupList group_list();

// The group assignments of word 435: value k of component j in data set s.
struct GroupAssignments {
  std::int64_t o = 0;  // 0: the host laid out none
  i32 nc = 0;
  explicit operator bool() const { return o != 0; }
  host::RealRef value(i32 j, i32 s, i32 k) const {
    return host::B(o + kAssignmentValues * ((std::int64_t{s} - 1) * nc + j - 1) + k);
  }
};
GroupAssignments group_assignments();

// The group-count matrix of word 233: the count of group g in component j,
// data set s.
struct GroupCounts {
  std::int64_t o = 0;  // 0: the host laid out none
  i32 nc = 0, ng = 0;
  explicit operator bool() const { return o != 0; }
  host::RealRef operator()(i32 g, i32 j, i32 s) const {
    return host::B(o + (std::int64_t{s} - 1) * nc * ng + (std::int64_t{j} - 1) * ng + g);
  }
};
GroupCounts group_counts(i32 ng);

// The integer group of a stored group number, g + 0.1 truncated toward zero
// (2.95 is group 3, 2.85 group 2); false for a number that is no group (a
// magnitude of 1e20 or more, a NaN, or beyond the 32-bit range).
bool group_of(double number, i32& group);

// One pair of a component's assignment as the packing takes it.
struct GroupPair {
  double number;  // as stored
  i32 group;      // its integer group
  double count;
};

// No group number of component j's entry in data set s lies in (0, 1e20).
bool entry_empty(const GroupAssignments& a, i32 j, i32 s);

// Calls f(pair) for each pair of component j's assignment that counts for
// data set s, in list order: the data set's own entry or, for s > 1 when it
// holds no group number in (0, 1e20), data set 1's; of data set 1 the pairs
// before the −1.0 marker, of data set 2 those after it (all of them when
// there is no marker), of any other data set all; never the marker, never a
// number that is no group.
template <class F>
void for_each_pair(const GroupAssignments& a, i32 j, i32 s, F&& f);

}  // namespace unifac

// (T, P, XT(N), N, C1, C2, IDX(N), L1, L2, KCAL, NSET, KDIAG, M, W1(M),
// W2(M·NCOMP), KER): rewrites, in the data set of the directory entry
// "UFGRP   ", the group assignment of every listed polymer and oligomer
// from its segments' (at most min(M, n/2) pairs, the first met kept), then
// packs that data set with UFGPAK.  Only N, IDX and M are read; without the
// entry nothing changes; without a POLYMERS record the lists stay as they
// are and the data set is packed.
void UFGRP(const double& t, const double& p, const double* xt, const i32& n, const i32& c1,
           const i32& c2, const i32* idx, const i32* l1, const i32* l2, const i32& kcal,
           const i32& nset, const i32& kdiag, const i32& m, double* w1, double* w2, i32& ker);
// (S, NG): NG := the number of host groups; data set S of the group-count
// matrix from the group assignments (an empty entry of S > 1 first takes
// data set 1's values).
void UFGPAK(const i32& s, i32& ng);

// ---------------------------------------------------------------------------

template <class F>
void unifac::for_each_pair(const GroupAssignments& a, i32 j, i32 s, F&& f) {
  const i32 from = s > 1 && entry_empty(a, j, s) ? 1 : s;
  i32 marker = 0;
  for (i32 p = 1; p <= kPairs && marker == 0; ++p)
    if (a.value(j, from, 2 * p - 1) == kMarker) marker = p;
  for (i32 p = 1; p <= kPairs; ++p) {
    if (p == marker) continue;
    if (s == 1 && marker != 0 && p > marker) break;
    if (s == 2 && marker != 0 && p < marker) continue;
    const double number = a.value(j, from, 2 * p - 1);
    i32 group = 0;
    if (!group_of(number, group)) continue;
    f(GroupPair{number, group, a.value(j, from, 2 * p)});
  }
}

}  // namespace trv
