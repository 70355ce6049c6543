/*
 * Deletes the program's uninstall key under the given root, refusing any start-menu folder name
 * that NamesOwnUninstallKey rejects.
 */
#include "uninstall/uninstall_entry.h"

#include "app/uninstall_key.h"

namespace setup {

bool RemoveUninstallEntry(Registry& registry, const std::string& startMenuFolder,
                          RegistryRoot root) {
  if (!NamesOwnUninstallKey(startMenuFolder)) return false;
  return registry.DeleteKeyTree(root, UninstallKeyPath(startMenuFolder));
}

}  // namespace setup
