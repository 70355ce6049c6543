/*
 * Splits a program group entry at its first "=": "A.EXE=B=C" gives file "A.EXE", name "B=C".
 */
#include "shell/shortcut_paths.h"

namespace setup {

ItemEntry SplitItemEntry(const std::string& entry) {
  const std::size_t eq = entry.find('=');
  if (eq == std::string::npos) return {entry, {}};
  return {entry.substr(0, eq), entry.substr(eq + 1, kMaxShortcutName)};
}

}  // namespace setup
