// What the uninstaller takes from the "Installedfiles" section of the installation log.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace setup {

// The paths of the section's "File<number>" entries (`section` as ReadIniSection gives it), in
// the order of their numbers. Every such entry counts, whatever its number: a skipped file
// leaves its number free, and counting from File1 up to the number of entries would then miss
// the last ones. Entries with the same number keep their file order; other keys are not files.
std::vector<std::string> LoggedFilesInOrder(const std::vector<std::string>& section);

// The program directory: the folder of the first logged "uninstal.exe" (the installer's last
// entry, which is always written into the target directory), or, when the log names none, the
// folder of the running uninstaller, `sourceDir`. An entry in or below the Windows directory
// never decides it: a Windows-list file named so would make the program directory a system
// folder. The result is normalised (NormalizedDir): full, "." and ".." resolved, no trailing
// backslash.
std::string ProgramDirOf(FileSystem& files, const std::vector<std::string>& logged,
                         const std::string& sourceDir);

}  // namespace setup
