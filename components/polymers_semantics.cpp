// TRV_POLSEM: the POLYMERS paragraph, from the host's sentences to the
// POLYMERS record.
//
// Reading a sentence.  Each sentence is copied into a block of its own and
// read there.  Relative word r of a copy is word r-1 of the block; a field
// starting at relative word p holds its k-th identifier in words p+2(k-1)
// and p+2k-1 and its k-th integer in word p+k-1.  An entry is read only when
// all of its data lies inside the sentence: a count larger than the data is
// cut to the entries the data holds, so nothing is ever read past a copy.
#include "components/polymers_semantics.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "components/polymers_record.h"
#include "host/bextra.h"
#include "host/corvik.h"
#include "host/quenda.h"
#include "host/wendal.h"
#include "runtime/message.h"

namespace trv::polymers {

constinit PolsemState polsem_state{};

void reset_polsem_state() { polsem_state = PolsemState{}; }

namespace {

using host::B;
using host::IB;
using host::Name8;
using host::name8;
using std::int64_t;

constexpr Name8 kRoutine = name8("POLSEM");
constexpr i32 kMessageClass = 2;
constexpr i32 kComponentKind = 2;  // BXT_FIPIDX: the identifier is a component
constexpr i32 kGeneratedInputCode = 3030;
constexpr i32 kGeneratedInputSubcode = 2;

constexpr Name8 kZmom = name8("ZMOM");
constexpr Name8 kSflow = name8("SFLOW");
constexpr Name8 kCpsflow = name8("CPSFLOW");
constexpr Name8 kCvsflow = name8("CVSFLOW");

bool same(const Name8& a, const Name8& b) { return a.w[0] == b.w[0] && a.w[1] == b.w[1]; }
bool blank_words(const Name8& a) { return a.w[0] == 0 && a.w[1] == 0; }

// A block size the host can be asked for: at least one word, at most what a
// 32-bit length holds.
i32 block_size(int64_t n) {
  return static_cast<i32>(std::clamp<int64_t>(n, 1, INT32_MAX));
}

// ---------------------------------------------------------------------------
// Messages.  [ID] is a double quote, the 8-character identifier and a double
// quote.

template <class... A>
bool say(i32 number, std::string_view format, const A&... a) {
  return msg::issue(kRoutine, kMessageClass, number, msg::polsem_family(), format, a...);
}
rt::Ident8 ident(const Name8& id) { return rt::Ident8{id.w}; }

void no_sentences() { say(1, R"(6X "THIS POLYMERS PARAGRAPH HAS NO SENTENCES.")"); }
void no_polymer() {
  say(2, R"(6X "NO POLYMER WAS SPECIFIED IN THIS PARAGRAPH " / 6X "PARAGRAPH WILL BE IGNORED.")");
}
void no_segment() {
  say(3, R"(6X "NO SEGMENT WAS SPECIFIED IN THIS PARAGRAPH " / 6X "PARAGRAPH WILL BE IGNORED.")");
}
// 4, 6, 7, 10: an identifier of a polymer, segment, oligomer or catalyst
// that names no component.
void not_a_component(i32 number, std::string_view what, const Name8& id) {
  say(number,
      R"(6X "SPECIFIED " A " ID """ 2A4 """ IS NOT A VALID " /)"
      R"( 6X "COMPONENT ID.  SENTENCE WILL BE IGNORED.")",
      what, ident(id));
}
void polymer_not_component(const Name8& id) { not_a_component(4, "POLYMER", id); }
void segment_not_component(const Name8& id) { not_a_component(6, "SEGMENT", id); }
void oligomer_not_component(const Name8& id) { not_a_component(7, "OLIGOMER", id); }
void catalyst_not_component(const Name8& id) { not_a_component(10, "CATALYST", id); }
void polymer_given_before(const Name8& id) {
  say(5,
      R"(6X "SPECIFIED POLYMER ID """ 2A4 """ HAS BEEN USED " /)"
      R"( 6X "PREVIOUSLY.  SENTENCE WILL BE IGNORED.")",
      ident(id));
}
// 8, 9: an oligomer's segment that is no component, or no segment.
void oligomer_segment_invalid(i32 number, std::string_view what, const Name8& segment,
                              const Name8& oligomer) {
  say(number,
      R"(6X "SPECIFIED SEGMENT ID """ 2A4 """ FOR OLIGOMER """ 2A4 """" /)"
      R"( 6X "IS NOT A VALID " A " ID.  SENTENCE WILL BE IGNORED.")",
      ident(segment), ident(oligomer), what);
}
void oligomer_segment_not_component(const Name8& segment, const Name8& oligomer) {
  oligomer_segment_invalid(8, "COMPONENT", segment, oligomer);
}
void oligomer_segment_not_segment(const Name8& segment, const Name8& oligomer) {
  oligomer_segment_invalid(9, "SEGMENT", segment, oligomer);
}
void distribution_polymer_not_component(const Name8& id) {
  say(10,
      R"(6X "SPECIFIED POLYMER ID FOR DISTRIBUTION """ 2A4 """ IS NOT" /)"
      R"( 6X "A VALID COMPONENT ID.  SENTENCE WILL BE IGNORED.")",
      ident(id));
}
void attribute_component_not_component(const Name8& id) {
  say(22,
      R"(6X "SPECIFIED COMPONENT ID """ 2A4 """ IS NOT VALID. " /)"
      R"( 6X "SENTENCE WILL BE IGNORED.")",
      ident(id));
}
// 24 to 27: an attribute entry without an attribute its component needs.
// Returns whether the message was printed.
bool attribute_required(i32 number, std::string_view requirement, std::string_view kind,
                        const Name8& id) {
  return say(number, R"(6X A / 6X "FOR " A " COMPONENT """ 2A4 """.  ")", requirement, kind,
             ident(id));
}
bool polymer_without_zmom(const Name8& id) {
  return attribute_required(24, "THE ZEROTH MOMENT ATTRIBUTE (ZMOM) MUST BE SPECIFIED ", "POLYMER", id);
}
bool polymer_without_sflow(const Name8& id) {
  return attribute_required(25, "THE SEGMENT FLOW ATTRIBUTE (SFLOW) MUST BE SPECIFIED ", "POLYMER", id);
}
bool catalyst_without_cpsflow(const Name8& id) {
  return attribute_required(26, "THE POTENTIAL SITE ATTRIBUTE (CPSFLOW) MUST BE SPECIFIED ",
                            "CATALYST", id);
}
bool catalyst_without_cvsflow(const Name8& id) {
  return attribute_required(27, "THE VACANT SITE ATTRIBUTE (CVSFLOW) MUST BE SPECIFIED ",
                            "CATALYST", id);
}
// 30, 31: a polymer or catalyst that no attribute entry names.
void without_attribute_entry(i32 number, std::string_view kind, const Name8& id) {
  say(number, R"(6X "A COMP-ATTR SENTENCE MUST BE ENTERED FOR " A " """ 2A4 """.  ")", kind, ident(id));
}
void polymer_without_attributes(const Name8& id) { without_attribute_entry(30, "POLYMER", id); }
void catalyst_without_attributes(const Name8& id) { without_attribute_entry(31, "CATALYST", id); }

// ---------------------------------------------------------------------------
// The host's component list during input translation: its count in word 0,
// component c's identifier in words 6c-5 and 6c-4.  Located at each use.
host::IntBlock component_block() { return host::locate_ints(host::ppintr_area().word(1)); }
i32 component_count() { return component_block().count(); }
Name8 component_id(i32 c) {
  const host::IntBlock comps = component_block();
  return Name8{{comps(6 * c - 5), comps(6 * c - 4)}};
}

// The component an identifier names, 0 when it names none.
i32 identify(const Name8& id, i32 nc) {
  i32 kind = 0, index = 0;
  BXT_FIPIDX(id.w[0], id.w[1], QND_PPINTR, kind, index);
  return kind == kComponentKind && index >= 1 && index <= nc ? index : 0;
}

// ---------------------------------------------------------------------------
// A sentence copy, read by label: every word and real is located afresh,
// so a view may be kept across allocations (the host may move the copy
// whenever it allocates).

class Sentence {
 public:
  explicit Sentence(const SentenceCopy& c) : copy_(c) {
    if (c.label < 1) copy_.nints = copy_.nreals = 0;
  }
  // Relative word r (1-based); 0 outside the sentence.
  i32 word(int64_t r) const {
    if (r < 1 || r > copy_.nints) return 0;
    return static_cast<i32>(IB(int_location() + r - 1));
  }
  Name8 identifier(int64_t p, int64_t k) const {
    return Name8{{word(p + 2 * (k - 1)), word(p + 2 * k - 1)}};
  }
  i32 integer(int64_t p, int64_t k) const { return word(p + k - 1); }
  double real(int64_t p, int64_t k) const {
    const int64_t e = p + k - 1;
    if (e < 1 || e > copy_.nreals) return 0.0;
    return static_cast<double>(host::locate_mixed(copy_.label).real(e));
  }
  // How many entries a field starting at p can hold.
  int64_t identifiers_held(int64_t p) const {
    return p < 1 ? 0 : std::max<int64_t>(0, (copy_.nints - p + 1) / 2);
  }
  int64_t integers_held(int64_t p) const { return p < 1 ? 0 : std::max<int64_t>(0, copy_.nints - p + 1); }
  int64_t reals_held(int64_t p) const { return p < 1 ? 0 : std::max<int64_t>(0, copy_.nreals - p + 1); }

