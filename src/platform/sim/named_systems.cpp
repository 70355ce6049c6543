#include "platform/sim/named_systems.h"

#include "platform/sim/short_names.h"
#include "sys/cp1252.h"
#include "sys/paths.h"
#include "sys/text_case.h"

namespace setup::sim {

namespace {

std::optional<OsVersion> VersionNamed(const std::string& os) {
  if (os == "xp") return OsVersion{2, 5, 1, 2600, "Service Pack 2"};
  if (os == "2000") return OsVersion{2, 5, 0, 2195, "Service Pack 4"};
  if (os == "nt4") return OsVersion{2, 4, 0, 1381, "Service Pack 6"};
  if (os == "me") return OsVersion{1, 4, 90, 3000, ""};
  if (os == "98se") return OsVersion{1, 4, 10, 2222, " A"};
  if (os == "98") return OsVersion{1, 4, 10, 1998, ""};
  if (os == "95") return OsVersion{1, 4, 0, 950, ""};
  return std::nullopt;
}

}  // namespace

std::optional<NamedSystem> SystemNamed(const std::string& os) {
  // What Windows reports to a program whose manifest names it as supported: 10 and 11 give 10.0.
  if (os == "11") return NamedSystem{{2, 10, 0, 22631, ""}, ProfileLayout::kVista};
  if (os == "10") return NamedSystem{{2, 10, 0, 19045, ""}, ProfileLayout::kVista};
  if (os == "7") return NamedSystem{{2, 6, 1, 7601, "Service Pack 1"}, ProfileLayout::kVista};
  if (os == "xp-en")
    return NamedSystem{{2, 5, 1, 2600, "Service Pack 3"}, ProfileLayout::kEnglishXp};
  if (const auto version = VersionNamed(os)) return NamedSystem{*version};
  return std::nullopt;
}

bool Has64BitEdition(const OsVersion& version) {
  return version.platformId == 2 &&
         (version.major > 5 || (version.major == 5 && version.minor >= 1));
}

MachineDescription NewMachineDescription(const NamedSystem& system, const MachineChoices& choices) {
  MachineDescription d;
  d.version = system.version;
  if (choices.userName) d.userName = *choices.userName;
  if (choices.localSystem) d.userName = "SYSTEM";
  // A German XP keeps the description without folder names, as machines made before had it.
  if (system.layout != ProfileLayout::kGermanXp) ApplyProfileLayout(d, system.layout);
  if (choices.localSystem && d.version.platformId == 2) {
    d.localSystem = true;
    PlaceUserFolders(d, system.layout, d.windowsDir + "\\system32\\config\\systemprofile");
  }
  // Windows gives the profile folder of a user named "Çağrı" a short name, unless 8.3 names
  // are turned off on the volume.
  if (const std::string profile = ShellFolderPath(d, SpecialFolder::kProfile);
      !profile.empty() && !FitsCp1252(d.userName) && choices.shortNames) {
    d.shortNames[profile] = MakeShortName(d.userName);
  }
  d.administrator = choices.administrator;
  // What Windows keeps a standard user from changing: the folders of installed programs (a
  // German Vista and later keeps "C:\Programme" as a link to "C:\Program Files") and the
  // Windows directory.
  if (!choices.administrator && d.version.platformId == 2) {
    d.protectedDirs = {"C:\\Programme", "C:\\Program Files", d.windowsDir};
    // A user's temporary folder lies in his profile, the one of the Windows directory is the
    // system's: up to XP in "Lokale Einstellungen\Temp" beside his application data.
    const std::string windows = UpperCp1252(d.windowsDir) + "\\";
    if (UpperCp1252(Utf8ToCp1252(d.tempDir)).starts_with(windows)) {
      d.tempDir = ExtractFilePath(ShellFolderPath(d, SpecialFolder::kLocalAppData)) + "Temp";
    }
  }
  if (choices.windows64) {
    d.windows64 = true;
    // The 32-bit programs' folder is as protected as the other one.
    if (!d.protectedDirs.empty()) {
      d.protectedDirs.push_back("C:\\Programme (x86)");
      d.protectedDirs.push_back("C:\\Program Files (x86)");
    }
  }
  return d;
}

}  // namespace setup::sim
