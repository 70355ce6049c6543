// The windows of the controls: which Windows class and styles each kind of control gets, and
// how a change of the framework's state reaches its window.
#include <windows.h>
// commctrl.h needs the types of windows.h first.
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "platform/win32/ui/ui_state.h"
#include "platform/win32/wide_text.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/form.h"
#include "ui/gauge.h"
#include "ui/lists.h"
#include "ui/text_controls.h"

namespace setup::win32 {

namespace {

// How much room a drop-down list gets below its field.
constexpr int kDropDownRows = 8;

struct WindowKind {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
};

WindowKind KindOf(const ui::Control& c) {
  constexpr DWORD child = WS_CHILD | WS_CLIPSIBLINGS;
  switch (c.kind()) {
    case ui::ControlKind::kButton:
      return {L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON, 0};
    case ui::ControlKind::kBitmapButton: {
      const auto& b = static_cast<const ui::BitmapButton&>(c);
      // A button with only a picture shows the picture; one with a caption keeps its text.
      const DWORD picture = b.glyph() == ui::Glyph::kFolder && b.Caption().empty() ? BS_ICON : 0;
      return {L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON | picture, 0};
    }
    case ui::ControlKind::kCheckBox:
      // Not an automatic check box: the framework holds the checked state and the window shows it.
      return {L"BUTTON", child | WS_TABSTOP | BS_CHECKBOX, 0};
    case ui::ControlKind::kLabel:
      // Drawn by us, so labels can be transparent, coloured and wrapped as the form says; the
      // text is kept in the window all the same, for anybody reading the window.
      return {L"STATIC", child | SS_OWNERDRAW, 0};
    case ui::ControlKind::kEdit:
      return {L"EDIT", child | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ui::ControlKind::kMemo: {
      const auto& m = static_cast<const ui::Memo&>(c);
      DWORD style = child | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL;
      if (m.readOnly) style |= ES_READONLY;
      if (m.scrollBars != ui::ScrollBars::kNone) style |= WS_VSCROLL;
      if (m.scrollBars == ui::ScrollBars::kBoth || !m.wordWrap) style |= ES_AUTOHSCROLL;
      if (m.scrollBars == ui::ScrollBars::kBoth) style |= WS_HSCROLL;
      return {L"EDIT", style, WS_EX_CLIENTEDGE};
    }
    case ui::ControlKind::kListBox:
      return {L"LISTBOX", child | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
              WS_EX_CLIENTEDGE};
    case ui::ControlKind::kComboBox: {
      const auto& b = static_cast<const ui::ComboBox&>(c);
      DWORD style = child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
      if (b.style == ui::ComboStyle::kOwnerDrawFixed) style |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
      return {L"COMBOBOX", style, 0};
    }
    case ui::ControlKind::kTreeView: {
      const auto& t = static_cast<const ui::TreeView&>(c);
      // The step list is flat: without lines at the root its entries start at the left edge
      // and the longest step name fits the column.
      DWORD style = child | WS_TABSTOP | TVS_HASLINES | TVS_DISABLEDRAGDROP | TVS_NOHSCROLL;
      if (!t.hideSelection) style |= TVS_SHOWSELALWAYS;
      return {WC_TREEVIEWW, style, WS_EX_CLIENTEDGE};
    }
    case ui::ControlKind::kPanel:
    case ui::ControlKind::kGroupBox:
    case ui::ControlKind::kNotebook:
    case ui::ControlKind::kNotebookPage:
      // Containers: the controls on them are windows inside theirs.
      return {kWindowClass, child | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case ui::ControlKind::kGauge:
    case ui::ControlKind::kImage:
    case ui::ControlKind::kBevel:
    case ui::ControlKind::kForm:
      break;
  }
  return {kWindowClass, child, 0};
}

// The window that holds `c`'s window, and `c`'s position in that window's client area.
HWND HostOf(const UiState& state, const ui::Control& c, POINT& at) {
  at = {c.Left(), c.Top()};
  for (const ui::Control* p = c.parent(); p; p = p->parent()) {
    if (p->kind() == ui::ControlKind::kForm || IsContainer(p->kind())) return state.WindowOf(*p);
    at.x += p->Left();
    at.y += p->Top();
  }
  return nullptr;
}

int WindowHeight(const ui::Control& c) {
  if (c.kind() != ui::ControlKind::kComboBox) return c.Height();
  const auto& b = static_cast<const ui::ComboBox&>(c);
  return c.Height() + kDropDownRows * b.itemHeight;
}

// A single-line label left-aligned in its place grows to its text, as labels of the original
// framework size themselves: a caption a little wider in this system's font is not cut.
int WindowWidth(UiState& state, const ui::Control& c) {
  if (c.kind() != ui::ControlKind::kLabel) return c.Width();
  const auto& label = static_cast<const ui::Label&>(c);
  if (label.wordWrap || label.alignment != ui::TextAlign::kLeft) return c.Width();
  const std::wstring text = Wide(c.Caption());
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, state.gdi.Font(c.font()));
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return std::max(c.Width(), static_cast<int>(extent.cx));
}

HICON FolderIcon() {
  // The folder picture of the system's shell, asked for by the attributes of a folder, so it is
  // the one Explorer shows on this system.
  static HICON icon = [] {
    SHFILEINFOW info{};
    SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                   SHGFI_USEFILEATTRIBUTES | SHGFI_ICON | SHGFI_SMALLICON);
    return info.hIcon;
  }();
  return icon;
}

bool HasWindowText(ui::ControlKind kind) {
  switch (kind) {
    case ui::ControlKind::kMemo:
    case ui::ControlKind::kListBox:
    case ui::ControlKind::kComboBox:
    case ui::ControlKind::kTreeView:
    case ui::ControlKind::kGauge:
      return false;
    default:
      return true;
  }
}

void SyncText(UiState& state, ui::Control& c, HWND hwnd) {
  if (HasWindowText(c.kind())) {
    const std::wstring text = Wide(c.Caption());
    // An edit field the user typed into already shows the text; setting it again would move the
    // caret to the start.
    bool same = false;
    if (c.kind() == ui::ControlKind::kEdit) {
      const int length = GetWindowTextLengthW(hwnd);
      std::wstring shown(static_cast<std::size_t>(length) + 1, L'\0');
      GetWindowTextW(hwnd, shown.data(), length + 1);
      shown.resize(static_cast<std::size_t>(length));
      same = shown == text;
    }
    if (!same) SetWindowTextW(hwnd, text.c_str());
  }
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(state.gdi.Font(c.font())), FALSE);
  if (c.kind() == ui::ControlKind::kTreeView) {
    SendMessageW(hwnd, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(BackgroundColour(c)));
    SendMessageW(hwnd, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(TextColour(c)));
    SendMessageW(hwnd, TVM_SETINDENT, static_cast<WPARAM>(static_cast<ui::TreeView&>(c).indent), 0);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

void FillList(HWND hwnd, ControlWindow& w, const std::vector<std::string>& items, UINT reset,
              UINT add) {
  if (w.items == items) return;
  SendMessageW(hwnd, reset, 0, 0);
  for (const std::string& item : items) {
    const std::wstring text = Wide(item);
    SendMessageW(hwnd, add, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  w.items = items;
}

void SyncTree(HWND hwnd, ControlWindow& w, const ui::TreeView& tree) {
  if (w.items != tree.Nodes()) {
    SendMessageW(hwnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    w.treeItems.clear();
    for (const std::string& node : tree.Nodes()) {
      std::wstring text = Wide(node);
      TVINSERTSTRUCTW insert{};
      insert.hParent = TVI_ROOT;
      insert.hInsertAfter = TVI_LAST;
      insert.item.mask = TVIF_TEXT;
      insert.item.pszText = text.data();
      w.treeItems.push_back(reinterpret_cast<HTREEITEM>(
          SendMessageW(hwnd, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert))));
    }
    w.items = tree.Nodes();
  }
  const int index = tree.Selected();
  HTREEITEM item = index >= 0 && index < static_cast<int>(w.treeItems.size())
                       ? w.treeItems[static_cast<std::size_t>(index)]
                       : nullptr;
  SendMessageW(hwnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  if (item) SendMessageW(hwnd, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
}

void SyncValue(UiState& state, ui::Control& c, ControlWindow& w) {
  HWND hwnd = w.hwnd;
  switch (c.kind()) {
    case ui::ControlKind::kCheckBox:
      SendMessageW(hwnd, BM_SETCHECK,
                   static_cast<ui::CheckBox&>(c).Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case ui::ControlKind::kMemo: {
      const auto& lines = static_cast<ui::Memo&>(c).Lines();
      std::string text;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
      }
      SetWindowTextW(hwnd, Wide(text).c_str());
      break;
    }
    case ui::ControlKind::kListBox: {
      const auto& list = static_cast<ui::ListBox&>(c);
      FillList(hwnd, w, list.Items(), LB_RESETCONTENT, LB_ADDSTRING);
      SendMessageW(hwnd, LB_SETCURSEL, static_cast<WPARAM>(list.ItemIndex()), 0);
      break;
    }
    case ui::ControlKind::kComboBox: {
      const auto& box = static_cast<ui::ComboBox&>(c);
      FillList(hwnd, w, box.Items(), CB_RESETCONTENT, CB_ADDSTRING);
      SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(box.ItemIndex()), 0);
      break;
    }
    case ui::ControlKind::kTreeView:
      SyncTree(hwnd, w, static_cast<ui::TreeView&>(c));
      break;
    case ui::ControlKind::kNotebook:
      for (ui::NotebookPage* page : static_cast<ui::Notebook&>(c).Pages())
        ShowControl(state, *page);
      break;
    case ui::ControlKind::kGauge: {
      // A gauge is drawn from its percentage alone; the copy step advances it once per file,
      // and with thousands of files most steps leave the percentage as it was.
      const int percent = static_cast<ui::Gauge&>(c).Percent();
      if (percent == w.shownPercent) break;
      w.shownPercent = percent;
      // The percentage as window text, so it can be read from outside like any other text.
      SetWindowTextW(hwnd, Wide(std::to_string(percent) + "%").c_str());
      InvalidateRect(hwnd, nullptr, FALSE);
      break;
    }
    default:
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
  }
}

void CreateControlWindow(UiState& state, ui::Control& c) {
  POINT at{};
  HWND host = HostOf(state, c, at);
  if (!host) return;
  const WindowKind kind = KindOf(c);
  const int id = state.nextControlId++;
  CreateParams params{&state, &c};
  state.creating = &c;
  HWND hwnd =
      CreateWindowExW(kind.exStyle, kind.className, L"", kind.style, at.x, at.y,
                      WindowWidth(state, c), WindowHeight(c), host,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), state.instance, &params);
  state.creating = nullptr;
  if (!hwnd) return;
  // Later controls lie above earlier ones, as in the form (the red frame behind the Ja/Nein
  // pair); the order of the Tab key is kept by the renderer itself, not by the z-order.
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ControlWindow& w = state.windows[&c];
  w.hwnd = hwnd;
  state.controls[hwnd] = &c;

  if (c.kind() == ui::ControlKind::kMemo || c.kind() == ui::ControlKind::kEdit) {
    SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);  // no 32K limit for a long licence text
  }
  if (c.kind() == ui::ControlKind::kBitmapButton && (kind.style & BS_ICON)) {
    SendMessageW(hwnd, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(FolderIcon()));
  }
  if (c.kind() == ui::ControlKind::kComboBox) {
    SendMessageW(hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                 c.Height() - 2 * GetSystemMetrics(SM_CYEDGE) - 2);
  }
  SyncText(state, c, hwnd);
  SyncValue(state, c, w);
  if (!c.Enabled()) EnableWindow(hwnd, FALSE);
  ShowControl(state, c);
}

}  // namespace

bool IsContainer(ui::ControlKind kind) {
  return kind == ui::ControlKind::kPanel || kind == ui::ControlKind::kGroupBox ||
         kind == ui::ControlKind::kNotebook || kind == ui::ControlKind::kNotebookPage;
}

void CreateChildWindows(UiState& state, ui::Control& control) {
  Syncing syncing(state);
  for (ui::Control* child : control.children()) {
    CreateControlWindow(state, *child);
    CreateChildWindows(state, *child);
  }
}

DWORD FormStyle(const ui::Form& form) {
  const ui::BorderIcons icons = form.borderIcons();
  DWORD style = WS_CLIPCHILDREN;
  switch (form.borderStyle()) {
    case ui::BorderStyle::kSizeable:
      style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME;
      if (icons.systemMenu && icons.minimize) style |= WS_MINIMIZEBOX;
      if (icons.systemMenu && icons.maximize) style |= WS_MAXIMIZEBOX;
      break;
    case ui::BorderStyle::kDialog:
      style |= WS_POPUP | WS_CAPTION | DS_MODALFRAME;
      break;
    case ui::BorderStyle::kNone:
      return style | WS_POPUP;
  }
  if (icons.systemMenu) style |= WS_SYSMENU;
  return style;
}

DWORD FormExStyle(const ui::Form& form) {
  DWORD ex = WS_EX_CONTROLPARENT;
  if (form.borderStyle() == ui::BorderStyle::kDialog) ex |= WS_EX_DLGMODALFRAME;
  // Above the windows the user works in, which it never takes the keyboard from.
  if (form.statusWindow) ex |= WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  return ex;
}

void PlaceControl(UiState& state, const ui::Control& control) {
  HWND hwnd = state.WindowOf(control);
  if (!hwnd) return;
  POINT at{};
  HostOf(state, control, at);
  SetWindowPos(hwnd, nullptr, at.x, at.y, WindowWidth(state, control), WindowHeight(control),
               SWP_NOZORDER | SWP_NOACTIVATE);
  // Controls between this one and the window holding them have no window of their own, so
  // their children move by hand.
  if (!IsContainer(control.kind())) {
    for (const ui::Control* child : control.children()) PlaceControl(state, *child);
  }
}

void ShowControl(UiState& state, const ui::Control& control) {
  HWND hwnd = state.WindowOf(control);
  if (!hwnd) return;
  bool shown = control.Visible();
  if (control.kind() == ui::ControlKind::kNotebookPage) {
    const auto& book = static_cast<const ui::Notebook&>(*control.parent());
    const auto& pages = book.Pages();
    const int index = book.PageIndex();
    shown = shown && index >= 0 && index < static_cast<int>(pages.size()) &&
            pages[static_cast<std::size_t>(index)] == &control;
  }
  if (shown != ((GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0)) {
    ShowWindow(hwnd, shown ? SW_SHOWNA : SW_HIDE);
  }
}

void SyncControl(UiState& state, ui::Control& control, Change change) {
  const auto it = state.windows.find(&control);
  if (it == state.windows.end()) return;
  Syncing syncing(state);
  HWND hwnd = it->second.hwnd;
  switch (change) {
    case Change::kText:
      SyncText(state, control, hwnd);
      if (control.kind() == ui::ControlKind::kLabel) PlaceControl(state, control);
      break;
    case Change::kBounds:
      PlaceControl(state, control);
      break;
    case Change::kVisible:
      ShowControl(state, control);
      break;
    case Change::kEnabled:
      EnableWindow(hwnd, control.Enabled() ? TRUE : FALSE);
      break;
    case Change::kValue:
      SyncValue(state, control, it->second);
      break;
    case Change::kFocus:
      break;
  }
}

}  // namespace setup::win32
