// The emulsion model's component, attribute and after-input hooks, and its
// report writer.
#include <array>

#include "host/corvik.h"
#include "kinetics/emulsion/entry.h"
#include "kinetics/framework/attribute_names.h"
#include "kinetics/framework/call_frame.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/framework/segment_map.h"

namespace {

using trv::host::i32;
using trv::host::Name8;
namespace kin = trv::kinetics;
namespace em = trv::kinetics::em;

// The species lists the component hook searches, in this order, with the
// dispersant (when the set names one) after the agents and the polymer
// last.  The aqueous-only lists (words 7 and 162) and the aqueous-only
// catalyst (word 163) are not searched: a host that asks this hook which
// components a set involves must not drop the rates the set returns for
// such a partner, which reacts in the water only.
constexpr std::array<int, 5> kListsBeforeDispersant = {em::kInitiators, em::kCatalysts,
                                                       em::kPartners, em::kMonomers, em::kAgents};

}  // namespace

void TRV_EMPACK(const i32& k, const i32& r, const i32& component, i32& flag) {
  const auto hook = kin::ComponentHook::from(k, r, component, flag);
  const kin::ReactionItems items(hook.packed, kin::emulsion_table());
  for (int word : kListsBeforeDispersant)
    if (items.list(word).contains(component)) return hook.takes_part();
  const i32 dispersant = items.single(em::kDispersant);
  if (dispersant >= 1 && dispersant == component) return hook.takes_part();
  if (items.list(em::kInhibitors).contains(component)) return hook.takes_part();
  if (items.single(em::kPolymer) == component) hook.takes_part();
}

void TRV_EMCAPK(const i32& k, const i32& r, const i32& a, const i32& /*unused*/,
                const i32& component, const i32& attribute, i32& flag) {
  const auto hook = kin::AttributeHook::from(k, r, a, component, attribute, flag);
  flag = 1;
  const Name8 name = hook.name();
  // The live-chain quantities are always quasi-steady here: the core writes
  // them into the stream and supplies no rate for them.
  if (kin::one_of(name, kin::kLiveChainAttributes)) {
    flag = 0;
    return;
  }
  if (kin::carried_per_site(component, name, kin::kSingleSiteAttributes)) flag = 0;
}

void TRV_ZRXNEM(i32* ipack, const double* rpack) {
  const auto hook = kin::AfterInputHook::from(ipack, rpack);
  const kin::ReactionItems items(hook.packed, kin::emulsion_table());
  kin::complete_segment_map(items.list(em::kMonomers), items.ints(em::kSegmentOfMonomer));
}

// The emulsion model writes no reaction-data report.
void TRV_EMRXWR(TRV_REPORT_WRITER_PARAMS) {}
