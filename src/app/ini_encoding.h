// The byte form of an INI file. Windows' profile functions read a file that starts with a
// byte-order mark in that encoding (UTF-16 little or big endian, UTF-8) and any other file as
// ANSI text; an editor such as Notepad saves "Unicode" files in UTF-16 with a mark. The program
// works on Windows-1252 text, so such a file is converted on reading, and a change is written
// back in the file's own encoding, touching only the bytes of the changed lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/ini_text.h"

namespace setup {

enum class TextEncoding { kAnsi, kUtf8, kUtf16Le, kUtf16Be };

struct DecodedIniText {
  TextEncoding encoding = TextEncoding::kAnsi;
  // Windows-1252; characters it lacks are "?". Empty for an ANSI file, whose bytes are its text
  // as they stand (a log of thousands of lines is not copied for nothing).
  std::string text;
  // For each character of `text`, where its bytes begin in the file, and at the end the file's
  // size: the bytes of text[i] are [starts[i], starts[i + 1]). Empty for an ANSI file, whose
  // bytes are the text.
  std::vector<std::size_t> starts;
};

// The text of a file's bytes, read as the profile functions read it.
DecodedIniText DecodeIniText(std::string_view bytes);

// The bytes of `changed`, which is `decoded.text` with `edit` (SetIniValue's) made in it, in the
// file's own encoding. Only the characters the edit puts in are encoded anew; every byte before
// and after the edit is taken from `original` as it stands, so a line the edit does not touch
// keeps its bytes even where they are no text (a damaged file's undecodable sequences) or a
// character Windows-1252 lacks (read as "?"). The beginning that a changed line shares with the
// line it replaces (the key's name as the file spells it) keeps its bytes too. The edit must
// begin at the start of a line or at the end of the text and end at a line end or at the end of
// the text, as SetIniValue's edits do: then the bytes around it decode as they did.
std::string EncodeIniEdit(std::string_view original, const DecodedIniText& decoded,
                          std::string_view changed, const IniEdit& edit);

}  // namespace setup
