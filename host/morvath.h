// morvath: the host's base property-model library.
#pragma once

#include "host/plex.h"

extern "C" {
// Scalars of the current property call (list length, scratch offsets,
// message level, status word, start of the derivative block).
extern unsigned char MRV_PPMDMN[];
}

namespace trv::host {
inline Area ppmdmn_area() { return Area(MRV_PPMDMN); }
}  // namespace trv::host
