// The emulated host's reaction sets, streams and kinetics calls.
//
// A test describes a reaction set the way a process engineer writes it --
// the species, the reactions with their K0, E, V (or order) and Tref, the
// gel-effect correlations, options, the monomer-to-segment map -- and the
// emulated host packs it into a reaction-set block RXSBLK exactly where the
// model's layout table says: header, IPACK, RPACK, the set's name, its user
// routine word and the work-offset table of the model's kinetics entry.
//
//   hostsim::FreeRadicalSet fr = hostsim::free_radical_set("R-1");
//   fr.initiator("AIBN").monomer("STY").polymer("PS").segment_of("STY", "STY-SEG");
//   fr.init_dec("AIBN", {6.0e14, 1.25e8, 0.0, 1.0e35}).efficiency("AIBN", 0.5);
//   fr.propagation("STY", "STY-SEG", {1.0e7, 2.97e7, 0.0, 1.0e35});
//   hostsim::PackedSet set = fr.pack();           // set.id is the set identifier
//
//   std::vector<double> s = hostsim::stream().flow("STY", 0.1).temperature(343.15)
//                               .pressure(1.0e5).attribute("PS", "ZMOM", {1e-6}).build();
//
// Placement is free: every part of the block can be moved (BlockLayout) so
// that tests show the readers follow the header rather than fixed offsets.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "kinetics/emulsion/layout.h"
#include "kinetics/framework/call_frame.h"
#include "kinetics/framework/layout_tables.h"

namespace hostsim {

// ---------------------------------------------------------------------------
// Where the parts of a reaction-set block lie (word offsets from IP).

struct BlockLayout {
  i32 header_words = 20;   // header words 0 .. header_words-1 (word 0: integer-part length)
  i32 gap = 0;             // free words left before each part after the header
  bool ipack_first = true; // IPACK right after the header, or after the other parts
  i32 shift = 0;           // words of the work array taken before the block is allocated
};

// The kinetics entries' work-offset tables: 33 words for the free-radical
// entry, 71 emulsion, 68 Ziegler-Natta, 157 ionic.  Vector k gets
// `default_length` elements unless a length is given for it; `integer`
// marks the vectors that lie in the integer work array.
struct WorkTable {
  int words = 0;
  i32 default_length = 512;
  std::map<int, i32> lengths;
  std::vector<int> integer;  // k of the integer vectors
  i32 first = 1;             // W of the first vector (arrays start at element 1)
  // A guard element after every vector, holding a sentinel: a model that
  // writes past the vector the host sized for it changes the guard
  // (work_guards_intact).  A vector of length 0 is its guard alone.
  bool guarded = false;
};

// One guard element of a guarded work table: in the integer or the real
// work array, its 1-based element, and the vector it closes.
struct WorkGuard {
  bool integer = false;
  i32 element = 0;
  int vector = 0;
};
inline constexpr i32 kWorkGuardInt = 0x5A5A5A5A;
inline constexpr double kWorkGuardReal = -7.25e300;

// A packed set, as the host holds it.
struct PackedSet {
  i32 id = 0;  // the set identifier: the label of its block
  // The block's integer and real locations (WDL_LOCATM), looked up now.
  i32 ip() const;
  i32 rp() const;
  // The hooks' offsets: IPACK(j) = IB(K + j), RPACK(j) = B(R + j).
  i32 k() const;
  i32 r() const;
  i32 ipack_length() const;
  i32 rpack_length() const;
  // IPACK and RPACK in the work array, for the after-input hooks and the
  // report writers (which take them by reference), and copies of them.
  i32* ipack_data() const;
  double* rpack_data() const;
  std::vector<i32> ipack() const;
  std::vector<double> rpack() const;
  i32 ipack_at(i32 j) const;
  double rpack_at(i32 j) const;
  // Work arrays sized for the set's work-offset table (kinetics 28, 29).
  std::vector<i32> int_work;
  std::vector<double> real_work;
  std::vector<i32> work_offsets;  // W(1) .. W(n)
  std::vector<WorkGuard> guards;  // of a guarded work table
};

// Arrhenius parameters of one reaction: K0, activation energy (J/kmol),
// activation volume (m3/kmol) or order, reference temperature (K).
struct Rate {
  double k0 = 0.0;
  double e = 0.0;
  double v = 0.0;
  double tref = 0.0;
};

// ---------------------------------------------------------------------------
// A reaction set packed by a layout table, item by item.  The generic form:
// every item by its table word; the model builders below give the words
// their names.

class ReactionSet {
 public:
  ReactionSet(std::string name, const trv::kinetics::LayoutItem* items, std::size_t nitems,
              i32 set_type, WorkTable work);

