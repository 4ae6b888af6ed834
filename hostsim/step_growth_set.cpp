// The emulated host's step-growth paragraph packer.
#include "hostsim/step_growth_set.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "host/corvik.h"
#include "host/wendal.h"
#include "hostsim/state.h"

namespace hostsim {
namespace host = trv::host;
namespace k = trv::kinetics;
namespace sg = trv::kinetics::sg;

namespace {

// An identifier fills two integer words, so an array built from these holds entry j at words 2j-1
// and 2j, beside companion arrays with one word per entry.
std::vector<i32> name_words(const std::string& id) {
  const auto w = identifier_words(id);
  return {w.first, w.second};
}

template <class T>
void append(std::vector<T>& to, const std::vector<T>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

// A null or empty id becomes number 0, which stands for no component. The name is looked up here,
// once; what gets stored and packed later is the number.
StepGrowthSet::Species::Species(const char* id) : c(id && *id ? component(id) : 0) {}
StepGrowthSet::Species::Species(const std::string& id) : c(id.empty() ? 0 : component(id)) {}

// The work table declares twelve work vectors, with 1, 9 and 10 integer. kVectors and
// integer_vector() below repeat these facts and must change together with it.
StepGrowthSet::StepGrowthSet(std::string name)
    : ReactionSet(std::move(name), k::kStepGrowthItems.data(), k::kStepGrowthItems.size(),
                  k::ReactionSetBlock::kStepGrowth, WorkTable{12, 0, {}, {1, 9, 10}}) {}

// The code is the keyword's 1-based place in the table: "BOND" gives 1, "E-GRP" gives 3. The match
// is exact, including case, and an unknown keyword gives 0, which reac_grp() stores like any other
// code.
i32 StepGrowthSet::type_code(const std::string& keyword) {
  static const char* const kTypes[] = {"BOND",   "N-GRP",  "E-GRP",  "EE-GRP",
                                       "NN-GRP", "EN-GRP", "EX-GRP", "NX-GRP"};
  for (i32 t = 1; t <= 8; ++t)
    if (keyword == kTypes[t - 1]) return t;
  return 0;
}

// Replaces both the polymer and the oligomer list, unlike the adders below, which append on each
// call.
StepGrowthSet& StepGrowthSet::species(Species polymer, const std::vector<Species>& oligomers) {
  polymer_ = polymer.c;
  oligomers_.clear();
  for (const auto& o : oligomers) oligomers_.push_back(o.c);
  return *this;
}
StepGrowthSet& StepGrowthSet::reac_grp(const std::string& id, const std::string& type) {
  return reac_grp(id, type_code(type));
}
StepGrowthSet& StepGrowthSet::reac_grp(const std::string& id, i32 type_code) {
  groups_.emplace_back(id, type_code);
  return *this;
}
StepGrowthSet& StepGrowthSet::spec_grp(Species c, const std::string& group, i32 count) {
  spec_grp_.push_back({c.c, group, count});
  return *this;
}
StepGrowthSet& StepGrowthSet::rxn_set(const Pattern& p, const std::vector<i32>& sets) {
  patterns_.emplace_back(p, sets);
  return *this;
}
// Entries are placed by set number, not by order of calls. Giving set 3 first grows the list to
// three and leaves sets 1 and 2 default-constructed; giving a number again overwrites its entry.
// pack() takes the list's size as the number of sets, gaps included.
StepGrowthSet& StepGrowthSet::sg_rate_con(i32 set, Rate r, Species catalyst,
                                          const std::string& group, i32 multiplier) {
  if (set < 1) return *this;  // no position to pack it at
  if (static_cast<i32>(sets_.size()) < set) sets_.resize(static_cast<std::size_t>(set));
  sets_[static_cast<std::size_t>(set - 1)] = SetEntry{r, catalyst.c, group, multiplier};
  return *this;
}
// The row is dense, one coefficient per component, and its length is fixed by ncomp() at this
// moment. pack() joins the rows end to end, so the component list has to be complete before the
// first reaction is added. Components not named keep 0.
StepGrowthSet& StepGrowthSet::stoic(i32 n, const std::map<std::string, double>& nu) {
  std::vector<double> row(static_cast<std::size_t>(std::max<i32>(ncomp(), 1)), 0.0);
  for (const auto& [id, v] : nu) row[static_cast<std::size_t>(component(id) - 1)] = v;
  stoic_.push_back({n, row});
  return *this;
}
StepGrowthSet& StepGrowthSet::rate_con(i32 n, Rate r, i32 multiplier) {
  rate_con_.push_back({n, r, multiplier});
  return *this;
}
// Dense row as in stoic(). pack() sizes the exponent array from ncomp() at that time but steps by
// the row's own length, so the number of components must not change in between.
StepGrowthSet& StepGrowthSet::powlaw_exp(i32 n, const std::map<std::string, double>& a) {
  std::vector<double> row(static_cast<std::size_t>(std::max<i32>(ncomp(), 1)), 0.0);
  for (const auto& [id, v] : a) row[static_cast<std::size_t>(component(id) - 1)] = v;
  powlaw_.push_back({n, row});
  return *this;
}
StepGrowthSet& StepGrowthSet::further(Species c) {
  further_.push_back(c.c);
  return *this;
}

// Stores one user routine's integer and real lists with their counts. Values go straight into the
// set's items here rather than waiting for pack().
StepGrowthSet& StepGrowthSet::user_values(int routine, const std::vector<i32>& ints,
                                          const std::vector<double>& reals) {
  struct Words {
    int nint, nreal, ints, reals;
  };
  // One row per routine: the items of the integer count, real count, integer list and real list.
  // For routine 2 with integers {7, 8}, item 4 gets 2 and item 10 gets 7 and 8 at positions 1 and
  // 2. Routine 3 has its counts numbered after its lists, so the rows follow no formula.
  static constexpr Words kWords[3] = {{2, 3, 8, 9}, {4, 5, 10, 11}, {39, 40, 37, 38}};
  if (routine < 1 || routine > 3) throw std::invalid_argument("user routines are 1 to 3");
  const Words& w = kWords[routine - 1];
  single(w.nint, static_cast<i32>(ints.size())).single(w.nreal, static_cast<i32>(reals.size()));
  // An empty list still reserves one element, while its count stays 0.
  extent(w.ints, std::max<i32>(static_cast<i32>(ints.size()), 1));
  extent(w.reals, std::max<i32>(static_cast<i32>(reals.size()), 1));
  for (std::size_t k = 0; k < ints.size(); ++k) integer(w.ints, static_cast<i32>(k + 1), ints[k]);
  for (std::size_t k = 0; k < reals.size(); ++k) real(w.reals, static_cast<i32>(k + 1), reals[k]);
  return *this;
}

// Turns the lists gathered by the adders into pack items, mostly as parallel arrays in which
// position j of each belongs to the same entry. The base class packs last, once all items have
// been given.
PackedSet StepGrowthSet::pack() {
  single(sg::kPolymer, polymer_);
  // SPECIES oligomers: the entries' position at p(36), their count before it.
  opaque_array(sg::kOligomers, oligomers_);
  ipack_word(position(sg::kOligomers) - 1, static_cast<i32>(oligomers_.size()));

  // Group j has its name at words 2j-1 and 2j of ids and its type at word j of types.
  std::vector<i32> ids, types;
  for (const auto& [id, t] : groups_) {
    append(ids, name_words(id));
    types.push_back(t);
  }
  opaque_array(sg::kGroupIds, ids).opaque_array(sg::kGroupTypes, types);
  opaque(sg::kGroupCount, {static_cast<i32>(groups_.size())});

  std::vector<i32> comps, gids, counts;
  for (const auto& e : spec_grp_) {
    comps.push_back(e.c);
    append(gids, name_words(e.group));
    counts.push_back(e.count);
  }
  opaque_array(sg::kSpecGrpComponents, comps)
      .opaque_array(sg::kSpecGrpGroups, gids)
      .opaque_array(sg::kSpecGrpCounts, counts);
  opaque(sg::kSpecGrpCount, {static_cast<i32>(spec_grp_.size())});

  // Six parallel arrays plus one list of rate-constant sets per pattern. A pattern without sets
  // still pushes its empty list, so that list j stays with pattern j.
  std::vector<i32> a_spec, a_grp, ve_spec, vn_grp, ve_grp, vn_spec;
  std::vector<std::vector<i32>> lists;
  for (const auto& [p, sets] : patterns_) {
    a_spec.push_back(p.nucl_spec.c);
    append(a_grp, name_words(p.a_elec_grp));
    ve_spec.push_back(p.v_elec_spec.c);
    append(vn_grp, name_words(p.v_nucl_grp));
    append(ve_grp, name_words(p.v_elec_grp));
    vn_spec.push_back(p.v_nucl_spec.c);
    lists.push_back(sets);
  }
  opaque_array(sg::kAttackSpecies, a_spec)
      .opaque_array(sg::kAttackGroups, a_grp)
      .opaque_array(sg::kVictimElecSpecies, ve_spec)
      .opaque_array(sg::kVictimNuclGroups, vn_grp)
      .opaque_array(sg::kVictimElecGroups, ve_grp)
      .opaque_array(sg::kVictimNuclSpecies, vn_spec)
      .counted_lists(sg::kSetLists, lists);

  const i32 nsc = static_cast<i32>(sets_.size());
  std::vector<i32> cat, cgrp, mult;
  // Rate values are stored by column: all k0, then all e, then all v. With two sets, the second
  // has k0 at 2, e at 4 and v at 6. The lower bound of 1 keeps the items non-empty when there are
  // no sets.
  extent(sg::kSetRateValues, std::max<i32>(3 * nsc, 1)).extent(sg::kSetReferenceT, std::max<i32>(nsc, 1));
  for (i32 j = 1; j <= nsc; ++j) {
    const auto& e = sets_[static_cast<std::size_t>(j - 1)];
    cat.push_back(e.catalyst);
    append(cgrp, name_words(e.group));
    mult.push_back(e.multiplier);
    real(sg::kSetRateValues, j, e.r.k0).real(sg::kSetRateValues, nsc + j, e.r.e);
    real(sg::kSetRateValues, 2 * nsc + j, e.r.v).real(sg::kSetReferenceT, j, e.r.tref);
  }
  opaque_array(sg::kSetSpecies, cat).opaque_array(sg::kSetGroups, cgrp);
  // step_growth_work() reads the number of sets back from the pack word following this item's own,
  // to size work vector 7.
  counted_ints(sg::kSetMultipliers, mult, nsc);

  // STOIC: numbers, NCOMP coefficients per reaction.
  const i32 nu = static_cast<i32>(stoic_.size());
  // Coefficients of reaction j start at (j-1)·NCOMP + 1, in the order of the numbers written
  // beside them.
  std::vector<double> coeff;
  extent(sg::kStoicNumbers, std::max<i32>(nu, 1));
  for (i32 j = 1; j <= nu; ++j) {
    integer(sg::kStoicNumbers, j, stoic_[static_cast<std::size_t>(j - 1)].n);
    append(coeff, stoic_[static_cast<std::size_t>(j - 1)].values);
  }
  counted_reals(sg::kStoicCoefficients, coeff, nu);

  // RATE-CON: numbers; all k0, all E, all b of the NRC entries; per entry
  // a multiplier index and a reference temperature.
  const i32 nrc = static_cast<i32>(rate_con_.size());
  single(sg::kRateConCount, nrc);
  for (int w : {sg::kRateConNumbers, sg::kPowlawMultipliers, sg::kPowlawReferenceT})
    extent(w, std::max<i32>(nrc, 1));
  // Same column layout as the set rate values: with four entries, entry 2 has k0 at 2, e at 6 and
  // b at 10.
  extent(sg::kRateConValues, std::max<i32>(3 * nrc, 1));
  for (i32 j = 1; j <= nrc; ++j) {
    const auto& e = rate_con_[static_cast<std::size_t>(j - 1)];
    integer(sg::kRateConNumbers, j, e.n).integer(sg::kPowlawMultipliers, j, e.multiplier);
    real(sg::kRateConValues, j, e.r.k0).real(sg::kRateConValues, nrc + j, e.r.e);
    real(sg::kRateConValues, 2 * nrc + j, e.r.v).real(sg::kPowlawReferenceT, j, e.r.tref);
  }

  // POWLAW-EXP: numbers, NCOMP exponents per entry.
  const i32 npe = static_cast<i32>(powlaw_.size());
  single(sg::kPowlawCount, npe);
  extent(sg::kPowlawNumbers, std::max<i32>(npe, 1));
  extent(sg::kPowlawExponents, std::max<i32>(npe * std::max<i32>(ncomp(), 1), 1));
  for (i32 j = 1; j <= npe; ++j) {
    integer(sg::kPowlawNumbers, j, powlaw_[static_cast<std::size_t>(j - 1)].n);
    const auto& row = powlaw_[static_cast<std::size_t>(j - 1)].values;
    // With three components, the second entry's first exponent lands at (2-1)·3 + 0 + 1 = 4.
    for (std::size_t i = 0; i < row.size(); ++i)
      real(sg::kPowlawExponents, (j - 1) * static_cast<i32>(row.size()) + static_cast<i32>(i) + 1, row[i]);
  }
  list(sg::kFurtherComponents, further_);
  return ReactionSet::pack();
}

}  // namespace hostsim

// ---------------------------------------------------------------------------
// The step-growth entry's call.

namespace hostsim {

// Forwards to the base class and returns the derived type, so a chain of calls can go on with
// step-growth methods.
StepGrowthSet& StepGrowthSet::user_routine_names(const std::string& kinetics, const std::string& rate_constants,
                                                 const std::string& liquid) {
  ReactionSet::user_routine_names(kinetics, rate_constants, liquid);
  return *this;
}

namespace {

// The counts of the model block of a packed set (found by the identifier
// in its block among the POLYMERS record's step-growth list, the last match
// winning): NGEN (word 1) and NG (word 6); zeros without one.
struct ModelCounts {
  // Zeros are a usable answer: step_growth_work() then gives the vectors sized by them length 0.
  i32 ngen = 0, ng = 0;
};
// Follows labels from the POLYMERS record: its word 9 names the list block, and the list names the
// model block. The set's own identifier is found through the offset in word 4 of its integer
// header. A missing record, list or model block ends the search with zeros.
ModelCounts model_of(const PackedSet& set) {
  const i32 ip = set.ip();
  const i32 at = ip + host::IB(ip + 4);
  const i32 id0 = host::IB(at), id1 = host::IB(at + 1);
  ModelCounts m;
  const i32 rec = polymers_label();
  if (rec < 1) return m;
  const i32 list = host::IB(int_loc(rec) + 9);
  if (list < 1 || !block(list)) return m;
  const i32 L = int_loc(list);
  i32 found = 0;
  // Word 0 of the list is the number of entries and each entry spans four words. Entry 2 has its
  // identifier at L+5 and L+6 and its model block's label at L+7.
  for (i32 i = 1; i <= host::IB(L); ++i)
    if (host::IB(L + 4 * (i - 1) + 1) == id0 && host::IB(L + 4 * (i - 1) + 2) == id1) found = host::IB(L + 4 * (i - 1) + 3);
  if (found < 1 || !block(found)) return m;
  m.ngen = host::IB(int_loc(found) + 1);
  m.ng = host::IB(int_loc(found) + 6);
  return m;
}

constexpr int kVectors = 12;
bool integer_vector(int k) { return k == 1 || k == 9 || k == 10; }

}  // namespace

// Lays out the twelve work vectors and writes their offsets into the set itself, although the set
// is passed as const. The set therefore holds only the latest layout: laying it out again with
// another shared flag makes the offsets kept by an earlier StepGrowthCall stale.
StepGrowthWork step_growth_work(const PackedSet& set, bool shared) {
  StepGrowthWork wk;
  // The vectors' lengths from the translated model and the packed counts.
  const auto model = model_of(set);
  // Takes a 1-based item number, maps it to its pack word and reads the value there, with negative
  // values raised to 0 so that no vector gets a negative length.
  auto ip = [&](int w) { return std::max<i32>(set.ipack_at(trv::kinetics::kStepGrowthWords[static_cast<std::size_t>(w - 1)]), 0); };
  const i32 nsc = std::max<i32>(set.ipack_at(trv::kinetics::kStepGrowthWords[sg::kSetMultipliers - 1] + 1), 0);
  const i32 n = std::max<i32>(ncomp(), 1);
  wk.lengths = {ip(6), ip(7), n, std::max<i32>(model.ng, 0), std::max<i32>(model.ngen, 0),
                ip(41), nsc, ip(7), ip(6), 10, n, std::max<i32>(attribute_values(), 0)};
  // Integer vectors first, then the real ones, each closed by a guard.
  i32 next_int = 1;
  wk.offsets.assign(kVectors, 0);
  // Offsets are 1-based. If vectors 1 and 9 have lengths 2 and 3, vector 1 takes words 1-2 and its
  // guard 3, vector 9 takes 4-6 with guard 7, and vector 10, always ten long, takes 8-17 with
  // guard 18.
  for (int k = 1; k <= kVectors; ++k) {
    if (!integer_vector(k)) continue;
    wk.offsets[static_cast<std::size_t>(k - 1)] = next_int;
    next_int += wk.lengths[static_cast<std::size_t>(k - 1)];
    wk.guards.push_back(WorkGuard{true, next_int++, k});
  }
  // Two integer words fill one real, and an odd last word uses up a whole one. After 18 integer
  // words the reals start at 10; after 17, rounding up gives 10 as well.
  i32 next_real = shared ? (next_int - 1 + 1) / 2 + 1 : 1;  // past the integer words in one storage
  for (int k = 1; k <= kVectors; ++k) {
    if (integer_vector(k)) continue;
    wk.offsets[static_cast<std::size_t>(k - 1)] = next_real;
    next_real += wk.lengths[static_cast<std::size_t>(k - 1)];
    wk.guards.push_back(WorkGuard{false, next_real++, k});
  }
  // Both totals include the guards. In shared storage the real total counts from the start of the
  // storage, so it covers the integer words too.
  wk.ints = next_int - 1;
  wk.reals = next_real - 1;
  // Word 11 of the header holds the distance to the offset table, whose entries for vectors 1 to
  // 12 are at W+1 to W+12.
  const i32 W = set.ip() + host::IB(set.ip() + 11);
  for (int k = 1; k <= kVectors; ++k) host::IB(W + k) = wk.offsets[static_cast<std::size_t>(k - 1)];
  return wk;
}

// Makes the shared layout and checks that it fits the driver's block. The offsets are already
// stored in the set when the check runs.
StepGrowthWork lay_out_rate_driver_work(const PackedSet& set) {
  StepGrowthWork wk = step_growth_work(set, true);
  // The driver's block holds 3·SW2 + 2511 integer words and 9·SW1 + 6·N3 +
  // 3·N3² + 8283 reals (SW1, SW2: CVK_STWORK words 1 and 2; N3: WDL_NCOMP
  // word 3) in one storage: the reals lie past the integer words.
  const host::Area st(CVK_STWORK);
  // Held in 64 bits, so that the products below, the square of N3 above all, are not computed in
  // 32-bit arithmetic.
  const std::int64_t n3 = host::ncomp_area().word(3);
  const std::int64_t ints = 3 * std::int64_t{st.word(host::stwork::kStepGrowthIntSize)} + 2511;
  const std::int64_t reals = 9 * std::int64_t{st.word(host::stwork::kStepGrowthRealSize)} + 6 * n3 + 3 * n3 * n3 + 8283;
  // Integer words are compared with their own part. Reals are compared with the whole storage,
  // since wk.reals counts from its start: the integer part in reals, rounded up, plus the real
  // part.
  if (wk.ints > ints || wk.reals > (ints + 1) / 2 + reals)
    protocol_error("lay_out_rate_driver_work: the set's work exceeds the rate driver's block");
  return wk;
}

// Prepares a call with default reactor, liquid and zeroed rates. The stream has to be assigned
// before liquid_from_stream() reads it, and it needs at least NCOMP values. The attribute rates
// may stay empty because their size is passed on as a count.
StepGrowthCall StepGrowthCall::of(const PackedSet& set, const std::vector<double>& s, bool shared) {
  StepGrowthCall c;
  c.set_id = set.id;
  c.stream = s;
  c.shared_storage = shared;
  c.reactor("BLOCK", "RBATCH");
  c.liquid_from_stream();
  c.component_rates.assign(static_cast<std::size_t>(std::max<i32>(ncomp(), 1)), 0.0);
  c.attribute_rates.assign(static_cast<std::size_t>(std::max<int>(attribute_values(), 0)), 0.0);
  const StepGrowthWork wk = step_growth_work(set, shared);
  c.offsets = wk.offsets;
  c.lengths = wk.lengths;
  c.guards = wk.guards;
  if (shared) {
    // One storage: 2 words per real, one more to align the reals.
    c.shared_block = alloc_mixed(2 * wk.reals + 2, 0);
  } else {
    c.int_work.assign(static_cast<std::size_t>(wk.ints), 0);
    c.real_work.assign(static_cast<std::size_t>(wk.reals), 0.0);
  }
  return c;
}

// Eight words, two per identifier: the reactor's id, two blank identifiers, then the model name.
StepGrowthCall& StepGrowthCall::reactor(const std::string& id, const std::string& model) {
  block.assign(8, 0);
  const auto a = identifier_words(id), b = identifier_words(""), m = identifier_words(model);
  block = {a.first, a.second, b.first, b.second, b.first, b.second, m.first, m.second};
  return *this;
}

// Rebuilds the packed liquid from the stream, keeping only components with non-zero flow. idx
// holds their numbers and xp their mole fractions. Run it again after changing the stream.
StepGrowthCall& StepGrowthCall::liquid_from_stream() {
  idx.clear();
  xp.clear();
  double total = 0.0;
  double mass = 0.0;
  for (i32 i = 1; i <= ncomp(); ++i) {
    const double f = stream[static_cast<std::size_t>(i - 1)];
    if (f == 0.0) continue;
    idx.push_back(i);
    xp.push_back(f);
    total += f;
    mass += f * component_info(i).mw;
  }
  if (total != 0.0)
    for (double& x : xp) x /= total;
  // Mean molar mass over a density of 1000 kg/m3. One kmol each of molar masses 18 and 62 gives 80
  // / 2 / 1000 = 0.04 m3/kmol. A zero total leaves 0 instead of dividing.
  vm = total != 0.0 ? mass / total / 1000.0 : 0.0;
  return *this;
}

// Looks the address up on each use rather than keeping it, so it follows the block's current
// location. Stepping over one word for alignment is covered by the two spare words that of()
// allocates.
i32* StepGrowthCall::iwork() {
  if (!shared_storage) return int_work.data();
  const BlockInfo* b = hostsim::block(shared_block);
  // The first word of the integer part at an 8-byte boundary.
  std::int64_t w = b->li + 1;
  if (reinterpret_cast<std::uintptr_t>(host::ib_address(w)) % 8 != 0) ++w;
  return host::ib_address(w);
}
// In shared storage this is the same address as iwork(); the real offsets already skip the integer
// words.
double* StepGrowthCall::rwork() {
  return shared_storage ? reinterpret_cast<double*>(iwork()) : real_work.data();
}
// Vector number, offset and j are all 1-based, hence the 2 taken off: offset 10 with j = 1 reads
// index 9. Copying the bytes avoids dereferencing a double in storage that is also accessed as
// integers.
double StepGrowthCall::real_vector(int k, i32 j) {
  double v;
  std::memcpy(&v, rwork() + (offsets[static_cast<std::size_t>(k - 1)] + j - 2), sizeof v);
  return v;
}
i32 StepGrowthCall::int_vector(int k, i32 j) { return iwork()[offsets[static_cast<std::size_t>(k - 1)] + j - 2]; }

// Meaningful only after call(), which writes the guard values. A changed guard means something was
// written just past the vector it closes, or over it from elsewhere.
bool StepGrowthCall::guards_intact() {
  for (const WorkGuard& g : guards) {
    if (g.integer ? iwork()[g.element - 1] != kWorkGuardInt : rwork()[g.element - 1] != kWorkGuardReal) return false;
  }
  return true;
}

// Guards are written afresh before each entry, so an overrun from an earlier call does not carry
// over. Empty arrays are padded to one element to give the entry a valid address.
void StepGrowthCall::call(StepGrowthEntry entry) {
  for (const WorkGuard& g : guards) {
    if (g.integer) iwork()[g.element - 1] = kWorkGuardInt;
    else rwork()[g.element - 1] = kWorkGuardReal;
  }
  if (user_ints.empty()) user_ints.assign(1, 0);
  if (user_reals.empty()) user_reals.assign(1, 0.0);
  if (component_rates.empty()) component_rates.assign(1, 0.0);
  std::vector<double> attr = attribute_rates;
  if (attr.empty()) attr.assign(1, 0.0);
  const std::vector<double>& in = inlet.empty() ? stream : inlet;
  // Taken after the padding, so an empty user list is passed as one zero with count 1. The
  // component and attribute counts below come from the unpadded lists and can be 0.
  i32 nui = static_cast<i32>(user_ints.size()), nur = static_cast<i32>(user_reals.size());
  const i32 n = static_cast<i32>(idx.size());
  const i32 natr = static_cast<i32>(attribute_rates.size());
  std::vector<i32> ix = idx.empty() ? std::vector<i32>{0} : idx;
  std::vector<double> x = xp.empty() ? std::vector<double>{0.0} : xp;
  // Arguments without a meaning here each get their own slot, numbered by position in the argument
  // list, so a write through one cannot disturb another.
  auto sp = [&](int k) -> void* { return &spare[static_cast<std::size_t>(k - 1)]; };
  entry(iwork(), rwork(), set_id, stream.data(), sp(5), sp(6), sp(7), sp(8), sp(9), sp(10), block.data(), &nui,
        user_ints.data(), &nur, user_reals.data(), n, ix.data(), x.data(), sp(19), sp(20), sp(21), sp(22), sp(23),
        sp(24), sp(25), sp(26), sp(27), vm, sp(29), sp(30), sp(31), sp(32), volume, sp(34), sp(35), sp(36),
        sp(37), component_rates.data(), sp(39), sp(40), sp(41), sp(42), natr, attr.data(), sp(45), sp(46),
        sp(47), in.data(), sp(49));
  // Attribute rates went out as a copy, so the results are brought back here without the padding
  // element. Component rates were written in place.
  if (!attribute_rates.empty()) attribute_rates.assign(attr.begin(), attr.begin() + natr);
}

// Builds the eight-word record the report entry takes: the block label in word 0 and the set's
// name in words 3 and 4, the rest zero. The names are located through word 15 of the set's header.
void call_step_growth_report(StepGrowthReport entry, const PackedSet& set, i32 summary,
                             i32 detail, i32 block) {
  const i32 ip = set.ip();
  const i32 names = ip + host::IB(ip + 15);
  std::vector<i32> record(8, 0);
  record[0] = block;
  const auto w = identifier_words(set_name(set));
  record[3] = w.first;
  record[4] = w.second;
  entry(names, set.ipack_data(), set.rpack_data(), dummy_argument(), record.data(), summary, detail);
}

// Reads the same two identifier words that model_of() compares with the model list.
std::string set_name(const PackedSet& set) {
  const i32 ip = set.ip();
  const i32 at = ip + host::IB(ip + 4);
  return detail::words_to_string(host::ib_address(at), 2);
}

}  // namespace hostsim
