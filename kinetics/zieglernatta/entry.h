// The Ziegler-Natta model's exported routines.
//
//  - TRV_ZNAT, the kinetics entry (the 37-argument kinetics list): locates
//    the set, checks for the POLYMERS record, reads the species counts,
//    slices the work arrays, maps the monomers and the TDB segments to
//    their positions in the segment list, copies each catalyst's site
//    parameter and calls the driver ZNA01.
#pragma once

#include "exports/export.h"
#include "kinetics/framework/call_frame.h"
#include "kinetics/zieglernatta/species.h"

extern "C" TRV_EXPORT void TRV_ZNAT(TRV_KINETICS_PARAMS) TRV_SYMBOL(TRV_ZNAT);

namespace trv::zieglernatta {

// State kept between calls: the site parameter of each catalyst of the last
// set with site-forming reagents (potential sites per kg of catalyst).
struct EntryState {
  double site_parameters[kMaxCatalysts] = {};
};
extern constinit EntryState znat_state;

}  // namespace trv::zieglernatta
