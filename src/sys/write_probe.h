// Whether a new file can be created in a directory.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace setup {

// Creates and deletes a probe file in `dir` (with or without a trailing backslash). A file that
// was there before is never touched: the probe uses a name that is still free.
bool CanWriteToDirectory(FileSystem& files, const std::string& dir);

}  // namespace setup
