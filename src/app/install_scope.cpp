/*
 * Decides whether an installation is for the running user alone or for all users, and ties that to
 * the registry root of the uninstall entry. DecideInstallScope sets PerUser or AllUsers in the
 * state. UninstallEntryRoot turns PerUser into a root, RecordUninstallEntryRoot writes it to the
 * install log, and RecordedUninstallEntryRoot reads it back.
 */
#include "app/install_scope.h"

#include "app/ini_file.h"
#include "platform/shell.h"
#include "sys/os_queries.h"
#include "sys/paths.h"
#include "sys/text_case.h"

namespace setup {

namespace {

constexpr const char* kUninstallSection = "Uninstall";
constexpr const char* kRootKey = "Root";
constexpr const char* kCurrentUser = "HKEY_CURRENT_USER";
constexpr const char* kLocalMachine = "HKEY_LOCAL_MACHINE";

}  // namespace

bool DecideInstallScope(Platform& platform, Deployment& deployment, SetupState& state) {
  System& system = platform.system;
  const bool askedForAll = deployment.options().allUsers;
  state.PerUser = IsWindowsNT(system) && !IsAdministrator(system);
  if (state.PerUser) {
    if (askedForAll) {
      deployment.Fail("/ALLUSERS needs administrator rights: " + GetCurrentUserName(system) +
                      " has none");
      return false;
    }
    deployment.Note("installation for " + GetCurrentUserName(system) +
                    " alone: the user has no administrator rights");
    return true;
  }
  const bool systemAccount = system.RunsAsLocalSystem();
  // Reached only when PerUser is false, so this function never sets both flags.
  state.AllUsers = askedForAll || systemAccount;
  if (state.AllUsers) {
    deployment.Note(std::string("program group and shortcuts for all users (") +
                    (systemAccount ? "running as the system's account" : "/ALLUSERS") + ")");
  }
  return true;
}

RegistryRoot UninstallEntryRoot(bool perUser) {
  return perUser ? RegistryRoot::kCurrentUser : RegistryRoot::kLocalMachine;
}

std::string RootName(RegistryRoot root) {
  return root == RegistryRoot::kCurrentUser ? kCurrentUser : kLocalMachine;
}

void RecordUninstallEntryRoot(FileSystem& files, const std::string& installLog, RegistryRoot root) {
  // Nothing is written for HKEY_LOCAL_MACHINE, since a log without the key already reads back as
  // that root.
  if (root != RegistryRoot::kCurrentUser) return;
  WriteIniValue(files, installLog, kUninstallSection, kRootKey, kCurrentUser);
}

RegistryRoot RecordedUninstallEntryRoot(FileSystem& files, const std::string& installLog) {
  const std::string root = ReadIniValue(files, installLog, kUninstallSection, kRootKey, "");
  // Any other value, including a missing or empty one, gives HKEY_LOCAL_MACHINE; letter case does
  // not matter.
  return SameTextNoCase(root, kCurrentUser) ? RegistryRoot::kCurrentUser
                                            : RegistryRoot::kLocalMachine;
}

std::string AllUsersProfileDir(Platform& platform) {
  const std::string desktop = platform.shell.SpecialFolderPath(SpecialFolder::kCommonDesktop);
  if (desktop.empty()) return {};
  // Trailing backslashes are then removed only while more than three characters remain, so a drive
  // root such as "C:\" keeps its backslash.
  std::string profile = ExtractFilePath(desktop);
  while (profile.size() > 3 && profile.back() == '\\') profile.pop_back();
  return profile;
}

}  // namespace setup
