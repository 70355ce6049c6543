// Filling the setup state at start-up from the mode's configuration file.
#pragma once

#include <string>

#include "app/setup_state.h"
#include "platform/platform.h"

namespace setup {

// Reads, in this order, ProgramName, DefaultPath, StartMenuFolder, GroupName and LinkName from
// AddBackslash(SourceDir) + fileName ("Setup.lst" for the installer, "install1.log" for the
// uninstaller), with their defaults. Then looks for an earlier installation: the directory of
// "UninstallString" under the uninstall key named StartMenuFolder replaces DefaultPath when it
// is an existing directory; a key that cannot be opened or created changes nothing.
// Throws SetupError "Ungültiger Datentyp für 'UninstallString'" when that value is neither a
// plain nor an expandable string; the values read from the file stay set.
void LoadStartupValues(Platform& platform, SetupState& state, const std::string& fileName);

}  // namespace setup
