#include "uninstall/uninstall_entry.h"

#include <algorithm>

namespace setup {

namespace {
constexpr const char* kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
}  // namespace

bool RemoveUninstallEntry(Registry& registry, const std::string& startMenuFolder) {
  if (std::all_of(startMenuFolder.begin(), startMenuFolder.end(),
                  [](char c) { return c == '\\'; })) {
    return false;
  }
  return registry.DeleteKeyTree(RegistryRoot::kLocalMachine, kUninstallKey + startMenuFolder);
}

}  // namespace setup
