// Removing the uninstaller itself: a running program cannot delete its own file, so it
// leaves a hidden batch file behind that deletes the program and its folder once it has ended.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace setup {

// A new, empty file with a unique name in the temporary folder (prefix "$"); empty on failure.
std::string MakeTempFileName(FileSystem& files);

// The lines of the batch file, each ending in CR LF: the loop that deletes the program, one
// "rmdir" for each of `folders` in their order (each goes only when it is empty by then), and the
// deletion of the batch file itself. The batch file's own path is quoted: unquoted, a temporary
// folder with blanks would make "del" delete other files.
std::string SelfDeleteBatchText(const std::string& programPath, const std::string& batchPath,
                                const std::vector<std::string>& folders);
// The five lines that also remove the program's own folder.
std::string SelfDeleteBatchText(const std::string& programPath, const std::string& batchPath);

// The running program's folder, without its trailing backslash.
std::string ProgramFolder(Platform& platform);

// Writes the batch file for the running program in the OEM code page, in which the command
// interpreter reads it, and starts it hidden, from "c:\", its path quoted. The batch removes
// the program, then each of `folders` that is empty by then. Returns the batch file's path, or
// empty when it could not be written (nothing is started then), also when a path holds a
// character that the OEM code page lacks. The empty file that reserved the batch file's name
// in the temporary folder is deleted again in every case.
std::string StartSelfDeletion(Platform& platform, const std::vector<std::string>& folders);
// The same, removing the program's own folder.
std::string StartSelfDeletion(Platform& platform);

}  // namespace setup
