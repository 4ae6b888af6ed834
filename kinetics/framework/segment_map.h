// The monomer-to-segment map of the free-radical, emulsion and
// Ziegler-Natta sets, completed by their after-input hooks: a monomer whose
// entry the input left unset (below 1 or IMISS) forms the polymer's segment
// at its own list position.
#pragma once

#include "kinetics/framework/reaction_set.h"

namespace trv::kinetics {

// For monomer i = 1 .. of the list (component c), an unset map entry c
// becomes entry i of the POLYMERS segment list; set entries stay.  Monomers
// beyond the segment list's length keep their entries, and without a
// POLYMERS record nothing changes.
void complete_segment_map(const ItemList& monomers, const IntArray& segment_of);

}  // namespace trv::kinetics
