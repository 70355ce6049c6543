// Writing one shortcut file. This is the only place the program makes shortcuts: the entries of
// the program group and the optional desktop and start-menu shortcuts all come through here.
#pragma once

#include <cstddef>
#include <string>

#include "platform/shell.h"

namespace setup {

// The longest shortcut path the shell link object takes, terminator included (MAX_PATH).
inline constexpr std::size_t kMaxLinkPath = 260;

// Writes the shortcut `linkFile` that starts `target` in `workingDirectory` with the window
// state `showCommand` and carries `description` as its comment. Nothing is reported: a shortcut
// that cannot be written (missing folder, no right to write there, a path of kMaxLinkPath or
// more characters) is simply missing, and the caller goes on with the next one.
bool CreateShellLink(Shell& shell, const std::string& target, const std::string& description,
                     const std::string& linkFile, const std::string& workingDirectory,
                     int showCommand);

}  // namespace setup
