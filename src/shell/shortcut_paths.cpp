#include "shell/shortcut_paths.h"

#include "sys/cp1252.h"
#include "sys/paths.h"

namespace setup {

namespace {
std::string LinkFileName(const std::string& name) { return name + ".LNK"; }
}  // namespace

ItemEntry SplitItemEntry(const std::string& entry) {
  const std::size_t eq = entry.find('=');
  if (eq == std::string::npos) return {entry, {}};
  return {entry.substr(0, eq), entry.substr(eq + 1, kMaxShortcutName)};
}

std::string GroupFolderPath(const std::string& programsFolder, const std::string& profileDir,
                            const std::string& groupName) {
  if (profileDir.empty()) return programsFolder + "\\" + groupName;
  return AddBackslash(profileDir) + std::string("Startmenü\\Programme\\"_cp) + groupName;
}

std::string DesktopShortcutPath(const std::string& desktopFolder, const std::string& profileDir,
                                const std::string& name) {
  if (profileDir.empty()) return desktopFolder + "\\" + LinkFileName(name);
  return AddBackslash(profileDir) + "Desktop\\" + LinkFileName(name);
}

std::string StartMenuShortcutPath(const std::string& startMenuFolder, const std::string& profileDir,
                                  const std::string& name) {
  if (profileDir.empty()) return startMenuFolder + "\\" + LinkFileName(name);
  return AddBackslash(profileDir) + std::string("Startmenü\\"_cp) + LinkFileName(name);
}

}  // namespace setup
