// The emulated host's input translation: a paragraph delivered sentence by
// sentence (quenda), identifiers checked and generated property input
// applied (bextra), and the keyword tables through which generated input is
// read (wendal).
//
// Sentence layouts (relative words, 1-based; identifiers take two words):
//   1 polymers      [start of ids, 0, n | ids]
//   2 segments      [start of ids, 0, n | ids | type codes]
//   3 COMP-ATTR     [start of ids, start of pairs, n | ids | (m, start of
//                    names) per entry | names]
//   4 oligomers     [start of oligomer ids, start of segment ids, first
//                    real, 0, 0, n | oligomer ids | segment ids]; reals:
//                    the counts
//   5 catalysts     [start of ids, 0, n | ids]; reals: the values
//   6 site types    [NSITE]
//   7 distributions [starts of ids, types and three integer fields, n |
//                    ids | types | values 1 | values 2 | values 3]; reals:
//                    one per request
// A sentence's integer data sit at the end of an even number of words of
// their block, so that the first word past the data is past the block.
#include <algorithm>
#include <cstring>
#include <string>

#include "host/bextra.h"
#include "host/quenda.h"
#include "host/wendal.h"
#include "hostsim/state.h"

extern "C" {
// Word 1 of this area holds the label of the component block. build_component_block sets it, and
// BXT_FIPIDX finds the block again through the pointer its caller passes.
alignas(16) unsigned char QND_PPINTR[256];
}

