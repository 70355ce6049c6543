/*
 * Knows where each profile layout puts a user's shell folders and the all-users folders, and fills
 * in or answers these for a MachineDescription. LayoutOf gives the names of one layout, LayoutPath
 * builds a folder's path from a profile path, and kKeys ties each folder to its machine.ini key in
 * the order saving writes them. ShellFolderPath prefers an entry of the description and otherwise
 * takes the German XP place. RegisteredShellFolders infers the layout from where the start menu
 * lies and lists further folders accordingly.
 */
#include "platform/sim/shell_folders.h"

#include "sys/cp1252.h"
#include "sys/text_case.h"

namespace setup::sim {

namespace {

struct FolderKey {
  SpecialFolder folder;
  std::string_view key;
};

// The order here is the order of ShellFolderList and thus of the [ShellFolders] section; a folder
// absent here has no key, and ShellFolderKey gives an empty string for it.
constexpr FolderKey kKeys[] = {
    {SpecialFolder::kProfile, "Profile"},
    {SpecialFolder::kDesktop, "Desktop"},
    {SpecialFolder::kStartMenu, "StartMenu"},
    {SpecialFolder::kPrograms, "Programs"},
    {SpecialFolder::kCommonDesktop, "CommonDesktop"},
    {SpecialFolder::kCommonStartMenu, "CommonStartMenu"},
    {SpecialFolder::kCommonPrograms, "CommonPrograms"},
    {SpecialFolder::kLocalAppData, "LocalAppData"},
};

// One Windows version's names (UTF-8): the profiles folder, the common profile, and the three
// folders inside a profile.
struct Layout {
  std::string profiles;
  std::string commonProfile;
  std::string startMenu;
  std::string programs;
  std::string localAppData;
};

Layout LayoutOf(ProfileLayout layout) {
  switch (layout) {
    case ProfileLayout::kEnglishXp:
      return {"C:\\Documents and Settings", "C:\\Documents and Settings\\All Users", "Start Menu",
              "Start Menu\\Programs", "Local Settings\\Application Data"};
    case ProfileLayout::kVista:
      // The common start menu lies in ProgramData, the common desktop in "Public".
      return {"C:\\Users", "C:\\ProgramData", "AppData\\Roaming\\Microsoft\\Windows\\Start Menu",
              "AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs", "AppData\\Local"};
    // German XP falls through to the return after the switch, as does any value the switch does
    // not name.
    case ProfileLayout::kGermanXp:
      break;
  }
  return {"C:\\Dokumente und Einstellungen", "C:\\Dokumente und Einstellungen\\All Users",
          "Startmenü", "Startmenü\\Programme", "Lokale Einstellungen\\Anwendungsdaten"};
}

// Only the three all-users folders have a path; any other folder gives an empty string. Vista puts
// the common desktop under "C:\Users\Public", so it gives "C:\Users\Public\Desktop", while English
// XP gives "C:\Documents and Settings\All Users\Desktop".
std::string CommonPath(ProfileLayout layout, SpecialFolder folder) {
  const Layout l = LayoutOf(layout);
  switch (folder) {
    case SpecialFolder::kCommonDesktop:
      return (layout == ProfileLayout::kVista ? "C:\\Users\\Public" : l.commonProfile) +
             "\\Desktop";
    case SpecialFolder::kCommonStartMenu:
      return l.commonProfile + "\\" +
             (layout == ProfileLayout::kVista ? "Microsoft\\Windows\\Start Menu" : l.startMenu);
    case SpecialFolder::kCommonPrograms:
      return l.commonProfile + "\\" +
             (layout == ProfileLayout::kVista ? "Microsoft\\Windows\\Start Menu\\Programs"
                                              : l.programs);
    default:
      return {};
  }
}

// User folders are built on `profile`: English XP with profile "C:\Documents and Settings\Bob"
// gives "C:\Documents and Settings\Bob\Start Menu\Programs" for kPrograms. The all-users folders
// ignore `profile`.
std::string LayoutPath(ProfileLayout layout, const std::string& profile, SpecialFolder folder) {
  const Layout l = LayoutOf(layout);
  switch (folder) {
    case SpecialFolder::kProfile:
      return profile;
    case SpecialFolder::kDesktop:
      return profile + "\\Desktop";
    case SpecialFolder::kStartMenu:
      return profile + "\\" + l.startMenu;
    case SpecialFolder::kPrograms:
      return profile + "\\" + l.programs;
    case SpecialFolder::kLocalAppData:
      return profile + "\\" + l.localAppData;
    default:
      return CommonPath(layout, folder);
  }
}

}  // namespace

const std::vector<SpecialFolder>& ShellFolderList() {
  // The list is built once, on the first call, from kKeys.
  static const std::vector<SpecialFolder> list = [] {
    std::vector<SpecialFolder> all;
    for (const FolderKey& k : kKeys) all.push_back(k.folder);
    return all;
  }();
  return list;
}

std::string_view ShellFolderKey(SpecialFolder folder) {
  for (const FolderKey& k : kKeys) {
    if (k.folder == folder) return k.key;
  }
  return {};
}

// Both names are lowered before comparing, so "startmenu" finds kStartMenu; `folder` is left
// unchanged when nothing matches.
bool ShellFolderFromKey(std::string_view key, SpecialFolder& folder) {
  for (const FolderKey& k : kKeys) {
    if (LowerAscii(std::string(k.key)) == LowerAscii(std::string(key))) {
      folder = k.folder;
      return true;
    }
  }
  return false;
}

void ApplyProfileLayout(MachineDescription& d, ProfileLayout layout) {
  // An empty user name puts the profile in "All Users" within the layout's profiles folder.
  const std::string profile =
      LayoutOf(layout).profiles + "\\" + (d.userName.empty() ? "All Users" : d.userName);
  PlaceUserFolders(d, layout, profile);
  // Only Vista moves the temporary folder into the profile; the other layouts keep tempDir as it
  // is.
  if (layout == ProfileLayout::kVista) d.tempDir = profile + "\\AppData\\Local\\Temp";
}

// Overwrites the entry of every folder in ShellFolderList, replacing any earlier entries for those
// folders.
void PlaceUserFolders(MachineDescription& d, ProfileLayout layout, const std::string& profile) {
  for (const SpecialFolder folder : ShellFolderList()) {
    d.shellFolders[folder] = LayoutPath(layout, profile, folder);
  }
}

std::string ShellFolderPath(const MachineDescription& d, SpecialFolder folder) {
  // An entry of the description wins over every derived place.
  if (const auto it = d.shellFolders.find(folder); it != d.shellFolders.end()) return it->second;
  if (d.version.platformId != 2) {
    // Without profiles the one desktop and start menu lie in the Windows directory.
    const bool common = folder != SpecialFolder::kDesktop && folder != SpecialFolder::kStartMenu &&
                        folder != SpecialFolder::kPrograms;
    // Nor is there application data of a user's own.
    if (folder == SpecialFolder::kLocalAppData) return {};
    // Without profiles, the profile and the all-users folders have no path, while the desktop and
    // start menu lie in the Windows directory: with "C:\WINDOWS", kPrograms gives
    // "C:\WINDOWS\Startmenü\Programme".
    return common ? std::string()
                  : LayoutPath(ProfileLayout::kGermanXp, Cp1252ToUtf8(d.windowsDir), folder);
  }
  // An NT-family system without an entry uses the German XP place, such as "C:\Dokumente und
  // Einstellungen\<user>".
  const std::string profile = LayoutOf(ProfileLayout::kGermanXp).profiles + "\\" +
                              (d.userName.empty() ? "All Users" : d.userName);
  return LayoutPath(ProfileLayout::kGermanXp, profile, folder);
}

std::vector<RegisteredShellFolder> RegisteredShellFolders(const MachineDescription& d) {
  // Systems outside the NT family give an empty list.
  if (d.version.platformId != 2) return {};
  const std::string profile = ShellFolderPath(d, SpecialFolder::kProfile);
  const std::string menu = ShellFolderPath(d, SpecialFolder::kStartMenu);
  // A layout counts as found when the start menu path equals that layout's start menu under the
  // same profile, compared in lower case.
  const auto is = [&](ProfileLayout layout) {
    return LowerAscii(menu) == LowerAscii(LayoutPath(layout, profile, SpecialFolder::kStartMenu));
  };
  struct Names {
    const char* documents;
    const char* pictures;
    const char* music;
    const char* videos;
    const char* favorites;
    const char* appData;
    const char* localAppData;
    const char* commonDocuments;
    const char* commonAppData;
  };
  // German XP is kept when neither other layout matches; if both matched, English XP, tested last,
  // would win.
  ProfileLayout layout = ProfileLayout::kGermanXp;
  if (is(ProfileLayout::kVista)) layout = ProfileLayout::kVista;
  if (is(ProfileLayout::kEnglishXp)) layout = ProfileLayout::kEnglishXp;
  const std::string common = LayoutOf(layout).commonProfile;
  // English and German XP leave the two common names null, since their common folders are built
  // from the common profile below.
  Names n{};
  switch (layout) {
    case ProfileLayout::kVista:
      n = {"Documents",      "Pictures",         "Music",          "Videos",
           "Favorites",      "AppData\\Roaming", "AppData\\Local", "C:\\Users\\Public\\Documents",
           "C:\\ProgramData"};
      break;
    case ProfileLayout::kEnglishXp:
      n = {"My Documents",
           "My Documents\\My Pictures",
           "My Documents\\My Music",
           "My Documents\\My Videos",
           "Favorites",
           "Application Data",
           "Local Settings\\Application Data",
           nullptr,
           nullptr};
      break;
    case ProfileLayout::kGermanXp:
      n = {"Eigene Dateien",
           "Eigene Dateien\\Eigene Bilder",
           "Eigene Dateien\\Eigene Musik",
           "Eigene Dateien\\Eigene Videos",
           "Favoriten",
           "Anwendungsdaten",
           "Lokale Einstellungen\\Anwendungsdaten",
           nullptr,
           nullptr};
      break;
  }
  const std::string inProfile = profile + "\\";
  // Each of these paths is the profile plus a relative name, such as "C:\Users\Bob\Documents" on
  // Vista.
  std::vector<RegisteredShellFolder> folders = {
      {false, "Personal", inProfile + n.documents},
      {false, "My Pictures", inProfile + n.pictures},
      {false, "My Music", inProfile + n.music},
      {false, "My Video", inProfile + n.videos},
      {false, "Favorites", inProfile + n.favorites},
      {false, "AppData", inProfile + n.appData},
      {false, "Local AppData", inProfile + n.localAppData},
  };
  if (layout == ProfileLayout::kVista) {
    // The entry under this registry name points at the Downloads folder of the profile; only the
    // Vista layout adds it.
    folders.push_back({false, "{374DE290-123F-4565-9164-39C4925E467B}", inProfile + "Downloads"});
    // On Vista the common folders are fixed paths that do not depend on the profile.
    folders.push_back({true, "Common Documents", n.commonDocuments});
    folders.push_back({true, "Common AppData", n.commonAppData});
  } else {
    // On XP the common folders lie below the common profile: "C:\Dokumente und Einstellungen\All
    // Users\Dokumente" in the German layout.
    folders.push_back(
        {true, "Common Documents",
         common + (layout == ProfileLayout::kGermanXp ? "\\Dokumente" : "\\Documents")});
    folders.push_back({true, "Common AppData",
                       common + (layout == ProfileLayout::kGermanXp ? "\\Anwendungsdaten"
                                                                    : "\\Application Data")});
  }
  return folders;
}

}  // namespace setup::sim
