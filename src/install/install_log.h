// The installation log "Install1.log" in the target directory: what the uninstaller later
// reads to know which files to delete.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/kept_ini_file.h"
#include "app/setup_state.h"
#include "platform/file_system.h"
#include "sys/deployment.h"

namespace setup {

// The path the log is written under: the target directory's "Install1.log", upper-cased as a
// whole, so a new log is named INSTALL1.LOG (file names match without regard to case anyway).
std::string InstallLogPath(const SetupState& state);

// Records in the log of `targetDir` the folders the installation has just created for it,
// `created` (full paths, outermost first, the target directory last), as [CreatedFolders]
// Folder1, Folder2, ...: the uninstaller removes a folder whole, or an empty one above it, only
// when it is named there. Written before any file, into the new folder's new log; an
// installation into a folder that was there already writes nothing, so the record of the
// installation that made it stays. A log that cannot be written is noted; the installation goes
// on, and the folders then count as not made by it, which keeps more rather than less.
void RecordCreatedFolders(FileSystem& files, const std::string& targetDir,
                          const std::vector<std::string>& created, Deployment& deployment);

// The paths of the "File<number>" entries of the log `logPath`, in the order of the file; none
// when there is no log.
std::vector<std::string> LoggedPaths(FileSystem& files, const std::string& logPath);

// The log of one installation run. It keeps the log's text between the files it records, so a
// run of thousands of files does not read and write the whole log for each of them; the log
// reads complete after every recorded file all the same (see KeptIniFile).
class InstallLog {
 public:
  // Records one installed file as "File<number>" with the destination as shown: first the
  // program's name (only while ProgramName is not empty, which it then becomes), then the file,
  // the group name and the uninstall key's name. Throws SetupError
  // "Kann nicht nach <log path> schreiben" when the log cannot be written.
  void Record(FileSystem& files, SetupState& state, int number,
              const std::string& shownDestination);

  // Ends the run's writing: the log is left in the very form a write of each entry on its own
  // would have given it. Throws as Record.
  void Finish(FileSystem& files);

  // Records, after the files of this run, each of `earlier` (paths as an earlier log or
  // installation named them) that the log does not name now, under the numbers after its
  // highest: an installation over an earlier one leaves one log of both, and one
  // uninstallation removes everything. Throws as Record.
  void KeepEarlier(FileSystem& files, SetupState& state, const std::vector<std::string>& earlier);

 private:
  std::optional<KeptIniFile> file_;
};

}  // namespace setup
