/*
 * Skips this program's name, quoted or bare, and the blanks after it.
 */
#include "rest_of_command_line.h"

#include <windows.h>

namespace setup::e2e {

std::wstring RestOfCommandLine() {
  const wchar_t* p = GetCommandLineW();
  if (*p == L'"') {
    ++p;
    while (*p && *p != L'"') ++p;
    // An unclosed quote swallows everything, returning empty.
    if (*p) ++p;
  } else {
    while (*p && *p != L' ' && *p != L'\t') ++p;
  }
  while (*p == L' ' || *p == L'\t') ++p;
  return p;
}

}  // namespace setup::e2e
