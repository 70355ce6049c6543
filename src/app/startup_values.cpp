#include "app/startup_values.h"

#include <memory>

#include "app/ini_file.h"
#include "app/program_files_view.h"
#include "app/uninstall_key.h"
#include "sys/paths.h"
#include "sys/registry_text.h"

namespace setup {

namespace {

// The directory of an earlier installation recorded under `startMenuFolder`, without a trailing
// backslash; empty when there is none or the key may not be opened. A user who installs for
// himself finds his own earlier installation under HKEY_CURRENT_USER.
std::string EarlierInstallationDir(Registry& registry, Rollback& rollback,
                                   const std::string& startMenuFolder, bool perUser) {
  const std::string path = UninstallKeyPath(startMenuFolder);
  // Opened for writing and created when missing, as the registration after the installation
  // will need it; a user who may not write there gets no key and no proposal. His own list is
  // only looked into: an empty key there would be an entry without a program.
  if (perUser) {
    const auto key = registry.OpenKey(RegistryRoot::kCurrentUser, path, /*create=*/false);
    return key ? InstalledDirOf(*key) : std::string();
  }
  std::unique_ptr<RegistryKey> key =
      registry.OpenKey(RegistryRoot::kLocalMachine, path, /*create=*/false);
  if (!key) {
    key = registry.OpenKey(RegistryRoot::kLocalMachine, path, /*create=*/true);
    // A run that undoes itself may fail before it registers anything: the empty key goes then.
    if (key) rollback.CreatedKey(RegistryRoot::kLocalMachine, path);
  }
  return key ? InstalledDirOf(*key) : std::string();
}

}  // namespace

void LoadStartupValues(Platform& platform, SetupState& state, const std::string& fileName,
                       Rollback& rollback) {
  FileSystem& files = platform.files;
  const std::string file = AddBackslash(state.SourceDir) + fileName;

  state.ProgramName = ReadIniValue(files, file, "General", "Name", "Programm");
  // A medium names its folder below the program-files folder as a 32-bit system has it; on
  // 64-bit Windows this 32-bit program's folder is the one of the 32-bit programs.
  state.DefaultPath = InProgramFilesOfThisView(
      platform.registry, ReadIniValue(files, file, "General", "defaultPath", "C:\\App"));
  state.StartMenuFolder = ReadIniValue(files, file, "StartMenu", "Folder", "Unbenannt");
  state.GroupName = ReadIniValue(files, file, "Group", "Name", "");
  state.LinkName = ReadIniValue(files, file, "General", "Name", "");
  // Optional: a medium without them registers the program without a version or publisher.
  state.Version = ReadIniValue(files, file, "General", "Version", "");
  state.Publisher = ReadIniValue(files, file, "General", "Publisher", "");

  const std::string earlierDir =
      EarlierInstallationDir(platform.registry, rollback, state.StartMenuFolder, state.PerUser);
  if (!earlierDir.empty() && files.DirectoryExists(earlierDir)) state.DefaultPath = earlierDir;
}

}  // namespace setup
