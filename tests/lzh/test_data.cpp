#include "test_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

namespace setup::test {

Bytes ReadLzhData(const std::string& name) {
  std::ifstream in(std::string(LZH_TEST_DATA) + "/" + name, std::ios::binary);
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

}  // namespace setup::test
