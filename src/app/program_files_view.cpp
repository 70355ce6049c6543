#include "app/program_files_view.h"

#include <optional>
#include <string_view>

#include "sys/paths.h"
#include "sys/registry_text.h"
#include "sys/setup_error.h"
#include "sys/text_case.h"

namespace setup {

namespace {

// The key in which Windows names its program-files folders. A 32-bit program reads it through
// the registry's 32-bit view, where ProgramFilesDir is the folder of the 32-bit programs.
constexpr const char* kCurrentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";

// The part of `path` after `root` and its backslash; nothing when `path` does not lie below
// `root` (letter case aside, as Windows compares paths).
std::optional<std::string> Below(const std::string& path, std::string root) {
  while (!root.empty() && root.back() == '\\') root.pop_back();
  if (root.empty() || path.size() <= root.size() + 1 || path[root.size()] != '\\') {
    return std::nullopt;
  }
  if (!SameTextNoCase(path.substr(0, root.size()), root)) return std::nullopt;
  return path.substr(root.size() + 1);
}

// Stripped of a trailing " (x86)": the folder of the 64-bit programs beside that of the 32-bit
// ones, as Windows names the pair ("C:\Programme (x86)" beside "C:\Programme" on XP x64).
std::string WithoutX86(const std::string& folder) {
  constexpr std::string_view kX86 = " (x86)";
  if (folder.size() > kX86.size() && folder.ends_with(kX86)) {
    return folder.substr(0, folder.size() - kX86.size());
  }
  return {};
}

}  // namespace

std::string InProgramFilesOfThisView(Registry& registry, const std::string& defaultPath) {
  const std::unique_ptr<RegistryKey> key =
      registry.OpenKey(RegistryRoot::kLocalMachine, kCurrentVersion, /*create=*/false);
  if (!key) return defaultPath;
  std::string ours, x86, native;
  try {
    ours = ReadRegistryText(*key, "ProgramFilesDir");
    // Only 64-bit Windows has a folder of its own for the 32-bit programs; a 32-bit program
    // sees it as its ProgramFilesDir as well, a 64-bit one sees its own folder there.
    x86 = ReadRegistryText(*key, "ProgramFilesDir (x86)");
    native = ReadRegistryText(*key, "ProgramW6432Dir");  // from Windows 7 on
  } catch (const SetupError&) {
    return defaultPath;  // a value of another type names no folder
  }
  if (x86.empty() || (!ours.empty() && !SameTextNoCase(ours, x86))) return defaultPath;
  if (Below(defaultPath, x86)) return defaultPath;

  // The folder of the 64-bit programs by its path, and by the names a medium made for any
  // Windows uses: the German "Programme" (on German Windows from Vista on a link to "Program
  // Files") and the English name, on the drive of the program folders.
  const std::string drive = x86.size() >= 2 && x86[1] == ':' ? x86.substr(0, 2) : "C:";
  for (const std::string& root :
       {native, WithoutX86(x86), drive + "\\Programme", drive + "\\Program Files"}) {
    if (root.empty()) continue;
    if (const auto rest = Below(defaultPath, root)) return AddBackslash(x86) + *rest;
  }
  return defaultPath;
}

}  // namespace setup