  // Items by layout word.
  ReactionSet& single(int word, i32 value);
  ReactionSet& list(int word, const std::vector<i32>& entries);
  ReactionSet& add_to_list(int word, i32 entry);
  // Element k of the real array of word (the component, or any flat index).
  ReactionSet& real(int word, i32 k, double v);
  // Element (a-1)·NCOMP + b of the real array of word, NCOMP at packing time.
  ReactionSet& real_pair(int word, i32 a, i32 b, double v);
  ReactionSet& integer(int word, i32 k, i32 v);
  ReactionSet& integer_pair(int word, i32 a, i32 b, i32 v);
  // Length of an array (default NCOMP², enough for pair keys; per_component:
  // NCOMP at packing time) and the value of the elements not set (default 0).
  ReactionSet& extent(int word, i32 n);
  ReactionSet& per_component(int word);
  ReactionSet& fill(int word, double v);
  ReactionSet& rpack_scalar(int word, double v);
  // Two-word items: an array of reals in RPACK (or integers in IPACK) whose
  // position is the first word, and a count as the second.
  ReactionSet& counted_reals(int word, const std::vector<double>& values, i32 count);
  ReactionSet& counted_ints(int word, const std::vector<i32>& values, i32 count);
  // Gel-effect parameter pairs (position before count): one (stored count,
  // RPACK start) pair per gel-effect entry, the parameters placed in RPACK.
  ReactionSet& parameter_pairs(int word, const std::vector<std::vector<double>>& per_entry);
  // One gel-effect entry more: its slot, correlation number and
  // number of parameters given in three integer arrays, its stored
  // parameters as one more parameter pair (free radical 99-102, emulsion
  // 114-117).
  struct GelWords {
    int slot, correlation, given, pairs;
  };
  ReactionSet& gel_entry(const GelWords& w, i32 slot, i32 correlation,
                                 const std::vector<double>& params, i32 given);
  // The host's own words at the position of an opaque item.
  ReactionSet& opaque(int word, const std::vector<i32>& words);
  // The host's own array behind an opaque item: the values appended to
  // IPACK, their position stored at the item's position.
  ReactionSet& opaque_array(int word, const std::vector<i32>& values);
  // A word of the fixed part of IPACK that no table word names.
  ReactionSet& ipack_word(i32 position, i32 value);
  // A two-word item of lists: each entry's values appended to IPACK, one
  // (count, position) pair per entry after them; IPACK(p) the position of
  // the pairs, IPACK(p+1) the number of entries.
  ReactionSet& counted_lists(int word, const std::vector<std::vector<i32>>& per_entry);

  // The block.
  ReactionSet& layout(const BlockLayout& l);
  ReactionSet& user_routine(i32 ref, i32 rate_constants = 0, i32 liquid = 0);
  // The names in the user-routine name area (header word 15): the
  // kinetics, rate-constant and liquid-composition (mass-transfer)
  // routines, 8 characters each; blank unless given.
  ReactionSet& user_routine_names(const std::string& kinetics, const std::string& rate_constants = "",
                                  const std::string& liquid = "");
  ReactionSet& header_word(int k, i32 v);
  ReactionSet& work_length(int k, i32 n);
  ReactionSet& set_type(i32 t);

  // Lays the set out in the work array; returns the packed set.  Its name
  // is entered in the host's list of set names at its identifier.
  PackedSet pack() const { return pack(work_); }

  const std::string& name() const { return name_; }

 protected:
  // Packs with a work table of the model's own sizing.
  PackedSet pack(const WorkTable& work) const;
  struct Element {
    bool pair = false;
    i32 a = 0, b = 0;
    double v = 0.0;
  };
  struct ArrayData {
    std::vector<Element> elements;
    i32 extent = -1;  // -1: NCOMP², -2: NCOMP
    double fill = 0.0;
  };
  const trv::kinetics::LayoutItem& item(int word) const;
  i32 position(int word) const { return item(word).position; }
  // Number of entries given for the list of a word.
  i32 list_count(int word) const;

