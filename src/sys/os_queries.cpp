/*
 * Turns the system's version record into a program-wide name and answers yes/no questions from it
 * and from the System interface. OsNameFromVersion gives the decisive names that HasUserAccounts
 * compares against. LoggedOsName starts from that same name and refines only its NT-family
 * "Unknown" for logs.
 */
#include "sys/os_queries.h"

#include <cstdint>

namespace setup {

std::string OsNameFromVersion(const std::optional<OsVersion>& version) {
  if (!version) return "Unknown";
  const OsVersion& v = *version;
  // Platform 1 is the family that IsWindowsNT rejects; only major version 4 is named there.
  if (v.platformId == 1) {
    if (v.major != 4) return "Unknown";
    switch (v.minor) {
      case 0:
        return "Windows 95";
      case 10:
        // The service pack text's second character decides: " A" gives "Windows 98SE", while "" or
        // " B" gives "Windows 98".
        return v.servicePack.size() > 1 && v.servicePack[1] == 'A' ? "Windows 98SE" : "Windows 98";
      case 90:
        return "Windows ME";
      default:
        return "Unknown";
    }
  }
  if (v.platformId == 2) {
    // The record's major version is a signed field; NT 3.51 and earlier count as "Windows NT".
    if (static_cast<std::int32_t>(v.major) <= 4) return kOsWindowsNt;
    // Platform 2 with 5.2 or 6.x falls through to "Unknown" here, so HasUserAccounts is false for
    // it.
    if (v.major == 5 && v.minor == 0) return kOsWindows2000;
    if (v.major == 5 && v.minor == 1) return kOsWindowsXp;
  }
  return "Unknown";
}

std::string GetOSName(System& system) { return OsNameFromVersion(system.VersionRecord()); }

std::string LoggedOsName(const std::optional<OsVersion>& version) {
  std::string name = OsNameFromVersion(version);
  // Names that are already known, and records from platform 1, return unchanged, so the log text
  // matches the decisive name wherever one exists.
  if (name != "Unknown" || !version || version->platformId != 2) return name;
  const OsVersion& v = *version;
  if (v.major == 5 && v.minor == 2) return "Windows XP x64";
  if (v.major == 6) {
    switch (v.minor) {
      case 0:
        return "Windows Vista";
      case 1:
        return "Windows 7";
      case 2:
        return "Windows 8";
      case 3:
        return "Windows 8.1";
    }
  }
  // Build 22000 and later gives "Windows 11"; for example, build 19045 gives "Windows 10".
  if (v.major == 10 && v.minor == 0) return v.build >= 22000 ? "Windows 11" : "Windows 10";
  return name;
}

bool IsWindowsNT(System& system) {
  const auto version = system.VersionRecord();
  // No record counts as not NT.
  return version && version->platformId == 2;
}

bool HasUserAccounts(const std::string& osName) {
  // Exact, case-sensitive comparison with the three constants, so "Windows 98" or "windows xp"
  // gives false.
  return osName == kOsWindowsNt || osName == kOsWindows2000 || osName == kOsWindowsXp;
}

bool IsAdministrator(System& system) {
  // Without access tokens (Windows 95 family) nobody is an administrator.
  return IsWindowsNT(system) && system.TokenHoldsAdministrators();
}

std::string GetWindowsDir(FileSystem& files) { return files.WindowsDirectory(); }

std::string GetCurrentUserName(System& system) {
  std::string name = system.LoggedOnUserName();
  return name.empty() ? "All Users" : name;
}

std::string GetLocalComputerName(System& system) { return system.NetworkComputerName(); }

}  // namespace setup
