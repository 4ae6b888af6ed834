/*
 * Adapts the inline tests to host calls, converting each bool to a host logical.
 */
#include "components/missing_values.h"

std::int32_t TRV_ISMISS(const double& x) { return trv::host::logical(trv::is_missing(x)); }
std::int32_t TRV_ISVALU(const double& x) { return trv::host::logical(trv::is_valid(x)); }
