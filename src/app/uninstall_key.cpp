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

std::string QuotedCommandPath(const std::string& path) { return "\"" + path + "\""; }

std::string CommandProgramPath(const std::string& command) {
  if (command.empty() || command.front() != '"') return command;
  const std::size_t close = command.find('"', 1);
  return command.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

}  // namespace setup
