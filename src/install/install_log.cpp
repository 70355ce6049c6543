#include "install/install_log.h"

#include "sys/paths.h"
#include "sys/text_case.h"

namespace setup {

namespace {

// Receives a new key for every installed file; the other sections get one key each.
constexpr const char* kFileSection = "InstalledFiles";

}  // namespace

std::string InstallLogPath(const SetupState& state) {
  return UpperAscii(AddBackslash(state.TargetDir) + "Install1.log");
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
