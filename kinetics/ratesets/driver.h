// SRXRAT: the rates of a list of reaction sets for one phase of a mixture.
//
// For each set of a kinetics type it can evaluate -- 4 step growth, 5 free
// radical, 6 Ziegler-Natta (header word 13) -- the driver calls the model's
// kinetics entry (TRV_STEPG, TRV_FRAD, TRV_ZNAT) with the argument list that
// entry expects, on the work block it keeps for that type, and adds the
// set's rates to the outputs.  Every other type (ionic, emulsion,
// segment-based sets and the host's other kinds) is skipped: the driver
// fills none of their layout tables, and the segment-based entry does not
// take the 37-argument list.
//
// Before any set the driver clears the outputs and asks the host for the
// molar volume of the phase the stream is in (vapour fraction exactly 1:
// the vapour, exactly 0: the liquid; any other fraction computes none),
// leaving it in CVK_STWORK real 32 (vapour) or 33 (liquid), where the
// step-growth entry receives it.
//
// Each set's rates go into cleared scratch and are then added to the
// outputs, so that a list of sets of any types returns the sum of their
// rates: the free-radical and Ziegler-Natta entries replace what their rate
// arrays hold, the step-growth entry adds to them.
//
// Blocks: one work block per evaluated type and one real scratch block,
// their labels in a label area the caller keeps between calls (RateLabels).
// They are allocated before anything is located (prepare_rate_blocks), so
// that no location survives an allocation.
#pragma once

#include <cstdint>

#include "host/plex.h"

namespace trv::ratesets {

using i32 = std::int32_t;

// The caller's label area, words 1 to 5 (word 0 holds their number):
//   1, 2, 3  the work blocks of types 4, 5 and 6 (0 until allocated);
//   4        the scratch block, 5 its size in reals.
// A work block's integer words 0 and 1 hold the integer and real words it
// was sized for; the storage handed to the entries starts after them.
namespace label {
constexpr int kStepGrowth = 1;
constexpr int kFreeRadical = 2;
constexpr int kZieglerNatta = 3;
constexpr int kScratch = 4;
constexpr int kScratchSize = 5;
constexpr int kWords = 5;
}  // namespace label

// The sizes that fix the blocks: NCC, the attribute values NATR, the
// POLYMERS paragraph's segments and site types.
struct BlockCounts {
  i32 ncc = 0;
  i32 natr = 0;
  i32 nseg = 0;
  i32 nsite = 0;
};

// Words of each type's work block (integer and real parts).
struct WorkSize {
  std::int64_t ints = 0;
  std::int64_t reals = 0;
};
WorkSize work_size(i32 type, const BlockCounts& n);

// The scratch block: one set's rates before they are added (component
// rates NCC, attribute rates NATR), the result areas the entries write and
// the driver does not use (four of max(NSITE, 1) values, MWN/DPN and DPN),
// then what the caller packs for the phase's molar volume (NCMP mole
// fractions, NCMP component numbers two to a real).  Elements from 1.
struct ScratchLayout {
  i32 ncc, natr, sites, ncmp;
  ScratchLayout(const BlockCounts& n, i32 ncmp_)
      : ncc(n.ncc), natr(n.natr), sites(n.nsite > 0 ? n.nsite : 1), ncmp(ncmp_ > 0 ? ncmp_ : 0) {}
  i32 component_rates() const { return 1; }
  i32 attribute_rates() const { return component_rates() + ncc; }
  i32 result_area(int k) const { return attribute_rates() + natr + (k - 1) * sites; }  // k = 1..4
  i32 mw_over_dpn() const { return result_area(5); }
  i32 dpn() const { return mw_over_dpn() + 1; }
  i32 mole_fractions() const { return dpn() + 1; }
  i32 component_numbers() const { return mole_fractions() + ncmp; }  // as integer words
  i32 size() const { return component_numbers() + (ncmp + 1) / 2; }
};

// Which of the three evaluated types a list of sets holds: the block of
// each identifier (sign ignored) is located and its type read.
struct TypesPresent {
  bool step_growth = false, free_radical = false, ziegler_natta = false;
  bool any() const { return step_growth || free_radical || ziegler_natta; }
};
TypesPresent types_present(const i32* ids, i32 nrset);

// Allocates what a call needs and the area lacks: the work block of each
// type present (a larger one replacing a block sized for less) and the
// scratch block.  The label area is found through `area` at each write, so
// that it may itself lie in a block the host moves when it allocates.
// Returns true when it allocated anything.
struct LabelArea {
  i32 label = 0;          // an integer block of the work array, located at each use, or
  i32* fixed = nullptr;   // words handed by address (word w at fixed[w - 1])
  i32* word(int w) const;  // word w, located now
};
bool prepare_rate_blocks(const LabelArea& area, const TypesPresent& types, const BlockCounts& n, i32 ncmp);

// The driver's 41 arguments, by reference.  Arguments 9 to 11 and 25 to 28
// are not read.
struct RateDriverArgs {
  const i32* ids;             //  1 set identifiers, the labels of the sets' blocks (sign ignored)
  const i32* nrset;           //  2
  double* stream;             //  3 STRVEC of the mixture
  void* substream[3];         //  4-6 substream descriptors
  const double* t;            //  7 K
  const double* p;            //  8 Pa
  const double* time;         // 12 handed to the entries (TRV_STEPG 49, TRV_FRAD/ZNAT 15: a real)
  const double* xp;           // 13 packed mole fractions of the phase
  const i32* idx;             // 14 their component numbers
  const i32* n;               // 15 their number
  double* component_rates;    // 16 out, NCC
  i32* property_option;       // 17
  void* arg18;                // 18 handed to the entries
  const i32* block;           // 19 calling-block descriptor, 8 words (7-8 the reactor model)
  void* arg20;                // 20 handed to TRV_STEPG
  i32* n_user_ints;           // 21
  i32* user_ints;             // 22
  i32* n_user_reals;          // 23
  double* user_reals;         // 24
  const i32* natr;            // 29
  double* attribute_rates;    // 30 out, NATR
  const i32* n_second;        // 31
  double* second_rates;       // 32 out, cleared
  const i32* n_summary;       // 33 handed to TRV_FRAD and TRV_ZNAT
  double* summary;            // 34
  const double* vapour_volume;  // 35 m3
  const double* liquid_volume;  // 36 m3
  const double* third_volume;   // 37
  i32* status;                // 38 out: status of the host's volume call
  const i32* nseg;            // 39
  const i32* nsite;           // 40
  i32* labels;                // 41 the label area, words 1 .. label::kWords (labels[0] is word 1)
};

// The driver allocates what its label area lacks before it locates
// anything of its own; a caller whose label area, stream or output arrays
// lie in the work array calls prepare_rate_blocks first, before it locates
// them, so that the driver finds every block present and allocates nothing.

void SRXRAT(const RateDriverArgs& a);

}  // namespace trv::ratesets
