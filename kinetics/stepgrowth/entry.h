// The step-growth input translation: TRV_ZRXNSG turns a packed step-growth
// reaction paragraph into its model block (model_block.h).
#pragma once

#include <cstdint>

#include "exports/export.h"

extern "C" {
// ipack, rpack: the paragraph's packed data (the user power-law entries are
// reordered in place); a3 not read; id: the paragraph identifier (two
// 4-character words).
TRV_EXPORT void TRV_ZRXNSG(std::int32_t* ipack, double* rpack, const std::int32_t* a3,
                           const std::int32_t* id) TRV_SYMBOL(TRV_ZRXNSG);
}
