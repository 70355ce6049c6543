// The installation log "Install1.log" in the target directory: what the uninstaller later
// reads to know which files to delete.
#pragma once

#include <string>

#include "app/setup_state.h"
#include "platform/file_system.h"

namespace setup {

// The path the log is written under: the target directory's "Install1.log", upper-cased as a
// whole, so a new log is named INSTALL1.LOG (file names match without regard to case anyway).
std::string InstallLogPath(const SetupState& state);

// Records one installed file as "File<number>" with the destination as shown: first the
// program's name (only while ProgramName is not empty, which it then becomes), then the file,
// the group name and the uninstall key's name. Throws SetupError
// "Kann nicht nach <log path> schreiben" when the log cannot be written.
void LogInstalledFile(FileSystem& files, SetupState& state, int number,
                      const std::string& shownDestination);

}  // namespace setup
