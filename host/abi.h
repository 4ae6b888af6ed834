// How the library and its host call each other.
//
// On 32-bit Windows the host calls the library's routines, and the library
// calls the host's, with the callee popping its arguments (__stdcall; the
// linker decorates the symbol as _NAME@<bytes of arguments>), and reaches
// the host's areas through the executable's import table.  Elsewhere both
// are the platform's C calling convention and plain data symbols.
#pragma once

#if defined(_WIN32) && defined(__i386__)
#define TRV_CALL __attribute__((stdcall))
#define TRV_HOST_AREA __declspec(dllimport)
#else
#define TRV_CALL
#define TRV_HOST_AREA
#endif
