// The OEM code page of the simulated machine: the one in which the command interpreter reads
// batch files. A German Windows uses 850, an American one 437.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace setup::sim {

// True for the OEM code pages the simulated machine knows: 437 and 850.
bool IsSupportedOemCodePage(int codePage);

// `cp1252` in the OEM code page; nothing when it holds a character that code page lacks.
std::optional<std::string> Cp1252ToOem(std::string_view cp1252, int codePage);

// `oem` read in the OEM code page, in Windows-1252; characters CP1252 lacks become "?".
std::string OemToCp1252(std::string_view oem, int codePage);

}  // namespace setup::sim
