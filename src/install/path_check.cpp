#include "install/path_check.h"

#include <algorithm>

#include "app/ini_file.h"
#include "install/compressed_name.h"
#include "install/install_log.h"
#include "platform/platform.h"
#include "sys/cp1252.h"
#include "sys/os_queries.h"
#include "sys/paths.h"
#include "sys/profiles_directory.h"
#include "sys/text_case.h"
#include "sys/write_probe.h"
#include "ui/application.h"
#include "ui/message_dialogs.h"

namespace setup {

namespace {

// "C:\", "C:" and the empty text: a program is never installed straight into a drive's root.
constexpr std::size_t kLongestRoot = 3;
// The longest last component the proposal takes over from the candidate.
constexpr std::size_t kMaxComponent = 255;

std::string StripTrailingBackslashes(std::string path) {
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

}  // namespace

std::string FallbackTargetDir(const std::string& profilesDir, const std::string& userName,
                              const std::string& candidate) {
  const std::string lastComponent = ExtractFileName(candidate).substr(0, kMaxComponent);
  return AddBackslash(profilesDir) + userName + "\\" + lastComponent;
}

std::string UserProgramsFolder(Platform& platform) {
  const auto version = platform.system.VersionRecord();
  if (!version || version->platformId != 2 || version->major < 6) return {};
  const std::string local = platform.shell.SpecialFolderPath(SpecialFolder::kLocalAppData);
  return local.empty() ? std::string() : AddBackslash(local) + "Programs";
}

std::vector<std::string> InstalledNames(FileSystem& files, const std::string& sourceDir) {
  std::vector<std::string> names = {"Uninstal.exe", "Install1.log"};
  const std::string setupLst = AddBackslash(sourceDir) + "Setup.lst";
  for (const std::string& entry : ReadIniSection(files, setupLst, "programfiles")) {
    const std::size_t eq = entry.find('=');
    if (eq != std::string::npos) names.push_back(ExpandCompressedName(entry.substr(eq + 1)));
  }
  return names;
}

std::size_t LongestInstalledPath(const std::string& targetDir,
                                 const std::vector<std::string>& names) {
  std::size_t longestName = 0;
  for (const std::string& name : names) longestName = std::max(longestName, name.size());
  return AddBackslash(targetDir).size() + longestName;
}

bool MakeDirectoryPath(FileSystem& files, const std::string& path, MadeDirectories& made,
                       const Deployment& deployment) {
  const std::string dir = StripTrailingBackslashes(path);
  if (dir.empty()) return false;
  if (files.DirectoryExists(dir)) return true;
  // Parents first; each step is strictly shorter, so a root or a bare drive ends the descent.
  const std::string parent = StripTrailingBackslashes(ExtractFilePath(dir));
  if (!parent.empty() && parent.size() < dir.size()) {
    MakeDirectoryPath(files, parent, made, deployment);
  }
  // A file of that name: no folder can be made there, and the level below fails for it.
  if (files.GetAttributes(dir) != attr::kInvalid) return false;
  if (files.MakeDirectory(dir)) {
    made.created.push_back(files.FullPath(dir));
  } else if (made.reason.empty()) {
    // The first refusal is the cause; the levels below then fail only for want of it ("path
    // not found" where the system refused the folder above for "access denied"). Taken at
    // once: the look that follows fails too, for its own reason.
    made.reason = deployment.Reason();
  }
  return files.DirectoryExists(dir);
}

std::string NotWritableText(const std::string& candidate, bool withAdminHint) {
  std::string text =
      "Konnte Verzeichnis \"" + candidate +
      "\" nicht erstellen oder in das Verzeichnis kann nicht kopiert werden!" + "\r\r" +
      "Entweder ist das Laufwerkt nicht schreibbereit oder " +
      std::string("es fehlt eine Schreibberechtigung für dieses Laufwerk bzw. "_cp) +
      std::string("für dieses Verzeichnis."_cp) + "\r" + "\r" +
      std::string("Bitte installieren Sie das Programm in ein Verzeichnis, für "_cp) +
      std::string(
          "das Sie Schreib- und Leserechte besitzen (das Setup-Programm "
          "schlägt "_cp) +
      "nun einmalig ein anderes Verzeichnis vor).";
  if (withAdminHint) {
    text += std::string("\r\r") + "Oder Sie melden sich als Administrator an, um das Programm " +
            "zu installieren bzw. Sie bitten den Administrator, Ihnen entsprechende " +
            std::string("Berechtigungen zur Installation des Programmes einzuräumen."_cp);
  }
  return text;
}

bool CheckTargetPath(ui::Application& app, const SetupState& state, ui::Form& wizard,
                     ui::Edit& pathField, const ui::CheckBox& makePath) {
  Platform& platform = app.platform();
  FileSystem& files = platform.files;
  MadeDirectories made;
  const auto fallbackFor = [&](const std::string& candidate) {
    if (const std::string own = UserProgramsFolder(platform); !own.empty()) {
      return AddBackslash(own) + ExtractFileName(candidate).substr(0, kMaxComponent);
    }
    const std::string profiles = GetProfilesDirectory(platform);
    const std::string user = GetCurrentUserName(platform.system);
    // A user without rights may not open the profile list, and is given the German XP's
    // profiles folder; on another XP (English: "Documents and Settings") there is no such
    // folder, and his own profile is where the shell has it.
    if (!files.DirectoryExists(AddBackslash(profiles) + user)) {
      const std::string own = platform.shell.SpecialFolderPath(SpecialFolder::kProfile);
      if (!own.empty()) {
        return AddBackslash(own) + ExtractFileName(candidate).substr(0, kMaxComponent);
      }
    }
    return FallbackTargetDir(profiles, user, candidate);
  };

  // By length alone, before the file system is asked anything.
  if (pathField.Text().size() <= kLongestRoot) {
    ui::ShowMessage(app,
                    "Das Programm kann nicht in einem Hauptverzeichnis installiert werden. Geben "
                    "Sie bitte einen Namen für ein Unterverzeichnis an!"_cp);
    return false;
  }

  // A directory too long for the files it would hold is of no use: it is not even created.
  const std::vector<std::string> installed = InstalledNames(files, state.SourceDir);
  const auto fits = [&](const std::string& candidate) {
    return LongestInstalledPath(candidate, installed) <= kLongestSystemPath;
  };
  const auto usable = [&](const std::string& candidate) {
    return fits(candidate) && CanWriteToDirectory(files, candidate);
  };

  if (fits(pathField.Text()) && !files.DirectoryExists(pathField.Text())) {
    if (!makePath.Checked() && ui::MessageDlg(app, "Verzeichnis existiert nicht!\r\rErstellen?",
                                              MessageKind::kConfirmation, MessageButtons::kYesNo,
                                              &wizard) != MessageResult::kYes) {
      return false;
    }
    // A failure here is caught by the final test below, which then explains it.
    MakeDirectoryPath(files, pathField.Text(), made, app.deployment());
    for (const std::string& folder : made.created)
      app.deployment().rollback().CreatedFolder(folder);
  }

  // Nobody is there to pick another directory, so the proposal is taken at once; but not
  // instead of a directory the administrator named on the command line.
  const bool named = app.deployment().options().targetDir.has_value();
  if (state.SilentMode && !named && !usable(pathField.Text())) {
    pathField.SetText(fallbackFor(pathField.Text()));
    // What was made was made for another folder.
    made = {};
    // The unattended mode leaves the proposal to a second "Fertig", which makes it; under
    // /QUIET there is none (the run would end at the warning), so it is made now, and recorded
    // as made by this installation.
    if (app.deployment().Unattended() && fits(pathField.Text())) {
      MakeDirectoryPath(files, pathField.Text(), made, app.deployment());
    }
  }

  const std::string candidate = pathField.Text();
  if (const std::size_t longest = LongestInstalledPath(candidate, installed);
      longest > kLongestSystemPath) {
    app.deployment().Note("target directory " + candidate + " is too long: its files' paths " +
                          "would have up to " + std::to_string(longest) +
                          " characters, Windows allows " + std::to_string(kLongestSystemPath));
  } else {
    const bool exists = files.DirectoryExists(candidate);
    // A folder that is not there is not probed: the probe's failure would only say so again
    // and hide why the folder could not be made.
    const bool writable = exists && CanWriteToDirectory(files, candidate);
    if (exists && writable) {
      // The uninstaller may remove what this installation made, and only that.
      if (!made.created.empty() &&
          SameTextNoCase(made.created.back(),
                         files.FullPath(StripTrailingBackslashes(candidate)))) {
        RecordCreatedFolders(files, candidate, made.created, app.deployment());
      }
      return true;
    }
    const std::string reason =
        exists || made.reason.empty() ? app.deployment().Reason() : made.reason;
    app.deployment().Note("target directory " + candidate + " is not usable" + reason);
  }

  const std::string osName = GetOSName(platform.system);
  const bool adminHint = HasUserAccounts(osName) && !IsAdministrator(platform.system);
  // Owned by the wizard, the warning brings it to the front again when it closes.
  ui::MessageDlg(app, NotWritableText(candidate, adminHint), MessageKind::kWarning,
                 MessageButtons::kOk, &wizard);
  pathField.SetText(fallbackFor(candidate));
  return false;
}

}  // namespace setup
