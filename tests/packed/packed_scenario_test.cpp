// A packed medium run through setup-sim as a download: the program file alone in a folder of
// its own (E:), under a name that is not "Setup.exe". It must install exactly what the folder
// medium installs, through the wizard and unattended; a damaged one must say so and install
// nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "packed/pack_writer.h"
#include "support/sim_scenario.h"

namespace setup {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kSetupLst =
    "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n[StartMenu]\r\nFolder=Demo\r\n"
    "[Group]\r\nName=Demo\r\n[programfiles]\r\n1=DEMO.EX_\r\n2=DEMO.HL_\r\n3=Liesmich.txt\r\n"
    "[Windows]\r\n1=DEMOLIB.DL_\r\n[Items]\r\nDEMO.EXE=Demo\r\nDEMO.HLP=Demo Hilfe\r\n";
const std::string kSetupExe = "MZ Setup.exe, das Installationsprogramm";

// Through the wizard, the group step with both shortcuts, no start of the program.
constexpr const char* kWizard =
    "click Weiter\nclick Weiter\nclick Ja\nclick Fertig\nclick OK\nclick Ok\nanswer Nein\n";
constexpr const char* kUnattended = "wait 2500\n";

class PackedScenario : public test::SimScenario {
 protected:
  void SetUp() override {
    SimScenario::SetUp();
    Write("medium/Setup.lst", kSetupLst);
    Write("medium/Setup.exe", kSetupExe);
    Write("medium/Vertrag.Txt", "Lizenzvertrag\r\n");
    Write("medium/Liesmich.txt", "Neu in dieser Version\r\n");
    Write("medium/DEMO.EX_", test::Compressed("MZ Demo-Programm " + std::string(2000, 'x')));
    Write("medium/DEMO.HL_", test::Compressed("Hilfe zum Demo-Programm"));
    Write("medium/DEMOLIB.DL_", test::Compressed("MZ Demo-Bibliothek"));
  }

  // Packs the medium into download/Demo-Setup.exe.
  void Pack() {
    std::vector<pack::PackFile> files;
    for (const char* name :
         {"Setup.lst", "Vertrag.Txt", "Liesmich.txt", "DEMO.EX_", "DEMO.HL_", "DEMOLIB.DL_"}) {
      files.push_back({name, dir_ / "medium" / name});
    }
    fs::create_directories(dir_ / "download");
    ASSERT_EQ(pack::WritePack(dir_ / "medium/Setup.exe", files, dir_ / kPacked), "");
  }

  // A fresh machine; the folder medium on D:, the download folder on E:.
  void Fresh() {
    fs::remove_all(dir_ / "machine");
    fs::create_directories(dir_ / "download");
    NewMachine();
  }
  int RunFolder(const std::string& script, const std::string& args) {
    return Run(script, args.empty() ? "" : " -- " + args);
  }
  int RunPacked(const std::string& script, const std::string& args) {
    return Run(script, " --drive E=" + test::Quote(dir_ / "download") +
                           " --program 'E:\\Demo-Setup.exe'" + (args.empty() ? "" : " -- " + args));
  }

  // Every file of the machine's drive C: and its registry, by path.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    const fs::path c = dir_ / "machine" / "drive_c";
    for (const auto& e : fs::recursive_directory_iterator(c)) {
      const std::string rel = fs::relative(e.path(), c).string();
      files[rel] = e.is_regular_file() ? Read("machine/drive_c/" + rel) : "<folder>";
    }
    files["<registry>"] = Read("machine/registry.txt");
    return files;
  }

  static constexpr const char* kPacked = "download/Demo-Setup.exe";
};

