// The emulated host's reaction-set packer, stream builder and kinetics call.
#include "hostsim/reaction_sets.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "host/vantry.h"
#include "host/wendal.h"

namespace hostsim {
namespace host = trv::host;
namespace k = trv::kinetics;
using k::Shape;

namespace {

// N is deduced from the layout table, so the item count passed on cannot disagree with the table's
// length.
template <std::size_t N>
ReactionSet make_set(const std::string& name, const std::array<k::LayoutItem, N>& items, i32 type,
                     WorkTable work) {
  return ReactionSet(name, items.data(), N, type, std::move(work));
}

// Describes a work-offset table with the given number of vectors. In pack, the vector numbers
// listed as integer take their room from the integer work area, the others from the real one.
WorkTable work_table(int words, std::vector<int> integer = {}) {
  WorkTable w;
  w.words = words;
  w.integer = std::move(integer);
  return w;
}

// 1-based growable word and real sequences.
struct Words {
  std::vector<i32> v;
  i32 size() const { return static_cast<i32>(v.size()); }
  // Touching a position past the end grows the sequence with zeros, on a read as well as on a
  // write. The reference is good only until the next growth, since the vector may then move its
  // storage.
  i32& operator()(i32 j) {
    if (j > size()) v.resize(static_cast<std::size_t>(j), 0);
    return v[static_cast<std::size_t>(j - 1)];
  }
  // Returns the 1-based position of the first value added: with 5 words held, three more land at 6
  // to 8 and 6 is returned. An empty list adds nothing and still returns the next free position.
  i32 append(const std::vector<i32>& xs) {
    const i32 at = size() + 1;
    v.insert(v.end(), xs.begin(), xs.end());
    return at;
  }
};
struct Reals {
  std::vector<double> v;
  i32 size() const { return static_cast<i32>(v.size()); }
  // Naming a position is enough to reserve it; pack relies on this for RPACK scalars that are not
  // given.
  double& operator()(i32 j) {
    if (j > size()) v.resize(static_cast<std::size_t>(j), 0.0);
    return v[static_cast<std::size_t>(j - 1)];
  }
  i32 append(const std::vector<double>& xs) {
    const i32 at = size() + 1;
    v.insert(v.end(), xs.begin(), xs.end());
    return at;
  }
};

// Writes two words from the 0-based index `at`, so both must exist already. A longer name is cut
// at 8 characters and a shorter one blank-padded, the form register_set_name stores too.
void put_name(std::vector<i32>& words, std::size_t at, const std::string& name) {
  std::string n = name.substr(0, 8);
  n.resize(8, ' ');
  std::memcpy(&words[at], n.data(), 8);
}

// WDL_LOCATM gives the offsets of both parts of a mixed block. The accessors of PackedSet look
// them up anew from the identifier at each use.
i32 located_ip(i32 id) {
  i32 li = 0, lr = 0, x = 0;
  WDL_LOCATM(id, li, lr, x);
  return li;
}
i32 located_rp(i32 id) {
  i32 li = 0, lr = 0, x = 0;
  WDL_LOCATM(id, li, lr, x);
  return lr;
}

}  // namespace

// ---------------------------------------------------------------------------
// PackedSet

i32 PackedSet::ip() const { return located_ip(id); }
i32 PackedSet::rp() const { return located_rp(id); }
// Base for 1-based access: header word 6 holds the offset of IPACK from the start of the block, so
// IPACK(j) is at IB(k() + j). With IPACK 20 words in, IPACK(1) is at ip() + 20 and k() is ip() +
// 19.
i32 PackedSet::k() const { return ip() + host::IB(ip() + 6) - 1; }
// rp() is the offset of RPACK(1) itself, hence one less for 1-based access.
i32 PackedSet::r() const { return rp() - 1; }
// The lengths come from header words 5 and 7, so a header_word override of these changes how much
// ipack() and rpack() read back.
i32 PackedSet::ipack_length() const { return host::IB(ip() + 5); }
i32 PackedSet::rpack_length() const { return host::IB(ip() + 7); }
// A pointer into the host's work array, not a copy: what is written through it changes the packed
// set.
i32* PackedSet::ipack_data() const { return host::ib_address(k() + 1); }
double* PackedSet::rpack_data() const { return host::b_address(r() + 1); }
i32 PackedSet::ipack_at(i32 j) const { return host::IB(k() + j); }
double PackedSet::rpack_at(i32 j) const { return host::B(r() + j); }
std::vector<i32> PackedSet::ipack() const {
  std::vector<i32> v;
  for (i32 j = 1; j <= ipack_length(); ++j) v.push_back(ipack_at(j));
  return v;
}
std::vector<double> PackedSet::rpack() const {
  std::vector<double> v;
  for (i32 j = 1; j <= rpack_length(); ++j) v.push_back(rpack_at(j));
  return v;
}

// ---------------------------------------------------------------------------
// ReactionSet

ReactionSet::ReactionSet(std::string name, const k::LayoutItem* items, std::size_t nitems,
                         i32 set_type, WorkTable work)
    : name_(std::move(name)), items_(items, items + nitems), type_(set_type), work_(std::move(work)) {}

// Also the check behind the setters: they call it and drop the result, so that a word the layout
// lacks throws at the setter and not later in pack.
const k::LayoutItem& ReactionSet::item(int word) const {
  for (const auto& it : items_)
    if (it.word == word) return it;
  throw std::invalid_argument("reaction set " + name_ + ": the layout has no word " +
                              std::to_string(word));
}

ReactionSet& ReactionSet::single(int word, i32 value) {
  item(word);
  singles_[word] = value;
  return *this;
}
// Replaces the entries given so far, where add_to_list appends to them.
ReactionSet& ReactionSet::list(int word, const std::vector<i32>& entries) {
  item(word);
  lists_[word] = entries;
  return *this;
}
ReactionSet& ReactionSet::add_to_list(int word, i32 entry) {
  item(word);
  lists_[word].push_back(entry);
  return *this;
}
// Elements are kept in call order and pack writes them in that order, so an index given twice ends
// with the later value.
ReactionSet& ReactionSet::real(int word, i32 kk, double v) {
  item(word);
  reals_[word].elements.push_back(Element{false, kk, 0, v});
  return *this;
}
// The pair is kept as two numbers and becomes element (a - 1) · NCOMP + b when pack runs, so it
// follows the component count of that moment. The second index runs fastest.
ReactionSet& ReactionSet::real_pair(int word, i32 a, i32 b, double v) {
  item(word);
  reals_[word].elements.push_back(Element{true, a, b, v});
  return *this;
}
ReactionSet& ReactionSet::integer(int word, i32 kk, i32 v) {
  item(word);
  // A 32-bit integer is exact as a double, so integer arrays can share the element type of the
  // real ones; pack casts the values back.
  ints_[word].elements.push_back(Element{false, kk, 0, static_cast<double>(v)});
  return *this;
}
ReactionSet& ReactionSet::integer_pair(int word, i32 a, i32 b, i32 v) {
  item(word);
  ints_[word].elements.push_back(Element{true, a, b, static_cast<double>(v)});
  return *this;
}
// A length of -1 means NCOMP² and -2 means NCOMP, both worked out in pack; other values are the
// length itself. An element set beyond it still lengthens the array.
ReactionSet& ReactionSet::extent(int word, i32 n) {
  const Shape s = item(word).shape;
  (s == Shape::IntArray ? ints_ : reals_)[word].extent = n;
  return *this;
}
ReactionSet& ReactionSet::per_component(int word) { return extent(word, -2); }
// Adds one gel-effect entry across four words: three parallel integer arrays take element i, and
// the parameters go to the pair list. A second entry with 3 parameters writes its slot, its
// correlation and 3 at element 2. A `given` of zero or more replaces the parameter count, so the
// two can be made to differ.
ReactionSet& ReactionSet::gel_entry(const GelWords& w, i32 slot, i32 correlation,
                                            const std::vector<double>& params, i32 given) {
  auto& entries = pairs_[w.pairs];
  entries.push_back(params);
  const i32 i = static_cast<i32>(entries.size());
  for (int word : {w.slot, w.correlation, w.given}) extent(word, i);
  integer(w.slot, i, slot);
  integer(w.correlation, i, correlation);
  integer(w.given, i, given < 0 ? static_cast<i32>(params.size()) : given);
  return *this;
}
// The value for elements that are not set, in place of 0. For an integer array pack casts it to an
// integer.
ReactionSet& ReactionSet::fill(int word, double v) {
  const Shape s = item(word).shape;
  (s == Shape::IntArray ? ints_ : reals_)[word].fill = v;
  return *this;
}
ReactionSet& ReactionSet::rpack_scalar(int word, double v) {
  item(word);
  scalars_[word] = v;
  return *this;
}
// The count is written as given and not compared with the number of values, so a case can state a
// count that differs from the data.
ReactionSet& ReactionSet::counted_reals(int word, const std::vector<double>& values, i32 count) {
  item(word);
  counted_reals_[word] = {values, count};
  return *this;
}
ReactionSet& ReactionSet::counted_ints(int word, const std::vector<i32>& values, i32 count) {
  item(word);
  counted_ints_[word] = {values, count};
  return *this;
}
ReactionSet& ReactionSet::parameter_pairs(int word, const std::vector<std::vector<double>>& per) {
  item(word);
  pairs_[word] = per;
  return *this;
}
// Raw words from the item's own position onwards. pack writes them after the layout's items, so
// they replace a position or count already put there.
ReactionSet& ReactionSet::opaque(int word, const std::vector<i32>& words) {
  item(word);
  opaque_[word] = words;
  return *this;
}
// The values are appended to IPACK, and the item's word gets the position where they start.
ReactionSet& ReactionSet::opaque_array(int word, const std::vector<i32>& values) {
  item(word);
  opaque_arrays_[word] = values;
  return *this;
}
// Takes an IPACK position, not a layout word, so there is no lookup that could throw. These are
// the last writes to IPACK in pack, and a position past the end lengthens it.
ReactionSet& ReactionSet::ipack_word(i32 position, i32 value) {
  ipack_words_[position] = value;
  return *this;
}
ReactionSet& ReactionSet::counted_lists(int word, const std::vector<std::vector<i32>>& per) {
  item(word);
  counted_lists_[word] = per;
  return *this;
}
ReactionSet& ReactionSet::layout(const BlockLayout& l) {
  layout_ = l;
  return *this;
}
ReactionSet& ReactionSet::user_routine_names(const std::string& kinetics, const std::string& rate_constants,
                                             const std::string& liquid) {
  user_routine_names_ = {kinetics, rate_constants, liquid};
  return *this;
}

ReactionSet& ReactionSet::user_routine(i32 ref, i32 rate_constants, i32 liquid) {
  user_routine_ = {ref, rate_constants, liquid};
  return *this;
}
// Stored for pack, which applies it after its own header words and throws there if the number lies
// outside the header.
ReactionSet& ReactionSet::header_word(int kk, i32 v) {
  header_[kk] = v;
  return *this;
}
// A length set here wins over a computed one: the derived pack methods add theirs with emplace,
// which leaves an existing key alone.
ReactionSet& ReactionSet::work_length(int kk, i32 n) {
  work_.lengths[kk] = n;
  return *this;
}
ReactionSet& ReactionSet::set_type(i32 t) {
  type_ = t;
  return *this;
}

i32 ReactionSet::list_count(int word) const {
  auto it = lists_.find(word);
  return it == lists_.end() ? 0 : static_cast<i32>(it->second.size());
}

// Turns the collected values into one host block. IPACK and RPACK are first built as growable
// sequences, fixed words and then data, with position words pointing at the data. The integer part
// then gets its header, IPACK, the names, the routine words and the work-offset table. Both parts
// are copied to a new mixed block, and the work areas with their guards are returned beside its
// identifier.
PackedSet ReactionSet::pack(const WorkTable& work) const {
  const i32 n = std::max<i32>(ncomp(), 1);
  const i32 npairs = n * n;

  // The fixed part of IPACK and RPACK: every position the table names.
  Words ip;
  Reals rp;
  // Reserves the fixed words before any data are appended. If the highest position named is 150,
  // the first append lands at 151; without this pass it would land on words that later items still
  // have to fill.
  for (const auto& it : items_) {
    const auto f = k::footprint(it.shape);
    for (int o = 0; o < f.count; ++o) ip(it.position + f.offset[o]);
    if (it.shape == Shape::RpackScalar) rp(it.position);
  }

  // Values of one array with the gaps filled. With 4 components, a word without data gives 16
  // zeros, extent -2 gives 4 elements, and the pair (2, 3) goes to element (2 - 1) · 4 + 3 = 7. An
  // element past the extent lengthens the array, and the result has at least one element even for
  // extent 0.
  auto array_values = [&](const ArrayData* d) {
    i32 len = !d || d->extent == -1 ? npairs : d->extent == -2 ? n : d->extent;
    std::vector<double> v;
    if (d)
      for (const auto& e : d->elements) len = std::max(len, e.pair ? (e.a - 1) * n + e.b : e.a);
    v.assign(static_cast<std::size_t>(std::max(len, 1)), d ? d->fill : 0.0);
    if (d)
      for (const auto& e : d->elements) {
        const i32 el = e.pair ? (e.a - 1) * n + e.b : e.a;
        // An element number below 1, as a single index of 0 gives, is dropped; it would otherwise
        // be written before the start of the array.
        if (el >= 1) v[static_cast<std::size_t>(el - 1)] = e.v;
      }
    return v;
  };
  // Null when the word has no data, so that an item not set falls through to its empty form.
  auto find = [](const auto& m, int w) -> const auto* {
    auto i = m.find(w);
    return i == m.end() ? nullptr : &i->second;
  };

  for (const auto& it : items_) {
    const int w = it.word;
    const i32 p = it.position;
    switch (it.shape) {
      // These keep the zeros reserved above unless opaque, opaque_array or ipack_word data are
      // written to them further down.
      case Shape::Flag:
      case Shape::Alias:
      case Shape::Opaque:
      case Shape::Opaque2:
        break;
      case Shape::Single:
        if (auto* v = find(singles_, w)) ip(p) = *v;
        break;
      case Shape::List:
      case Shape::MonomerItem: {
        static const std::vector<i32> kNone;
        const auto* e = find(lists_, w);
        const std::vector<i32>& entries = e ? *e : kNone;
        // The entries go in before the position words are written, because append may move the
        // storage and ip(p) has to be looked up after that. An empty list gets count 0 and the
        // next free position as its start.
        const i32 start = ip.append(entries);
        const i32 count = static_cast<i32>(entries.size());
        // The two shapes differ in order: List has the count and then the start, MonomerItem has
        // the start first and the count two words on.
        if (it.shape == Shape::List) {
          ip(p) = count;
          ip(p + 1) = start;
        } else {
          ip(p) = start;
          ip(p + 2) = count;
        }
        break;
      }
      case Shape::RealArray:
        // The data go to RPACK while the word with their start stays in IPACK, so this position
        // counts reals, not integer words.
        ip(p) = rp.append(array_values(find(reals_, w)));
        break;
      case Shape::IntArray: {
        std::vector<i32> iv;
        for (double x : array_values(find(ints_, w))) iv.push_back(static_cast<i32>(x));
        // Since C++17 the right side of an assignment is evaluated first, so ip(p) is looked up
        // after append has grown the sequence. The other order could leave a reference to freed
        // storage.
        ip(p) = ip.append(iv);
        break;
      }
      // The first kind of data found for the word decides, in the order of the branches; a word
      // given both reals and integers gets the reals.
      case Shape::PositionCount:
        if (auto* c = find(counted_reals_, w)) {
          ip(p) = rp.append(c->first);
          ip(p + 1) = c->second;
        } else if (auto* ci = find(counted_ints_, w)) {
          ip(p) = ip.append(ci->first);
          ip(p + 1) = ci->second;
        } else if (auto* cl = find(counted_lists_, w)) {
          // Two levels: the values of each list first, then a directory of (length, start) pairs.
          // With 40 words in use, the lists {7, 8} and {9} go to 41-42 and 43, the directory 2,
          // 41, 1, 43 goes to 44-47, and the item gets start 44 and count 2.
          std::vector<i32> pairs;
          for (const auto& values : *cl) {
            pairs.push_back(static_cast<i32>(values.size()));
            pairs.push_back(ip.append(values));
          }
          ip(p) = ip.append(pairs);
          ip(p + 1) = static_cast<i32>(cl->size());
        } else if (auto* pr = find(pairs_, w)) {
          // The same kind of directory, but its starts point into RPACK. An empty parameter set
          // has start 0 in place of a position.
          std::vector<i32> pairs;
          for (const auto& params : *pr) {
            pairs.push_back(static_cast<i32>(params.size()));
            pairs.push_back(params.empty() ? 0 : rp.append(params));
          }
          ip(p) = ip.append(pairs);
          ip(p + 1) = static_cast<i32>(pr->size());
        } else {
          // Nothing given: count 0, with the start at the next free word as for an empty list.
          ip(p) = ip.size() + 1;
          ip(p + 1) = 0;
        }
        break;
      case Shape::RpackScalar:
        if (auto* v = find(scalars_, w)) rp(p) = *v;
        break;
    }
  }
  for (const auto& [w, words] : opaque_)
    for (std::size_t o = 0; o < words.size(); ++o) ip(position(w) + static_cast<i32>(o)) = words[o];
  for (const auto& [w, values] : opaque_arrays_) {
    const i32 at = ip.append(values);
    ip(position(w)) = at;
  }
  for (const auto& [at, v] : ipack_words_) ip(at) = v;

  // The block's integer part: header, then IPACK and the small areas.
  const i32 L = ip.size();
  const i32 RL = rp.size();
  // Header words up to number 16 are set below, so 17 is the least that holds them.
  const i32 H = std::max<i32>(layout_.header_words, 17);
  const i32 nw = work.words;
  std::vector<i32> ints(static_cast<std::size_t>(H), 0);
  // Adds a part behind what is there, after the layout's gap, and returns where it starts. With a
  // 17-word header, no gap and IPACK first with 100 words: IPACK is at 17, the name at 117, the
  // routine words at 123, the routine names at 126 and the work table at 132.
  auto place = [&](i32 nwords) {  // offset from IP of a new part
    ints.resize(ints.size() + static_cast<std::size_t>(layout_.gap), 0);
    const i32 off = static_cast<i32>(ints.size());
    ints.resize(ints.size() + static_cast<std::size_t>(nwords), 0);
    return off;
  };
  i32 ipack_off = 0;
  if (layout_.ipack_first) ipack_off = place(L);
  const i32 name_off = place(6);
  const i32 user_off = place(3);
  const i32 sgname_off = place(6);
  const i32 work_off = place(nw + 1);  // W(k) at IP + work_off + k
  if (!layout_.ipack_first) ipack_off = place(L);

  for (i32 j = 1; j <= L; ++j) ints[static_cast<std::size_t>(ipack_off + j - 1)] = ip(j);
  put_name(ints, static_cast<std::size_t>(name_off), name_);
  // The name part has six words: the set's name in the first two, blanks in the last two and zeros
  // between.
  put_name(ints, static_cast<std::size_t>(name_off + 4), "");
  for (int e = 0; e < 3; ++e) ints[static_cast<std::size_t>(user_off + e)] = user_routine_[static_cast<std::size_t>(e)];
  for (int e = 0; e < 3; ++e)
    put_name(ints, static_cast<std::size_t>(sgname_off + 2 * e), user_routine_names_[static_cast<std::size_t>(e)]);

  PackedSet out;
  {
    // Integer and real vectors are laid out in separate areas, each with its own next free
    // element. Starting from 1 with guards on, real vectors of 3 and 2 elements get offsets 1 and
    // 5, with guards at elements 4 and 7.
    i32 next_int = work.first, next_real = work.first;
    for (int kk = 1; kk <= nw; ++kk) {
      auto len = work.lengths.find(kk);
      // A vector without a length gets the default, so one that is to take no room must be listed
      // with length 0.
      const i32 n_el = len == work.lengths.end() ? work.default_length : len->second;
      const bool is_int = std::find(work.integer.begin(), work.integer.end(), kk) != work.integer.end();
      i32& next = is_int ? next_int : next_real;
      out.work_offsets.push_back(next);
      ints[static_cast<std::size_t>(work_off + kk)] = next;
      next += std::max<i32>(n_el, 0);
      // The guard takes the element right behind the vector, so that a write one past the vector's
      // end shows up in work_guards_intact.
      if (work.guarded) out.guards.push_back(WorkGuard{is_int, next++, kk});
    }
    // The next free element serves as the size, so an area reaches one element past the last one
    // handed out.
    out.int_work.assign(static_cast<std::size_t>(next_int), 0);
    out.real_work.assign(static_cast<std::size_t>(next_real), 0.0);
    for (const WorkGuard& g : out.guards) {
      if (g.integer) out.int_work[static_cast<std::size_t>(g.element - 1)] = kWorkGuardInt;
      else out.real_work[static_cast<std::size_t>(g.element - 1)] = kWorkGuardReal;
    }
  }

  const i32 N = static_cast<i32>(ints.size());
  // Header words are counted from 0. The offsets are relative to the start of the block, so they
  // hold wherever the block is placed; PackedSet reads words 5, 6 and 7 back.
  ints[0] = N;
  ints[4] = name_off;
  ints[5] = L;
  ints[6] = ipack_off;
  ints[7] = RL;
  ints[11] = work_off;
  ints[13] = type_;
  ints[15] = sgname_off;
  ints[16] = user_off;
  for (const auto& [kk, v] : header_) {
    // Overrides come last and may replace the words above. A number beyond the header would land
    // in one of the parts that follow, so it throws.
    if (kk < 0 || kk >= H) throw std::invalid_argument("header word out of range");
    ints[static_cast<std::size_t>(kk)] = v;
  }

  // The label is dropped; the allocation's one effect here is on where the set's own block may
  // land.
  if (layout_.shift > 0) alloc_ints(layout_.shift);
  // The real part has at least one element, while header word 7 keeps the true length, 0 included.
  out.id = alloc_mixed(N, std::max<i32>(RL, 1));
  i32 li = 0, lr = 0, x = 0;
  WDL_LOCATM(out.id, li, lr, x);
  for (i32 kk = 0; kk < N; ++kk) host::IB(li + kk) = ints[static_cast<std::size_t>(kk)];
  for (i32 j = 1; j <= RL; ++j) host::B(lr + j - 1) = rp(j);
  // The block's identifier is also its place in the name list, so a search by name gives the
  // number that the kinetics entries take. If two sets of one name are packed, both are listed and
  // WDL_FIANY finds the lower identifier.
  register_set_name(out.id, name_);
  return out;
}

// ---------------------------------------------------------------------------
// Free-radical sets.

namespace {
namespace fr = k::fr;
// Identifiers become component numbers at the setter call, not when the set is packed.
i32 comp(const std::string& id) { return component(id); }
}  // namespace

// Types 1, 4 and 10 are the ones that reaction keys by a single component, so the list of types
// here and the test there have to stay the same.
FreeRadicalSet::FreeRadicalSet(std::string name)
    : ReactionSet(std::move(name), k::kFreeRadicalItems.data(), k::kFreeRadicalItems.size(),
                  k::ReactionSetBlock::kFreeRadical, work_table(33, {29, 30, 31, 32})) {
  // Arrays keyed by one component hold NCOMP values; pair arrays NCOMP².
  for (int type : {1, 4, 10})
    for (int w : {fr::kRate[type].k0, fr::kRate[type].eact, fr::kRate[type].vact, fr::kRate[type].tref})
      per_component(w);
  for (int w : {fr::kInitDecEfficiency, fr::kInitDecRadicals, fr::kInitSpOrder[0], fr::kInitSpOrder[1],
                fr::kInitSpOrder[2], fr::kSegmentOfMonomer})
    per_component(w);
  // No gel effects yet: gel_entry raises these lengths by one per call. pack still lays out one
  // element for each array.
  for (int w : {fr::kGelSlot, fr::kGelCorrelation, fr::kGelParametersGiven}) extent(w, 0);
}

FreeRadicalSet& FreeRadicalSet::initiator(const std::string& c) {
  add_to_list(fr::kInitiators, comp(c));
  return *this;
}
FreeRadicalSet& FreeRadicalSet::catalyst(const std::string& c) {
  add_to_list(fr::kCatalysts, comp(c));
  return *this;
}
FreeRadicalSet& FreeRadicalSet::partner(const std::string& c) {
  add_to_list(fr::kPartners, comp(c));
  return *this;
}
FreeRadicalSet& FreeRadicalSet::monomer(const std::string& c) {
  add_to_list(fr::kMonomers, comp(c));
  return *this;
}
FreeRadicalSet& FreeRadicalSet::agent(const std::string& c) {
  add_to_list(fr::kAgents, comp(c));
  return *this;
}
FreeRadicalSet& FreeRadicalSet::solvent(const std::string& c) {
  add_to_list(fr::kSolvents, comp(c));
  return *this;
}
FreeRadicalSet& FreeRadicalSet::inhibitor(const std::string& c) {
  add_to_list(fr::kInhibitors, comp(c));
  return *this;
}
FreeRadicalSet& FreeRadicalSet::polymer(const std::string& c) {
  single(fr::kPolymer, comp(c));
  return *this;
}
FreeRadicalSet& FreeRadicalSet::segment_of(const std::string& monomer, const std::string& segment) {
  return segment_of(monomer, comp(segment));
}
// Stores the number as given, so that a case can enter something other than the number of an
// existing segment.
FreeRadicalSet& FreeRadicalSet::segment_of(const std::string& monomer, i32 raw_entry) {
  integer(fr::kSegmentOfMonomer, comp(monomer), raw_entry);
  return *this;
}

// Writes the four rate values of one reaction. Types 1, 4 and 10 use a alone and ignore b; the
// others are keyed by the pair, with a as the slow index. With 10 components, the pair of
// components 2 and 3 goes to element 13.
FreeRadicalSet& FreeRadicalSet::reaction(int type, const std::string& a, const std::string& b,
                                         Rate r) {
  if (type < 1 || type > fr::kTypes) throw std::invalid_argument("free-radical type 1 to 14");
  const auto& w = fr::kRate[static_cast<std::size_t>(type)];
  const bool single_key = type == 1 || type == 4 || type == 10;
  const double values[4] = {r.k0, r.e, r.v, r.tref};
  const int words[4] = {w.k0, w.eact, w.vact, w.tref};
  for (int i = 0; i < 4; ++i) {
    if (single_key)
      real(words[i], comp(a), values[i]);
    else
      real_pair(words[i], comp(a), comp(b), values[i]);
  }
  return *this;
}
// The named forms from here on fix the type number and the key order. In the two-component forms
// with a radical, the radical is the second, fast-running key.
FreeRadicalSet& FreeRadicalSet::init_dec(const std::string& ini, Rate r) { return reaction(1, ini, "", r); }
FreeRadicalSet& FreeRadicalSet::init_cat(const std::string& cat, const std::string& ini, Rate r) {
  return reaction(2, cat, ini, r);
}
FreeRadicalSet& FreeRadicalSet::init_sp(const std::string& partner, const std::string& mon, Rate r) {
  return reaction(3, partner, mon, r);
}
FreeRadicalSet& FreeRadicalSet::chain_ini(const std::string& mon, Rate r) { return reaction(4, mon, "", r); }
FreeRadicalSet& FreeRadicalSet::propagation(const std::string& mon, const std::string& rad, Rate r) {
  return reaction(5, mon, rad, r);
}
FreeRadicalSet& FreeRadicalSet::chat_mon(const std::string& mon, const std::string& rad, Rate r) {
  return reaction(6, mon, rad, r);
}
FreeRadicalSet& FreeRadicalSet::chat_pol(const std::string& seg, const std::string& rad, Rate r) {
  return reaction(7, seg, rad, r);
}
FreeRadicalSet& FreeRadicalSet::chat_agent(const std::string& agent, const std::string& rad, Rate r) {
  return reaction(8, agent, rad, r);
}
FreeRadicalSet& FreeRadicalSet::chat_sol(const std::string& sol, const std::string& rad, Rate r) {
  return reaction(9, sol, rad, r);
}
FreeRadicalSet& FreeRadicalSet::b_scission(const std::string& rad, Rate r) { return reaction(10, rad, "", r); }
// The pair is stored in the order given and not mirrored: a cross term set for (j, i) leaves (i,
// j) as it was. The same holds for term_comb and sc_branch.
FreeRadicalSet& FreeRadicalSet::term_dis(const std::string& j, const std::string& i, Rate r) {
  return reaction(11, j, i, r);
}
FreeRadicalSet& FreeRadicalSet::term_comb(const std::string& j, const std::string& i, Rate r) {
  return reaction(12, j, i, r);
}
FreeRadicalSet& FreeRadicalSet::inhibition(const std::string& inh, const std::string& rad, Rate r) {
  return reaction(13, inh, rad, r);
}
FreeRadicalSet& FreeRadicalSet::sc_branch(const std::string& j, const std::string& i, Rate r) {
  return reaction(14, j, i, r);
}

// Keyed by the initiator alone, for type 1; the overload that also takes a catalyst writes the
// pair array belonging to type 2.
FreeRadicalSet& FreeRadicalSet::efficiency(const std::string& ini, double f) {
  real(fr::kInitDecEfficiency, comp(ini), f);
  return *this;
}
FreeRadicalSet& FreeRadicalSet::radicals(const std::string& ini, i32 n) {
  integer(fr::kInitDecRadicals, comp(ini), n);
  return *this;
}
FreeRadicalSet& FreeRadicalSet::efficiency(const std::string& cat, const std::string& ini, double f) {
  real_pair(fr::kInitCatEfficiency, comp(cat), comp(ini), f);
  return *this;
}
FreeRadicalSet& FreeRadicalSet::radicals(const std::string& cat, const std::string& ini, i32 n) {
  integer_pair(fr::kInitCatRadicals, comp(cat), comp(ini), n);
  return *this;
}
// The three orders are keyed by the monomer alone, although the rate constants of type 3 are keyed
// by partner and monomer.
FreeRadicalSet& FreeRadicalSet::init_sp_orders(const std::string& mon, double a, double b, double c) {
  real(fr::kInitSpOrder[0], comp(mon), a);
  real(fr::kInitSpOrder[1], comp(mon), b);
  real(fr::kInitSpOrder[2], comp(mon), c);
  return *this;
}
FreeRadicalSet& FreeRadicalSet::init_sp_third_base(double b) {
  rpack_scalar(fr::kInitSpThirdBase, b);
  return *this;
}
FreeRadicalSet& FreeRadicalSet::gel_effect(i32 slot, i32 correlation, const std::vector<double>& params,
                                           i32 given) {
  gel_entry({fr::kGelSlot, fr::kGelCorrelation, fr::kGelParametersGiven, fr::kGelParameters},
                    slot, correlation, params, given);
  return *this;
}
FreeRadicalSet& FreeRadicalSet::quasi_steady_all(i32 v) {
  single(fr::kAllLiveQuasiSteady, v);
  return *this;
}
FreeRadicalSet& FreeRadicalSet::quasi_steady_live_ends(i32 v) {
  single(fr::kLiveEndsQuasiSteady, v);
  return *this;
}
FreeRadicalSet& FreeRadicalSet::algebraic_live_segments(i32 v) {
  single(fr::kLiveSegmentsAlgebraic, v);
  return *this;
}
FreeRadicalSet& FreeRadicalSet::algebraic_live_second_moment(i32 v) {
  single(fr::kLiveSecondMomentAlgebraic, v);
  return *this;
}

// Sizes the work vectors from the species lists and hands over to the common packing. The lists
// are counted at this moment, so species and reactions can be given in any order before it.
PackedSet FreeRadicalSet::pack() const {
  const i32 ni = list_count(fr::kInitiators), nc = list_count(fr::kCatalysts), nx = list_count(fr::kPartners),
            m = list_count(fr::kMonomers), na = list_count(fr::kAgents), ns = list_count(fr::kSolvents),
            nh = list_count(fr::kInhibitors), ncc = ncomp();
  // One place per listed species, a second one for each monomer, and one more. One initiator, two
  // monomers and one agent give 1 + 4 + 1 + 1 = 7.
  const i32 species = ni + nc + nx + 2 * m + na + ns + nh + 1;
  const i32 initiation = ni + ni * nc;
  // The possible reactions by type: 1 and 2 in `initiation`, 3 as m · nx, 4 and 10 as m each, 5,
  // 6, 7, 11, 12 and 14 as m² each, and 8, 9 and 13 as m times their own species list. The set
  // with one initiator, two monomers and one agent has 1 + 0 + 4 + 24 + 2 = 31.
  const i32 entries = initiation + m * nx + 2 * m + 6 * m * m + m * (na + ns + nh);
  std::map<int, i32> len;
  for (int w : {1, 9, 10, 29}) len[w] = species;
  for (int w : {18, 19, 20, 21, 33}) len[w] = entries;
  for (int w : {11, 30}) len[w] = initiation;
  for (int w : {2, 3, 4, 5, 12, 13, 14, 15, 16, 17, 22, 23, 24, 25, 26, 27, 32}) len[w] = m;
  for (int w : {6, 7, 8}) len[w] = m * m;
  for (int w : {28, 31}) len[w] = ncc;
  WorkTable w = work_;
  // The floor of 1 gives a vector an element of its own even when the list it depends on is empty.
  for (const auto& [k, n] : len) w.lengths.emplace(k, std::max<i32>(n, 1));  // a given length is kept
  return ReactionSet::pack(w);
}

FreeRadicalSet free_radical_set(const std::string& name) { return FreeRadicalSet(name); }

// ---------------------------------------------------------------------------
// Emulsion sets.

namespace {
namespace em = k::em;
}  // namespace

EmulsionSet::EmulsionSet(std::string name)
    : ReactionSet(std::move(name), k::kEmulsionItems.data(), k::kEmulsionItems.size(), 1,
                  work_table(71)) {
  for (int w : {em::kMechanismArrays[0], em::kMechanismArrays[1], em::kMechanismArrays[2],
                em::kPartitionCoefficients, em::kSegmentOfMonomer})
    per_component(w);
  for (int w : {em::kGelSlot, em::kGelCorrelation, em::kGelParametersGiven, em::kEmulsifiers,
                em::kEmulsifierCmc})
    extent(w, 0);
  // Arrays start at the length of one block, NCOMP or NCOMP² by group; phase_blocks replaces this
  // by the number of blocks times the stride. A word number of 0 marks an array that the group
  // does not have, and is passed over.
  for (int g = 1; g <= em::kGroups; ++g) {
    const auto& gw = em::kGroup[static_cast<std::size_t>(g)];
    extent(gw.phases, 0);
    for (int w : {gw.k0, gw.eact, gw.vact, gw.tref, gw.efficiency, gw.radicals})
      if (w != 0) extent(w, by_component(g) ? -2 : -1);
  }
  // Reference temperatures not given are missing.
  for (int g = 1; g <= em::kGroups; ++g) fill(em::kGroup[static_cast<std::size_t>(g)].tref, config().rmiss);
  // Group 5 has a second set of rate arrays outside the group table, which the loop above does not
  // reach.
  fill(em::kGroup5Second.tref, config().rmiss);
}

// Counted by the layout classes of trv::emulsion, not by a formula kept here, so a change in that
// layout reaches the work lengths by itself.
i32 EmulsionSet::species_entries() const {
  return trv::emulsion::SpeciesLayout(counts()).length();
}
i32 EmulsionSet::rate_constants() const { return trv::emulsion::RateLayout(counts()).length(); }

// The aqueous catalyst and the dispersant are single words, not lists, so each counts as 1 when
// its component number is at least 1 and as 0 otherwise.
trv::emulsion::SpeciesCounts EmulsionSet::counts() const {
  auto single_of = [&](int w) {
    auto it = singles_.find(w);
    return it != singles_.end() && it->second >= 1 ? 1 : 0;
  };
  return trv::emulsion::SpeciesCounts{list_count(em::kInitiators),     list_count(em::kCatalysts),
                                      list_count(em::kPartners),       list_count(em::kAqueousPartners),
                                      single_of(em::kAqueousCatalyst), list_count(em::kMonomers),
                                      list_count(em::kAgents),         single_of(em::kDispersant),
                                      list_count(em::kInhibitors)};
}

// Takes the work lengths from the species counts, the number of rate constants, the component
// count and the emulsifiers given. Unlike the free-radical form it has no floor of 1, so a set
// without monomers gets monomer vectors of length 0.
PackedSet EmulsionSet::pack() const {
  const auto n = counts();
  const i32 m = n.m, species = species_entries(), nrx = rate_constants(), nc = ncomp(),
            emulsifiers = static_cast<i32>(emulsifiers_.size());
  std::map<int, i32> len;
  for (int w : {1, 2, 3, 11, 12, 55}) len[w] = species;        // by species position
  for (int w : {13, 14, 15, 31, 56, 57, 58, 67, 68, 69}) len[w] = nrx;
  for (int w = 22; w <= 30; ++w) len[w] = nrx;                 // k0, E, ΔV of codes 1-3
  for (int w : {5, 6, 7, 16, 17, 18, 19, 20, 21, 32, 33, 34, 35, 36, 37, 66, 70, 71}) len[w] = m;
  for (int w : {8, 9, 10}) len[w] = m * m;
  for (int w : {4, 52, 63, 64}) len[w] = 0;                    // not used
  for (int w : {38, 39, 40, 41, 42, 49, 51, 54, 59, 60, 65}) len[w] = nc;
  for (int w : {43, 44, 45, 46, 48, 50}) len[w] = nc + 9;      // pseudo-phase streams
  // Longer than the pseudo-phase streams because it also carries the attribute values, like the
  // vectors that StreamBuilder builds.
  len[47] = nc + 9 + attribute_values();                       // the flash feed
  len[53] = emulsifiers;
  for (int w : {61, 62}) len[w] = 16;                          // the flash's work areas
  WorkTable w = work_;
  // Set on the local copy, since the constructor names no integer vectors; the member work_ stays
  // as it was.
  w.integer = {55, 56, 57, 58, 59, 60, 62, 64, 66, 70, 71};
  for (const auto& [k, v] : len) w.lengths.emplace(k, v);
  return ReactionSet::pack(w);
}

// Number of elements in one phase block of a group: with 5 components, 5 when the group is keyed
// by component and 25 when it is keyed by a pair.
i32 EmulsionSet::block_stride(int group) {
  const i32 n = ncomp();
  return by_component(group) ? n : n * n;
}

EmulsionSet& EmulsionSet::initiator(const std::string& c) { add_to_list(em::kInitiators, comp(c)); return *this; }
EmulsionSet& EmulsionSet::catalyst(const std::string& c) { add_to_list(em::kCatalysts, comp(c)); return *this; }
EmulsionSet& EmulsionSet::partner(const std::string& c) { add_to_list(em::kPartners, comp(c)); return *this; }
EmulsionSet& EmulsionSet::monomer(const std::string& c) { add_to_list(em::kMonomers, comp(c)); return *this; }
EmulsionSet& EmulsionSet::agent(const std::string& c) { add_to_list(em::kAgents, comp(c)); return *this; }
EmulsionSet& EmulsionSet::aqueous_only(const std::string& c) { add_to_list(em::kAqueousOnly, comp(c)); return *this; }
EmulsionSet& EmulsionSet::inhibitor(const std::string& c) { add_to_list(em::kInhibitors, comp(c)); return *this; }
EmulsionSet& EmulsionSet::aqueous_partner(const std::string& c) {
  add_to_list(em::kAqueousPartners, comp(c));
  return *this;
}
EmulsionSet& EmulsionSet::aqueous_catalyst(const std::string& c) { single(em::kAqueousCatalyst, comp(c)); return *this; }
EmulsionSet& EmulsionSet::dispersant(const std::string& c) { single(em::kDispersant, comp(c)); return *this; }
EmulsionSet& EmulsionSet::polymer(const std::string& c) { single(em::kPolymer, comp(c)); return *this; }
EmulsionSet& EmulsionSet::segment_of(const std::string& monomer, const std::string& segment) {
  return segment_of(monomer, comp(segment));
}
EmulsionSet& EmulsionSet::segment_of(const std::string& monomer, i32 raw_entry) {
  integer(em::kSegmentOfMonomer, comp(monomer), raw_entry);
  return *this;
}

// Gives a group its phase blocks, in the order of the codes, and sizes its arrays to match. With 5
// components and two codes, a pair-keyed group gets arrays of 2 · 25 = 50 elements.
EmulsionSet& EmulsionSet::phase_blocks(int group, const std::vector<i32>& codes) {
  const auto& gw = em::kGroup.at(static_cast<std::size_t>(group));
  const i32 nb = static_cast<i32>(codes.size());
  extent(gw.phases, nb);
  for (i32 b = 1; b <= nb; ++b) integer(gw.phases, b, codes[static_cast<std::size_t>(b - 1)]);
  // Empty data with a count: the item then holds the number of blocks, and its start is merely the
  // next free word.
  counted_ints(gw.blocks, {}, nb);
  const i32 len = nb * block_stride(group);
  for (int w : {gw.k0, gw.eact, gw.vact, gw.tref, gw.efficiency, gw.radicals})
    if (w != 0) extent(w, len);
  // The second rate arrays belong to group 5 and are indexed by the same blocks, so they need the
  // same length.
  if (group == 5)
    for (int w : {em::kGroup5Second.k0, em::kGroup5Second.eact, em::kGroup5Second.vact,
                  em::kGroup5Second.tref, em::kGroup5Second.efficiency, em::kGroup5Second.radicals})
      extent(w, len);
  return *this;
}
// x is the index inside one block, such as flat_index returns; element combines it with the block
// number.
EmulsionSet& EmulsionSet::rate(int group, i32 x, Rate r, i32 block) {
  const auto& gw = em::kGroup.at(static_cast<std::size_t>(group));
  const i32 e = element(group, x, block);
  real(gw.k0, e, r.k0).real(gw.eact, e, r.e).real(gw.vact, e, r.v).real(gw.tref, e, r.tref);
  return *this;
}
// Uses the same element as the group 5 rate but writes to the second set of arrays, so both
// constants of a reaction share x and block.
EmulsionSet& EmulsionSet::second_constant(i32 x, Rate r, i32 block) {
  const auto& gw = em::kGroup5Second;
  const i32 e = element(5, x, block);
  real(gw.k0, e, r.k0).real(gw.eact, e, r.e).real(gw.vact, e, r.v).real(gw.tref, e, r.tref);
  return *this;
}
EmulsionSet& EmulsionSet::efficiency(int group, i32 x, double f, i32 block) {
  // For group 5 the efficiency word is taken from the second set of words, as radicals does too. A
  // word of 0 means that there is no such array, and throws.
  const auto& gw = group == 5 ? em::kGroup5Second : em::kGroup.at(static_cast<std::size_t>(group));
  if (gw.efficiency == 0) throw std::invalid_argument("emulsion group without an efficiency");
  real(gw.efficiency, element(group, x, block), f);
  return *this;
}
EmulsionSet& EmulsionSet::radicals(int group, i32 x, i32 n, i32 block) {
  const auto& gw = group == 5 ? em::kGroup5Second : em::kGroup.at(static_cast<std::size_t>(group));
  if (gw.radicals == 0) throw std::invalid_argument("emulsion group without radicals per event");
  integer(gw.radicals, element(group, x, block), n);
  return *this;
}
// Puts 0 over the start of the array in IPACK. The temperatures are still laid out in RPACK, but
// the item's word no longer points to them.
EmulsionSet& EmulsionSet::no_reference_temperature(int group) {
  opaque(em::kGroup.at(static_cast<std::size_t>(group)).tref, {0});
  return *this;
}
EmulsionSet& EmulsionSet::micelle_entry(double k0, double e) {
  rpack_scalar(em::kMicelleEntryK0, k0).rpack_scalar(em::kMicelleEntryE, e);
  return *this;
}
EmulsionSet& EmulsionSet::particle_entry(double k0, double e) {
  rpack_scalar(em::kParticleEntryK0, k0).rpack_scalar(em::kParticleEntryE, e);
  return *this;
}
EmulsionSet& EmulsionSet::desorption(double k0, double e) {
  rpack_scalar(em::kDesorptionK0, k0).rpack_scalar(em::kDesorptionE, e);
  return *this;
}
EmulsionSet& EmulsionSet::critical_chain_length(double j) { rpack_scalar(em::kCriticalChainLength, j); return *this; }
EmulsionSet& EmulsionSet::nucleation_divisor(double d) { rpack_scalar(em::kNucleationDivisor, d); return *this; }
// Writes entry n of three parallel arrays: component, cmc and area. The first two gain one element
// per call, while counted_reals replaces its data, so the areas are collected in areas_ and handed
// over whole each time.
EmulsionSet& EmulsionSet::emulsifier(const std::string& c, double cmc, double area) {
  emulsifiers_.push_back(comp(c));
  areas_.push_back(area);
  const i32 n = static_cast<i32>(emulsifiers_.size());
  extent(em::kEmulsifiers, n).extent(em::kEmulsifierCmc, n);
  integer(em::kEmulsifiers, n, comp(c));
  real(em::kEmulsifierCmc, n, cmc);
  counted_reals(em::kEmulsifierArea, areas_, n);
  return *this;
}
EmulsionSet& EmulsionSet::partition_coefficient(const std::string& c, double kk) {
  real(em::kPartitionCoefficients, comp(c), kk);
  return *this;
}
EmulsionSet& EmulsionSet::partition_method(i32 m) { single(em::kPartitionMethod, m); return *this; }
EmulsionSet& EmulsionSet::phase_split(i32 option) { single(em::kPhaseSplitOption, option); return *this; }
EmulsionSet& EmulsionSet::gel_effect(i32 slot, i32 correlation, const std::vector<double>& params,
                                     i32 given) {
  gel_entry({em::kGelSlot, em::kGelCorrelation, em::kGelParametersGiven, em::kGelParameters},
                    slot, correlation, params, given);
  return *this;
}
i32 EmulsionSet::flat_index(const std::string& c) { return comp(c); }
// The first component runs fastest, the reverse of real_pair: with 10 components, numbers 3 and 2
// give 3 + 1 · 10 = 13, where real_pair would use element 22.
i32 EmulsionSet::flat_index(const std::string& c, const std::string& d) {
  return comp(c) + (comp(d) - 1) * ncomp();
}
EmulsionSet emulsion_set(const std::string& name) { return EmulsionSet(name); }

// ---------------------------------------------------------------------------
// Ziegler-Natta sets.

namespace {
namespace zn = k::zn;
}  // namespace

ZieglerNattaSet::ZieglerNattaSet(std::string name)
    : ReactionSet(std::move(name), k::kZieglerNattaItems.data(), k::kZieglerNattaItems.size(),
                  k::ReactionSetBlock::kZieglerNatta, work_table(68)) {
  // The segment map is keyed by component; the rate arrays get their lengths in sites(), once the
  // number of sites is known.
  per_component(zn::kSegmentOfMonomer);
}
ZieglerNattaSet& ZieglerNattaSet::catalyst(const std::string& c) { add_to_list(zn::kCatalysts, comp(c)); return *this; }
ZieglerNattaSet& ZieglerNattaSet::cocatalyst(const std::string& c) { add_to_list(zn::kCocatalysts, comp(c)); return *this; }
ZieglerNattaSet& ZieglerNattaSet::monomer(const std::string& c) { add_to_list(zn::kMonomers, comp(c)); return *this; }
ZieglerNattaSet& ZieglerNattaSet::agent(const std::string& c) { add_to_list(zn::kAgents, comp(c)); return *this; }
ZieglerNattaSet& ZieglerNattaSet::solvent(const std::string& c) { add_to_list(zn::kSolvents, comp(c)); return *this; }
ZieglerNattaSet& ZieglerNattaSet::poison(const std::string& c) { add_to_list(zn::kPoisons, comp(c)); return *this; }
ZieglerNattaSet& ZieglerNattaSet::poisoning_product(const std::string& c) {
  add_to_list(zn::kPoisoningProducts, comp(c));
  return *this;
}
ZieglerNattaSet& ZieglerNattaSet::hydrogen(const std::string& c) { add_to_list(zn::kHydrogen, comp(c)); return *this; }
ZieglerNattaSet& ZieglerNattaSet::donor(const std::string& c) { add_to_list(zn::kDonors, comp(c)); return *this; }
ZieglerNattaSet& ZieglerNattaSet::tdb_segment(const std::string& c) { add_to_list(zn::kTdbSegments, comp(c)); return *this; }
ZieglerNattaSet& ZieglerNattaSet::site_former(const std::string& c) { add_to_list(zn::kSiteFormers, comp(c)); return *this; }
ZieglerNattaSet& ZieglerNattaSet::polymer(const std::string& c) { single(zn::kPolymer, comp(c)); return *this; }
ZieglerNattaSet& ZieglerNattaSet::segment_of(const std::string& monomer, const std::string& segment) {
  integer(zn::kSegmentOfMonomer, comp(monomer), comp(segment));
  return *this;
}
// A positive count makes compact_entries reserve room for the kind. The number does not scale that
// room: declared(7, 1) and declared(7, 5) reserve the same.
ZieglerNattaSet& ZieglerNattaSet::declared(int kind, i32 count) {
  const auto& kw = zn::kKind.at(static_cast<std::size_t>(kind));
  if (kw.count == 0) throw std::invalid_argument("kind 29 has no count word");
  single(kw.count, count);
  return *this;
}
// The third field of Rate goes to the kind's ord word here, where the free-radical and emulsion
// sets store it under vact.
ZieglerNattaSet& ZieglerNattaSet::rate(int kind, i32 e, Rate r) {
  const auto& kw = zn::kKind.at(static_cast<std::size_t>(kind));
  real(kw.k0, e, r.k0).real(kw.eact, e, r.e).real(kw.ord, e, r.v).real(kw.tref, e, r.tref);
  return *this;
}
ZieglerNattaSet& ZieglerNattaSet::tdb_fraction(int kind, i32 e, double f) {
  const auto& kw = zn::kKind.at(static_cast<std::size_t>(kind));
  if (kw.fourth == 0) throw std::invalid_argument("only kinds 8 to 15 have a TDB fraction");
  real(kw.fourth, e, f);
  return *this;
}
// Call this before the reaction and tdb_fraction forms that name a site: they work out element
// numbers from nsite_ at once, so a later change would leave earlier entries at the old stride.
// The lengths allow for a site and two components as keys, except for kinds 22 and 29, which have
// no site.
ZieglerNattaSet& ZieglerNattaSet::sites(i32 nsite) {
  nsite_ = nsite;
  const i32 n = ncomp();
  for (int kind = 1; kind <= zn::kKinds; ++kind) {
    const auto& kw = zn::kKind[static_cast<std::size_t>(kind)];
    const i32 len = kind == 22 || kind == 29 ? n * n : n * n * nsite;
    for (int w : {kw.k0, kw.eact, kw.ord, kw.tref, kw.fourth})
      if (w != 0) extent(w, len);
  }
  return *this;
}
// The overloads differ by the keys of a kind: site and two components, site and one component,
// site alone, or two components alone. The two forms with both a site and components do not check
// the kind, so the caller has to pick the one that fits.
ZieglerNattaSet& ZieglerNattaSet::reaction(int kind, i32 site, const std::string& c1,
                                           const std::string& c2, Rate r) {
  return rate(kind, element(site, comp(c1), comp(c2), nsite_), r);
}
ZieglerNattaSet& ZieglerNattaSet::reaction(int kind, i32 site, const std::string& c1, Rate r) {
  return rate(kind, element(site, comp(c1), nsite_), r);
}
// With the site as the only key, the element number is the site number itself.
ZieglerNattaSet& ZieglerNattaSet::reaction(int kind, i32 site, Rate r) {
  if (kind != 21) throw std::invalid_argument("only kind 21 is keyed by the site alone");
  return rate(kind, site, r);
}
ZieglerNattaSet& ZieglerNattaSet::reaction(int kind, const std::string& c1, const std::string& c2,
                                           Rate r) {
  if (kind != 22 && kind != 29) throw std::invalid_argument("only kinds 22 and 29 have no site");
  return rate(kind, element(comp(c1), comp(c2)), r);
}
ZieglerNattaSet& ZieglerNattaSet::tdb_fraction(int kind, i32 site, const std::string& c1,
                                               const std::string& c2, double f) {
  return tdb_fraction(kind, element(site, comp(c1), comp(c2), nsite_), f);
}
ZieglerNattaSet& ZieglerNattaSet::tdb_fraction(int kind, i32 site, const std::string& c1, double f) {
  return tdb_fraction(kind, element(site, comp(c1), nsite_), f);
}
// The site runs fastest, then c1, then c2. With 10 components and 3 sites, site 2 with c1 = 4 and
// c2 = 2 gives (10 + 3) · 3 + 2 = 41.
i32 ZieglerNattaSet::element(i32 site, i32 c1, i32 c2, i32 nsite) {
  return ((c2 - 1) * ncomp() + (c1 - 1)) * nsite + site;
}
// The same order without c2: of 3 sites, site 2 with c1 = 4 gives 3 · 3 + 2 = 11.
i32 ZieglerNattaSet::element(i32 site, i32 c1, i32 nsite) { return (c1 - 1) * nsite + site; }
i32 ZieglerNattaSet::element(i32 c1, i32 c2) { return (c2 - 1) * ncomp() + c1; }

i32 ZieglerNattaSet::count(int list_word) const {
  auto it = lists_.find(list_word);
  return it == lists_.end() ? 0 : static_cast<i32>(it->second.size());
}

// The site count in the POLYMERS record, found through the block named by its word 7, goes before
// the one given to sites(). Work lengths use this result while element numbers use nsite_, so a
// record with another count changes the first and not the second.
i32 ZieglerNattaSet::nsite() const {
  const i32 rec = polymers_label();
  if (rec > 0) {
    const i32 counts = host::IB(int_loc(rec) + 7);
    if (counts > 0) {
      i32 li = 0, lr = 0, x = 0;
      WDL_LOCATM(counts, li, lr, x);
      return host::IB(li);
    }
  }
  return nsite_;
}

// Monomers count twice, and one place is added beyond the lists: one catalyst and two monomers
// give 1 + 4 + 1 = 6.
i32 ZieglerNattaSet::species_entries() const {
  return count(zn::kCatalysts) + count(zn::kCocatalysts) + 2 * count(zn::kMonomers) +
         count(zn::kAgents) + count(zn::kSolvents) + count(zn::kPoisons) +
         count(zn::kPoisoningProducts) + count(zn::kHydrogen) + 1 + count(zn::kDonors) +
         count(zn::kTdbSegments) + count(zn::kSiteFormers);
}

// The combinations of each kind, counted from the kinds' loops (sites, then
// the members of each class they run over): kind 22 needs a cocatalyst and
// a poison, kind 29 is always laid out, every other kind needs its count
// word positive.
i32 ZieglerNattaSet::compact_entries() const {
  const i32 S = nsite();
  const i32 cat = count(zn::kCatalysts), cocat = count(zn::kCocatalysts),
            mon = count(zn::kMonomers), agt = count(zn::kAgents), sol = count(zn::kSolvents),
            poi = count(zn::kPoisons), h2 = count(zn::kHydrogen), don = count(zn::kDonors),
            tdb = count(zn::kTdbSegments), sf = count(zn::kSiteFormers);
  // Indexed by the kind number, hence the leading 0. With two sites, one catalyst and two
  // monomers, kind 1 has 2 combinations, kind 6 has 4 and kind 7 has 8.
  const i32 combinations[zn::kKinds + 1] = {
      0,
      S * cat,        S * cat * cocat, S * cat * don,  S * cat * h2,   S * cat * mon,
      S * mon,        S * mon * mon,   S * mon * mon,  S * mon * mon,  S * mon * agt,
      S * mon * sol,  S * mon * cocat, S * mon * h2,   S * mon * don,  S * mon,
      S * poi,        S * cocat,       S * mon,        S * don,        S * h2,
      S,              cocat * poi,     S * h2,         S * h2,         S * poi,
      S * poi,        S * mon * tdb,   S * mon * mon,  sf * cat,
  };
  i32 n = 0;
  for (int kind = 1; kind <= zn::kKinds; ++kind) {
    bool taken = false;
    // Kinds 29 and 22 are handled before the count words are looked at: the first has none, and
    // the second goes by its species lists.
    if (kind == 29) {
      taken = true;
    } else if (kind == 22) {
      taken = cocat >= 1 && poi >= 1;
    } else {
      auto it = singles_.find(zn::kKind[static_cast<std::size_t>(kind)].count);
      taken = it != singles_.end() && it->second > 0;
    }
    if (taken) n += combinations[kind];
  }
  return n;
}

// W(k) of the driver's work-offset table and what each vector holds.
PackedSet ZieglerNattaSet::pack() const {
  const i32 S = nsite(), m = count(zn::kMonomers), cat = count(zn::kCatalysts),
            ncc = ncomp(), species = species_entries(), compact = compact_entries(),
            tdb = count(zn::kTdbSegments);
  std::map<int, i32> len;
  for (int w : {1, 2, 3, 4, 6, 7, 9, 12}) len[w] = m * S;  // sites by end type
  for (int w : {5, 8, 10, 11, 13, 14, 15, 16, 17, 18, 20, 23, 24, 47}) len[w] = S;
  for (int w = 50; w <= 66; ++w) len[w] = S;               // per-site summary rates
  for (int w : {19, 21, 25, 26, 43, 45}) len[w] = cat * S;  // sites by catalyst
  for (int w : {22, 27, 28}) len[w] = cat;
  len[29] = m * S * m;                                     // propagation rates
  for (int w : {30, 44, 46, 48, 49}) len[w] = 0;           // not used
  for (int w : {31, 32, 33, 40}) len[w] = species;         // species table
  for (int w : {34, 35, 36, 37, 38, 68}) len[w] = compact; // compact entries
  len[39] = ncc;                                           // mole fractions
  len[41] = ncc;                                           // packed component numbers
  len[42] = m;                                             // monomer segment positions
  len[67] = tdb;                                           // TDB segment positions
  WorkTable w = work_;
  // Puts a guard element behind each work vector, so that a case can check with work_guards_intact
  // whether the entry kept to the lengths above.
  w.guarded = true;
  w.integer = {40, 41, 42, 67};
  for (const auto& [k, n] : len) w.lengths.emplace(k, n);  // a given length is kept
  return ReactionSet::pack(w);
}

ZieglerNattaSet ziegler_natta_set(const std::string& name) { return ZieglerNattaSet(name); }

// ---------------------------------------------------------------------------
// Ionic sets.

IonicSet::IonicSet(std::string name)
    : ReactionSet(std::move(name), k::kIonicItems.data(), k::kIonicItems.size(), 2, work_table(157)) {
  // Starts empty; monomer() raises it by one per call.
  extent(k::io::kMonomerSegments, 0);
}
// The letters pick the six lists in order, A being the first. The range check keeps the difference
// to 'A' inside the table.
IonicSet& IonicSet::species(char list, const std::string& c) {
  if (list < 'A' || list > 'F') throw std::invalid_argument("ionic species lists are A to F");
  add_to_list(k::io::kSpeciesLists[static_cast<std::size_t>(list - 'A')], comp(c));
  return *this;
}
// Segments are stored by the monomer's place in the list, not by component number as in the other
// sets, so both are added in one call: the second monomer's segment is element 2.
IonicSet& IonicSet::monomer(const std::string& c, const std::string& segment) {
  add_to_list(k::io::kMonomers, comp(c));
  ++nmon_;
  extent(k::io::kMonomerSegments, nmon_);
  integer(k::io::kMonomerSegments, nmon_, comp(segment));
  return *this;
}
IonicSet& IonicSet::polymer(const std::string& c) { single(k::io::kPolymer, comp(c)); return *this; }
IonicSet ionic_set(const std::string& name) { return IonicSet(name); }

namespace {
// These kinds are stored as numbered entries with their keys beside them, not as dense arrays
// indexed by the keys.
bool sparse_kind(int kind) { return kind == 8 || kind == 9 || kind == 13; }
// Slot of the kind's own entry counter. Kind 13 is what remains after the two tests, so
// sparse_kind has to be checked first.
int sparse_slot(int kind) { return kind == 8 ? 0 : kind == 9 ? 1 : 2; }
}  // namespace

// Call this before the dense reactions, which take their stride from nsite_ at once. With 6
// components and 3 sites, kind 1 has 36 elements, kind 17 has 27, a kind keyed by site and one
// component has 18, and the other dense ones have 6 · 3 · 6 = 108.
IonicSet& IonicSet::sites(i32 nsite) {
  nsite_ = nsite;
  const i32 n = ncomp(), S = nsite;
  for (int kind = 1; kind <= 17; ++kind) {
    if (sparse_kind(kind)) continue;
    const auto& kw = k::io::kKind[static_cast<std::size_t>(kind)];
    const bool by_type = kind == 3 || kind == 5 || kind == 7 || kind == 11 || kind == 15;
    // max(n, S) covers kind 10, whose last key is a site and not a component, for the case of more
    // sites than components.
    const i32 len = kind == 1 ? n * n : kind == 17 ? S * S * S : by_type ? n * S : n * S * std::max(n, S);
    for (int w : {kw.k0, kw.e, kw.k0r, kw.er, kw.tref, kw.nu, kw.nu2, kw.order})
      if (w != 0) extent(w, len);
  }
  return *this;
}
// Reverse constants are written just for kinds that have words for them and are otherwise dropped.
// The index is returned so that a caller can store further values, such as an order, at the same
// element.
i32 IonicSet::element(int kind, i32 index, Rate fwd, Rate rev) {
  const auto& kw = k::io::kKind[static_cast<std::size_t>(kind)];
  real(kw.k0, index, fwd.k0).real(kw.e, index, fwd.e).real(kw.tref, index, fwd.tref);
  if (kw.k0r != 0) real(kw.k0r, index, rev.k0).real(kw.er, index, rev.e);
  return index;
}
namespace {
// The packed indexes of the ionic arrays.
i32 io_pair(i32 j1, i32 j2) { return (j2 - 1) * ncomp() + j1; }
i32 io_type(i32 s, i32 j, i32 S) { return (j - 1) * S + s; }
// The site runs fastest, then j1, then j2: with 6 components and 3 sites, (2, 4, 5) gives 4 · 18 +
// 3 · 3 + 2 = 83.
i32 io_type2(i32 s, i32 j1, i32 j2, i32 S) { return (j2 - 1) * ncomp() * S + (j1 - 1) * S + s; }
}  // namespace
IonicSet& IonicSet::init_dissoc(const std::string& a, const std::string& b, Rate fwd, Rate rev, i32 n) {
  integer(k::io::kKind[1].nu, element(1, io_pair(comp(a), comp(b)), fwd, rev), n);
  return *this;
}
// Both integers go to the element that the rates went to, one in each of the kind's two integer
// arrays.
IonicSet& IonicSet::ionization(i32 s, const std::string& b, const std::string& c, Rate fwd, Rate rev,
                               i32 nu_c, i32 nu_x) {
  const i32 e = element(2, io_type2(s, comp(b), comp(c), nsite_), fwd, rev);
  integer(k::io::kKind[2].nu, e, nu_c).integer(k::io::kKind[2].nu2, e, nu_x);
  return *this;
}
// The empty braces are a default reverse Rate, which element stores if the kind has words for it.
IonicSet& IonicSet::p0_initiation(i32 s, const std::string& m, Rate r) {
  element(3, io_type(s, comp(m), nsite_), r, {});
  return *this;
}
IonicSet& IonicSet::direct_initiation(i32 s, const std::string& b, const std::string& m, Rate r, i32 nu4) {
  integer(k::io::kKind[4].nu, element(4, io_type2(s, comp(b), comp(m), nsite_), r, {}), nu4);
  return *this;
}
IonicSet& IonicSet::reinitiation(i32 s, const std::string& m, Rate r) {
  element(5, io_type(s, comp(m), nsite_), r, {});
  return *this;
}
IonicSet& IonicSet::propagation(i32 s, const std::string& seg, const std::string& m, Rate r) {
  element(6, io_type2(s, comp(seg), comp(m), nsite_), r, {});
  return *this;
}
IonicSet& IonicSet::association(i32 s, const std::string& seg, Rate fwd, Rate rev, i32 integer_value) {
  integer(k::io::kKind[7].nu, element(7, io_type(s, comp(seg), nsite_), fwd, rev), integer_value);
  return *this;
}
// The second site takes the place of a component as the slowest key in io_type2, so successive
// values of s2 lie NCOMP · S elements apart.
IonicSet& IonicSet::spontaneous_exchange(i32 s, const std::string& seg, i32 s2, Rate fwd, Rate rev,
                                         i32 nu10) {
  integer(k::io::kKind[10].nu, element(10, io_type2(s, comp(seg), s2, nsite_), fwd, rev), nu10);
  return *this;
}
IonicSet& IonicSet::spontaneous_transfer(i32 s, const std::string& seg, Rate r) {
  element(11, io_type(s, comp(seg), nsite_), r, {});
  return *this;
}
IonicSet& IonicSet::monomer_transfer(i32 s, const std::string& seg, const std::string& m, Rate r) {
  element(12, io_type2(s, comp(seg), comp(m), nsite_), r, {});
  return *this;
}
IonicSet& IonicSet::agent_transfer(i32 s, const std::string& seg, const std::string& e, Rate r,
                                   double order) {
  real(k::io::kKind[14].order, element(14, io_type2(s, comp(seg), comp(e), nsite_), r, {}), order);
  return *this;
}
IonicSet& IonicSet::counterion_termination(i32 s, const std::string& seg, Rate r, i32 nu15) {
  integer(k::io::kKind[15].nu, element(15, io_type(s, comp(seg), nsite_), r, {}), nu15);
  return *this;
}
IonicSet& IonicSet::agent_termination(i32 s, const std::string& seg, const std::string& f, Rate r,
                                      double order) {
  real(k::io::kKind[16].order, element(16, io_type2(s, comp(seg), comp(f), nsite_), r, {}), order);
  return *this;
}
// Keyed by three sites with the first fastest: of 3 sites, (1, 2, 3) gives 2 · 9 + 1 · 3 + 1 = 22.
IonicSet& IonicSet::coupling(i32 s, i32 s2, i32 s3, Rate fwd, Rate rev) {
  element(17, (s3 - 1) * nsite_ * nsite_ + (s2 - 1) * nsite_ + s, fwd, rev);
  return *this;
}
// Adds entry i of a sparse kind: its four keys go to parallel integer arrays and its rates to
// element i of the rate arrays. Nothing is merged, so giving the same keys twice makes two
// entries.
IonicSet& IonicSet::sparse_entry(int kind, i32 s, i32 seg, i32 s2, i32 fourth, Rate fwd, Rate rev,
                                 i32 nu) {
  if (!sparse_kind(kind)) throw std::invalid_argument("sparse ionic kinds are 8, 9 and 13");
  const auto& kw = k::io::kKind[static_cast<std::size_t>(kind)];
  const i32 i = ++nsparse_[sparse_slot(kind)];
  integer(kw.type, i, s).integer(kw.segment, i, seg).integer(kw.type2, i, s2).integer(kw.fourth, i, fourth);
  element(kind, i, fwd, rev);
  if (kw.nu != 0) integer(kw.nu, i, nu);
  // Rewritten at each call, so the count ends as the number of entries. The empty data leave the
  // start at the next free word.
  counted_ints(kw.count, {}, i);
  return *this;
}
// The fourth key changes with the kind: a second segment here, the component d in agent_exchange
// and the component m in assisted_exchange.
IonicSet& IonicSet::chain_exchange(i32 s, const std::string& seg, i32 s2, const std::string& seg2,
                                   Rate r) {
  return sparse_entry(8, s, comp(seg), s2, comp(seg2), r);
}
IonicSet& IonicSet::agent_exchange(i32 s, const std::string& seg, i32 s2, const std::string& d,
                                   Rate fwd, Rate rev, i32 nu9) {
  return sparse_entry(9, s, comp(seg), s2, comp(d), fwd, rev, nu9);
}
IonicSet& IonicSet::assisted_exchange(i32 s, const std::string& seg, i32 s2, const std::string& m,
                                      Rate r) {
  return sparse_entry(13, s, comp(seg), s2, comp(m), r);
}

// The work vectors of the ionic entry, W(1) .. W(157), each sized from the
// set's counts.
PackedSet IonicSet::pack() const {
  const auto count = [&](int word) {
    auto it = lists_.find(word);
    return it == lists_.end() ? 0 : static_cast<i32>(it->second.size());
  };
  // As in the Ziegler-Natta set, a site count in the POLYMERS record goes before nsite_.
  i32 S = nsite_;
  if (const i32 rec = polymers_label(); rec > 0) {
    const i32 counts = host::IB(int_loc(rec) + 7);
    if (counts > 0) {
      i32 li = 0, lr = 0, x = 0;
      WDL_LOCATM(counts, li, lr, x);
      S = host::IB(li);
    }
  }
  const auto& L = k::io::kSpeciesLists;
  const i32 na = count(L[0]), nb = count(L[1]), nc = count(L[2]), nd = count(L[3]),
            ne = count(L[4]), nf = count(L[5]), M = nmon_, ncc = ncomp();
  // Sites times monomers, the base of many lengths below: 2 sites and 3 monomers give 6, so the
  // vectors of kinds 8 and 13 hold 6 · 6 = 36 elements.
  const i32 sm = S * M;
  std::map<int, i32> len;
  // Gives one length to several vectors. A number listed in two calls would end with the later
  // length.
  const auto set = [&](std::initializer_list<int> ks, i32 n) {
    for (int kk : ks) len[kk] = n;
  };
  set({1, 3, 6, 8, 9, 10, 25, 26, 141, 150, 133, 134, 135, 136, 142, 143, 144, 145}, sm);
  set({2, 4, 5, 7, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}, S);
  set({137, 138, 139, 140, 146, 147, 148, 149}, S);
  set({27, 29, 30, 64}, ncc + 10);                        // species table
  set({31, 65, 66, 67, 68, 69, 70, 71, 72, 127}, ncc);    // phase, packed, reverse maps
  set({128}, M);                                          // segment positions
  set({28, 129}, 0);                                      // not used
  set({73, 74, 75, 76, 77, 78, 48, 49}, na * nb);         // kind 1
  set({79, 80, 81, 82, 83, 84, 85, 50, 51}, S * nb * nc); // kind 2
  set({86, 87, 88, 52, 93, 94, 95, 54}, sm);              // kinds 3, 5
  set({89, 90, 91, 92, 53}, S * nb * M);                  // kind 4
  set({96, 97, 98, 55, 112, 113, 114, 60}, sm * M);       // kinds 6, 12
  set({99, 100, 101, 102, 130, 131, 132, 56}, sm);        // kind 7
  set({32, 33, 34, 35, 36, 37, 38, 39}, sm * sm);         // kinds 8, 13
  set({40, 41, 42, 43, 44, 45, 46, 47}, sm * S * nd);     // kind 9
  set({103, 104, 105, 106, 107, 108, 57, 58}, sm * S);    // kind 10
  set({109, 110, 111, 59, 119, 120, 121, 122, 62}, sm);   // kinds 11, 15
  set({115, 116, 117, 118, 61}, sm * ne);                 // kind 14
  set({123, 124, 125, 126, 63}, sm * nf);                 // kind 16
  set({151, 152, 153, 154, 155, 156, 157}, S * S * S);    // kind 17
  WorkTable w = work_;
  w.guarded = true;
  w.integer = {46, 64, 65, 66, 67, 68, 69, 70, 71, 72, 78, 84, 85, 92, 102, 108, 122, 127, 128};
  for (const auto& [kk, n] : len) w.lengths.emplace(kk, n);  // a given length is kept
  return ReactionSet::pack(w);
}

ReactionSet step_growth_set(const std::string& name) {
  // No work vectors: the work part of the block is then a single word, and there are no guards.
  return make_set(name, k::kStepGrowthItems, k::ReactionSetBlock::kStepGrowth, work_table(0));
}

// ---------------------------------------------------------------------------
// Streams.

StreamBuilder stream() { return StreamBuilder(); }

// Keyed by component number, so a second flow for the same component replaces the first and is not
// added to it.
StreamBuilder& StreamBuilder::flow(const std::string& c, double f) {
  flows_[component(c)] = f;
  return *this;
}
StreamBuilder& StreamBuilder::temperature(double t) {
  t_ = t;
  return *this;
}
StreamBuilder& StreamBuilder::pressure(double p) {
  p_ = p;
  return *this;
}
StreamBuilder& StreamBuilder::vapour_fraction(double b) {
  beta_ = b;
  return *this;
}
// A negative value makes build use one minus the vapour fraction.
StreamBuilder& StreamBuilder::liquid_fraction(double f) {
  liquid_ = f;
  return *this;
}
// A negative value makes build use the sum of the component flows. Any other value is passed on
// even if it disagrees with that sum.
StreamBuilder& StreamBuilder::total_flow(double f) {
  total_ = f;
  return *this;
}
StreamBuilder& StreamBuilder::mean_molecular_weight(double m) {
  mw_ = m;
  return *this;
}
// Written unchanged to places NCOMP + 4, NCOMP + 7 and NCOMP + 8 of the stream.
StreamBuilder& StreamBuilder::state_values(double s4, double s7, double s8) {
  s4_ = s4;
  s7_ = s7;
  s8_ = s8;
  return *this;
}
// Declares the attribute for the component if it has none of that name yet, with as many elements
// as values given. This can lengthen the stream, so build looks the positions up afterwards, and a
// vector built before the call may be too short for the new layout.
StreamBuilder& StreamBuilder::attribute(const std::string& c, const std::string& name,
                                        const std::vector<double>& values) {
  const i32 cc = component(c);
  if (attribute_pos(cc, name) == 0) add_attribute(cc, name, static_cast<int>(values.size()));
  attrs_.push_back({{cc, name}, values});
  return *this;
}

// Moments of particles of one size, by volume: with v = π/6 · d³ they are N, N·v, N·v² and N·v³.
// Ten particles of diameter 1 have v = 0.5236 and moments 10, 5.236, 2.742 and 1.435.
StreamBuilder& StreamBuilder::seed_particles(const std::string& polymer, double particles,
                                             double diameter) {
  StreamBuilder& b = *this;
  const double v = std::acos(-1.0) / 6.0 * diameter * diameter * diameter;
  b.attribute(polymer, "PSDZMOM", {particles});
  b.attribute(polymer, "PSDFMOM", {particles * v});
  b.attribute(polymer, "PSDSMOM", {particles * v * v});
  b.attribute(polymer, "PSDTMOM", {particles * v * v * v});
  return b;
}

// Chain moments from the segment flows and two averages. Flows of 6 and 4 with dpn 100 and pdi 2
// give a first moment of 10, a zeroth of 10 / 100 = 0.1, a second of 10 · 200 = 2000 and a third
// of 2000 · 300 = 600000. dpn must not be zero.
StreamBuilder& StreamBuilder::seed_polymer(const std::string& polymer,
                                           const std::vector<double>& segment_flows, double dpn,
                                           double pdi) {
  StreamBuilder& b = *this;
  double lam1 = 0.0;
  for (double f : segment_flows) lam1 += f;
  const double lam0 = lam1 / dpn;
  const double dpw = dpn * pdi;
  const double lam2 = lam1 * dpw;
  // With q = 1 / (pdi - 1) the factor is (q + 2) / (q + 1), as for a Schulz distribution; pdi 2
  // gives 3/2. At pdi 1 the division would fail, so dpz is then taken equal to dpw.
  const double dpz = pdi > 1.0 ? dpw * (1.0 / (pdi - 1.0) + 2.0) / (1.0 / (pdi - 1.0) + 1.0) : dpw;
  b.attribute(polymer, "ZMOM", {lam0});
  b.attribute(polymer, "SFLOW", segment_flows);
  b.attribute(polymer, "SMOM", {lam2});
  b.attribute(polymer, "TMOM", {lam2 * dpz});
  return b;
}

std::vector<double> StreamBuilder::build() const {
  const i32 ncc = ncomp();
  // Component flows, nine state values, then the attribute values; what the builder was not given
  // stays 0 unless it is derived below.
  std::vector<double> s(static_cast<std::size_t>(ncc + 9 + attribute_values()), 0.0);
  double total = 0.0, mass = 0.0;
  for (const auto& [c, f] : flows_) {
    s[static_cast<std::size_t>(c - 1)] = f;
    total += f;
    mass += f * component_info(c).mw;
  }
  auto at = [&](i32 i) -> double& { return s[static_cast<std::size_t>(i - 1)]; };
  at(ncc + 1) = total_ >= 0.0 ? total_ : total;
  at(ncc + 2) = t_;
  at(ncc + 3) = p_;
  at(ncc + 4) = s4_;
  at(ncc + 5) = beta_;
  at(ncc + 6) = liquid_ >= 0.0 ? liquid_ : 1.0 - beta_;
  at(ncc + 7) = s7_;
  at(ncc + 8) = s8_;
  // Mean molecular weight weighted by flow. A stream without flow gets 0, which avoids a division
  // by zero.
  at(ncc + 9) = mw_ >= 0.0 ? mw_ : (total > 0.0 ? mass / total : 0.0);
  for (const auto& [key, values] : attrs_) {
    const i32 pos = attribute_pos(key.first, key.second);
    // Values beyond the attribute's declared size are dropped, as they would run into whatever
    // follows it. If fewer are given, the rest stay 0.
    const int n = std::min<int>(static_cast<int>(values.size()), attribute_size(key.first, key.second));
    for (int kk = 1; kk <= n; ++kk) at(pos + kk) = values[static_cast<std::size_t>(kk - 1)];
  }
  return s;
}

// An attribute that the component lacks reads as 0, while an element beyond the end of the vector
// throws through at().
double stream_attribute(const std::vector<double>& s, const std::string& c, const std::string& name,
                        int kk) {
  const i32 pos = attribute_pos(component(c), name);
  if (pos <= 0) return 0.0;
  return s.at(static_cast<std::size_t>(pos + kk - 1));
}

// The rate vector starts with the first attribute, so the NCOMP + 9 leading places of a stream are
// taken off. With 5 components, an attribute at position 14 has its first element at index 14 + 1
// - 14 - 1 = 0.
double attribute_rate(const std::vector<double>& rates, const std::string& c,
                      const std::string& name, int kk) {
  const i32 pos = attribute_pos(component(c), name);
  if (pos <= 0) return 0.0;
  return rates.at(static_cast<std::size_t>(pos + kk - (ncomp() + 9) - 1));
}

// ---------------------------------------------------------------------------
// Kinetics calls.

KineticsCall KineticsCall::of(const PackedSet& set, const std::vector<double>& s) {
  // The call gets copies of the work areas, so what an entry writes there does not reach the
  // PackedSet, and one packed set can serve several calls. The block in the host's work array is
  // shared through its identifier.
  KineticsCall c;
  c.stream = s;
  c.set_id = set.id;
  c.int_work = set.int_work;
  c.real_work = set.real_work;
  c.component_rates.assign(static_cast<std::size_t>(std::max<i32>(ncomp(), 1)), 0.0);
  c.attribute_rates.assign(static_cast<std::size_t>(std::max<int>(attribute_values(), 1)), 0.0);
  c.guards = set.guards;
  return c;
}

bool work_guards_intact(const KineticsCall& call) {
  for (const WorkGuard& g : call.guards) {
    const auto at = static_cast<std::size_t>(g.element - 1);
    // An area too short to hold its guard counts as damaged, just like a changed value. Real
    // guards are compared exactly, since an untouched one has kept its bits.
    if (g.integer ? at >= call.int_work.size() || call.int_work[at] != kWorkGuardInt
                  : at >= call.real_work.size() || call.real_work[at] != kWorkGuardReal)
      return false;
  }
  return true;
}

namespace {
// Turns a 1-based number into an index and throws when it lies outside the area, so that a wrong
// number in a test does not read neighbouring memory.
std::size_t area_index(int k, int size, const char* area) {
  if (k < 1 || k > size) throw std::out_of_range(std::string(area) + ": no element " + std::to_string(k));
  return static_cast<std::size_t>(k - 1);
}
}  // namespace
i32 usrznx(int kk) { return VNT_USRZNX[area_index(kk, host::kUsrznxWords, "VNT_USRZNX")]; }
i32 uzni(int w) { return VNT_UZNI[area_index(w, host::kUzniWords, "VNT_UZNI")]; }
double uznr(int e) { return VNT_UZNR[area_index(e, host::kUznrReals, "VNT_UZNR")]; }

// Records the counts passed, makes the arrays long enough and calls the entry. Results stay in
// this object: the rate vectors, the work areas, the summaries and whatever scalars the entry
// changes by reference.
void KineticsCall::call(KineticsEntry entry) {
  // Taken before empty arrays are padded below, so a case without user integers passes the count 0
  // and not 1. A count of zero or more set by the case goes before the size of the vector.
  passed.user_ints = n_user_ints >= 0 ? n_user_ints : static_cast<i32>(user_ints.size());
  passed.user_reals = n_user_reals >= 0 ? n_user_reals : static_cast<i32>(user_reals.size());
  passed.ncc = ncomp();
  passed.attribute_rates = attribute_values();
  const i32 ncc = passed.ncc;
  const i32 nattr = passed.attribute_rates;
  // The arrays the entry may read past the case's data stay addressable.
  if (user_ints.empty()) user_ints.assign(1, 0);
  if (user_reals.empty()) user_reals.assign(1, 0.0);
  if (int_work.empty()) int_work.assign(1, 0);
  if (real_work.empty()) real_work.assign(1, 0.0);
  // Grows a vector that is too short and leaves a longer one alone. Values already there are not
  // cleared, so a second call starts from the rates of the first.
  if (static_cast<i32>(component_rates.size()) < std::max<i32>(ncc, 1))
    component_rates.resize(static_cast<std::size_t>(std::max<i32>(ncc, 1)), 0.0);
  if (static_cast<i32>(attribute_rates.size()) < std::max<i32>(nattr, 1))
    attribute_rates.resize(static_cast<std::size_t>(std::max<i32>(nattr, 1)), 0.0);
  void* d = dummy_argument();
  entry(stream.data(), d, d, d, passed.user_ints, user_ints.data(), passed.user_reals,
        user_reals.data(), d, d, property_option, passed.ncc, d, component_rates.data(), time,
        set_id, passed.attribute_rates,
        attribute_rates.data(), d, d, n_summary, summary.data(), vapour_volume, liquid_volume, d, d,
        d, int_work.data(), real_work.data(), d, rate_summary[0].data(), rate_summary[1].data(),
        rate_summary[2].data(), rate_summary[3].data(), mw_over_dpn, dpn, polymer);
}

namespace {
// Common part of the two forms that report one substream. `further` holds two zero words, so that
// its pointer is valid although there are no further identifiers.
void call_report_writer_with(ReportWriter writer, const PackedSet& set, const i32* ids) {
  const i32 nsub = 1;
  std::vector<i32> further(2, 0);
  void* d = dummy_argument();
  writer(set.id, &nsub, d, ids, further.data(), d, set.ipack_data(), set.rpack_data(), d, d, d,
         d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d);
}
}  // namespace

void call_report_writer(ReportWriter writer, const PackedSet& set) {
  const i32 ids = host::ipoff4().word(2);  // component c at IB(ids + 2c - 1)
  call_report_writer_with(writer, set, host::ib_address(ids + 1));
}

// Passes the case's own identifiers, two words each, in place of the host's table. At least two
// words are passed, even for an empty list.
void call_report_writer(ReportWriter writer, const PackedSet& set,
                        const std::vector<std::string>& ids) {
  std::vector<i32> words;
  for (const auto& id : ids) {
    const auto w = identifier_words(id);
    words.push_back(w.first);
    words.push_back(w.second);
  }
  words.resize(std::max<std::size_t>(words.size(), 2), 0);
  call_report_writer_with(writer, set, words.data());
}

void call_report_writer(ReportWriter37 writer, const PackedSet& set,
                        const SegmentBasedReport& how) {
  // Only the identifier changes sign; the IPACK and RPACK pointers still come from the set itself.
  const i32 id = how.negative_id ? -set.id : set.id;
  const i32 nsub = static_cast<i32>(how.substreams.size());
  std::vector<i32> descriptor = substream_descriptor(how.substreams);
  std::vector<i32> further;
  for (const auto& f : how.further_ids) {
    const auto w = identifier_words(f);
    further.push_back(w.first);
    further.push_back(w.second);
  }
  // Padding to two words keeps the pointer valid when there are no further identifiers; longer
  // lists are left as they are.
  further.resize(std::max<std::size_t>(further.size(), 2), 0);
  const i32 ids = host::ipoff4().word(2);
  void* d = dummy_argument();
  writer(id, &nsub, descriptor.data(), host::ib_address(ids + 1), further.data(), d,
         set.ipack_data(), set.rpack_data(), d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d,
         d, d, d, d, d, d, d, d, d, d, d);
}

}  // namespace hostsim
