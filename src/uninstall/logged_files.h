// What the uninstaller takes from the "Installedfiles" section of the installation log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace setup {

// The log's section of installed files and the prefix of its keys ("File1", "File2", ...).
inline constexpr const char* kLoggedFilesSection = "Installedfiles";
inline constexpr std::string_view kLoggedFileKey = "File";
// The log's section of the folders the installation created for the program directory,
// outermost first ("Folder1", "Folder2", ...), as the installer writes it (install_log.h). A
// log without it, an older one or one of an installation into an existing folder, means that
// none was created: the uninstaller then never removes a folder as its own.
inline constexpr const char* kCreatedFoldersSection = "CreatedFolders";
inline constexpr std::string_view kCreatedFolderKey = "Folder";

// True for a key "<prefix><decimal digits>", the prefix in any letter case.
bool IsNumberedKey(std::string_view key, std::string_view prefix);

// The values of the "<prefix><number>" entries of `section` (as ReadIniSection gives it), in
// the order of their numbers; entries with the same number keep their order, other keys are
// left out.
std::vector<std::string> NumberedValuesInOrder(const std::vector<std::string>& section,
                                               std::string_view prefix);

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
