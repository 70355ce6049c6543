// The one place where texts cross between the core (Windows-1252 bytes) and the wide-character
// Windows API (UTF-16). Converting with code page 1252 explicitly, not the system's ANSI code
// page, keeps German names right on a system set up for another language.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace setup::win32 {

// UTF-16 form of a CP1252 text. Every byte has a character, so this never fails.
std::wstring Wide(std::string_view cp1252);
// UTF-16 form of a CP1252 path, key or value name for a call that reads it up to its first
// NUL; nothing when the text holds a NUL, because Windows would act on the shorter text before
// it, which names another file or key.
std::optional<std::wstring> WideName(std::string_view cp1252);
// CP1252 form of a UTF-16 text. A character that CP1252 lacks becomes '?', never a look-alike
// letter: "Łódź" must not turn into the name of another file, "Lodz".
std::string Narrow(std::wstring_view utf16);
// CP1252 form of a NUL-terminated UTF-16 buffer, up to its first NUL.
std::string NarrowZ(const wchar_t* utf16);
// True when `utf16` survives the way to CP1252 and back unchanged.
bool FitsCp1252(std::wstring_view utf16);

}  // namespace setup::win32
