// The build of a medium from an application folder: what it writes, that it writes the same
// bytes however many files it compresses at once, that a faulty folder gives errors and no
// medium, and that Setup, run in setup-sim, installs from the built medium exactly the files
// the vendor gave it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "medium/commands.h"
#include "medium/medium_build.h"
#include "packed/pe_fixture.h"
#include "support/sim_scenario.h"
#include "sys/cp1252.h"

namespace setup::medium {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The fixed seed gives the same bytes on every call, so each build compresses identical input.
std::string Random(std::size_t size) {
  std::mt19937 generator(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(generator());
  return bytes;
}

// The application folder: what the vendor has, under the names it is installed with.
const std::string kProgram = "MZ Demo-Programm " + std::string(30000, 'x') + "Ende";
const std::string kHelp = "Hilfe zu Demo\r\n\xC4nderungen\r\n" + std::string(2000, 'h');
const std::string kLibrary = std::string(5000, '\x01') + "DLL";
const std::string kNoise = Random(4000);  // does not get smaller: stored as it is
const std::string kReadme = "Neu in dieser Version\r\n";
// Five entries across [programfiles] and [Windows]. Vertrag.Txt is written to the folder in SetUp
// but is not listed; it is still copied to the medium.
const std::string kSourceList =
    "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n[StartMenu]\r\nFolder=Demo\r\n"
    "[Group]\r\nName=Demo\r\n[programfiles]\r\n1=DEMO.EXE\r\n2=Demo.hlp\r\n3=RAUSCHEN.DAT\r\n"
    "4=Liesmich.txt\r\n[Windows]\r\n1=DEMOLIB.DLL\r\n[Items]\r\nDEMO.EXE=Demo\r\n"
    "Demo.hlp=Demo Hilfe\r\n";

// SetUp writes the application folder under src and a Setup program beside it. Build runs the
// setup-medium command in-process, and Run/NewMachine come from SimScenario for the install test.
class MediumBuild : public test::SimScenario {
 protected:
  void SetUp() override {
    SimScenario::SetUp();
    Write("src/DEMO.EXE", kProgram);
    Write("src/Demo.hlp", kHelp);
    Write("src/DEMOLIB.DLL", kLibrary);
    Write("src/RAUSCHEN.DAT", kNoise);
    Write("src/Liesmich.txt", kReadme);
    Write("src/Vertrag.Txt", "Lizenzvertrag\r\n");
    Write("src/Setup.lst", kSourceList);
    Write("Setup.exe", test::AsText(test::MakeSetupProgram()));
  }
  // Passes the build command, the application folder, the output folder (both under dir_) and
  // --setup-exe, then any extra arguments. It keeps stdout followed by stderr in output_, so
  // failed assertions can print everything the tool said.
  int Build(const std::string& out, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"build", (dir_ / "src").string(), (dir_ / out).string(),
                                  "--setup-exe", (dir_ / "Setup.exe").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // Named out_ because out is already the output folder's name.
    std::ostringstream out_, err;
    const int code = RunSetupMedium(args, out_, err);
    output_ = out_.str() + err.str();
    return code;
  }
  std::string output_;
};

TEST_F(MediumBuild, WritesCompressedFilesAndTheRewrittenList) {
  ASSERT_EQ(Build("medium"), kExitOk) << output_;
  // Only the file names change. Names that get compressed end in an underscore, while RAUSCHEN.DAT
  // and Liesmich.txt keep their names because they are stored as they are. The key numbers and
  // every other line are kept byte for byte.
  EXPECT_EQ(Read("medium/Setup.lst"),
            "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n[StartMenu]\r\n"
            "Folder=Demo\r\n[Group]\r\nName=Demo\r\n[programfiles]\r\n1=DEMO.EX_\r\n"
            "2=Demo.hl_\r\n3=RAUSCHEN.DAT\r\n4=Liesmich.txt\r\n[Windows]\r\n1=DEMOLIB.DL_\r\n"
            "[Items]\r\nDEMO.EXE=Demo\r\nDemo.hlp=Demo Hilfe\r\n");
  EXPECT_EQ(Read("medium/RAUSCHEN.DAT"), kNoise);
  // Setup.exe is copied unchanged.
  EXPECT_EQ(Read("medium/Setup.exe"), Read("Setup.exe"));
  // Only the compressed form DEMO.EX_ lies on the medium.
  EXPECT_FALSE(Exists("medium/DEMO.EXE"));
  // The table names every file; the check that follows found nothing.
  EXPECT_THAT(output_, HasSubstr("DEMO.EX_"));
  EXPECT_THAT(output_, HasSubstr("8 files"));
  EXPECT_THAT(output_, HasSubstr("medium: 0 errors, 1 warning\n"));
  // Nothing is left under a temporary name.
  for (const auto& entry : fs::directory_iterator(dir_ / "medium")) {
    // A name that starts with a dot would be a leftover temporary file of the build.
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
  }
}

TEST_F(MediumBuild, GivesTheSameBytesWhateverTheNumberOfJobs) {
  // Two builds of the same folder go to separate outputs, and every file of the first is compared
  // by name with the second.
  ASSERT_EQ(Build("one", {"--jobs", "1"}), kExitOk) << output_;
  ASSERT_EQ(Build("four", {"--jobs", "4"}), kExitOk) << output_;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir_ / "one")) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(Read("one/" + name), Read("four/" + name)) << name;
    ++files;
  }
  // Eight files: the five listed ones, Vertrag.Txt, Setup.lst and Setup.exe.
  EXPECT_EQ(files, 8);
}

