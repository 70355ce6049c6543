// Installing one file: copy or expansion, the question when the destination cannot be written
// with its three answers and the second attempt, and the log entry of an installed file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>

#include "app/ini_file.h"
#include "install/copy_install_file.h"
#include "install_fixture.h"
#include "lzh/hzl_buffer.h"
#include "platform/sim/sim_machine.h"
#include "sys/cp1252.h"
#include "sys/text_case.h"

namespace setup {
namespace {

using test::InstallFixture;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The content every test puts on the medium and expects back at the destination, whether it was
// copied or expanded.
const std::string kProgram = "MZ Programm\r\nmit zwei Zeilen\r\n";

// Packs `text` with CompressBuffer into the form the expansion reads, returned as a string so that
// PutFile can store it on the medium as a compressed source.
std::string Compressed(const std::string& text) {
  const auto bytes =
      CompressBuffer(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  return std::string(bytes.begin(), bytes.end());
}

// The question texts are compared verbatim, misspellings included, so they are spelled out here
// rather than built from the code under test.
const std::string kInUse =
    "Stellen Sie bitte sicher, das eine bereits existierende Datei nicht von einem anderen "
    "Programm geöffnet ist oder die zu überschreibende Programmdatei nicht gerade ausgeführt "
    "wird"_cp;
const std::string kButtons =
    "Drücken Sie \"Ja\" für erneuten Versuch, \"Nein\" für überspringen, \"Abrechen\" für "
    "Installationsabbruch."_cp;
// The copy question breaks the line before "konnnte" (three n), while the expansion question reads
// "konnte", names both paths and puts a space before the exclamation mark; the substring check in
// the name test relies on this difference.
const std::string kCopyQuestion =
    "Die Datei C:\\Ziel\\PROG.EXE\rkonnnte nicht kopiert werden!\r\r"
    "Erneut versuchen ?\r\r" +
    kInUse + "!\r\r" + kButtons;
const std::string kExpandQuestion =
    "Die Datei D:\\PROG.EX_\r\rkonnte nicht nach \r\rC:\\Ziel\\PROG.EXE kopiert werden!\r\r"
    "Erneut versuchen ?\r\r" +
    kInUse + " !\r\r" + kButtons;
// The OK-only box that follows when the retry after "Ja" fails as well.
const std::string kFailed = "Datei C:\\Ziel\\PROG.EXE konnte nicht kopiert werden!";

// Reads one entry of the install log in the target folder, with "(none)" when the section or key
// is absent, so a missing entry differs from an empty one.
std::string Log(InstallFixture& f, const char* section, const std::string& key) {
  return ReadIniValue(f.machine.platform().files, "C:\\Ziel\\Install1.log", section, key, "(none)");
}

TEST(CopyInstallFile, RetrySkipAndAbortOfCopyAndExpansion) {
  struct Case {
    bool compressed;
    int failures;        // attempts that fail, from the first on
    const char* answer;  // to the question
    bool installed;
    bool errors;  // InstallErrors afterwards
    bool ended;   // the program ended at once
  };
  // Each copy case has an expansion twin: "Ja" with one failure lets the retry succeed, two
  // failures make the retry fail into kFailed and InstallErrors, "Nein" skips without error, and
  // "Abbrechen" ends the program.
  const Case cases[] = {
      {false, 1, "Ja", true, false, false},    {false, 2, "Ja", false, true, false},
      {false, 1, "Nein", false, false, false}, {false, 1, "Abbrechen", false, false, true},
      {true, 1, "Ja", true, false, false},     {true, 2, "Ja", false, true, false},
      {true, 1, "Nein", false, false, false},  {true, 1, "Abbrechen", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.compressed ? "expansion" : "copy") + ", " +
                 std::to_string(c.failures) + " failures, " + c.answer);
    InstallFixture f;
    const std::string source = c.compressed ? "PROG.EX_" : "PROG.EXE";
    f.machine.PutFile("D:\\" + source, c.compressed ? Compressed(kProgram) : kProgram);
    (c.compressed ? f.files.movesToFail : f.files.copiesToFail) = c.failures;
    const bool second = c.answer == std::string("Ja");
    // The "answer OK" line is added only when the retry also fails, since only then does the
    // kFailed box appear.
    f.Script(std::string("answer ") + c.answer + (second && c.failures > 1 ? "\nanswer OK" : ""));
    // The bar's progress becomes the number of the log key: progress 2 here gives the entry
    // "File2" checked below.
    f.window->Gauge1.SetMaxValue(5);
    f.window->Gauge1.SetProgress(2);
    Installation run = f.Run();
    // The simulated clock before the call, so the time the call waits can be measured.
    const std::uint32_t before = f.machine.machine().tick;

    bool ended = false;
    // "Abbrechen" leaves through sim::ProcessExit; it is caught here so that the checks below
    // still run for that case.
    try {
      CopyInstallFile(run, source, source, "D:\\", "C:\\Ziel\\");
    } catch (const sim::ProcessExit& exit) {
      ended = true;
      EXPECT_EQ(exit.exitCode, 0);
    }

    EXPECT_EQ(ended, c.ended);
    EXPECT_TRUE(f.ScriptDone());
    const std::string question = InstallFixture::Journaled(
        "warning", "&Ja|&Nein|Abbrechen", c.compressed ? kExpandQuestion : kCopyQuestion);
    // The journal shows the question followed by the chosen button's label, with its ampersand.
    std::vector<std::string> dialogs{
        question, std::string("answer ") + (second                            ? "&Ja"
                                            : c.answer == std::string("Nein") ? "&Nein"
                                                                              : "Abbrechen")};
    if (second && c.failures > 1) {
      dialogs.push_back(InstallFixture::Journaled("plain", "OK", kFailed));
      dialogs.push_back("answer OK");
    }
    EXPECT_THAT(f.Dialogs(), ElementsAreArray(dialogs));
    EXPECT_EQ(f.machine.platform().files.FileExists("C:\\Ziel\\PROG.EXE"), c.installed);
    if (c.installed) {
      EXPECT_EQ(f.machine.GetFile("C:\\Ziel\\PROG.EXE"), kProgram);
    }
    EXPECT_EQ(f.state.InstallErrors, c.errors);
    // Only a file that is there gets its entry; the uninstaller deletes what the log names.
    EXPECT_EQ(Log(f, "InstalledFiles", "File2"), c.installed ? "c:\\ziel\\prog.exe" : "(none)");
    // The program name is used up by the first file that gets logged: it is written to [General]
    // and then emptied, so a skipped or failed file leaves "Demo".
    EXPECT_EQ(f.state.ProgramName, c.installed ? "" : "Demo");
    // The second expansion waits a second first, so a program holding the file may let go.
    const std::uint32_t waited = f.machine.machine().tick - before;
    // Only a second expansion attempt waits more than a second; a retried copy and every first
    // attempt stay below that.
    if (c.compressed && second) {
      EXPECT_GT(waited, 1000u);
    } else {
      EXPECT_LT(waited, 1000u);
    }
  }
}

// "Ja" retries against the read-only file, the retry fails and "OK" closes the failure box; the
// old content stays and the log file is not even created.
TEST(CopyInstallFile, AReadOnlyDestinationIsNotReplacedAndNotLogged) {
  InstallFixture f;
  f.machine.PutFile("D:\\PROG.EXE", kProgram);
  f.machine.PutFile("C:\\Ziel\\PROG.EXE", "fremd");
  f.machine.platform().files.SetAttributes("C:\\Ziel\\PROG.EXE", attr::kReadOnly);
  f.Script("answer Ja\nanswer OK\n");
  Installation run = f.Run();
  CopyInstallFile(run, "PROG.EXE", "PROG.EXE", "D:\\", "C:\\Ziel\\");
  EXPECT_EQ(f.machine.GetFile("C:\\Ziel\\PROG.EXE"), "fremd");
  EXPECT_TRUE(f.state.InstallErrors);
  EXPECT_FALSE(f.machine.platform().files.FileExists("C:\\Ziel\\Install1.log"));
}

TEST(CopyInstallFile, CopiesShowLowerCasePathsAndLogTheShownDestination) {
  struct Case {
    const char* source;
    bool compressed;
    const char* installedAs;
    const char* logged;
  };
  // The source panel shows the medium path in lower case, while the destination panel and the log
  // show the name after expansion, lower-cased; DATA.AB_ matches no rule and keeps its name.
  const Case cases[] = {
      {"PROG.EXE", false, "PROG.EXE", "c:\\ziel\\prog.exe"},
      {"readme.tx_", true, "readme.TXT", "c:\\ziel\\readme.txt"},
      {"DATA.AB_", true, "DATA.AB_", "c:\\ziel\\data.ab_"},
      {"Liesmich.txt", false, "Liesmich.txt", "c:\\ziel\\liesmich.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    InstallFixture f;
    f.machine.PutFile(std::string("D:\\") + c.source,
                      c.compressed ? Compressed(kProgram) : kProgram);
    // Progress 7 makes the log key "File7".
    f.window->Gauge1.SetMaxValue(9);
    f.window->Gauge1.SetProgress(7);
    Installation run = f.Run();
    CopyInstallFile(run, c.source, c.source, "D:\\", "C:\\Ziel\\");
    EXPECT_EQ(f.window->pnFrom.Caption(), LowerAscii(std::string("D:\\") + c.source));
    EXPECT_EQ(f.window->pnTo.Caption(), c.logged);
    EXPECT_EQ(f.machine.GetFile(std::string("C:\\Ziel\\") + c.installedAs), kProgram);
    EXPECT_EQ(Log(f, "InstalledFiles", "File7"), c.logged);
    EXPECT_TRUE(f.Dialogs().empty());
  }
}

TEST(CopyInstallFile, ACopyDoesNotKeepTheReadOnlyFlagOfTheMedium) {
  InstallFixture f;
  f.machine.PutFile("D:\\PROG.EXE", kProgram);
  // The destination ends with the archive flag only: read-only is dropped, archive is kept.
  f.machine.platform().files.SetAttributes("D:\\PROG.EXE", attr::kReadOnly | attr::kArchive);
  Installation run = f.Run();
  CopyInstallFile(run, "PROG.EXE", "PROG.EXE", "D:\\", "C:\\Ziel\\");
  EXPECT_EQ(f.machine.platform().files.GetAttributes("C:\\Ziel\\PROG.EXE"), attr::kArchive);
}

TEST(CopyInstallFile, TheProgramNameIsLoggedOnceAndGroupAndKeyWithEveryFile) {
  InstallFixture f;
  f.machine.PutFile("D:\\A.TXT", "a");
  f.machine.PutFile("D:\\B.TXT", "b");
  Installation run = f.Run();
  // With progress 1 the first file is logged as File1 and the second, at progress 2, as File2.
  f.window->Gauge1.SetProgress(1);
  CopyInstallFile(run, "A.TXT", "A.TXT", "D:\\", "C:\\Ziel\\");
  EXPECT_EQ(f.state.ProgramName, "");
  // The group is read each time a file is logged, so the name set between the two calls is the one
  // written.
  f.state.GroupName = "Andere";
  f.window->Gauge1.SetProgress(2);
  CopyInstallFile(run, "B.TXT", "B.TXT", "D:\\", "C:\\Ziel\\");
  // While the run goes on the file list stands last; the run's end puts it back in its place.
  EXPECT_EQ(Log(f, "Group", "Name"), "Andere");
  // The expected text shows the order after Finish: [General] first and [InstalledFiles] right
  // after it, then [Group] and [StartMenu].
  run.log.Finish(f.machine.platform().files);
  EXPECT_EQ(f.machine.GetFile("C:\\Ziel\\INSTALL1.LOG"),
            "[General]\r\nName=Demo\r\n[InstalledFiles]\r\nFile1=c:\\ziel\\a.txt\r\n"
            "File2=c:\\ziel\\b.txt\r\n[Group]\r\nName=Andere\r\n[StartMenu]\r\nFolder=Demo\r\n");
}

TEST(CopyInstallFile, WithoutAProgramNameTheLogHasNoGeneralSection) {
  InstallFixture f;
  // With the name emptied beforehand no [General] section is written; the bar was never moved, so
  // the key is File0.
  f.state.ProgramName = "";
  f.machine.PutFile("D:\\A.TXT", "a");
  Installation run = f.Run();
  CopyInstallFile(run, "A.TXT", "A.TXT", "D:\\", "C:\\Ziel\\");
  EXPECT_EQ(Log(f, "General", "Name"), "(none)");
  EXPECT_EQ(Log(f, "InstalledFiles", "File0"), "c:\\ziel\\a.txt");
}

TEST(CopyInstallFile, ALogThatCannotBeWrittenFailsAfterTheFileIsInstalled) {
  InstallFixture f;
  f.machine.PutFile("D:\\A.TXT", "a");
  // A folder with the log's name makes writing the log fail after the copy has already been made.
  f.machine.platform().files.MakeDirectory("C:\\Ziel\\Install1.log");
  Installation run = f.Run();
  try {
    CopyInstallFile(run, "A.TXT", "A.TXT", "D:\\", "C:\\Ziel\\");
    ADD_FAILURE() << "no error";
  } catch (const SetupError& e) {
    // The error names the log path in upper case.
    EXPECT_STREQ(e.what(), "Kann nicht nach C:\\ZIEL\\INSTALL1.LOG schreiben");
  }
  EXPECT_EQ(f.machine.GetFile("C:\\Ziel\\A.TXT"), "a");
}

// Every file below the machine's drive C: and its medium, with its bytes.
std::map<std::string, std::string> MachineFiles(InstallFixture& f) {
  // Maps each path relative to the machine folder to its bytes, or to "<folder>" for a directory,
  // so that comparing two snapshots reveals any new, changed or removed file or folder.
  std::map<std::string, std::string> files;
  for (const char* drive : {"drive_c", "medium"}) {
    const std::filesystem::path root = f.machine.dir() / drive;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
      std::string bytes = "<folder>";
      if (e.is_regular_file()) {
        std::ifstream in(e.path(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
      files[std::filesystem::relative(e.path(), f.machine.dir()).string()] = bytes;
    }
  }
  return files;
}

// Each entry is not a plain name inside the target folder: parent paths, drives, absolute and UNC
// paths, subfolders, device names, forbidden characters, streams, a trailing dot or space, a
// control character, or 256 characters; each must raise the same question as a failed write.
TEST(CopyInstallFile, ANameThatIsNoPlainFileIsRefusedAsAFileThatCannotBeWritten) {
  struct Case {
    std::string entry;  // as the list gives it; the medium holds a file there where it can
    bool compressed;    // the expansion's question rather than the copy's
  };
  const Case cases[] = {
      {"..\\Fremd.txt", false},
      {"..\\..\\WINDOWS\\Fremd.dll", false},
      {"..\\FREMD.EX_", true},
      {"..", false},
      {".", false},
      {". .", false},
      {"C:Fremd.txt", false},
      {"C:\\Fremd.txt", false},
      {"\\Fremd.txt", false},
      {"\\\\Server\\Freigabe\\Fremd.txt", false},
      {"DOCS\\Liesmich.txt", false},
      {"DOCS/Liesmich.txt", false},
      {"NUL", false},
      {"nul.txt", false},
      {"CoM1.txt", false},
      {"LPT9", false},
      {"CON .txt", false},
      {"Aux.", false},
      {"NUL.EX_", true},
      {"Bild<1>.txt", false},
      {"Frage?.txt", false},
      {"a|b.txt", false},
      {"Strom.txt:Daten", false},
      {"Liesmich.txt.", false},
      {"Liesmich.txt ", false},
      {"Zeile\x01.txt", false},
      {std::string(256, 'a'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    InstallFixture f;
    // The subfolder exists at the destination, so "DOCS\Liesmich.txt" is refused for its name and
    // not because the folder is missing.
    f.machine.platform().files.MakeDirectory("C:\\Ziel\\DOCS");
    // Where the medium can hold the named file, it does: the copy would succeed but for the
    // name.
    try {
      // Names that the medium cannot hold throw here and are passed over; the test then runs with
      // no source file.
      f.machine.PutFile("D:\\" + c.entry, c.compressed ? Compressed(kProgram) : kProgram);
    } catch (...) {
    }
    const auto before = MachineFiles(f);
    f.Script("answer Nein");
    Installation run = f.Run();
    CopyInstallFile(run, c.entry, c.entry, "D:\\", "C:\\Ziel\\");

    EXPECT_TRUE(f.ScriptDone());
    const std::vector<std::string> dialogs = f.Dialogs();
    // Nothing written anywhere, and nothing logged for the uninstaller to delete.
    EXPECT_EQ(MachineFiles(f), before);
    // Skips the case so that the checks below never index past the end of `dialogs`.
    if (dialogs.size() != 2u) {
      ADD_FAILURE() << "no question, or more than one: " << ::testing::PrintToString(dialogs);
      continue;
    }
    // " kopiert werden!" occurs only in the expansion question, while "konnnte nicht kopiert
    // werden!" occurs only in the copy question.
    EXPECT_THAT(dialogs[0], ::testing::HasSubstr(c.compressed ? " kopiert werden!"
                                                              : "konnnte nicht kopiert werden!"));
    EXPECT_EQ(dialogs[1], "answer &Nein");
  }
}

}  // namespace
}  // namespace setup
