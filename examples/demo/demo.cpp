// DEMO.EXE: the application of the demo medium. One window with the greeting of its library
// (DEMOLIB.DLL, which the installation puts into the Windows directory) and two buttons: the
// readme beside the program, and the end.
#include <windows.h>

// Needs the types of windows.h before it.
#include <shellapi.h>

#include <string>

#include "demolib.h"

namespace {

// Control ids of the two buttons, which WM_COMMAND tells apart by LOWORD(wParam); the static
// labels use 0.
constexpr int kReadmeButton = 101;
constexpr int kCloseButton = 102;

// The folder of the running program, with a trailing backslash.
std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  // With a null module this gives the running executable's path; `length` counts the characters
  // written, at most MAX_PATH. When the path has no separator, find_last_of gives npos, and npos +
  // 1 wraps to 0, so the result is empty.
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

HWND AddChild(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y,
              int w, int h, int id) {
  // The child's id travels in the HMENU parameter. Each child is then given the stock GUI font
  // instead of the default system font.
  HWND child = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
  return child;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      // The greeting and the version both come from the library, so the window shows what the
      // loaded DLL reports.
      const std::wstring version = std::wstring(L"DEMOLIB.DLL, Version ") + DemoLibVersion();
      AddChild(window, L"STATIC", DemoGreeting(), 0, 16, 16, 368, 80, 0);
      AddChild(window, L"STATIC", version.c_str(), 0, 16, 100, 368, 20, 0);
      AddChild(window, L"BUTTON", L"&Liesmich anzeigen", BS_PUSHBUTTON, 16, 136, 160, 28,
               kReadmeButton);
      AddChild(window, L"BUTTON", L"&Beenden", BS_DEFPUSHBUTTON, 224, 136, 160, 28, kCloseButton);
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kReadmeButton) {
        const std::wstring folder = ProgramFolder();
        const std::wstring readme = folder + L"Liesmich.txt";
        // Opens the readme with its associated program, with the program folder as the working
        // folder; the result is not checked.
        ShellExecuteW(window, L"open", readme.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
      } else if (LOWORD(wParam) == kCloseButton) {
        // Destroying the window sends WM_DESTROY, whose quit message ends the loop in WinMain.
        DestroyWindow(window);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  WNDCLASSW cls{};
  cls.lpfnWndProc = WindowProc;
  cls.hInstance = instance;
  cls.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  // A system colour index plus one is the Windows convention for using that colour as the class
  // brush.
  cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  cls.lpszClassName = L"DemoWindow";
  if (!RegisterClassW(&cls)) return 1;

  // The client area is 400 by 180; AdjustWindowRect enlarges it to the outer size for the same
  // style passed below.
  RECT frame{0, 0, 400, 180};
  AdjustWindowRect(&frame, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, FALSE);
  HWND window = CreateWindowExW(0, cls.lpszClassName, L"Demo",
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, showCommand);
  UpdateWindow(window);

  MSG message;
  // GetMessageW returns 0 for WM_QUIT and -1 on error, and both end the loop. IsDialogMessageW
  // gives the buttons keyboard handling: Tab moves between them and Enter presses the default
  // button.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
