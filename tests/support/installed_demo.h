// The demo application as its installation leaves it on a simulated machine, made directly (not
// by running the installer): the program directory "C:\Programme\Demo" with its files, the
// uninstaller and the log "INSTALL1.LOG", a file in the Windows directory, the uninstall entry,
// the program group with two shortcuts, and the desktop and start-menu shortcuts. Around it lie
// things that are not the program's and must survive its removal: a data folder the user made
// in the program directory, another program's uninstall entry, group and shortcut.
#pragma once

#include <string>
#include <vector>

#include "support/temp_machine.h"

namespace setup::test {

inline constexpr const char* kDemoDir = "C:\\Programme\\Demo";
inline constexpr const char* kDemoUninstaller = "C:\\Programme\\Demo\\Uninstal.exe";
inline constexpr const char* kDemoLog = "C:\\Programme\\Demo\\INSTALL1.LOG";
inline constexpr const char* kUninstallKeys =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
inline constexpr const char* kDemoUserFile = "C:\\Programme\\Demo\\Daten\\Brief.txt";

struct DemoInstallation {
  // The profile the group and shortcuts were made for; empty: the running user's own folders.
  std::string targetProfileDir;
  // The log's [InstalledFiles] lines; empty: the five files of the demo, File1 to File5.
  std::vector<std::string> logLines;
  // Written as the log's [StartMenu] Folder unless null.
  const char* startMenuFolder = "Demo";
  // The log's [Group] Name.
  std::string groupName = "Demo";
  // The log's [GroupItems], the group's two shortcuts; none: a log from before they were
  // recorded.
  std::vector<std::string> groupItems = {"Demo", "Demo Hilfe"};
};

// The demo with these [InstalledFiles] lines in its log.
DemoInstallation WithLogLines(std::vector<std::string> lines);
// The demo installed with its group and shortcuts in the profile `profileDir`.
DemoInstallation ForProfile(std::string profileDir);

// A description of the machine with the uninstaller as the running program.
sim::MachineDescription UninstallerMachine();

// Puts the installed demo onto `m`.
void InstallDemo(TempMachine& m, const DemoInstallation& demo = {});

// The files the demo's log names, as the installation wrote them.
std::vector<std::string> DemoFiles();

// The folders of a profile: its programs folder, start menu and desktop.
std::string ProgramsOf(const std::string& profile);
std::string StartMenuOf(const std::string& profile);
std::string DesktopOf(const std::string& profile);

// The running user's profile on an XP machine.
inline constexpr const char* kUserProfile = "C:\\Dokumente und Einstellungen\\Benutzer1";

}  // namespace setup::test
