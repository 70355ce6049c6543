/*
 * Builds the demo's installed state directly on a TempMachine. Files are put through PutFile, and
 * a log text is assembled from the DemoInstallation's fields. Uninstall entries go into the
 * machine's registry, and shortcut files into one or two profiles. WithLogLines and ForProfile
 * each set one field and keep the header's defaults for the rest. Folder names with umlauts come
 * from the _cp literal of sys/cp1252.h.
 */
#include "support/installed_demo.h"

#include "sys/cp1252.h"

namespace setup::test {

namespace {

// Every shortcut put by PutShortcuts holds just this text rather than shortcut data.
constexpr const char* kShortcutBytes = "[a shortcut file]";

// Puts the program's two group shortcuts into `group` under the profile's programs folder, plus
// its start-menu and desktop shortcuts. Example with kUserProfile and "Demo": C:\Dokumente und
// Einstellungen\Benutzer1\Startmenü\Programme\Demo\Demo.LNK.
void PutShortcuts(TempMachine& m, const std::string& profile, const std::string& group) {
  m.PutFile(ProgramsOf(profile) + "\\" + group + "\\Demo.LNK", kShortcutBytes);
  m.PutFile(ProgramsOf(profile) + "\\" + group + "\\Demo Hilfe.LNK", kShortcutBytes);
  m.PutFile(StartMenuOf(profile) + "\\Demo.LNK", kShortcutBytes);
  m.PutFile(DesktopOf(profile) + "\\Demo.LNK", kShortcutBytes);
  // Another program's, which stay.
  m.PutFile(ProgramsOf(profile) + std::string("\\Zubehör\\Rechner.LNK"_cp), kShortcutBytes);
  m.PutFile(DesktopOf(profile) + "\\Rechner.LNK", kShortcutBytes);
}

}  // namespace

DemoInstallation WithLogLines(std::vector<std::string> lines) {
  DemoInstallation demo;
  demo.logLines = std::move(lines);
  return demo;
}

DemoInstallation ForProfile(std::string profileDir) {
  DemoInstallation demo;
  demo.targetProfileDir = std::move(profileDir);
  return demo;
}

sim::MachineDescription UninstallerMachine() {
  sim::MachineDescription d;
  d.programPath = kDemoUninstaller;
  return d;
}

// These names are lower case, while InstallDemo puts the files under mixed-case names, so they
// only meet where names are compared without regard to case.
std::vector<std::string> DemoFiles() {
  return {"c:\\programme\\demo\\demo.exe", "c:\\programme\\demo\\demo.hlp",
          "c:\\programme\\demo\\liesmich.txt", "c:\\windows\\demolib.dll",
          "c:\\programme\\demo\\uninstal.exe"};
}

std::string ProgramsOf(const std::string& profile) {
  return profile + "\\" + std::string("Startmenü\\Programme"_cp);
}
std::string StartMenuOf(const std::string& profile) {
  return profile + "\\" + std::string("Startmenü"_cp);
}
std::string DesktopOf(const std::string& profile) { return profile + "\\Desktop"; }

void InstallDemo(TempMachine& m, const DemoInstallation& demo) {
  m.PutFile("C:\\Programme\\Demo\\DEMO.EXE", "MZ demo");
  m.PutFile("C:\\Programme\\Demo\\DEMO.HLP", "help");
  m.PutFile("C:\\Programme\\Demo\\Liesmich.txt", "readme");
  m.PutFile("C:\\WINDOWS\\DEMOLIB.DLL", "MZ library");
  m.PutFile(kDemoUninstaller, "MZ setup");
  m.PutFile(kDemoUserFile, "Sehr geehrte Damen und Herren");

  // Lines end in CR LF. The sections come in this order: [General], [InstalledFiles], [Group],
  // then [GroupItems], [StartMenu] and [BenutzerKonto] only when their fields are set.
  std::string log = "[General]\r\nName=Demo\r\n[InstalledFiles]\r\n";
  if (demo.logLines.empty()) {
    int n = 0;
    for (const std::string& file : DemoFiles()) {
      log += "File" + std::to_string(++n) + "=" + file + "\r\n";
    }
  } else {
    for (const std::string& line : demo.logLines) log += line + "\r\n";
  }
  log += "[Group]\r\nName=" + demo.groupName + "\r\n";
  // Empty groupItems leave out the whole section.
  if (!demo.groupItems.empty()) {
    log += "[GroupItems]\r\n";
    int n = 0;
    for (const std::string& item : demo.groupItems) {
      log += "Item" + std::to_string(++n) + "=" + item + "\r\n";
    }
  }
  // A null startMenuFolder leaves out the section; the default gives "[StartMenu]\r\nFolder=Demo".
  if (demo.startMenuFolder)
    log += std::string("[StartMenu]\r\nFolder=") + demo.startMenuFolder + "\r\n";
  if (!demo.targetProfileDir.empty()) {
    log += "[BenutzerKonto]\r\nUserName=" + demo.targetProfileDir + "\r\n";
  }
  m.PutFile(kDemoLog, log);

  Registry& registry = m.platform().registry;
  {
    // Opened with create set, so the entry is made on a fresh machine. The key is released at the
    // end of the block.
    auto key =
        registry.OpenKey(RegistryRoot::kLocalMachine, std::string(kUninstallKeys) + "\\Demo", true);
    key->WriteString("DisplayName", "Demo deinstalieren");
    key->WriteString("UninstallString", kDemoUninstaller);
    // Asks only for the subkey to be created and drops the returned key at once, so the Demo entry
    // has a key beneath it.
    registry.OpenKey(RegistryRoot::kLocalMachine, std::string(kUninstallKeys) + "\\Demo\\Zusatz",
                     true);
  }
  {
    // Another program's entry, which stays.
    auto other = registry.OpenKey(RegistryRoot::kLocalMachine,
                                  std::string(kUninstallKeys) + "\\Rechner", true);
    other->WriteString("DisplayName", "Rechner deinstalieren");
  }

  // The group and shortcuts of the user the installation was for; when that was another user,
  // the running user has a group of the same name (from an installation of their own) too.
  const std::string profile = demo.targetProfileDir.empty() ? kUserProfile : demo.targetProfileDir;
  // The group and shortcuts always go into the profile the installation was for.
  PutShortcuts(m, profile, "Demo");
  // For another user's profile, the running user also gets a Demo group with the same names.
  if (profile != kUserProfile) PutShortcuts(m, kUserProfile, "Demo");
}

}  // namespace setup::test