  std::string name_;
  std::vector<trv::kinetics::LayoutItem> items_;
  i32 type_;
  WorkTable work_;
  BlockLayout layout_;
  std::array<i32, 3> user_routine_{0, 0, 0};
  std::array<std::string, 3> user_routine_names_{};
  std::map<int, i32> header_;
  std::map<int, i32> singles_;
  std::map<int, std::vector<i32>> lists_;
  std::map<int, ArrayData> reals_;
  std::map<int, ArrayData> ints_;
  std::map<int, double> scalars_;
  std::map<int, std::pair<std::vector<double>, i32>> counted_reals_;
  std::map<int, std::pair<std::vector<i32>, i32>> counted_ints_;
  std::map<int, std::vector<std::vector<double>>> pairs_;
  std::map<int, std::vector<i32>> opaque_;
  std::map<int, std::vector<i32>> opaque_arrays_;
  std::map<i32, i32> ipack_words_;
  std::map<int, std::vector<std::vector<i32>>> counted_lists_;
};

// ---------------------------------------------------------------------------
// The free-radical set (layout VNT_CRXNFR, type 5).

//
// Packing sizes the 33 work vectors from the set's counts: the species
// vector (W(1), W(9), W(10), W(29)), the rate entries of the fourteen types
// (W(18) - W(21), W(33)), the initiation entries (W(11), W(30)), per
// monomer (W(2) - W(5), W(12) - W(17), W(22) - W(27), W(32)) and M×M
// matrices (W(6) - W(8)), NCOMP (W(28), W(31)); a length given with
// work_length() is kept.
class FreeRadicalSet : public ReactionSet {
 public:
  explicit FreeRadicalSet(std::string name);
  PackedSet pack() const;

  // Species, in input order.
  FreeRadicalSet& initiator(const std::string& c);
  FreeRadicalSet& catalyst(const std::string& c);   // INIT-CAT partner
  FreeRadicalSet& partner(const std::string& c);    // INIT-SP partner species
  FreeRadicalSet& monomer(const std::string& c);
  FreeRadicalSet& agent(const std::string& c);      // chain-transfer agent
  FreeRadicalSet& solvent(const std::string& c);
  FreeRadicalSet& inhibitor(const std::string& c);
  FreeRadicalSet& polymer(const std::string& c);
  // Monomer-to-segment map entry (unset entries are 0 unless given).
  FreeRadicalSet& segment_of(const std::string& monomer, const std::string& segment);
  FreeRadicalSet& segment_of(const std::string& monomer, i32 raw_entry);

  // Reactions.  Pair keys are (first, second) as the layout names them; the
  // radical key is the radical's segment or its monomer.
  FreeRadicalSet& init_dec(const std::string& initiator, Rate r);
  FreeRadicalSet& init_cat(const std::string& catalyst, const std::string& initiator, Rate r);
  FreeRadicalSet& init_sp(const std::string& partner, const std::string& monomer, Rate r);
  FreeRadicalSet& chain_ini(const std::string& monomer, Rate r);
  FreeRadicalSet& propagation(const std::string& monomer, const std::string& radical, Rate r);
  FreeRadicalSet& chat_mon(const std::string& monomer, const std::string& radical, Rate r);
  FreeRadicalSet& chat_pol(const std::string& segment, const std::string& radical, Rate r);
  FreeRadicalSet& chat_agent(const std::string& agent, const std::string& radical, Rate r);
  FreeRadicalSet& chat_sol(const std::string& solvent, const std::string& radical, Rate r);
  FreeRadicalSet& b_scission(const std::string& radical, Rate r);
  FreeRadicalSet& term_dis(const std::string& j, const std::string& i, Rate r);
  FreeRadicalSet& term_comb(const std::string& j, const std::string& i, Rate r);
  FreeRadicalSet& inhibition(const std::string& inhibitor, const std::string& radical, Rate r);
  FreeRadicalSet& sc_branch(const std::string& j, const std::string& i, Rate r);
  // Any type 1 .. 14 by number: single-keyed types (1, 4, 10) take b empty.
  FreeRadicalSet& reaction(int type, const std::string& a, const std::string& b, Rate r);

  // Initiation details: efficiency and radicals per event of INIT-DEC (by
  // initiator) and INIT-CAT (by catalyst, initiator); INIT-SP orders per
  // monomer (on the partner, on the monomer, on the third base) and the
  // third base itself.
  FreeRadicalSet& efficiency(const std::string& initiator, double f);
  FreeRadicalSet& radicals(const std::string& initiator, i32 n);
  FreeRadicalSet& efficiency(const std::string& catalyst, const std::string& initiator, double f);
  FreeRadicalSet& radicals(const std::string& catalyst, const std::string& initiator, i32 n);
  FreeRadicalSet& init_sp_orders(const std::string& monomer, double on_partner, double on_monomer,
                                 double on_third_base);
  FreeRadicalSet& init_sp_third_base(double b);

