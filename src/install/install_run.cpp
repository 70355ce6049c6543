#include "install/install_run.h"

#include <string>
#include <vector>

#include "app/ini_file.h"
#include "install/compressed_name.h"
#include "install/copy_install_file.h"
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

  for (std::size_t i = 1; i <= programFiles.size(); ++i) {
    const std::string entry = EntryValue(programFiles, std::to_string(i));
    if (i == 1) state.MainProgramPath = ExpandCompressedName(target + entry);
    gauge.AddProgress(1);
    const bool exampleFile = LowerCp1252(entry).find(kExampleMarker) != std::string::npos;
    const bool examplesThere = files.FileExists(target + kExampleDatabase);
    if (exampleFile && examplesThere) continue;
    CopyInstallFile(run, entry, entry, state.SourceDir, target);
  }

  const std::string windowsDir = AddBackslash(GetWindowsDir(files));
  for (std::size_t i = 1; i <= windowsFiles.size(); ++i) {
    const std::string entry = EntryValue(windowsFiles, std::to_string(i));
    gauge.AddProgress(1);
    CopyInstallFile(run, entry, entry, state.SourceDir, windowsDir);
  }

  // The uninstaller is this very program under another name, which makes it run as such.
  gauge.AddProgress(1);
  CopyInstallFile(run, "Setup.exe", "Uninstal.exe", state.SourceDir, target);
}

}  // namespace setup
