// vantry: the host's user-routine library.  It owns the free-radical layout
// table, which this library fills and the host packs reaction data by.
#pragma once

#include "host/plex.h"

extern "C" {
extern std::int32_t VNT_CRXNFR[];
}
