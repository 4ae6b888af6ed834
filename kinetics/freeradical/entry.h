// The free-radical model's exported routines.
//
//  - TRV_FRAD, the kinetics entry (the 37-argument kinetics list): locates
//    the set, checks for the POLYMERS record, maps each monomer to the
//    position of its segment in the segment list, slices the work arrays
//    and calls the driver FRA01;
//  - TRV_FRPACK, the component hook: does a component take part in the set;
//  - TRV_FRCAPK, the attribute hook: does the set supply the rate of an
//    attribute (live attributes solved algebraically and, with site types,
//    the single-site attributes are not the set's);
//  - TRV_ZRXNFR, the after-input hook: completes the monomer-to-segment map;
//  - TRV_FRRXWR, the report writer (the 35-argument report-writer list):
//    the set's reaction-data block on the report unit.
#pragma once

#include <cstdint>

#include "exports/export.h"
#include "kinetics/framework/call_frame.h"

extern "C" TRV_EXPORT void TRV_FRAD(TRV_KINETICS_PARAMS) TRV_SYMBOL(TRV_FRAD);
extern "C" TRV_EXPORT void TRV_FRPACK(const std::int32_t& k, const std::int32_t& r,
                                      const std::int32_t& component, std::int32_t& flag)
    TRV_SYMBOL(TRV_FRPACK);
extern "C" TRV_EXPORT void TRV_FRCAPK(const std::int32_t& k, const std::int32_t& r,
                                      const std::int32_t& a, const std::int32_t& unused,
                                      const std::int32_t& component,
                                      const std::int32_t& attribute, std::int32_t& flag)
    TRV_SYMBOL(TRV_FRCAPK);
extern "C" TRV_EXPORT void TRV_ZRXNFR(std::int32_t* ipack, const double* rpack)
    TRV_SYMBOL(TRV_ZRXNFR);
extern "C" TRV_EXPORT void TRV_FRRXWR(TRV_REPORT_WRITER_PARAMS) TRV_SYMBOL(TRV_FRRXWR);
