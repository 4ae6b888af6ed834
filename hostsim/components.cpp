// The emulated host's components, parameter arrays, attributes and the
// POLYMERS record builder; corvik's and felgra's component services.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "host/corvik.h"
#include "host/felgra.h"
#include "host/wendal.h"
#include "hostsim/state.h"

namespace hostsim {
namespace host = trv::host;
using detail::state;

namespace {

// The result is exactly 8 characters, longer text cut and shorter text blank-filled, so two host
// words can be copied from it and padded names compare equal.
std::string pad8(const std::string& s) {
  std::string p = s.substr(0, 8);
  p.resize(8, ' ');
  return p;
}

void write_ids() {
  auto& s = state();
  const i32 n = static_cast<i32>(s.comps.size());
  // Two words per component plus one, because the words are addressed from L + 1: component 3
  // takes L + 5 and L + 6.
  s.ids_label = alloc_ints(2 * n + 1);
  const i32 L = WDL_LOCATI(s.ids_label);
  for (i32 c = 1; c <= n; ++c) {
    const std::string id = pad8(s.comps[static_cast<std::size_t>(c - 1)].id);
    i32 w[2];
    std::memcpy(w, id.data(), 8);
    host::IB(L + 2 * c - 1) = w[0];
    host::IB(L + 2 * c) = w[1];
  }
  // Component c's identifier at IB(O + 2c - 1), IB(O + 2c); the same block
  // is the component-identifier table named by WDL_PPCTBL word 1 (its words
  // 2c-1 and 2c).
  host::Area(WDL_IPOFF4).word(2) = L;
  host::Area(WDL_PPCTBL).word(1) = s.ids_label;
}

// First index fastest, both counted from 1. With n = 3 the pair (2, 3) is element 2*3 + 2 = 8;
// with n = 4 it moves to 2*4 + 2 = 10, which is why stored keys hold i and j and not this index.
long pair_index(i32 i, i32 j, i32 n) { return static_cast<long>(j - 1) * n + i; }
// Packs a pair into one map key as i * kPairKey + j, so j must stay below this value for the
// division and remainder in write_param to recover both.
constexpr long kPairKey = 1000000;

// Rebuilds the whole array from p.values in a newly allocated block and repoints the area word.
// Any offset read before the call refers to the earlier block and must be read again.
void write_param(detail::Param& p) {
  const i32 n = ncomp();
  // With no components there is nothing to lay out; the values stay in the map until
  // relayout_components writes them.
  if (n == 0) return;
  const long per_set = p.pair ? static_cast<long>(n) * n : n;
  const long size = static_cast<long>(p.shape.sets) * per_set * p.shape.per;
  p.label = alloc_reals(static_cast<i32>(std::max<long>(size, 1)));
  const i32 L = WDL_LOCATR(p.label);
  p.laid_out_for = n;
  for (auto& [key, v] : p.values) {
    const auto [set, key_index, e] = key;
    // Pairs are keyed by (i, j) and placed by the pair index of the current
    // component count, so that adding components keeps them in place.
    const long index = p.pair ? pair_index(static_cast<i32>(key_index / kPairKey),
                                           static_cast<i32>(key_index % kPairKey), n)
                              : key_index;
    // Values of one component or pair are adjacent, and data sets follow each other. With n = 3,
    // two values each, set 2, component 3, e = 1 this gives (1*3 + 2)*2 + 1 = 11 of 12.
    const long el = ((set - 1) * per_set + (index - 1)) * p.shape.per + e;
    if (el >= 1 && el <= size) host::B(L + el) = v;
  }
  host::Area(p.area).word(p.word) = L;  // element i of the array is B(O + i)
  // The molecular weights are also the host's molecular-weight table, the
  // real block named by WDL_TABLES word 9 (element i: component i).
  if (p.area == WDL_IPOFF1 && p.word == host::kMolecularWeightWord)
    host::Area(WDL_TABLES).word(9) = p.label;
  // The UNIFAC directory describes the group assignments' storage.
  if (p.area == WDL_IPOFF1 && p.word == 435) detail::unifac_assignments_moved();
}

// Lays out two consecutive stream vectors, each of ncc + 9 + nattr reals, and writes the
// attributes into the second. Attribute positions and WDL_NCOMP word 8 must be current, so
// relayout_components sets them first.
void write_attribute_area() {
  auto& s = state();
  const i32 ncc = ncomp();
  const int nattr = attribute_values();
  const i32 size = 2 * (ncc + 9) + 2 * nattr + 2;
  s.attr_area_label = alloc_reals(size);
  const i32 L = WDL_LOCATR(s.attr_area_label);
  // The stream record named by root word 3 points at the area (word 8).
  host::IB(WDL_LOCATI(root_word(3)) + 8) = s.attr_area_label;
  host::Area(WDL_GLOBAL).word(17) = L;
  // A is the base of the second vector. With 3 components and 2 attribute values, A = L + 14, and
  // an attribute at position 12 starts at B(L + 26).
  const i32 A = L + (ncc + 9) + nattr;
  for (auto& list : s.attrs)
    for (auto& a : list)
      for (int k = 1; k <= a.nelem; ++k)
        host::B(A + a.pos + k - 1) = k <= static_cast<int>(a.values.size()) ? a.values[static_cast<std::size_t>(k - 1)] : 0.0;
}

}  // namespace

namespace detail {
// Recomputes everything that depends on the component count or on attribute sizes. The counts and
// positions come first because the writers called below read them back.
void relayout_components() {
  auto& s = state();
  const i32 n = static_cast<i32>(s.comps.size());
  host::Area(WDL_NCOMP).word(1) = n;
  host::Area(WDL_NCOMP).word(3) = n;  // the second component count: the same here
  host::Area(WDL_NCOMP).word(6) = n + 9;
  s.attrs.resize(static_cast<std::size_t>(n));
  // Attributes follow the n + 9 leading stream entries, in component order. With 3 components, a
  // 2-value attribute on component 1 and a 1-value one on component 3 get positions 12 and 14, and
  // word 8 becomes 3.
  i32 pos = n + 9;
  for (auto& list : s.attrs)
    for (auto& a : list) {
      a.pos = pos;
      pos += a.nelem;
    }
  host::Area(WDL_NCOMP).word(8) = pos - (n + 9);
  host::Area(WDL_NCOMP).word(4) = pos > n + 9 ? 1 : 0;
  // Words a test set (word 3 among them) keep their values.
  for (const auto& [w, v] : s.ncomp_words) host::Area(WDL_NCOMP).word(w) = v;
  write_ids();
  for (auto& [key, p] : s.params) write_param(p);
  write_attribute_area();
  relayout_named();
}
}  // namespace detail

i32 add_component(const std::string& id, double mw, Kind kind) {
  auto& s = state();
  // Checked before anything is stored, so a rejected identifier leaves the component list
  // unchanged.
  if (id.size() > 8) throw std::invalid_argument("component identifiers have at most 8 characters");
  s.comps.push_back(Component{id, mw, kind});
  const i32 c = static_cast<i32>(s.comps.size());
  detail::relayout_components();
  set_param(306, c, mw);
  return c;
}

// Compares the identifier as it was given, without padding, and returns the first match counted
// from 1.
i32 component(const std::string& id) {
  auto& s = state();
  for (std::size_t i = 0; i < s.comps.size(); ++i)
    if (s.comps[i].id == id) return static_cast<i32>(i + 1);
  throw std::invalid_argument("no component " + id);
}

i32 ncomp() { return static_cast<i32>(state().comps.size()); }

// The value is also kept in ncomp_words, since relayout_components rewrites word 3 with the
// default and then reapplies these. The four refused words are computed there and must agree with
// the components.
void set_ncomp_word(int w, i32 v) {
  if (w == 1 || w == 6 || w == 8 || w == 4)
    throw std::invalid_argument("WDL_NCOMP words 1, 4, 6 and 8 follow the components");
  state().ncomp_words[w] = v;
  host::Area(WDL_NCOMP).word(w) = v;
}
const Component& component_info(i32 c) { return state().comps.at(static_cast<std::size_t>(c - 1)); }

void set_param_in(unsigned char* area, int word, i32 c, double v, int e, int set, ParamShape shape) {
  auto& p = state().params[{area, word}];
  // A zero word marks an entry that the map lookup has just created, so area and word are filled
  // in once.
  if (p.word == 0) {
    p.area = area;
    p.word = word;
    p.shape = shape;
  }
  // The shape only grows. If an array held one value per component and e is 3, the stride becomes
  // 3 and write_param moves every stored value to its new place.
  p.shape.per = std::max(p.shape.per, std::max(shape.per, e));
  p.shape.sets = std::max(p.shape.sets, std::max(shape.sets, set));
  p.values[{set, c, e}] = v;
  write_param(p);
}

void set_param(int word, i32 c, double v, int e, int set, ParamShape shape) {
  set_param_in(WDL_IPOFF1, word, c, v, e, set, shape);
}

// Stores only the ordered pair (i, j); a symmetric parameter needs a second call with the indices
// swapped. The pair layout is chosen when the word is first used, so a word should not be shared
// with set_param.
void set_pair_param(int word, i32 i, i32 j, double v, int e, int set, ParamShape shape) {
  auto& p = state().params[{WDL_IPOFF1, word}];
  if (p.word == 0) {
    p.area = WDL_IPOFF1;
    p.word = word;
    p.pair = true;
    p.shape = shape;
  }
  p.shape.per = std::max(p.shape.per, std::max(shape.per, e));
  p.shape.sets = std::max(p.shape.sets, std::max(shape.sets, set));
  p.values[{set, static_cast<long>(i) * kPairKey + j, e}] = v;
  write_param(p);
}

// Reads the stored values and not the host array, so it does not see changes made directly in the
// block. An unset value and a stored zero both give 0.
double param(int word, i32 c, int e, int set) {
  auto& s = state();
  auto it = s.params.find({WDL_IPOFF1, word});
  if (it == s.params.end()) return 0.0;
  auto v = it->second.values.find({set, c, e});
  return v == it->second.values.end() ? 0.0 : v->second;
}

// The offset holds until the array is next laid out, which happens on each set_param for this word
// and whenever a component or attribute is added.
i32 param_offset(int word) { return host::Area(WDL_IPOFF1).word(word); }

// An existing name returns its position and keeps its old size, whatever nelem says. Adding one
// can shift the attributes behind it, so positions must not be cached.
i32 add_attribute(i32 c, const std::string& name, int nelem) {
  auto& s = state();
  auto& list = s.attrs.at(static_cast<std::size_t>(c - 1));
  for (auto& a : list)
    if (a.name == pad8(name)) return a.pos;
  detail::Attribute a;
  a.name = pad8(name);
  a.nelem = nelem;
  list.push_back(a);
  detail::relayout_components();
  // The position is looked up afresh because the relayout assigned it to the copy in the list, not
  // to the local a.
  return attribute_pos(c, name);
}

// Expects a name already padded to 8 characters. The pointer refers into the component's list and
// can dangle once an attribute is added there.
static const detail::Attribute* find_attribute(i32 c, const std::string& name8) {
  auto& s = state();
  if (c < 1 || c > ncomp()) return nullptr;
  for (auto& a : s.attrs[static_cast<std::size_t>(c - 1)])
    if (a.name == name8) return &a;
  return nullptr;
}

// Zero can mean absent because real positions start at ncomp() + 9.
i32 attribute_pos(i32 c, const std::string& name) {
  auto* a = find_attribute(c, pad8(name));
  return a ? a->pos : 0;
}
int attribute_size(i32 c, const std::string& name) {
  auto* a = find_attribute(c, pad8(name));
  return a ? a->nelem : 0;
}
int attribute_values() { return host::Area(WDL_NCOMP).word(8); }

// A new attribute takes its size from values. An existing one keeps its size: surplus values are
// not written and missing ones are written as 0.
void set_attribute(i32 c, const std::string& name, const std::vector<double>& values) {
  if (!find_attribute(c, pad8(name))) add_attribute(c, name, static_cast<int>(values.size()));
  // Searched again because adding the attribute changes the list that an earlier pointer would
  // refer to.
  auto* a = const_cast<detail::Attribute*>(find_attribute(c, pad8(name)));
  a->values = values;
  write_attribute_area();
}

// Reads the host block itself, so it returns what other code has written there since
// set_attribute. The index k counts from 1 and is not checked against the size.
double attribute(i32 c, const std::string& name, int k) {
  auto* a = find_attribute(c, pad8(name));
  if (!a) return 0.0;
  const i32 A = host::Area(WDL_GLOBAL).word(17) + (ncomp() + 9) + attribute_values();
  return host::B(A + a->pos + k - 1);
}

// Positions are used here as zero-based indices, matching the second vector of the attribute area.
// The first ncomp() + 9 entries stay 0 for the caller to fill.
std::vector<double> stream_vector() {
  auto& s = state();
  std::vector<double> v(static_cast<std::size_t>(ncomp() + 9 + attribute_values()), 0.0);
  for (auto& list : s.attrs)
    for (auto& a : list)
      for (int k = 1; k <= a.nelem && k <= static_cast<int>(a.values.size()); ++k)
        v[static_cast<std::size_t>(a.pos + k - 1)] = a.values[static_cast<std::size_t>(k - 1)];
  return v;
}

// ---------------------------------------------------------------------------
// The POLYMERS record, laid out as the paragraph translation lays it out.

namespace {
i32 int_list(const std::vector<i32>& entries, i32 words) {
  // One word beyond the entries holds the count; a larger request through words only reserves
  // space.
  const i32 label = alloc_ints(std::max<i32>(words, static_cast<i32>(entries.size()) + 1));
  const i32 L = WDL_LOCATI(label);
  host::IB(L) = static_cast<i32>(entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) host::IB(L + 1 + static_cast<i32>(k)) = entries[k];
  return label;
}
}  // namespace

i32 build_polymers_record(const PolymersInput& in) {
  // A sorted copy serves SEGLST and the oligomer counts, while in.segments keeps the input order
  // that the lists by type need.
  auto segs = in.segments;
  std::sort(segs.begin(), segs.end());
  const i32 nseg = static_cast<i32>(segs.size());
  const i32 rec = alloc_ints(16);
  const i32 R = WDL_LOCATI(rec);
  host::IB(R) = 16;

  // SEGLST: count, component numbers ascending, then their type codes.
  std::vector<i32> seglst;
  for (auto& [c, t] : segs) seglst.push_back(c);
  for (auto& [c, t] : segs) seglst.push_back(t);
  // Only the space comes from int_list: the count must be nseg although 2 * nseg words follow.
  // Segments (5, 1) and (3, 2) give 2, 3, 5, 2, 1.
  const i32 seg_label = int_list({}, 2 * nseg + 1);
  {
    const i32 L = WDL_LOCATI(seg_label);
    host::IB(L) = nseg;
    for (std::size_t k = 0; k < seglst.size(); ++k) host::IB(L + 1 + static_cast<i32>(k)) = seglst[k];
  }
  host::IB(R + 1) = seg_label;

  std::vector<i32> pols;
  // Repeats are dropped and first appearances keep their order, so 4, 4, 7 is stored as 4, 7.
  for (i32 p : in.polymers)
    if (std::find(pols.begin(), pols.end(), p) == pols.end()) pols.push_back(p);
  host::IB(R + 2) = int_list(pols, static_cast<i32>(in.polymers.size()) + 1);

  // Segment lists by type, in input order.
  const int type_word[5] = {0, 12, 8, 10, 11};
  // Each type from 1 to 4 gets a list even when it is empty, so its record word always names a
  // block.
  for (int t = 1; t <= 4; ++t) {
    std::vector<i32> list;
    for (auto& [c, ty] : in.segments)
      if (ty == t) list.push_back(c);
    host::IB(R + type_word[t]) = int_list(list, nseg + 1);
  }

  // OLGREC: oligomers ascending; real counts by SEGLST position.
  {
    auto oligs = in.oligomers;
    std::sort(oligs.begin(), oligs.end(),
              [](const OligomerInput& a, const OligomerInput& b) { return a.component < b.component; });
    const i32 n = static_cast<i32>(oligs.size());
    // The block exists even without oligomers, with a count of 0. The extra real keeps the real
    // part from being empty.
    const i32 label = alloc_mixed(n + 1, 3 * n * nseg + 1);
    i32 li, lr, x;
    WDL_LOCATM(label, li, lr, x);
    host::IB(li) = n;
    for (i32 k = 1; k <= n; ++k) {
      const auto& o = oligs[static_cast<std::size_t>(k - 1)];
      host::IB(li + k) = o.component;
      for (i32 j = 1; j <= nseg; ++j) {
        auto it = o.counts.find(segs[static_cast<std::size_t>(j - 1)].first);
        // One row of nseg reals per oligomer, starting at lr itself: with nseg = 3, the second
        // oligomer's first count is at lr + 3. Columns follow the sorted segments, so both orders
        // must change together.
        if (it != o.counts.end()) host::B(lr + (k - 1) * nseg + j - 1) = it->second;
      }
    }
    host::IB(R + 5) = label;
  }

  // CATREC.
  if (!in.catalysts.empty()) {
    // Catalysts keep their input order, and each number and its real value share the same position
    // k.
    const i32 n = static_cast<i32>(in.catalysts.size());
    const i32 label = alloc_mixed(n + 1, n);
    i32 li, lr, x;
    WDL_LOCATM(label, li, lr, x);
    host::IB(li) = n;
    for (i32 k = 1; k <= n; ++k) {
      host::IB(li + k) = in.catalysts[static_cast<std::size_t>(k - 1)].first;
      host::B(lr + k - 1) = in.catalysts[static_cast<std::size_t>(k - 1)].second;
    }
    host::IB(R + 6) = label;
  }

  // PLMCNT: entry 0 NSITE, then the counts.
  {
    const i32 label = alloc_mixed(10, 1);
    i32 li, lr, x;
    WDL_LOCATM(label, li, lr, x);
    auto count_type = [&](int t) {
      return static_cast<i32>(std::count_if(in.segments.begin(), in.segments.end(),
                                            [t](auto& s) { return s.second == t; }));
    };
    host::IB(li + 0) = in.nsite;
    host::IB(li + 1) = static_cast<i32>(in.polymers.size());
    host::IB(li + 2) = nseg;
    host::IB(li + 3) = static_cast<i32>(in.oligomers.size());
    // The counts do not follow type order: types 2, 1, 3 and 4 go to words 4, 6, 7 and 8.
    host::IB(li + 4) = count_type(2);
    host::IB(li + 5) = static_cast<i32>(in.catalysts.size());
    host::IB(li + 6) = count_type(1);
    host::IB(li + 7) = count_type(3);
    host::IB(li + 8) = count_type(4);
    host::IB(R + 7) = label;
  }

  state().polymers = rec;
  // polymers_label reads this host word and not the state field, so CVK_FIPOLM sees the record
  // only once it is set.
  host::IB(WDL_LOCATI(master_block_label()) + 12) = rec;
  return rec;
}

i32 polymers_label() { return host::IB(WDL_LOCATI(master_block_label()) + 12); }

}  // namespace hostsim

