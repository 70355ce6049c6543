// Removing the uninstaller itself: a running program cannot delete its own file, so it
// leaves a hidden batch file behind that deletes the program and its folder once it has ended.
#pragma once

#include <string>

#include "platform/platform.h"

namespace setup {

// A new, empty file with a unique name in the temporary folder (prefix "$"); empty on failure.
std::string MakeTempFileName(FileSystem& files);

// The five lines of the batch file, each ending in CR LF. The batch file's own path is quoted:
// unquoted, a temporary folder with blanks would make "del" delete other files.
std::string SelfDeleteBatchText(const std::string& programPath, const std::string& batchPath);

// Writes the batch file for the running program in the OEM code page, in which the command
// interpreter reads it, and starts it hidden, from "c:\", its path quoted. Returns the batch
// file's path, or empty when it could not be written (nothing is started then), also when a
// path holds a character that the OEM code page lacks.
std::string StartSelfDeletion(Platform& platform);

}  // namespace setup
