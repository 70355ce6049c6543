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

// The bytes of `changed`, an edit of `decoded.text`, in the file's own encoding: the characters
// before and after the changed part keep the bytes they had in `original` (characters that
// Windows-1252 lacks survive there), the changed part is encoded anew.
std::string EncodeIniEdit(std::string_view original, const DecodedIniText& decoded,
                          std::string_view changed);

}  // namespace setup
