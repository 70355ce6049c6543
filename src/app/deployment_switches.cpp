/*
 * Compares an upper-cased copy of each word against the switch names and takes values from the
 * original word. Every mistake goes through one reporting lambda, which keeps only the first.
 * After the loop, a stray word counts as an error only if a deployment switch was named. Any error
 * gets the list of known switches appended to its message.
 */
#include "app/deployment_switches.h"

#include "sys/cp1252.h"
#include "sys/text_case.h"

namespace setup {

namespace {

// A value as a shell may have left it: in quotes.
std::string Unquoted(std::string value) {
  // Both ends must be quotes, so a lone `"` stays as it is and `""` becomes empty.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

// "C:\..." or "\\server\share\...": a target directory must not depend on where Setup was
// started from.
bool IsFullDirectoryPath(const std::string& path) {
  // "C:\" passes; "C:foo" and "1:\x" do not. A UNC path needs two leading backslashes and at least
  // one more character.
  const bool drive = path.size() >= 3 && path[1] == ':' && path[2] == '\\' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  return drive || (path.size() > 2 && path.rfind("\\\\", 0) == 0);
}

// The value of "/NAME=value" when `upper` starts with "/NAME"; nothing when it does not start
// so. A switch without "=" or with an empty value gives an empty text.
std::optional<std::string> ValueOf(const std::string& argument, const std::string& upper,
                                   const std::string& name) {
  if (upper.rfind(name, 0) != 0) return std::nullopt;
  // "/LOG", "/LOG=" and any longer word not followed by "=" (such as "/LOGS") give empty text.
  // Otherwise the value keeps its case: "/log=C:\Temp" gives "C:\Temp".
  if (upper.size() <= name.size() + 1 || upper[name.size()] != '=') return std::string();
  return Unquoted(argument.substr(name.size() + 1));
}

}  // namespace

DeploymentSwitches ParseDeploymentSwitches(const std::vector<std::string>& arguments,
                                           bool installer) {
  DeploymentSwitches result;
  DeploymentOptions& o = result.options;
  std::string unknownWord;
  // The first mistake is the one reported: the log's line and the box's German text.
  const auto problem = [&result](const std::string& what, const std::string& german,
                                 const std::string& argument) {
    // Later problems return here, but the loop goes on, so the options are still set.
    if (!result.error.empty()) return;
    result.error = what + ": " + argument;
    result.message = german + ": " + argument;
  };
  const auto twice = [&problem](const std::string& argument) {
    problem("switch given twice", "Schalter doppelt angegeben"_cp, argument);
  };

  for (const std::string& argument : arguments) {
    const std::string upper = UpperAscii(argument);
    if (upper == "/QUIET") {
      result.named = true;
      if (o.quiet) twice(argument);
      o.quiet = true;
    } else if (upper == "/PASSIVE") {
      result.named = true;
      if (o.passive) twice(argument);
      o.passive = true;
    } else if (upper == "/ALLUSERS" && installer) {
      result.named = true;
      if (o.allUsers) twice(argument);
      o.allUsers = true;
    } else if (upper == "/PURGE" && !installer) {
      result.named = true;
      if (o.purge) twice(argument);
      o.purge = true;
    } else if (const auto log = ValueOf(argument, upper, "/LOG")) {
      result.named = true;
      if (log->empty()) problem("switch without a path", "Schalter ohne Pfad"_cp, argument);
      if (o.logPath) twice(argument);
      o.logPath = *log;
    } else if (const auto dir = installer ? ValueOf(argument, upper, "/DIR") : std::nullopt) {
      result.named = true;
      // "/DIR=Prog" is reported but still stored as targetDir.
      if (!IsFullDirectoryPath(*dir)) {
        problem("not a full directory path", "Kein vollständiger Verzeichnispfad"_cp, argument);
      }
      if (o.targetDir) twice(argument);
      o.targetDir = *dir;
    } else if (upper == "/S") {
    } else if (!argument.empty() && argument.front() == '/') {
      problem("unknown switch", "Unbekannter Schalter"_cp, argument);
    } else if (unknownWord.empty()) {
      // Only the first plain word is kept. "/S" matched the empty branch above, so it is neither a
      // problem nor a named switch.
      unknownWord = argument;
    }
  }

  // A plain word alone is left to the caller's reading; beside a deployment switch it is an error.
  if (result.named && !unknownWord.empty()) {
    problem("unknown switch", "Unbekannter Schalter"_cp, unknownWord);
  }
  if (!result.error.empty()) {
    result.message +=
        installer
            ? std::string(
                  "\r\rSetup kennt die Schalter /s, /QUIET, /PASSIVE, /ALLUSERS, /LOG=Pfad und "
                  "/DIR=Pfad."_cp)
            : std::string(
                  "\r\rDas Deinstallationsprogramm kennt die Schalter /QUIET, /PASSIVE, "
                  "/LOG=Pfad und /PURGE."_cp);
  }
  if (!result.named) result.options = {};
  return result;
}

}  // namespace setup
