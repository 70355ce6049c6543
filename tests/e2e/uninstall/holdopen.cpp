// holdopen: a test-only console program that stands for a running program holding one of its
// files, as the installed program holds its own executable while it runs.
//
//   holdopen FILE READY STOP
//
// Opens FILE for reading without letting anybody else delete or write it (the share mode of a
// running image), then creates the file READY and keeps FILE open until the file STOP exists,
// at most two minutes. Exit code 0 after STOP, 1 when FILE could not be opened, 2 on a wrong
// command line, 3 when the time ran out.
#include <windows.h>

#include <cstdio>

namespace {

bool Exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: holdopen FILE READY STOP\n");
    return 2;
  }
  HANDLE held = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "holdopen: cannot open %s (%lu)\n", argv[1], GetLastError());
    return 1;
  }
  HANDLE ready = CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (ready != INVALID_HANDLE_VALUE) CloseHandle(ready);
  for (int waited = 0; waited < 120000; waited += 100) {
    if (Exists(argv[3])) {
      CloseHandle(held);
      return 0;
    }
    Sleep(100);
  }
  CloseHandle(held);
  return 3;
}
