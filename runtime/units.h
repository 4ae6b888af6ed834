// The unit facility the formatter writes records onto.  A host process runs
// with a formatted-output runtime that owns its numbered units (report file,
// history file); this one entry is all the library needs of it: append one
// record of `length` characters to unit `unit`.
#pragma once

#include <cstdint>

#include "host/abi.h"

extern "C" void TRV_CALL RTL_WRITE_RECORD(const std::int32_t& unit, const char* text,
                                          const std::int32_t& length);
