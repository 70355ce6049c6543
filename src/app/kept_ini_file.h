// An INI file that one writer changes many times in a row (the installation log, one key per
// installed file), kept in memory between writes so that each write costs what it changes,
// not the size of the file.
//
// After every Write the file on disk reads exactly as if WriteIniValue had been called: the same
// sections, keys and values. Its lines may stand in another order while writing goes on: the
// "growing" section, which receives the new keys, is moved to the end of the file, so that a new
// key is one line added at the end. Finish puts the file into the very bytes WriteIniValue
// would have left.
//
// A process killed at any moment leaves a file that reads as after the last complete Write or
// as before it, never with a half-written value: a line is added first as a comment (";ey=...")
// and becomes the key line by a one-byte write of its first letter once it is complete. Every
// other change replaces the whole file by a rename, as WriteIniValue does.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "app/ini_text.h"
#include "platform/file_system.h"

namespace setup {

class KeptIniFile {
 public:
  KeptIniFile(std::string path, std::string growingSection);
  KeptIniFile(const KeptIniFile&) = delete;
  KeptIniFile& operator=(const KeptIniFile&) = delete;
  KeptIniFile(KeptIniFile&&) = default;
  KeptIniFile& operator=(KeptIniFile&&) = default;

  const std::string& path() const { return path_; }

  // As WriteIniValue, with the same errors: SetupError "Kann nicht nach <path> schreiben", the
  // file then reading as before this call. The file is read at the first call only; nobody
  // else is to change it until Finish.
  void Write(FileSystem& files, std::string_view section, std::string_view key,
             std::string_view value);

  // Gives the file the bytes WriteIniValue would have given it and closes it. Throws as Write.
  void Finish(FileSystem& files);

 private:
  // Reads the file at the first write.
  void Load(FileSystem& files);
  // The text with the growing section moved to the end, as the file holds it while writing.
  std::string Layout() const;
  // Replaces the whole file by `text`.
  void Replace(FileSystem& files, const std::string& text);
  // Adds one complete key line at the end of the file; false when that failed.
  bool Append(FileSystem& files, std::string_view line);
  [[noreturn]] void Fail() const;
  // Finds the growing section in text_ again, after a change elsewhere.
  void LocateGrowing();

  std::string path_;
  std::string growing_;
  std::string growingName_;  // IniNameKey(growing_)
  bool loaded_ = false;
  bool encoded_ = false;  // the file has a byte-order mark: every write goes to WriteIniValue
  std::string text_;      // the text as WriteIniValue would have left it
  std::optional<IniSectionRange> range_;    // the growing section in text_, when movable
  std::optional<std::size_t> diskSize_;     // the size on disk of Layout(), when the file holds it
  std::unique_ptr<File> open_;              // kept open for the lines added at the end
  std::map<std::string, std::string> set_;  // values this writer has set, by section and key
  // The names of the keys in the growing section, and whether its last line is a key this
  // writer added: then a new key goes right after it, without a search through the section.
  std::unordered_set<std::string> growingKeys_;
  bool growingEndsInKey_ = false;
};

}  // namespace setup
