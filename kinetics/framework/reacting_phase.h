// The reacting phase of a kinetics rate evaluation.
//
// A reactor hands its stream with the vapour fraction β its flash found.
// The reaction runs in one phase, chosen on β compared exactly:
//   β = 1  the stream is all vapour: its composition, the vapour molar
//          volume, the vapour volume of the reactor (kinetics argument 23);
//   β = 0  the stream is all liquid: its composition, the liquid molar
//          volume, the liquid volume (argument 24);
//   else   two phases: the liquid the host's last flash left (its mole
//          fractions, at the flash's own message level), the flow
//          (1 - β_flash)·F of that liquid, the liquid volume.
// Its volumetric flow Q = F·Vm turns flows into concentrations (kmol/m3);
// the rates per unit volume times V are the reactor's rates.
#pragma once

#include <cstdint>

#include "host/plex.h"
#include "kinetics/framework/call_frame.h"

namespace trv::kinetics {

struct ReactingPhase {
  enum Mode : i32 { kSinglePhase = 1, kFlashedLiquid = 2 };
  i32 mode = kSinglePhase;
  bool vapour = false;  // single-phase vapour
  double vm = 0.0;      // molar volume, m3/kmol
  double flow = 0.0;    // F, kmol/s
  double volume = 0.0;  // V, m3
  double q() const { return flow * vm; }  // volumetric flow, m3/s
};

// Selects the phase and fills x(1..NCC) with its mole fractions (components
// the flash did not list, and every component of a single-phase stream
// whose total flow is not above RSMALL, get 0); `packed` is scratch for at
// least NCC packed component numbers.
ReactingPhase reacting_phase(const KineticsArgs& k, host::Vec<double> x, host::Vec<i32> packed);

}  // namespace trv::kinetics
