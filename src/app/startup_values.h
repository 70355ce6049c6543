// Filling the setup state at start-up from the mode's configuration file.
#pragma once

#include <string>

#include "app/setup_state.h"
#include "platform/platform.h"
#include "sys/rollback.h"

namespace setup {

// Reads, in this order, ProgramName, DefaultPath, StartMenuFolder, GroupName and LinkName from
// AddBackslash(SourceDir) + fileName ("Setup.lst" for the installer, "install1.log" for the
// uninstaller), with their defaults. Then looks for an earlier installation: the directory of
// "UninstallString" under the uninstall key named StartMenuFolder replaces DefaultPath when it
// is an existing directory; a key that cannot be opened or created changes nothing.
// Throws SetupError "Ungültiger Datentyp für 'UninstallString'" when that value is neither a
// plain nor an expandable string; the values read from the file stay set. A machine key that it
// creates is noted in `rollback`, so that a failed unattended run does not leave it behind.
void LoadStartupValues(Platform& platform, SetupState& state, const std::string& fileName,
                       Rollback& rollback);
// The same for a run that undoes nothing.
inline void LoadStartupValues(Platform& platform, SetupState& state, const std::string& fileName) {
  Rollback none;
  LoadStartupValues(platform, state, fileName, none);
}

}  // namespace setup
