// The bytes of a Setup.lst turned into the Windows-1252 text that the INI reader works on, with
// what is wrong with their encoding. Setup reads the file as Windows-1252; a file saved by a
// modern editor may be UTF-8 (with or without a byte-order mark) or UTF-16, and a character
// that Windows-1252 lacks cannot be stored at all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "medium/finding.h"

namespace setup::medium {

enum class ListEncoding {
  kCp1252,   // Windows-1252 as Setup expects it
  kUtf8,     // UTF-8 without a byte-order mark (only when the source may be UTF-8)
  kUtf8Bom,  // UTF-8 after the mark EF BB BF
  kUtf16,    // UTF-16 little- or big-endian, with or without a byte-order mark
};

struct ListText {
  std::string text;  // Windows-1252; characters without a Windows-1252 form become '?'
  ListEncoding encoding = ListEncoding::kCp1252;
  std::vector<Finding> findings;  // for `file`, lines of `text`
};

// Decodes `bytes` of the list `file` ("Setup.lst"). Byte-order marks and UTF-16 are taken for
// what they are and warned about; UTF-16 without a mark is an error, since Setup takes it for
// Windows-1252. Text without a mark is Windows-1252, as Setup reads it. When `utf8Source` is
// set (the vendor's source list of the build command, which is converted), UTF-16 without a
// mark is no error, and a text that is valid UTF-8 with characters beyond ASCII is read as
// UTF-8. Errors: a character that
// Windows-1252 cannot store, a NUL, a byte that Windows-1252 leaves unassigned, malformed UTF-8.
ListText DecodeListText(std::string_view bytes, const std::string& file, bool utf8Source);

// The line (from 1) of `text` on which the byte at `offset` lies, lines split as the INI reader
// splits them.
int LineOfOffset(std::string_view text, std::size_t offset);

}  // namespace setup::medium
