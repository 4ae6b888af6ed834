#include "properties/unifac_groups.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "components/attributes.h"
#include "components/getters.h"
#include "components/missing_values.h"
#include "components/polymers_record.h"
#include "host/wendal.h"

namespace trv {
namespace unifac {

namespace {

// Words of the host's root record.
constexpr int kDirectoryWord = 22;
constexpr int kGroupListWord = 131;
// Directory block: word 2 labels the real block; entry e's word w is block
// word 2 + 11(e − 1) + w.
constexpr int kDirectoryValuesWord = 2;
constexpr int kEntryWords = 11;
constexpr int kEntryName = 1, kEntryPer = 3, kEntryDataSet = 7, kEntryOffset = 8;
// WDL_IPOFF1 words of the assignments and the matrix.
constexpr int kAssignmentsWord = 435;
constexpr int kGroupCountsWord = 233;

i32 root_word(int w) { return host::locate_ints(polymers::kRootLabel)(w); }

}  // namespace

DirectoryEntry directory_entry(const host::Name8& name) {
  const i32 label = root_word(kDirectoryWord);
  if (label < 1) return {};
  const host::IntBlock d = host::locate_ints(label);
  const i32 entries = d.count();
  for (i32 e = 1; e <= entries; ++e) {
    const std::int64_t w = kDirectoryValuesWord + std::int64_t{kEntryWords} * (e - 1);
    if (d(w + kEntryName) != name.w[0] || d(w + kEntryName + 1) != name.w[1]) continue;
    DirectoryEntry entry;
    entry.found = true;
    entry.per = d(w + kEntryPer);
    entry.data_set = d(w + kEntryDataSet);
    entry.first = std::int64_t{WDL_LOCATR(d(kDirectoryValuesWord))} + d(w + kEntryOffset);
    return entry;
  }
  return {};
}

GroupList group_list() {
  const i32 label = root_word(kGroupListWord);
  if (label < 1) return {};
  const host::IntBlock b = host::locate_ints(label);
  return GroupList{b.loc, b.count()};
}

GroupAssignments group_assignments() {
  return GroupAssignments{host::ipoff1().word(kAssignmentsWord), host::ncomp()};
}

GroupCounts group_counts(i32 ng) {
  return GroupCounts{host::ipoff1().word(kGroupCountsWord), host::ncomp(), ng};
}

bool group_of(double number, i32& group) {
  // The range is checked before the conversion: a real beyond the 32-bit
  // range (or a NaN) has no integer, and converting it would be undefined.
  if (!(std::fabs(number) < kNoGroup)) return false;
  const double g = std::trunc(number + 0.1);
  if (g < std::numeric_limits<i32>::min() || g > std::numeric_limits<i32>::max()) return false;
  group = static_cast<i32>(g);
  return true;
}

bool entry_empty(const GroupAssignments& a, i32 j, i32 s) {
  for (i32 p = 1; p <= kPairs; ++p) {
    const double g = a.value(j, s, 2 * p - 1);
    if (g > 0.0 && g < kNoGroup) return false;
  }
  return true;
}

namespace {

// A polymer's or oligomer's list being built in the directory's storage:
// pairs merged by exact equality of their stored group numbers.
class PairList {
 public:
  PairList(const DirectoryEntry& e, i32 c, i32 capacity) : e_(e), c_(c), capacity_(capacity) {
    for (i32 k = 1; k <= e_.per; ++k) e_.value(c_, k) = 0.0;
  }
  void add(double number, double count) {
    for (i32 p = 1; p <= held_; ++p)
      if (static_cast<double>(e_.value(c_, 2 * p - 1)) == number) {
        e_.value(c_, 2 * p) += count;
        return;
      }
    if (held_ >= capacity_) return;  // full: later groups are dropped
    ++held_;
    e_.value(c_, 2 * held_ - 1) = number;
    e_.value(c_, 2 * held_) = count;
  }

