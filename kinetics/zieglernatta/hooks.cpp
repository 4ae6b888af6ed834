// The Ziegler-Natta model's component, attribute and after-input hooks.
#include <array>

#include "components/polymers_record.h"
#include "host/corvik.h"
#include "kinetics/framework/attribute_names.h"
#include "kinetics/framework/call_frame.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/framework/segment_map.h"
#include "kinetics/zieglernatta/entry.h"

namespace {

using trv::host::i32;
namespace kin = trv::kinetics;
namespace zn = trv::kinetics::zn;

// The species lists searched before the polymer, and after it.
constexpr std::array<int, 8> kBeforePolymer = {zn::kCatalysts, zn::kCocatalysts, zn::kMonomers,
                                               zn::kAgents,    zn::kSolvents,    zn::kPoisons,
                                               zn::kPoisoningProducts, zn::kHydrogen};
constexpr std::array<int, 2> kAfterPolymer = {zn::kDonors, zn::kSiteFormers};

}  // namespace

// A component takes part when the set lists it as a species or it is the
// set's polymer; TDB segments and the segment map are not species.
void TRV_ZNPACK(const i32& k, const i32& r, const i32& component, i32& flag) {
  const auto hook = kin::ComponentHook::from(k, r, component, flag);
  const kin::ReactionItems items(hook.packed, kin::ziegler_natta_table());
  for (int word : kBeforePolymer)
    if (items.list(word).contains(component)) return hook.takes_part();
  if (items.single(zn::kPolymer) == component) return hook.takes_part();
  for (int word : kAfterPolymer)
    if (items.list(word).contains(component)) return hook.takes_part();
}

// A polymer with site types carries its chains per site: the single-site
// attributes are not the set's.  Without a POLYMERS record there are no
// site types.
void TRV_ZNCAPK(const i32& k, const i32& r, const i32& a, const i32& /*unused*/,
                const i32& component, const i32& attribute, i32& flag) {
  const auto hook = kin::AttributeHook::from(k, r, a, component, attribute, flag);
  flag = 1;
  if (kin::carried_per_site(component, hook.name(), kin::kSingleSiteAttributesZN)) flag = 0;
}

void TRV_ZRXNZN(i32* ipack, const double* rpack) {
  const auto hook = kin::AfterInputHook::from(ipack, rpack);
  const kin::ReactionItems items(hook.packed, kin::ziegler_natta_table());
  kin::complete_segment_map(items.list(zn::kMonomers), items.ints(zn::kSegmentOfMonomer));
}
