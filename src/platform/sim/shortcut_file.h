// Shortcut files (".LNK") in the public Shell Link binary format, so that the simulated
// machine's shortcuts are real files that ordinary shortcut tools read.
#pragma once

#include <string>

#include "platform/shell.h"

namespace setup::sim {

// The bytes of a shortcut to a local file: header with the show command, link info with the
// target path (CP1252 and UTF-16), and the description and working directory as UTF-16
// strings. Writes no item-ID list, arguments, icon or hot key.
std::string BuildShortcutFile(const ShortcutRequest& shortcut);

}  // namespace setup::sim
