// Reading and replacing a small text file as a whole, over the platform's file system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace setup {

// The whole content of `path`; nothing when it is missing or cannot be read to its end.
std::optional<std::string> ReadWholeFile(FileSystem& files, const std::string& path);

// Replaces `path` by a file holding `text`: written first into a temporary file beside it, which
// is then renamed over it, so that the file is never seen half written. False on failure, with
// the file as it was and no temporary file left.
bool ReplaceWholeFile(FileSystem& files, const std::string& path, std::string_view text);

}  // namespace setup
