// Test-only console program: loads the DLLs named on its command line by their bare names, the
// way the system or a library does on a program's behalf.
//
//   load_probe [--restrict] NAME...
//
// With --restrict the search is first restricted as Setup.exe restricts it at its start. Shows
// that a DLL planted beside a program is found without the restriction, and not with it. Run
// without names it loads nothing itself: it imports the same system DLLs as Setup.exe, so the
// planted DLLs it still gets are those the loader resolves before any program code runs.
#include <windows.h>
// After windows.h, which they build on.
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>

#include "platform/win32/dll_search.h"

namespace {

// Never called: referencing one function of each DLL that Setup.exe imports gives this program
// the same import list.
[[maybe_unused]] void* const kSetupImports[] = {
    reinterpret_cast<void*>(&RegCloseKey),    reinterpret_cast<void*>(&InitCommonControlsEx),
    reinterpret_cast<void*>(&GetStockObject), reinterpret_cast<void*>(&CoInitialize),
    reinterpret_cast<void*>(&ShellExecuteW),  reinterpret_cast<void*>(&MessageBeep),
};

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  if (argc > 1 && std::strcmp(argv[1], "--restrict") == 0) {
    if (!setup::win32::RestrictDllSearch()) std::printf("restriction not available\n");
    first = 2;
  }
  for (int i = first; i < argc; ++i) {
    const HMODULE module = LoadLibraryA(argv[i]);
    std::printf("%s: %s\n", argv[i], module ? "loaded" : "not loaded");
  }
  std::printf("imports %p\n", static_cast<const void*>(kSetupImports));
  return 0;
}