  // Gel effect: an entry for slot 1..8 with correlation number and
  // parameters; `given` is the number of parameters the input gave (default:
  // as many as stored).
  FreeRadicalSet& gel_effect(i32 slot, i32 correlation, const std::vector<double>& params,
                             i32 given = -1);

  // Quasi-steady switches (1 = on; any other value is off).
  FreeRadicalSet& quasi_steady_all(i32 v = 1);
  FreeRadicalSet& quasi_steady_live_ends(i32 v = 1);
  FreeRadicalSet& algebraic_live_segments(i32 v = 1);
  FreeRadicalSet& algebraic_live_second_moment(i32 v = 1);
};

FreeRadicalSet free_radical_set(const std::string& name);

// ---------------------------------------------------------------------------
// The emulsion set (layout TRV_CRXNEM).  Rate parameters of the 16 reaction
// groups are arrays of NB phase blocks; within a block a constant lies at its
// flat index x (the component c, or c + (d-1)·NCOMP for a pair, see
// flat_index), block b at x + (b-1)·stride, the stride NCOMP for groups 1, 6
// and 12 and NCOMP² for the others.
//
// Packing sizes the 71 work vectors from the set (species count, NRX rate
// constants, M, M², NCOMP, NCOMP + 9 and the attribute values), puts the
// eleven integer vectors (W(55) - W(60), W(62), W(64), W(66), W(70),
// W(71)) in the integer work array and lays the k0 vectors of the three
// phase codes, W(22), W(23) and W(24), end to end; a length given with
// work_length() is kept.

class EmulsionSet : public ReactionSet {
 public:
  explicit EmulsionSet(std::string name);
  PackedSet pack() const;
  // The species count of the core's species layout and the number of rate
  // constants NRX of the set.
  i32 species_entries() const;
  i32 rate_constants() const;

  EmulsionSet& initiator(const std::string& c);
  EmulsionSet& catalyst(const std::string& c);
  EmulsionSet& partner(const std::string& c);
  EmulsionSet& monomer(const std::string& c);
  EmulsionSet& agent(const std::string& c);
  EmulsionSet& aqueous_only(const std::string& c);
  EmulsionSet& inhibitor(const std::string& c);
  EmulsionSet& aqueous_partner(const std::string& c);
  EmulsionSet& aqueous_catalyst(const std::string& c);
  EmulsionSet& dispersant(const std::string& c);
  EmulsionSet& polymer(const std::string& c);
  EmulsionSet& segment_of(const std::string& monomer, const std::string& segment);
  EmulsionSet& segment_of(const std::string& monomer, i32 raw_entry);

  // The phase code of each block of a group (1 particles, 2 aqueous, 3
  // stored only); their number is the group's NB.
  EmulsionSet& phase_blocks(int group, const std::vector<i32>& codes);
  // K0, EACT, VACT and TREF of one constant of a group (group 5: its first
  // constant; second_constant: group 5's second).
  EmulsionSet& rate(int group, i32 x, Rate r, i32 block = 1);
  EmulsionSet& second_constant(i32 x, Rate r, i32 block = 1);
  EmulsionSet& efficiency(int group, i32 x, double f, i32 block = 1);
  EmulsionSet& radicals(int group, i32 x, i32 n, i32 block = 1);
  // A TREF position of 0: the group has no reference temperature.
  EmulsionSet& no_reference_temperature(int group);

  EmulsionSet& micelle_entry(double k0, double e);
  EmulsionSet& particle_entry(double k0, double e);
  EmulsionSet& desorption(double k0, double e);
  EmulsionSet& critical_chain_length(double j);
  EmulsionSet& nucleation_divisor(double d);
  EmulsionSet& emulsifier(const std::string& c, double cmc, double area);
  EmulsionSet& partition_coefficient(const std::string& c, double k);
  EmulsionSet& partition_method(i32 m);
  EmulsionSet& phase_split(i32 option);
  EmulsionSet& gel_effect(i32 slot, i32 correlation, const std::vector<double>& params,
                          i32 given = -1);

