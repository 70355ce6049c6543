// A command line written back from its arguments, so that a log shows what was started in a form
// that can be pasted into a console and splits into the same arguments again.
#pragma once

#include <string>
#include <vector>

namespace setup {

// `argument` as it has to stand on a Windows command line to arrive as it is: unchanged when it
// holds no blank, tab or quote and is not empty; otherwise in quotes, with each quote inside
// escaped by a backslash and the backslashes before a quote (or before the closing quote)
// doubled, which is how the C runtime and CommandLineToArgvW read them back.
std::string QuotedArgument(const std::string& argument);

// `program` and `arguments`, each quoted where it needs it, separated by blanks.
std::string CommandLineOf(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace setup
