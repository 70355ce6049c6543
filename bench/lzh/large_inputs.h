// Inputs of several megabytes for the compressed-file benchmarks, made at run time from the
// files of the machine the benchmark runs on, so that nothing this large is kept in the
// repository. The figures depend on the machine's files; the benchmarks report the sizes they
// worked on beside them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace setup::bench {

// The plain-text files under /usr/share/doc (no control bytes but tab, line feed, form feed and
// carriage return) but the packages' copyright files, one after another in path order, cut to
// `size` bytes. Shorter when the
// machine has fewer.
std::vector<std::uint8_t> InstalledText(std::size_t size);

// The ELF executables of /usr/bin, one after another in name order, cut to `size` bytes: the
// kind of files a medium mostly holds. Shorter when the machine has fewer.
std::vector<std::uint8_t> InstalledPrograms(std::size_t size);

}  // namespace setup::bench
