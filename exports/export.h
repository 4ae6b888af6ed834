// Marking an exported routine.  The host resolves every routine as
// _TRV_<NAME>, at symbol version N (four times the number of arguments); the
// version script generated from exports/routines.txt assigns the versions and
// keeps every other symbol local.
//
//   extern "C" TRV_EXPORT std::int32_t TRV_ISMISS(const double& x) TRV_SYMBOL(TRV_ISMISS);
#pragma once

#define TRV_EXPORT __attribute__((visibility("default")))
#define TRV_SYMBOL(name) __asm__("_" #name)
