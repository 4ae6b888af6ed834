// The library's entry point on Windows.  The loader calls it when a process
// attaches or detaches the library and, unless told otherwise, for every
// thread the process starts and ends: the library keeps no per-thread state,
// so on process attach it turns those notices off, and does nothing else.
// (Elsewhere the library has no entry point at all.)
#if defined(_WIN32)
#include <windows.h>

extern "C" BOOL WINAPI trv_dll_entry(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(module);
  return TRUE;
}
#endif
