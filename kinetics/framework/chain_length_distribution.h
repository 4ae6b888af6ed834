// The instantaneous chain-length distribution of a polymer and its report.
//
// For a piece of polymer made with the kinetic parameters τ (chain stopping
// by transfer and disproportionation over propagation) and β (stopping by
// combination over propagation), the weight fraction of chains of length n
// is (the Schulz-Flory statistics of radical polymerisation)
//
//   W(n) = n·(τ + β)·[τ + (β/2)·(τ + β)·(n - 1)]·exp(-(τ + β)·n).
//
// A polymer is made of pieces (i, s), i = 1 .. N1 (the sites of a multi-site
// catalyst), s = 1 .. N2 (trays or stages), each with τ, β and a weight.
//
//  - TRV_CSDCALC (24 arguments) evaluates the weight-averaged distribution
//    on a logarithmic grid of chain lengths (or on the user's list), with
//    each first index's contribution beside it;
//  - TRV_CSDPLOT (16 arguments) writes the distribution's heading and plot
//    on the report and, with the summary option 1 or 2, the distribution as
//    linked summary-file records.
#pragma once

#include <cstdint>

#include "exports/export.h"

namespace trv::kinetics {

// State kept between TRV_CSDCALC calls: the real location of the user's
// chain-length list (0 when there is none), set on every call, and the
// distribution type (1: W(n) multiplied by n), set only when argument 10
// leads to a block.
struct CsdState {
  std::int32_t list_location = 0;
  std::int32_t type = 0;
};
extern constinit CsdState csdcalc_state;

}  // namespace trv::kinetics

extern "C" {
TRV_EXPORT void TRV_CSDCALC(void* a1, void* a2, void* a3, void* a4, void* a5, void* a6,
                            const std::int32_t* request, void* a8, void* a9,
                            const std::int32_t& type_label, const double* tau, const double* beta,
                            const double* weight, const double& reference, const double& dpn,
                            const std::int32_t& n1, const std::int32_t& n2, void* a18,
                            const std::int32_t& np, double& dpmax, double* lengths,
                            double* distribution, double* detail, double& weight_sum)
    TRV_SYMBOL(TRV_CSDCALC);
TRV_EXPORT void TRV_CSDPLOT(const std::int32_t& id, void* a2, void* a3, void* a4, void* a5,
                            void* a6, void* a7, void* a8, void* a9, void* a10,
                            const std::int32_t& np, const double* lengths, const double* values,
                            const std::int32_t& columns, const double& factor,
                            const std::int32_t& factor_option) TRV_SYMBOL(TRV_CSDPLOT);
}
