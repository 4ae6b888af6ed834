// The step-growth model's exported routines:
//  - TRV_ZRXNSG, the input translation: turns a packed step-growth reaction
//    paragraph into its model block (model_block.h);
//  - TRV_STEPG, the kinetics entry (49 arguments, call_frame.h): component,
//    oligomer, segment-flow, moment and polymer rates of one set, added to
//    the caller's arrays;
//  - TRV_SGPACK, the component hook (set identifier first): whether a
//    component takes part in the set;
//  - TRV_SGCAPK, the attribute hook: whether the set supplies the rate of
//    a component's attribute.
#pragma once

#include <cstdint>

#include "exports/export.h"
#include "kinetics/stepgrowth/call_frame.h"

extern "C" {
// ipack, rpack: the paragraph's packed data (the user power-law entries are
// reordered in place); a3 not read; id: the paragraph identifier (two
// 4-character words).
TRV_EXPORT void TRV_ZRXNSG(std::int32_t* ipack, double* rpack, const std::int32_t* a3,
                           const std::int32_t* id) TRV_SYMBOL(TRV_ZRXNSG);

TRV_EXPORT void TRV_STEPG(TRV_STEPG_PARAMS) TRV_SYMBOL(TRV_STEPG);

// id: the set identifier (two 4-character words); k, r: IPACK(j) = IB(k + j),
// RPACK(j) = B(r + j); flag set to 1 only.
TRV_EXPORT void TRV_SGPACK(const std::int32_t* id, const std::int32_t& k, const std::int32_t& r,
                           const std::int32_t& component, std::int32_t& flag) TRV_SYMBOL(TRV_SGPACK);
// a: handed to CVK_CAID; flag 1 when the set supplies the attribute's rate, else 0.
TRV_EXPORT void TRV_SGCAPK(const std::int32_t* id, const std::int32_t& a2, const std::int32_t& a3,
                           const std::int32_t& a, const std::int32_t& a5, const std::int32_t& component,
                           const std::int32_t& attribute, std::int32_t& flag) TRV_SYMBOL(TRV_SGCAPK);
}
