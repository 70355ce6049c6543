// Whether a compressed file of a medium will install: expanded through Setup's own expansion
// (the same reader, decoder and writer), with the output counted instead of stored.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace setup::medium {

// What is wrong with the compressed file at `path`, as a sentence about `name` (its name on
// the medium, UTF-8); nothing when it expands to exactly its stated length. A stream cut short,
// or one that states more than it holds, is found by the expansion itself, as Setup finds it.
std::optional<std::string> CompressedFileProblem(const std::filesystem::path& path,
                                                 const std::string& name);

}  // namespace setup::medium
