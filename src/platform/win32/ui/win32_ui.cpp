#include "platform/win32/ui/win32_ui.h"

#include <windows.h>
// commctrl.h needs the types of windows.h first.
#include <commctrl.h>

#include "platform/win32/ui/folder_browser.h"
#include "platform/win32/ui/german_message_box.h"
#include "platform/win32/ui/ui_state.h"
#include "platform/win32/wide_text.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace setup::win32 {

namespace {

void RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  // Redrawn whole on every size change: the main window's gradient stretches with the window.
  cls.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  cls.lpfnWndProc = SetupWindowProc;
  cls.cbWndExtra = sizeof(LONG_PTR);  // the control the window shows
  cls.hInstance = instance;
  cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The program's own icon when the executable carries one, else the system's.
  cls.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  if (!cls.hIcon) cls.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  cls.lpszClassName = kWindowClass;
  RegisterClassExW(&cls);
}

// The window a form's window belongs to: the first form (the main window), so the wizard and
// the dialogs stay above it and leave the task bar to it.
HWND OwnerFor(const UiState& state, const ui::Form& form) {
  for (ui::Form* other : form.app().Forms()) {
    if (other == &form) return nullptr;
    if (HWND hwnd = state.WindowOf(*other)) return hwnd;
  }
  return nullptr;
}

bool SameBounds(HWND hwnd, const ui::Control& c) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return r.left == c.Left() && r.top == c.Top() && r.right - r.left == c.Width() &&
         r.bottom - r.top == c.Height();
}

}  // namespace

Win32Ui::Win32Ui() : state_(std::make_unique<UiState>()) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  state_->instance = GetModuleHandleW(nullptr);
  RegisterWindowClass(state_->instance);
  CreateParams params{state_.get(), nullptr};
  state_->timerWindow = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        state_->instance, &params);
}

Win32Ui::~Win32Ui() {
  for (const auto& [id, timer] : state_->timers) KillTimer(state_->timerWindow, id);
  if (state_->timerWindow) DestroyWindow(state_->timerWindow);
}

ScreenFacts Win32Ui::Screen() {
  ScreenFacts facts;
  facts.width = GetSystemMetrics(SM_CXSCREEN);
  facts.height = GetSystemMetrics(SM_CYSCREEN);
  RECT work{0, 0, facts.width, facts.height};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  facts.workAreaBottom = work.bottom;
  HDC screen = GetDC(nullptr);
  facts.colourDepth = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  facts.pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return facts;
}

FrameExtent Win32Ui::Frame(const ui::Form& form) {
  RECT r{0, 0, 0, 0};
  AdjustWindowRectEx(&r, FormStyle(form), FALSE, FormExStyle(form));
  return {r.right - r.left, r.bottom - r.top};
}

