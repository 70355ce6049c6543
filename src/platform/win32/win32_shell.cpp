#include "platform/win32/win32_shell.h"

// <windows.h> first: the other Windows headers build on its types.
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include "platform/win32/wide_text.h"

namespace setup::win32 {

std::string Win32Shell::SpecialFolderPath(SpecialFolder folder) {
  LPITEMIDLIST items = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, static_cast<int>(folder), &items))) return {};
  wchar_t path[MAX_PATH + 1] = {};
  const bool ok = SHGetPathFromIDListW(items, path) != 0;
  CoTaskMemFree(items);
  return ok ? NarrowZ(path) : std::string();
}

bool Win32Shell::WriteShortcut(const ShortcutSpec& shortcut) {
  // The component runtime is set up and shut down around each shortcut, so the call leaves the
  // thread as it found it; "already initialised" counts as success and is balanced as well.
  const HRESULT init = CoInitialize(nullptr);
  bool written = false;
  IShellLinkW* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      // Each setter runs only when the one before succeeded; a failed one leaves no file.
      HRESULT result = link->SetPath(Wide(shortcut.target).c_str());
      if (SUCCEEDED(result)) result = link->SetDescription(Wide(shortcut.description).c_str());
      if (SUCCEEDED(result)) result = link->SetShowCmd(shortcut.showCommand);
      if (SUCCEEDED(result)) {
        result = link->SetWorkingDirectory(Wide(shortcut.workingDirectory).c_str());
      }
      if (SUCCEEDED(result)) {
        const std::wstring name = Wide(shortcut.linkFile);
        written = SUCCEEDED(file->Save(name.c_str(), TRUE));
        file->SaveCompleted(name.c_str());
      }
      file->Release();
    }
    link->Release();
  }
  if (SUCCEEDED(init)) CoUninitialize();
  return written;
}

void Win32Shell::NotifyFolderChanged(const std::string& folder) {
  const std::wstring path = Wide(folder);
  SHChangeNotify(SHCNE_UPDATEDIR, SHCNF_PATHW | SHCNF_FLUSH, path.c_str(), nullptr);
}

void Win32Shell::OpenFile(const std::string& file, const std::string& directory) {
  ShellExecuteW(nullptr, L"open", Wide(file).c_str(), L"", Wide(directory).c_str(), SW_SHOW);
}

bool Win32Shell::StartHidden(const std::string& commandLine) {
  // CreateProcessW may write into the command line, so it gets a copy of its own.
  std::wstring command = Wide(commandLine);
  command.push_back(L'\0');
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

void Win32Shell::Beep() { MessageBeep(0xFFFFFFFF); }

}  // namespace setup::win32
