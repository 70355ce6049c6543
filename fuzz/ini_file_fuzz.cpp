// The INI reader and writer on any file, as the program reads "Setup.lst" and "Install1.log":
// every section the program asks for must read back consistently (the value of each listed key
// is what a lookup of that key gives, never longer than a reader gets), the log's file list must
// come out in order without losing an entry, and a value written into the file must read back
// as written while every other section the program reads stays as it was and every line but the
// changed one keeps its bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ini_file.h"
#include "memory_file_system.h"
#include "uninstall/logged_files.h"

namespace {

using namespace setup;

const char* const kSections[] = {"General", "StartMenu", "Group",          "programfiles",
                                 "Windows", "Items",     "InstalledFiles", "BenutzerKonto"};
const char* const kFile = "C:\\App\\INSTALL1.LOG";

// True when `after` differs from `before` in at most a part of one line: the text that the
// write took out holds no line end. That is all a write may change besides the lines it adds,
// so every other line keeps its bytes, even those that decode to no text. Compared in the
// file's units: bytes, or the 16-bit units of a UTF-16 file (a lone last byte apart).
bool ChangesAtMostOneLine(const std::string& before, const std::string& after) {
  const bool littleEndian = before.starts_with("\xFF\xFE");
  const bool utf16 = littleEndian || before.starts_with("\xFE\xFF");
  const std::size_t width = utf16 ? 2 : 1;
  const std::size_t odd = utf16 ? before.size() % 2 : 0;
  if (odd != (utf16 ? after.size() % 2 : 0) || (odd && before.back() != after.back())) {
    return false;
  }
  const auto unit = [&](const std::string& s, std::size_t i) -> unsigned {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i * width + k]); };
    if (!utf16) return byte(0);
    return littleEndian ? byte(1) << 8 | byte(0) : byte(0) << 8 | byte(1);
  };
  const std::size_t n = (before.size() - odd) / width, m = (after.size() - odd) / width;
  std::size_t prefix = 0;
  while (prefix < n && prefix < m && unit(before, prefix) == unit(after, prefix)) ++prefix;
  std::size_t suffix = 0;
  while (suffix < n - prefix && suffix < m - prefix &&
         unit(before, n - 1 - suffix) == unit(after, m - 1 - suffix)) {
    ++suffix;
  }
  for (std::size_t i = prefix; i < n - suffix; ++i) {
    if (unit(before, i) == '\r' || unit(before, i) == '\n') return false;
  }
  return true;
}

std::vector<std::vector<std::string>> ReadAll(FileSystem& files) {
  std::vector<std::vector<std::string>> all;
  for (const char* section : kSections) all.push_back(ReadIniSection(files, kFile, section));
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::size_t target = input.ConsumeIntegralInRange<std::size_t>(0, std::size(kSections) - 1);
  const std::string key = input.ConsumeRandomLengthString(16);
  const std::string value = input.ConsumeRandomLengthString(64);

  fuzz::MemoryFileSystem files;
  files.folders = {"C:", "C:\\App"};
  files.files[kFile] = input.ConsumeRemainingBytesAsString();

  const auto before = ReadAll(files);
  for (std::size_t s = 0; s < before.size(); ++s) {
    for (const std::string& entry : before[s]) {
      const std::size_t eq = entry.find('=');
      if (eq == std::string::npos || eq + 1 == entry.size()) std::abort();
      const std::string name = entry.substr(0, eq);
      const std::string text = entry.substr(eq + 1);
      if (text != IniValueAsRead(text)) std::abort();
      const std::string alone = ReadIniValue(files, kFile, kSections[s], name, "\x01");
      if (alone != text) {
        std::fprintf(stderr, "[%s] %s: listed %s, read alone %s\n", kSections[s], name.c_str(),
                     text.c_str(), alone.c_str());
        std::abort();
      }
    }
  }
  const std::vector<std::string> logged = LoggedFilesInOrder(before[6]);
  std::size_t numbered = 0;
  for (const std::string& entry : before[6]) {
    const std::string name = entry.substr(0, entry.find('='));
    numbered += name.size() > 4 && SameTextNoCase(name.substr(0, 4), "File") &&
                name.find_first_not_of("0123456789", 4) == std::string::npos;
  }
  if (logged.size() != numbered) std::abort();

  // A write either goes in whole or throws and leaves the file as it was.
  const std::string old = files.files[kFile];
  try {
    WriteIniValue(files, kFile, kSections[target], key, value);
  } catch (const std::exception&) {
    if (files.files.size() != 1 || files.files[kFile] != old) std::abort();
    return 0;
  }
  if (files.files.size() != 1) std::abort();  // a temporary file left behind
  const std::string expected = IniValueAsRead(value);
  const std::string read = ReadIniValue(files, kFile, kSections[target], key, "\x01");
  if (read != expected) {
    std::fprintf(stderr, "wrote [%s] %s=%s, read %s\nfile:\n%s\n", kSections[target], key.c_str(),
                 value.c_str(), read.c_str(), files.files[kFile].c_str());
    std::abort();
  }
  if (!ChangesAtMostOneLine(old, files.files[kFile])) std::abort();
  const auto after = ReadAll(files);
  for (std::size_t s = 0; s < after.size(); ++s) {
    if (SameTextNoCase(kSections[s], kSections[target])) continue;
    if (after[s] != before[s]) std::abort();
  }
  return 0;
}
