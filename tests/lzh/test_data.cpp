/*
 * Supplies test inputs: reference vectors read from the directory that LZH_TEST_DATA names, and
 * generated data. The generators are seeded std::mt19937 engines, so every run produces the same
 * bytes. DamagedFiles compresses one generated text with CompressBuffer. It then either cuts the
 * result short or patches the length stored in its HZL header.
 */
#include "test_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "lzh/hzl_buffer.h"
#include "lzh/hzl_format.h"
#include "lzh/lzh_decoder.h"

namespace setup::test {

Bytes ReadLzhData(const std::string& name) {
  std::ifstream in(std::string(LZH_TEST_DATA) + "/" + name, std::ios::binary);
  // A missing file fails the current test but returns no bytes, so the caller carries on and
  // reports its own mismatches.
  if (!in) {
    ADD_FAILURE() << "missing test data " << name;
    return {};
  }
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::vector<std::string> kEncodedVectors = {
    "aaaa", "ansi",     "bin_big", "empty",   "exact32768", "lead_spaces", "n65537",
    "one",  "periodic", "random",  "spaces5", "text_big",   "zeros",
};

// Runs once during static initialisation. kEncodedVectors is defined earlier in this same file, so
// it is already built when it is copied here; the four damaged names follow it.
const std::vector<std::string> kAllVectors = [] {
  std::vector<std::string> all = kEncodedVectors;
  for (const char* damaged : {"garbage0", "garbage1", "truncated_half", "truncated_header_only"}) {
    all.push_back(damaged);
  }
  return all;
}();

Bytes RandomBytes(std::size_t size, std::uint32_t seed) {
  std::mt19937 gen(seed);
  Bytes out(size);
  // Each byte keeps the low 8 bits of a 32-bit draw.
  for (auto& b : out) b = static_cast<std::uint8_t>(gen());
  return out;
}

Bytes GermanText(std::size_t size) {
  static const char* const kWords[] = {
      "Setup",          "installiert", "die",      "Anwendung", "in",      "das",
      "Verzeichnis",    "der",         "Benutzer", "kann",      "den",     "Pfad",
      "ändern",         "Dateien",     "werden",   "kopiert",   "und",     "entpackt",
      "Programmgruppe", "Verknüpfung", "auf",      "dem",       "Desktop", "Deinstallation"};
  std::mt19937 gen(7);
  Bytes out;
  out.reserve(size);
  // Whole words are appended, each followed by a newline when the draw is divisible by 11 and by a
  // space otherwise. The loop runs until size is reached, and the resize then cuts the last word.
  while (out.size() < size) {
    const std::string word = kWords[gen() % std::size(kWords)];
    out.insert(out.end(), word.begin(), word.end());
    out.push_back(gen() % 11 == 0 ? '\n' : ' ');
  }
  out.resize(size);
  return out;
}

Bytes StructuredBinary(std::size_t size) {
  // Records of little-endian counters and flags, like a table in an executable.
  std::mt19937 gen(11);
  Bytes out;
  out.reserve(size);
  std::uint32_t counter = 0x401000;
  while (out.size() < size) {
    // The counter rises by 4 to 67 per record, so neighbouring records share their upper bytes.
    // Each record is 8 bytes: the counter lowest byte first, a flag from 0 to 3, 0, 0xFF and one
    // random byte.
    counter += 4 + gen() % 64;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(counter >> (8 * i)));
    out.push_back(static_cast<std::uint8_t>(gen() % 4));
    out.push_back(0);
    out.push_back(0xFF);
    out.push_back(static_cast<std::uint8_t>(gen()));
  }
  out.resize(size);
  return out;
}

std::vector<DamagedFile> DamagedFiles() {
  const Bytes data = GermanText(40000);
  const Bytes sound = CompressBuffer(data);
  // The compressed stream's length without the header; cut keeps the header plus the first
  // streamBytes bytes of the stream.
  const std::size_t stream = sound.size() - lzh::kHzlHeaderSize;
  const auto cut = [&](std::size_t streamBytes) {
    return Bytes(sound.begin(), sound.begin() + lzh::kHzlHeaderSize + streamBytes);
  };
  // Copies the intact file and overwrites only the 32-bit little-endian length stored at offset 4,
  // so the stream itself is unchanged. Every value passed below fits in 32 bits.
  const auto stating = [&](std::int64_t length) {
    Bytes file = sound;
    lzh::StoreLittleEndian32(&file[4], static_cast<std::uint32_t>(length));
    return file;
  };
  const auto size = static_cast<std::int64_t>(data.size());
  return {
      {"no stream at all, only the header", cut(0), data},
      {"cut after the first byte", cut(1), data},
      {"cut in half", cut(stream / 2), data},
      {"cut by 8 bytes", cut(stream - 8), data},
      {"cut by 2 bytes", cut(stream - 2), data},
      {"cut by the last byte", cut(stream - 1), data},
      {"stating 1 byte more", stating(size + 1), data},
      {"stating 5 bytes more", stating(size + 5), data},
      {"stating the most its stream could hold",
       stating(LzhDecoder::MostOutput(static_cast<std::int64_t>(stream))), data},
      {"stating 1 GiB", stating(std::int64_t{1} << 30), data},
      {"stating 2 GiB", stating(0x7FFFFFFF), data},
  };
}

}  // namespace setup::test
