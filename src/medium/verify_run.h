// One run of setup-medium verify: a fresh simulated machine of one Windows version with one kind
// of user, a quiet installation from the medium, a look at what it left against what the medium
// says, the quiet uninstaller, and a look at what stays behind.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace setup::medium {

// The users a run can be made for.
enum class VerifyUser {
  kAdministrator,  // "Benutzer1", an administrator
  kStandard,       // "Benutzer2", without administrator rights
  kForeign,        // "Çağrı", an administrator whose name Windows-1252 cannot write
};

// How serious a finding of a run is.
enum class Verdict {
  kFault,     // the installation or uninstallation went wrong, or something stays behind
  kWarning,   // it works, but touches what other programs share
  kByDesign,  // stays behind on purpose (example data the user may have changed)
};

struct VerifyFinding {
  Verdict verdict = Verdict::kFault;
  std::string what;     // "installation", "file", "folder", "registry value", "shortcut", ...
  std::string where;    // a Windows path or registry key (UTF-8), or empty
  std::string message;  // English, UTF-8
};

// What to install: a medium folder (Setup.exe beside Setup.lst), or one packed program.
struct VerifySource {
  std::filesystem::path path;
  bool packed = false;
};

struct VerifyRun {
  std::string os;  // the short name of the system ("xp", "7", ...)
  VerifyUser user = VerifyUser::kAdministrator;
  // -1: did not end (it waited for an answer); kNotRun: not started (a failed installation
  // leaves no uninstaller to run).
  static constexpr int kNotRun = -2;
  int installExit = kNotRun;
  int uninstallExit = kNotRun;
  std::string targetDir;  // where the installation went, as Windows names it
  std::vector<VerifyFinding> findings;
  double seconds = 0;

  // Installed and uninstalled with exit code 0 and no fault.
  bool Clean() const;
};

// The short names of the systems and users a verify takes unless told otherwise.
const std::vector<std::string>& DefaultVerifySystems();
const std::vector<VerifyUser>& DefaultVerifyUsers();
// "administrator", "standard", "foreign"; and back (false for an unknown name).
const char* VerifyUserName(VerifyUser user);
bool VerifyUserNamed(const std::string& name, VerifyUser& user);
// "Windows XP (German)", "Windows 10", ... for a system's short name.
std::string SystemTitle(const std::string& os);
// True for a short name of the simulated machine's systems.
bool IsVerifySystem(const std::string& os);

// Runs one combination in a machine below `scratch` (a folder of its own, which the caller
// removes). Throws std::runtime_error only when the simulated machine itself cannot be made.
VerifyRun VerifyOnce(const VerifySource& source, const std::string& os, VerifyUser user,
                     const std::filesystem::path& scratch);

}  // namespace setup::medium
