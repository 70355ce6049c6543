/*
 * Quotes single arguments so that the C runtime splits them back unchanged, and joins a program
 * and its arguments into one line.
 */
#include "sys/command_line.h"

namespace setup {

std::string QuotedArgument(const std::string& argument) {
  // An empty argument is quoted too; left bare, it would vanish from the line.
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count only before a quote: there each stands for half its number.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  // Trailing backslashes stand before the closing quote and so are doubled: "C:\my dir\" becomes
  // "C:\my dir\\" in quotes.
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

std::string CommandLineOf(const std::string& program, const std::vector<std::string>& arguments) {
  std::string line = QuotedArgument(program);
  for (const std::string& argument : arguments) line += " " + QuotedArgument(argument);
  return line;
}

}  // namespace setup
