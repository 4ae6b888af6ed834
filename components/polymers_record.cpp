/*
 * Turns the record label supplied by the host into short-lived views of its lists. record()
 * locates the block, then each list function reads a label from one of its words and locates that
 * list. The views hold addresses rather than labels, so they must be made again after host storage
 * moves. A missing record or list becomes a default view of size 0.
 */
#include "components/polymers_record.h"

namespace trv::polymers {

namespace {

ComponentList component_list(const Record& r, int w) {
  // A missing record also reads as label 0, so one test covers both cases.
  const i32 label = r.label(w);
  return label > 0 ? ComponentList(WDL_LOCATI(label)) : ComponentList();
}

i32 find_in(const i32* first, i32 n, i32 component) {
  // An empty list answers 0 without calling CVK_INDX.
  return n > 0 ? CVK_INDX(first, n, component) : 0;
}

}  // namespace

i32 record_label() {
  i32 label = 0;
  CVK_FIPOLM(label);
  return label;
}

bool have_record() { return record_label() >= 1; }

Record record() {
  const i32 label = record_label();
  if (label < 1) return Record{};
  return Record{WDL_LOCATI(label), true};
}

i32 ComponentList::position(i32 component) const {
  return present_ ? find_in(host::ib_address(loc_ + 1), size(), component) : 0;
}

i32 OligomerRecord::position(i32 component) const {
  return present_ ? find_in(block_.word_address(1), size(), component) : 0;
}

i32 CatalystRecord::position(i32 component) const {
  return present_ ? find_in(block_.word_address(1), size(), component) : 0;
}

SegmentList seglst(const Record& r) {
  const i32 label = r.label(word::kSegments);
  return label > 0 ? SegmentList(WDL_LOCATI(label)) : SegmentList();
}

ComponentList plmlst(const Record& r) { return component_list(r, word::kPolymers); }
ComponentList endlst(const Record& r) { return component_list(r, word::kEndSegments); }
ComponentList rptlst(const Record& r) { return component_list(r, word::kRepeatSegments); }
ComponentList br3lst(const Record& r) { return component_list(r, word::kBranch3Segments); }
ComponentList br4lst(const Record& r) { return component_list(r, word::kBranch4Segments); }

// The counts are read with the SEGLST count as row length: the accepted
// segments, by which the record is laid out.
OligomerRecord olgrec(const Record& r) {
  const i32 label = r.label(word::kOligomers);
  if (label < 1) return OligomerRecord();
  // With 3 segments, oligomer 2's count of segment 1 is real element (2-1)*3+1 = 4; another row
  // length would read the wrong counts.
  return OligomerRecord(host::locate_mixed(label), seglst(r).size());
}

CatalystRecord catrec(const Record& r) {
  const i32 label = r.label(word::kCatalysts);
  // Catalyst values are reals, so both parts of the block must be located.
  return label > 0 ? CatalystRecord(host::locate_mixed(label)) : CatalystRecord();
}

Counts plmcnt(const Record& r) {
  const i32 label = r.label(word::kCounts);
  return label > 0 ? Counts(host::locate_mixed(label)) : Counts();
}

bool is_polymer(i32 c) { return host::is_true(CVK_ISPOLY(c)); }
bool is_oligomer(i32 c) { return host::is_true(CVK_ISOLIG(c)); }

}  // namespace trv::polymers
