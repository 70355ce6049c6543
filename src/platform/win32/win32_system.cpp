#include "platform/win32/win32_system.h"

// <windows.h> first: the other Windows headers build on its types.
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <string>
#include <string_view>

#include "platform/win32/wide_text.h"

namespace setup::win32 {

namespace {

// True when one of the token's groups is the built-in Administrators group S-1-5-32-544. The
// attribute flags are not looked at: a group kept only for denying access counts as well.
bool GroupsHoldAdministrators(HANDLE token) {
  DWORD size = 0;
  // The size query has to fail for lack of room; any other outcome means no usable list.
  if (GetTokenInformation(token, TokenGroups, nullptr, 0, &size) ||
      GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
    return false;
  }
  auto* groups = static_cast<TOKEN_GROUPS*>(LocalAlloc(LPTR, size));
  if (groups == nullptr) return false;
  bool found = false;
  if (GetTokenInformation(token, TokenGroups, groups, size, &size)) {
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    if (AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID,
                                 DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0, &administrators)) {
      for (DWORD i = 0; i < groups->GroupCount && !found; ++i) {
        found = EqualSid(groups->Groups[i].Sid, administrators) != 0;
      }
      FreeSid(administrators);
    }
  }
  LocalFree(groups);
  return found;
}

// True when the token's user is LocalSystem, S-1-5-18.
bool UserIsLocalSystem(HANDLE token) {
  DWORD size = 0;
  if (GetTokenInformation(token, TokenUser, nullptr, 0, &size) ||
      GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
    return false;
  }
  auto* user = static_cast<TOKEN_USER*>(LocalAlloc(LPTR, size));
  if (user == nullptr) return false;
  bool system = false;
  if (GetTokenInformation(token, TokenUser, user, size, &size)) {
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID localSystem = nullptr;
    if (AllocateAndInitializeSid(&ntAuthority, 1, SECURITY_LOCAL_SYSTEM_RID, 0, 0, 0, 0, 0, 0, 0,
                                 &localSystem)) {
      system = EqualSid(user->User.Sid, localSystem) != 0;
      FreeSid(localSystem);
    }
  }
  LocalFree(user);
  return system;
}

// The name of the user's own profile folder as the core can use it (its short name when
// CP1252 cannot write it); empty when it cannot be handed over.
std::string ProfileFolderName(PathNotices& notices) {
  // MAX_PATH is what the call may write; the larger buffer keeps a longer path from running
  // past its end, and a path that long is refused below.
  std::wstring profile(kShellPathRoom, L'\0');
  if (!SHGetSpecialFolderPathW(nullptr, profile.data(), CSIDL_PROFILE, FALSE)) return {};
  profile.resize(std::wstring_view(profile.c_str()).size());
  const std::string path = HandOverPath(profile, notices, kLongestShellFolder);
  const std::size_t cut = path.find_last_of('\\');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

std::optional<OsVersion> Win32System::VersionRecord() {
  OSVERSIONINFOW info = {};
  info.dwOSVersionInfoSize = sizeof info;
  if (!GetVersionExW(&info)) return std::nullopt;
  OsVersion version;
  version.platformId = info.dwPlatformId;
  version.major = info.dwMajorVersion;
  version.minor = info.dwMinorVersion;
  version.build = info.dwBuildNumber;
  version.servicePack = NarrowZ(info.szCSDVersion);
  return version;
}

std::string Win32System::LoggedOnUserName() {
  wchar_t name[257] = {};
  DWORD length = 256;
  // A failed call leaves the buffer undefined, even when it reports a length; no name then.
  if (!GetUserNameW(name, &length) || length == 0) return {};
  // The name serves to find the user's own profile folder among the others and to name that
  // folder. A name that Windows-1252 cannot write ("Çağrı") would come out with question marks
  // and find nothing; the name of the user's profile folder as the listing shows it (its short
  // name) finds it, whether or not the folder bears the user's name.
  if (!FitsCp1252(name)) {
    if (std::string folder = ProfileFolderName(notices_); !folder.empty()) return folder;
  }
  return NarrowZ(name);
}

std::string Win32System::NetworkComputerName() {
  wchar_t name[257] = {};
  DWORD length = 256;
  if (!GetComputerNameW(name, &length)) return {};
  return NarrowZ(name);
}

bool Win32System::TokenHoldsAdministrators() {
  HANDLE token = nullptr;
  // The thread's own token when it impersonates someone, opened with the process's rights;
  // otherwise the process token.
  if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) {
    if (GetLastError() != ERROR_NO_TOKEN) return false;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  }
  const bool result = GroupsHoldAdministrators(token);
  CloseHandle(token);
  return result;
}

bool Win32System::RunsAsLocalSystem() {
  // The process's account, not an impersonated one: the account the tool started Setup as.
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  const bool result = UserIsLocalSystem(token);
  CloseHandle(token);
  return result;
}

std::uint32_t Win32System::TickCount() { return GetTickCount(); }

std::string Win32System::ProgramPath() {
  std::wstring buffer(MAX_PATH + 1, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A full buffer means the path may have been cut; try again with more room. No path is
    // longer than 32767 units, so a larger buffer that is still full is a failure.
    if (length < buffer.size()) {
      buffer.resize(length);
      return HandOverPath(buffer, notices_);
    }
    if (buffer.size() > 32768) return {};
    buffer.assign(buffer.size() * 2, L'\0');
  }
}

std::optional<std::string> Win32System::ToOemCodePage(const std::string& cp1252) {
  const auto wide = WideName(cp1252);
  if (!wide) return std::nullopt;
  if (wide->empty()) return std::string();
  const int length = static_cast<int>(wide->size());
  // No best fit: "ł" must not quietly become "l" and name another folder.
  BOOL lost = FALSE;
  const int needed = WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, wide->data(), length,
                                         nullptr, 0, nullptr, &lost);
  if (needed <= 0 || lost) return std::nullopt;
  std::string out(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, wide->data(), length, out.data(), needed,
                      nullptr, &lost);
  if (lost) return std::nullopt;
  return out;
}

