/*
 * Builds the path of an installation's uninstall key and reads the installed folder back from its
 * quoted or unquoted UninstallString value.
 */
#include "app/uninstall_key.h"

#include <algorithm>

#include "sys/paths.h"
#include "sys/registry_text.h"

namespace setup {

std::string UninstallKeyPath(const std::string& startMenuFolder) {
  std::string path = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
  if (!startMenuFolder.empty()) path += "\\" + startMenuFolder;
  return path;
}

bool NamesOwnUninstallKey(const std::string& startMenuFolder) {
  // std::all_of is true for an empty range, so an empty name also counts as the Uninstall key
  // itself.
  return !std::all_of(startMenuFolder.begin(), startMenuFolder.end(),
                      [](char c) { return c == '\\'; });
}

std::string QuotedCommandPath(const std::string& path) { return "\"" + path + "\""; }

std::string CommandProgramPath(const std::string& command) {
  if (command.empty() || command.front() != '"') return command;
  const std::size_t close = command.find('"', 1);
  // Example: "\"C:\A B\Un.exe\" /x" finds the closing quote at 14 and gives C:\A B\Un.exe; without
  // a closing quote, npos takes the rest.
  return command.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

std::string InstalledDirOf(RegistryKey& key) {
  // Written in quotes since the path may hold blanks; entries of older installations have none.
  std::string dir = ExtractFilePath(CommandProgramPath(ReadRegistryText(key, "UninstallString")));
  // "C:\A B\" becomes "C:\A B"; an empty value stays empty.
  if (!dir.empty() && dir.back() == '\\') dir.pop_back();
  return dir;
}

}  // namespace setup
