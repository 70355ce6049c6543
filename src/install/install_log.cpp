/*
 * Reads and writes the installation log Install1.log. RecordCreatedFolders writes the
 * [CreatedFolders] entries straight into a new log. InstallLog keeps one KeptIniFile between
 * recorded files and reopens it when the target path changes. LoggedPaths reads back the
 * "File<number>" entries. KeepEarlier appends earlier paths under numbers after the highest one
 * found. Finish must run for the kept text to reach its final form.
 */
#include "install/install_log.h"

#include <algorithm>
#include <unordered_set>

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
  // Record compares this exact form with file_->path(), so every caller must get the path through
  // here.
  return UpperAscii(AddBackslash(dir) + "Install1.log");
}

}  // namespace

std::string InstallLogPath(const SetupState& state) { return LogPathIn(state.TargetDir); }

void RecordCreatedFolders(FileSystem& files, const std::string& targetDir,
                          const std::vector<std::string>& created, Deployment& deployment) {
  const std::string path = LogPathIn(targetDir);
  // The folder is new, so is the log: a failed unattended run removes both again.
  deployment.rollback().BeforeWrite(path);
  try {
    int number = 0;
    for (const std::string& folder : created) {
      // Keys run Folder1, Folder2, ... in the order of `created`.
      WriteIniValue(files, path, kCreatedFoldersSection,
                    kCreatedFolderKey + std::to_string(++number), folder);
    }
    // The notes come only after every entry is written; a throw midway notes none of the folders,
    // only the error.
    for (const std::string& folder : created) deployment.Note("created folder " + folder);
  } catch (const SetupError& error) {
    deployment.Note(std::string("the created folders are not recorded: ") + error.what());
  }
}

void InstallLog::Record(FileSystem& files, SetupState& state, int number,
                        const std::string& shownDestination) {
  const std::string path = InstallLogPath(state);
  // The first call opens the file. A TargetDir changed since the last call finishes the old file
  // and opens the new path.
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
  // Group and start-menu names are rewritten with each file, so a log cut short after any file
  // still holds them.
  file_->Write(files, "Group", "Name", state.GroupName);
  file_->Write(files, "StartMenu", "Folder", state.StartMenuFolder);
}

std::vector<std::string> LoggedPaths(FileSystem& files, const std::string& logPath) {
  std::vector<std::string> paths;
  for (const std::string& entry : ReadIniSection(files, logPath, kFileSection)) {
    const std::size_t eq = entry.find('=');
    const std::string key = entry.substr(0, eq);
    // "File12=C:\X\A.EXE" is taken; "File", "Files" and "File1a" are skipped.
    if (eq == std::string::npos || key.size() <= 4 || UpperAscii(key.substr(0, 4)) != "FILE" ||
        key.find_first_not_of("0123456789", 4) != std::string::npos) {
      continue;
    }
    paths.push_back(entry.substr(eq + 1));
  }
  return paths;
}

void InstallLog::KeepEarlier(FileSystem& files, SetupState& state,
                             const std::vector<std::string>& earlier) {
  Finish(files);
  const std::string path = InstallLogPath(state);
  int highest = 0;
  std::unordered_set<std::string> named;
  for (const std::string& entry : ReadIniSection(files, path, kFileSection)) {
    const std::size_t eq = entry.find('=');
    if (eq == std::string::npos) continue;
    named.insert(UpperCp1252(entry.substr(eq + 1)));
    const std::string key = entry.substr(0, eq);
    // Fewer than 13 characters allows at most eight digits, so stoi cannot overflow. "File12"
    // raises highest to 12.
    if (key.size() > 4 && key.size() < 13 && UpperAscii(key.substr(0, 4)) == "FILE" &&
        key.find_first_not_of("0123456789", 4) == std::string::npos) {
      highest = std::max(highest, std::stoi(key.substr(4)));
    }
  }
  for (const std::string& file : earlier) {
    // A path that is already logged, or repeated within `earlier`, is recorded once, matched in
    // upper case.
    if (!named.insert(UpperCp1252(file)).second) continue;
    Record(files, state, ++highest, LowerAscii(file));
  }
  Finish(files);
}

void InstallLog::Finish(FileSystem& files) {
  if (file_) file_->Finish(files);
}

}  // namespace setup
