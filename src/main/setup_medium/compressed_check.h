// Whether a compressed file of a medium will install: expanded through Setup's own expansion
// (the same reader, decoder and writer), with the output counted instead of stored.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace setup::medium {

// What is wrong with the compressed file at `path`, as a sentence about `name` (its name on
// the medium, UTF-8); nothing when it expands to exactly its stated length. The decoder itself
// cannot tell a damaged stream, so the check also watches the input: a stream that the decoder
// has to read past its end is cut short.
std::optional<std::string> CompressedFileProblem(const std::filesystem::path& path,
                                                 const std::string& name);

}  // namespace setup::medium