 private:
  const DirectoryEntry& e_;
  i32 c_;
  i32 capacity_;
  i32 held_ = 0;
};

// A segment's pairs as the packing takes them, with a count that is neither
// 0 nor missing: f(number, count).
template <class F>
void segment_pairs(const GroupAssignments& a, i32 seg, i32 s, F&& f) {
  for_each_pair(a, seg, s, [&](const GroupPair& p) {
    if (p.count != 0.0 && !is_missing(p.count)) f(p.number, p.count);
  });
}

}  // namespace
}  // namespace unifac

void UFGRP(const double& /*t*/, const double& /*p*/, const double* /*xt*/, const i32& n,
           const i32& /*c1*/, const i32& /*c2*/, const i32* idx_arg, const i32* /*l1*/,
           const i32* /*l2*/, const i32& /*kcal*/, const i32& /*nset*/, const i32& /*kdiag*/,
           const i32& m, double* /*w1*/, double* /*w2*/, i32& /*ker*/) {
  using namespace unifac;
  static constexpr host::Name8 kEntryName = host::name8("UFGRP");
  const DirectoryEntry entry = directory_entry(kEntryName);
  if (!entry.found) return;
  const i32 s = entry.data_set;

  // Without a POLYMERS record there are no segments to rebuild a polymer's
  // groups from: every list stays as the host holds it.
  const PolymerLists lists = PolymerLists::locate();
  const GroupAssignments assignments = group_assignments();
  if (lists.record && assignments) {
    const host::Vec<const i32> idx(idx_arg);
    const i32 nseg = lists.nseg();
    // At most n/2 pairs fit the directory's list of a component.
    const i32 capacity = std::min(m, entry.per / 2);
    for (i32 i = 1; i <= n; ++i) {
      const i32 c = idx(i);
      if (polymers::is_polymer(c)) {
        const double dpn = degree_of_polymerization(lists, 1, c);
        PairList list(entry, c, capacity);
        const attr::Attribute sflow = attr::locate(c, attr::kSflow);
        double total = 0.0;
        for (i32 k = 1; k <= nseg; ++k) total += sflow.value(k);
        const bool by_flow = sflow.present() && total > host::rsmall();
        for (i32 k = 1; k <= nseg; ++k) {
          const double f = by_flow ? sflow.value(k) / total : 1.0 / nseg;
          segment_pairs(assignments, lists.seg(k), s,
                        [&](double number, double count) { list.add(number, f * dpn * count); });
        }
      } else if (const i32 q = lists.olg.position(c); q > 0) {
        PairList list(entry, c, capacity);
        for (i32 k = 1; k <= nseg; ++k) {
          const double a = lists.olg.segment_count(q, k);
          segment_pairs(assignments, lists.seg(k), s,
                        [&](double number, double count) { list.add(number, a * count); });
        }
      }
    }
  }
  UFGPAK(s, *host::ncomp_area().word(13).address());
}

void UFGPAK(const i32& s, i32& ng_out) {
  using namespace unifac;
  const GroupList groups = group_list();
  const i32 ng = groups.ng;
  ng_out = ng;
  const GroupAssignments a = group_assignments();
  const GroupCounts counts = group_counts(ng);
  if (!a || !counts || ng < 1) return;
  const i32 nc = a.nc;

  // An empty entry of a later data set takes data set 1's values.
  if (s > 1)
    for (i32 j = 1; j <= nc; ++j)
      if (entry_empty(a, j, s))
        for (i32 k = 1; k <= kAssignmentValues; ++k) a.value(j, s, k) = a.value(j, 1, k);

  for (i32 j = 1; j <= nc; ++j) {
    GroupPair pairs[kPairs];
    int held = 0;
    for_each_pair(a, j, s, [&](const GroupPair& p) { pairs[held++] = p; });
    for (i32 g = 1; g <= ng; ++g) {
      const i32 number = groups.number(g);
      double count = 0.0;
      for (int p = 0; p < held; ++p)
        if (pairs[p].group == number) {
          count = pairs[p].count;
          break;
        }
      counts(g, j, s) = count;
    }
  }
}

}  // namespace trv
