// Path and string helpers on CP1252 texts.
#pragma once

#include <string>
#include <string_view>

namespace setup {

// "" stays "", a text ending in a backslash stays as it is, any other text gets one appended.
std::string AddBackslash(std::string_view path);

// Replaces every occurrence of `from` (exact letter case) from left to right; inserted text is
// never searched again, and an empty `from` changes nothing.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);

// Everything up to and including the last backslash or drive colon ("C:\A\b.exe" -> "C:\A\").
std::string ExtractFilePath(std::string_view path);
// Everything after the last backslash or drive colon ("C:\A\b.exe" -> "b.exe").
std::string ExtractFileName(std::string_view path);

}  // namespace setup
