// Runs under the deployment switches through setup-sim: a quiet installation and
// uninstallation that never wait, the exit codes a deployment tool reads, the log, the target
// directory from the command line and the mutex against a second Setup.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/sim_scenario.h"
#include "sys/cp1252.h"

namespace setup {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class Deployment : public test::DemoScenario {
 protected:
  // Runs Setup.exe from the medium with `switches` (separated by blanks), without anybody at
  // the screen: the script only lets time pass.
  int Install(const std::string& switches) { return Start("D:\\Setup.exe", switches); }
  int Uninstall(const std::string& switches) { return Start(test::kDemoUninstaller, switches); }
  int Start(const std::string& program, const std::string& switches,
            const std::string& script = "wait 10000\n") {
    std::string arguments = " --";
    std::istringstream words(switches);
    for (std::string word; words >> word;) arguments += " " + test::Quote(word);
    return RunProgram(program, script, arguments);
  }

  std::string Log() const { return Read(kC + "deploy.log"); }

  // Nothing was shown and nobody was asked: no window, no message box, no folder browser.
  void ExpectNothingShown() const {
    for (const std::string& line : journal()) {
      EXPECT_THAT(line, AllOf(Not(HasSubstr("shown ")), Not(HasSubstr("message ")),
                              Not(HasSubstr("browse "))));
    }
  }
};

constexpr const char* kQuietLogged = "/s /QUIET /LOG=C:\\deploy.log";

TEST_F(Deployment, AQuietInstallationOfAGoodMediumEndsWithZeroAndLogsEveryFile) {
  ASSERT_EQ(Install(kQuietLogged), 0) << errors();
  EXPECT_EQ(journal().back(), "exit 0");
  ExpectNothingShown();

  EXPECT_TRUE(Exists(kC + "Programme/Demo/DEMO.EXE"));
  EXPECT_TRUE(Exists(kC + "WINDOWS/DEMOLIB.DLL"));
  const std::string log = Log();
  for (const char* file : {"C:\\Programme\\Demo\\DEMO.EXE", "C:\\Programme\\Demo\\DEMO.HLP",
                           "C:\\Programme\\Demo\\Liesmich.txt", "C:\\WINDOWS\\DEMOLIB.DLL",
                           "C:\\Programme\\Demo\\Uninstal.exe"}) {
    EXPECT_THAT(log, HasSubstr(std::string(" -> ") + file)) << file;
  }
  EXPECT_THAT(log, HasSubstr("command line: D:\\Setup.exe /s /QUIET /LOG=C:\\deploy.log"));
  EXPECT_THAT(log, HasSubstr("on Windows XP 5.1.2600 Service Pack 2"));
  EXPECT_THAT(log, HasSubstr("uninstall entry HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\"
                             "CurrentVersion\\Uninstall\\Demo written"));
  // The closing report nobody saw is in the log with the answer taken for the user.
  EXPECT_THAT(log, HasSubstr("step 5. Dateien kopieren"));
  EXPECT_THAT(log, HasSubstr("shortcut "));
  EXPECT_THAT(log, Not(HasSubstr("FAILED")));
  EXPECT_THAT(log, HasSubstr("exit code 0\r\n"));
  // Every line carries the time of the simulated clock.
  EXPECT_EQ(log.rfind("2026-01-01 ", 0), 0u);
}

TEST_F(Deployment, TheLogNamesEveryWindowsVersionByItsName) {
  const struct {
    const char* os;
    const char* logged;
  } cases[] = {
      {"7", "on Windows 7 6.1.7601 Service Pack 1"},
      {"10", "on Windows 10 10.0.19045"},
      {"11", "on Windows 11 10.0.22631"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(dir_ / "machine");
    NewMachine(std::string("--os ") + c.os);
    ASSERT_EQ(Install("/QUIET /LOG=C:\\deploy.log"), 0) << errors();
    EXPECT_THAT(Log(), HasSubstr(c.logged)) << c.os;
  }
}

TEST_F(Deployment, ALogThatCannotBeWrittenDoesNotStopTheInstallation) {
  ASSERT_EQ(Install("/QUIET /LOG=C:\\Fehlt\\deploy.log"), 0) << errors();
  EXPECT_TRUE(Exists(kC + "Programme/Demo/DEMO.EXE"));
  EXPECT_FALSE(Exists(kC + "Fehlt"));
}

TEST_F(Deployment, TheUninstallEntryCarriesWhatTheSoftwareListShows) {
  ASSERT_EQ(Install(kQuietLogged), 0) << errors();
  const std::string registry = Read("machine/registry.txt");
  EXPECT_THAT(registry, HasSubstr("\"QuietUninstallString\"=\"\\\"C:\\\\Programme\\\\Demo\\\\"
                                  "Uninstal.exe\\\" /QUIET\""));
  EXPECT_THAT(registry, HasSubstr("\"InstallLocation\"=\"C:\\\\Programme\\\\Demo\""));
  // Quoted, so that no "C:\Program.exe" is started for a path with blanks.
  EXPECT_THAT(registry, HasSubstr("\"UninstallString\"=\"\\\"C:\\\\Programme\\\\Demo\\\\"
                                  "Uninstal.exe\\\"\""));
  EXPECT_THAT(registry,
              HasSubstr("\"DisplayIcon\"=\"\\\"C:\\\\Programme\\\\Demo\\\\DEMO.EXE\\\"\""));
  // A hundred bytes in all, rounded up to a KiB.
  EXPECT_THAT(registry, HasSubstr("\"EstimatedSize\"=dword:00000001"));
  EXPECT_THAT(registry, HasSubstr("\"NoModify\"=dword:00000001"));
  EXPECT_THAT(registry, HasSubstr("\"NoRepair\"=dword:00000001"));
}

TEST_F(Deployment, DirInstallsIntoTheNamedDirectoryAndCreatesIt) {
  ASSERT_EQ(Install("/QUIET /LOG=C:\\deploy.log /DIR=\"C:\\Firma\\Werkzeuge\\Demo\""), 0)
      << errors() << Log();
  EXPECT_TRUE(Exists(kC + "Firma/Werkzeuge/Demo/DEMO.EXE"));
  EXPECT_TRUE(Exists(kC + "Firma/Werkzeuge/Demo/Uninstal.exe"));
  EXPECT_FALSE(Exists(kC + "Programme/Demo"));
  EXPECT_THAT(
      Read("machine/registry.txt"),
      HasSubstr(
          "\"UninstallString\"=\"\\\"C:\\\\Firma\\\\Werkzeuge\\\\Demo\\\\Uninstal.exe\\\"\""));
}

TEST_F(Deployment, ASecondInstallationFindsTheFirstInAFolderWithBlanks) {
  ASSERT_EQ(RunProgram("D:\\Setup.exe", "wait 10000\n",
                       " -- /QUIET " + test::Quote("/DIR=C:\\Program Files\\Mein Demo") + " " +
                           test::Quote("/LOG=C:\\first.log")),
            0)
      << errors();
  ASSERT_TRUE(Exists(kC + "Program Files/Mein Demo/DEMO.EXE"));
  // The log's command line splits into the same arguments again.
  EXPECT_THAT(Read(kC + "first.log"),
              HasSubstr("command line: D:\\Setup.exe /QUIET \"/DIR=C:\\Program Files\\Mein Demo\" "
                        "/LOG=C:\\first.log"));
  // Without /DIR the proposal is the folder that the uninstall entry names.
  ASSERT_EQ(Install("/QUIET /LOG=C:\\deploy.log"), 0) << errors() << Log();
  EXPECT_THAT(Log(), HasSubstr("C:\\Program Files\\Mein Demo\\DEMO.EXE"));
  EXPECT_FALSE(Exists(kC + "Programme/Demo"));
}

struct FailingRun {
  const char* name;
  const char* blockedFile;  // a file on C: made before the run, "" for none
  const char* missingMediumFile;
  const char* switches;
  const char* cause;  // expected in the log
  bool installsNothing;
};

class FailingDeployment : public Deployment, public ::testing::WithParamInterface<FailingRun> {};

TEST_P(FailingDeployment, EndsWith1603AtOnceAndTheLogNamesTheCause) {
  const FailingRun& run = GetParam();
  if (*run.blockedFile) Write(kC + run.blockedFile, "not a folder");
  if (*run.missingMediumFile) std::filesystem::remove(dir_ / "medium" / run.missingMediumFile);

  Install(run.switches);
  EXPECT_EQ(journal().back(), "exit 1603");
  ExpectNothingShown();
  EXPECT_THAT(Log(), HasSubstr(run.cause));
  EXPECT_THAT(Log(), HasSubstr("exit code 1603\r\n"));
  if (run.installsNothing) {
    EXPECT_FALSE(Exists(kC + "Programme/Demo"));
    EXPECT_FALSE(Exists(kC + "WINDOWS/DEMOLIB.DLL"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingDeployment,
    ::testing::Values(
        FailingRun{"MissingFile", "", "DEMO.HL_", "/s /QUIET /LOG=C:\\deploy.log",
                   "FAILED: not installed D:\\DEMO.HL_ -> C:\\Programme\\Demo\\DEMO.HLP (2: The "
                   "system cannot find the file specified.)",
                   false},
        FailingRun{
            "DirNotCreatable", "Gesperrt", "", "/QUIET /LOG=C:\\deploy.log /DIR=C:\\Gesperrt\\Demo",
            "FAILED: the target directory C:\\Gesperrt\\Demo cannot be created or written", true},
        // A folder where the installation log belongs: the run stops at the first file.
        FailingRun{"LogStepFails", "Programme/Demo/INSTALL1.LOG/Inhalt", "",
                   "/s /QUIET /LOG=C:\\deploy.log",
                   "Kann nicht nach C:\\PROGRAMME\\DEMO\\INSTALL1.LOG schreiben", false},
        FailingRun{"MissingSetupLst", "", "Setup.lst", "/QUIET /LOG=C:\\deploy.log",
                   "FAILED: configuration file missing: D:\\Setup.lst", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Deployment, TheDirectoryCheckNamesTheReasonTheSystemGave) {
  Write(kC + "Gesperrt", "not a folder");
  Install("/QUIET /LOG=C:\\deploy.log /DIR=C:\\Gesperrt\\Demo");
  EXPECT_THAT(Log(), HasSubstr("target directory C:\\Gesperrt\\Demo is not usable (3: The system "
                               "cannot find the path specified.)"));
}

TEST_F(Deployment, MalformedCommandLinesEndWith87BeforeAnythingHappens) {
  // Under /QUIET nothing is shown: the log says why.
  for (const char* switches : {"/QUIET /BOGUS", "/QUIET /QUIET", "/QUIET /DIR=Demo",
                               "/QUIET /PURGE", "/QUIET -s", "/QUIETT /QUIET"}) {
    Install(std::string(switches) + " /LOG=C:\\deploy.log");
    EXPECT_EQ(journal().back(), "exit 87") << switches;
    ExpectNothingShown();
  }
  EXPECT_FALSE(Exists(kC + "Programme/Demo"));
  EXPECT_THAT(Log(), HasSubstr("unknown switch: /BOGUS"));
  EXPECT_THAT(Log(), HasSubstr("exit code 87"));
}

TEST_F(Deployment, AMistakeWithoutQuietIsShownInABoxAndEndsWith87) {
  const struct {
    const char* switches;
    const char* shown;
  } cases[] = {
      // A misspelt switch alone used to open the wizard, and a deployment tool waited for ever.
      {"/QUIETT", "Unbekannter Schalter: /QUIETT"},
      {"/s /Silent", "Unbekannter Schalter: /Silent"},
      {"/LOG=", "Schalter ohne Pfad: /LOG="},
      {"/DIR=Demo /LOG=C:\\deploy.log", "Kein vollständiger Verzeichnispfad: /DIR=Demo"},
  };
  for (const auto& c : cases) {
    Start("D:\\Setup.exe", c.switches, "answer OK\n");
    EXPECT_EQ(journal().back(), "exit 87") << c.switches;
    bool shown = false;
    for (const std::string& line : journal()) {
      EXPECT_THAT(line, Not(HasSubstr("shown "))) << c.switches;
      if (line.rfind("message ", 0) == 0) {
        shown = true;
        EXPECT_THAT(line, HasSubstr(c.shown)) << c.switches;
      }
    }
    EXPECT_TRUE(shown) << c.switches;
    EXPECT_FALSE(Exists(kC + "Programme/Demo")) << c.switches;
  }
}

TEST_F(Deployment, ASecondSetupOfTheSameProgramEndsWith1618) {
  // The first Setup holds the mutex of its [StartMenu] Folder "Demo" (the machine's file of
  // the mutex "Setup Demo", named by its bytes in hex).
  const int first =
      ::open((dir_ / "machine" / "mutex-53657475702044656d6f").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(first, 0);
  ASSERT_EQ(::flock(first, LOCK_EX | LOCK_NB), 0);

  Install(kQuietLogged);
  ::close(first);
  EXPECT_EQ(journal().back(), "exit 1618");
  EXPECT_FALSE(Exists(kC + "Programme/Demo"));
  EXPECT_THAT(Log(), HasSubstr("another Setup of \"Demo\" is running"));
}

TEST_F(Deployment, TheUserEndingAnInteractiveRunWithALogGives1602) {
  ASSERT_NE(RunProgram("D:\\Setup.exe", "click Beenden\n", " -- /LOG=C:\\deploy.log"), -1);
  EXPECT_EQ(journal().back(), "exit 1602");
  EXPECT_THAT(Log(), HasSubstr("exit code 1602"));
}

struct QuietUninstall {
  const char* name;
  const char* switches;
  bool userFile;          // the user left a file in the program directory
  bool directoryRemains;  // with the user's file in it
};

class QuietUninstallation : public Deployment,
                            public ::testing::WithParamInterface<QuietUninstall> {};

TEST_P(QuietUninstallation, RemovesEverythingOfTheProgramAndEndsWithZero) {
  const QuietUninstall& c = GetParam();
  ASSERT_EQ(Install(kQuietLogged), 0) << errors();
  if (c.userFile) Write(kC + "Programme/Demo/Daten/Brief.txt", "Lieber Kunde");

  ASSERT_EQ(Uninstall(c.switches), 0) << errors();
  EXPECT_THAT(journal(), Contains("exit 0"));
  ExpectNothingShown();
  for (const char* gone : {"Programme/Demo/DEMO.EXE", "Programme/Demo/Uninstal.exe",
                           "Programme/Demo/INSTALL1.LOG", "WINDOWS/DEMOLIB.DLL"}) {
    EXPECT_FALSE(Exists(kC + gone)) << gone;
  }
  EXPECT_THAT(Read("machine/registry.txt"), Not(HasSubstr("Uninstall\\Demo]")));
  EXPECT_FALSE(Exists(kC + "Dokumente und Einstellungen/Benutzer1/Startmenü/Programme/Demo"));
  EXPECT_EQ(Exists(kC + "Programme/Demo/Daten/Brief.txt"), c.directoryRemains);
  EXPECT_EQ(Exists(kC + "Programme/Demo"), c.directoryRemains);
  // The installation made C:\Programme for the program: it goes once it is empty again.
  EXPECT_EQ(Exists(kC + "Programme"), c.directoryRemains);
  EXPECT_THAT(Log(), HasSubstr("deleted c:\\programme\\demo\\demo.exe"));
  // The empty file that reserved the batch file's name went with it.
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / (kC + "WINDOWS/Temp")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuietUninstallation,
    ::testing::Values(
        QuietUninstall{"NothingOfTheUserLeft", "/QUIET /LOG=C:\\deploy.log", false, false},
        QuietUninstall{"UserFilesKept", "/QUIET /LOG=C:\\deploy.log", true, true},
        QuietUninstall{"PurgeTakesThemToo", "/QUIET /PURGE /LOG=C:\\deploy.log", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Deployment, AQuietUninstallationDoesNotWaitBetweenFiles) {
  ASSERT_EQ(Install(kQuietLogged), 0) << errors();
  ASSERT_EQ(Uninstall("/QUIET /LOG=C:\\uninstall.log"), 0) << errors();
  // Five logged files at 700 ms each would take 3.5 s of simulated time.
  const std::string log = Read(kC + "uninstall.log");
  ASSERT_THAT(log, HasSubstr("exit code 0"));
  const auto seconds = [](const std::string& line) {
    return std::stoi(line.substr(11, 2)) * 3600 + std::stoi(line.substr(14, 2)) * 60 +
           std::stoi(line.substr(17, 2));
  };
  const std::string last = log.substr(log.rfind("\r\n", log.size() - 3) + 2);
  EXPECT_LT(seconds(last) - seconds(log), 2) << log;
}

// /PURGE takes a folder whole only when the installation made it; the folders it made above the
// program directory go when they are empty, a folder that was there before never.
struct PurgeCase {
  const char* name;
  const char* before;    // a file made before the installation, below C:
  const char* dir;       // /DIR=
  const char* userFile;  // made by the user after the installation, below C:
  const char* gone;      // folders below C: that are gone afterwards, separated by "|"
  const char* kept;      // files and folders that are still there
};

class PurgeDeployment : public Deployment, public ::testing::WithParamInterface<PurgeCase> {};

TEST_P(PurgeDeployment, TakesOnlyWhatTheInstallationMade) {
  const PurgeCase& c = GetParam();
  Write(kC + c.before, "vorher");
  ASSERT_EQ(Install(std::string("/QUIET /DIR=") + c.dir), 0) << errors();
  Write(kC + c.userFile, "nachher");
  ASSERT_EQ(Start(std::string(c.dir) + "\\Uninstal.exe", "/QUIET /PURGE /LOG=C:\\deploy.log"), 0)
      << errors() << Log();
  const auto split = [](std::string list) {
    std::vector<std::string> items;
    for (std::size_t bar; (bar = list.find('|')) != std::string::npos; list.erase(0, bar + 1)) {
      items.push_back(list.substr(0, bar));
    }
    if (!list.empty()) items.push_back(list);
    return items;
  };
  for (const std::string& gone : split(c.gone)) EXPECT_FALSE(Exists(kC + gone)) << gone;
  for (const std::string& kept : split(c.kept)) EXPECT_TRUE(Exists(kC + kept)) << kept;
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / (kC + "WINDOWS/Temp")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PurgeDeployment,
    ::testing::Values(
        // The user's own folder (his documents): only the program's files go.
        PurgeCase{"ExistingFolder", "Daten/Alt.txt", "C:\\Daten", "Daten/Neu/Brief.txt",
                  "Daten/DEMO.EXE|Daten/Uninstal.exe|Daten/INSTALL1.LOG|Daten/DEMO.HLP",
                  "Daten/Alt.txt|Daten/Neu/Brief.txt"},
        // A new folder goes whole, and the new one above it; the one that was there stays, even
        // empty.
        PurgeCase{"NewFolderInAnExistingOne", "Firma/Alt.txt", "C:\\Firma\\Werkzeuge\\Demo",
                  "Firma/Werkzeuge/Demo/Daten/Brief.txt", "Firma/Werkzeuge", "Firma/Alt.txt"},
        PurgeCase{"NewFoldersAllTheWay", "Alt.txt", "C:\\Firma\\Werkzeuge\\Demo",
                  "Firma/Werkzeuge/Demo/Brief.txt", "Firma", "Alt.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

// A machine description changed by hand between runs, as an administrator would see the machine.
class MachineDeployment : public Deployment {};

// Without administrator rights nothing can be left for the next restart.
TEST_F(MachineDeployment, AFileInUseKeepsTheWayBackForASecondRun) {
  ASSERT_EQ(Install(kQuietLogged), 0) << errors();
  // The program runs while the software-distribution tool uninstalls it as a standard user.
  Write("machine/machine.ini", Description() + "[InUse]\n1=C:\\Programme\\Demo\\DEMO.EXE\n");
  Replace("Administrator=1", "Administrator=0");

  Uninstall("/QUIET /LOG=C:\\deploy.log");
  EXPECT_THAT(journal(), Contains("exit 1603"));
  EXPECT_THAT(Log(), HasSubstr("FAILED: not deleted: c:\\programme\\demo\\demo.exe (32: The "
                               "process cannot access the file because it is being used by "
                               "another process.)"));
  EXPECT_THAT(Log(), HasSubstr("exit code 1603"));
  EXPECT_TRUE(Exists(kC + "Programme/Demo/DEMO.EXE"));
  EXPECT_FALSE(Exists(kC + "Programme/Demo/DEMO.HLP"));
  EXPECT_FALSE(Exists(kC + "WINDOWS/DEMOLIB.DLL"));
  // The entry, the uninstaller and a log of exactly what is left.
  EXPECT_THAT(Read("machine/registry.txt"), HasSubstr("Uninstall\\Demo]"));
  EXPECT_TRUE(Exists(kC + "Programme/Demo/Uninstal.exe"));
  const std::string log = Read(kC + "Programme/Demo/INSTALL1.LOG");
  EXPECT_THAT(log, HasSubstr("=c:\\programme\\demo\\demo.exe\r\n"));
  EXPECT_THAT(log, HasSubstr("=c:\\programme\\demo\\uninstal.exe\r\n"));
  for (const char* gone : {"demo.hlp", "liesmich.txt", "demolib.dll"}) {
    EXPECT_THAT(log, Not(HasSubstr(gone))) << gone;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / (kC + "WINDOWS/Temp")));

  // The program has ended: a second run removes the rest.
  Replace("[InUse]\n1=C:\\Programme\\Demo\\DEMO.EXE\n", "");
  Replace("Administrator=0", "Administrator=1");
  EXPECT_EQ(Uninstall("/QUIET /LOG=C:\\deploy2.log"), 0) << errors();
  EXPECT_THAT(journal(), Contains("exit 0"));
  EXPECT_THAT(Read("machine/registry.txt"), Not(HasSubstr("Uninstall\\Demo]")));
  EXPECT_FALSE(Exists(kC + "Programme"));
}

struct RefusedTarget {
  const char* name;
  const char* setUp;  // "file": C:\Gesperrt is a file; "protected": C:\Gesperrt is protected
  const char* reason;
};

class RefusedTargetDeployment : public MachineDeployment,
                                public ::testing::WithParamInterface<RefusedTarget> {};

// The reason logged is the system's reason for refusing the folder, not the one of a look at it
// afterwards.
TEST_P(RefusedTargetDeployment, TheLogGivesTheReasonOfTheRefusal) {
  const RefusedTarget& c = GetParam();
  if (std::string(c.setUp) == "file") {
    Write(kC + "Gesperrt", "not a folder");
  } else {
    std::filesystem::create_directories(dir_ / (kC + "Gesperrt"));
    Replace("Administrator=1", "Administrator=0");
    Replace("[Protected]\n", "[Protected]\n1=C:\\Gesperrt\n");
  }
  Install("/QUIET /LOG=C:\\deploy.log /DIR=C:\\Gesperrt\\Neu\\Demo");
  EXPECT_EQ(journal().back(), "exit 1603");
  EXPECT_THAT(Log(), HasSubstr(std::string("target directory C:\\Gesperrt\\Neu\\Demo is not "
                                           "usable ") +
                               c.reason));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedTargetDeployment,
    ::testing::Values(RefusedTarget{"FileInTheWay", "file",
                                    "(3: The system cannot find the path specified.)"},
                      RefusedTarget{"NoRightToCreate", "protected", "(5: Access is denied.)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The user's own folders as the system lays them out are never removed whole, even when the
// installation had to create them (a new profile has no Documents yet, say) and the log says so.
// (Folders with blanks, as on XP, cannot be handed to setup-sim as one argument; the unit tests
// of the guard cover them.)
struct ShellFolderCase {
  const char* os;
  const char* dir;  // a shell folder of the machine's layout
};

class ShellFolderDeployment : public test::SimScenario,
                              public ::testing::WithParamInterface<ShellFolderCase> {
 protected:
  void SetUp() override {
    SimScenario::SetUp();
    WriteDemoMedium();
    NewMachine(std::string("--os ") + GetParam().os);
  }
  // Runs `program` with `arguments`, each one argument whatever blanks it holds.
  int Start(const std::string& program, const std::vector<std::string>& arguments) {
    std::string line = " --";
    for (const std::string& a : arguments) line += " " + test::Quote(a);
    return RunProgram(program, "wait 10000\n", line);
  }
};

TEST_P(ShellFolderDeployment, PurgeKeepsTheFolderAndTheUsersFiles) {
  const std::string dir = Utf8ToCp1252(GetParam().dir);
  ASSERT_EQ(Start("D:\\Setup.exe", {"/QUIET", "/DIR=" + dir}), 0) << errors();
  std::string host = kC + Cp1252ToUtf8(dir.substr(3));
  std::replace(host.begin(), host.end(), '\\', '/');
  ASSERT_TRUE(Exists(host + "/DEMO.EXE"));
  Write(host + "/Brief.txt", "eigener Brief");

  ASSERT_EQ(Start(dir + "\\Uninstal.exe", {"/QUIET", "/PURGE"}), 0) << errors();
  EXPECT_TRUE(Exists(host + "/Brief.txt"));
  for (const char* gone : {"/DEMO.EXE", "/Uninstal.exe", "/INSTALL1.LOG"}) {
    EXPECT_FALSE(Exists(host + gone)) << gone;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellFolderDeployment,
                         ::testing::Values(ShellFolderCase{"7", "C:\\Users\\Benutzer1\\Documents"},
                                           ShellFolderCase{"10", "C:\\Users\\Benutzer1\\Downloads"},
                                           ShellFolderCase{"10", "C:\\Users\\Public\\Documents"},
                                           ShellFolderCase{
                                               "11", "C:\\Users\\Benutzer1\\AppData\\Roaming"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace setup