  // Flat index of a constant keyed by c alone, or by c and a partner d.
  static i32 flat_index(const std::string& c);
  static i32 flat_index(const std::string& c, const std::string& d);

 private:
  trv::emulsion::SpeciesCounts counts() const;
  // Groups 1, 6 and 12 are keyed by one component, the others by pairs.
  static bool by_component(int group) { return group == 1 || group == 6 || group == 12; }
  static i32 block_stride(int group);
  static i32 element(int group, i32 x, i32 block) { return x + (block - 1) * block_stride(group); }
  std::vector<i32> emulsifiers_;
  std::vector<double> areas_;
};
EmulsionSet emulsion_set(const std::string& name);

// ---------------------------------------------------------------------------
// The Ziegler-Natta set (layout CRXNZN, type 6).  A kind's arrays are keyed
// per site: (c1-1)·NSITE + site for one species, ((c2-1)·NCOMP + (c1-1))·
// NSITE + site for two, site alone for kind 21, (c2-1)·NCOMP + c1 without a
// site for kinds 22 and 29; `element` is that index.

//
// Packing sizes the 68 work vectors from the set's counts (NSITE from the
// POLYMERS record, else from sites()), each with a guard after it, and puts
// the four integer vectors (W(40), W(41), W(42), W(67)) in the integer work
// array; a length given with work_length() is kept.

class ZieglerNattaSet : public ReactionSet {
 public:
  explicit ZieglerNattaSet(std::string name);
  PackedSet pack() const;
  // Number of compact rate-parameter entries the driver lays out for the
  // set: the combinations of every kind it gathers.
  i32 compact_entries() const;
  // Length of the species table: classes A to L.
  i32 species_entries() const;

  ZieglerNattaSet& catalyst(const std::string& c);
  ZieglerNattaSet& cocatalyst(const std::string& c);
  ZieglerNattaSet& monomer(const std::string& c);
  ZieglerNattaSet& agent(const std::string& c);
  ZieglerNattaSet& solvent(const std::string& c);
  ZieglerNattaSet& poison(const std::string& c);
  ZieglerNattaSet& poisoning_product(const std::string& c);
  ZieglerNattaSet& hydrogen(const std::string& c);
  ZieglerNattaSet& donor(const std::string& c);
  ZieglerNattaSet& tdb_segment(const std::string& c);
  ZieglerNattaSet& site_former(const std::string& c);
  ZieglerNattaSet& polymer(const std::string& c);
  ZieglerNattaSet& segment_of(const std::string& monomer, const std::string& segment);

  // The number of reactions the input declares of a kind (its count word).
  ZieglerNattaSet& declared(int kind, i32 count);
  // K0, EACT, ORD (Rate::v) and TREF of one element; the TDB fraction of
  // kinds 8 to 15.
  ZieglerNattaSet& rate(int kind, i32 element, Rate r);
  ZieglerNattaSet& tdb_fraction(int kind, i32 element, double f);
  // The length of every kind array (default NCOMP²·NSITE once sites are set).
  // Call it with the POLYMERS record's NSITE before giving reactions by site.
  ZieglerNattaSet& sites(i32 nsite);

  // A reaction by its participants, at the dense element of its kind:
  // site and two species ((c2-1)·NCOMP + (c1-1))·NSITE + site, site and one
  // species (c1-1)·NSITE + site, the site alone (kind 21) site, two species
  // without a site (kinds 22, 29) (c2-1)·NCOMP + c1.
  ZieglerNattaSet& reaction(int kind, i32 site, const std::string& c1, const std::string& c2,
                            Rate r);
  ZieglerNattaSet& reaction(int kind, i32 site, const std::string& c1, Rate r);
  ZieglerNattaSet& reaction(int kind, i32 site, Rate r);
  ZieglerNattaSet& reaction(int kind, const std::string& c1, const std::string& c2, Rate r);
  ZieglerNattaSet& tdb_fraction(int kind, i32 site, const std::string& c1, const std::string& c2,
                                double f);
  ZieglerNattaSet& tdb_fraction(int kind, i32 site, const std::string& c1, double f);
  // The dense elements of those forms.
  static i32 element(i32 site, i32 c1, i32 c2, i32 nsite);
  static i32 element(i32 site, i32 c1, i32 nsite);
  static i32 element(i32 c1, i32 c2);

  i32 nsite() const;  // the POLYMERS record's NSITE, else the sites() value

