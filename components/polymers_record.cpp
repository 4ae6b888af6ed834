#include "components/polymers_record.h"

namespace trv::polymers {

namespace {

i32 located_list(int w) {
  const Record r = record();
  return r ? r.label(w) : 0;
}

ComponentList component_list(int w) {
  const i32 label = located_list(w);
  return label > 0 ? ComponentList(WDL_LOCATI(label)) : ComponentList();
}

i32 find_in(const i32* first, i32 n, i32 component) {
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

SegmentList seglst() {
  const i32 label = located_list(word::kSegments);
  return label > 0 ? SegmentList(WDL_LOCATI(label)) : SegmentList();
}

ComponentList plmlst() { return component_list(word::kPolymers); }
ComponentList endlst() { return component_list(word::kEndSegments); }
ComponentList rptlst() { return component_list(word::kRepeatSegments); }
ComponentList br3lst() { return component_list(word::kBranch3Segments); }
ComponentList br4lst() { return component_list(word::kBranch4Segments); }

OligomerRecord olgrec() {
  const i32 label = located_list(word::kOligomers);
  if (label < 1) return OligomerRecord();
  return OligomerRecord(host::locate_mixed(label), seglst().size());
}

CatalystRecord catrec() {
  const i32 label = located_list(word::kCatalysts);
  return label > 0 ? CatalystRecord(host::locate_mixed(label)) : CatalystRecord();
}

Counts plmcnt() {
  const i32 label = located_list(word::kCounts);
  return label > 0 ? Counts(host::locate_mixed(label)) : Counts();
}

bool with_segments() { return have_record() && (!plmlst().empty() || olgrec().size() > 0); }

bool is_polymer(i32 c) { return host::is_true(CVK_ISPOLY(c)); }
bool is_oligomer(i32 c) { return host::is_true(CVK_ISOLIG(c)); }

}  // namespace trv::polymers
