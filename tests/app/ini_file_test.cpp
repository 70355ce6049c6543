/*
 * Tests reading and writing of INI-style files on a TempMachine's file system: ReadIniValue and
 * ReadIniSection with case, long values, NUL bytes and byte-order marks, EntryValue for a key in a
 * section's list, and WriteIniValue as the installer builds its log. A write must change only the
 * entry written and keep the file's encoding and other lines. FaultyFileSystem makes creates,
 * writes, closes or moves fail; each failure must raise one message and leave the earlier file and
 * no *.tmp file behind.
 */
#include "app/ini_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/faulty_file_system.h"
#include "support/temp_machine.h"
#include "sys/cp1252.h"
#include "sys/setup_error.h"

namespace setup {
namespace {

// The log's name is in capitals and its folder in mixed case; later tests read it back under a
// lower-case name and expect the stored entry to keep these capitals.
const std::string kLog = "C:\\PROGRAMME\\DEMO\\INSTALL1.LOG";
const std::string kLogDir = "C:\\Programme\\Demo";

// The message of the error a write raises; empty when it raises none.
std::string WriteError(FileSystem& files, const std::string& file, const std::string& value) {
  // Writes key File2 into [InstalledFiles]; the SetupError's text is returned so a test can
  // compare the exact message.
  try {
    WriteIniValue(files, file, "InstalledFiles", "File2", value);
  } catch (const SetupError& e) {
    return e.what();
  }
  return {};
}

class IniFileTest : public ::testing::Test {
 protected:
  FileSystem& files() { return machine_.platform().files; }

  // Names of the temporary files left in the log's folder.
  std::vector<std::string> TempFilesLeft() {
    std::vector<std::string> names;
    for (const DirEntry& e : files().FindEntries(kLogDir + "\\*.tmp")) names.push_back(e.name);
    return names;
  }