using hostsim::i32;
using hostsim::Kind;

namespace {
// A number outside the component list counts as conventional, so the three queries below answer 0
// for it and do not throw.
Kind kind_of(i32 c) {
  if (c < 1 || c > hostsim::ncomp()) return Kind::Conventional;
  return hostsim::component_info(c).kind;
}
}  // namespace

extern "C" {

void CVK_FIPOLM(i32& label) {
  const i32 l = hostsim::polymers_label();
  label = l > 0 ? l : 0;
}

// Yes is -1 and no is 0 in these queries, so a caller comparing with 1 would miss a yes.
i32 CVK_ISPOLY(const i32& c) { return kind_of(c) == Kind::Polymer ? -1 : 0; }
i32 CVK_ISOLIG(const i32& c) { return kind_of(c) == Kind::Oligomer ? -1 : 0; }
i32 FGR_ISSEG(const i32& c) { return kind_of(c) == Kind::Segment ? -1 : 0; }

// The sum is not divided by the total of x, so it is a mean only for fractions that add up to 1:
// 0.25 of 100 and 0.75 of 40 give 55. An unknown component is reported and adds nothing.
double FGR_AVEMW(const i32& n, const i32* idx, const double* x) {
  double m = 0.0;
  for (i32 i = 0; i < n; ++i) {
    const i32 c = idx[i];
    if (c < 1 || c > hostsim::ncomp()) {
      hostsim::protocol_error("FGR_AVEMW: component " + std::to_string(c) + " does not exist");
      continue;
    }
    m += x[i] * hostsim::component_info(c).mw;
  }
  return m;
}

// Returns the first match counted from 1, or 0 when the item is absent or the list is empty.
i32 CVK_INDX(const i32* list, const i32& n, const i32& item) {
  for (i32 k = 0; k < n; ++k)
    if (list[k] == item) return k + 1;
  return 0;
}

i32 CVK_LCATT(const i32& /*one*/, const i32& c, const i32* name) {
  // The name is not padded here, so its two words must already carry the trailing blanks.
  auto* a = hostsim::find_attribute(c, hostsim::detail::words_to_string(name, 2));
  return a ? a->pos : 0;
}

void CVK_CAID(const i32& /*a*/, const i32& c, const i32& k, i32* name) {
  auto& s = hostsim::detail::state();
  // An unknown component or attribute number yields eight blanks, so the caller's two words are
  // always overwritten.
  std::string n = "        ";
  if (c >= 1 && c <= hostsim::ncomp()) {
    auto& list = s.attrs[static_cast<std::size_t>(c - 1)];
    if (k >= 1 && k <= static_cast<i32>(list.size())) n = list[static_cast<std::size_t>(k - 1)].name;
  }
  std::memcpy(name, n.data(), 8);
}

}  // extern "C"
