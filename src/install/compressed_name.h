// Names of files stored compressed on the medium ("PROG.EX_") and the names they are installed
// under ("PROG.EXE").
#pragma once

#include <string>
#include <string_view>

namespace setup {

// The extension of a name: from its last dot on, provided that dot lies in the last component
// (after the last backslash or drive colon); empty when there is none.
std::string_view FileExtension(std::string_view name);

// True when the name's extension has an underscore as its fourth character, the dot counted as
// the first (PROG.EX_, DATA.AB_, PROG.EX_1); such a file is expanded, not copied.
bool IsCompressedName(std::string_view name);

// The installed name of `name` (a bare name or a full path): the first rule of the mapping table
// that matches replaces the extension (".EX_" gives ".EXE", ".HL_" ".HLP", ...); a name that no
// rule matches is returned as it is.
std::string ExpandCompressedName(const std::string& name);

}  // namespace setup