TEST_F(MediumBuild, ReplacesItsOwnFilesAndLeavesOthersAlone) {
  // A lower-case spelling of a name the build writes as DEMO.EX_, plus a file the build does not
  // make.
  Write("medium/demo.ex_", "an earlier build");
  Write("medium/Notizen.txt", "the vendor's own notes");
  ASSERT_EQ(Build("medium"), kExitOk) << output_;
  // One file per name as Windows sees names: the earlier one is replaced, not joined by a twin.
  EXPECT_FALSE(Exists("medium/DEMO.EX_"));
  EXPECT_NE(Read("medium/demo.ex_"), "an earlier build");
  EXPECT_EQ(Read("medium/Notizen.txt"), "the vendor's own notes");
}

// An empty expected name means the file is stored under its own name. A compressed name replaces
// the last letter of the extension with an underscore; a four-letter extension, no extension or an
// existing underscore gives no compressed name.
TEST(CompressedNameFor, CompressesOnlyWhatSetupMapsBack) {
  const struct {
    const char* installed;
    const char* compressed;
  } cases[] = {
      {"PROG.EXE", "PROG.EX_"},
      {"Hilfe.hlp", "Hilfe.hl_"},
      {"LIB.DLL", "LIB.DL_"},
      {"A.VBX", "A.VB_"},
      {"A.RPT", "A.RP_"},
      {"Brief.DOT", "Brief.DO_"},
      {"Daten.HDB", "Daten.HD_"},
      {"A.EPF", "A.EP_"},
      {"A.DAT", "A.DA_"},
      {"Bild.jpg", "Bild.jp_"},
      {"A.RTF", "A.RT_"},
      {"Liesmich.txt", "Liesmich.tx_"},
      // No rule gives these back: they are stored as they are.
      {"qzt-ww8.dot", ""},
      {"Brief.DOC", ""},
      {"A.INI", ""},
      {"README", ""},
      {"A.EXEC", ""},
      {"A.EX_", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CompressedNameFor(c.installed), c.compressed) << c.installed;
}

TEST_F(MediumBuild, ASourceListInUtf8OrUtf16IsStoredAsWindows1252) {
  // substr(20) drops "[General]\r\nName=Demo" (9 + 2 + 9 characters) and keeps everything from its
  // line break on. The list thus differs from kSourceList only in the Name value, which holds one
  // non-ASCII character in UTF-8.
  const std::string utf8 = "[General]\r\nName=Demo f\xC3\xBCr alle\r\n" + kSourceList.substr(20);
  std::string utf16;  // little-endian without a mark, as some tools write it
  // Each code point is written as two bytes, low byte first; only code points below 0x10000 occur
  // here, so two bytes hold each one. The loop relies on DecodeUtf8 moving i past each sequence.
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = DecodeUtf8(utf8, i);
    utf16 += static_cast<char>(c & 0xFF);
    utf16 += static_cast<char>(c >> 8);
  }
  // The same list as UTF-8, as UTF-8 with a byte-order mark, and as UTF-16 without a mark. Every
  // build must write the Name line as single Windows-1252 bytes.
  for (const std::string& list : {utf8, "\xEF\xBB\xBF" + utf8, utf16}) {
    Write("src/Setup.lst", list);
    ASSERT_EQ(Build("medium"), kExitOk) << output_;
    EXPECT_THAT(Read("medium/Setup.lst"), HasSubstr("[General]\r\nName=Demo f\xFCr alle\r\n"));
  }
}

