// A value written into a Setup.lst or log must leave every line it does not change byte for byte,
// whatever the file's encoding and however damaged its other lines are: undecodable UTF-8,
// lone UTF-16 surrogates and characters that Windows-1252 lacks all read as "?", and none of
// them may be written back as a real "?". Both writers are checked: WriteIniValue and the log
// writer that keeps its text between writes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/ini_file.h"
#include "app/kept_ini_file.h"
#include "support/temp_machine.h"

namespace setup {
namespace {

const std::string kFile = "C:\\APP\\INSTALL1.LOG";

std::string Utf8(std::string_view bytes) { return "\xEF\xBB\xBF" + std::string(bytes); }

// The UTF-16 file of `units` (lone surrogates allowed) with its byte-order mark.
std::string Utf16(std::u16string_view units, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t u : units) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    out += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return out;
}

struct Case {
  const char* name;
  std::string before;
  std::string section, key, value;
  std::string after;  // the file's bytes after the write
};

const Case kCases[] = {
    // A sequence cut short by the end of the file is one "?" there, and must stay one "?" when
    // a section is added behind it.
    {"UTF-8, damaged last line, new section", Utf8("[General]\r\nName=Demo\xF3\xF3"), "Group",
     "Name", "Demo", Utf8("[General]\r\nName=Demo\xF3\xF3\r\n[Group]\r\nName=Demo\r\n")},
    {"UTF-8, damaged line beside the changed one", Utf8("[A]\r\nK=alt\r\nL=\xE4\x41\x80\xFF\r\n"),
     "A", "K", "neu", Utf8("[A]\r\nK=neu\r\nL=\xE4\x41\x80\xFF\r\n")},
    {"UTF-8, Chinese beside a new key", Utf8("[A]\r\nK=\xE4\xB8\xAD\r\n[B]\r\nM=\xE4\xB8\xAD\r\n"),
     "A", "K2", "?", Utf8("[A]\r\nK=\xE4\xB8\xAD\r\nK2=?\r\n[B]\r\nM=\xE4\xB8\xAD\r\n")},
    // The changed line keeps the bytes of its name; its value is what was written, a real "?"
    // included, and reads back so.
    {"UTF-8, damaged name of the changed line", Utf8("[A]\r\n\xFF\xFE=1\r\n"), "A", "??", "2",
     Utf8("[A]\r\n\xFF\xFE=2\r\n")},
    {"UTF-8, damaged value changed to question marks", Utf8("[A]\r\nK=\xE4\x41\x80\r\n"), "A", "K",
     "??", Utf8("[A]\r\nK=\xE4?\r\n")},
    {"UTF-16 LE, lone surrogates and an odd last byte",
     Utf16(u"[A]\r\nK=alt\r\nL=\xD800\r\n[B]\r\nM=\xDC00\x03A9", false) + "x", "A", "K", "neu",
     Utf16(u"[A]\r\nK=neu\r\nL=\xD800\r\n[B]\r\nM=\xDC00\x03A9", false) + "x"},
    {"UTF-16 BE, lone surrogate at the end, new section", Utf16(u"[A]\r\nL=\x03A9\xD800", true),
     "B", "K", "?", Utf16(u"[A]\r\nL=\x03A9\xD800\r\n[B]\r\nK=?\r\n", true)},
    {"plain, bytes that are no UTF-8", "[A]\r\nL=\xF3\xF3\r\nK=1\r\nM=\xEF\xBB\xBF", "A", "K", "2",
     "[A]\r\nL=\xF3\xF3\r\nK=2\r\nM=\xEF\xBB\xBF"},
};

TEST(IniUntouchedLines, AWriteKeepsTheBytesOfEveryLineItDoesNotChange) {
  for (const Case& c : kCases) {
    for (const bool kept : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (kept ? ", kept log writer" : ", WriteIniValue"));
      test::TempMachine machine;
      FileSystem& files = machine.platform().files;
      machine.PutFile(kFile, c.before);
      const auto others = [&] {
        std::vector<std::vector<std::string>> read;
        for (const char* section : {"General", "A", "B"}) {
          if (section != c.section) read.push_back(ReadIniSection(files, kFile, section));
        }
        return read;
      };
      const auto othersBefore = others();
      if (kept) {
        KeptIniFile log(kFile, "InstalledFiles");
        log.Write(files, c.section, c.key, c.value);
        log.Finish(files);
      } else {
        WriteIniValue(files, kFile, c.section, c.key, c.value);
      }
      EXPECT_EQ(machine.GetFile(kFile), c.after);
      EXPECT_EQ(ReadIniValue(files, kFile, c.section, c.key, "-"), c.value);
      EXPECT_EQ(others(), othersBefore);
    }
  }
}

}  // namespace
}  // namespace setup
