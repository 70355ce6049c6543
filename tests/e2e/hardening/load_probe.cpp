// Test-only console program: loads the DLLs named on its command line by their bare names, the
// way the system or a library does on a program's behalf.
//
//   load_probe [--restrict] [--window] NAME...
//
// With --restrict the search is first restricted as Setup.exe restricts it at its start. Shows
// that a DLL planted beside a program is found without the restriction, and not with it. Run
// without names it loads nothing itself: it imports the same system DLLs as Setup.exe, so the
// planted DLLs it still gets are those the loader resolves before any program code runs.
// --window then shows and paints a window with common controls, as every program with a window
// does: what is loaded then comes from the system's own DLLs loading theirs, on their own.
// The last line, "imports ...", says the program ran to its end.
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

// A window with the kinds of controls Setup's pages show (a button, a progress bar, a text with
// a scroll bar), shown and painted, then closed.
void ShowWindowBriefly() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  HWND window = CreateWindowExW(0, L"STATIC", L"load_probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE, 10, 10, 80, 24, window, nullptr,
                  nullptr, nullptr);
  CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, 10, 50, 200, 20, window,
                  nullptr, nullptr, nullptr);
  CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8",
                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 10, 80, 200, 60,
                  window, nullptr, nullptr, nullptr);
  UpdateWindow(window);
  const DWORD start = GetTickCount();
  MSG message;
  while (GetTickCount() - start < 500) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(20);
  }
  DestroyWindow(window);
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  if (first < argc && std::strcmp(argv[first], "--restrict") == 0) {
    if (!setup::win32::RestrictDllSearch()) std::printf("restriction not available\n");
    ++first;
  }
  if (first < argc && std::strcmp(argv[first], "--window") == 0) {
    ShowWindowBriefly();
    ++first;
  }
  for (int i = first; i < argc; ++i) {
    const HMODULE module = LoadLibraryA(argv[i]);
    std::printf("%s: %s\n", argv[i], module ? "loaded" : "not loaded");
  }
  std::printf("imports %p\n", static_cast<const void*>(kSetupImports));
  return 0;
}
