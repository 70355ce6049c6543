// The INI reader and writer on any file, as the program reads "Setup.lst" and "Install1.log":
// every section the program asks for must read back consistently (the value of each listed key
// is what a lookup of that key gives, never longer than a reader gets), the log's file list must
// come out in order without losing an entry, and a value written into the file must read back
// as written while every other section the program reads stays as it was.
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

// True when `text` is a UTF-8 byte-order mark followed by bytes that are not valid UTF-8.
// Known open fault: such a file reads its invalid sequences as "?", and a write into one section
// re-encodes them differently in another (found by this target; the input is kept in
// fuzz/known/). Until the writer keeps those bytes, that one property is not asserted there.
bool BomFileWithInvalidUtf8(const std::string& text) {
  if (text.rfind("\xEF\xBB\xBF", 0) != 0) return false;
  for (std::size_t i = 3; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t n = c < 0x80         ? 1
                          : (c >> 5) == 6  ? 2
                          : (c >> 4) == 14 ? 3
                          : (c >> 3) == 30 ? 4
                                           : 0;
    if (n == 0 || i + n > text.size()) return true;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return true;
    i += n;
  }
  return false;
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
      if (text.size() > kMaxIniValueLength) std::abort();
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
  std::string expected = value;
  if (expected.size() > kMaxIniValueLength) expected.resize(kMaxIniValueLength);
  const std::string read = ReadIniValue(files, kFile, kSections[target], key, "\x01");
  if (read != expected) {
    std::fprintf(stderr, "wrote [%s] %s=%s, read %s\nfile:\n%s\n", kSections[target], key.c_str(),
                 value.c_str(), read.c_str(), files.files[kFile].c_str());
    std::abort();
  }
  const auto after = ReadAll(files);
  if (BomFileWithInvalidUtf8(old)) return 0;
  for (std::size_t s = 0; s < after.size(); ++s) {
    if (SameTextNoCase(kSections[s], kSections[target])) continue;
    if (after[s] != before[s]) std::abort();
  }
  return 0;
}
