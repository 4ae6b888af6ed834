// The emulsion model's exported routines.
//
//  - TRV_EMUL, the kinetics entry (the 37-argument kinetics list): locates
//    the set, checks for the POLYMERS record, maps each monomer to its
//    segment and the segment's position in the segment list, slices the
//    work arrays and calls the core EMU01;
//  - TRV_EMPACK, the component hook: does a component take part in the set;
//  - TRV_EMCAPK, the attribute hook: does the set supply the rate of an
//    attribute (the live-chain quantities are always quasi-steady and
//    written directly, and with site types the single-site attributes are
//    not the set's);
//  - TRV_ZRXNEM, the after-input hook: completes the monomer-to-segment map;
//  - TRV_EMRXWR, the report writer (the 35-argument report-writer list): the
//    emulsion model writes no reaction-data report.
#pragma once

#include <cstdint>

#include "exports/export.h"
#include "kinetics/framework/call_frame.h"

extern "C" TRV_EXPORT void TRV_EMUL(TRV_KINETICS_PARAMS) TRV_SYMBOL(TRV_EMUL);
extern "C" TRV_EXPORT void TRV_EMPACK(const std::int32_t& k, const std::int32_t& r,
                                      const std::int32_t& component, std::int32_t& flag)
    TRV_SYMBOL(TRV_EMPACK);
extern "C" TRV_EXPORT void TRV_EMCAPK(const std::int32_t& k, const std::int32_t& r,
                                      const std::int32_t& a, const std::int32_t& unused,
                                      const std::int32_t& component,
                                      const std::int32_t& attribute, std::int32_t& flag)
    TRV_SYMBOL(TRV_EMCAPK);
extern "C" TRV_EXPORT void TRV_ZRXNEM(std::int32_t* ipack, const double* rpack)
    TRV_SYMBOL(TRV_ZRXNEM);
extern "C" TRV_EXPORT void TRV_EMRXWR(TRV_REPORT_WRITER_PARAMS) TRV_SYMBOL(TRV_EMRXWR);
