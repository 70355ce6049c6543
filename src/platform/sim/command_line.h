// The command line of a simulated program as Windows hands it over: one text, which the program
// splits into arguments with CommandLineToArgvW. Quotes group blanks into one argument, and
// backslashes count only in front of a quote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace setup::sim {

// The arguments of `text`, the command line after the program's name, split as
// CommandLineToArgvW splits them: blanks and tabs outside quotes end an argument; a quote
// preceded by 2n backslashes gives n backslashes and opens or closes a quoted part, one preceded
// by 2n+1 backslashes gives n backslashes and a quote; backslashes before anything else stay as
// they are; inside a quoted part two quotes give one quote and close the part.
std::vector<std::string> SplitCommandLine(std::string_view text);

// The command line that SplitCommandLine turns back into exactly `arguments`, each quoted where
// it needs it (QuotedArgument), as a program that starts another with CreateProcess writes it.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

}  // namespace setup::sim
