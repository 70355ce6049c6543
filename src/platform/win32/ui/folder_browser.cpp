#include "platform/win32/ui/folder_browser.h"

// After windows.h, whose types they use.
#include <objbase.h>
#include <shlobj.h>

#include <string>

#include "platform/win32/handed_over_path.h"
#include "platform/win32/wide_text.h"

namespace setup::win32 {

std::optional<std::string> BrowseForDirectory(HWND owner, const std::string& title) {
  // The browser is a shell object and needs COM on this thread, for the time it is shown.
  const HRESULT com = CoInitialize(nullptr);
  const std::wstring wideTitle = Wide(title);
  // Both buffers are taken to hold MAX_PATH characters; the larger ones keep a longer name or
  // path from running past their end. The target directory check refuses a path too long.
  std::wstring displayName(kShellPathRoom, L'\0');
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.pidlRoot = nullptr;  // the desktop
  info.pszDisplayName = displayName.data();
  info.lpszTitle = wideTitle.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  std::optional<std::string> chosen;
  if (LPITEMIDLIST item = SHBrowseForFolderW(&info)) {
    std::wstring path(kShellPathRoom, L'\0');
    if (SHGetPathFromIDListW(item, path.data()) && path[0] != L'\0') chosen = NarrowZ(path.c_str());
    CoTaskMemFree(item);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return chosen;
}

}  // namespace setup::win32
