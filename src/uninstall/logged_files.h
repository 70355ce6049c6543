// What the uninstaller takes from the "Installedfiles" section of the installation log.
#pragma once

#include <string>
#include <vector>

namespace setup {

// The paths of the section's "File<number>" entries (`section` as ReadIniSection gives it), in
// the order of their numbers. Every such entry counts, whatever its number: a skipped file
// leaves its number free, and counting from File1 up to the number of entries would then miss
// the last ones. Entries with the same number keep their file order; other keys are not files.
std::vector<std::string> LoggedFilesInOrder(const std::vector<std::string>& section);

// The program directory named by the first logged file: its directory part without the
// trailing backslash ("c:\programme\demo\demo.exe" gives "c:\programme\demo"); empty when the
// path has no directory part.
std::string ProgramDirOf(const std::string& firstFile);

}  // namespace setup
