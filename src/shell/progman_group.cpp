#include "shell/progman_group.h"

#include <vector>

#include "app/display_version.h"
#include "app/group_items.h"
#include "app/ini_file.h"
#include "app/install_scope.h"
#include "app/uninstall_key.h"
#include "install/install_log.h"
#include "platform/platform.h"
#include "shell/final_message.h"
#include "shell/shell_link.h"
#include "shell/shortcut_paths.h"
#include "shell/target_user.h"
#include "sys/os_queries.h"
#include "sys/paths.h"
#include "sys/plain_name.h"
#include "sys/setup_error.h"
#include "sys/shortcut_folders.h"
#include "sys/stored_names.h"
#include "ui/application.h"
#include "ui/message_dialogs.h"

namespace setup {

namespace {

constexpr int kShowNormal = 5;  // SW_SHOW
constexpr int kStepShortcutsIndex = 6;
constexpr int kStepGoalIndex = 7;

// One shortcut of an [Items] entry, starting its file in the target directory. True when it
// was written.
bool LinkItem(Shell& shell, const SetupState& state, const ItemEntry& item,
              const std::string& linkFile, Deployment& deployment) {
  // A name with path parts would put the shortcut into another folder, over another
  // program's shortcut, and the uninstaller would later delete it there.
  if (!IsPlainName(item.name)) {
    deployment.Note("shortcut not written, its name is no plain name: " + item.name);
    return false;
  }
  // A shortcut of an earlier installation comes back when a failed unattended run is undone.
  if (!deployment.rollback().BeforeWrite(linkFile)) {
    deployment.Note("shortcut not written, the one there cannot be kept aside: " + linkFile +
                    deployment.Reason());
    return false;
  }
  if (CreateShellLink(shell, AddBackslash(state.TargetDir) + item.file, item.name, linkFile,
                      state.TargetDir, kShowNormal)) {
    deployment.Note("shortcut " + linkFile);
    return true;
  }
  deployment.Note("shortcut not written: " + linkFile + deployment.Reason());
  return false;
}

// The desktop and start-menu shortcuts for the first entry, as the options ask. Each needs its
// folder of the running user to exist, also when the shortcut goes into another profile; for
// all users, the common one (the system's own account may have none of its own).
void LinkFirstItem(Shell& shell, const SetupState& state, const std::vector<std::string>& items,
                   const ShortcutFolders& folders, bool desktop, bool startMenu,
                   Deployment& deployment) {
  // Without [Items] there is nothing to make a shortcut to; the installation goes on.
  if (items.empty()) return;
  const ItemEntry first = SplitItemEntry(items.front());
  const SpecialFolder desktopFolder =
      state.AllUsers ? SpecialFolder::kCommonDesktop : SpecialFolder::kDesktop;
  const SpecialFolder startMenuFolder =
      state.AllUsers ? SpecialFolder::kCommonStartMenu : SpecialFolder::kStartMenu;
  if (desktop && !shell.SpecialFolderPath(desktopFolder).empty()) {
    LinkItem(shell, state, first, LinkFilePath(folders.desktop, first.name), deployment);
  }
  if (startMenu && !shell.SpecialFolderPath(startMenuFolder).empty()) {
    LinkItem(shell, state, first, LinkFilePath(folders.startMenu, first.name), deployment);
  }
}

// Creates the group with its entries and asks for the two single shortcuts. Does nothing when
// the running user has no programs folder or the group name is no plain name.
void MakeGroupAndShortcuts(const GroupStepWindows& w, SetupState& state) {
  Platform& platform = w.main.app().platform();
  Deployment& deployment = w.main.app().deployment();
  Shell& shell = platform.shell;
  // For all users: their common folders, without asking for a profile. A system without them
  // (the Windows 95 family) has only the one user's.
  if (state.AllUsers) state.TargetProfileDir = AllUsersProfileDir(platform);
  const bool common = !state.TargetProfileDir.empty() && state.AllUsers;
  // A group name with path parts ("..\Autostart") would make some other folder the group.
  if (shell.SpecialFolderPath(common ? SpecialFolder::kCommonPrograms : SpecialFolder::kPrograms)
          .empty() ||
      !IsPlainName(state.GroupName)) {
    return;
  }

  if (!common) SelectTargetUser(w.main, state);
  const ShortcutFolders folders = ShortcutFoldersFor(platform, state.TargetProfileDir);
  const std::string group = folders.programs + "\\" + state.GroupName;
  // One level only: when the parent is missing, the folder and its shortcuts are missing too.
  if (platform.files.MakeDirectory(group)) deployment.rollback().CreatedFolder(group);
  // The programs folder that now holds the group, in whichever profile that is.
  shell.NotifyFolderChanged(folders.programs);

  const std::vector<std::string> items =
      ReadIniSection(platform.files, AddBackslash(state.SourceDir) + "Setup.lst", "Items");
  std::vector<std::string> made;
  for (const std::string& entry : items) {
    const ItemEntry item = SplitItemEntry(entry);
    if (LinkItem(shell, state, item, LinkFilePath(group, item.name), deployment)) {
      made.push_back(item.name);
    }
  }
  // The group may be one that other programs or the system share: the uninstaller takes out
  // only what is named here. Without the record it would take only the first entry, so the
  // installation goes on and says so.
  try {
    RecordGroupItems(platform.files, InstallLogPath(state), made);
  } catch (const SetupError& error) {
    deployment.Note(std::string("the group's shortcuts are not recorded: ") + error.what());
  }

  w.wizard.Hide();
  w.main.SelectStep(kStepShortcutsIndex);

  if (state.SilentMode) {
    w.desktopBox.SetChecked(true);
    w.startMenuBox.SetChecked(true);
  } else if (w.options.ShowModal() != ui::mr::kOk) {
    return;
  }
  LinkFirstItem(shell, state, items, folders, w.desktopBox.Checked(), w.startMenuBox.Checked(),
                deployment);
}

// The size of the installed files in KiB, rounded up, as the software list shows it: the
// files of the installation log, which are exactly the ones this installation wrote.
std::uint32_t InstalledKiB(FileSystem& files, const SetupState& state) {
  std::uint64_t bytes = 0;
  // Each folder of the logged paths is listed once. A path the listings do not hold is opened:
  // spelled as stored, a system that matches names itself finds it without listing its folder
  // again.
  StoredNames stored(files);
  for (const std::string& entry : ReadIniSection(files, InstallLogPath(state), "InstalledFiles")) {
    const std::string path = entry.substr(entry.find('=') + 1);
    // The folder's listing gives the size: opening thousands of files one by one costs a round
    // trip to the system each (Wine's server).
    if (const DirEntry* listed = stored.Find(path)) {
      if (!(listed->attributes & attr::kDirectory)) bytes += listed->size;
      continue;
    }
    const auto file = files.OpenForRead(stored.Spell(path));
    if (!file) continue;
    const std::int64_t size = file->Size();
    if (size > 0) bytes += static_cast<std::uint64_t>(size);
  }
  return static_cast<std::uint32_t>((bytes + 1023) / 1024);
}

std::string WithoutTrailingBackslash(std::string path) {
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

// The values of an uninstall entry as they are written. Over an earlier installation's entry in
// a run that undoes itself, each value's earlier content (or its absence) is noted first, so a
// failed upgrade leaves the entry as the earlier installation had it.
class EntryValues {
 public:
  EntryValues(RegistryKey& key, Rollback* earlier, RegistryRoot root, const std::string& path)
      : key_(key), earlier_(earlier), root_(root), path_(path) {}

  bool String(const std::string& name, const std::string& value) {
    Remember(name);
    return key_.WriteString(name, value);
  }
  bool DWord(const std::string& name, std::uint32_t value) {
    Remember(name);
    return key_.WriteDWord(name, value);
  }

 private:
  void Remember(const std::string& name) {
    if (earlier_) earlier_->ChangedValue(root_, path_, name, key_.ReadValue(name));
  }

  RegistryKey& key_;
  Rollback* earlier_;
  RegistryRoot root_;
  const std::string& path_;
};

// The version and the publisher that the software list shows and that package managers tell
// versions apart by, when Setup.lst names them. The numbers go in only when the version is made
// of numbers: a text such as "1.0 beta" would give numbers that compare wrongly.
bool WriteVersionAndPublisher(EntryValues& values, const SetupState& state) {
  bool written = true;
  if (!state.Version.empty()) {
    written = values.String("DisplayVersion", state.Version);
    if (const auto numbers = ParseVersionNumbers(state.Version)) {
      written = values.DWord("VersionMajor", numbers->major) && written;
      written = values.DWord("VersionMinor", numbers->minor) && written;
    }
  }
  if (!state.Publisher.empty()) written = values.String("Publisher", state.Publisher) && written;
  return written;
}

// The entry that lets the user remove the program from the system's software list. Besides
// the name and the uninstaller it carries what the software list and deployment tools show and
// use: the silent uninstall, the folder, the icon and the size, and no Change or Repair button
// (the uninstaller can do neither).
void RegisterUninstall(Platform& platform, Deployment& deployment, const SetupState& state) {
  // Without a name of its own the values would land on the Uninstall key itself, where no list
  // of installed software looks and where the uninstaller would never remove them.
  if (!NamesOwnUninstallKey(state.StartMenuFolder)) {
    deployment.Note("no uninstall entry: [StartMenu] Folder names no key of its own");
    return;
  }
  // A user who installs for himself has his own list, which Windows shows beside the machine's.
  const RegistryRoot root = UninstallEntryRoot(state.PerUser);
  const std::string keyPath = UninstallKeyPath(state.StartMenuFolder);
  const std::string keyName = RootName(root) + "\\" + keyPath;
  auto key = platform.registry.OpenKey(root, keyPath, true);
  if (!key) {
    deployment.Fail("uninstall entry " + keyName + " not written" + deployment.Reason());
    return;
  }
  // The start-up makes the key empty when it looks for an earlier installation; only an entry
  // with an uninstaller is an earlier installation's, which a failed unattended run keeps with
  // the values it had.
  const bool earlierEntry = key->ReadValue("UninstallString").has_value();
  if (!earlierEntry) deployment.rollback().CreatedKey(root, keyPath);
  EntryValues values(*key, earlierEntry ? &deployment.rollback() : nullptr, root, keyPath);
  // The uninstaller has to find it there again.
  RecordUninstallEntryRoot(platform.files, InstallLogPath(state), root);
  const std::string uninstaller = AddBackslash(state.TargetDir) + "Uninstal.exe";
  bool written = values.String("DisplayName", state.GroupName + " deinstalieren");
  written = values.String("UninstallString", QuotedCommandPath(uninstaller)) && written;
  written =
      values.String("QuietUninstallString", QuotedCommandPath(uninstaller) + " /QUIET") && written;
  written = values.String("InstallLocation", WithoutTrailingBackslash(state.TargetDir)) && written;
  if (!state.MainProgramPath.empty()) {
    written = values.String("DisplayIcon", QuotedCommandPath(state.MainProgramPath)) && written;
  }
  written = values.DWord("EstimatedSize", InstalledKiB(platform.files, state)) && written;
  written = WriteVersionAndPublisher(values, state) && written;
  written = values.DWord("NoModify", 1) && written;
  written = values.DWord("NoRepair", 1) && written;
  if (written) {
    deployment.Note("uninstall entry " + keyName + " written");
  } else {
    deployment.Fail("uninstall entry " + keyName + " incomplete" + deployment.Reason());
  }
}

// The closing message, and the program started when the user asks for it.
void ReportAndOfferStart(const GroupStepWindows& w, const SetupState& state) {
  ui::Application& app = w.main.app();
  Platform& platform = app.platform();
  const std::string& pathText = w.pathField.Text();
  if (state.InstallErrors) {
    // Shown in an unattended run too: somebody has to learn that files are missing.
    ui::MessageDlg(app, InstallErrorsText(pathText), MessageKind::kInformation, MessageButtons::kOk,
                   &w.wizard);
    return;
  }
  const bool rights =
      HasUserAccounts(GetOSName(platform.system)) && IsAdministrator(platform.system);
  const std::string text = InstallSuccessText(pathText, rights);
  if (state.SilentMode) return;
  const MessageResult answer =
      ui::MessageDlg(app, text, MessageKind::kInformation, MessageButtons::kYesNo, &w.wizard);
  // Without a main program (an empty file list) there is nothing to start; the shell would
  // open whatever an empty name means to it.
  if (answer == MessageResult::kYes && !state.MainProgramPath.empty()) {
    platform.shell.OpenFile(state.MainProgramPath, ExtractFilePath(state.MainProgramPath));
  }
}

}  // namespace

void CreateProgmanGroup(const GroupStepWindows& windows, SetupState& state) {
  Platform& platform = windows.main.app().platform();
  if (!state.GroupName.empty()) {
    MakeGroupAndShortcuts(windows, state);
    RegisterUninstall(platform, windows.main.app().deployment(), state);
    windows.main.SelectStep(kStepGoalIndex);
    ReportAndOfferStart(windows, state);
  }
  // The uninstaller finds the group and the shortcuts in the chosen profile through this entry.
  if (!state.TargetProfileDir.empty()) {
    WriteIniValue(platform.files, InstallLogPath(state), "BenutzerKonto", "UserName",
                  state.TargetProfileDir);
  }
  if (state.SilentMode) platform.shell.Beep();
}

}  // namespace setup
