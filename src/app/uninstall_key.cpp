#include "app/uninstall_key.h"

namespace setup {

std::string UninstallKeyPath(const std::string& startMenuFolder) {
  std::string path = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
  if (!startMenuFolder.empty()) path += "\\" + startMenuFolder;
  return path;
}

}  // namespace setup
