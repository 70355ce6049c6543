#include "platform/win32/dll_search.h"

#include <windows.h>

namespace setup::win32 {

namespace {

#ifndef LOAD_LIBRARY_SEARCH_SYSTEM32
constexpr DWORD LOAD_LIBRARY_SEARCH_SYSTEM32 = 0x00000800;
#endif

using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
using SetDllDirectoryWFn = BOOL(WINAPI*)(LPCWSTR);

// GetProcAddress returns a generic function pointer; the cast to the real signature goes
// through void* to say that this is deliberate.
template <class Fn>
Fn Lookup(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

bool RestrictDllSearch() {
  // kernel32 is in every process before the program's first instruction; asking for its handle
  // loads nothing.
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (!kernel) return false;
  if (auto setDefault = Lookup<SetDefaultDllDirectoriesFn>(kernel, "SetDefaultDllDirectories")) {
    if (setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) return true;
  }
  if (auto setDirectory = Lookup<SetDllDirectoryWFn>(kernel, "SetDllDirectoryW")) {
    return setDirectory(L"") != 0;
  }
  return false;
}

}  // namespace setup::win32
