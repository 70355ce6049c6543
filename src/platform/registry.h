// The Windows registry. Keys are opened for one operation and closed again when the
// RegistryKey object goes. Key paths are CP1252, relative to a root, without a leading
// backslash; names match without regard to letter case.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace setup {

enum class RegistryRoot { kLocalMachine, kCurrentUser };

enum class RegistryType { kString, kExpandString, kDWord, kOther };

struct RegistryValue {
  RegistryType type = RegistryType::kString;
  std::string text;         // kString and kExpandString: the text as stored, not expanded
  std::uint32_t dword = 0;  // kDWord
};

class RegistryKey {
 public:
  RegistryKey() = default;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  virtual ~RegistryKey() = default;  // closes the key

  // The value `name` ("" for the default value), or nothing when it does not exist.
  virtual std::optional<RegistryValue> ReadValue(const std::string& name) = 0;
  // Writes a plain string value (REG_SZ); false on failure.
  virtual bool WriteString(const std::string& name, const std::string& value) = 0;
  // Writes a 32-bit number (REG_DWORD); false on failure.
  virtual bool WriteDWord(const std::string& name, std::uint32_t value) = 0;
  // Deletes the value `name`; false when it does not exist or cannot be deleted.
  virtual bool DeleteValue(const std::string& name) = 0;
};

class Registry {
 public:
  Registry() = default;
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;
  virtual ~Registry() = default;

  // Opens `path` under `root` for reading and writing, creating it (and missing parents) when
  // `create` is set. nullptr when the key is missing and not to be created, or when the user may
  // not open it for writing (a user without administrator rights under HKEY_LOCAL_MACHINE).
  virtual std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const std::string& path,
                                               bool create) = 0;
  // Deletes `path` with all its values and every key below it; false when it did not exist or
  // could not be deleted completely.
  virtual bool DeleteKeyTree(RegistryRoot root, const std::string& path) = 0;
};

}  // namespace setup
