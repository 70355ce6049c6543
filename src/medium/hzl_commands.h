// The two commands of the hzl tool on the host's files. Both stream: memory use does not grow
// with the file. Both write the result under a temporary name beside `out` and move it into
// place only when it is complete, so a failure leaves an earlier `out` as it was and no
// partial file behind.
//
// Failures throw SetupError whose message is CP1252 with kInputMark and kOutputMark
// (terminal_text.h) standing for the two paths.
#pragma once

#include <cstdio>
#include <string>

namespace setup::hzl {

// Compresses the file `in` into the compressed file `out` ("!HZL", length, bit stream).
// Progress goes to `terminal` (nullptr: none) for large files.
void CompressCommand(const std::string& in, const std::string& out, std::FILE* terminal);

// Expands the compressed file `in` into `out` exactly as Setup does: the same checks, the same
// messages, and the same bytes (a last match is written whole).
void ExpandCommand(const std::string& in, const std::string& out, std::FILE* terminal);

}  // namespace setup::hzl
