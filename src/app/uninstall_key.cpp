#include "app/uninstall_key.h"

#include <algorithm>

namespace setup {

std::string UninstallKeyPath(const std::string& startMenuFolder) {
  std::string path = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
  if (!startMenuFolder.empty()) path += "\\" + startMenuFolder;
  return path;
}

bool NamesOwnUninstallKey(const std::string& startMenuFolder) {
  return !std::all_of(startMenuFolder.begin(), startMenuFolder.end(),
                      [](char c) { return c == '\\'; });
}

}  // namespace setup
