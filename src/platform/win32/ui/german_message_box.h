// The system's message box with German button labels whatever the language of Windows: while
// the box is up, a hook relabels its buttons "OK", "&Ja", "&Nein" and "Abbrechen" as the box
// appears. The box itself (icon, text layout, keyboard, the nested message loop that keeps the
// program's timers running) stays the system's own.
#pragma once

#include <windows.h>

#include "ui/renderer.h"

namespace setup::win32 {

// Shows `box` over `owner` (null: over no window, modal for the whole program).
MessageResult ShowGermanMessageBox(HWND owner, const MessageBoxRequest& box);

// The text as the box shows it: a lone carriage return, the program's line break, becomes CR LF.
std::wstring MessageBoxText(const std::string& cp1252);

}  // namespace setup::win32
