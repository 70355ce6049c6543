// A scenario on a machine made with the example medium on D: for one Windows layout (a German
// XP, Windows 7 or 10), with the runs a software-distribution tool makes and the places where
// the demo's group and desktop shortcut lie in that layout.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/sim_scenario.h"

namespace setup::test {

class LayoutScenario : public SimScenario, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    SimScenario::SetUp();
    WriteDemoMedium();
    NewMachine(std::string("--os ") + GetParam());
  }

  // Runs `program` with `switches` (separated by blanks), nobody at the screen; the program's
  // exit code as the journal gives it (a process status holds only its lowest 8 bits), or -1.
  int Start(const std::string& program, const std::string& switches) {
    std::string arguments = " --";
    std::istringstream words(switches);
    for (std::string word; words >> word;) arguments += " " + Quote(word);
    RunProgram(program, "wait 10000\n", arguments);
    int code = -1;
    for (const std::string& line : journal()) {
      if (line.rfind("exit ", 0) == 0) code = std::stoi(line.substr(5));
    }
    return code;
  }
  int Install(const std::string& switches = "/QUIET /LOG=C:\\deploy.log") {
    return Start("D:\\Setup.exe", switches);
  }
  int Uninstall(const std::string& program = kDemoUninstaller) {
    return Start(program, "/QUIET /LOG=C:\\uninstall.log");
  }
  // Starts the machine's system anew: what was left for the restart is done.
  int Restart() { return Sim("--machine " + Quote(dir_ / "machine") + " --restart"); }

  std::string Log() const { return Read(kC + "deploy.log"); }
  std::string Registry() const { return Read("machine/registry.txt"); }
  // A running program holds `windowsPath` from now on.
  void HoldOpen(const std::string& windowsPath) {
    Write("machine/machine.ini", Description() + "[InUse]\n1=" + windowsPath + "\n");
  }

  bool Xp() const { return std::string(GetParam()) == "xp"; }
  std::string Profile() const {
    return kC + (Xp() ? "Dokumente und Einstellungen/Benutzer1/" : "Users/Benutzer1/");
  }
  // The demo's program group and desktop shortcut in the running user's profile.
  std::string Group() const {
    return Profile() + (Xp() ? "Startmenü/Programme/Demo"
                             : "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Demo");
  }
  std::string DesktopLink() const { return Profile() + "Desktop/Demo.LNK"; }

  // Every file below drive C: whose name ends in ".tmp": copies kept aside, new files left
  // for a restart, half-written files.
  std::vector<std::string> TemporaryFiles() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_ / kC)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(".tmp") || name.ends_with(".TMP")) {
        found.push_back(entry.path().lexically_relative(dir_ / kC).string());
      }
    }
    return found;
  }
};

inline const auto kLayouts = ::testing::Values("xp", "7", "10");

}  // namespace setup::test