 private:
  i32 count(int list_word) const;
  i32 nsite_ = 1;
};
ZieglerNattaSet ziegler_natta_set(const std::string& name);

// ---------------------------------------------------------------------------
// The ionic set (layout CRXNIO).  Lists A to F, the polymer, the monomers
// with their segments; rate parameters by word with the generic setters.

//
// Reactions are given by kind with their members as the model keys them:
// active-species types s, s2, s3 (1..NSITE), component names of initiators
// b, co-initiators c, monomers M, segments m, agents d, e, f.  Each lands at
// the element of its packed array that the model reads: a pair (j2-1)·NCC +
// j1, a type and a component (j-1)·NSITE + s, a type and two members
// (j2-1)·NCC·NSITE + (j1-1)·NSITE + s, the three types of COUPLING (s3-1)·
// NSITE² + (s2-1)·NSITE + s; the exchanges 8, 9, 13 are appended to their
// sparse lists.  A reverse direction shares the forward Tref.  Call sites()
// with the POLYMERS record's NSITE first.
class IonicSet : public ReactionSet {
 public:
  explicit IonicSet(std::string name);
  // Species list A .. F ('A' to 'F').
  IonicSet& species(char list, const std::string& c);
  IonicSet& monomer(const std::string& c, const std::string& segment);
  IonicSet& polymer(const std::string& c);
  IonicSet& sites(i32 nsite);

  IonicSet& init_dissoc(const std::string& a, const std::string& b, Rate fwd, Rate rev, i32 n);
  IonicSet& ionization(i32 s, const std::string& b, const std::string& c, Rate fwd, Rate rev,
                       i32 nu_c, i32 nu_x);
  IonicSet& p0_initiation(i32 s, const std::string& monomer, Rate r);
  IonicSet& direct_initiation(i32 s, const std::string& b, const std::string& monomer, Rate r,
                              i32 nu4);
  IonicSet& reinitiation(i32 s, const std::string& monomer, Rate r);
  IonicSet& propagation(i32 s, const std::string& seg, const std::string& monomer, Rate r);
  IonicSet& association(i32 s, const std::string& seg, Rate fwd, Rate rev, i32 integer = 0);
  IonicSet& chain_exchange(i32 s, const std::string& seg, i32 s2, const std::string& seg2, Rate r);
  IonicSet& agent_exchange(i32 s, const std::string& seg, i32 s2, const std::string& d, Rate fwd,
                           Rate rev, i32 nu9);
  IonicSet& spontaneous_exchange(i32 s, const std::string& seg, i32 s2, Rate fwd, Rate rev,
                                 i32 nu10);
  IonicSet& spontaneous_transfer(i32 s, const std::string& seg, Rate r);
  IonicSet& monomer_transfer(i32 s, const std::string& seg, const std::string& monomer, Rate r);
  IonicSet& assisted_exchange(i32 s, const std::string& seg, i32 s2, const std::string& monomer,
                              Rate r);
  IonicSet& agent_transfer(i32 s, const std::string& seg, const std::string& e, Rate r,
                           double order);
  IonicSet& counterion_termination(i32 s, const std::string& seg, Rate r, i32 nu15);
  IonicSet& agent_termination(i32 s, const std::string& seg, const std::string& f, Rate r,
                              double order);
  IonicSet& coupling(i32 s, i32 s2, i32 s3, Rate fwd, Rate rev);
  // A raw sparse entry of kind 8, 9 or 13, its members as component numbers
  // (to show entries the model must skip).
  IonicSet& sparse_entry(int kind, i32 s, i32 seg, i32 s2, i32 fourth, Rate fwd, Rate rev = {},
                         i32 nu = 0);

  // Lays the set out with every work vector sized from the counts and a
  // guard element after each.
  PackedSet pack() const;

