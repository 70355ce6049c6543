#include "uninstall/uninstall_entry.h"

#include <algorithm>

#include "app/uninstall_key.h"

namespace setup {

bool RemoveUninstallEntry(Registry& registry, const std::string& startMenuFolder) {
  if (std::all_of(startMenuFolder.begin(), startMenuFolder.end(),
                  [](char c) { return c == '\\'; })) {
    return false;
  }
  return registry.DeleteKeyTree(RegistryRoot::kLocalMachine, UninstallKeyPath(startMenuFolder));
}

}  // namespace setup
