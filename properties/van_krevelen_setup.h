// Van Krevelen parameter set-ups.
//
// Before properties are evaluated the host hands each set-up the parameter
// arrays of one family (densities, formation energies, heat capacities,
// transition temperatures, the melt-viscosity temperature parameter), indexed
// by component number.  Each completes them in place for the components of
// the POLYMERS record:
//   - a segment keeps the value given; else it is estimated from its van
//     Krevelen group contributions (Van Krevelen, Properties of Polymers);
//     else it is reported; missing secondary coefficients get defaults;
//   - a polymer or oligomer takes its mole-basis value from the mass-basis
//     value when given, keeps a mole-basis value given alone, and otherwise
//     is reported, but only when some segment also lacked the parameter: with
//     every segment complete the property routines average the segments.
// Without a POLYMERS record nothing changes and nothing is said.
#pragma once

#include <cstdint>

#include "exports/export.h"

extern "C" {
// (MW, DNLVKM, DNCVKM, DNGVKM, DNLVK, DNCVK, DNGVK, VW, IDS)
TRV_EXPORT void TRV_VLP01I(const double* mw, const double* dnlvkm, const double* dncvkm,
                           const double* dngvkm, double* dnlvk, double* dncvk, double* dngvk,
                           const double* vw, const std::int32_t* ids) TRV_SYMBOL(TRV_VLP01I);
// As TRV_VLP01I with the Tait coefficients VLTAIT before IDS.
TRV_EXPORT void TRV_VLP02I(const double* mw, const double* dnlvkm, const double* dncvkm,
                           const double* dngvkm, double* dnlvk, double* dncvk, double* dngvk,
                           const double* vw, const double* vltait, const std::int32_t* ids)
    TRV_SYMBOL(TRV_VLP02I);
// (MW, DHFVKM, DHCONM, DHSUBM, DHFVK, DHCON, DHSUB, oligomer DHF, IDS)
TRV_EXPORT void TRV_HLP01I(const double* mw, const double* dhfvkm, const double* dhconm,
                           const double* dhsubm, double* dhfvk, double* dhcon, double* dhsub,
                           const double* oligomer_dhf, const std::int32_t* ids)
    TRV_SYMBOL(TRV_HLP01I);
// (MW, DGFVKM, DGCONM, DGSUBM, DGFVK, DGCON, DGSUB, oligomer DGF, IDS)
TRV_EXPORT void TRV_GLP01I(const double* mw, const double* dgfvkm, const double* dgconm,
                           const double* dgsubm, double* dgfvk, double* dgcon, double* dgsub,
                           const double* oligomer_dgf, const std::int32_t* ids)
    TRV_SYMBOL(TRV_GLP01I);
// (MW, DGFVKM, DGCONM, DGSUBM, DGFVK, DHFVK, DHFVKM, DGCON, DGSUB,
//  oligomer DGF, IDS, oligomer DHF)
TRV_EXPORT void TRV_ESP01I(const double* mw, const double* dgfvkm, const double* dgconm,
                           const double* dgsubm, double* dgfvk, double* dhfvk,
                           const double* dhfvkm, double* dgcon, double* dgsub,
                           const double* oligomer_dgf, const std::int32_t* ids,
                           const double* oligomer_dhf) TRV_SYMBOL(TRV_ESP01I);
// (MW, CPLVKM, CPCVKM, CPLVK, CPCVK, IDS)
TRV_EXPORT void TRV_CPP01I(const double* mw, const double* cplvkm, const double* cpcvkm,
                           double* cplvk, double* cpcvk, const std::int32_t* ids)
    TRV_SYMBOL(TRV_CPP01I);
// (TMVK, IDS), (TGVK, IDS), (HMUVK, IDS)
TRV_EXPORT void TRV_TM001I(double* tmvk, const std::int32_t* ids) TRV_SYMBOL(TRV_TM001I);
TRV_EXPORT void TRV_TG001I(double* tgvk, const std::int32_t* ids) TRV_SYMBOL(TRV_TG001I);
TRV_EXPORT void TRV_HMU01I(double* hmuvk, const std::int32_t* ids) TRV_SYMBOL(TRV_HMU01I);
}
