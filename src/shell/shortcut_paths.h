// The entries of the program group in "Setup.lst". The folders their shortcuts go into, and the
// names of the shortcut files, are in sys/shortcut_folders.h.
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

}  // namespace setup