 private:
  // Where relative word 1 lies now.
  i32 int_location() const {
    return copy_.mixed ? host::locate_mixed(copy_.label).li : WDL_LOCATI(copy_.label);
  }

  SentenceCopy copy_;
};

// The count a sentence gives, cut to the entries its data holds.
i32 held(i32 given, std::initializer_list<int64_t> capacities) {
  int64_t n = std::max<i32>(given, 0);
  for (int64_t c : capacities) n = std::min(n, c);
  return static_cast<i32>(n);
}

// Field starts (relative words) of each sentence.
namespace field {
// polymers, catalysts: identifiers from word 1's value, count in word 3.
constexpr int kIdentifiers = 1;
constexpr int kCount = 3;
// attribute lists: component identifiers, (number of names, start of names)
// pairs, count in word 3.
constexpr int kAttrComponents = 1;
constexpr int kAttrPairs = 2;
// oligomers: oligomer identifiers, segment identifiers, counts (reals);
// number of entries in word 6.  Distribution requests: polymer identifiers,
// type codes, three integer fields; number of requests in word 6.
constexpr int kFirst = 1;
constexpr int kSecond = 2;
constexpr int kThird = 3;
constexpr int kFourth = 4;
constexpr int kFifth = 5;
constexpr int kEntries = 6;
}  // namespace field

i32 entries_held(SentenceCode code, const SentenceCopy& copy) {
  const Sentence s(copy);
  switch (code) {
    case kPolymerSentence:
      return held(s.word(field::kCount), {s.identifiers_held(s.word(field::kIdentifiers))});
    case kSegmentSentence: {
      // The type codes follow the identifiers, one word each.
      const int64_t p = s.word(field::kIdentifiers), given = s.word(field::kCount);
      return held(static_cast<i32>(given),
                  {s.identifiers_held(p), given < 0 ? 0 : s.integers_held(p + 2 * given)});
    }
    case kAttributeSentence:
      return held(s.word(field::kCount), {s.identifiers_held(s.word(field::kAttrComponents)),
                                          s.identifiers_held(s.word(field::kAttrPairs))});
    case kOligomerSentence:
      return held(s.word(field::kEntries), {s.identifiers_held(s.word(field::kFirst)),
                                            s.identifiers_held(s.word(field::kSecond)),
                                            s.reals_held(s.word(field::kThird))});
    case kCatalystSentence:
      return held(s.word(field::kCount), {s.identifiers_held(s.word(field::kIdentifiers)),
                                          s.reals_held(1)});
    case kSiteSentence:
      return s.word(1);
    case kDistributionSentence:
      return held(s.word(field::kEntries),
                  {s.identifiers_held(s.word(field::kFirst)), s.integers_held(s.word(field::kSecond)),
                   s.integers_held(s.word(field::kThird)), s.integers_held(s.word(field::kFourth)),
                   s.integers_held(s.word(field::kFifth)), s.reals_held(1)});
  }
  return 0;
}

// One attribute entry: its component identifier and its attribute names,
// cut to the names the sentence holds.
struct AttributeEntry {
  Name8 component;
  int64_t names_start;
  i32 nnames;
};
AttributeEntry attribute_entry(const Sentence& s, i32 k) {
  const int64_t pair = s.word(field::kAttrPairs) + 2 * int64_t{k - 1};
  const i32 given = s.word(pair);
  const int64_t start = s.word(pair + 1);
  return AttributeEntry{s.identifier(s.word(field::kAttrComponents), k), start,
                        held(given, {s.identifiers_held(start)})};
}

// ---------------------------------------------------------------------------
// Copying the sentences (step by step as the host delivers them).

SentenceCopy copy_sentence(bool mixed, i32 il, i32 ni, i32 rl, i32 nr) {
  SentenceCopy c;
  c.nints = std::max(ni, 0);
  c.nreals = mixed ? std::max(nr, 0) : 0;
  c.mixed = mixed;
  if (mixed) {
    i32 li = 0, lr = 0, x = 0;
    WDL_ALLOCM(block_size(c.nints), block_size(c.nreals), c.label, li, lr, x);
    if (c.nints > 0) WDL_COPY(host::ib_address(il), host::ib_address(li), c.nints);
    if (c.nreals > 0) WDL_RCOPY(host::b_address(rl), host::b_address(lr), c.nreals);
  } else {
    i32 loc = 0;
    WDL_ALLOCI(block_size(c.nints), c.label, loc);
    if (c.nints > 0) WDL_COPY(host::ib_address(il), host::ib_address(loc), c.nints);
  }
  return c;
}

void keep_sentence(i32 code, i32 il, i32 ni, i32 rl, i32 nr) {
  auto& st = polsem_state;
  auto keep = [&](SentenceCopy& copy, i32& count, bool mixed) {
    copy = copy_sentence(mixed, il, ni, rl, nr);
    count = entries_held(static_cast<SentenceCode>(code), copy);
  };
  switch (code) {
    case kPolymerSentence: keep(st.polymers, st.npol, false); break;
    case kSegmentSentence: keep(st.segments, st.nseg, false); break;
    case kAttributeSentence: keep(st.attributes, st.nattr, false); break;
    case kOligomerSentence: keep(st.oligomers, st.nent, true); break;
    case kCatalystSentence: keep(st.catalysts, st.ncat, true); break;
    case kSiteSentence: keep(st.sites, st.nsite, false); break;
    case kDistributionSentence: keep(st.distributions, st.ndist, true); break;
    default: break;  // not a sentence of this paragraph
  }
}

// ---------------------------------------------------------------------------
// The record and its lists.

// A block named by a record word, located at each use.
struct RecordWords {
  i32 label;
  host::WordRef operator()(int w) const { return IB(WDL_LOCATI(label) + w); }
};

RecordWords find_or_create_record() {
  const i32 master = host::locate_ints(kRootLabel)(kRootMasterWord);
  i32 label = host::locate_ints(master)(kMasterPolymersWord);
  if (label < 1) {
    i32 loc = 0;
    WDL_ALLOCI(kRecordWords, label, loc);
    host::locate_ints(master)(kMasterPolymersWord) = label;
    const RecordWords rec{label};
    rec(word::kLength) = kRecordWords;
    rec(word::kAttributeSentence) = polsem_state.attributes.label;
  }
  return RecordWords{label};
}

// An integer list of at least `size` words named by record word w.
void ensure_list(const RecordWords& rec, int w, int64_t size) {
  i32 label = rec(w);
  i32 loc = 0;
  const i32 n = block_size(size);
  if (label < 1) {
    WDL_ALLOCI(n, label, loc);
    rec(w) = label;
  } else if (int64_t{host::locate_ints(label).count()} + 1 < size) {
    WDL_RALOCI(label, n, loc);
  }
}

// A fresh mixed block named by record word w, replacing the one there.
void replace_mixed(const RecordWords& rec, int w, int64_t nints, int64_t nreals) {
  const i32 old = rec(w);
  if (old >= 1) WDL_ATFREE(old);
  i32 label = 0, li = 0, lr = 0, x = 0;
  WDL_ALLOCM(block_size(nints), block_size(nreals), label, li, lr, x);
  rec(w) = label;
}

int64_t oligomer_ints(i32 nent) { return int64_t{nent} + 1; }
int64_t oligomer_reals(i32 nent, i32 nseg) { return 3 * int64_t{nent} * nseg + 1; }

// Step 5: every list large enough for this paragraph.  Returns whether the
// oligomer record was made now (an existing one is replaced only when the
// paragraph's oligomers are written).
bool size_lists(const RecordWords& rec) {
  const auto& st = polsem_state;
  ensure_list(rec, word::kPolymers, int64_t{st.npol} + 1);
  ensure_list(rec, word::kSegments, 2 * int64_t{st.nseg} + 1);
  for (int w : {word::kEndSegments, word::kRepeatSegments, word::kBranch3Segments,
                word::kBranch4Segments})
    ensure_list(rec, w, int64_t{st.nseg} + 1);

  bool fresh_oligomers = false;
  if (rec(word::kOligomers) < 1) {
    replace_mixed(rec, word::kOligomers, oligomer_ints(st.nent), oligomer_reals(st.nent, st.nseg));
    fresh_oligomers = true;
  }
  // The catalyst record is rewritten whole by every paragraph: a fresh block
  // sized for this one's catalysts (at least its count word), so that a
  // longer catalyst list never writes past an earlier, shorter record and a
  // rejected catalyst leaves 0 in its slot.
  replace_mixed(rec, word::kCatalysts,
                std::max<int64_t>(st.catalysts.nints, int64_t{st.ncat} + 1),
                std::max<int64_t>(st.catalysts.nreals, st.ncat));
  if (rec(word::kDistributions) < 1) {
    i32 label = 0, loc = 0;
    WDL_ALLOCI(5, label, loc);
    rec(word::kDistributions) = label;
  }
  return fresh_oligomers;
}

bool listed(const host::IntBlock& list, i32 n, i32 c) {
  return n > 0 && CVK_INDX(list.address(1), n, c) > 0;
}

// Step 6: the accepted polymers, in input order, each once.
void record_polymers(const RecordWords& rec, i32 nc) {
  const auto& st = polsem_state;
  const Sentence s(st.polymers);
  const host::IntBlock list = host::locate_ints(rec(word::kPolymers));
  i32 n = 0;
  for (i32 k = 1; k <= st.npol; ++k) {
    const Name8 id = s.identifier(s.word(field::kIdentifiers), k);
    const i32 c = identify(id, nc);
    if (c == 0) polymer_not_component(id);
    else if (listed(list, n, c)) polymer_given_before(id);
    else list(++n) = c;
  }
  list(0) = n;
}

struct SegmentCounts {
  i32 by_type[5] = {0, 0, 0, 0, 0};  // index = segment type code 1..4
};

// Step 7: the accepted segments.  Each goes to the list of its type in input
// order; SEGLST holds them in ascending component order with their types.
// A segment given again is recorded once, with the type it was first given:
// SEGLST, its type list and the end-segment count then agree.
SegmentCounts record_segments(const RecordWords& rec, i32 nc) {
  const auto& st = polsem_state;
  const Sentence s(st.segments);
  const int64_t p = s.word(field::kIdentifiers);
  const int64_t types_at = p + 2 * int64_t{s.word(field::kCount)};
  const host::IntBlock seg = host::locate_ints(rec(word::kSegments));
  const int type_word[5] = {0, word::kRepeatSegments, word::kEndSegments, word::kBranch3Segments,
                            word::kBranch4Segments};
  SegmentCounts counts;
  // Components in words 1..n and, while the list grows, their types in
  // words nseg+1..nseg+n (the list holds 2·nseg+1 words).
  const i32 nseg = st.nseg;
  i32 n = 0;
  for (i32 k = 1; k <= nseg; ++k) {
    const Name8 id = s.identifier(p, k);
    const i32 c = identify(id, nc);
    if (c == 0) {
      segment_not_component(id);
      continue;
    }
    if (listed(seg, n, c)) continue;
    const i32 type = s.integer(types_at, k);
    ++n;
    seg(n) = c;
    seg(nseg + n) = type;
    if (type >= kRepeat && type <= kBranch4) {
      const host::IntBlock list = host::locate_ints(rec(type_word[type]));
      list(++counts.by_type[type]) = c;
    }
  }
  for (int t = kRepeat; t <= kBranch4; ++t) host::locate_ints(rec(type_word[t]))(0) = counts.by_type[t];

  // Ascending component order, each type moving with its component.
  for (i32 i = 2; i <= n; ++i) {
    const i32 c = seg(i), t = seg(nseg + i);
    i32 j = i - 1;
    for (; j >= 1 && seg(j) > c; --j) {
      seg(j + 1) = seg(j);
      seg(nseg + j + 1) = seg(nseg + j);
    }
    seg(j + 1) = c;
    seg(nseg + j + 1) = t;
  }
  // Types to words n+1..2n (moving down, never over a type still unread).
  for (i32 i = 1; i <= n; ++i) seg(n + i) = seg(nseg + i);
  seg(0) = n;
  return counts;
}

// The segment list as it stands before this paragraph rewrites it, copied
// into a block of its own, when an earlier paragraph's oligomers are in the
// record (their rows are laid out by it); 0 otherwise.
i32 earlier_segment_columns(const RecordWords& rec, bool fresh_oligomers) {
  if (fresh_oligomers || host::locate_mixed(rec(word::kOligomers)).count() < 1) return 0;
  const i32 n = host::locate_ints(rec(word::kSegments)).count() + 1;
  i32 label = 0, loc = 0;
  WDL_ALLOCI(block_size(n), label, loc);
  WDL_COPY(host::locate_ints(rec(word::kSegments)).address(0), host::ib_address(loc), n);
  return label;
}

// Oligomers that this paragraph leaves in the record keep the number of
// each segment they were given: their rows move from the columns of the
// earlier segment list to those of the new one, and a segment no longer
// listed drops out of them.
void carry_oligomer_rows(const RecordWords& rec, i32 earlier_columns) {
  if (earlier_columns < 1) return;
  const i32 n = host::locate_mixed(rec(word::kOligomers)).count();
  const i32 nseg = host::locate_ints(rec(word::kSegments)).count();
  i32 label = 0, li = 0, lr = 0, x = 0;
  WDL_ALLOCM(block_size(oligomer_ints(n)), block_size(oligomer_reals(n, nseg)), label, li, lr, x);
  const host::MixedBlock from = host::locate_mixed(rec(word::kOligomers));
  const host::MixedBlock to = host::locate_mixed(label);
  const host::IntBlock before = host::locate_ints(earlier_columns);
  const host::IntBlock now = host::locate_ints(rec(word::kSegments));
  const i32 nbefore = before.count();
  for (i32 k = 0; k <= n; ++k) to.word(k) = from.word(k);
  for (i32 i = 1; i <= nbefore; ++i) {
    const i32 j = nseg < 1 ? 0 : CVK_INDX(now.address(1), nseg, before(i));
    if (j == 0) continue;
    for (i32 k = 1; k <= n; ++k)
      to.real(int64_t{k - 1} * nseg + j) = from.real(int64_t{k - 1} * nbefore + i);
  }
  WDL_ATFREE(rec(word::kOligomers));
  rec(word::kOligomers) = label;
}

// Step 8: the oligomers.  An entry whose oligomer identifier is blank (both
// words 0) belongs to the oligomer of the entry before it; a blank first
// identifier leaves the sentence unread.  Returns the number of oligomers
// recorded.  When the paragraph records none, the oligomers already in the
// record stay, laid out by the new segment list.
i32 record_oligomers(const RecordWords& rec, bool fresh_block, i32 nc, i32 earlier_columns) {
  const auto& st = polsem_state;
  const Sentence s(st.oligomers);
  const int64_t p_olig = s.word(field::kFirst), p_seg = s.word(field::kSecond),
                p_count = s.word(field::kThird);
  if (st.nent <= 0 || blank_words(s.identifier(p_olig, 1))) {
    carry_oligomer_rows(rec, earlier_columns);
    return 0;
  }

  if (!fresh_block)
    replace_mixed(rec, word::kOligomers, oligomer_ints(st.nent), oligomer_reals(st.nent, st.nseg));
  const host::MixedBlock olg = host::locate_mixed(rec(word::kOligomers));
  const host::IntBlock seg = host::locate_ints(rec(word::kSegments));
  const i32 nsegs = seg.count();  // the row length of the counts: the SEGLST count

  // The oligomers, ascending, each once.
  i32 n = 0;
  Name8 id{{0, 0}};
  for (i32 k = 1; k <= st.nent; ++k) {
    const Name8 given = s.identifier(p_olig, k);
    if (!blank_words(given)) id = given;
    const i32 c = identify(id, nc);
    if (c == 0 || (n > 0 && CVK_INDX(olg.word_address(1), n, c) > 0)) continue;
    i32 j = n;
    for (; j >= 1 && olg.word(j) > c; --j) olg.word(j + 1) = olg.word(j);
    olg.word(j + 1) = c;
    ++n;
  }
  olg.word(0) = n;
  for (int64_t e = 1; e <= int64_t{n} * nsegs; ++e) olg.real(e) = 0.0;

  // Entry by entry: its messages, and its count where oligomer and segment
  // are known.  A later entry for the same pair replaces an earlier one.
  id = Name8{{0, 0}};
  for (i32 k = 1; k <= st.nent; ++k) {
    const Name8 given = s.identifier(p_olig, k);
    if (!blank_words(given)) id = given;
    const i32 c = identify(id, nc);
    if (c == 0) {
      oligomer_not_component(id);
      continue;
    }
    const Name8 sid = s.identifier(p_seg, k);
    const i32 sc = identify(sid, nc);
    const i32 j = sc == 0 || nsegs < 1 ? 0 : CVK_INDX(seg.address(1), nsegs, sc);
    if (sc == 0) {
      oligomer_segment_not_component(sid, id);
    } else if (j == 0) {
      oligomer_segment_not_segment(sid, id);
    } else {
      const i32 row = CVK_INDX(olg.word_address(1), n, c);
      olg.real(int64_t{row - 1} * nsegs + j) = s.real(p_count, k);
    }
  }
  return n;
}

// Step 9: the catalysts, slot by slot; a rejected one leaves 0 in its slot.
void record_catalysts(const RecordWords& rec, i32 nc) {
  const auto& st = polsem_state;
  const Sentence s(st.catalysts);
  const host::MixedBlock cat = host::locate_mixed(rec(word::kCatalysts));
  cat.word(0) = st.ncat;
  for (i32 k = 1; k <= st.ncat; ++k) {
    const Name8 id = s.identifier(s.word(field::kIdentifiers), k);
    const i32 c = identify(id, nc);
    if (c == 0) {
      catalyst_not_component(id);
      continue;
    }
    cat.word(k) = c;
    cat.real(k) = s.real(1, k);
  }
}

// Step 10: the counts.  NSITE always; the others only when not zero.
void record_counts(const RecordWords& rec, const SegmentCounts& seg, i32 noligomers) {
  const auto& st = polsem_state;
  if (rec(word::kCounts) < 1) {
    i32 label = 0, li = 0, lr = 0, x = 0;
    WDL_ALLOCM(kCountEntries, 1, label, li, lr, x);
    rec(word::kCounts) = label;
  }
  const host::MixedBlock cnt = host::locate_mixed(rec(word::kCounts));
  cnt.word(count::kSiteTypes) = st.nsite;
  const i32 entries[][2] = {
      {count::kPolymersGiven, st.npol},
      {count::kSegmentsGiven, st.nseg},
      {count::kOligomersAccepted, noligomers},
      {count::kEndSegments, seg.by_type[kEnd]},
      {count::kCatalystsGiven, st.ncat},
      {count::kRepeatSegments, seg.by_type[kRepeat]},
      {count::kBranch3Segments, seg.by_type[kBranch3]},
      {count::kBranch4Segments, seg.by_type[kBranch4]},
  };
  for (const auto& [entry, value] : entries)
    if (value != 0) cnt.word(entry) = value;
}

// Step 11: the vector-layout record, made anew: five vectors of n+1 reals
// (n accepted segments) and six of NSITE+1 reals, their starts in integers
// 1 to 11 and their lengths in integers 12 to 22.
void record_vector_layout(const RecordWords& rec) {
  const int64_t n1 = int64_t{host::locate_ints(rec(word::kSegments)).count()} + 1;
  const int64_t s1 = int64_t{std::max<i32>(polsem_state.nsite, 0)} + 1;
  const i32 old = rec(word::kVectorLayout);
  if (old >= 1) WDL_ATFREE(old);
  i32 label = 0, li = 0, lr = 0, x = 0;
  WDL_ALLOCM(23, block_size(5 * n1 + 6 * s1 + 1), label, li, lr, x);
  rec(word::kVectorLayout) = label;
  const host::MixedBlock v = host::locate_mixed(label);
  for (int i = 1; i <= 5; ++i) {
    v.word(i) = static_cast<i32>((i - 1) * n1 + 1);
    v.word(11 + i) = static_cast<i32>(n1);
  }
  for (int i = 1; i <= 6; ++i) {
    v.word(5 + i) = static_cast<i32>(5 * n1 + 1 + (i - 1) * s1);
    v.word(16 + i) = static_cast<i32>(s1);
  }
}

// The generated "ATTR-COMPS" input for one attribute entry: a header block A
// naming the sentence block C, which names the data block D (the component
// and its attribute names) and a real block E; B holds the sentence table of
// the generated sentence.
void generate_attribute_input(i32 a3, const Sentence& s, const AttributeEntry& e) {
  host::Area tables(WDL_TABLES);
  const i32 kept_sentence_table = tables.word(2);

  static constexpr i32 kAttrComps[3] = {name8("ATTR").w[0], name8("-COM").w[0], name8("PS").w[0]};
  const i32 zero = 0, one = 1, width = 7;
  const i32 keyword = WDL_LOCPKW(kAttrComps, zero);
  const i32 p = WDL_IKWTXY(WDL_LOCATI(tables.word(1)), keyword, width);
  i32 n1 = 0, n2 = 0, n3 = 0;
  WDL_TREAD(*host::ib_address(p), *tables.word(2).address(), n1, n2, n3);
  const i32 p2 = WDL_IKWTXY(n1, one, width);
  i32 table = 0, m1 = 0, m2 = 0;
  WDL_TREAD(*host::ib_address(p2), table, m1, m2, n3);

  const i32 m = e.nnames;
  i32 la = 0, lb = 0, lc = 0, ld = 0, le = 0, loc = 0;
  WDL_ALLOCI(10, la, loc);
  WDL_ALLOCI(1, lb, loc);
  WDL_ALLOCI(12, lc, loc);
  WDL_ALLOCI(block_size(2 * int64_t{m} + 6), ld, loc);
  WDL_ALLOCR(1, le, loc);

  const host::Area global = host::global_area();
  host::locate_ints(lb)(0) = table;
  {
    const host::IntBlock a = host::locate_ints(la);
    a(0) = keyword;
    a(2) = 1;
    a(3) = lc;
    a(4) = lc;
    a(5) = global.word(9);
    a(6) = global.word(10);
    a(7) = global.word(9);
    a(8) = global.word(10);
    a(9) = lb;
  }
  {
    const host::IntBlock c = host::locate_ints(lc);
    c(0) = 0;
    c(1) = ld;
    c(2) = le;
    c(3) = 1;
    c(6) = 1;
    c(7) = 4;
    c(8) = m;
    c(9) = 6;
    c(10) = 1;
    c(11) = 3;
  }
  {
    const host::IntBlock d = host::locate_ints(ld);
    d(3) = name8("CV").w[0];
    d(4) = e.component.w[0];
    d(5) = e.component.w[1];
    for (i32 j = 1; j <= m; ++j) {
      const Name8 name = s.identifier(e.names_start, j);
      d(4 + 2 * j) = name.w[0];
      d(5 + 2 * j) = name.w[1];
    }
  }
  const i32 code = kGeneratedInputCode, subcode = kGeneratedInputSubcode;
  i32 out = 0;
  BXT_BEXTRA(code, subcode, a3, la, lc, out);
  tables.word(2) = kept_sentence_table;
}

// Step 12: each attribute entry of a known component is handed on as
// generated input, unless it is a polymer's without "ZMOM" or "SFLOW" or a
// catalyst's without "CPSFLOW" or "CVSFLOW".  Such an entry is dropped
// whatever the message level: the model input never depends on how much
// the host chooses to print.  The checks go on while the message check
// declines their messages, so the first message printed is the same as
// when incomplete entries were kept.
void hand_on_attributes(const RecordWords& rec, i32 a3, i32 nc) {
  const auto& st = polsem_state;
  const Sentence s(st.attributes);
  for (i32 k = 1; k <= st.nattr; ++k) {
    const AttributeEntry e = attribute_entry(s, k);
    const i32 c = identify(e.component, nc);
    if (c == 0) {
      attribute_component_not_component(e.component);
      continue;
    }
    bool zmom = false, sflow = false, cpsflow = false, cvsflow = false;
    for (i32 j = 1; j <= e.nnames; ++j) {
      const Name8 name = s.identifier(e.names_start, j);
      zmom = zmom || same(name, kZmom);
      sflow = sflow || same(name, kSflow);
      cpsflow = cpsflow || same(name, kCpsflow);
      cvsflow = cvsflow || same(name, kCvsflow);
    }
    const host::IntBlock pol = host::locate_ints(rec(word::kPolymers));
    const host::MixedBlock cat = host::locate_mixed(rec(word::kCatalysts));
    const bool polymer = listed(pol, pol.count(), c);
    const bool catalyst = cat.count() > 0 && CVK_INDX(cat.word_address(1), cat.count(), c) > 0;

    const struct {
      bool fails;
      bool (*message)(const Name8&);
    } checks[] = {
        {polymer && !zmom, polymer_without_zmom},
        {polymer && !sflow, polymer_without_sflow},
        {catalyst && !cpsflow, catalyst_without_cpsflow},
        {catalyst && !cvsflow, catalyst_without_cvsflow},
    };
    bool complete = true;
    for (const auto& check : checks) {
      if (!check.fails) continue;
      complete = false;
      if (check.message(e.component)) break;
    }
    if (complete) generate_attribute_input(a3, s, e);
  }
}

// Whether some attribute entry names component c.
bool named_by_attribute_entry(i32 c, i32 nc) {
  const auto& st = polsem_state;
  const Sentence s(st.attributes);
  for (i32 k = 1; k <= st.nattr; ++k)
    if (identify(s.identifier(s.word(field::kAttrComponents), k), nc) == c) return true;
  return false;
}

// Step 13: every polymer and every accepted catalyst needs an attribute
// entry.
void require_attribute_entries(const RecordWords& rec, i32 nc) {
  const i32 npol = host::locate_ints(rec(word::kPolymers)).count();
  for (i32 k = 1; k <= npol; ++k) {
    const i32 c = host::locate_ints(rec(word::kPolymers))(k);
    if (!named_by_attribute_entry(c, nc)) polymer_without_attributes(component_id(c));
  }
  const i32 ncat = host::locate_mixed(rec(word::kCatalysts)).count();
  for (i32 k = 1; k <= ncat; ++k) {
    const i32 c = host::locate_mixed(rec(word::kCatalysts)).word(k);
    if (c != 0 && !named_by_attribute_entry(c, nc)) catalyst_without_attributes(component_id(c));
  }
}

// Step 14: the distribution requests, one list per distribution type 1 to
// 4 in input order.
void record_distributions(const RecordWords& rec, i32 nc) {
  const auto& st = polsem_state;
  const Sentence s(st.distributions);
  const int64_t p_pol = s.word(field::kFirst), p_type = s.word(field::kSecond);
  const int64_t p_values[3] = {s.word(field::kThird), s.word(field::kFourth), s.word(field::kFifth)};
  auto type_of = [&](i32 k) { return s.integer(p_type, k); };
  auto valid_type = [](i32 t) { return t >= 1 && t <= 4; };

  i32 requests[5] = {0, 0, 0, 0, 0};
  for (i32 k = 1; k <= st.ndist; ++k) {
    const Name8 id = s.identifier(p_pol, k);
    if (identify(id, nc) == 0) distribution_polymer_not_component(id);
    else if (valid_type(type_of(k))) ++requests[type_of(k)];
  }
  i32 labels[5] = {0, 0, 0, 0, 0};
  for (int t = 1; t <= 4; ++t) {
    if (requests[t] == 0) continue;
    i32 li = 0, lr = 0, x = 0;
    WDL_ALLOCM(block_size(std::max<int64_t>(st.distributions.nints, 5 * int64_t{requests[t]} + 1)),
               block_size(std::max<int64_t>(st.distributions.nreals, requests[t])), labels[t], li,
               lr, x);
    host::locate_mixed(labels[t]).word(0) = requests[t];
  }
  {
    const host::IntBlock d = host::locate_ints(rec(word::kDistributions));
    d(0) = 4;
    for (int t = 1; t <= 4; ++t) d(t) = labels[t];
  }
  i32 filled[5] = {0, 0, 0, 0, 0};
  for (i32 k = 1; k <= st.ndist; ++k) {
    const i32 c = identify(s.identifier(p_pol, k), nc);
    const i32 t = type_of(k);
    if (c == 0 || !valid_type(t)) continue;
    const host::MixedBlock list = host::locate_mixed(labels[t]);
    const i32 m = requests[t], j = ++filled[t];
    list.word(j) = c;
    list.word(m + j) = t;
    for (int v = 0; v < 3; ++v) list.word((2 + v) * m + j) = s.integer(p_values[v], k);
    list.real(j) = s.real(1, k);
  }
}

void translate_paragraph(i32 a3, i32 a4, i32& status) {
  auto& st = polsem_state;
  st = PolsemState{};

  // Step 1: the components and the number of sentences.
  const i32 nc = component_count();
  const i32 ns = host::locate_ints(host::Area(WDL_TABLES).word(2))(2);
  if (ns <= 0) {
    no_sentences();
    return;
  }

  // Step 2: every sentence, copied.
  i32 k = 1;
  for (i32 n = 1; n <= ns; ++n, ++k) {
    i32 code = k, w1 = 0, il = 0, ni = 0, w2 = 0, rl = 0, nr = 0;
    const i32 zero = 0;
    QND_CALGEN(k, code, a4, zero, zero, zero, zero, w1, il, ni, w2, rl, nr, status);
    if (status == 2) return;
    keep_sentence(code, il, ni, rl, nr);
  }

  // Step 3: segments need a polymer or an oligomer, and these segments.
  if (st.nseg > 0 && st.npol == 0 && st.nent == 0) {
    no_polymer();
    return;
  }
  if (st.nseg == 0 && (st.npol > 0 || st.nent > 0)) {
    no_segment();
    return;
  }

  const RecordWords rec = find_or_create_record();
  const bool fresh_oligomers = size_lists(rec);
  record_polymers(rec, nc);
  const i32 earlier_columns = earlier_segment_columns(rec, fresh_oligomers);
  const SegmentCounts segments = record_segments(rec, nc);
  const i32 noligomers = record_oligomers(rec, fresh_oligomers, nc, earlier_columns);
  if (earlier_columns >= 1) WDL_ATFREE(earlier_columns);
  record_catalysts(rec, nc);
  record_counts(rec, segments, noligomers);
  record_vector_layout(rec);
  if (st.nattr > 0) hand_on_attributes(rec, a3, nc);
  require_attribute_entries(rec, nc);
  record_distributions(rec, nc);
  if (a4 >= 1) QND_FCFI(a4);
}

}  // namespace
}  // namespace trv::polymers

void TRV_POLSEM(const std::int32_t& /*a1*/, const std::int32_t& mode, const std::int32_t& a3,
                const std::int32_t& a4, const std::int32_t& /*a5*/, std::int32_t& status) {
  constexpr std::int32_t kTranslate = 2, kAskStatus = 5;
  if (mode == kAskStatus) {
    status = 5;
    return;
  }
  if (mode != kTranslate) return;
  trv::polymers::translate_paragraph(a3, a4, status);
}
