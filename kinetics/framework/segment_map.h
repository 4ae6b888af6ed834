// The after-input completion of a set's monomer-to-segment map, shared by
// the free-radical, emulsion and Ziegler-Natta hooks.
#pragma once

#include "kinetics/framework/reaction_set.h"

namespace trv::kinetics {

// Gives the i-th listed monomer whose map entry is unset (below 1 or IMISS)
// the segment at position i of the POLYMERS record's segment list; entries
// already set stay as they are.  The map is indexed by component number.
// The map is positional: monomers beyond the segment list's length are
// left unset (their rates are then keyed by the monomer itself).  Without
// a POLYMERS record nothing is done.
void complete_segment_map(const ItemList& monomers, const IntArray& segment_of);

}  // namespace trv::kinetics