namespace {

// A dialog belongs to its form only while that form is on the screen; otherwise to the window
// the user works in, if it is ours and on the screen; otherwise to no window (and holds off the
// whole program). The unattended wizard lies off the screen at left 8000, and a box that a
// system centres over its owner would lie there too, out of the user's sight.
bool OnScreen(HWND hwnd) {
  return hwnd && IsWindowVisible(hwnd) && MonitorFromWindow(hwnd, MONITOR_DEFAULTTONULL);
}

// Whether a shown window has a part on the desktop, which may reach beyond the primary screen
// (Windows 98 and 2000 onwards report its bounds).
bool ShowsOnDesktop(UiState& state, HWND hwnd) {
  if (!IsWindowVisible(hwnd)) return false;
  if (!state.screen) {
    RECT desktop{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (width > 0 && height > 0) {
      desktop.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
      desktop.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
      desktop.right = desktop.left + width;
      desktop.bottom = desktop.top + height;
    }
    state.screen = desktop;
  }
  RECT window;
  RECT common;
  return !GetWindowRect(hwnd, &window) || IntersectRect(&common, &window, &*state.screen);
}

HWND DialogOwner(const UiState& state, const ui::Form* form) {
  HWND owner = form ? state.WindowOf(*form) : nullptr;
  if (OnScreen(owner)) return owner;
  HWND active = GetActiveWindow();
  return state.ControlOf(active) && OnScreen(active) ? active : nullptr;
}

}  // namespace

MessageResult Win32Ui::ShowMessageBox(const MessageBoxRequest& box) {
  const MessageResult answer = ShowGermanMessageBox(DialogOwner(*state_, box.owner), box);
  RepairFocus(*state_);
  return answer;
}

std::optional<std::string> Win32Ui::BrowseForFolder(const FolderBrowseRequest& browse) {
  auto chosen = BrowseForDirectory(DialogOwner(*state_, browse.owner), browse.title);
  RepairFocus(*state_);
  return chosen;
}

void Win32Ui::FormCreated(ui::Form& form) {
  UiState& state = *state_;
  Syncing syncing(state);
  CreateParams params{&state, &form};
  HWND hwnd = CreateWindowExW(FormExStyle(form), kWindowClass, Wide(form.Caption()).c_str(),
                              FormStyle(form), form.Left(), form.Top(), form.Width(), form.Height(),
                              OwnerFor(state, form), nullptr, state.instance, &params);
  if (!hwnd) return;
  state.windows[&form].hwnd = hwnd;
  state.controls[hwnd] = &form;
  if (!form.Enabled()) EnableWindow(hwnd, FALSE);
  CreateChildWindows(state, form);
}

void Win32Ui::FormDestroyed(ui::Form& form) {
  UiState& state = *state_;
  HWND hwnd = state.WindowOf(form);
  if (state.lastFocus && &state.lastFocus->form() == &form) state.lastFocus = nullptr;
  // Every control of the form goes with it; their windows go with the form's window.
  for (auto it = state.windows.begin(); it != state.windows.end();) {
    if (&const_cast<ui::Control*>(it->first)->form() == &form) {
      state.controls.erase(it->second.hwnd);
      it = state.windows.erase(it);
    } else {
      ++it;
    }
  }
  if (hwnd) {
    Syncing syncing(state);
    DestroyWindow(hwnd);
  }
}

void Win32Ui::FormChanged(ui::Form& form, Change change) {
  UiState& state = *state_;
  HWND hwnd = state.WindowOf(form);
  if (!hwnd) return;
  Syncing syncing(state);
  switch (change) {
    case Change::kText:
      SetWindowTextW(hwnd, Wide(form.Caption()).c_str());
      break;
    case Change::kBounds:
      if (!SameBounds(hwnd, form)) {
        SetWindowPos(hwnd, nullptr, form.Left(), form.Top(), form.Width(), form.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
      break;
    case Change::kVisible:
      if (form.Visible() && form.statusWindow) {
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
      } else if (form.Visible()) {
        ShowWindow(hwnd, SW_SHOW);
        SetForegroundWindow(hwnd);
        FocusForm(state, form);
      } else {
        ShowWindow(hwnd, SW_HIDE);
      }
      break;
    case Change::kEnabled:
      EnableWindow(hwnd, form.Enabled() ? TRUE : FALSE);
      break;
    case Change::kFocus:
      if (form.Visible() && GetActiveWindow() == hwnd) FocusForm(state, form);
      break;
    case Change::kValue:
      break;
  }
}

void Win32Ui::ControlChanged(ui::Control& control, Change change) {
  SyncControl(*state_, control, change);
}

void Win32Ui::TimerChanged(ui::Timer& timer) {
  UiState& state = *state_;
  const auto known = state.timerIds.find(&timer);
  if (timer.Enabled() && timer.Interval() > 0) {
    // Setting an existing timer again starts its interval anew, as the framework expects.
    const UINT_PTR id = known != state.timerIds.end() ? known->second : state.nextTimerId++;
    state.timerIds[&timer] = id;
    state.timers[id] = &timer;
    SetTimer(state.timerWindow, id, timer.Interval(), nullptr);
  } else if (known != state.timerIds.end()) {
    KillTimer(state.timerWindow, known->second);
    state.timers.erase(known->second);
    state.timerIds.erase(known);
  }
}

void Win32Ui::RunUntil(const std::function<bool()>& done) {
  MSG message;
  while (!done()) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0 || got == -1) {
      // Nobody in the program asks to quit; a quit request comes from outside, and every way
      // out of the program ends with exit code 0.
      ExitProcess(0);
    }
    if (!HandleKeyboard(*state_, message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    RepairFocus(*state_);
  }
}

void Win32Ui::Repaint(ui::Form& form) {
  // Every change of a control invalidates what it covers, so painting what is invalid, now,
  // brings the whole form up to date. Invalidating the whole form as well would paint every
  // control again: the copy step repaints once per installed file, and under Wine each control
  // painted costs a handful of round trips to the server. A form that is hidden or lies wholly
  // off the screen (the wizard of an unattended run) shows nothing however it is painted; what
  // is invalid stays so and is painted when the program next waits for input.
  HWND hwnd = state_->WindowOf(form);
  if (hwnd && ShowsOnDesktop(*state_, hwnd)) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  // A status window is watched while the run goes on without waiting for input. Answering
  // what other programs send it meanwhile (its texts, for a screen reader or a test) keeps it
  // from counting as hung, which would have Windows grey it out; nothing posted is taken, so
  // no timer or input of the program runs from here.
  if (hwnd && form.statusWindow) {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

}  // namespace setup::win32
