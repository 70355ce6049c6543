/*
 * Keeps the log and the outcome of a deployment run. Note and Fail add time-stamped lines through
 * Write, which only formats and appends and does nothing without an open log. A failure marks the
 * run; Finish at the normal end, or EndNow on an abrupt one, settles the rollback and turns the
 * recorded state into the exit code.
 */
#include "sys/deployment.h"

#include <cstdlib>

#include "sys/cp1252.h"
#include "sys/number_text.h"

namespace setup {

Deployment::Deployment(const DeploymentOptions& options, FileSystem& files, System& system)
    : options_(options), system_(&system) {
  // A relative /LOG path is made full first; a log that cannot be opened leaves log_ empty, which
  // silences Note and Write.
  if (options_.logPath) log_ = files.OpenForAppend(files.FullPath(*options_.logPath));
}

Deployment::~Deployment() = default;

void Deployment::Note(std::string_view text) {
  if (!log_) return;
  // Callers pass CP1252 text, while the log file is written in UTF-8.
  Write(Cp1252ToUtf8(text));
  // The paths asked for since the last line, right after the step that asked for them.
  NotePaths(system_->TakePathNotices());
}

void Deployment::NotePaths(const std::vector<PathNotice>& notices) {
  for (const PathNotice& notice : notices) {
    // A path too long to hand over, or one with no usable short name, marks the run failed.
    if (notice.tooLong) {
      failed_ = true;
      Write("FAILED: the path " + notice.longPath + " is longer than the " +
            std::to_string(kLongestSystemPath) + " characters Windows allows a path");
    } else if (notice.shortPath.empty()) {
      failed_ = true;
      Write("FAILED: the path " + notice.longPath +
            " has characters outside Windows-1252 and no short (8.3) name");
    } else {
      Write("the path " + notice.longPath + " is given as " + Cp1252ToUtf8(notice.shortPath) +
            " (characters outside Windows-1252)");
    }
  }
}

void Deployment::Write(std::string_view text) {
  if (!log_) return;
  const LocalDateTime t = system_->Now();
  // Each field is zero-padded, so every stamp has the same width.
  const std::string stamp = PaddedNumber(t.year, 4) + "-" + PaddedNumber(t.month, 2) + "-" +
                            PaddedNumber(t.day, 2) + " " + PaddedNumber(t.hour, 2) + ":" +
                            PaddedNumber(t.minute, 2) + ":" + PaddedNumber(t.second, 2) + " ";
  // A message box text keeps its line breaks: each line gets its own time, later ones indented.
  std::string out;
  bool first = true;
  std::size_t start = 0;
  // "<=" gives empty text one stamped line. "a\r\nb" splits into "a", "" and "b"; the empty piece
  // between CR and LF is dropped, and "b" gets its own stamp plus two blanks.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (first || !line.empty()) {
      out += stamp;
      if (!first) out += "  ";
      out += line;
      out += "\r\n";
    }
    first = false;
    start = end + 1;
  }
  // A log that cannot be written does not stop the run; the next line is tried all the same.
  (void)log_->Write(out.data(), out.size());
}

void Deployment::Fail(std::string_view cause) {
  failed_ = true;
  Note("FAILED: " + std::string(cause));
}

std::string Deployment::Reason() const {
  if (!system_) return {};
  const PlatformError error = system_->LastError();
  // Code 0 means the system reported no error, so nothing is appended.
  if (error.code == 0) return {};
  std::string reason = " (" + std::to_string(error.code);
  if (!error.text.empty()) reason += ": " + error.text;
  return reason + ")";
}

void Deployment::NoteExitCode(int exitCode) {
  // Appended rather than concatenated: GCC 12 warns falsely about "literal" + std::string.
  std::string line = "exit code ";
  line += std::to_string(exitCode);
  Note(line);
}

void Deployment::SettleRollback() {
  if (!rollback_.Active()) return;
  if (!failed_) {
    for (const std::string& line : rollback_.Discard()) Note(line);
    return;
  }
  Note("undoing the changes of this failed run");
  const std::vector<std::string> lines = rollback_.Undo();
  bool complete = true;
  for (const std::string& line : lines) {
    Note(line);
    // Undo starts each change it could not reverse with "NOT undone"; rfind at position 0 tests
    // only that prefix.
    if (line.rfind("NOT undone", 0) == 0) complete = false;
  }
  Note(complete ? "the machine is as it was before this run"
                : "the machine is as it was before this run except for the lines NOT undone");
}

int Deployment::Finish() {
  // An inactive run writes nothing and always ends with 0.
  if (!Active()) return exit_code::kSuccess;
  // A run that neither called Complete nor failed is counted a failure, so an early normal exit
  // does not report success.
  if (!completed_ && !failed_) Fail("the run ended before it was complete");
  SettleRollback();
  int code = exit_code::kSuccess;
  if (failed_) {
    code = exit_code::kFailure;
  } else if (restartRequired_) {
    Note("a restart of the system finishes the run");
    code = exit_code::kRestartRequired;
  }
  NoteExitCode(code);
  return code;
}

void Deployment::EndNow(System& system) {
  if (!Active()) system.ExitNow(exit_code::kSuccess);
  SettleRollback();
  // Without a failure the run was ended by the user, hence 1602.
  EndNow(system, failed_ ? exit_code::kFailure : exit_code::kCancelled);
}

void Deployment::EndNow(System& system, int exitCode) {
  NoteExitCode(exitCode);
  system.ExitNow(exitCode);
  // A platform whose ExitNow came back would leave the program running without its windows.
  std::abort();
}

}  // namespace setup
