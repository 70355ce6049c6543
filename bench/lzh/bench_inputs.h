// Inputs of several megabytes for the benchmarks, gathered at run time from the machine's own
// files (never committed): what a medium holds, text and programs, and random bytes that do not
// compress.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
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

// For the tools that run one encoding or decoding per process: the 8 MiB input of the
// benchmarks named "text" or "programs" (throws std::invalid_argument for another name), whole
// files read and written, and the CPU time the process has used, in seconds.
Bytes NamedCorpus(const std::string& name);
Bytes ReadFile(const std::string& path);
bool WriteFile(const std::string& path, const Bytes& data);
double CpuSeconds();

}  // namespace setup::bench