 private:
  i32 element(int kind, i32 index, Rate fwd, Rate rev);
  i32 nmon_ = 0;
  i32 nsite_ = 1;
  i32 nsparse_[3] = {0, 0, 0};  // entries of kinds 8, 9, 13
};
IonicSet ionic_set(const std::string& name);

// The step-growth set, packed with the generic setters (named words in
// kinetics/framework/layout_tables.h).
ReactionSet step_growth_set(const std::string& name);

// ---------------------------------------------------------------------------
// The segment-based set (layout CRXNSB).  Reactions by the numbers the user
// gives them, each item in input order: the stoichiometry (STOIC), the rate
// constant k0·(T/Tref)^n·exp(-E/R·(1/T - 1/Tref)) (RATE-CON) and the
// power-law exponents (POWLAW-EXP).  A matrix is packed as its four words:
// the position of its reaction numbers, its row length (NCOMP unless set),
// the RPACK position of its first coefficient and its number of rows.  The
// work-offset table has four vectors: W(1) NCOMP reals, W(2) one real per
// STOIC reaction, W(3) and W(4) NCOMP + the number of segment components
// (W(4) in the integer work array).
//
//   hostsim::SegmentBasedSet sb = hostsim::segment_based_set("HYDROL");
//   sb.stoic(1, {{"VAC-SEG", -1}, {"MEOH", -1}, {"VOH-SEG", 1}, {"MEOAC", 1}})
//     .rate_con(1, 2.0e-3, 4.0e7, 0.0).powlaw_exp(1, {{"VAC-SEG", 1}, {"MEOH", 1}})
//     .basis(4).phase(2).reference_temperature(333.15).polymer("PVAC");

class SegmentBasedSet : public ReactionSet {
 public:
  explicit SegmentBasedSet(std::string name);

  SegmentBasedSet& stoic(i32 number, const std::map<std::string, double>& coefficients);
  SegmentBasedSet& rate_con(i32 number, double k0, double e, double n);
  SegmentBasedSet& powlaw_exp(i32 number, const std::map<std::string, double>& exponents);
  SegmentBasedSet& basis(i32 code);          // CBASIS, 0 .. 11
  SegmentBasedSet& segment_basis(i32 code);  // SBASIS: 1 LOCAL, 2 GLOBAL
  SegmentBasedSet& phase(i32 code);          // PHASE: 1 V, 2 L, 3 L1, 4 L2, 5 LS
  SegmentBasedSet& reference_temperature(double t);  // RPACK(1), K
  SegmentBasedSet& polymer(const std::string& c);
  SegmentBasedSet& polymer_number(i32 c);    // any number, as packed
  // A row length other than NCOMP; the elements of a row beyond NCOMP hold
  // `padding`.
  SegmentBasedSet& stoic_row_length(i32 n, double padding = 0.0);
  SegmentBasedSet& powlaw_row_length(i32 n, double padding = 0.0);

  PackedSet pack() const;

 private:
  struct Row {
    i32 number;
    std::map<i32, double> values;
  };
  struct Entry {
    i32 number;
    double k0, e, n;
  };
  std::vector<Row> stoic_, powlaw_;
  std::vector<Entry> rate_con_;
  i32 stoic_length_ = -1, powlaw_length_ = -1;
  double stoic_padding_ = 0.0, powlaw_padding_ = 0.0;
};
SegmentBasedSet segment_based_set(const std::string& name);

// ---------------------------------------------------------------------------
// Stream vectors.

class StreamBuilder {
 public:
  StreamBuilder& flow(const std::string& component, double kmol_per_s);
  StreamBuilder& temperature(double k);
  StreamBuilder& pressure(double pa);
  StreamBuilder& vapour_fraction(double beta);  // liquid fraction 1 - β unless given
  StreamBuilder& liquid_fraction(double f);
  StreamBuilder& total_flow(double f);          // default: the sum of the flows
  StreamBuilder& mean_molecular_weight(double m);  // default: Σ F·MW / ΣF
  StreamBuilder& state_values(double s4, double s7, double s8);
  // Attribute values at the attribute's CVK_LCATT position; the attribute is
  // added to the component when it has none (with as many elements).
  StreamBuilder& attribute(const std::string& component, const std::string& name,
                           const std::vector<double>& values);
  // A latex seed: `particles` particles of one diameter (m) as the
  // polymer's particle-size moments, PSDZMOM (their number) to PSDTMOM
  // (Σ v³, v the particle volume).
  StreamBuilder& seed_particles(const std::string& polymer, double particles, double diameter);
  // The seed polymer's chain-length moments from its segment flows (SEGLST
  // order), number-average degree of polymerization and polydispersity, as
  // a Schulz-Zimm distribution: λ1/λ0 = DPn, λ2/λ1 = DPw = DPn·PDI,
  // λ3/λ2 = DPz = DPw·(z + 2)/(z + 1) with z = 1/(PDI - 1).
  StreamBuilder& seed_polymer(const std::string& polymer, const std::vector<double>& segment_flows,
                              double dpn, double pdi);
  std::vector<double> build() const;

