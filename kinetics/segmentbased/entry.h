// The segment-based model's exported routines.
//
//  - TRV_SEGBA, the kinetics entry (48 arguments): reads the work-offset
//    table and the reference temperature, and calls the driver SBPOWL;
//  - TRV_ZRXNSB, the after-input check: every STOIC reaction has a reactant
//    and a product, the RATE-CON and POWLAW-EXP reaction numbers are those of
//    STOIC reactions, and every reaction keeps mass;
//  - TRV_SBPACK, the component hook: every component but a segment takes
//    part in a segment-based set;
//  - TRV_SBRXWR, the reaction-data report (the 37-argument report-writer
//    list).
// The model has no attribute hook.
#pragma once

#include <cstdint>

#include "exports/export.h"
#include "kinetics/framework/call_frame.h"
#include "kinetics/segmentbased/call_frame.h"

extern "C" TRV_EXPORT void TRV_SEGBA(TRV_SEGBA_PARAMS) TRV_SYMBOL(TRV_SEGBA);
extern "C" TRV_EXPORT void TRV_ZRXNSB(std::int32_t* ipack, const double* rpack)
    TRV_SYMBOL(TRV_ZRXNSB);
extern "C" TRV_EXPORT void TRV_SBPACK(const std::int32_t& k, const std::int32_t& r,
                                      const std::int32_t& component, std::int32_t& flag)
    TRV_SYMBOL(TRV_SBPACK);
extern "C" TRV_EXPORT void TRV_SBRXWR(TRV_REPORT_WRITER37_PARAMS) TRV_SYMBOL(TRV_SBRXWR);

namespace trv::segmentbased {

// The mass-balance settings of the after-input check, kept from the last
// call that found a settings block.
struct CheckState {
  std::int32_t level = 0;
  double tolerance = 0.0;
};
extern constinit CheckState zrxnsb_state;

}  // namespace trv::segmentbased
