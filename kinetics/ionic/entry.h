// The ionic model's exported routines: the kinetics entry, the component,
// attribute and after-input hooks and the report writer.
#pragma once

#include <cstdint>

#include "exports/export.h"
#include "kinetics/framework/call_frame.h"

extern "C" {
TRV_EXPORT void TRV_IONI(TRV_KINETICS_PARAMS) TRV_SYMBOL(TRV_IONI);
TRV_EXPORT void TRV_IOPACK(const std::int32_t& k, const std::int32_t& r, const std::int32_t& component,
                           std::int32_t& flag) TRV_SYMBOL(TRV_IOPACK);
TRV_EXPORT void TRV_IOCAPK(const std::int32_t& k, const std::int32_t& r, const std::int32_t& a,
                           const std::int32_t& unused, const std::int32_t& component,
                           const std::int32_t& attribute, std::int32_t& flag) TRV_SYMBOL(TRV_IOCAPK);
TRV_EXPORT void TRV_ZRXNIO(std::int32_t* ipack, const double* rpack) TRV_SYMBOL(TRV_ZRXNIO);
TRV_EXPORT void TRV_IORXWR(TRV_REPORT_WRITER_PARAMS) TRV_SYMBOL(TRV_IORXWR);
}
