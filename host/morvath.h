// morvath: the host's base property-model library.
#pragma once

#include "host/plex.h"

extern "C" {
// Scalars of the current property call (list length, scratch offsets,
// message level, status word, start of the derivative block).
extern unsigned char MRV_PPMDMN[];
// Real 1: dF/dV of the equation of state at the current volume, the cell
// through which a model hands the derivative to the density-root solvers.
extern unsigned char MRV_ESDPDV[];
}

namespace trv::host {
inline Area ppmdmn_area() { return Area(MRV_PPMDMN); }
inline RealRef esdpdv() { return Area(MRV_ESDPDV).real(1); }

// The words of MRV_PPMDMN read by the property models.
namespace ppmdmn {
inline WordRef real_work_offset() { return ppmdmn_area().word(5); }  // RWK
// The element of the result array where the temperature derivatives start.
inline WordRef derivative_start() { return ppmdmn_area().word(6); }
}  // namespace ppmdmn
}  // namespace trv::host
