// A run under the deployment switches (/QUIET, /PASSIVE, /LOG=, /DIR=, /ALLUSERS, and /PURGE
// for the uninstaller):
// what the administrator asked for, the log every step writes to, and how the run ended, as the
// exit code that software-distribution tools read.
//
// A run without these switches has an inactive Deployment: nothing is written anywhere, and
// the program ends with exit code 0 on every way out, as it always has.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/system.h"
#include "sys/rollback.h"

namespace setup {

// The exit codes deployment tools know from Windows Installer.
namespace exit_code {
inline constexpr int kSuccess = 0;
inline constexpr int kBadArguments = 87;       // ERROR_INVALID_PARAMETER
inline constexpr int kCancelled = 1602;        // ERROR_INSTALL_USEREXIT
inline constexpr int kFailure = 1603;          // ERROR_INSTALL_FAILURE
inline constexpr int kAlreadyRunning = 1618;   // ERROR_INSTALL_ALREADY_RUNNING
inline constexpr int kRestartRequired = 3010;  // ERROR_SUCCESS_REBOOT_REQUIRED
}  // namespace exit_code

struct DeploymentOptions {
  bool quiet = false;                    // /QUIET: no window, no question waits
  bool passive = false;                  // /PASSIVE: as /QUIET, but a progress window shows
  bool purge = false;                    // /PURGE: the uninstaller removes the whole directory
  std::optional<std::string> logPath;    // /LOG=PATH, as given (CP1252)
  std::optional<std::string> targetDir;  // /DIR=PATH, a full path (CP1252)
  bool allUsers = false;                 // /ALLUSERS: the group and shortcuts for every user

  bool Any() const { return quiet || passive || purge || logPath || targetDir || allUsers; }
};

class Deployment {
 public:
  // Inactive: no switch was given.
  Deployment() = default;
  // Active; opens the log for appending when one is asked for. A log that cannot be opened is
  // left out and the run goes on.
  Deployment(const DeploymentOptions& options, FileSystem& files, System& system);
  Deployment(Deployment&&) = default;
  Deployment& operator=(Deployment&&) = default;
  ~Deployment();

  bool Active() const { return system_ != nullptr; }
  // Nobody answers for the run: a question takes its safe answer, a file in use is left for
  // the next restart, and a failed installation undoes itself. Every switch that promises a
  // run without questions makes it unattended.
  bool Unattended() const { return options_.quiet || options_.passive; }
  // Unattended, and somebody may be watching: a small window shows the program, the current
  // file and how far the run is, and nothing else reaches the screen. /QUIET wins when both
  // are given, since it promises that no window appears at all.
  bool ShowsProgress() const { return options_.passive && !options_.quiet; }
  const DeploymentOptions& options() const { return options_; }
  // False when a log was asked for and could not be opened.
  bool Logging() const { return log_ != nullptr; }

  // Writes `text` (CP1252, lines separated by CR or LF) to the log, each line with the time,
  // and after it what the system reported meanwhile about the paths it handed over.
  void Note(std::string_view text);
  // Writes what the system reported about paths it handed over in their short form, or could
  // not hand over at all (System::TakePathNotices); a path of the latter kind fails the run.
  void NotePaths(const std::vector<PathNotice>& notices);
  // Notes `cause`; the run has failed and ends with 1603.
  void Fail(std::string_view cause);
  // Why the platform call that just failed failed, as " (code: text)"; empty when the system
  // gave no reason. Ask at once, before any other platform call.
  std::string Reason() const;

  // What an unattended installation changed, undone when it fails (Finish, EndNow).
  Rollback& rollback() { return rollback_; }

  // Where the run reports its progress (the window of /PASSIVE); the run works without one.
  using ProgressView =
      std::function<void(const std::string& program, const std::string& item, int percent)>;
  void SetProgressView(ProgressView view) { progressView_ = std::move(view); }
  // Tells the watcher that `program` is at `item` (a file, or empty before the first one), with
  // `percent` of the run done.
  void ShowProgress(const std::string& program, const std::string& item, int percent) {
    if (progressView_) progressView_(program, item, percent);
  }

  // The run did what it was started for (installed, or uninstalled).
  void Complete() { completed_ = true; }
  bool Failed() const { return failed_; }
  // A file in use is replaced or removed at the next restart: the run is finished only then.
  void RequireRestart() { restartRequired_ = true; }
  bool RestartRequired() const { return restartRequired_; }

  // The exit code when the program ends the normal way: 0 when the run completed and nothing
  // failed, 3010 when it completed but needs a restart to finish, otherwise 1603; always 0 when
  // inactive. Notes it; a failed run's recorded changes are undone first, a good run's copies
  // kept aside go.
  int Finish();
  // Ends the process at once: with 1603 after a failure (its recorded changes undone first),
  // otherwise 1602 (the user ended it); with 0 when inactive. Notes the code.
  [[noreturn]] void EndNow(System& system);
  // Ends the process at once with `exitCode`, noting it.
  [[noreturn]] void EndNow(System& system, int exitCode);
  // The log's last line.
  void NoteExitCode(int exitCode);

 private:
  // Appends `utf8` (lines separated by CR or LF) to the log, each line with the time.
  void Write(std::string_view utf8);
  // Undoes the recorded changes of a failed run, or lets go of the copies kept aside for a
  // good one, and logs what happened.
  void SettleRollback();

  DeploymentOptions options_;
  System* system_ = nullptr;
  std::unique_ptr<File> log_;
  bool completed_ = false;
  bool failed_ = false;
  bool restartRequired_ = false;
  Rollback rollback_;
  ProgressView progressView_;
};

}  // namespace setup
