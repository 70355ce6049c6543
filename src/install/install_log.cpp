#include "install/install_log.h"

#include "app/ini_file.h"
#include "sys/paths.h"
#include "sys/text_case.h"

namespace setup {

std::string InstallLogPath(const SetupState& state) {
  return UpperAscii(AddBackslash(state.TargetDir) + "Install1.log");
}

void LogInstalledFile(FileSystem& files, SetupState& state, int number,
                      const std::string& shownDestination) {
  const std::string log = InstallLogPath(state);
  if (!state.ProgramName.empty()) {
    WriteIniValue(files, log, "General", "Name", state.ProgramName);
    // Only the first logged file writes the name; a failed write leaves it for the next try.
    state.ProgramName.clear();
  }
  WriteIniValue(files, log, "InstalledFiles", "File" + std::to_string(number), shownDestination);
  WriteIniValue(files, log, "Group", "Name", state.GroupName);
  WriteIniValue(files, log, "StartMenu", "Folder", state.StartMenuFolder);
}

}  // namespace setup