struct BadSource {
  const char* what;
  const char* file;
  std::string bytes;
  const char* message;
};

// Each case overwrites Setup.lst completely, so no case inherits another's list. Since the build
// fails, no "out" folder exists to carry over either.
TEST_F(MediumBuild, AFaultySourceGivesErrorsAndNoMedium) {
  for (const BadSource& c :
       {BadSource{"listed file missing", "src/Setup.lst",
                  "[programfiles]\r\n1=DEMO.EXE\r\n2=HILFE.HLP\r\n",
                  "src/Setup.lst:3: error: \"HILFE.HLP\" is not in the application folder"},
        BadSource{"character outside Windows-1252", "src/Setup.lst",
                  "[General]\r\nName=Demo \xE2\x98\x83\r\n",
                  "src/Setup.lst:2: error: the character U+2603 cannot be stored in "
                  "Windows-1252"},
        BadSource{"a name that leaves the target directory", "src/Setup.lst",
                  "[programfiles]\r\n1=DEMO.EXE\r\n2=..\\src\\Demo.hlp\r\n",
                  "src/Setup.lst:3: error: \"..\\src\\Demo.hlp\" leaves the target directory"},
        BadSource{"a device name", "src/Setup.lst", "[Windows]\r\n1=aux.dll\r\n",
                  "src/Setup.lst:2: error: \"aux.dll\" is a device of Windows"}}) {
    SCOPED_TRACE(c.what);
    Write(c.file, c.bytes);
    EXPECT_EQ(Build("out"), kExitFindings);
    EXPECT_THAT(output_, HasSubstr(c.message));
    EXPECT_FALSE(Exists("out"));
  }
}

TEST_F(MediumBuild, RefusesToBuildIntoTheApplicationFolder) {
  // "src/." is the application folder under another spelling. The refusal comes before anything is
  // written, so the list is unchanged and no compressed file appears in src.
  EXPECT_EQ(Build("src/."), kExitUsage);
  EXPECT_THAT(output_, HasSubstr("OUT must be another folder than SRC"));
  EXPECT_EQ(Read("src/Setup.lst"), kSourceList);
  EXPECT_FALSE(Exists("src/DEMO.EX_"));
}

TEST_F(MediumBuild, WithoutSetupExeItFails) {
  std::ostringstream out, err;
  // --setup-exe names a file that does not exist.
  EXPECT_EQ(RunSetupMedium({"build", (dir_ / "src").string(), (dir_ / "medium").string(),
                            "--setup-exe", (dir_ / "nothing.exe").string()},
                           out, err),
            kExitFindings);
  EXPECT_THAT(err.str(), HasSubstr("no Setup.exe"));
}

