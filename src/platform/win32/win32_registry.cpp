#include "platform/win32/win32_registry.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/win32/wide_text.h"

namespace setup::win32 {

namespace {

// Read and write, but not the right to change the key's security that KEY_ALL_ACCESS would
// also demand: a user who may write the key may open it.
constexpr REGSAM kReadWrite = KEY_READ | KEY_WRITE;

// The registry functions return their error instead of setting the thread's last error, so a
// failure would be logged with the reason of some earlier call; it is made the last error here.
bool Succeeded(LONG status) {
  if (status == ERROR_SUCCESS) return true;
  SetLastError(static_cast<DWORD>(status));
  return false;
}

HKEY RootKey(RegistryRoot root) {
  return root == RegistryRoot::kLocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

class Win32RegistryKey final : public RegistryKey {
 public:
  explicit Win32RegistryKey(HKEY key) : key_(key) {}
  ~Win32RegistryKey() override { RegCloseKey(key_); }

  std::optional<RegistryValue> ReadValue(const std::string& name) override {
    const auto wideName = WideName(name);
    if (!wideName) return std::nullopt;
    DWORD type = 0;
    std::vector<BYTE> data;
    // The value may grow between asking its size and reading it; ask again then.
    for (int attempt = 0; attempt < 4; ++attempt) {
      DWORD size = 0;
      if (RegQueryValueExW(key_, wideName->c_str(), nullptr, &type, nullptr, &size) !=
          ERROR_SUCCESS) {
        return std::nullopt;
      }
      data.assign(size + sizeof(wchar_t), 0);
      const LONG status =
          RegQueryValueExW(key_, wideName->c_str(), nullptr, &type, data.data(), &size);
      if (status == ERROR_MORE_DATA) continue;
      if (status != ERROR_SUCCESS) return std::nullopt;
      data.resize(size);
      return Convert(type, data);
    }
    return std::nullopt;
  }

  bool WriteString(const std::string& name, const std::string& value) override {
    // A string value ends at its first NUL when read; a value with a NUL inside would come back
    // shorter than it was written, so it is refused instead.
    const auto wideName = WideName(name);
    const auto wide = WideName(value);
    if (!wideName || !wide) return false;
    const DWORD bytes = static_cast<DWORD>((wide->size() + 1) * sizeof(wchar_t));
    return Succeeded(RegSetValueExW(key_, wideName->c_str(), 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(wide->c_str()), bytes));
  }

  bool WriteDWord(const std::string& name, std::uint32_t value) override {
    const auto wideName = WideName(name);
    if (!wideName) return false;
    const DWORD data = value;
    return Succeeded(RegSetValueExW(key_, wideName->c_str(), 0, REG_DWORD,
                                    reinterpret_cast<const BYTE*>(&data), sizeof data));
  }

  bool DeleteValue(const std::string& name) override {
    const auto wideName = WideName(name);
    if (!wideName) return false;
    return Succeeded(RegDeleteValueW(key_, wideName->c_str()));
  }

 private:
  static RegistryValue Convert(DWORD type, const std::vector<BYTE>& data) {
    RegistryValue value;
    switch (type) {
      case REG_SZ:
      case REG_EXPAND_SZ: {
        value.type = type == REG_SZ ? RegistryType::kString : RegistryType::kExpandString;
        // Stored strings need not end in a NUL, and may hold more than one; the text ends at
        // the first NUL or at the end of the data.
        std::wstring text(data.size() / sizeof(wchar_t), L'\0');
        std::copy(data.begin(), data.begin() + text.size() * sizeof(wchar_t),
                  reinterpret_cast<BYTE*>(text.data()));
        text.resize(std::wstring_view(text.c_str()).size());
        value.text = Narrow(text);
        break;
      }
      case REG_DWORD:
        if (data.size() >= sizeof(DWORD)) {
          value.type = RegistryType::kDWord;
          DWORD number = 0;
          std::copy(data.begin(), data.begin() + sizeof number, reinterpret_cast<BYTE*>(&number));
          value.dword = number;
        } else {
          value.type = RegistryType::kOther;
        }
        break;
      default:
        value.type = RegistryType::kOther;
        break;
    }
    return value;
  }

  HKEY key_;
};

// Deletes every key below `key`, deepest first; false when one of them stayed. Windows NT's
// RegDeleteKey refuses a key with subkeys, and RegDeleteTree does not exist on XP.
bool DeleteSubkeys(HKEY key) {
  std::vector<std::wstring> names;
  for (DWORD index = 0;; ++index) {
    wchar_t name[256];  // longest key name Windows allows, 255, and the NUL
    DWORD length = 256;
    const LONG status =
        RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status != ERROR_SUCCESS) return false;
    names.emplace_back(name, length);
  }
  bool complete = true;
  for (const std::wstring& name : names) {
    HKEY child = nullptr;
    if (RegOpenKeyExW(key, name.c_str(), 0, KEY_READ | DELETE, &child) != ERROR_SUCCESS) {
      complete = false;
      continue;
    }
    const bool childEmpty = DeleteSubkeys(child);
    RegCloseKey(child);
    if (!childEmpty || RegDeleteKeyW(key, name.c_str()) != ERROR_SUCCESS) complete = false;
  }
  return complete;
}

}  // namespace

std::unique_ptr<RegistryKey> Win32Registry::OpenKey(RegistryRoot root, const std::string& path,
                                                    bool create) {
  const auto wide = WideName(path);
  if (!wide) return nullptr;
  HKEY key = nullptr;
  LONG status;
  if (create) {
    status = RegCreateKeyExW(RootKey(root), wide->c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                             kReadWrite, nullptr, &key, nullptr);
  } else {
    status = RegOpenKeyExW(RootKey(root), wide->c_str(), 0, kReadWrite, &key);
  }
  if (!Succeeded(status)) return nullptr;
  return std::make_unique<Win32RegistryKey>(key);
}

bool Win32Registry::DeleteKeyTree(RegistryRoot root, const std::string& path) {
  // An empty path would name the root itself: everything below HKEY_LOCAL_MACHINE.
  // A key path cut short at a NUL would name its parent, with everything below it.
  const auto wide = WideName(path);
  if (path.empty() || !wide) return false;
  HKEY key = nullptr;
  if (RegOpenKeyExW(RootKey(root), wide->c_str(), 0, KEY_READ | DELETE, &key) != ERROR_SUCCESS) {
    return false;
  }
  const bool empty = DeleteSubkeys(key);
  RegCloseKey(key);
  return empty && RegDeleteKeyW(RootKey(root), wide->c_str()) == ERROR_SUCCESS;
}

}  // namespace setup::win32
