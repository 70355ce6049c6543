#pragma once

#include <filesystem>
#include <string_view>

namespace setup::sim {

// Replaces `file` with `text` as one step: the text goes into "<file>.new" first, which is then
// renamed over `file`. A setup-sim killed or failing in between leaves the file as it was,
// never a short one. Throws std::runtime_error when the text cannot be written.
void ReplaceHostFile(const std::filesystem::path& file, std::string_view text);

}  // namespace setup::sim
