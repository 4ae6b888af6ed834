// The ionic model's component, attribute and after-input hooks and its
// report writer.
#include <array>

#include "components/polymers_record.h"
#include "host/corvik.h"
#include "kinetics/framework/attribute_names.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/ionic/entry.h"

using trv::host::i32;
namespace kin = trv::kinetics;
namespace io = trv::kinetics::io;

void TRV_IOPACK(const i32& k, const i32& r, const i32& component, i32& flag) {
  const auto hook = kin::ComponentHook::from(k, r, component, flag);
  const kin::ReactionItems items(hook.packed, kin::ionic_table());
  // Lists A, B, C, the monomers, D, E, F, then the polymer.
  constexpr std::array<int, 3> kBefore = {io::kSpeciesLists[0], io::kSpeciesLists[1],
                                          io::kSpeciesLists[2]};
  constexpr std::array<int, 3> kAfter = {io::kSpeciesLists[3], io::kSpeciesLists[4],
                                         io::kSpeciesLists[5]};
  for (int word : kBefore)
    if (items.list(word).contains(component)) return hook.takes_part();
  if (items.monomer_item(io::kMonomers).contains(component)) return hook.takes_part();
  for (int word : kAfter)
    if (items.list(word).contains(component)) return hook.takes_part();
  if (items.single(io::kPolymer) == component) hook.takes_part();
}

// A polymer with active-species types has its chain attributes per type:
// the single-site attributes are not the set's.  Without a POLYMERS record
// there are no types.
void TRV_IOCAPK(const i32& k, const i32& r, const i32& a, const i32& /*unused*/,
                const i32& component, const i32& attribute, i32& flag) {
  const auto hook = kin::AttributeHook::from(k, r, a, component, attribute, flag);
  flag = 1;
  if (kin::carried_per_site(component, hook.name(), kin::kSingleSiteAttributes)) flag = 0;
}

// The ionic model has no input to complete after translation.
void TRV_ZRXNIO(i32* /*ipack*/, const double* /*rpack*/) {
  i32 label = 0;
  CVK_FIPOLM(label);
}

// The ionic model writes no reaction-data report.
void TRV_IORXWR(TRV_REPORT_WRITER_PARAMS) {}