 private:
  std::map<i32, double> flows_;
  double t_ = 298.15, p_ = 101325.0, beta_ = 0.0, liquid_ = -1.0, total_ = -1.0, mw_ = -1.0;
  double s4_ = 0.0, s7_ = 0.0, s8_ = 0.0;
  std::vector<std::pair<std::pair<i32, std::string>, std::vector<double>>> attrs_;
};
StreamBuilder stream();

// Element k of a component's attribute in a stream vector or an
// attribute-rate vector (0 when the component lacks it).
double stream_attribute(const std::vector<double>& s, const std::string& component,
                        const std::string& name, int k = 1);
double attribute_rate(const std::vector<double>& rates, const std::string& component,
                      const std::string& name, int k = 1);

// ---------------------------------------------------------------------------
// A call of a kinetics entry with the 37-argument list, every argument held
// here: fill what the case needs, call, read the outputs.

using KineticsEntry = void (*)(TRV_KINETICS_PARAMS);

struct KineticsCall {
  std::vector<double> stream;
  std::vector<i32> user_ints;      // element 1: print interval
  std::vector<double> user_reals;
  i32 n_user_ints = -1;            // -1: the size of user_ints
  i32 n_user_reals = -1;           // -1: the size of user_reals
  i32 property_option = 0;
  double time = 0.0;
  i32 set_id = 0;
  std::vector<double> component_rates;   // NCC, filled with a marker before the call
  std::vector<double> attribute_rates;   // WDL_NCOMP word 8
  i32 n_summary = 0;
  std::vector<double> summary = std::vector<double>(60, 0.0);
  double vapour_volume = 0.0;
  double liquid_volume = 1.0;
  std::vector<i32> int_work;
  std::vector<double> real_work;
  std::vector<double> rate_summary[4] = {std::vector<double>(10, 0.0), std::vector<double>(10, 0.0),
                                         std::vector<double>(10, 0.0), std::vector<double>(10, 0.0)};
  double mw_over_dpn = 0.0;
  double dpn = 0.0;
  i32 polymer = 0;
  std::vector<WorkGuard> guards;  // of the set's work table
  // The counts handed by the last call (arguments 5, 7, 12, 17).
  struct Counts {
    i32 user_ints = 0, user_reals = 0, ncc = 0, attribute_rates = 0;
  } passed;

  // A call of a packed set with a stream: identifier and work arrays from
  // the set, output vectors sized for the current components and attributes.
  static KineticsCall of(const PackedSet& set, const std::vector<double>& stream);
  void call(KineticsEntry entry);
};

// True while every guard element of the call's work arrays holds its
// sentinel: the model wrote no element past a vector the host sized.
bool work_guards_intact(const KineticsCall& call);

// The Ziegler-Natta areas of the host's user-routine library, 1-based:
// VNT_USRZNX word k (1 .. 30), VNT_UZNI word w (1 .. 102), VNT_UZNR
// element e (1 .. 3610).
i32 usrznx(int k);
i32 uzni(int w);
double uznr(int e);

// A call of a report writer with the 35-argument list: the set's identifier,
// one substream, the component identifiers (two words each, from the
// host's identifier table), the set's IPACK and RPACK in the work array.
using ReportWriter = void (*)(TRV_REPORT_WRITER_PARAMS);
void call_report_writer(ReportWriter writer, const PackedSet& set);
// The same with identifiers of the test's choosing as argument 4: ids[c-1]
// for component c (8 characters, blank-padded), not the host's table.
void call_report_writer(ReportWriter writer, const PackedSet& set,
                        const std::vector<std::string>& ids);
// The segment-based writer's 37-argument list: the set's identifier (or its
// negative, whose magnitude the writer takes), NSUB and the substream
// descriptor (by default one substream, "MIXED", whose block starts at
// position 1 of a component row), the identifier table as argument 4 and
// the identifiers of the components numbered above NCOMP as argument 5
// (further_ids[k-1] for component NCOMP + k).
using ReportWriter37 = void (*)(TRV_REPORT_WRITER37_PARAMS);
struct SegmentBasedReport {
  std::vector<Substream> substreams = {{"MIXED", 1}};
  std::vector<std::string> further_ids;
  bool negative_id = false;
};
void call_report_writer(ReportWriter37 writer, const PackedSet& set,
                        const SegmentBasedReport& how = {});

}  // namespace hostsim
