// The reference vectors in tests/lzh/data and generators of test inputs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace setup::test {

using Bytes = std::vector<std::uint8_t>;

// The bytes of tests/lzh/data/<name>; fails the test when the file is missing.
Bytes ReadLzhData(const std::string& name);

// The vectors whose .hzl the reference encoder made from their .out (all but the damaged ones).
extern const std::vector<std::string> kEncodedVectors;
// Every vector, the damaged streams included.
extern const std::vector<std::string> kAllVectors;

// Reproducible inputs of `size` bytes.
Bytes RandomBytes(std::size_t size, std::uint32_t seed);
Bytes GermanText(std::size_t size);
Bytes StructuredBinary(std::size_t size);

// A compressed file damaged in one way, and the data it was made from.
struct DamagedFile {
  std::string what;
  Bytes file;
  Bytes data;
};

// What transfers and faulty tools make of a sound compressed file (CompressBuffer of a text of
// some 40 KB): cut short at several places, the last bytes included, down to the bare header;
// and a header stating more than the stream holds, by a byte, by a few, by as much as the
// stream could hold at most, and by gigabytes. None of them may expand.
std::vector<DamagedFile> DamagedFiles();

}  // namespace setup::test