std::vector<std::string> Win32System::Arguments() {
  std::vector<std::string> arguments;
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (argv == nullptr) return arguments;
  // argv[0] is the program itself.
  for (int i = 1; i < count; ++i) arguments.push_back(NarrowZ(argv[i]));
  LocalFree(argv);
  return arguments;
}

bool Win32System::KeyDown(Key key) {
  const int virtualKey = key == Key::kShift ? VK_SHIFT : VK_CONTROL;
  return (GetKeyState(virtualKey) & 0x8000) != 0;
}

void Win32System::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The quit request belongs to the message loop that is waiting for it further out.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32System::WaitForMessage(std::uint32_t timeoutMs) {
  // MWMO_INPUTAVAILABLE also wakes for input that is queued but was already seen by a peek.
  MsgWaitForMultipleObjectsEx(0, nullptr, timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

PlatformError Win32System::LastError() {
  const DWORD code = GetLastError();
  if (code == ERROR_SUCCESS) return {};
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length > 0 && text ? std::wstring(text, length) : std::wstring();
  if (text) LocalFree(text);
  // The system's texts end with a line break, which a log line does not want.
  while (!message.empty() &&
         (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ')) {
    message.pop_back();
  }
  return {code, Narrow(message)};
}

LocalDateTime Win32System::Now() {
  SYSTEMTIME t = {};
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

bool Win32System::ClaimNamedMutex(const std::string& name) {
  // Systems before Windows 2000 know no namespaces and take the backslash as part of the name,
  // which names the same mutex for every process there as well.
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, Wide("Global\\" + name).c_str());
  if (mutex == nullptr) return false;
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  return true;
}

std::vector<PathNotice> Win32System::TakePathNotices() { return notices_.Take(); }

void Win32System::ExitNow(int exitCode) { ExitProcess(static_cast<UINT>(exitCode)); }

}  // namespace setup::win32
