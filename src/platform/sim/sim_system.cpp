/*
 * Answers the program's system queries from the simulated machine's description and its tick
 * counter. Time moves only when WaitForMessage advances the tick, so Now, TickCount and message
 * delivery all follow that one counter. Named mutexes are exclusive flock locks on files in the
 * machine folder, and their descriptors stay open until the SimSystem is destroyed. Paths pass
 * through the machine's HandOver, and any notes it makes are collected through TakePathNotices.
 */
#include "platform/sim/sim_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "platform/sim/oem_code_page.h"
#include "platform/sim/shell_folders.h"
#include "platform/sim/short_names.h"
#include "platform/sim/sim_machine.h"
#include "sys/cp1252.h"
#include "sys/text_case.h"

namespace setup::sim {

SimSystem::~SimSystem() {
  // Closing a descriptor releases its flock, so every claimed mutex is held until this point.
  for (int fd : heldMutexes_) ::close(fd);
}

PlatformError SimSystem::LastError() { return machine_.lastError; }

LocalDateTime SimSystem::Now() {
  using namespace std::chrono;
  // Example: tick 90061000 gives 90061 seconds, which is one day plus 3661 seconds, so 01:01:01 on
  // the day after the start day.
  const std::uint32_t seconds = machine_.tick / 1000;
  const year_month_day date{sys_days{year{2026} / January / 1} + days{seconds / 86400}};
  const std::uint32_t inDay = seconds % 86400;
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(inDay / 3600),
          static_cast<int>(inDay / 60 % 60),
          static_cast<int>(inDay % 60)};
}

bool SimSystem::ClaimNamedMutex(const std::string& name) {
  std::string file = "mutex-";
  // The name is hex-encoded byte by byte so any name becomes a plain file name; "AB" becomes
  // mutex-4142.
  for (unsigned char c : name) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", c);
    file += hex;
  }
  // O_CLOEXEC keeps the lock out of started child processes.
  const int fd = ::open((machine_.dir() / file).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // LOCK_NB makes a lock held by another process fail at once instead of waiting; the mutex is
  // then reported as not claimed.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  heldMutexes_.push_back(fd);
  return true;
}

std::optional<OsVersion> SimSystem::VersionRecord() {
  const OsVersion& v = machine_.description().version;
  // A platformId of 0 in the description means no version record.
  if (v.platformId == 0) return std::nullopt;
  return v;
}

std::string SimSystem::LoggedOnUserName() {
  const std::string& name = machine_.description().userName;
  if (FitsCp1252(name)) return Utf8ToCp1252(name);
  // As the Windows backend: the short name of the user's profile folder when that folder bears
  // the user's name (alone or with a dot and a suffix), which is how the profile list shows it.
  const std::string profile = ShellFolderPath(machine_.description(), SpecialFolder::kProfile);
  // If the profile path has no backslash, npos + 1 wraps to 0 and the whole path is taken as the
  // folder name.
  const std::string folder = profile.substr(profile.find_last_of('\\') + 1);
  // Example: name "Ann" matches folder "ANN" or "Ann.PC", but not "Anna". Case is compared for
  // ASCII letters only.
  const bool named = folder.size() >= name.size() &&
                     UpperAscii(folder.substr(0, name.size())) == UpperAscii(name) &&
                     (folder.size() == name.size() || folder[name.size()] == '.');
  if (named) {
    if (const auto given = machine_.HandOver(profile, kLongestShellFolder))
      return given->substr(given->rfind('\\') + 1);
  }
  return Utf8ToCp1252(name);
}

std::string SimSystem::NetworkComputerName() { return machine_.description().computerName; }

bool SimSystem::TokenHoldsAdministrators() {
  // Only the NT family has access tokens.
  return machine_.description().version.platformId == 2 && machine_.description().administrator;
}

bool SimSystem::RunsAsLocalSystem() {
  return machine_.description().version.platformId == 2 && machine_.description().localSystem;
}

std::uint32_t SimSystem::TickCount() { return machine_.tick; }

std::string SimSystem::ProgramPath() {
  // If HandOver cannot give the path, the result is empty.
  const auto path = machine_.HandOver(machine_.description().programPath);
  return path ? machine_.paths().Normalize(*path, machine_.currentDir) : std::string();
}

std::vector<PathNotice> SimSystem::TakePathNotices() { return machine_.TakePathNotices(); }

std::optional<std::string> SimSystem::ToOemCodePage(const std::string& cp1252) {
  // Text with a NUL inside is refused rather than cut at the NUL.
  if (cp1252.find('\0') != std::string::npos) return std::nullopt;
  return Cp1252ToOem(cp1252, machine_.description().oemCodePage);
}

std::vector<std::string> SimSystem::Arguments() { return machine_.description().arguments; }

bool SimSystem::KeyDown(Key key) {
  // Any key other than kShift reports the description's control flag.
  return key == Key::kShift ? machine_.description().shiftHeld : machine_.description().controlHeld;
}

void SimSystem::ProcessMessages() {
  if (machine_.messages) machine_.messages->DeliverDue(machine_.tick);
}

void SimSystem::WaitForMessage(std::uint32_t timeoutMs) {
  std::uint32_t step = timeoutMs;
  if (machine_.messages) {
    if (const auto due = machine_.messages->NextDue()) {
      // Taking the difference as signed stays right when the tick counter wraps past 2^32.
      // Example: tick 1000, message due at 1300, timeout 500 gives step 300.
      const auto until = static_cast<std::int32_t>(*due - machine_.tick);
      // A message already due returns without advancing time, so the next ProcessMessages delivers
      // it.
      if (until <= 0) return;  // a message is waiting already
      if (static_cast<std::uint32_t>(until) < step) step = static_cast<std::uint32_t>(until);
    }
  }
  machine_.tick += step;
}

// Throwing lets the runner unwind the program and read the exit code.
void SimSystem::ExitNow(int exitCode) { throw ProcessExit{exitCode}; }

}  // namespace setup::sim
