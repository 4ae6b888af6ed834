// The step-growth report: TRV_SGREPT, the host's report entry for one
// step-growth set, and TRV_SGRPT1, the writer it lends its scratch (the
// host may also call the writer directly with the same list).
//
// The report is written in mixed case and keeps its own page breaks (the
// host's page state TBR_RPT): the summary names the polymer, the oligomers,
// the generated reactions and the user's power-law reactions, one line
// each; the details give, per generated reaction, the attacking and
// attacked species and groups with their counts and the rate-constant sets
// assigned to it, per power-law reaction its rate parameters, and the user
// routines of the set with the values handed to them.
#pragma once

#include <cstdint>

#include "exports/export.h"

extern "C" {
// names: IB index of the set's user-routine name area (kinetics, rate
// constants, mass transfer; two words each); ipack, rpack: the set's packed
// data; a4 not read; block: the report block record (words 4 and 5 the
// set's identifier), handed to every page-control call; summary, detail:
// the two options.
TRV_EXPORT void TRV_SGREPT(const std::int32_t& names, std::int32_t* ipack, double* rpack,
                           const void* a4, const std::int32_t* block,
                           const std::int32_t& summary, const std::int32_t& detail)
    TRV_SYMBOL(TRV_SGREPT);

// Arrays are 1-based as described; "from element k" means the array's
// first element is that element of the item.
TRV_EXPORT void TRV_SGRPT1(
    const std::int32_t* set_multipliers,    //  1 multiplier index of each rate-constant set
    const std::int32_t* set_catalysts,      //  2 catalyst component of each set (below 1: none)
    const std::int32_t* set_groups,         //  3 catalyst group of each set, two words
    const std::int32_t* block,              //  4 the report block record
    const std::int32_t* model,              //  5 the model block from word 1: NGEN, the polymer
    const std::int32_t* reactions,          //  6 the packed reaction list from its first entry
    const std::int32_t* component_ids,      //  7 component c at words 2c-1, 2c
    const std::int32_t* group_ids,          //  8 group g at words 2g-1, 2g
    const std::int32_t* descriptions,       //  9 D1..D6 of reaction r at 6r-5 .. 6r
    const std::int32_t* count_rows,         // 10 Q1..Q4 of reaction r at 4r-3 .. 4r
    const std::int32_t& nset,               // 11 number of rate-constant sets
    const std::int32_t* assignment,         // 12 the set assignment from its second element
    const double* set_rates,                // 13 k0, then E, then b of the NSET sets
    const std::int32_t& noligomers,         // 14
    const std::int32_t* oligomers,          // 15 OLGREC positions of the oligomers
    const std::int32_t* olgrec_components,  // 16 OLGREC's component numbers
    const std::int32_t& polymer,            // 17
    const std::int32_t& npl,                // 18 user power-law reactions
    const double* stoic,                    // 19 NCOMP coefficients per reaction
    const double* pl_k0,                    // 20 per power-law reaction
    const double* pl_energy,                // 21 J/kmol
    const double* pl_exponent,              // 22 temperature exponent b
    const std::int32_t* pl_multipliers,     // 23 0: none
    const std::int32_t* names,              // 24 the name area, six words
    const std::int32_t& kin_nint, const std::int32_t* kin_ints,      // 25, 26
    const std::int32_t& kin_nreal, const double* kin_reals,          // 27, 28
    const std::int32_t& rc_nint, const std::int32_t* rc_ints,        // 29, 30
    const std::int32_t& rc_nreal, const double* rc_reals,            // 31, 32
    const std::int32_t& mt_nint, const std::int32_t* mt_ints,        // 33, 34
    const std::int32_t& mt_nreal, const double* mt_reals,            // 35, 36
    const std::int32_t& summary, const std::int32_t& detail,         // 37, 38
    std::int32_t* term_counts,              // 39 scratch: NT(r)
    std::int32_t* terms,                    // 40 scratch: 3 words per term, NCOMP per reaction
    double* term_coefficients,              // 41 scratch: NCOMP per reaction
    const double* pl_tref,                  // 42 at or above RMISS: none
    const double* set_tref)                 // 43
    TRV_SYMBOL(TRV_SGRPT1);
}
