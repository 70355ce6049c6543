// What the Windows renderer knows about the forms it shows: the window of every form and
// control and the reverse, the timers by their SetTimer id, and the caches of fonts and
// brushes. Shared by the files of the renderer only.
#pragma once

#include <windows.h>
// commctrl.h needs the types of windows.h first.
#include <commctrl.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win32/ui/gdi_cache.h"
#include "ui/control.h"

namespace setup::ui {
class Timer;
}

namespace setup::win32 {

// The window class of forms, containers and the controls we paint ourselves.
inline constexpr wchar_t kWindowClass[] = L"SetupWindow";

// One window of a control or form.
struct ControlWindow {
  HWND hwnd = nullptr;
  // What the window shows of a list, so a change of the selection alone does not refill it.
  std::vector<std::string> items;
  std::vector<HTREEITEM> treeItems;
  // The percentage a gauge shows, so a step that does not change it costs nothing.
  int shownPercent = -1;
};

struct UiState {
  HINSTANCE instance = nullptr;
  HWND timerWindow = nullptr;  // receives WM_TIMER of every form's timers
  std::unordered_map<const ui::Control*, ControlWindow> windows;
  std::unordered_map<HWND, ui::Control*> controls;
  std::map<UINT_PTR, ui::Timer*> timers;  // by SetTimer id
  std::unordered_map<const ui::Timer*, UINT_PTR> timerIds;
  UINT_PTR nextTimerId = 1;
  int nextControlId = 1000;
  // Set while the renderer itself changes windows: notifications then come from us, not the user.
  int syncing = 0;
  // The control that last had the keyboard focus; where the focus goes when its window is
  // hidden or disabled under it.
  ui::Control* lastFocus = nullptr;
  // The control whose window is being created, for WM_MEASUREITEM sent from inside CreateWindow.
  ui::Control* creating = nullptr;
  GdiCache gdi;
  // The desktop of all monitors, asked once: under Wine every question about the monitors
  // checks with the server whether they changed. Forgotten when the display changes.
  std::optional<RECT> screen;

  HWND WindowOf(const ui::Control& control) const {
    const auto it = windows.find(&control);
    return it == windows.end() ? nullptr : it->second.hwnd;
  }
  ui::Control* ControlOf(HWND hwnd) const {
    const auto it = controls.find(hwnd);
    return it == controls.end() ? nullptr : it->second;
  }
};

// Holds UiState::syncing up while the renderer changes windows.
class Syncing {
 public:
  explicit Syncing(UiState& state) : state_(state) { ++state_.syncing; }
  ~Syncing() { --state_.syncing; }
  Syncing(const Syncing&) = delete;
  Syncing& operator=(const Syncing&) = delete;

 private:
  UiState& state_;
};

// control_windows.cpp: the windows of the controls.
// True for the kinds that get a window of our own class and may hold other controls.
bool IsContainer(ui::ControlKind kind);
// Creates the windows of `control`'s children (recursively) inside `control`'s window.
void CreateChildWindows(UiState& state, ui::Control& control);
// The window style of a form with its border and title-bar buttons.
DWORD FormStyle(const ui::Form& form);
DWORD FormExStyle(const ui::Form& form);
// Brings the window of `control` in line with what changed.
void SyncControl(UiState& state, ui::Control& control, Change change);
// Places `control`'s window at its bounds, relative to the window that hosts it.
void PlaceControl(UiState& state, const ui::Control& control);
// Shows or hides `control`'s window as its visible flag and its notebook say.
void ShowControl(UiState& state, const ui::Control& control);

// window_proc.cpp: the window procedure of our own class.
LRESULT CALLBACK SetupWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Passed to CreateWindowEx so the procedure knows its renderer and control from the first
// message on.
struct CreateParams {
  UiState* state;
  ui::Control* control;
};

// painting.cpp: the controls we draw ourselves.
void PaintOwnControl(UiState& state, ui::Control& control, HDC dc, const RECT& rect);
// Draws a label (an owner-drawn STATIC) into `dc`.
void PaintLabel(UiState& state, ui::Control& label, HDC dc, const RECT& rect);
// Fills `rect` of `dc` (in `control`'s coordinates) with what lies behind `control`: the colour
// of its host, or the painting of its form.
void PaintBackground(UiState& state, const ui::Control& control, HDC dc, const RECT& rect);
// The colour a control's background shows: its own, or its host's, or the system's.
COLORREF BackgroundColour(const ui::Control& control);
COLORREF TextColour(const ui::Control& control);

// keyboard.cpp: what the dialog manager would do, over the framework's controls.
// Handles Tab, Enter on a button and accelerator letters; true when the message was used.
bool HandleKeyboard(UiState& state, const MSG& message);
// Moves the focus to a usable control of `form` when the focused window went away.
void RepairFocus(UiState& state);
// Gives the focus to the form's focused control, or to its first usable control.
void FocusForm(UiState& state, ui::Form& form);
// Acts on a click of a button or check box window, as the user's click.
void ClickControl(UiState& state, ui::Control& control);

}  // namespace setup::win32
