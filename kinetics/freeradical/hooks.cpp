// The free-radical model's component, attribute and after-input hooks.
#include <array>

#include "components/polymers_record.h"
#include "host/corvik.h"
#include "host/wendal.h"
#include "kinetics/framework/attribute_names.h"
#include "kinetics/framework/call_frame.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/framework/segment_map.h"
#include "kinetics/freeradical/entry.h"

namespace {

using trv::host::i32;
using trv::host::Name8;
using trv::host::name8;
namespace kin = trv::kinetics;
namespace fr = trv::kinetics::fr;

// The species lists searched by the component hook, in this order.
constexpr std::array<int, 7> kSpeciesLists = {fr::kInitiators, fr::kCatalysts, fr::kPartners,
                                              fr::kMonomers,   fr::kAgents,    fr::kSolvents,
                                              fr::kInhibitors};

// Live-chain attributes.
constexpr Name8 kLive[] = {name8("LSFLOW"), name8("LEFLOW"), name8("LSEQL"),   name8("LSMOM"),
                           name8("LSSMOM"), name8("LSSFLOW"), name8("LSEFLOW"), name8("LSSEQL")};
using kin::one_of;
constexpr auto same = kin::same_name;

}  // namespace

void TRV_FRPACK(const i32& k, const i32& r, const i32& component, i32& flag) {
  const auto hook = kin::ComponentHook::from(k, r, component, flag);
  // All three hooks read the packed data through the same free-radical table, so an fr:: item
  // index means the same entry in each of them.
  const kin::ReactionItems items(hook.packed, kin::free_radical_table());
  // The search stops at the first list that holds the component, so one listed in two classes is
  // still reported once.
  for (int word : kSpeciesLists)
    if (items.list(word).contains(component)) return hook.takes_part();
  // The polymer is a single item, not a list, so it needs its own comparison. A component that
  // matches nothing leaves without takes_part being called.
  if (items.single(fr::kPolymer) == component) hook.takes_part();
}

void TRV_FRCAPK(const i32& k, const i32& r, const i32& a, const i32& /*unused*/,
                const i32& component, const i32& attribute, i32& flag) {
  const auto hook = kin::AttributeHook::from(k, r, a, component, attribute, flag);
  const kin::ReactionItems items(hook.packed, kin::free_radical_table());
  // A switch counts as on only at exactly 1, as in FRMECH; 0, 2 or a negative value leaves it off.
  const bool all_live = items.single(fr::kAllLiveQuasiSteady) == 1;
  const bool live_ends = items.single(fr::kLiveEndsQuasiSteady) == 1;
  const bool live_segments = items.single(fr::kLiveSegmentsAlgebraic) == 1;
  const bool live_second_moment = items.single(fr::kLiveSecondMomentAlgebraic) == 1;

  // The flag starts at 1 and the tests below can only clear it, so an attribute that matches none
  // of them keeps 1.
  flag = 1;
  const Name8 name = hook.name();
  // The switches act independently. With only live_segments on, LSFLOW gives 0 while LSMOM goes on
  // to the per-site test. LSEQL and LSSEQL are cleared here by all_live alone.
  if ((all_live && one_of(name, kLive)) ||
      (live_ends && (same(name, name8("LEFLOW")) || same(name, name8("LSEFLOW")))) ||
      (live_segments && (same(name, name8("LSFLOW")) || same(name, name8("LSSFLOW")))) ||
      (live_second_moment && (same(name, name8("LSMOM")) || same(name, name8("LSSMOM"))))) {
    flag = 0;
    return;
  }
  if (kin::carried_per_site(component, name, kin::kSingleSiteAttributes)) flag = 0;
}

void TRV_ZRXNFR(i32* ipack, const double* rpack) {
  const auto hook = kin::AfterInputHook::from(ipack, rpack);
  const kin::ReactionItems items(hook.packed, kin::free_radical_table());
  // Only ipack is taken as non-const, so the integer data can be completed here while rpack stays
  // read-only.
  kin::complete_segment_map(items.list(fr::kMonomers), items.ints(fr::kSegmentOfMonomer));
}
