/*
 * Splits a command line into arguments by the rules in the header, and joins arguments back into
 * one line by quoting each with QuotedArgument and separating them with single blanks.
 * SplitCommandLine walks the text once with one index, skipping blanks between arguments and
 * building each argument while it tracks whether a quoted part is open.
 */
#include "platform/sim/command_line.h"

#include "sys/command_line.h"

namespace setup::sim {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view text) {
  std::vector<std::string> arguments;
  std::size_t i = 0;
  for (;;) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == text.size()) return arguments;
    std::string argument;
    bool quoted = false;
    while (i < text.size() && (quoted || !IsBlank(text[i]))) {
      if (text[i] == '\\') {
        std::size_t backslashes = 0;
        while (i < text.size() && text[i] == '\\') {
          ++backslashes;
          ++i;
        }
        if (i == text.size() || text[i] != '"') {
          argument.append(backslashes, '\\');
          continue;
        }
        // Worked example: in a\\\"b, three backslashes before the quote give one backslash, and
        // the odd count makes the quote literal, so the argument is a\"b.
        argument.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          argument += '"';
          ++i;
          continue;
        }
        // An even run leaves the quote to open or close a quoted part, below.
      }
      if (text[i] != '"') {
        argument += text[i++];
        continue;
      }
      ++i;
      if (!quoted) {
        quoted = true;
      } else if (i < text.size() && text[i] == '"') {
        // Two quotes inside a quoted part: one quote, and the part is closed.
        argument += '"';
        ++i;
        quoted = false;
      } else {
        quoted = false;
      }
    }
    // An empty argument is kept too: a bare "" opens and closes a quoted part, yielding one empty
    // argument.
    arguments.push_back(std::move(argument));
  }
}

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    line += QuotedArgument(argument);
  }
  return line;
}

}  // namespace setup::sim
