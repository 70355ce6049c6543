// Inputs of several megabytes for the benchmarks, gathered at run time from the machine's own
// files (never committed): what a medium holds, text and programs, and random bytes that do not
// compress.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace setup::bench {

using Bytes = std::vector<std::uint8_t>;

// Plain text files, whole and in path order: the editor's documentation (the .txt files under
// /usr/share/vim), then the text files under /usr/share/doc and /usr/include. The first `size`
// bytes of them. Throws std::runtime_error when the machine has fewer.
Bytes TextCorpus(std::size_t size);

// The ELF programs of /usr/bin, whole and in name order: the first `size` bytes of them.
// Throws std::runtime_error when the machine has fewer.
Bytes ExecutableCorpus(std::size_t size);

// `size` bytes from a fixed seed.
Bytes RandomCorpus(std::size_t size);

}  // namespace setup::bench