TEST_F(PackedScenario, InstallsExactlyWhatTheFolderMediumInstalls) {
  Pack();
  struct Case {
    const char* name;
    const char* script;
    const char* args;
  };
  const Case cases[] = {{"with the wizard", kWizard, ""}, {"unattended", kUnattended, "/s"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    ASSERT_EQ(RunFolder(c.script, c.args), 0) << errors();
    ASSERT_EQ(journal().back(), "exit 0");
    const auto fromFolder = Snapshot();
    ASSERT_TRUE(fromFolder.contains("Programme/Demo/INSTALL1.LOG"));

    Fresh();
    ASSERT_EQ(RunPacked(c.script, c.args), 0) << errors();
    EXPECT_EQ(journal().back(), "exit 0");
    EXPECT_EQ(Snapshot(), fromFolder);
    // The uninstaller is the Setup program alone, not the download with the medium inside.
    EXPECT_EQ(Read("machine/drive_c/Programme/Demo/Uninstal.exe"), kSetupExe);
  }
}

TEST_F(PackedScenario, TheLogNamesTheProgramThatHoldsEachSource) {
  Pack();
  Fresh();
  ASSERT_EQ(RunPacked(kUnattended, "/s /QUIET /LOG=C:\\setup.log"), 0) << errors();
  const std::string log = Read("machine/drive_c/setup.log");
  // E:\DEMO.EX_ does not exist: the file lies inside the download.
  EXPECT_THAT(log, HasSubstr("installed DEMO.EX_ (inside E:\\Demo-Setup.exe) -> "
                             "C:\\Programme\\Demo\\DEMO.EXE"));
  EXPECT_THAT(log, HasSubstr("installed Setup.exe (inside E:\\Demo-Setup.exe) -> "
                             "C:\\Programme\\Demo\\Uninstal.exe"));
  EXPECT_THAT(log, Not(HasSubstr("installed E:\\")));
}

TEST_F(PackedScenario, ADamagedDownloadSaysSoAndInstallsNothing) {
  Pack();
  std::string packed = Read(kPacked);
  packed[packed.size() / 2] ^= 0x20;
  Write(kPacked, packed);
  struct Case {
    const char* args;
    const char* script;  // the user's answer to the box, where one is shown
    int exitCode;
    bool quiet;  // no box on the screen; the message is in the log
  };
  const Case cases[] = {
      {"", "answer OK\n", 0, false},
      {"/s", "answer OK\n", 0, false},
      {"/LOG=C:\\setup.log", "answer OK\n", 1603, false},
      {"/QUIET /LOG=C:\\setup.log", "", 1603, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Fresh();
    const auto before = Snapshot();
    // A Linux process status keeps the lowest 8 bits; the journal has the whole code.
    ASSERT_EQ(RunPacked(c.script, c.args), c.exitCode % 256) << errors();
    const auto lines = journal();
    EXPECT_EQ(lines.back(), "exit " + std::to_string(c.exitCode));
    auto after = Snapshot();
    after.erase("setup.log");  // the deployment log is all the run may leave
    EXPECT_EQ(after, before);
    if (!c.quiet) {
      EXPECT_THAT(lines, Contains(HasSubstr("E:\\Demo-Setup.exe ist besch")));
      EXPECT_THAT(lines, Contains(HasSubstr("Setup-Programm erneut herunter")));
    }
    if (std::string(c.args).find("/LOG=") != std::string::npos) {
      const std::string log = Read("machine/drive_c/setup.log");
      EXPECT_THAT(log, HasSubstr("Setup-Programm erneut herunter"));
      EXPECT_THAT(log, HasSubstr("exit code " + std::to_string(c.exitCode)));
    }
  }
}

TEST_F(PackedScenario, AnEntryThatLeavesItsDirectoryIsRefusedAndWritesNothingOutside) {
  // The medium holds the files, so nothing but their names stands in the way.
  std::string list = kSetupLst;
  list.replace(list.find("3=Liesmich.txt"), 14, "3=..\\Fremd.txt");
  list.replace(list.find("1=DEMOLIB.DL_"), 13, "1=DEMOLIB.DL_\r\n2=..\\Fremd.dll");
  Write("medium/Setup.lst", list);
  Write("medium/Fremd.txt", "into the parent of the target");
  Write("medium/Fremd.dll", "into the parent of the Windows directory");
  Fresh();

  // A Linux process status keeps the lowest 8 bits; the journal has the whole code.
  ASSERT_EQ(RunFolder("wait 10000\n", "/QUIET /LOG=C:\\setup.log"), 1603 % 256) << errors();
  EXPECT_EQ(journal().back(), "exit 1603");
  for (const auto& [path, bytes] : Snapshot()) EXPECT_EQ(path.find("Fremd"), std::string::npos);
  // The rest of the medium is installed, as after any file that could not be written, and the
  // failed quiet run takes it away again.
  const std::string log = Read("machine/drive_c/setup.log");
  EXPECT_THAT(log, HasSubstr(" -> C:\\Programme\\Demo\\DEMO.EXE\r\n"));
  EXPECT_THAT(log, HasSubstr("undone: removed C:\\Programme\\Demo\\DEMO.EXE"));
  EXPECT_THAT(log, HasSubstr("undone: removed C:\\WINDOWS\\DEMOLIB.DLL"));
  EXPECT_FALSE(Exists("machine/drive_c/Programme/Demo/DEMO.EXE"));
  EXPECT_FALSE(Exists("machine/drive_c/WINDOWS/DEMOLIB.DLL"));
  EXPECT_THAT(log,
              HasSubstr("not installed D:\\..\\Fremd.txt -> C:\\Programme\\Demo\\..\\Fremd.txt "
                        "(refused: \"..\\Fremd.txt\" leaves the directory it is installed "
                        "into: its folder part climbs out with \"..\")"));
  EXPECT_THAT(log, HasSubstr("not installed D:\\..\\Fremd.dll -> C:\\WINDOWS\\..\\Fremd.dll "
                             "(refused: "));
  EXPECT_THAT(log, HasSubstr("exit code 1603"));

  // Such a name has no place in a pack either.
  fs::create_directories(dir_ / "download");
  const std::string error = pack::WritePack(
      dir_ / "medium/Setup.exe",
      {{"Setup.lst", dir_ / "medium/Setup.lst"}, {"..\\Fremd.txt", dir_ / "medium/Fremd.txt"}},
      dir_ / kPacked);
  EXPECT_THAT(error, HasSubstr("\"..\\Fremd.txt\" leaves the medium's folder"));
  EXPECT_FALSE(Exists(kPacked));
}

}  // namespace
}  // namespace setup
