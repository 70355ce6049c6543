#include "install/install_log.h"

#include "app/ini_file.h"
#include "sys/paths.h"
#include "sys/setup_error.h"
#include "sys/text_case.h"

namespace setup {

namespace {

// Receives a new key for every installed file; the other sections get one key each.
constexpr const char* kFileSection = "InstalledFiles";
// Read by the uninstaller (uninstall/logged_files.h): the folders this installation created.
constexpr const char* kCreatedFoldersSection = "CreatedFolders";
constexpr const char* kCreatedFolderKey = "Folder";

std::string LogPathIn(const std::string& dir) {
  return UpperAscii(AddBackslash(dir) + "Install1.log");
}

}  // namespace

std::string InstallLogPath(const SetupState& state) { return LogPathIn(state.TargetDir); }

void RecordCreatedFolders(FileSystem& files, const std::string& targetDir,
                          const std::vector<std::string>& created, Deployment& deployment) {
  const std::string path = LogPathIn(targetDir);
  try {
    int number = 0;
    for (const std::string& folder : created) {
      WriteIniValue(files, path, kCreatedFoldersSection,
                    kCreatedFolderKey + std::to_string(++number), folder);
    }
    for (const std::string& folder : created) deployment.Note("created folder " + folder);
  } catch (const SetupError& error) {
    deployment.Note(std::string("the created folders are not recorded: ") + error.what());
  }
}

void InstallLog::Record(FileSystem& files, SetupState& state, int number,
                        const std::string& shownDestination) {
  const std::string path = InstallLogPath(state);
  if (!file_ || file_->path() != path) {
    Finish(files);
    file_.emplace(path, kFileSection);
  }
  if (!state.ProgramName.empty()) {
    file_->Write(files, "General", "Name", state.ProgramName);
    // Only the first logged file writes the name; a failed write leaves it for the next try.
    state.ProgramName.clear();
  }
  file_->Write(files, kFileSection, "File" + std::to_string(number), shownDestination);
  file_->Write(files, "Group", "Name", state.GroupName);
  file_->Write(files, "StartMenu", "Folder", state.StartMenuFolder);
}

void InstallLog::Finish(FileSystem& files) {
  if (file_) file_->Finish(files);
}

}  // namespace setup
