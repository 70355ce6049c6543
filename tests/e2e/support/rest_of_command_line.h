#pragma once
// What a test program that starts another one passes on of its own command line.
#include <string>

namespace setup::e2e {

// The command line after this program's own name (quoted or not) and the blanks after it,
// unchanged, so the started program gets its quoting exactly as the caller wrote it.
std::wstring RestOfCommandLine();

}  // namespace setup::e2e
