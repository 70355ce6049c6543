#include "install/copy_install_file.h"

#include <cstdint>
#include <functional>

#include "install/compressed_name.h"
#include "install/in_use_file.h"
#include "install/install_log.h"
#include "lzh/expand_file.h"
#include "platform/platform.h"
#include "sys/cp1252.h"
#include "sys/delay.h"
#include "sys/paths.h"
#include "sys/plain_name.h"
#include "sys/setup_error.h"
#include "sys/text_case.h"
#include "ui/message_dialogs.h"

namespace setup {

namespace {

// The pause before a second expansion: a program that held the destination open may have let
// go of it by then.
constexpr std::uint32_t kExpandRetryDelayMs = 1000;

// The texts below are the program's own, spelling included ("konnnte", "Abrechen"), and the two
// questions differ in more than the paths ("wird!" and "wird !").
// Literals rather than namespace-scope strings: clang 14, which builds the fuzz targets, crashes
// on some "..."_cp literals inside a std::string(...) cast at namespace scope.
constexpr std::string_view kRetryQuestion = "Erneut versuchen ?";
constexpr auto kInUseHintEnd =
    "einem anderen Programm geöffnet ist oder die zu überschreibende Programmdatei "_cp;
constexpr auto kButtonsHint =
    "Drücken Sie \"Ja\" für erneuten Versuch, \"Nein\" für überspringen, \"Abrechen\" für "
    "Installationsabbruch."_cp;

std::string InUseHint() {
  return std::string("Stellen Sie bitte sicher, das eine bereits existierende Datei nicht von ") +
         std::string(kInUseHintEnd);
}

std::string CopyRetryText(const std::string& destination) {
  return "Die Datei " + destination + "\r" + "konnnte nicht kopiert werden!" + "\r\r" +
         std::string(kRetryQuestion) + "\r\r" + InUseHint() +
         std::string("nicht gerade ausgeführt wird!"_cp) + "\r\r" + std::string(kButtonsHint);
}

std::string ExpandRetryText(const std::string& source, const std::string& destination) {
  return "Die Datei " + source + "\r\r" + "konnte nicht nach " + "\r\r" + destination +
         " kopiert werden!" + "\r\r" + std::string(kRetryQuestion) + "\r\r" + InUseHint() +
         std::string("nicht gerade ausgeführt wird !"_cp) + "\r\r" + std::string(kButtonsHint);
}

// Copies `source` to `destination` so that the destination is never cut: a copy stopped part way
// (the process ended, the disk full) would leave a cut program file under its own name. The
// copy goes into a new temporary file "cpy<hex>.tmp" in `folder` and is moved over the
// destination only when complete; on failure the temporary file goes and the destination is as
// it was. A copy takes the source's attributes but not its read-only flag: an installed file
// must stay replaceable by the next installation.
bool CopyWhole(FileSystem& files, const std::string& source, const std::string& destination,
               const std::string& folder) {
  return files.CopyIntoPlace(source, destination, AddBackslash(folder), "cpy");
}

// Runs `attempt`; when it fails, asks whether to try again with `question`. "&Ja" runs
// `beforeRetry` and one more attempt, whose failure is reported and counted as an installation
// error; "&Nein" gives up; "Abbrechen" (and closing the box) ends the program. True when the
// file was written; otherwise `reason` holds why the last attempt failed, for the log.
template <class Attempt, class BeforeRetry>
bool WithRetry(Installation& run, const std::string& question, const std::string& destination,
               Attempt attempt, BeforeRetry beforeRetry, std::string& reason) {
  Deployment& deployment = run.app.deployment();
  if (attempt()) return true;
  reason = deployment.Reason();
  Platform& platform = run.app.platform();
  const MessageResult answer = ui::MessageDlg(run.app, question, MessageKind::kWarning,
                                              MessageButtons::kYesNoCancel, &run.page.window);
  if (answer == MessageResult::kNo) {
    // Skipped by a quiet run, which took the answer for the user: the file is missing all the
    // same, and the closing message has to say so.
    if (deployment.Unattended()) run.state.InstallErrors = true;
    return false;
  }
  if (answer != MessageResult::kYes) {
    // The program ends here; the log of the files installed so far is left complete.
    try {
      run.log.Finish(platform.files);
    } catch (const SetupError&) {
      // It reads right as it is, only its lines stand in another order.
    }
    deployment.EndNow(platform.system);
  }
  beforeRetry();
  if (attempt()) return true;
  reason = deployment.Reason();
  run.state.InstallErrors = true;
  ui::ShowMessage(run.app, "Datei " + destination + " konnte nicht kopiert werden!");
  return false;
}

// The source as a reader of the log can find it: the files of a packed medium appear in the
// program's folder to the installation but lie inside the program file.
std::string LoggedSource(Installation& run, const std::string& sourceName,
                         const std::string& sourcePath) {
  if (!run.state.PackedMedium) return sourcePath;
  return sourceName + " (inside " + run.app.platform().system.ProgramPath() + ")";
}

// Why the listed `sourceName` or the name `installedName` it maps to is not one plain file of its
// folder, for the log; empty when both are. Such a name could read or write elsewhere ("..",
// a drive, a folder part) or reach a device ("NUL.txt").
std::string RefusedName(const std::string& sourceName, const std::string& installedName) {
  for (const std::string* name : {&sourceName, &installedName}) {
    const FileNameProblem problem = PlainFileNameProblem(*name);
    if (problem != FileNameProblem::kNone) {
      return " (refused: \"" + *name + "\" " +
             DescribeFileNameProblem(problem, "the directory it is installed into") + ")";
    }
  }
  return {};
}

}  // namespace

bool CopyInstallFile(Installation& run, const std::string& sourceName, const std::string& destName,
                     const std::string& sourceFolder, const std::string& destFolder) {
  Platform& platform = run.app.platform();
  FileSystem& files = platform.files;
  const std::string mappedName = ExpandCompressedName(destName);

  // Both paths are on the screen before the file is touched, so a question that follows is
  // seen next to them.
  run.page.from.SetCaption(LowerAscii(sourceFolder + sourceName));
  run.page.to.SetCaption(LowerAscii(destFolder + mappedName));
  run.page.window.Repaint();
  const std::string shownDestination = run.page.to.Caption();

  const std::string sourcePath = AddBackslash(sourceFolder) + sourceName;
  const std::string destinationPath = AddBackslash(destFolder) + mappedName;

  bool installed = false;
  std::string reason;
  Deployment& deployment = run.app.deployment();
  deployment.ShowProgress(run.state.ProgramName, destinationPath, run.page.gauge.Percent());
  const std::string refusal = RefusedName(sourceName, mappedName);
  // A file that a failed unattended run could not put back must not be touched at all.
  const bool keptAside = refusal.empty() && deployment.rollback().BeforeWrite(destinationPath);
  const std::string keepReason = keptAside ? std::string() : deployment.Reason();
  // Nobody can end the program that holds a file, so an unattended run leaves the file for the
  // next restart; somebody at the screen is asked instead and can end it.
  bool atRestart = false;  // the file is replaced at the next restart
  std::string inUse;       // why it could not be replaced now
  std::string restartReason;
  const auto orAtRestart = [&](const std::function<bool(const std::string&)>& write) {
    return [&, write] {
      if (write(destinationPath)) return true;
      if (!deployment.Unattended()) return false;
      const std::string why = deployment.Reason();
      if (!ReplaceAtRestart(run, destinationPath, write, restartReason)) return false;
      atRestart = true;
      inUse = why;
      return true;
    };
  };
  if (!refusal.empty() || !keptAside) {
    // Nothing is touched: it takes the way of a file that cannot be written.
    installed = WithRetry(
        run,
        IsCompressedName(sourceName) ? ExpandRetryText(sourcePath, destinationPath)
                                     : CopyRetryText(destinationPath),
        destinationPath, [] { return false; }, [] {}, reason);
    reason = refusal.empty()
                 ? " (the file there cannot be kept aside to be put back" + keepReason + ")"
                 : refusal;
  } else if (!IsCompressedName(sourceName)) {
    installed = WithRetry(
        run, CopyRetryText(destinationPath), destinationPath,
        orAtRestart(
            [&](const std::string& to) { return CopyWhole(files, sourcePath, to, destFolder); }),
        [] {}, reason);
  } else {
    std::string damage;
    installed = WithRetry(
        run, ExpandRetryText(sourcePath, destinationPath), destinationPath,
        orAtRestart([&](const std::string& to) {
          // A damaged file fails wherever it goes: no second try beside it.
          return damage.empty() && ExpandFile(files, sourcePath, to, damage) != -1;
        }),
        [&] { Delay(platform.system, kExpandRetryDelayMs); }, reason);
    // A damaged file is no error of the system's: its own message is the reason.
    if (!installed && !damage.empty()) {
      reason = " (" + damage + ")";
      restartReason.clear();
    }
  }
  if (atRestart) {
    deployment.Note("in use: " + destinationPath + " is replaced at the next restart" + inUse);
  } else if (!installed && !restartReason.empty()) {
    deployment.Note("not replaced at the next restart either: " + destinationPath + restartReason);
  }

  // A file skipped or failed is not logged: the uninstaller deletes every logged path, and this
  // one may be another program's file that was in use or read-only.
  const std::string loggedSource = LoggedSource(run, sourceName, sourcePath);
  if (installed) {
    deployment.Note("installed " + loggedSource + " -> " + destinationPath);
    run.log.Record(files, run.state, run.page.gauge.Progress(), shownDestination);
  } else {
    deployment.Fail("not installed " + loggedSource + " -> " + destinationPath + reason);
    // The destination is replaced only by a complete file: what is there is still the file
    // that was there, and nothing needs to be put back.
    deployment.rollback().Forget(destinationPath);
  }
  return installed;
}

}  // namespace setup
