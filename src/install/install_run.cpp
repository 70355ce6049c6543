#include "install/install_run.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "app/ini_file.h"
#include "install/compressed_name.h"
#include "install/copy_install_file.h"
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

  const std::string windowsDir = AddBackslash(GetWindowsDir(files));
  const EntriesByKey windowsEntries(windowsFiles);
  for (std::size_t i = 1; i <= windowsFiles.size(); ++i) {
    const std::string entry = windowsEntries[std::to_string(i)];
    gauge.AddProgress(1);
    CopyInstallFile(run, entry, entry, state.SourceDir, windowsDir);
  }

  // The uninstaller is this very program under another name, which makes it run as such.
  gauge.AddProgress(1);
  CopyInstallFile(run, "Setup.exe", "Uninstal.exe", state.SourceDir, target);
  run.log.Finish(files);
}

}  // namespace setup
