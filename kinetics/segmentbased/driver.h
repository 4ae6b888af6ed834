// SBPOWL: the segment-based driver.
//
// One rate evaluation of a segment-based set in its rate-basis phase: the
// phase's amount, fractions, molar volume and volume are chosen by the set's
// PHASE (the two liquids share the liquid volume in proportion to their
// amounts), then SBCTOS forms the concentrations, SBRATE the reaction rates
// and SBRCON the component and attribute rates, scaled by the phase volume.
#pragma once

#include <cstdint>

#include "host/plex.h"
#include "kinetics/segmentbased/call_frame.h"
#include "kinetics/segmentbased/packed.h"

namespace trv::segmentbased {

using i32 = std::int32_t;
using host::Vec;

// The work vectors of a call, at the starts W(1) .. W(4) of the set's
// work-offset table.
struct DriverWork {
  Vec<double> c;       // W(1) concentration by component number, NCOMP
  Vec<double> rate;    // W(2) rate of each reaction, NR
  Vec<double> xe;      // W(3) packed fractions with the polymer split, N + nseg
  Vec<i32> ie;         // W(4) their component numbers (integer work array)
};

void SBPOWL(const SegmentBasedArgs& a, double inv_tref, const SetData& set, const DriverWork& w);

// State kept between calls.
struct DriverState {
  double liquid_share = 0.0;      // φ: share of the liquid volume of the first liquid
  i32 polymers_label = 0;         // the POLYMERS record's label, found at every call
  double solvent_mass[3] = {};    // kg/s: vapour and liquid, first liquid, second liquid
  i32 expanded_count = 0;         // entries of W(3) and W(4) at the last call
};
extern constinit DriverState sbpowl_state;

// The least solvent mass a liquid basis uses, kg/s.
inline constexpr double kLeastSolventMass = 1.0e-5;

}  // namespace trv::segmentbased
