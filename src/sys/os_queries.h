// Questions to the running system: its version name, the NT family, administrator rights, the
// Windows directory, the user's and the computer's names. Every failure gives the neutral
// answer ("Unknown", false, "All Users", the empty text).
#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/system.h"

namespace setup {

// The names callers decide on; the first three mean a system with user accounts.
inline constexpr const char* kOsWindowsNt = "Windows NT";
inline constexpr const char* kOsWindows2000 = "Windows 2000";
inline constexpr const char* kOsWindowsXp = "Windows XP";

// The name of a version record: "Windows 95", "Windows 98", "Windows 98SE", "Windows ME",
// "Windows NT", "Windows 2000", "Windows XP" or "Unknown" (also for no record).
std::string OsNameFromVersion(const std::optional<OsVersion>& version);
std::string GetOSName(System& system);
// The name that a person reading a log expects: that of OsNameFromVersion, and for the systems
// it does not know the name of their version number ("Windows 7" for 6.1, "Windows 11" for
// 10.0 from build 22000 on; a server edition shares its number with a desktop one and is named
// by that). "Unknown" only for a record this program has never seen.
std::string LoggedOsName(const std::optional<OsVersion>& version);
bool IsWindowsNT(System& system);
// True for the names of systems with user accounts (NT, 2000, XP).
bool HasUserAccounts(const std::string& osName);

bool IsAdministrator(System& system);

// The Windows directory without a trailing backslash.
std::string GetWindowsDir(FileSystem& files);

// The logged-on user's name, or "All Users" when the system reports none.
std::string GetCurrentUserName(System& system);
// The computer's network name, or the empty text.
std::string GetLocalComputerName(System& system);

}  // namespace setup
