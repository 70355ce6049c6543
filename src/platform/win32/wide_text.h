// The one place where texts cross between the core (Windows-1252 bytes) and the wide-character
// Windows API (UTF-16). Converting with code page 1252 explicitly, not the system's ANSI code
// page, keeps German names right on a system set up for another language.
#pragma once

#include <string>
#include <string_view>

namespace setup::win32 {

// UTF-16 form of a CP1252 text.
std::wstring Wide(std::string_view cp1252);
// CP1252 form of a UTF-16 text; characters that CP1252 lacks become '?'.
std::string Narrow(std::wstring_view utf16);
// CP1252 form of a NUL-terminated UTF-16 buffer, up to its first NUL.
std::string NarrowZ(const wchar_t* utf16);

}  // namespace setup::win32
