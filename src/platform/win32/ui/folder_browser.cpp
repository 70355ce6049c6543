#include "platform/win32/ui/folder_browser.h"

// After windows.h, whose types they use.
#include <objbase.h>
#include <shlobj.h>

#include "platform/win32/wide_text.h"

namespace setup::win32 {

std::optional<std::string> BrowseForDirectory(HWND owner, const std::string& title) {
  // The browser is a shell object and needs COM on this thread, for the time it is shown.
  const HRESULT com = CoInitialize(nullptr);
  const std::wstring wideTitle = Wide(title);
  wchar_t displayName[MAX_PATH] = {};
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.pidlRoot = nullptr;  // the desktop
  info.pszDisplayName = displayName;
  info.lpszTitle = wideTitle.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  std::optional<std::string> chosen;
  if (LPITEMIDLIST item = SHBrowseForFolderW(&info)) {
    wchar_t path[MAX_PATH] = {};
    if (SHGetPathFromIDListW(item, path) && path[0] != L'\0') chosen = NarrowZ(path);
    CoTaskMemFree(item);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return chosen;
}

}  // namespace setup::win32
