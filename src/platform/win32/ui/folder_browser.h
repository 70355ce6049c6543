// The system's folder browser (SHBrowseForFolder): a tree from the desktop down, of which only a
// file-system directory can be confirmed.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace setup::win32 {

// Shows the browser over `owner` with `title` above the tree and waits for the user: the chosen
// directory's full path (CP1252), or nothing when the user cancelled or the choice has no path.
std::optional<std::string> BrowseForDirectory(HWND owner, const std::string& title);

}  // namespace setup::win32