  test::TempMachine machine_;
};

TEST_F(IniFileTest, ReadIniValueGivesDefaultOnlyForWhatIsAbsent) {
  EXPECT_EQ(ReadIniValue(files(), kLog, "General", "Name", "Programm"), "Programm");

  machine_.PutFile(kLog, "[General]\r\nName=\r\nLong=" + std::string(1500, 'x') + "\r\n");
  // A key present with an empty value gives "", not the default; only a missing key, or a missing
  // section as for [Group], gives the default.
  EXPECT_EQ(ReadIniValue(files(), kLog, "General", "Name", "Programm"), "");
  EXPECT_EQ(ReadIniValue(files(), kLog, "General", "Other", "Programm"), "Programm");
  EXPECT_EQ(ReadIniValue(files(), kLog, "Group", "Name", "Gruppex"), "Gruppex");
  // A long value is cut to 1023 characters: the 1500 x's read back as 1023.
  EXPECT_EQ(ReadIniValue(files(), kLog, "General", "Long", ""), std::string(1023, 'x'));
}

TEST_F(IniFileTest, ReadIniSectionLeavesOutEmptyValuesAndRepeatedKeys) {
  machine_.PutFile("D:\\Setup.lst",
                   "[programfiles]\r\n1=A.EX_\r\n2=\r\n3=C.DL_\r\n1=other\r\n"
                   "[Items]\r\nDEMO.EXE=Demo\r\nDEMO.HLP=\r\nREADME=" +
                       std::string(1100, 'r') + "\r\n");
  // Neither the file name (setup.lst for Setup.lst) nor the section name has to match in case. The
  // empty 2= is left out, and of the two lines for key 1 only the first, 1=A.EX_, is kept.
  EXPECT_EQ(ReadIniSection(files(), "D:\\setup.lst", "PROGRAMFILES"),
            (std::vector<std::string>{"1=A.EX_", "3=C.DL_"}));
  // The 1100-character README value is cut to 1023 characters, and DEMO.HLP= is left out as empty.
  EXPECT_EQ(ReadIniSection(files(), "D:\\Setup.lst", "Items"),
            (std::vector<std::string>{"DEMO.EXE=Demo", "README=" + std::string(1023, 'r')}));
  EXPECT_TRUE(ReadIniSection(files(), "D:\\Setup.lst", "Windows").empty());
  // A missing section and a missing file both give an empty list, not an error.
  EXPECT_TRUE(ReadIniSection(files(), "D:\\Missing.lst", "Items").empty());
}

// A log of thousands of files has far more than 8192 bytes of key names; every one of them has
// to come back, or the uninstaller leaves files behind and still reports success.
TEST_F(IniFileTest, ReadIniSectionReadsEveryKeyOfALargeLog) {
  // Keys File1 to File3000 alone make more than 22,000 characters of key names.
  std::string log = "[InstalledFiles]\r\n";
  const int count = 3000;
  for (int n = 1; n <= count; ++n) {
    log += "File" + std::to_string(n) + "=c:\\programme\\demo\\f" + std::to_string(n) + ".dat\r\n";
  }
  machine_.PutFile(kLog, log);
  const std::vector<std::string> list = ReadIniSection(files(), kLog, "Installedfiles");
  ASSERT_EQ(list.size(), static_cast<std::size_t>(count));
  EXPECT_EQ(EntryValue(list, "File3000"), "c:\\programme\\demo\\f3000.dat");
}

// A damaged medium with a NUL byte in a value: what is read is what the log can hold, so the
// installation does not stop part-way with files installed but not logged.
TEST_F(IniFileTest, AValueWithANulIsReadUpToItAndCanBeLogged) {
  using namespace std::string_literals;
  // The s suffix makes the literal a std::string, so the NUL bytes in Name's value, key 1's value
  // and the key 2\0 are all part of the file instead of ending the text at the first one.
  machine_.PutFile("D:\\Setup.lst",
                   "[General]\r\nName=Demo\0\xff\xfe\r\n[programfiles]\r\n"
                   "1=DEMO.EX_\0garbage\r\n2\0=B.DL_\r\n"s);
  const std::string name = ReadIniValue(files(), "D:\\Setup.lst", "General", "Name", "Programm");
  EXPECT_EQ(name, "Demo");
  EXPECT_EQ(ReadIniSection(files(), "D:\\Setup.lst", "programfiles"),
            (std::vector<std::string>{"1=DEMO.EX_", "2=B.DL_"}));
  ASSERT_TRUE(files().MakeDirectory("C:\\Programme"));
  // The log's folders are made first: a write into a folder that does not exist fails, as the last
  // test shows.
  ASSERT_TRUE(files().MakeDirectory(kLogDir));
  EXPECT_NO_THROW(WriteIniValue(files(), kLog, "General", "Name", name));
  EXPECT_EQ(machine_.GetFile(kLog), "[General]\r\nName=Demo\r\n");
}

// The bytes of a UTF-8 text in UTF-16 with its byte-order mark.
std::string Utf16(std::string_view utf8, bool bigEndian) {
  // The byte-order mark: FF FE for little endian, FE FF for big endian.
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  const auto unit = [&](char32_t u) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    out += bigEndian ? std::string{high, low} : std::string{low, high};
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = DecodeUtf8(utf8, i);
    if (cp >= 0x10000) {
      // A code point beyond U+FFFF becomes a surrogate pair: for U+1F600, cp - 0x10000 is 0xF600,
      // giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp);
    }
  }
  return out;
}

// Notepad's "Unicode", "Unicode big endian" and "UTF-8" files, read as the system's profile
// functions read them, and a value written into one without changing its other lines.
TEST_F(IniFileTest, AFileWithAByteOrderMarkIsReadAndWrittenInItsEncoding) {
  // "Ω" and the emoji have no Windows-1252 form; they read as "?" and must survive a write.
  const std::string utf8 =
      "[General]\r\nName=Müller € Ω\r\n[programfiles]\r\n1=DEMO.EX_\r\n2=ÜBER.TXT\r\n"
      "[Notiz]\r\nText=😀\r\n";
  std::string after = utf8;
  // after is the text the write must produce: the new 3=Größe.txt line at the end of
  // [programfiles], just before [Notiz], and every other line unchanged.
  after.insert(after.find("[Notiz]"), "3=Größe.txt\r\n");
  const struct {
    const char* name;
    std::function<std::string(std::string_view)> encode;
  } cases[] = {
      {"UTF-16 little endian", [](std::string_view t) { return Utf16(t, false); }},
      {"UTF-16 big endian", [](std::string_view t) { return Utf16(t, true); }},
      {"UTF-8", [](std::string_view t) { return "\xEF\xBB\xBF" + std::string(t); }},
  };
  for (const auto& c : cases) {
    test::TempMachine machine;
    FileSystem& f = machine.platform().files;
    machine.PutFile("D:\\Setup.lst", c.encode(utf8));
    // Values come back in Windows-1252, so the expectation is given in that form; Ω reads as ?.
    EXPECT_EQ(ReadIniValue(f, "D:\\Setup.lst", "General", "Name", ""), std::string("Müller € ?"_cp))
        << c.name;
    EXPECT_EQ(ReadIniSection(f, "D:\\Setup.lst", "programfiles"),
              (std::vector<std::string>{"1=DEMO.EX_", "2=ÜBER.TXT"_cp}))
        << c.name;

    WriteIniValue(f, "D:\\Setup.lst", "programfiles", "3", "Größe.txt"_cp);
    // The whole file is compared with after in the same encoding, so the mark, the emoji line and
    // every untouched byte must survive the write.
    EXPECT_EQ(machine.GetFile("D:\\Setup.lst"), c.encode(after)) << c.name;
    EXPECT_EQ(ReadIniValue(f, "D:\\Setup.lst", "programfiles", "3", ""),
              std::string("Größe.txt"_cp))
        << c.name;
  }
}

// A damaged UTF-16 file with an odd number of bytes: a value appended to it must read back, so
// it may not be written one byte out of step behind the lone last byte.
TEST_F(IniFileTest, AValueAppendedToAUtf16FileWithAnOddLastByteReadsBack) {
  for (const bool bigEndian : {false, true}) {
    test::TempMachine machine;
    FileSystem& f = machine.platform().files;
    machine.PutFile("D:\\Setup.lst", Utf16("[General]\r\nName=Demo\r\n", bigEndian) + "x");
    WriteIniValue(f, "D:\\Setup.lst", "Group", "Name", "Demo Gruppe");
    // Both the appended [Group] value and the earlier Name read back, for either byte order.
    EXPECT_EQ(ReadIniValue(f, "D:\\Setup.lst", "Group", "Name", ""), "Demo Gruppe") << bigEndian;
    EXPECT_EQ(ReadIniValue(f, "D:\\Setup.lst", "General", "Name", ""), "Demo") << bigEndian;
  }
}

// The first line whose key matches without regard to case wins and its value is everything after
// the first =, so DEMO.EXE gives Demo=Start, not later; a missing key, a line without = or an
// empty key gives "".
TEST(EntryValue, FindsTheFirstEntryOfAKeyWithoutRegardToCase) {
  const std::vector<std::string> list = {"1=A.EX_", "Demo.exe=Demo=Start", "demo.EXE=later",
                                         "no equals sign", "Leer="};
  const struct {
    const char* key;
    const char* value;
  } cases[] = {
      {"1", "A.EX_"}, {"DEMO.EXE", "Demo=Start"}, {"Leer", ""},
      {"2", ""},      {"no equals sign", ""},     {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EntryValue(list, c.key), c.value) << c.key;
  EXPECT_EQ(EntryValue({}, "1"), "");
}

TEST_F(IniFileTest, WritingTheLogAsTheInstallerDoesGivesAPlainWindowsIniFile) {
  ASSERT_TRUE(files().MakeDirectory("C:\\Programme"));
  ASSERT_TRUE(files().MakeDirectory(kLogDir));
  const char* installed[] = {"c:\\programme\\demo\\demo.exe", "c:\\programme\\demo\\demo.hlp",
                             "c:\\programme\\demo\\liesmich.txt", "c:\\windows\\demolib.dll",
                             "c:\\programme\\demo\\uninstal.exe"};
  int n = 0;
  for (const char* file : installed) {
    // General is written once, Group and StartMenu again after every file with the same value, yet
    // the expected file holds each once, in the order of first writes.
    if (n == 0) WriteIniValue(files(), kLog, "General", "Name", "Demo");
    WriteIniValue(files(), kLog, "InstalledFiles", "File" + std::to_string(++n), file);
    WriteIniValue(files(), kLog, "Group", "Name", "Demo");
    WriteIniValue(files(), kLog, "StartMenu", "Folder", "Demo");
  }
  WriteIniValue(files(), kLog, "BenutzerKonto", "UserName",
                "C:\\Dokumente und Einstellungen\\Benutzer1");

  EXPECT_EQ(machine_.GetFile(kLog),
            "[General]\r\nName=Demo\r\n"
            "[InstalledFiles]\r\n"
            "File1=c:\\programme\\demo\\demo.exe\r\n"
            "File2=c:\\programme\\demo\\demo.hlp\r\n"
            "File3=c:\\programme\\demo\\liesmich.txt\r\n"
            "File4=c:\\windows\\demolib.dll\r\n"
            "File5=c:\\programme\\demo\\uninstal.exe\r\n"
            "[Group]\r\nName=Demo\r\n"
            "[StartMenu]\r\nFolder=Demo\r\n"
            "[BenutzerKonto]\r\nUserName=C:\\Dokumente und Einstellungen\\Benutzer1\r\n");
  // Only the log is in the folder, so no temporary file is left, and its name keeps the capitals
  // of kLog.
  const std::vector<DirEntry> stored = files().FindEntries(kLogDir + "\\*.*");
  ASSERT_EQ(stored.size(), 3u);  // ".", ".." and the log
  EXPECT_EQ(stored[2].name, "INSTALL1.LOG");
  // What the uninstaller reads back, under the name it uses.
  EXPECT_EQ(ReadIniValue(files(), kLogDir + "\\install1.log", "startmenu", "folder", ""), "Demo");
}

TEST_F(IniFileTest, AnEarlierLogIsUpdatedInPlace) {
  machine_.PutFile(kLogDir + "\\install1.log",
                   "; written by hand\r\n[General]\r\nName=Alt\r\n[InstalledFiles]\r\n"
                   "File1=c:\\programme\\demo\\alt.exe\r\nFile2=c:\\programme\\demo\\b.dll\r\n");
  // installedfiles matches [InstalledFiles] and kLog matches install1.log: File1's value is
  // replaced on its own line, File2 and the comment stay, and [Group] is added at the end.
  WriteIniValue(files(), kLog, "installedfiles", "File1", "c:\\programme\\demo\\demo.exe");
  WriteIniValue(files(), kLog, "Group", "Name", "Demo");

  EXPECT_EQ(machine_.GetFile(kLog),
            "; written by hand\r\n[General]\r\nName=Alt\r\n[InstalledFiles]\r\n"
            "File1=c:\\programme\\demo\\demo.exe\r\nFile2=c:\\programme\\demo\\b.dll\r\n"
            "[Group]\r\nName=Demo\r\n");
  EXPECT_TRUE(TempFilesLeft().empty());
}

TEST_F(IniFileTest, AWriteThatChangesNothingDoesNotTouchTheFile) {
  // Spaces around = and the quotes do not count as part of the value, so writing Demo to
  // group/NAME changes nothing.
  const std::string before = "[Group]\r\nName = \"Demo\"\r\n";
  machine_.PutFile(kLog, before);
  // Every way of writing fails here, so only a write that leaves the file alone can succeed.
  test::FaultyFileSystem faulty(files());
  faulty.failAllCreates = true;
  faulty.failMoves = true;
  EXPECT_NO_THROW(WriteIniValue(faulty, kLog, "group", "NAME", "Demo"));
  // With creates and moves failing, the call can only pass by not writing; zero bytes written and
  // the unchanged file confirm it.
  EXPECT_EQ(faulty.bytesWritten, 0);
  EXPECT_EQ(machine_.GetFile(kLog), before);
}

// Six ways a write can fail, each on a fresh machine: a full disk after 10 bytes, a failing close,
// a refused move, no file that can be created, a read-only log, and a value whose line break would
// add lines of its own.
TEST_F(IniFileTest, AFailedWriteLeavesTheEarlierFileIntactAndNoTemporaryFile) {
  const std::string before = "[General]\r\nName=Demo\r\n[InstalledFiles]\r\nFile1=c:\\a.exe\r\n";
  const struct {
    const char* name;
    std::function<void(test::FaultyFileSystem&, test::TempMachine&)> breakIt;
    std::string value;
  } cases[] = {
      {"disk full while writing", [](auto& f, auto&) { f.failWritesAfterBytes = 10; }, "c:\\b.exe"},
      {"last data not written on close", [](auto& f, auto&) { f.failClose = true; }, "c:\\b.exe"},
      {"rename refused", [](auto& f, auto&) { f.failMoves = true; }, "c:\\b.exe"},
      {"no temporary file", [](auto& f, auto&) { f.failAllCreates = true; }, "c:\\b.exe"},
      {"read-only log",
       [](auto&, auto& m) { ASSERT_TRUE(m.platform().files.SetAttributes(kLog, attr::kReadOnly)); },
       "c:\\b.exe"},
      {"value with a line break", [](auto&, auto&) {}, "c:\\b.exe\r\n[General]\r\nName=X"},
  };
  for (const auto& c : cases) {
    test::TempMachine machine;
    machine.PutFile(kLog, before);
    test::FaultyFileSystem faulty(machine.platform().files);
    c.breakIt(faulty, machine);
    // Every case raises the same message naming the log, leaves the log byte for byte as before
    // and leaves no *.tmp file.
    EXPECT_EQ(WriteError(faulty, kLog, c.value), "Kann nicht nach " + kLog + " schreiben")
        << c.name;
    EXPECT_EQ(machine.GetFile(kLog), before) << c.name;
    EXPECT_TRUE(machine.platform().files.FindEntries(kLogDir + "\\*.tmp").empty()) << c.name;
  }
}

TEST_F(IniFileTest, AWriteWhereNoFileCanBeFails) {
  const std::string noFolder = "C:\\Fehlt\\INSTALL1.LOG";
  EXPECT_EQ(WriteError(files(), noFolder, "x"), "Kann nicht nach " + noFolder + " schreiben");
  EXPECT_FALSE(files().DirectoryExists("C:\\Fehlt"));

  // A folder stands where the log should go.
  ASSERT_TRUE(files().MakeDirectory("C:\\Programme"));
  ASSERT_TRUE(files().MakeDirectory(kLogDir));
  // A directory now has the log's own name, so the write fails and the directory stays.
  ASSERT_TRUE(files().MakeDirectory(kLog));
  EXPECT_EQ(WriteError(files(), kLog, "x"), "Kann nicht nach " + kLog + " schreiben");
  EXPECT_TRUE(files().DirectoryExists(kLog));
  EXPECT_TRUE(TempFilesLeft().empty());
}

}  // namespace
}  // namespace setup
