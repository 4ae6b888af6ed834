// The step-growth model block SGMBLK and the list SGMLST that names it.
//
// The input translation turns each step-growth reaction paragraph into one
// model block in the host's work array: the functional-group table, the
// species and their group counts, the reactions generated from them with
// their count and description rows, the rate-constant sets assigned to each
// reaction, and per-component and per-reaction tables for the rates.  The
// POLYMERS record's word 9 names SGMLST, one entry per paragraph
// translated: [n, then per entry the paragraph identifier (two words), the
// label of its block and the block's location when it was made].
//
// SGMBLK is an integer block of 20 words, word k at IB(L + k); words 1, 2
// and 6 are counts or a component, the others labels of sub-blocks.  An
// integer sub-block's element j is its word j - 1; a real sub-block's
// element j is the host's B(L + j).  Readers reach everything through
// ModelBlock, located from the labels at each use: the host may move any
// block whenever anything is allocated.
#pragma once

#include <array>
#include <cstdint>

#include "host/plex.h"
#include "host/wendal.h"

namespace trv::stepgrowth {

using host::i32;

// Words of SGMBLK.
namespace word {
constexpr int kReactionCount = 1;    // NGEN (a count)
constexpr int kPolymer = 2;          // the paragraph's polymer; 0: no usable model
constexpr int kCountRows = 3;        // Q1..Q4 per reaction
constexpr int kReactions = 4;        // the packed reaction list
constexpr int kSetAssignment = 5;    // rate-constant sets per reaction
constexpr int kGroupCount = 6;       // NG (a count)
constexpr int kGroupIds = 7;         // two words per group
constexpr int kSpecies = 8;          // [NSP, components]
constexpr int kGroupCounts = 9;      // species-by-group counts, (g-1)·NSP + s
constexpr int kOligomers = 10;       // [m, OLGREC positions]
constexpr int kLinkCodes = 11;       // [NSEG, link code per SEGLST position]
constexpr int kDescriptions = 12;    // D1..D6 per reaction
constexpr int kMolarChange = 13;     // real: [NGEN, change per generated reaction]
constexpr int kUserMolarChange = 14; // real: [NU, change per user power-law reaction]
constexpr int kClassCodes = 15;      // real: [NCOMP, links of each component as a segment]
}  // namespace word
constexpr i32 kBlockWords = 20;
constexpr int kFirstSubBlockWord = 3;
constexpr int kLastSubBlockWord = 15;
inline constexpr bool is_sub_block_word(int k) {
  return k >= kFirstSubBlockWord && k <= kLastSubBlockWord && k != word::kGroupCount;
}
inline constexpr bool is_real_sub_block_word(int k) { return k >= word::kMolarChange; }

// Functional-group type codes.
enum GroupType : i32 {
  kLink = 1,    // BOND: one link between two segments
  kNGrp = 2,    // leaving group on an electrophilic site
  kEGrp = 3,    // leaving group on a nucleophilic site
  kEECore = 4,  // core with two electrophilic sites
  kNNCore = 5,  // core with two nucleophilic sites
  kENCore = 6,  // one of each
  kEXCore = 7,  // one electrophilic site: chain stopper
  kNXCore = 8,  // one nucleophilic site: chain stopper
};

// Link codes of the segments (SGMBLK word 11).
enum LinkCode : i32 {
  kNoCode = 0,
  kEndOnElectrophile = 1,  // one link, on an electrophilic site
  kEndOnNucleophile = 2,   // one link, on a nucleophilic site
  kRepeatEE = 3,
  kRepeatNN = 4,
  kRepeatEN = 5,
};

// One entry of the packed reaction list: nr reactants, np products.
struct Reaction {
  i32 nr = 0, np = 0;
  std::array<i32, 3> reactants{};
  std::array<i32, 3> products{};
  i32 next = 0;  // list element at which the next entry starts
};

// The label of the model block of a reaction set, found by the set's
// 8-character identifier among the SGMLST entries (the last match wins); 0
// when the input has no POLYMERS record, no step-growth paragraph was
// translated (PLMREC word 9 is 0) or none has this identifier.
i32 find_model(const host::Name8& set_identifier);

// A model block, located from its label at each read.
class ModelBlock {
 public:
  explicit ModelBlock(i32 label) : label_(label) {}
  static ModelBlock of_set(const host::Name8& set_identifier) {
    return ModelBlock(find_model(set_identifier));
  }
  i32 label() const { return label_; }
  bool present() const { return label_ > 0; }
  // A block whose translation completed: its polymer word is set.
  bool usable() const { return present() && polymer() != 0; }

  i32 word(int k) const { return present() ? static_cast<i32>(host::IB(WDL_LOCATI(label_) + k)) : 0; }
  i32 reaction_count() const { return word(word::kReactionCount); }  // NGEN
  i32 polymer() const { return word(word::kPolymer); }
  i32 group_count() const { return word(word::kGroupCount); }        // NG

  // Element j (1-based) of an integer sub-block; element e of a real one.
  i32 element(int w, std::int64_t j) const;
  double real_element(int w, std::int64_t e) const;

  // Group g's identifier.
  host::Name8 group_id(i32 g) const {
    return host::Name8{{element(word::kGroupIds, 2 * std::int64_t{g} - 1),
                        element(word::kGroupIds, 2 * std::int64_t{g})}};
  }
  i32 species_count() const { return element(word::kSpecies, 1); }      // NSP
  i32 species(i32 s) const { return element(word::kSpecies, s + 1); }   // its component
  i32 group_count_in(i32 s, i32 g) const {                              // M(s, g)
    return element(word::kGroupCounts, (std::int64_t{g} - 1) * species_count() + s);
  }
  i32 oligomer_count() const { return element(word::kOligomers, 1); }
  i32 oligomer_position(i32 k) const { return element(word::kOligomers, k + 1); }
  i32 segment_count() const { return element(word::kLinkCodes, 1); }   // NSEG
  i32 link_code(i32 k) const { return element(word::kLinkCodes, k + 1); }

  // The packed reaction list: LEN, then the entries from element 2.
  i32 reaction_list_length() const { return element(word::kReactions, 1); }
  Reaction reaction_at(i32 p) const;
  // Row r (1-based) of the count rows (Q1..Q4) and of the descriptions (D1..D6).
  std::array<i32, 4> count_row(i32 r) const;
  std::array<i32, 6> description(i32 r) const;
  // The rate-constant sets of generated reaction r: their number, the k-th.
  i32 set_count(i32 r) const;
  i32 set_number(i32 r, i32 k) const;

  double molar_change(i32 r) const { return real_element(word::kMolarChange, r + 1); }
  double user_molar_change(i32 j) const { return real_element(word::kUserMolarChange, j + 1); }
  double class_code(i32 i) const { return real_element(word::kClassCodes, i + 1); }

 private:
  i32 label_;
};

// The sizes of host blocks, when the caller can tell them (the emulated
// host can; the library cannot): words of an integer block, reals of a real
// block, -1 when unknown.
using BlockSize = std::int64_t (*)(i32 label, bool real);

// Checks the invariants of a model block: every component in the reaction
// list and the descriptions is a species, every group index lies in 1..NG,
// NGEN and the lengths of the rows, the reaction list and the assignment
// agree, and each real block's first element is the count of what follows.
// With a size function every sub-block is also checked to hold what its
// words say.  An unusable block (word 2 of 0) must have all words 0.
// Returns nullptr when all hold, else a short description of the first
// violated.
const char* validate_model(i32 label, BlockSize size = nullptr);

}  // namespace trv::stepgrowth
