// The tool's messages in the terminal's encoding. The messages of the compressed file format
// are Windows-1252 texts ("Konnte ... nicht öffnen!"); the paths in them came from the command
// line and are already in the terminal's encoding, so they must pass unconverted.
#pragma once

#include <string>
#include <string_view>

namespace setup::hzl {

// Stand-ins for the two paths inside a message: the commands build their messages with these
// in place of the paths, and the message is converted around them. Neither byte occurs in a
// text of the format.
inline constexpr char kInputMark = '\x01';
inline constexpr char kOutputMark = '\x02';

// `message` (CP1252, with the stand-ins) converted to `codeset` (as nl_langinfo(CODESET) names
// it), the stand-ins replaced by `input` and `output` as they are. Characters the codeset
// lacks are transliterated where the system can, else shown as '?'.
std::string ForTerminal(std::string_view message, const std::string& codeset,
                        const std::string& input, const std::string& output);

// The codeset of the terminal, from the environment's locale.
std::string TerminalCodeset();

}  // namespace setup::hzl
