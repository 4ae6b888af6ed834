// The step-growth reaction generator: the pieces of the input translation
// that work on the group table and the species-by-group counts.
//
// Notation of the mechanism: NG groups g with types T(g) and identifiers
// GID(g); NSP species s (the components of the SPEC-GRP sentence in
// increasing order) with component numbers SPEC(s); M(s, g) the number of
// group g in species s; species s has group g when M(s, g) > 0.  The bond
// group B is the last group of type 1: one count of it is one link of a
// segment to its neighbour.  A nucleophilic site is marked by its leaving
// group of type E-GRP (3), an electrophilic site by its N-GRP (2); a
// reaction is an E-GRP-carrying site attacking an electrophilic core.
//
// The tables live in work blocks of the translation; the views below are
// located from their labels when made and must be made again after any
// allocation.
#pragma once

#include <array>
#include <cstdint>

#include "host/plex.h"
#include "host/wendal.h"
#include "kinetics/stepgrowth/model_block.h"

namespace trv::stepgrowth {

using host::Name8;

// Labels of the blocks of one translation.
struct TranslationBlocks {
  i32 model = 0;          // SGMBLK
  i32 group_types = 0;    // work: T(g), one word per group
  i32 group_ids = 0;      // word 7
  i32 species = 0;        // word 8
  i32 counts = 0;         // word 9
  i32 oligomers = 0;      // word 10
  i32 link_codes = 0;     // word 11
  i32 count_rows = 0;     // word 3
  i32 reactions = 0;      // word 4
  i32 descriptions = 0;   // word 12
  i32 assignment = 0;     // word 5
  i32 nucleophiles = 0;   // work: list 1
  i32 electrophiles = 0;  // work: list 2
  i32 class_codes = 0;    // word 15
  i32 molar_change = 0;   // word 13
  i32 user_molar_change = 0;  // word 14
  i32 ng = 0;             // NG
  i32 n1 = 0, n2 = 0;     // lengths of lists 1 and 2
};

// The group table and the species-by-group counts, located now.
class Tables {
 public:
  static Tables locate(const TranslationBlocks& b);

  i32 ng() const { return ng_; }
  i32 nsp() const { return nsp_; }
  i32 type(i32 g) const { return host::IB(types_ + g - 1); }
  Name8 gid(i32 g) const {
    return Name8{{host::IB(ids_ + 2 * std::int64_t{g} - 2), host::IB(ids_ + 2 * std::int64_t{g} - 1)}};
  }
  i32 species_component(i32 s) const { return host::IB(species_ + s); }  // element s + 1
  i32 m(i32 s, i32 g) const { return host::IB(counts_ + (std::int64_t{g} - 1) * nsp_ + s - 1); }
  bool has(i32 s, i32 g) const { return m(s, g) > 0; }
  // Species s has some group of type t.
  bool has_type(i32 s, i32 t) const;
  i32 bond() const { return bond_; }  // the last group of type 1 (0 when none)
  // The species of a component, 0 when it is none.
  i32 species_of(i32 component) const;

 private:
  i32 ng_ = 0, nsp_ = 0;
  i32 types_ = 0, ids_ = 0, species_ = 0, counts_ = 0;
  i32 bond_ = 0;
};

// A vector of group counts built from the counts of up to two species and
// unit changes at a few groups, evaluated in 64 bits so that no input count
// can overflow it.
struct Structure {
  i32 a = 0, b = 0;  // species whose counts are added (0: none)
  struct Change {
    i32 g;
    int d;
  };
  std::array<Change, 4> changes{};
  int nchanges = 0;
  Structure& add(i32 g, int d) {
    changes[static_cast<std::size_t>(nchanges++)] = Change{g, d};
    return *this;
  }
  std::int64_t count(const Tables& t, i32 g) const;
};

// SGSEM0: bounds on the species of each structure and the reactions of each
// kind from the numbers of group kinds k = (a, b, ee, nn, en, ex, nx); BND
// has 29 elements (bnd[0] is element 1).  Values are formed in 64 bits and
// held at most at the largest 32-bit integer.
void SGSEM0(const std::array<i32, 7>& k, i32* bnd);
constexpr int kBounds = 29;
constexpr i32 kBoundsBlockWords = 100;

// SGFSPC: the first species whose counts equal the structure's, 0 when none.
i32 SGFSPC(const Tables& t, const Structure& v);

// SGIZRO: V(1..N) = 0.
void SGIZRO(i32* v, i32 n);

// SGSEM2: forms every structure the group table allows, reports those no
// species has, then the species that fit no structure.
void SGSEM2(const TranslationBlocks& b);

// SGSEM1: counts the kinds of groups, reports missing kinds, fills BND
// (element e at IB(L + e - 1) of the bounds block) and checks the structures.
void SGSEM1(TranslationBlocks& b, i32 bounds_label);

// SGSEM3: list 1 (species with an E-GRP) and list 2 (species with an
// electrophilic core), allocated to their lengths.
void SGSEM3(TranslationBlocks& b);

// SGSEM6: the link code of every SEGLST segment into the link-code block.
void SGSEM6(const TranslationBlocks& b);

// SGSTOI: generates, stores, checks and lists the reactions; makes the
// count rows, the packed list and the descriptions, sized to what they hold.
// Returns NGEN.
i32 SGSTOI(TranslationBlocks& b);

// SGMOLG: the molar change of every generated reaction.
void SGMOLG(const TranslationBlocks& b, i32 ngen);

// SGSEM4: checks RXN-SET and SG-RATE-CON, assigns the sets, lists them;
// returns the label of the assignment block.
i32 SGSEM4(TranslationBlocks& b, i32* ipack, i32 ngen);

// SGPLCK: lines the RATE-CON and POWLAW-EXP entries up with STOIC and
// checks the user reactions' mass balance.
void SGPLCK(i32* ipack, double* rpack);

// SGSEM8: molar change of the user power-law reactions; an infeasible one
// is switched off when its message prints.
void SGSEM8(const TranslationBlocks& b, i32* ipack, double* rpack);

// Identifiers for messages and listings: a component's from the host's
// identifier table (blank for a number outside 1..NCOMP), a group's from
// the group table.
Name8 component_name(i32 c);
Name8 blank_name();
Name8 all_name();  // "ALL     ", which matches any group
inline bool same_name(const Name8& a, const Name8& b) { return a.w[0] == b.w[0] && a.w[1] == b.w[1]; }

// Molecular weight of component c (the host's molecular-weight table).
double component_weight(i32 c);

}  // namespace trv::stepgrowth
