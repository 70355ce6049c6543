/*
 * Tests the text-level INI functions, which work on a string in memory and touch no file.
 * FindIniValue reads one value by section and key, IniSectionEntries lists a section's keys,
 * SetIniValue edits the text in place and returns whether it changed anything, and
 * CanStoreIniValue says whether a value would read back as written. Most tests are tables of named
 * cases, and each failure message carries the case's name. The round-trip test ties the functions
 * together: every value CanStoreIniValue accepts must be written by SetIniValue, read back
 * unchanged by FindIniValue, and then report no change when written a second time.
 */
#include "app/ini_text.h"

#include <gtest/gtest.h>

#include "sys/cp1252.h"

namespace setup {
namespace {

using namespace std::string_literals;

// Gives the tables a visible word for "not found". An expected empty string means the key is
// present with an empty value, which the tables treat as a different result.
constexpr std::nullopt_t kAbsent = std::nullopt;

TEST(FindIniValue, ReadsFilesAsWindowsProfileFunctionsDo) {
  const struct {
    const char* name;
    // A std::string rather than a const char*, so cases written with the s literal keep their NUL
    // bytes and everything after them; a plain literal would end at the first NUL.
    std::string text;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
  } cases[] = {
      {"plain", "[A]\r\nk=v\r\n", "A", "k", "v"},
      {"section and key without regard to case", "[InstalledFiles]\r\nFile1=a\r\n",
       "Installedfiles", "FILE1", "a"},
      {"accented letters without regard to case", "[Ä]\r\nÖl=1\r\n"_cp, "ä"_cp, "öL"_cp, "1"},
      {"first line of a key wins", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "1"},
      {"only the first section of a name counts", "[A]\r\nx=1\r\n[B]\r\n[a]\r\nx=2\r\ny=3\r\n", "A",
       "y", kAbsent},
      {"key of another section", "[A]\r\nx=1\r\n[B]\r\nk=2\r\n", "A", "k", kAbsent},
      {"key before every section", "k=1\r\n[A]\r\n", "A", "k", kAbsent},
      {"missing section", "[A]\r\nk=1\r\n", "B", "k", kAbsent},
      {"empty text", "", "A", "k", kAbsent},
      {"present but empty is not absent", "[A]\r\nk=\r\n", "A", "k", ""},
      {"line without equals sign is no key", "[A]\r\nk\r\n", "A", "k", kAbsent},
      {"blanks around everything", "  [ A ]\t\r\n\t k \t=  v w \t\r\n", "A", "k", "v w"},
      {"blanks around the asked names", "[A]\r\nk=v\r\n", " A ", "\tk ", "v"},
      {"key text inside an earlier value", "[A]\r\nx=File1\r\nFile1=v\r\n", "A", "File1", "v"},
      {"longer name ending in the key", "[A]\r\nMyFile1=a\r\nFile1=b\r\n", "A", "file1", "b"},
      {"longer name starting with the key", "[A]\r\nFile10=a\r\nFile1=b\r\n", "A", "FILE1", "b"},
      {"blanks between key and equals sign", "[A]\r\nFile1 \t= v\r\n", "A", "File1", "v"},
      {"key and equals sign on different lines", "[A]\r\nFile1\r\n=v\r\n", "A", "File1", kAbsent},
      {"key after an equals sign of the same line", "[A]\r\nx=File1=v\r\n", "A", "File1", kAbsent},
      {"value split at the first equals sign", "[A]\r\nk=a=b\r\n", "A", "k", "a=b"},
      {"double quotes", "[A]\r\nk=\"v\"\r\n", "A", "k", "v"},
      {"single quotes", "[A]\r\nk='v'\r\n", "A", "k", "v"},
      {"quotes keep inner blanks", "[A]\r\nk=\" v \"\r\n", "A", "k", " v "},
      {"only the outer pair goes", "[A]\r\nk=\"a\"b\"\r\n", "A", "k", "a\"b"},
      {"empty quotes", "[A]\r\nk=\"\"\r\n", "A", "k", ""},
      {"unmatched quotes stay", "[A]\r\nk=\"v'\r\n", "A", "k", "\"v'"},
      {"a lone quote stays", "[A]\r\nk=\"\r\n", "A", "k", "\""},
      {"comment line", "[A]\r\n;k=1\r\n", "A", "k", kAbsent},
      {"indented comment line", "[A]\r\n  ;k=1\r\nk=2\r\n", "A", "k", "2"},
      {"semicolon later in a value is text", "[A]\r\nk=a;b\r\n", "A", "k", "a;b"},
      {"text after the closing bracket", "[A] ; note\r\nk=1\r\n", "A", "k", "1"},
      {"name runs to the last bracket", "[a]b]\r\nk=1\r\n", "a]b", "k", "1"},
      {"bracket inside a value starts no section", "[A]\r\nx=c:\\a[B]\\b\r\nk=1\r\n[B]\r\nk=2\r\n",
       "B", "k", "2"},
      {"value holding brackets", "[A]\r\nx=[B]\r\n", "A", "x", "[B]"},
      {"section named only inside a value", "[A]\r\nx=[B]\r\n", "B", "x", kAbsent},
      {"indented header after a long section", "[A]\r\nx=1\r\ny=2\r\n \t[B]\r\nk=3\r\n", "B", "k",
       "3"},
      {"open bracket alone starts no section", "[A]\r\n[B\r\nk=1\r\n", "A", "k", "1"},
      {"LF line ends", "[A]\nx=0\nk=v\n", "A", "k", "v"},
      {"CR line ends", "[A]\rx=0\rk=v\r", "A", "k", "v"},
      {"no line end at the end", "[A]\r\nk=v", "A", "k", "v"},
      {"DOS end-of-file mark", "[A]\r\nk=v\x1a", "A", "k", "v"},
      {"empty asked key", "[A]\r\n=v\r\n", "A", "", kAbsent},
      // A damaged file: names and values end at their first NUL byte.
      {"value ends at a NUL", "[A]\r\nk=C:\\App\0rest\r\n"s, "A", "k", "C:\\App"},
      {"value starting with a NUL", "[A]\r\nk=\0v\r\n"s, "A", "k", ""},
      {"quotes taken off after the cut", "[A]\r\nk=\"v\"\0x\"\r\n"s, "A", "k", "v"},
      {"key name ends at a NUL", "[A]\r\nk\0x=v\r\n"s, "A", "k", "v"},
      {"blanks before a NUL end no name", "[A \0B]\r\nk\t\v\0x=v\r\n"s, "A", "k", "v"},
      {"section name ends at a NUL", "[A\0B]\r\nk=v\r\n"s, "A", "k", "v"},
      {"lines after a NUL still count", "[A]\r\nx=1\0\r\nk=2\r\n"s, "A", "k", "2"},
  };
  // EXPECT_EQ does not stop the loop, so every failing case is reported, each under its own name.
  for (const auto& c : cases) {
    EXPECT_EQ(FindIniValue(c.text, c.section, c.key), c.expected) << c.name;
  }
}

TEST(IniSectionEntries, ListsEachKeyOnceInFileOrder) {
  const std::string text =
      "[Other]\r\nz=0\r\n"
      "[Items]\r\n"
      "; shortcuts\r\n"
      "DEMO.EXE = Demo \r\n"
      "no equals sign\r\n"
      "=nameless\r\n"
      "DEMO.HLP=\r\n"
      "demo.exe=second\r\n"
      "Readme=\"Lies mich\"\r\n"
      "[items]\r\nlater=1\r\n";
  const std::vector<IniEntry> entries = IniSectionEntries(text, "ITEMS");
  // ASSERT ends the test here, so the indexing below never runs past a shorter result.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "DEMO.EXE");
  EXPECT_EQ(entries[0].value, "Demo");
  EXPECT_EQ(entries[1].key, "DEMO.HLP");
  EXPECT_EQ(entries[1].value, "");
  EXPECT_EQ(entries[2].key, "Readme");
  EXPECT_EQ(entries[2].value, "Lies mich");

  // A missing section and an empty text both give an empty list, not an error.
  EXPECT_TRUE(IniSectionEntries(text, "Missing").empty());
  EXPECT_TRUE(IniSectionEntries("", "Items").empty());
}

TEST(SetIniValue, ChangesOnlyTheLineOfTheKey) {
  const struct {
    const char* name;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    // Null when SetIniValue must return false and leave the text byte for byte as it was;
    // otherwise the whole text expected after the call.
    std::optional<std::string> after;
  } cases[] = {
      {"new file", "", "General", "Name", "Demo", "[General]\r\nName=Demo\r\n"},
      {"sections in the order first written", "[General]\r\nName=Demo\r\n", "InstalledFiles",
       "File1", "c:\\a\\b.exe",
       "[General]\r\nName=Demo\r\n[InstalledFiles]\r\nFile1=c:\\a\\b.exe\r\n"},
      {"new key after the last key of its section", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "a", "k",
       "v", "[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\ny=2\r\n"},
      {"comments before the next section stay with it", "[A]\r\nx=1\r\n; B follows\r\n[B]\r\n", "A",
       "k", "v", "[A]\r\nx=1\r\nk=v\r\n; B follows\r\n[B]\r\n"},
      {"first key of an empty section", "[A]\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n[B]\r\n"},
      {"existing key keeps its place and spelling", "[A]\r\n; c\r\n  KEY = old \r\nz=1\r\n", "A",
       "key", "new", "[A]\r\n; c\r\nKEY=new\r\nz=1\r\n"},
      {"first of two lines of a key", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "3",
       "[A]\r\nk=3\r\nk=2\r\n"},
      {"first of two sections of a name", "[A]\r\nx=1\r\n[B]\r\n[A]\r\n", "A", "k", "v",
       "[A]\r\nx=1\r\nk=v\r\n[B]\r\n[A]\r\n"},
      {"last line without line end", "[A]\r\nx=1", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
      {"header without line end", "[A]", "A", "k", "v", "[A]\r\nk=v\r\n"},
      {"new section after a last line without line end", "[A]\r\nx=1", "B", "k", "v",
       "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
      {"other line ends are kept", "[A]\nx=1\n[B]\ny=2\n", "A", "x", "9", "[A]\nx=9\n[B]\ny=2\n"},
      {"key text only inside a value", "[A]\r\nx=File1\r\n", "A", "File1", "v",
       "[A]\r\nx=File1\r\nFile1=v\r\n"},
      {"line without equals sign stays", "[A]\r\nk\r\n", "A", "k", "v", "[A]\r\nk\r\nk=v\r\n"},
      {"blanks around the given names", "", " A ", " k ", "v", "[A]\r\nk=v\r\n"},
      {"same value", "[A]\r\nk=v\r\n", "a", "K", "v", kAbsent},
      {"same value behind blanks and quotes", "[A]\r\nk = \"v\"\r\n", "A", "k", "v", kAbsent},
      {"same empty value", "[A]\r\nk=\r\n", "A", "k", "", kAbsent},
      {"leading blank is quoted", "", "A", "k", " v", "[A]\r\nk=\" v\"\r\n"},
      {"enclosing quotes are quoted", "", "A", "k", "'v'", "[A]\r\nk=\"'v'\"\r\n"},
      // The key whose name ends at a NUL is the key that reading finds.
      {"key name ending at a NUL", "[A]\r\nk\0x=old\r\n"s, "A", "k", "new", "[A]\r\nk=new\r\n"},
      {"same value before a NUL", "[A]\r\nk=v\0x\r\n"s, "A", "k", "v", kAbsent},
  };
  // For example, "  KEY = old " becomes "KEY=new": the line keeps its place and the key's spelling
  // from the file, but loses its blanks. A value with a leading blank, such as " v", is written as
  // "\" v\"" so that trimming on reading gives back " v".
  for (const auto& c : cases) {
    std::string text = c.before;
    EXPECT_EQ(SetIniValue(text, c.section, c.key, c.value), c.after.has_value()) << c.name;
    // value_or compares the unchanged cases against their starting text.
    EXPECT_EQ(text, c.after.value_or(c.before)) << c.name;
  }
}

// Most values are chosen because reading would alter them if they were written bare: outer blanks
// are trimmed and outer quote pairs are stripped, so the writer must wrap them in quotes. Plain
// text and a 2000-character value are included too.
TEST(SetIniValue, EveryStorableValueReadsBackUnchanged) {
  const std::string values[] = {"",       "plain",    " lead",
                                "trail ", "\"q\"",    "'q'",
                                "\"",     "\"q'",     "a=b",
                                ";x",     "[x]",      "\"a\" b \"c\"",
                                "\t",     "Größe"_cp, std::string(2000, 'x')};
  const std::string start = "[A]\r\nk=old\r\n";
  for (const std::string& value : values) {
    // An ASSERT inside the loop ends the whole test at the first value that fails.
    ASSERT_TRUE(CanStoreIniValue("A", "k", value)) << value;
    std::string text = start;
    ASSERT_TRUE(SetIniValue(text, "A", "k", value)) << value;
    EXPECT_EQ(FindIniValue(text, "A", "k"), value) << text;
    // Writing the same value again must count as no change, even when it is stored in quotes.
    EXPECT_FALSE(SetIniValue(text, "A", "k", value)) << value;
  }
}

// A value is refused when any part would read back differently. An empty or blank section or key,
// or a key with an equals sign, would fail to match. A key starting with ";" or "[" after blanks
// reads as a comment or a header. A line break or NUL would split or cut the line.
TEST(CanStoreIniValue, RefusesWhatWouldReadBackAsSomethingElse) {
  const struct {
    const char* name;
    std::string section;
    std::string key;
    std::string value;
    bool storable;
  } cases[] = {
      {"ordinary", "InstalledFiles", "File1", "c:\\app\\a.exe", true},
      {"brackets inside a section name", "a]b", "k", "v", true},
      {"empty section", "", "k", "v", false},
      {"blank section", "  ", "k", "v", false},
      {"empty key", "A", "", "v", false},
      {"equals sign in the key", "A", "a=b", "v", false},
      {"key read as a comment", "A", ";k", "v", false},
      {"key read as a section", "A", " [k", "v", false},
      {"line break in the value", "A", "k", "a\r\nb=c", false},
      {"line break in the key", "A", "k\n", "v", false},
      {"line break in the section", "A\r", "k", "v", false},
      {"NUL in the value", "A", "k", std::string("a\0b", 3), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CanStoreIniValue(c.section, c.key, c.value), c.storable) << c.name;
  }
}

}  // namespace
}  // namespace setup
