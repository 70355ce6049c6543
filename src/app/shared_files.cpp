#include "app/shared_files.h"

namespace setup {

namespace {

std::uint32_t CountOf(RegistryKey& key, const std::string& path) {
  const auto value = key.ReadValue(path);
  return value && value->type == RegistryType::kDWord ? value->dword : 0;
}

}  // namespace

std::uint32_t CountSharedFile(Registry& registry, Rollback& rollback, const std::string& path,
                              bool existedBefore) {
  const auto key = registry.OpenKey(RegistryRoot::kLocalMachine, kSharedFilesKey, true);
  if (!key) return 0;
  const auto before = key->ReadValue(path);
  const std::uint32_t count = CountOf(*key, path);
  const std::uint32_t now = count == 0 && existedBefore ? 2 : count + 1;
  if (!key->WriteDWord(path, now)) return 0;
  rollback.ChangedValue(RegistryRoot::kLocalMachine, kSharedFilesKey, path, before);
  return now;
}

SharedFileRelease ReleaseSharedFile(Registry& registry, Rollback& rollback, const std::string& path,
                                    std::uint32_t& left) {
  left = 0;
  const auto key = registry.OpenKey(RegistryRoot::kLocalMachine, kSharedFilesKey, false);
  if (!key) return SharedFileRelease::kNotCounted;
  const auto before = key->ReadValue(path);
  if (!before) return SharedFileRelease::kNotCounted;
  rollback.ChangedValue(RegistryRoot::kLocalMachine, kSharedFilesKey, path, before);
  const std::uint32_t count = CountOf(*key, path);
  if (count == 0) {
    // A count of zero, or a value of another type, stands for nobody; it goes with the file.
    key->DeleteValue(path);
    return SharedFileRelease::kNotCounted;
  }
  if (count == 1) {
    key->DeleteValue(path);
    return SharedFileRelease::kLastUse;
  }
  // A count that cannot be lowered keeps the file: better a file too many than one missing.
  left = count - 1;
  key->WriteDWord(path, left);
  return SharedFileRelease::kStillUsed;
}

}  // namespace setup
