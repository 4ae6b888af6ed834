// The step-growth model block: lookup by set identifier, typed reads and the
// check of its invariants.
#include "kinetics/stepgrowth/model_block.h"

#include "components/polymers_record.h"

namespace trv::stepgrowth {

using host::IB;

// Finds a step-growth model block, unpacks its parts and tests whether they agree with one
// another. find_model turns a set's identifier into a label; the ModelBlock readers turn that
// label, and the sub-block labels stored in the block, into indices into the host's integer and
// real arrays on each call. The lists are packed, so reaction_at and the assignment readers follow
// lengths and offsets held in the data. validate_model goes through the same readers and returns
// text for the first broken rule, or null.
i32 find_model(const host::Name8& id) {
  const auto rec = polymers::record();
  const i32 list = rec.label(polymers::word::kStepGrowthModels);
  if (list < 1) return 0;
  const i32 L = WDL_LOCATI(list);
  const i32 n = IB(L);
  i32 found = 0;
  for (i32 i = 1; i <= n; ++i) {
    const std::int64_t e = L + 4 * std::int64_t{i - 1};
    // Entry 2 has e = L + 4, so its identifier is in words L + 5 and L + 6 and its label in L + 7.
    // The search goes on after a match, which lets a later entry replace an earlier one.
    if (IB(e + 1) == id.w[0] && IB(e + 2) == id.w[1]) found = IB(e + 3);
  }
  return found;
}

i32 ModelBlock::element(int w, std::int64_t j) const {
  const i32 label = word(w);
  return IB(WDL_LOCATI(label) + j - 1);
}

// There is no - 1 here, unlike in element(): the real location lies one place before element 1.
double ModelBlock::real_element(int w, std::int64_t e) const {
  const i32 label = word(w);
  return host::B(WDL_LOCATR(label) + e);
}

// p is the element holding nr, 2 for the first entry. An entry of 2 + 2 at p = 2 has its reactants
// in elements 4 and 5, its products in 6 and 7, and next = 8.
Reaction ModelBlock::reaction_at(i32 p) const {
  const i32 L = WDL_LOCATI(word(word::kReactions));  // element j at IB(L + j - 1)
  Reaction r;
  r.nr = IB(L + p - 1);
  r.np = IB(L + p);
  // The arrays hold three components, so longer counts are cut off here, while next still uses the
  // full counts.
  for (i32 k = 0; k < r.nr && k < 3; ++k) r.reactants[static_cast<std::size_t>(k)] = IB(L + p + 1 + k);
  for (i32 k = 0; k < r.np && k < 3; ++k)
    r.products[static_cast<std::size_t>(k)] = IB(L + p + 1 + r.nr + k);
  r.next = p + r.nr + r.np + 2;
  return r;
}

std::array<i32, 4> ModelBlock::count_row(i32 r) const {
  const i32 L = WDL_LOCATI(word(word::kCountRows));
  std::array<i32, 4> q{};
  for (int k = 0; k < 4; ++k) q[static_cast<std::size_t>(k)] = IB(L + 4 * std::int64_t{r - 1} + k);
  return q;
}

std::array<i32, 6> ModelBlock::description(i32 r) const {
  const i32 L = WDL_LOCATI(word(word::kDescriptions));
  std::array<i32, 6> d{};
  for (int k = 0; k < 6; ++k) d[static_cast<std::size_t>(k)] = IB(L + 6 * std::int64_t{r - 1} + k);
  return d;
}

// Offsets count from 0 and elements from 1, hence o + 1. In [2, 3, 6, 2, 1, 4, 1, 2] reaction 2
// has o = 6, so its count 1 is element 7 and its one set, number 2, is element 8.
i32 ModelBlock::set_count(i32 r) const {
  const i32 o = element(word::kSetAssignment, r + 1);
  return element(word::kSetAssignment, o + 1);
}

i32 ModelBlock::set_number(i32 r, i32 k) const {
  const i32 o = element(word::kSetAssignment, r + 1);
  return element(word::kSetAssignment, std::int64_t{o} + 1 + k);
}

// ---------------------------------------------------------------------------

namespace {

struct Checker {
  const ModelBlock& m;
  BlockSize size;
  bool fits(int w, std::int64_t need) const {
    // Without a size function, or when it answers with a negative size, the test passes: only a
    // known shortfall fails.
    if (!size) return true;
    const std::int64_t have = size(m.word(w), is_real_sub_block_word(w));
    return have < 0 || have >= need;
  }
};

}  // namespace

const char* validate_model(i32 label, BlockSize size) {
  const ModelBlock m(label);
  if (!m.present()) return "no model block";
  if (size && size(label, false) != kBlockWords) return "the block is not 20 words";
  if (!m.usable()) {
    for (int k = 0; k < kBlockWords; ++k)
      if (m.word(k) != 0) return "an unusable block has a word that is not 0";
    return nullptr;
  }
  const Checker c{m, size};
  // Everything below reads through these labels, so a zero label has to be caught first. Word 6 is
  // a count and is passed over.
  for (int k = kFirstSubBlockWord; k <= kLastSubBlockWord; ++k)
    if (is_sub_block_word(k) && m.word(k) < 1) return "a sub-block word names no block";

  const i32 ngen = m.reaction_count();
  const i32 ng = m.group_count();
  if (ngen < 0 || ng < 1) return "a negative reaction count or an empty group table";
  if (!c.fits(word::kGroupIds, 2 * std::int64_t{ng})) return "the group identifiers do not fit";

  const i32 nsp = m.species_count();
  if (nsp < 0 || !c.fits(word::kSpecies, std::int64_t{nsp} + 1)) return "the species list does not fit";
  if (!c.fits(word::kGroupCounts, std::int64_t{nsp} * ng)) return "the count matrix does not fit";
  auto is_species = [&](i32 comp) {
    for (i32 s = 1; s <= nsp; ++s)
      if (m.species(s) == comp) return true;
    return false;
  };
  // Strict order also rules out duplicates, so a component has one place in the count matrix.
  for (i32 s = 2; s <= nsp; ++s)
    if (m.species(s) <= m.species(s - 1)) return "the species are not in increasing order";

  const i32 nolig = m.oligomer_count();
  if (nolig < 0 || !c.fits(word::kOligomers, std::int64_t{nolig} + 1)) return "the oligomer list does not fit";
  const i32 nseg = m.segment_count();
  if (nseg < 0 || !c.fits(word::kLinkCodes, std::int64_t{nseg} + 1)) return "the link codes do not fit";
  for (i32 k = 1; k <= nseg; ++k)
    if (m.link_code(k) < kNoCode || m.link_code(k) > kRepeatEN) return "a link code outside 0..5";

  // Reaction list, rows and assignment agree with NGEN.
  const i32 len = m.reaction_list_length();
  if (len < 0 || !c.fits(word::kReactions, std::int64_t{len} + 1)) return "the reaction list does not fit";
  if (!c.fits(word::kCountRows, 4 * std::int64_t{ngen}) || !c.fits(word::kDescriptions, 6 * std::int64_t{ngen}))
    return "the rows do not fit";
  // Entries fill elements 2 to len + 1. With len = 6, one 2 + 2 entry moves p from 2 to 8, which
  // ends the loop.
  i32 p = 2, r = 0;
  while (p <= len + 1) {
    const Reaction x = m.reaction_at(p);
    const bool shape = (x.nr == 2 || x.nr == 3) && (x.np == 2 || x.np == 3);
    if (!shape) return "a reaction of no known shape";
    if (x.next > len + 2) return "a reaction runs past the list";
    for (i32 k = 0; k < x.nr; ++k)
      if (!is_species(x.reactants[static_cast<std::size_t>(k)])) return "a reactant is not a species";
    for (i32 k = 0; k < x.np; ++k)
      if (!is_species(x.products[static_cast<std::size_t>(k)])) return "a product is not a species";
    ++r;
    // Tested before description(r) is read, since there are only ngen rows.
    if (r > ngen) return "more reactions in the list than NGEN";
    const auto d = m.description(r);
    if (d[0] != x.reactants[0] || d[2] != x.reactants[1]) return "a description names other reactants";
    // The last word of a description is 0 for two reactants and the third reactant's component for
    // three.
    if ((x.nr == 3) != (d[5] != 0) || (x.nr == 3 && d[5] != x.reactants[2]))
      return "a description's third reactant disagrees with the list";
    for (int k : {1, 3, 4})
      if (d[static_cast<std::size_t>(k)] < 1 || d[static_cast<std::size_t>(k)] > ng) return "a group index outside 1..NG";
    p = x.next;
  }
  if (r != ngen) return "fewer reactions in the list than NGEN";

  if (m.element(word::kSetAssignment, 1) != ngen) return "the assignment's first element is not NGEN";
  // The sublists follow the offsets without gaps. For two reactions with 2 and 1 sets, o goes 3,
  // 6, 8; the last value is the used length in words.
  std::int64_t o = std::int64_t{ngen} + 1;
  for (i32 q = 1; q <= ngen; ++q) {
    if (m.element(word::kSetAssignment, q + 1) != o) return "an assignment offset is not where the sublists lie";
    const i32 cnt = m.element(word::kSetAssignment, o + 1);
    if (cnt < 0) return "a negative number of sets";
    o += std::int64_t{cnt} + 1;
  }
  if (!c.fits(word::kSetAssignment, o)) return "the assignment does not fit";
  if (size && size(m.word(word::kSetAssignment), false) != o) return "the assignment is not its used length";

  if (m.real_element(word::kMolarChange, 1) != static_cast<double>(ngen)) return "the molar-change count is not NGEN";
  if (!c.fits(word::kMolarChange, std::int64_t{ngen} + 1)) return "the molar changes do not fit";
  const double nu = m.real_element(word::kUserMolarChange, 1);
  if (nu < 0.0 || !c.fits(word::kUserMolarChange, static_cast<std::int64_t>(nu) + 1))
    return "the user molar changes do not fit";
  const double ncomp = m.real_element(word::kClassCodes, 1);
  if (ncomp < 0.0 || !c.fits(word::kClassCodes, static_cast<std::int64_t>(ncomp) + 1))
    return "the class codes do not fit";
  for (i32 i = 1; i <= static_cast<i32>(ncomp); ++i) {
    const double code = m.class_code(i);
    if (code != 0.0 && code != 1.0 && code != 2.0 && code != 3.0 && code != 4.0) return "a class code outside 0..4";
  }
  return nullptr;
}

}  // namespace trv::stepgrowth