TEST_F(MediumBuild, TakesOnlyThisProjectsSetupProgramAndSaysWhichItIs) {
  struct Case {
    const char* what;
    std::string setupExe;  // written as the file --setup-exe names
    const char* message;   // in the output; the build succeeds when it names the kind
  };
  // Every case below is written over Setup.exe in turn; the accepted ones are the two builds of
  // the real Setup program.
  const std::string program = test::AsText(test::MakeSetupProgram());
  const Case cases[] = {
      {"32-bit", program, "Setup.exe: 32-bit (i386), from "},
      {"64-bit", test::AsText(test::MakeSetupProgram(true)), "Setup.exe: 64-bit (x86-64), from "},
      {"a text file", test::ReadHostFile("/etc/passwd"),
       "not a Windows program (it does not start with \"MZ\"); nothing written"},
      {"an empty file", "", "the file is empty, not a Windows program; nothing written"},
      {"MZ alone", "MZ", "not a Windows program (\"MZ\", but no PE header"},
      {"headers cut short", program.substr(0, 0x100), "headers are cut short or damaged"},
      {"sections cut short", program.substr(0, 0x300),
       "a Windows program cut short: its sections end at byte 1536, the file has 768 bytes"},
      {"another program", test::AsText(test::MakePe({{".text", {0x90}}})),
       "a Windows program, but not the Setup program of this project (it lacks the "
       "SETUP_PROGRAM resource that Setup.exe carries)"},
      {"a program that only resembles it",
       test::AsText(test::MakeSetupProgram(false, "Setup program of another vendor")),
       "not the Setup program of this project"},
      {"another processor",
       [&] {
         std::string arm = program;
         arm[test::kFixturePeOffset + 4] = '\xC4';  // ARM Thumb-2, 0x1C4
         arm[test::kFixturePeOffset + 5] = '\x01';
         return arm;
       }(),
       "a Windows program for another processor (machine 0x01C4, 32-bit headers)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's output, so the Exists check below sees only what this build
    // wrote.
    fs::remove_all(dir_ / "out");
    Write("Setup.exe", c.setupExe);
    // A case counts as accepted when its expected message names the program's kind, which begins
    // with "Setup.exe: ". It must then be copied unchanged; every other case must fail and write
    // no medium.
    const bool good = std::string(c.message).starts_with("Setup.exe: ");
    EXPECT_EQ(Build("out"), good ? kExitOk : kExitFindings) << output_;
    EXPECT_THAT(output_, HasSubstr(c.message));
    if (good) {
      EXPECT_EQ(Read("out/Setup.exe"), c.setupExe);
    } else {
      EXPECT_FALSE(Exists("out"));
    }
  }
}

// Through the wizard to "Fertig", then the program group step: user, shortcuts, no start.
constexpr const char* kInstall =
    "click Weiter\nclick Weiter\nclick Ja\nclick Fertig\nclick OK\nclick Ok\nanswer Nein\n";

// Builds the medium, starts a fresh simulated machine, clicks through the wizard with kInstall,
// and compares every installed file with what was in the application folder.
TEST_F(MediumBuild, SetupInstallsEveryFileAsTheVendorGaveIt) {
  ASSERT_EQ(Build("medium"), kExitOk) << output_;
  NewMachine();
  ASSERT_EQ(Run(kInstall), 0) << errors();
  const std::string target = "machine/drive_c/Programme/Demo/";
  EXPECT_EQ(Read(target + "DEMO.EXE"), kProgram);
  // Expected under the name Demo.HLP, although the list says Demo.hlp.
  EXPECT_EQ(Read(target + "Demo.HLP"), kHelp);
  EXPECT_EQ(Read(target + "RAUSCHEN.DAT"), kNoise);
  EXPECT_EQ(Read(target + "Liesmich.txt"), kReadme);
  // The uninstaller is installed as a copy of the Setup program.
  EXPECT_EQ(Read(target + "Uninstal.exe"), Read("Setup.exe"));
  // The [Windows] entry goes into the Windows directory rather than the target folder.
  EXPECT_EQ(Read("machine/drive_c/WINDOWS/DEMOLIB.DLL"), kLibrary);
}

}  // namespace
}  // namespace setup::medium