namespace hostsim {
namespace host = trv::host;
using detail::state;

namespace {

// The builders here write only the first word of an entry. The width is also handed out as n3 by
// WDL_TREAD and demanded back by WDL_IKWTXY, so the three must agree.
constexpr i32 kKeywordEntryWidth = 7;
// Paragraph and sentence keywords the emulated host knows, by number.
const char* const kKeywords[] = {"POLYMERS", "ATTR-COMPS", "PROP-DATA", "COMPONENTS"};
// These numbers are 1-based positions in kKeywords. Reordering that list means changing them too,
// because WDL_LOCPKW returns the position as the keyword's number.
constexpr i32 kPolymersKeyword = 1;
constexpr i32 kAttrCompsKeyword = 2;
constexpr i32 kComponentKind = 2;  // BXT_FIPIDX kind of a component

auto& input() { return state().input; }

// Cuts as well as pads, so the result has exactly n characters and a longer name keeps only its
// first n.
std::string padded(const std::string& s, std::size_t n) {
  std::string p = s.substr(0, n);
  p.resize(n, ' ');
  return p;
}

std::string trimmed(std::string s) {
  // For an all-blank string the search gives npos, and npos + 1 wraps to 0, so the whole string is
  // erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

void push_identifier(std::vector<i32>& ints, const std::string& id) {
  const auto [w1, w2] = identifier_words(id);
  ints.push_back(w1);
  ints.push_back(w2);
}

i32 size_of(std::size_t n) { return static_cast<i32>(n); }

i32 kind_code(Kind k) {
  switch (k) {
    case Kind::Conventional: return 1;
    case Kind::Polymer: return 2;
    case Kind::Oligomer: return 3;
    case Kind::Segment: return 4;
  }
  // Reached only by a value outside the listed kinds.
  return 0;
}

// A table is three words: its own length, the keyword number and the sentence count.
// set_sentence_count later rewrites the third word in place.
i32 new_table(i32 nsentences, i32 keyword) {
  const i32 label = alloc_ints(3);
  const i32 L = int_loc(label);
  host::IB(L) = 3;
  host::IB(L + 1) = keyword;
  host::IB(L + 2) = nsentences;
  return label;
}

// A keyword table: count, then entries of kKeywordEntryWidth words, the
// first word of each the label of the entry's descriptor.
i32 new_keyword_table(const std::vector<i32>& descriptors) {
  const i32 n = size_of(descriptors.size());
  const i32 label = alloc_ints(1 + kKeywordEntryWidth * n);
  const i32 L = int_loc(label);
  host::IB(L) = n;
  // Entry k starts at word offset 7(k - 1) + 1 from the count, so entry 1 is at L + 1 and entry 2
  // at L + 8. WDL_IKWTXY repeats this arithmetic.
  for (i32 k = 1; k <= n; ++k) host::IB(L + kKeywordEntryWidth * (k - 1) + 1) = descriptors[static_cast<std::size_t>(k - 1)];
  return label;
}

// A descriptor read by WDL_TREAD: [sentence table, sub-table, count].
i32 new_descriptor(i32 table, i32 subtable, i32 count) {
  const i32 label = alloc_ints(3);
  const i32 L = int_loc(label);
  host::IB(L) = table;
  host::IB(L + 1) = subtable;
  host::IB(L + 2) = count;
  // Registration is what makes a descriptor valid: WDL_TREAD refuses labels that are not in this
  // list, and WDL_IKWTXY finds the known sub-tables through it.
  input().descriptors.push_back(label);
  return label;
}

// Builds a two-level tree from the bottom up, since each level stores the labels of the one below.
// A reader gets 2 from WDL_LOCPKW for "ATTR-COMPS", the entry location from WDL_IKWTXY, and from
// WDL_TREAD the paragraph table with a one-entry sub-table. The same two steps on that sub-table
// give the sentence table.
void build_keyword_tables() {
  auto& in = input();
  // Labels from an earlier paragraph must stop being accepted as entries.
  in.descriptors.clear();
  // "ATTR-COMPS": a paragraph of one sentence, whose own table is the one
  // the generated sentence names.
  in.attr_comps_paragraph_table = new_table(1, kAttrCompsKeyword);
  in.attr_comps_sentence_table = new_table(0, kAttrCompsKeyword);
  const i32 sentence = new_descriptor(in.attr_comps_sentence_table, 0, 0);
  const i32 subtable = new_keyword_table({sentence});
  // Each known keyword gets a descriptor, so that any number WDL_LOCPKW finds has an entry to
  // read. Those other than ATTR-COMPS hold zeros: no table and no sub-table.
  std::vector<i32> entries;
  for (i32 k = 1; k <= size_of(std::size(kKeywords)); ++k)
    entries.push_back(k == kAttrCompsKeyword
                          ? new_descriptor(in.attr_comps_paragraph_table, subtable, 1)
                          : new_descriptor(0, 0, 0));
  in.keyword_table = new_keyword_table(entries);
  host::Area(WDL_TABLES).word(1) = in.keyword_table;
}

void build_component_block() {
  const i32 nc = ncomp();
  // One count word, then six words per component, of which the first four are written: two of
  // identifier, the kind code and the component number. Component 1 fills L + 1 to L + 4 and
  // component 2 starts at L + 7. BXT_FIPIDX searches with the same offsets.
  const i32 label = alloc_ints(6 * nc + 1);
  const i32 L = int_loc(label);
  host::IB(L) = nc;
  for (i32 c = 1; c <= nc; ++c) {
    const auto [w1, w2] = identifier_words(component_info(c).id);
    host::IB(L + 6 * c - 5) = w1;
    host::IB(L + 6 * c - 4) = w2;
    host::IB(L + 6 * c - 3) = kind_code(component_info(c).kind);
    host::IB(L + 6 * c - 2) = c;
  }
  input().component_block = label;
  host::Area(QND_PPINTR).word(1) = label;
}

// Element counts of attributes the host attaches: per segment for the
// segment flows and fractions, one value otherwise.
int attribute_elements(const std::string& name) {
  // For the two segment attributes the count comes from the first word of the segment block, whose
  // label is the second word of the polymers block. If either block is absent or too short the
  // answer falls back to 1, and it is never less than 1.
  if (name != "SFLOW" && name != "SFRAC") return 1;
  const i32 rec = polymers_label();
  if (rec < 1) return 1;
  const std::vector<i32> words = block_ints(rec);
  if (words.size() < 2) return 1;
  const std::vector<i32> seg = block_ints(words[1]);
  return seg.empty() ? 1 : std::max(1, seg[0]);
}

}  // namespace

// Packs the first eight characters, blank padded, into two words by copying bytes. Identifiers are
// later compared as word pairs, so both sides must be built this way; "PS" and "PS  " give the
// same pair.
std::pair<i32, i32> identifier_words(const std::string& id) {
  const std::string p = padded(id, 8);
  i32 w[2];
  std::memcpy(w, p.data(), 8);
  return {w[0], w[1]};
}

i32 segment_type_code(const std::string& type) {
  if (type == "REPEAT") return 1;
  if (type == "END") return 2;
  if (type == "BRANCH3") return 3;
  if (type == "BRANCH4") return 4;
  // A string of digits stands for its own value, so "12" gives 12 and a test can send a code that
  // has no name. Text that is neither a known name nor digits gives 0, while a number too large
  // for int makes stoi throw.
  if (!type.empty() && std::all_of(type.begin(), type.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return std::stoi(type);
  return 0;
}

Paragraph& Paragraph::polymers(const std::vector<std::string>& ids) {
  // The identifiers start at word 4 because three header words precede them.
  Sentence s{1, {4, 0, size_of(ids.size())}, {}};
  for (const auto& id : ids) push_identifier(s.ints, id);
  return sentence(s);
}

Paragraph& Paragraph::segments(const std::vector<std::pair<std::string, std::string>>& ids_and_types) {
  Sentence s{2, {4, 0, size_of(ids_and_types.size())}, {}};
  for (const auto& [id, type] : ids_and_types) push_identifier(s.ints, id);
  // A second pass is needed because the type codes follow the whole identifier list instead of
  // alternating with it.
  for (const auto& [id, type] : ids_and_types) s.ints.push_back(segment_type_code(type));
  return sentence(s);
}

Paragraph& Paragraph::attributes(const std::vector<AttributeEntry>& entries) {
  const i32 n = size_of(entries.size());
  // With n = 2 the identifiers take words 4 to 7, the pairs start at 4 + 2n = 8 and the names at 4
  // + 4n = 12.
  Sentence s{3, {4, 4 + 2 * n, n}, {}};
  for (const auto& e : entries) push_identifier(s.ints, e.component);
  // Each pair must hold the start of names not yet written, so the position is computed ahead. For
  // two entries with 3 and 1 names the pairs are (3, 12) and (1, 18). The names must then be
  // pushed in the same entry order.
  i32 names_at = 4 + 4 * n;
  for (const auto& e : entries) {
    s.ints.push_back(size_of(e.names.size()));
    s.ints.push_back(names_at);
    names_at += 2 * size_of(e.names.size());
  }
  for (const auto& e : entries)
    for (const auto& name : e.names) push_identifier(s.ints, name);
  return sentence(s);
}

Paragraph& Paragraph::oligomers(const std::vector<OligomerEntry>& entries) {
  const i32 n = size_of(entries.size());
  // Six header words put the oligomer identifiers at word 7 and the segment identifiers at 7 + 2n.
  Sentence s{4, {7, 7 + 2 * n, 1, 0, 0, n}, {}};
  for (const auto& e : entries) {
    // An empty oligomer name is sent as two zero words. push_identifier would send eight blanks
    // instead, which is a different pair of words.
    if (e.oligomer.empty()) {
      s.ints.push_back(0);
      s.ints.push_back(0);
    } else {
      push_identifier(s.ints, e.oligomer);
    }
  }
  for (const auto& e : entries) push_identifier(s.ints, e.segment);
  for (const auto& e : entries) s.reals.push_back(e.count);
  return sentence(s);
}

Paragraph& Paragraph::catalysts(const std::vector<std::pair<std::string, double>>& ids_and_values) {
  Sentence s{5, {4, 0, size_of(ids_and_values.size())}, {}};
  for (const auto& [id, v] : ids_and_values) {
    push_identifier(s.ints, id);
    s.reals.push_back(v);
  }
  return sentence(s);
}

Paragraph& Paragraph::sites(i32 nsite) { return sentence(Sentence{6, {nsite}, {}}); }

Paragraph& Paragraph::distributions(const std::vector<DistributionRequest>& requests) {
  const i32 n = size_of(requests.size());
  // Six header words, then two words per request for the identifiers and one per request for each
  // later field. For n = 2 the starts are 7, 11, 13, 15 and 17, and the sentence has 18 words. The
  // pushes below must keep this order.
  Sentence s{7, {7, 7 + 2 * n, 7 + 3 * n, 7 + 4 * n, 7 + 5 * n, n}, {}};
  for (const auto& r : requests) push_identifier(s.ints, r.polymer);
  for (const auto& r : requests) s.ints.push_back(r.type);
  // Values go out field by field, not request by request, so each field is a contiguous run of n
  // words.
  for (int v = 0; v < 3; ++v)
    for (const auto& r : requests) s.ints.push_back(r.values[v]);
  for (const auto& r : requests) s.reals.push_back(r.value);
  return sentence(s);
}

// Every builder ends here, so a sentence's number is its position in the order of calls. A
// hand-made sentence is taken as it stands, with no check of its layout.
Paragraph& Paragraph::sentence(const Sentence& raw) {
  sentences_.push_back(raw);
  return *this;
}

Paragraph& Paragraph::fail_at(int k) {
  fail_at_ = k;
  return *this;
}

// Starts a fresh delivery: records of earlier input are dropped and new blocks allocated. The
// component block is a snapshot, so components must be defined before this call to be found by
// BXT_FIPIDX.
void load_paragraph(const Paragraph& p) {
  auto& in = input();
  in.paragraph = p;
  in.generated.clear();
  in.closed.clear();
  in.delivered = 0;
  in.sentence_count = size_of(p.sentences().size());
  build_component_block();
  in.paragraph_table = new_table(in.sentence_count, kPolymersKeyword);
  // Word 2 names the paragraph being read. BXT_BEXTRA later expects the ATTR-COMPS paragraph table
  // here instead, so the caller must have switched it by then.
  host::Area(WDL_TABLES).word(2) = in.paragraph_table;
  build_keyword_tables();
}

// Changes only the announced count, not the sentences held, so a test can make the two disagree.
// Announcing 3 with 2 loaded makes the third request end in status 2. A paragraph must be loaded
// first, since its table is written.
void set_sentence_count(i32 ns) {
  input().sentence_count = ns;
  host::IB(int_loc(input().paragraph_table) + 2) = ns;
}

i32 component_block_label() { return input().component_block; }
i32 paragraph_table_label() { return input().paragraph_table; }
const std::vector<GeneratedInput>& generated_inputs() { return input().generated; }
i32 attr_comps_keyword() { return kAttrCompsKeyword; }
i32 attr_comps_paragraph_table() { return input().attr_comps_paragraph_table; }
i32 attr_comps_sentence_table() { return input().attr_comps_sentence_table; }
const std::vector<i32>& closed_paragraphs() { return input().closed; }
// Counts requests to QND_CALGEN, including those that were refused.
int sentences_delivered() { return input().delivered; }

}  // namespace hostsim

using hostsim::i32;

extern "C" {

void QND_CALGEN(i32& k, i32& code, const i32& /*a4*/, const i32& /*z1*/, const i32& /*z2*/,
                const i32& /*z3*/, const i32& /*z4*/, i32& w1, i32& il, i32& ni, i32& w2, i32& rl,
                i32& nr, i32& status) {
  auto& in = hostsim::input();
  ++in.delivered;
  // The argument code works both ways: it comes in as the sentence number and goes out as the
  // sentence's code, so a caller must set it again before each request.
  if (code != k) hostsim::protocol_error("QND_CALGEN: code not set to the sentence number");
  w1 = w2 = 0;
  const auto& sentences = in.paragraph.sentences();
  // A refused sentence gives status 2, zero locations and zero counts, and leaves code as the
  // caller set it.
  if (k == in.paragraph.failing_sentence() || k < 1 || k > hostsim::size_of(sentences.size())) {
    il = ni = rl = nr = 0;
    status = 2;
    return;
  }
  const hostsim::Sentence& s = sentences[static_cast<std::size_t>(k - 1)];
  const i32 n = hostsim::size_of(s.ints.size());
  // An odd length is rounded up and the spare word placed in front. Three polymers make 9 words in
  // a block of 10, so il is li + 1 and the last datum sits at li + 9, the block's last integer
  // word.
  const i32 words = n + (n % 2);  // data end at the block's end
  const i32 label = hostsim::alloc_mixed(words, hostsim::size_of(s.reals.size()));
  const hostsim::BlockInfo* b = hostsim::block(label);
  il = b->li + (words - n);
  for (i32 r = 1; r <= n; ++r) trv::host::IB(il + r - 1) = s.ints[static_cast<std::size_t>(r - 1)];
  // Reals need no such shift and start at the block's first real.
  rl = b->lr;
  for (std::size_t e = 0; e < s.reals.size(); ++e) trv::host::B(rl + static_cast<i32>(e)) = s.reals[e];
  ni = n;
  nr = hostsim::size_of(s.reals.size());
  code = s.code;
  status = 0;
}

void QND_FCFI(const i32& a4) { hostsim::input().closed.push_back(a4); }

void BXT_FIPIDX(const i32& w1, const i32& w2, const unsigned char* ppintr, i32& kind, i32& index) {
  // Clearing both results first makes 0, 0 the answer for an unknown identifier or a missing
  // block.
  kind = 0;
  index = 0;
  const i32 label = trv::host::Area(const_cast<unsigned char*>(ppintr)).word(1);
  const hostsim::BlockInfo* b = hostsim::block(label);
  if (!b) {
    hostsim::protocol_error("BXT_FIPIDX: no component block");
    return;
  }
  const i32 L = b->li;
  const i32 nc = trv::host::IB(L);
  for (i32 c = 1; c <= nc; ++c) {
    // Both words must match. The first matching component wins if an identifier occurs twice.
    if (trv::host::IB(L + 6 * c - 5) == w1 && trv::host::IB(L + 6 * c - 4) == w2) {
      kind = hostsim::kComponentKind;
      index = c;
      return;
    }
  }
}

// Compares three words, twelve characters, with each keyword padded to the same length, so the
// caller's text must be blank filled. Returns the 1-based number, or 0 if the keyword is unknown.
i32 WDL_LOCPKW(const i32* keyword, const i32& /*zero*/) {
  const std::string given = hostsim::detail::words_to_string(keyword, 3);
  for (i32 k = 1; k <= hostsim::size_of(std::size(hostsim::kKeywords)); ++k)
    if (hostsim::padded(hostsim::kKeywords[k - 1], 12) == given) return k;
  return 0;
}

// Here table is a location, not a label. It must be that of the main keyword table or of a
// sub-table named by a registered descriptor.
i32 WDL_IKWTXY(const i32& table, const i32& index, const i32& width) {
  auto& in = hostsim::input();
  bool known = table == hostsim::int_loc(in.keyword_table);
  for (i32 d : in.descriptors) {
    const i32 sub = trv::host::IB(hostsim::int_loc(d) + 1);
    known = known || (sub > 0 && table == hostsim::int_loc(sub));
  }
  // The test of known comes first so that the count at IB(table) is read only for a recognised
  // table.
  if (!known || width != hostsim::kKeywordEntryWidth || index < 1 || index > trv::host::IB(table)) {
    hostsim::protocol_error("WDL_IKWTXY: no entry " + std::to_string(index) + " in that table");
    return known ? table : hostsim::int_loc(in.keyword_table);
  }
  // Skips the count word: index 2 gives table + 8, where the label of the second descriptor
  // stands, ready for WDL_TREAD.
  return table + width * (index - 1) + 1;
}

void WDL_TREAD(const i32& entry, i32& table, i32& n1, i32& n2, i32& n3) {
  const auto& d = hostsim::input().descriptors;
  if (std::find(d.begin(), d.end(), entry) == d.end()) {
    hostsim::protocol_error("WDL_TREAD: not a keyword entry");
    table = n1 = n2 = n3 = 0;
    return;
  }
  const i32 L = hostsim::int_loc(entry);
  table = trv::host::IB(L);
  const i32 sub = trv::host::IB(L + 1);
  // The descriptor stores a label but callers index by location, so it is converted here. Label 0
  // means no sub-table and is passed on as 0 without a lookup.
  n1 = sub > 0 ? hostsim::int_loc(sub) : 0;
  n2 = trv::host::IB(L + 2);
  n3 = hostsim::kKeywordEntryWidth;
}

// Records the generated input and attaches the attributes it names to the
// component, as the host's property input does.
void BXT_BEXTRA(const i32& code, const i32& subcode, const i32& a3, const i32& header_label,
                const i32& sentence_label, i32& /*out*/) {
  auto& in = hostsim::input();
  hostsim::GeneratedInput g;
  g.code = code;
  g.subcode = subcode;
  g.a3 = a3;
  g.header_label = header_label;
  g.sentence_label = sentence_label;
  g.tables_word2 = trv::host::Area(WDL_TABLES).word(2);
  const std::vector<i32> a = hostsim::block_ints(header_label);
  const std::vector<i32> c = hostsim::block_ints(sentence_label);
  // The length of c is tested before c[1] is used, and an empty d then fails the check below.
  const std::vector<i32> d = c.size() >= 12 ? hostsim::block_ints(c[1]) : std::vector<i32>{};
  if (a.size() < 10 || c.size() < 12 || d.size() < 6) {
    hostsim::protocol_error("BXT_BEXTRA: generated input blocks missing or short");
    // Input with short blocks is still recorded, without component or names, so the number of
    // records equals the number of calls.
    in.generated.push_back(g);
    return;
  }
  const std::vector<i32> b = hostsim::block_ints(a[9]);
  // This mismatch and the next are reported, but the input is still read and applied.
  if (b.empty() || b[0] != in.attr_comps_sentence_table)
    hostsim::protocol_error("BXT_BEXTRA: header does not name the ATTR-COMPS sentence table");
  if (g.tables_word2 != in.attr_comps_paragraph_table)
    hostsim::protocol_error("BXT_BEXTRA: ATTR-COMPS paragraph not read");
  g.component = hostsim::trimmed(hostsim::detail::words_to_string(&d[4], 2));
  const i32 m = c[8];
  // Names start at d[6], two words each, so m names need 2m + 6 words: 12 for m = 3. The sign is
  // tested separately because m = -1 would ask for only 4 words and pass.
  if (m < 0 || d.size() < static_cast<std::size_t>(2 * m + 6)) {
    hostsim::protocol_error("BXT_BEXTRA: attribute names outside their block");
  } else {
    for (i32 j = 1; j <= m; ++j)
      g.names.push_back(hostsim::trimmed(hostsim::detail::words_to_string(&d[static_cast<std::size_t>(4 + 2 * j)], 2)));
  }
  in.generated.push_back(g);

  const auto& comps = hostsim::state().comps;
  // Component numbers are 1-based, hence k + 1. Blank names stay in the record but are not
  // attached, and an identifier that matches no component attaches nothing.
  for (std::size_t k = 0; k < comps.size(); ++k) {
    if (comps[k].id != g.component) continue;
    for (const std::string& name : g.names)
      if (!name.empty()) hostsim::add_attribute(static_cast<i32>(k + 1), name, hostsim::attribute_elements(name));
  }
}

}  // extern "C"
