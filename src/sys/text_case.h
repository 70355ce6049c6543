// Letter case of CP1252 texts. Paths shown, logged and mapped change the ASCII letters only;
// name comparisons follow Windows and ignore the case of every letter CP1252 has.
#pragma once

#include <string>
#include <string_view>

namespace setup {

std::string UpperAscii(std::string_view s);
std::string LowerAscii(std::string_view s);

// Locale rules of a western Windows: also the accented letters (ä/Ä, š/Š, ÿ/Ÿ, ...).
char UpperCp1252(char c);
char LowerCp1252(char c);
std::string UpperCp1252(std::string_view s);
std::string LowerCp1252(std::string_view s);

// True when a and b are the same text without regard to letter case (CP1252 letters).
bool SameTextNoCase(std::string_view a, std::string_view b);

}  // namespace setup
