// The Ziegler-Natta model's exported routines.
//
//  - TRV_ZNAT, the kinetics entry (the 37-argument kinetics list): locates
//    the set, checks for the POLYMERS record, reads the species counts,
//    slices the work arrays, maps the monomers and the TDB segments to
//    their positions in the segment list, copies each catalyst's site
//    parameter and calls the driver ZNA01;
//  - TRV_ZNPACK, TRV_ZNCAPK, TRV_ZRXNZN: the component, attribute and
//    after-input hooks;
//  - TRV_ZNRXWR, the reaction-data report.
#pragma once

#include "exports/export.h"
#include "kinetics/framework/call_frame.h"
#include "kinetics/zieglernatta/species.h"

extern "C" TRV_EXPORT void TRV_ZNAT(TRV_KINETICS_PARAMS) TRV_SYMBOL(TRV_ZNAT);

// The hooks: the component hook (takes the component part in the set?),
// the attribute hook (does the set supply the attribute's rate?), and the
// after-input hook that completes the monomer-to-segment map.
extern "C" TRV_EXPORT void TRV_ZNPACK(const std::int32_t& k, const std::int32_t& r,
                                      const std::int32_t& component, std::int32_t& flag)
    TRV_SYMBOL(TRV_ZNPACK);
extern "C" TRV_EXPORT void TRV_ZNCAPK(const std::int32_t& k, const std::int32_t& r,
                                      const std::int32_t& a, const std::int32_t& unused,
                                      const std::int32_t& component, const std::int32_t& attribute,
                                      std::int32_t& flag) TRV_SYMBOL(TRV_ZNCAPK);
extern "C" TRV_EXPORT void TRV_ZRXNZN(std::int32_t* ipack, const double* rpack) TRV_SYMBOL(TRV_ZRXNZN);

// The reaction-data report (the 35-argument report-writer list).
extern "C" TRV_EXPORT void TRV_ZNRXWR(TRV_REPORT_WRITER_PARAMS) TRV_SYMBOL(TRV_ZNRXWR);

namespace trv::zieglernatta {

// State kept between calls: the site parameter of each catalyst of the last
// set with site-forming reagents (potential sites per kg of catalyst).
struct EntryState {
  double site_parameters[kMaxCatalysts] = {};
};
extern constinit EntryState znat_state;

// The report's species list (component numbers by ZNSPEC position), kept
// for the call only.  A set with more species writes no rows.
inline constexpr i32 kReportSpecies = 1024;
struct ReportState {
  i32 species[kReportSpecies] = {};
};
extern constinit ReportState znrxwr_state;

}  // namespace trv::zieglernatta
