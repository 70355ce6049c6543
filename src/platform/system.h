// The running system: version, accounts, time, the program's own path and arguments, the
// message queue and ending the process. Texts are CP1252.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace setup {

// The fields of the Windows version record that the program decides on.
struct OsVersion {
  std::uint32_t platformId = 0;  // 1: Windows 95 family, 2: NT family
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t build = 0;
  std::string servicePack;  // szCSDVersion, e.g. " A" on Windows 98 SE or "Service Pack 2"
};

enum class Key { kShift, kControl };

// Why the last failed call of the platform failed, as the system reports it (GetLastError and
// its text). Code 0 when the system gave no reason.
struct PlatformError {
  std::uint32_t code = 0;
  std::string text;
};

// A path the system handed over (the program's own path, the temporary directory, a shell
// folder, a full path against the current directory) whose name CP1252 cannot write, as a user
// named "Çağrı" has in his profile folder; or a path the program cannot use at all because it
// is longer than Windows allows a path (kLongestSystemPath).
struct PathNotice {
  std::string longPath;   // the path as the system has it, in UTF-8
  std::string shortPath;  // its short (8.3) form, given instead; empty when it has none
  bool tooLong = false;   // not given: longer than kLongestSystemPath
};

// The longest path Windows handles without the "\\?\" prefix: MAX_PATH (260) less the
// terminator. A folder that a query hands over must leave room for a file inside it, and the
// queries of the shell folders fill a buffer of MAX_PATH, which a longer path would fill
// completely (or not fit): such a folder is handed over only when it is shorter.
inline constexpr std::size_t kLongestSystemPath = 259;
inline constexpr std::size_t kLongestShellFolder = kLongestSystemPath - 1;

// The local date and time, to the second.
struct LocalDateTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class System {
 public:
  System() = default;
  System(const System&) = delete;
  System& operator=(const System&) = delete;
  virtual ~System() = default;

  // The version record, or nothing when the system does not give one.
  virtual std::optional<OsVersion> VersionRecord() = 0;
  // The name of the logged-on user; empty when the system reports no name. A name that CP1252
  // cannot write is given as the name of the user's profile folder as a listing shows it (its
  // short name), so that it still finds and names that folder among the profiles.
  virtual std::string LoggedOnUserName() = 0;
  // The computer's network name; empty on failure.
  virtual std::string NetworkComputerName() = 0;
  // True when the caller's access token holds the built-in Administrators group
  // (S-1-5-32-544), whatever its attribute flags; false on every failure and on systems
  // without access tokens.
  virtual bool TokenHoldsAdministrators() = 0;
  // True when the process runs as the operating system's own account, LocalSystem (S-1-5-18),
  // as software-distribution tools and start-up scripts run it; false on every failure and on
  // systems without access tokens.
  virtual bool RunsAsLocalSystem() = 0;
  // Milliseconds since the system started, wrapping at 32 bits.
  virtual std::uint32_t TickCount() = 0;
  // The full path of the running program.
  virtual std::string ProgramPath() = 0;
  // `cp1252` in the code page in which the command interpreter reads batch files (the OEM code
  // page: 850 on a German system, 437 on an American one); nothing when the text holds a
  // character that code page lacks or a NUL.
  virtual std::optional<std::string> ToOemCodePage(const std::string& cp1252) = 0;
  // The command-line arguments after the program name.
  virtual std::vector<std::string> Arguments() = 0;
  // True when `key` is held down right now.
  virtual bool KeyDown(Key key) = 0;
  // Handles every window message that is waiting; returns at once when there is none.
  virtual void ProcessMessages() = 0;
  // Blocks until a window message arrives or `timeoutMs` milliseconds have passed.
  virtual void WaitForMessage(std::uint32_t timeoutMs) = 0;
  // The reason of the last failed call of any platform interface (files, registry, shell);
  // code 0 when none is known. Ask right after the failure: later calls may replace it.
  virtual PlatformError LastError() = 0;
  // The local date and time now.
  virtual LocalDateTime Now() = 0;
  // The paths handed over since the last call whose names CP1252 cannot write, each once: they
  // were given in their short form, or, where they have none, not at all (the query returned
  // its failure result). Empty on a system where every path fits.
  virtual std::vector<PathNotice> TakePathNotices() = 0;
  // Takes the system-wide named mutex `name` for the rest of the process; false when another
  // process holds it already (or it cannot be made).
  virtual bool ClaimNamedMutex(const std::string& name) = 0;
  // Ends the process at once with `exitCode`, closing no window and undoing nothing.
  [[noreturn]] virtual void ExitNow(int exitCode) = 0;
};

}  // namespace setup
