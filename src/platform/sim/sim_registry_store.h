// The registry of the simulated machine, kept in a text file in the style of a .reg export:
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\ProfileList]
//   "ProfilesDirectory"=expand:"%SystemDrive%\Dokumente und Einstellungen"
//   "DisplayName"="Demo"
//   "Count"=dword:0000000a
//   "Blob"=hex:01,ff
// Texts in the file are UTF-8; inside quotes a backslash escapes only \ and ".
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry.h"

namespace setup::sim {

class RegistryStore {
 public:
  // Loads `file` when it exists; throws std::runtime_error for a malformed file.
  explicit RegistryStore(std::filesystem::path file);

  bool KeyExists(RegistryRoot root, const std::string& path) const;
  // Creates the key and its missing parents.
  void CreateKey(RegistryRoot root, const std::string& path);
  std::optional<RegistryValue> GetValue(RegistryRoot root, const std::string& path,
                                        const std::string& name) const;
  // False when the key does not exist.
  bool SetValue(RegistryRoot root, const std::string& path, const std::string& name,
                const RegistryValue& value);
  // Deletes one value; false when the key or the value does not exist.
  bool DeleteValue(RegistryRoot root, const std::string& path, const std::string& name);
  // Deletes the key and everything below it; false when it did not exist.
  bool DeleteTree(RegistryRoot root, const std::string& path);

  // Writes the registry file; throws std::runtime_error when it cannot.
  void Save() const;
  // The text form written by Save.
  std::string ToText() const;

 private:
  struct Key {
    std::string path;  // full path as first written, with the root's name
    std::vector<std::pair<std::string, RegistryValue>> values;
  };
  static std::string FullPath(RegistryRoot root, const std::string& path);
  static std::string Canonical(const std::string& fullPath);
  void Parse(const std::string& text);

  std::filesystem::path file_;
  std::map<std::string, Key> keys_;  // by canonical (upper-case) full path
};

}  // namespace setup::sim
