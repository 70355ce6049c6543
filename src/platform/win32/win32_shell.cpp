#include "platform/win32/win32_shell.h"

// <windows.h> first: the other Windows headers build on its types.
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string_view>
#include <utility>

#include "platform/win32/wide_text.h"

namespace setup::win32 {

namespace {

// A text that a call writes into a buffer of the size it asks for first (environment values,
// expanded strings); empty when the call fails.
template <typename Query>
std::wstring SizedText(Query query) {
  DWORD size = query(nullptr, 0);
  for (int attempt = 0; attempt < 4 && size > 0; ++attempt) {
    std::wstring text(size, L'\0');
    const DWORD got = query(text.data(), size);
    if (got == 0) return {};
    if (got <= size) {
      text.resize(std::wstring_view(text.c_str()).size());
      return text;
    }
    size = got;
  }
  return {};
}

// The path the system holds for `folder` where the shell keeps it: the profile in the
// environment, the others in the "User Shell Folders" of the user or of all users (expanded).
// Empty when there is none.
std::wstring HeldFolderPath(SpecialFolder folder) {
  if (folder == SpecialFolder::kProfile) {
    return SizedText([](wchar_t* buffer, DWORD size) {
      return GetEnvironmentVariableW(L"USERPROFILE", buffer, size);
    });
  }
  HKEY root = HKEY_CURRENT_USER;
  const wchar_t* name = nullptr;
  switch (folder) {
    case SpecialFolder::kDesktop:
      name = L"Desktop";
      break;
    case SpecialFolder::kPrograms:
      name = L"Programs";
      break;
    case SpecialFolder::kStartMenu:
      name = L"Start Menu";
      break;
    case SpecialFolder::kLocalAppData:
      name = L"Local AppData";
      break;
    case SpecialFolder::kCommonDesktop:
      root = HKEY_LOCAL_MACHINE;
      name = L"Common Desktop";
      break;
    case SpecialFolder::kCommonPrograms:
      root = HKEY_LOCAL_MACHINE;
      name = L"Common Programs";
      break;
    case SpecialFolder::kCommonStartMenu:
      root = HKEY_LOCAL_MACHINE;
      name = L"Common Start Menu";
      break;
    case SpecialFolder::kProfile:
      break;
  }
  HKEY key = nullptr;
  if (name == nullptr ||
      RegOpenKeyExW(root,
                    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                    0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return {};
  }
  DWORD type = 0;
  DWORD bytes = 0;
  std::wstring value;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    value.assign(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                         &bytes) != ERROR_SUCCESS) {
      value.clear();
    }
    value.resize(std::wstring_view(value.c_str()).size());
  }
  RegCloseKey(key);
  if (value.empty() || type != REG_EXPAND_SZ) return value;
  return SizedText([&value](wchar_t* buffer, DWORD size) {
    return ExpandEnvironmentStringsW(value.c_str(), buffer, size);
  });
}

}  // namespace

std::string Win32Shell::SpecialFolderPath(SpecialFolder folder) {
  LPITEMIDLIST items = nullptr;
  // The shell gives no path for a folder that does not exist on this system, but also none for
  // one longer than its MAX_PATH buffers (Wine); the second must end the run, not leave out the
  // shortcuts in silence. The path where the system keeps the folder tells them apart.
  const auto noPath = [this, folder] {
    if (const std::wstring held = HeldFolderPath(folder); held.size() > kLongestShellFolder) {
      HandOverPath(held, notices_, kLongestShellFolder);
    }
    return std::string();
  };
  if (FAILED(SHGetSpecialFolderLocation(nullptr, static_cast<int>(folder), &items))) {
    return noPath();
  }
  // The call takes a buffer of MAX_PATH; a larger one costs nothing and keeps an
  // implementation that writes a longer path whole from writing past the end.
  std::wstring path(kShellPathRoom, L'\0');
  const bool ok = SHGetPathFromIDListW(items, path.data()) != 0;
  CoTaskMemFree(items);
  if (!ok) return noPath();
  path.resize(std::wstring_view(path.c_str()).size());
  // A profile folder named with characters that CP1252 lacks is given by its short name; one
  // that fills the whole MAX_PATH buffer may have been cut, and is too long for any file anyway.
  return HandOverPath(path, notices_, kLongestShellFolder);
}

bool Win32Shell::WriteShortcut(const ShortcutRequest& shortcut) {
  // A text cut short at a NUL would make a shortcut to another file, or under another name.
  const auto target = WideName(shortcut.target);
  const auto description = WideName(shortcut.description);
  const auto workingDirectory = WideName(shortcut.workingDirectory);
  const auto linkFile = WideName(shortcut.linkFile);
  if (!target || !description || !workingDirectory || !linkFile) return false;

  // The component runtime is set up and shut down around each shortcut, so the call leaves the
  // thread as it found it; "already initialised" counts as success and is balanced as well.
  const HRESULT init = CoInitialize(nullptr);
  IShellLinkW* link = nullptr;
  HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    reinterpret_cast<void**>(&link));
  if (SUCCEEDED(result)) {
    IPersistFile* file = nullptr;
    result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (SUCCEEDED(result)) {
      // Each setter runs only when the one before succeeded; a failed one leaves no file.
      result = link->SetPath(target->c_str());
      if (SUCCEEDED(result)) result = link->SetDescription(description->c_str());
      if (SUCCEEDED(result)) result = link->SetShowCmd(shortcut.showCommand);
      if (SUCCEEDED(result)) result = link->SetWorkingDirectory(workingDirectory->c_str());
      if (SUCCEEDED(result)) {
        // The whole name, however long: a name too long for the system makes Save fail, and
        // the caller learns that no file was written.
        result = file->Save(linkFile->c_str(), TRUE);
        file->SaveCompleted(linkFile->c_str());
      }
      file->Release();
    }
    link->Release();
  }
  if (SUCCEEDED(init)) CoUninitialize();
  // The link object reports its failure as a result, not as the thread's last error, and the
  // calls after it may change that: the failed call's own code is made the last error, the
  // system's error inside it where it carries one ("access denied" rather than E_ACCESSDENIED).
  if (FAILED(result)) {
    SetLastError(HRESULT_FACILITY(result) == FACILITY_WIN32 ? HRESULT_CODE(result)
                                                            : static_cast<DWORD>(result));
  }
  return SUCCEEDED(result);
}

void Win32Shell::NotifyFolderChanged(const std::string& folder) {
  const auto path = WideName(folder);
  if (!path) return;
  SHChangeNotify(SHCNE_UPDATEDIR, SHCNF_PATHW | SHCNF_FLUSH, path->c_str(), nullptr);
}

void Win32Shell::OpenFile(const std::string& file, const std::string& directory) {
  const auto wideFile = WideName(file);
  const auto wideDirectory = WideName(directory);
  if (!wideFile || !wideDirectory) return;
  ShellExecuteW(nullptr, L"open", wideFile->c_str(), L"", wideDirectory->c_str(), SW_SHOW);
}

bool Win32Shell::StartHidden(const std::string& commandLine) {
  // CreateProcessW may write into the command line, so it gets a copy of its own.
  auto wide = WideName(commandLine);
  if (!wide) return false;
  std::wstring command = std::move(*wide);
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
