// Where the program group and the two single shortcuts go: into the running user's own folders,
// as the shell reports them, or into the profile of another user whom an administrator chose.
// In another user's profile the folders are not looked up but have their fixed German names.
#pragma once

#include <cstddef>
#include <string>

namespace setup {

// The items of a program group entry in "Setup.lst": "PROG.EXE=Name" gives the file to start
// (relative to the target directory) and the shortcut's name.
struct ItemEntry {
  std::string file;
  std::string name;  // at most kMaxShortcutName characters
};

// Longer shortcut names are cut to this many characters.
inline constexpr std::size_t kMaxShortcutName = 255;

// Splits an entry at its first "="; the name is cut to kMaxShortcutName characters. An entry
// without "=" is all file name.
ItemEntry SplitItemEntry(const std::string& entry);

// The group folder: `programsFolder` + "\" + group, or, when `profileDir` is not empty,
// profileDir + "\Startmenü\Programme\" + group.
std::string GroupFolderPath(const std::string& programsFolder, const std::string& profileDir,
                            const std::string& groupName);
// The desktop shortcut: `desktopFolder` + "\" + name + ".LNK", or, when `profileDir` is not
// empty, profileDir + "\Desktop\" + name + ".LNK".
std::string DesktopShortcutPath(const std::string& desktopFolder, const std::string& profileDir,
                                const std::string& name);
// The start-menu shortcut: `startMenuFolder` + "\" + name + ".LNK", or, when `profileDir` is
// not empty, profileDir + "\Startmenü\" + name + ".LNK".
std::string StartMenuShortcutPath(const std::string& startMenuFolder, const std::string& profileDir,
                                  const std::string& name);

}  // namespace setup
