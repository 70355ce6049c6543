/*
 * Shows the system message box with German button labels by installing a thread CBT hook just
 * around MessageBoxW. When the box is activated, the hook relabels its buttons by their standard
 * IDs. The previous hook handle is saved and restored, so a nested box unhooks only its own. The
 * request's buttons and kind become MB_ style flags, lone carriage returns in the text become CR
 * LF, and the answer maps back to a MessageResult.
 */
#include "platform/win32/ui/german_message_box.h"

#include "platform/win32/wide_text.h"

namespace setup::win32 {

namespace {

// One hook per box; a box opened from a timer while another is up hooks again and unhooks its own.
thread_local HHOOK currentHook = nullptr;

void Relabel(HWND box) {
  wchar_t className[16] = {};
  GetClassNameW(box, className, 16);
  // "#32770" is the dialog class; any other window activated on this thread is left alone.
  if (lstrcmpW(className, L"#32770") != 0) return;
  const struct {
    int id;
    const wchar_t* text;
  } labels[] = {{IDOK, L"OK"}, {IDCANCEL, L"Abbrechen"}, {IDYES, L"&Ja"}, {IDNO, L"&Nein"}};
  for (const auto& label : labels) {
    if (HWND button = GetDlgItem(box, label.id)) SetWindowTextW(button, label.text);
  }
}

LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) Relabel(reinterpret_cast<HWND>(wParam));
  return CallNextHookEx(currentHook, code, wParam, lParam);
}

UINT Style(const MessageBoxRequest& box) {
  UINT style = MB_SETFOREGROUND;
  switch (box.buttons) {
    case MessageButtons::kOk:
      style |= MB_OK;
      break;
    case MessageButtons::kOkCancel:
      style |= MB_OKCANCEL;
      break;
    case MessageButtons::kYesNo:
      style |= MB_YESNO;
      break;
    case MessageButtons::kYesNoCancel:
      style |= MB_YESNOCANCEL;
      break;
  }
  switch (box.kind) {
    case MessageKind::kWarning:
      style |= MB_ICONWARNING;
      break;
    case MessageKind::kInformation:
      style |= MB_ICONINFORMATION;
      break;
    case MessageKind::kConfirmation:
      style |= MB_ICONQUESTION;
      break;
    case MessageKind::kError:
      style |= MB_ICONERROR;
      break;
    case MessageKind::kPlain:
      break;
  }
  return style;
}

}  // namespace

std::wstring MessageBoxText(const std::string& cp1252) {
  std::string text;
  for (std::size_t i = 0; i < cp1252.size(); ++i) {
    text.push_back(cp1252[i]);
    // "a\rb" becomes "a\r\nb", and a trailing "\r" also gets its "\n"; an existing "\r\n" stays as
    // it is.
    if (cp1252[i] == '\r' && (i + 1 == cp1252.size() || cp1252[i + 1] != '\n'))
      text.push_back('\n');
  }
  return Wide(text);
}

MessageResult ShowGermanMessageBox(HWND owner, const MessageBoxRequest& box) {
  UINT style = Style(box);
  // Without a window to belong to, the box still holds off input to every window of the program.
  if (!owner) style |= MB_TASKMODAL;
  HHOOK outer = currentHook;
  currentHook = SetWindowsHookExW(WH_CBT, CbtHook, nullptr, GetCurrentThreadId());
  const int answer =
      MessageBoxW(owner, MessageBoxText(box.text).c_str(), Wide(box.caption).c_str(), style);
  // A failed SetWindowsHookExW leaves currentHook null, so there is nothing to unhook and the box
  // keeps the system's labels.
  if (currentHook) UnhookWindowsHookEx(currentHook);
  currentHook = outer;
  switch (answer) {
    case IDYES:
      return MessageResult::kYes;
    case IDNO:
      return MessageResult::kNo;
    case IDCANCEL:
      return MessageResult::kCancel;
    // IDOK and any other answer, such as 0 from a failed call, count as OK.
    default:
      return MessageResult::kOk;
  }
}

}  // namespace setup::win32
