// exitcode: a test-only console program that runs a command line and prints the whole exit
// code of the program it started, as its last line "exit code: N".
//
//   exitcode PROGRAM [ARGS...]
//
// Wine hands a Windows program's exit code to the Unix side as a process status, which keeps
// only its lowest 8 bits (1603 arrives as 67); the codes that deployment tools read need all of
// them. The rest of this program's own command line is passed on unchanged, so quoting stays
// exactly as the caller wrote it. Exit code 0 when the program ran, 2 when it could not start.
#include <windows.h>

#include <cstdio>
#include <string>

#include "rest_of_command_line.h"

int main() {
  std::wstring commandLine = setup::e2e::RestOfCommandLine();
  if (commandLine.empty()) {
    std::fprintf(stderr, "usage: exitcode PROGRAM [ARGS...]\n");
    return 2;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "exitcode: cannot start the program (error %lu)\n", GetLastError());
    return 2;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::fflush(stdout);
  std::printf("exit code: %lu\n", code);
  return 0;
}
