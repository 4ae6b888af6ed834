// jorlan: the host's property execution library.  JRL_KBASE word 1 is the
// calculation basis its property routines (and so its flash) work on.
#pragma once

#include "host/plex.h"

extern "C" {
TRV_HOST_AREA extern unsigned char JRL_KBASE[];
}

namespace trv::host {
inline Area kbase_area() { return Area(JRL_KBASE); }
}  // namespace trv::host
