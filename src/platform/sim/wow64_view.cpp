/*
 * Maps paths and HKEY_LOCAL_MACHINE\Software keys as WOW64 maps them for a 32-bit process. A
 * single prefix test yields the remainder below a matched root, and the result is rebuilt from the
 * Windows directory, a replacement folder and that remainder.
 */
#include "platform/sim/wow64_view.h"

#include <array>
#include <string_view>

#include "sys/text_case.h"

namespace setup::sim {

namespace {

// `path` lies at or below `root` (letter case aside); `rest` is what follows its backslash.
bool AtOrBelow(const std::string& path, const std::string& root, std::string& rest) {
  if (path.size() < root.size() || !SameTextNoCase(path.substr(0, root.size()), root)) {
    return false;
  }
  if (path.size() == root.size()) {
    rest.clear();
    return true;
  }
  // Without this, "System32x" would count as below "System32".
  if (path[root.size()] != '\\') return false;
  rest = path.substr(root.size() + 1);
  return true;
}

// The folders below System32 that 64-bit and 32-bit programs share, unredirected.
bool Shared(const std::string& rest) {
  constexpr std::array<std::string_view, 5> kShared = {"catroot", "catroot2", "drivers\\etc",
                                                       "LogFiles", "spool"};
  for (const std::string_view shared : kShared) {
    std::string below;
    // A rest of "drivers\etc\hosts" matches "drivers\etc", so that path stays unredirected.
    if (AtOrBelow(rest, std::string(shared), below)) return true;
  }
  return false;
}

std::string WithoutTrailingBackslash(std::string path) {
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

}  // namespace

std::string RedirectedPath(const std::string& normalized, const std::string& windowsDir) {
  const std::string windows = WithoutTrailingBackslash(windowsDir);
  std::string rest;
  const auto join = [&](const char* folder) {
    return windows + "\\" + folder + (rest.empty() ? "" : "\\" + rest);
  };
  // "C:\WINDOWS\System32\x.dll" becomes "C:\WINDOWS\SysWOW64\x.dll"; the folder itself, with an
  // empty rest, becomes "C:\WINDOWS\SysWOW64".
  if (AtOrBelow(normalized, windows + "\\System32", rest) && !Shared(rest)) return join("SysWOW64");
  if (AtOrBelow(normalized, windows + "\\Sysnative", rest)) return join("System32");
  return normalized;
}

std::string RedirectedKey(RegistryRoot root, const std::string& path) {
  if (root != RegistryRoot::kLocalMachine) return path;
  std::string rest;
  // The Software key itself stays as it is.
  if (!AtOrBelow(path, "Software", rest) || rest.empty()) return path;
  std::string below;
  if (AtOrBelow(rest, "WOW6432Node", below)) return path;
  // The first eight characters keep the caller's own spelling of "Software".
  return path.substr(0, 8) + "\\WOW6432Node\\" + rest;
}

std::string CommandInterpreter32(const std::string& windowsDir) {
  return WithoutTrailingBackslash(windowsDir) + "\\SysWOW64\\cmd.exe";
}

}  // namespace setup::sim
