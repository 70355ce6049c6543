#include "install/install_run.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/ini_file.h"
#include "app/shared_files.h"
#include "install/compressed_name.h"
#include "install/copy_install_file.h"
#include "install/earlier_installation.h"
#include "platform/platform.h"
#include "sys/os_queries.h"
#include "sys/paths.h"
#include "sys/text_case.h"

namespace setup {

namespace {

// The installation's step in the main window's list: "5. Dateien kopieren".
constexpr int kCopyStep = 5;

// Example data that a user may have changed: files named "beispiel.*" are not installed again
// over a directory that holds "Beispiel.hdb" already.
constexpr std::string_view kExampleMarker = "beispiel.";
constexpr const char* kExampleDatabase = "Beispiel.hdb";

// The entries of a list by their key, for looking up thousands of them by number: what
// EntryValue finds (the first entry of a key, without regard to case), in one pass.
class EntriesByKey {
 public:
  explicit EntriesByKey(const std::vector<std::string>& list) {
    for (const std::string& entry : list) {
      const std::size_t eq = entry.find('=');
      if (eq != std::string::npos) values_.try_emplace(UpperCp1252(entry.substr(0, eq)), eq, entry);
    }
  }
  std::string operator[](const std::string& key) const {
    const auto it = values_.find(UpperCp1252(key));
    return it == values_.end() ? std::string() : it->second.second.substr(it->second.first + 1);
  }

 private:
  // upper-case key -> (position of "=", entry)
  std::unordered_map<std::string, std::pair<std::size_t, const std::string&>> values_;
};

// The upper-case forms of `paths`, to find a path without regard to case.
std::unordered_set<std::string> UpperSet(const std::vector<std::string>& paths) {
  std::unordered_set<std::string> set;
  for (const std::string& path : paths) set.insert(UpperCp1252(path));
  return set;
}

void CountShared(Installation& run, const std::string& path, bool existedBefore) {
  Deployment& deployment = run.app.deployment();
  const std::uint32_t count =
      CountSharedFile(run.app.platform().registry, deployment.rollback(), path, existedBefore);
  if (count == 0) {
    deployment.Note("shared file " + path + " is not counted" + deployment.Reason());
  } else {
    deployment.Note("shared file " + path + " is used by " + std::to_string(count) +
                    (count == 1 ? " installation" : " installations"));
  }
}

}  // namespace

void InstallFiles(Installation& run, Tf_Setup& main, ui::Notebook& pages,
                  const ui::Edit& pathField) {
  FileSystem& files = run.app.platform().files;
  SetupState& state = run.state;

  main.SelectStep(kCopyStep);
  pages.SetPageIndex(kCopyPageIndex);
  run.app.ProcessMessages();

  state.TargetDir = pathField.Text();
  const std::string target = AddBackslash(state.TargetDir);
  // The log of an earlier installation in this folder is part of what a failed unattended run
  // puts back; without a copy of it, that run could not be undone.
  Deployment& deployment = run.app.deployment();
  if (!deployment.rollback().BeforeWrite(InstallLogPath(state))) {
    deployment.Fail("the log " + InstallLogPath(state) + " cannot be kept aside to be put back" +
                    deployment.Reason());
  }
  // What an earlier installation in this folder logged stays logged, and the files of one in
  // another folder that the administrator moved it from with /DIR go first (or stay logged).
  std::vector<std::string> earlier = LoggedPaths(files, InstallLogPath(state));
  const std::unordered_set<std::string> earlierHere = UpperSet(earlier);
  if (const std::string earlierDir =
          EarlierInstallationDir(run.app.platform().registry, state.StartMenuFolder, state.PerUser);
      !earlierDir.empty() && deployment.options().targetDir &&
      !SameFolder(files, earlierDir, state.TargetDir)) {
    const std::vector<std::string> kept = RemoveEarlierInstallation(run, earlierDir);
    earlier.insert(earlier.end(), kept.begin(), kept.end());
  }

  // The lists are read as wholes and then looked up by number: "1" to the count of non-empty
  // entries, whatever order the lines are in.
  const std::string setupLst = AddBackslash(state.SourceDir) + "Setup.lst";
  const std::vector<std::string> programFiles = ReadIniSection(files, setupLst, "programfiles");
  const std::vector<std::string> windowsFiles = ReadIniSection(files, setupLst, "Windows");
  state.GroupName = ReadIniValue(files, setupLst, "Group", "Name", "Gruppex");

  ui::Gauge& gauge = run.page.gauge;
  gauge.SetMaxValue(static_cast<int>(programFiles.size() + windowsFiles.size() + 1));

  const EntriesByKey programEntries(programFiles);
  for (std::size_t i = 1; i <= programFiles.size(); ++i) {
    const std::string entry = programEntries[std::to_string(i)];
    if (i == 1) state.MainProgramPath = ExpandCompressedName(target + entry);
    gauge.AddProgress(1);
    // Asked only for example files: a name that is not in a large target folder costs a
    // listing of the whole folder on some systems (Wine, to match it without regard to case).
    const bool exampleFile = LowerCp1252(entry).find(kExampleMarker) != std::string::npos;
    if (exampleFile && files.FileExists(target + kExampleDatabase)) continue;
    CopyInstallFile(run, entry, entry, state.SourceDir, target);
  }

  // A user who installs for himself may not write into the Windows directory; its files go
  // beside the program, where Windows looks for a program's libraries first.
  const std::string windowsDir = state.PerUser ? target : AddBackslash(GetWindowsDir(files));
  const EntriesByKey windowsEntries(windowsFiles);
  for (std::size_t i = 1; i <= windowsFiles.size(); ++i) {
    const std::string entry = windowsEntries[std::to_string(i)];
    gauge.AddProgress(1);
    const std::string installed = ExpandCompressedName(windowsDir + entry);
    const bool existed = files.FileExists(installed);
    if (CopyInstallFile(run, entry, entry, state.SourceDir, windowsDir) &&
        !earlierHere.count(UpperCp1252(installed))) {
      // Other programs may use the same file there: counted once per installation, so that
      // the last uninstallation, and only that one, removes it.
      CountShared(run, installed, existed);
    }
  }

  // The uninstaller is this very program under another name, which makes it run as such.
  gauge.AddProgress(1);
  CopyInstallFile(run, "Setup.exe", "Uninstal.exe", state.SourceDir, target);
  run.log.KeepEarlier(files, state, earlier);
}

}  // namespace setup
