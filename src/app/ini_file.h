// Access to the two INI files of the program ("Setup.lst" and "Install1.log"). Every call opens
// the file by its path and closes it again; nothing is kept between calls, so the installer's
// log is always complete on disk after each write. The text format is described in ini_text.h;
// a file with a byte-order mark (UTF-16 or UTF-8) is read in that encoding as Windows-1252 text
// and stays in its encoding when a value is written (ini_encoding.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace setup {

// The longest value a reader gets; longer values are cut to this many characters.
inline constexpr std::size_t kMaxIniValueLength = 1023;

// `value` as the readers below hand it on: its first kMaxIniValueLength characters. Whatever
// must predict what Setup reads (the medium check, the fuzz targets) cuts a value with this.
std::string IniValueAsRead(std::string_view value);

// The value of `key` in `section` of `file`, as IniValueAsRead gives it;
// `defaultValue` when the file, the section or the key is absent. A key that is present with
// nothing after "=" gives the empty text, not the default.
std::string ReadIniValue(FileSystem& files, const std::string& file, std::string_view section,
                         std::string_view key, std::string_view defaultValue);

// Sets `key` of `section` in `file` to `value`, creating the file and the section when they are
// missing. The file is replaced as a whole: the new text goes into a temporary file beside it,
// which is then renamed over it, so the file is never left half written. A write that would not
// change the value leaves the file untouched. Throws SetupError
// "Kann nicht nach <file> schreiben" when the file cannot be read or written, or when the names
// or the value cannot be stored in an INI line; the file is then as it was.
void WriteIniValue(FileSystem& files, const std::string& file, std::string_view section,
                   std::string_view key, std::string_view value);

// One "key=value" entry per key of `section` whose value is not empty, in file order; a key that
// occurs twice gives one entry with its first value. Every key is read, however many there are.
// Empty when the file or the section is absent.
std::vector<std::string> ReadIniSection(FileSystem& files, const std::string& file,
                                        std::string_view section);

// The text after the first "=" of the first entry whose text before that "=" equals `key`
// without regard to letter case; the empty text when there is none.
std::string EntryValue(const std::vector<std::string>& list, std::string_view key);

}  // namespace setup
