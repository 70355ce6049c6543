// norights: a test-only console program that runs a command line the way a user without
// administrator rights is seen by the program it starts, and ends with that program's exit code.
//
//   norights PROGRAM [ARGS...]
//
// Wine gives every process a token that holds the Administrators group, and it offers no way to
// make one without it: its server builds each token from the same administrator's template,
// filtering a token only marks the group for denying, and the calls that would create a token or
// change its groups are not implemented. What a program sees of its rights is therefore changed
// at the point where it asks: the started program's first thread impersonates the user at the
// anonymous level, so that opening the thread's token fails with ERROR_CANT_OPEN_ANONYMOUS, and a
// rights check that cannot read the token has to take the user for one without rights. The rest
// of the command line is passed on unchanged. Exit code: the program's, or 2 (with a line on
// stderr) when it could not be started so.
#include <windows.h>

#include <cstdio>
#include <string>

#include "rest_of_command_line.h"

namespace {

int Refuse(const char* what) {
  std::fprintf(stderr, "norights: %s (error %lu)\n", what, GetLastError());
  return 2;
}

}  // namespace

int main() {
  std::wstring commandLine = setup::e2e::RestOfCommandLine();
  if (commandLine.empty()) {
    std::fprintf(stderr, "usage: norights PROGRAM [ARGS...]\n");
    return 2;
  }
  HANDLE own = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &own)) {
    return Refuse("cannot open the own token");
  }
  HANDLE anonymous = nullptr;
  const BOOL duplicated = DuplicateTokenEx(own, TOKEN_IMPERSONATE | TOKEN_QUERY, nullptr,
                                           SecurityAnonymous, TokenImpersonation, &anonymous);
  CloseHandle(own);
  if (!duplicated) return Refuse("cannot make an anonymous impersonation token");

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  // Suspended, so that not one instruction of the program runs before its thread impersonates.
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                      nullptr, nullptr, &startup, &process)) {
    CloseHandle(anonymous);
    return Refuse("cannot start the program");
  }
  HANDLE thread = process.hThread;
  const BOOL impersonating = SetThreadToken(&thread, anonymous);
  CloseHandle(anonymous);
  if (!impersonating) {
    const int code = Refuse("cannot give the program's thread the anonymous token");
    TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
  }
  ResumeThread(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}
