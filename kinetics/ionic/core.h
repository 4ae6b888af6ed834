// IONC: the core of the ionic model.  From the reactor's stream and the
// set's packed data it forms the reacting phase, the species table, the
// rate parameters of the seventeen kinds and the chain and active-centre
// state, runs the mechanism and returns component and attribute rates.
#pragma once

#include "kinetics/framework/call_frame.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/ionic/work.h"

namespace trv::ionic {

// What IONC keeps between calls: nothing that a call reads before writing.
struct IoncState {
  i32 set_id = 0;
};

// k: the kinetics arguments; items: the set's packed data read through the
// ionic layout table; w: the work vectors (w.segpos filled by the entry);
// n: the counts.
void IONC(const kinetics::KineticsArgs& k, const kinetics::ReactionItems& items, const Work& w,
          const Counts& n);

}  // namespace trv::ionic
