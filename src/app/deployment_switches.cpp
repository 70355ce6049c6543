#include "app/deployment_switches.h"

#include "sys/text_case.h"

namespace setup {

namespace {

// A value as a shell may have left it: in quotes.
std::string Unquoted(std::string value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

// "C:\..." or "\\server\share\...": a target directory must not depend on where Setup was
// started from.
bool IsFullDirectoryPath(const std::string& path) {
  const bool drive = path.size() >= 3 && path[1] == ':' && path[2] == '\\' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  return drive || (path.size() > 2 && path.rfind("\\\\", 0) == 0);
}

// The value of "/NAME=value" when `upper` starts with "/NAME"; nothing when it does not start
// so. A switch without "=" or with an empty value gives an empty text.
std::optional<std::string> ValueOf(const std::string& argument, const std::string& upper,
                                   const std::string& name) {
  if (upper.rfind(name, 0) != 0) return std::nullopt;
  if (upper.size() <= name.size() + 1 || upper[name.size()] != '=') return std::string();
  return Unquoted(argument.substr(name.size() + 1));
}

}  // namespace

DeploymentSwitches ParseDeploymentSwitches(const std::vector<std::string>& arguments,
                                           bool installer) {
  DeploymentSwitches result;
  DeploymentOptions& o = result.options;
  std::string unknown;
  const auto problem = [&result](const std::string& text) {
    if (result.error.empty()) result.error = text;
  };

  for (const std::string& argument : arguments) {
    const std::string upper = UpperAscii(argument);
    if (upper == "/QUIET") {
      result.named = true;
      if (o.quiet) problem("switch given twice: " + argument);
      o.quiet = true;
    } else if (upper == "/PURGE" && !installer) {
      result.named = true;
      if (o.purge) problem("switch given twice: " + argument);
      o.purge = true;
    } else if (const auto log = ValueOf(argument, upper, "/LOG")) {
      result.named = true;
      if (log->empty()) problem("switch without a path: " + argument);
      if (o.logPath) problem("switch given twice: " + argument);
      o.logPath = *log;
    } else if (const auto dir = installer ? ValueOf(argument, upper, "/DIR") : std::nullopt) {
      result.named = true;
      if (!IsFullDirectoryPath(*dir)) problem("not a full directory path: " + argument);
      if (o.targetDir) problem("switch given twice: " + argument);
      o.targetDir = *dir;
    } else if (upper != "/S" && unknown.empty()) {
      unknown = argument;
    }
  }

  if (!result.named) return {};
  if (!unknown.empty()) problem("unknown switch: " + unknown);
  return result;
}

}  // namespace setup
