// SRXRAT: the reaction-set rate driver.
#include "kinetics/ratesets/driver.h"

#include <cstdint>
#include <cstdlib>

#include "host/corvik.h"
#include "host/saldor.h"
#include "host/vantry.h"
#include "host/wendal.h"
#include "kinetics/framework/call_frame.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/freeradical/entry.h"
#include "kinetics/stepgrowth/entry.h"
#include "kinetics/zieglernatta/entry.h"

namespace trv::ratesets {

namespace {

namespace host = trv::host;
namespace kin = trv::kinetics;
using kin::ReactionSetBlock;

using host::stwork::kLiquidMolarVolume;
using host::stwork::kStepGrowthIntSize;
using host::stwork::kStepGrowthRealSize;
using host::stwork::kVapourMolarVolume;

// Integer words 0 and 1 of a work block record what it was sized for.
constexpr i32 kSizeRecord = 2;

// Evaluates a list of reaction sets and sums their rates. SRXRAT finds which set types occur, has
// prepare_rate_blocks provide a work block per type and one shared scratch block, clears the
// outputs, then runs each set by its type and adds the scratch rates to the totals. The blocks
// persist between calls through labels kept in a label area, so they must be prepared before any
// label is located. label_word links a type to its word in that area; 0 marks a type the driver
// skips.
i32 label_word(i32 type) {
  switch (type) {
    case ReactionSetBlock::kStepGrowth: return label::kStepGrowth;
    case ReactionSetBlock::kFreeRadical: return label::kFreeRadical;
    case ReactionSetBlock::kZieglerNatta: return label::kZieglerNatta;
    default: return 0;
  }
}

// Sizes are computed in 64 bits but allocated and recorded as i32, so a larger count saturates:
// 3,000,000,000 becomes 2147483647.
i32 clipped(std::int64_t n) { return n > INT32_MAX ? INT32_MAX : static_cast<i32>(n); }

// The integer and real words a type's block is allocated with.  The
// step-growth entry takes one storage as both its work arrays: it starts
// at the first 8-byte boundary after the size record and holds the
// integer words and the real words (8 bytes each), all in the block's
// integer part.
WorkSize allocated_words(i32 type, const WorkSize& need) {
  // The extra word pays for the step to an 8-byte boundary. A need of 10 integers and 5 reals
  // gives 2 + 1 + 10 + 2·5 = 23 integer words, and the real part is only a placeholder of 1.
  if (type == ReactionSetBlock::kStepGrowth) return {kSizeRecord + 1 + need.ints + 2 * need.reals, 1};
  return {kSizeRecord + need.ints, need.reals > 0 ? need.reals : 1};
}

}  // namespace

// Words are numbered from 1. A fixed address is used directly; otherwise the area is located again
// from its label on each call.
i32* LabelArea::word(int w) const {
  if (fixed) return fixed + (w - 1);
  return host::locate_ints(label).address(w);
}

// Returns the words the entry itself needs, without the size record or alignment. The products are
// formed in 64 bits: 100 components and 10 segments give a free-radical block 12201 integers and
// 3·152961 = 458883 reals.
WorkSize work_size(i32 type, const BlockCounts& n) {
  const std::int64_t ncc = n.ncc, nseg = n.nseg, nsite = n.nsite;
  switch (type) {
    case ReactionSetBlock::kStepGrowth: {
      const host::Area stwork = host::stwork_area();
      // The step-growth size comes from words of the host's areas and not from the counts in n, so
      // those words must be set before this is called.
      const std::int64_t sw1 = stwork.word(kStepGrowthRealSize), sw2 = stwork.word(kStepGrowthIntSize);
      const std::int64_t n3 = host::ncomp_area().word(3);
      return {3 * sw2 + 2511, 9 * sw1 + 6 * n3 + 3 * n3 * n3 + 8283};
    }
    case ReactionSetBlock::kFreeRadical:
      return {ncc * ncc + 2 * ncc + 2001, 3 * (15 * ncc * ncc + 16 * nseg + 5 * ncc + 3 * nseg * nseg + 2001)};
    case ReactionSetBlock::kZieglerNatta:
      return {2 * ncc + 2001, 3 * (11 * nseg * nsite + 112 * ncc * ncc + 10 * nsite + 4 * ncc + nseg +
                                   nseg * nseg * nsite + 2001)};
    default:
      return {};
  }
}

TypesPresent types_present(const i32* ids, i32 nrset) {
  TypesPresent t;
  for (i32 i = 0; i < nrset; ++i) {
    // Set ids may be negative, so the absolute value is used to find the set. Repeated types just
    // set the same flag again, and other types leave all flags as they are.
    switch (ReactionSetBlock::locate(std::abs(ids[i])).set_type()) {
      case ReactionSetBlock::kStepGrowth: t.step_growth = true; break;
      case ReactionSetBlock::kFreeRadical: t.free_radical = true; break;
      case ReactionSetBlock::kZieglerNatta: t.ziegler_natta = true; break;
      default: break;
    }
  }
  return t;
}

// Grows blocks and never shrinks them. The result is true if at least one block was allocated.
bool prepare_rate_blocks(const LabelArea& area, const TypesPresent& types, const BlockCounts& n, i32 ncmp) {
  bool allocated = false;
  auto work_block = [&](i32 type) {
    const int w = label_word(type);
    const WorkSize need = work_size(type, n);
    const i32 old = *area.word(w);
    if (old >= 1) {
      const host::MixedBlock b = host::locate_mixed(old);
      // The block is kept only if both recorded sizes cover the need; one that is too small in
      // either part is replaced whole.
      if (b.word(0) >= need.ints && b.word(1) >= need.reals) return;
    }
    const WorkSize words = allocated_words(type, need);
    i32 label = 0, li = 0, lr = 0, x = 0;
    WDL_ALLOCM(clipped(words.ints), clipped(words.reals), label, li, lr, x);
    // The record holds the entry's need, not the allocated length, because the test above compares
    // it with work_size. The two differ by the record itself and, for step growth, by the
    // alignment word and the reals stored as integers.
    host::IB(li) = clipped(need.ints);
    host::IB(li + 1) = clipped(need.reals);
    *area.word(w) = label;
    // Freed only after the new label is stored, so the label area does not refer to a released
    // block. The old contents are not copied.
    if (old >= 1) WDL_ATFREE(old);
    allocated = true;
  };
  if (types.step_growth) work_block(ReactionSetBlock::kStepGrowth);
  if (types.free_radical) work_block(ReactionSetBlock::kFreeRadical);
  if (types.ziegler_natta) work_block(ReactionSetBlock::kZieglerNatta);

  const i32 need = ScratchLayout(n, ncmp).size();
  const i32 old = *area.word(label::kScratch);
  // The scratch block has no size record of its own; its size is a word of the label area and must
  // be updated together with the label.
  if (old < 1 || *area.word(label::kScratchSize) < need) {
    i32 label = 0, loc = 0;
    WDL_ALLOCR(need, label, loc);
    *area.word(label::kScratch) = label;
    *area.word(label::kScratchSize) = need;
    if (old >= 1) WDL_ATFREE(old);
    allocated = true;
  }
  return allocated;
}

// component_rates and attribute_rates receive the sum over all evaluated sets. With no recognised
// type the call still clears the outputs and makes the molar-volume call, then returns.
void SRXRAT(const RateDriverArgs& a) {
  const i32 nrset = *a.nrset;
  const i32 ncc = host::ncomp();
  // A negative attribute count is treated as none, so the loops and the scratch layout see 0.
  const i32 natr = *a.natr > 0 ? *a.natr : 0;
  const BlockCounts n{ncc, natr, *a.nseg, *a.nsite};

  // 1. The types of the listed sets, and the blocks they need.
  const TypesPresent types = types_present(a.ids, nrset);
  if (types.any()) prepare_rate_blocks(LabelArea{0, a.labels}, types, n, 0);

  // 2. Cleared outputs.
  for (i32 c = 0; c < ncc; ++c) a.component_rates[c] = 0.0;
  for (i32 e = 0; e < natr; ++e) a.attribute_rates[e] = 0.0;
  // Cleared once for the whole call: the entries are given this array directly, not a scratch
  // copy, so the loop below must not clear it per set.
  for (i32 e = 0; e < *a.n_second; ++e) a.second_rates[e] = 0.0;

  // 3. The molar volume of the phase the stream is in.
  const kin::StreamVector s(a.stream, ncc);
  const host::Area stwork = host::stwork_area();
  const double beta = s.vapour_fraction();
  const i32 level4 = 4, values = 1;
  double dvm = 0.0;
  // The comparisons are exact. A vapour fraction strictly between 0 and 1 makes neither call and
  // leaves dvm at 0.0.
  if (beta == 1.0)
    SLD_VOLV(*a.t, *a.p, a.xp, *a.n, a.idx, *a.property_option, level4, values,
             *stwork.real(kVapourMolarVolume).address(), dvm, *a.status);
  else if (beta == 0.0)
    SLD_VOLL(*a.t, *a.p, a.xp, *a.n, a.idx, *a.property_option, level4, values,
             *stwork.real(kLiquidMolarVolume).address(), dvm, *a.status);

  // 4. Nothing the driver evaluates.
  if (!types.any()) return;

  // 5. Each set into the scratch, then added to the outputs.
  const ScratchLayout at(n, 0);
  // Located only now, after prepare_rate_blocks may have replaced the block. LabelArea numbers its
  // words from 1, hence the - 1 on the plain array.
  const std::int64_t sl = WDL_LOCATR(a.labels[label::kScratch - 1]);
  double* rates = host::b_address(sl + at.component_rates());
  double* attr = host::b_address(sl + at.attribute_rates());
  double* results[4];
  for (int k = 1; k <= 4; ++k) results[k - 1] = host::b_address(sl + at.result_area(k));
  double& mw_over_dpn = *host::b_address(sl + at.mw_over_dpn());
  double& dpn = *host::b_address(sl + at.dpn());
  i32 polymer = 0;
  // One variable is passed by address to every entry, so the sets of a call share it.
  i32 level = host::global_area().word(6);
  void* const dummy = host::dummy_argument();
  const double zero = 0.0;
  auto in = [](const void* p) { return const_cast<void*>(p); };

  for (i32 i = 0; i < nrset; ++i) {
    const i32 id = std::abs(a.ids[i]);
    const i32 type = ReactionSetBlock::locate(id).set_type();
    const int w = label_word(type);
    if (w == 0) continue;
    // The scratch is shared by all sets, so it is cleared for each one; otherwise values left by
    // the previous set could be added again.
    for (i32 c = 0; c < ncc; ++c) rates[c] = 0.0;
    for (i32 e = 0; e < natr; ++e) attr[e] = 0.0;
    i32 li = 0, lr = 0, x = 0;
    WDL_LOCATM(a.labels[w - 1], li, lr, x);

    if (type == ReactionSetBlock::kStepGrowth) {
      if (!kin::step_growth_table().filled()) kin::SGCIPP();
      // One storage for the integer and the real work, from an 8-byte boundary.
      std::int64_t first = std::int64_t{li} + kSizeRecord;
      // Moves one 4-byte word when the address is not a multiple of 8, as when the remainder is 4.
      // The doubles overlaid on this storage need that boundary, and allocated_words reserves the
      // word.
      if (reinterpret_cast<std::uintptr_t>(host::ib_address(first)) % 8 != 0) ++first;
      i32* storage = host::ib_address(first);
      // The same address goes in as integer and real work, and `rates` fills four consecutive
      // arguments, so whatever the entry writes through any of those four lands in one array.
      TRV_STEPG(storage, reinterpret_cast<double*>(storage), id, a.stream, a.substream[0], a.substream[1],
                a.substream[2], a.arg18, a.property_option, dummy, a.block, a.n_user_ints, a.user_ints,
                a.n_user_reals, a.user_reals, *a.n, a.idx, a.xp, dummy, dummy, in(a.xp), dummy, dummy, dummy,
                dummy, dummy, dummy, *stwork.real(kLiquidMolarVolume).address(), stwork.real(34).address(),
                stwork.real(35).address(), stwork.real(kVapourMolarVolume).address(), stwork.real(43).address(),
                *a.liquid_volume, dummy, dummy, in(a.vapour_volume), dummy, rates, rates, rates, rates, dummy,
                natr, attr, in(a.n_second), a.second_rates, &level, a.stream, in(a.time));
    } else {
      // The integer work starts after the two size words, which have to survive for the next
      // call's size check. The real part holds no record, so rwork starts at its beginning.
      i32* iwork = host::ib_address(std::int64_t{li} + kSizeRecord);
      double* rwork = host::b_address(lr);
      if (type == ReactionSetBlock::kFreeRadical) {
        if (!kin::free_radical_table().filled()) kin::FRCIPP();
        TRV_FRAD(a.stream, a.substream[0], a.substream[1], a.substream[2], *a.n_user_ints, a.user_ints,
                 *a.n_user_reals, a.user_reals, in(a.block), a.arg18, *a.property_option, ncc, in(a.nrset),
                 rates, *a.time, id, natr, attr, in(a.n_second), a.second_rates, *a.n_summary, a.summary,
                 *a.vapour_volume, *a.liquid_volume, in(a.third_volume), in(&zero), in(&zero), iwork, rwork,
                 &level, results[0], results[1], results[2], results[3], mw_over_dpn, dpn, polymer);
      } else {
        kin::ZNCIPP();
        TRV_ZNAT(a.stream, a.substream[0], a.substream[1], a.substream[2], *a.n_user_ints, a.user_ints,
                 *a.n_user_reals, a.user_reals, in(a.block), a.arg18, *a.property_option, ncc, in(a.nrset),
                 rates, *a.time, id, natr, attr, in(a.n_second), a.second_rates, *a.n_summary, a.summary,
                 *a.vapour_volume, *a.liquid_volume, in(a.third_volume), in(&zero), in(&zero), iwork, rwork,
                 &level, results[0], results[1], results[2], results[3], mw_over_dpn, dpn, polymer);
      }
    }
    // Added rather than assigned, so sets that share a component or attribute combine. Skipped
    // sets never get this far.
    for (i32 c = 0; c < ncc; ++c) a.component_rates[c] += rates[c];
    for (i32 e = 0; e < natr; ++e) a.attribute_rates[e] += attr[e];
  }
}

}  // namespace trv::ratesets
