// Marking an exported routine.  The host resolves every routine as
// _TRV_<NAME> and as _TRV_<NAME>@N, N being four times the number of
// arguments.  On ELF the version script generated from exports/routines.txt
// assigns the symbol version N and keeps every other symbol local; on 32-bit
// Windows the routine is __stdcall, so the compiler's own decoration is
// TRV_<NAME>@N, and the module-definition file generated from the same table
// exports it under both names.
//
//   extern "C" TRV_EXPORT std::int32_t TRV_ISMISS(const double& x) TRV_SYMBOL(TRV_ISMISS);
//   extern "C" TRV_EXPORT_AREA std::int32_t TRV_CRXNEM[216] TRV_SYMBOL(TRV_CRXNEM);
#pragma once

#include "host/abi.h"

#if defined(_WIN32)
#define TRV_EXPORT TRV_CALL
#define TRV_EXPORT_AREA
#define TRV_SYMBOL(name)
#else
#define TRV_EXPORT __attribute__((visibility("default")))
#define TRV_EXPORT_AREA __attribute__((visibility("default")))
#define TRV_SYMBOL(name) __asm__("_" #name)
#endif
