// Names that a configuration file or a log supplies and that the program turns into one file or
// folder name: a shortcut name, a program group name.
#pragma once

#include <string_view>

namespace setup {

// True when `name` names one entry of the folder it is appended to and nothing else: not
// empty, not only dots and blanks, no "..", no path separator or drive colon ("\", "/", ":"),
// no wildcard ("*", "?"), none of the other characters Windows forbids in names ("<", ">",
// "|", """) and no control character. "..\Desktop\Rechner" as a shortcut name would reach
// into another folder and replace or delete another program's shortcut there.
bool IsPlainName(std::string_view name);

}  // namespace setup
