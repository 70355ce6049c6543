// An uninstallation that could not remove every file leaves the installation log behind for a
// second run, cut down to what is still there.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace setup {

// The text of a log `text` whose "Installedfiles" section keeps only the "File<number>" entries
// whose path is among `remaining` (letter case ignored); every other line, of that section and
// of the others, stays byte for byte. Of a key written twice only its first line counts when the
// log is read, so the later lines of a kept key go too, and those of a removed key go with it:
// they would otherwise come to light as the key's value.
std::string RemainingLogText(std::string_view text, const std::vector<std::string>& remaining);

// Rewrites the log `path` so that it lists exactly `remaining` (RemainingLogText), replacing it
// as a whole. False when it could not be read or written; it is then as it was.
bool KeepOnlyRemaining(FileSystem& files, const std::string& path,
                       const std::vector<std::string>& remaining);

// What the user is told when `notDeleted` (at least one file) could not be removed: which files
// (the first ten, then how many more), and that running the uninstaller again after the program
// has ended finishes the job.
std::string IncompleteUninstallText(const std::vector<std::string>& notDeleted);

}  // namespace setup
