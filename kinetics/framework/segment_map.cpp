// Completion of the monomer-to-segment map.
#include "kinetics/framework/segment_map.h"

#include "components/polymers_record.h"
#include "host/wendal.h"

namespace trv::kinetics {

// Fills unset map entries from the polymer's segment list, pairing by list position and stopping
// at the shorter list.
void complete_segment_map(const ItemList& monomers, const IntArray& segment_of) {
  if (!polymers::have_record()) return;
  const auto seglst = polymers::seglst();
  const i32 imiss = host::imiss();
  for (i32 i = 1; i <= monomers.size() && i <= seglst.size(); ++i) {
    // Refers to the packed word itself, so assigning it updates the map.
    auto entry = segment_of(monomers(i));
    if (entry < 1 || entry == imiss) entry = seglst(i);
  }
}

}  // namespace trv::kinetics
