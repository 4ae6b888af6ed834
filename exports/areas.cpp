// The areas the library exports.  Each is zero when the library is loaded.
#include <cstdint>

#include "kinetics/framework/layout_tables.h"

// The emulsion layout table, filled by TRV_MLCIPP.
constinit std::int32_t TRV_CRXNEM[trv::kinetics::em::kWords] = {};
