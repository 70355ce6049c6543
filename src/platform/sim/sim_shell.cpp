#include "platform/sim/sim_shell.h"

#include "platform/sim/shell_folders.h"
#include "platform/sim/shortcut_file.h"
#include "platform/sim/sim_machine.h"
#include "sys/paths.h"

namespace setup::sim {

namespace {
// Windows' limit for a path handed to the shell link object, terminator included.
constexpr std::size_t kMaxPath = 260;

// The shell takes C strings; the Windows backend refuses a text with a NUL inside instead of
// passing on the part before it, and so does the simulated shell.
bool HasNul(const std::string& text) { return text.find('\0') != std::string::npos; }
}  // namespace

std::string SimShell::SpecialFolderPath(SpecialFolder folder) {
  const std::string held = ShellFolderPath(machine_.description(), folder);
  if (held.empty()) return {};
  const auto path = machine_.HandOver(held, kLongestShellFolder);
  if (!path) return {};
  return machine_.platform().files.DirectoryExists(*path) ? *path : std::string();
}

bool SimShell::WriteShortcut(const ShortcutRequest& shortcut) {
  if (shortcut.linkFile.size() >= kMaxPath) return false;
  if (HasNul(shortcut.target) || HasNul(shortcut.description) ||
      HasNul(shortcut.workingDirectory) || HasNul(shortcut.linkFile)) {
    return false;
  }
  FileSystem& files = machine_.platform().files;
  auto file = files.CreateForWrite(shortcut.linkFile);
  if (!file) return false;
  const std::string bytes = BuildShortcutFile(shortcut);
  const bool ok = file->Write(bytes.data(), bytes.size()) && file->Close();
  if (!ok) files.RemoveFile(shortcut.linkFile);
  return ok;
}

void SimShell::NotifyFolderChanged(const std::string& folder) {
  if (HasNul(folder)) return;
  machine_.journal().Record("shell notify " + folder);
}

void SimShell::OpenFile(const std::string& file, const std::string& directory) {
  if (HasNul(file) || HasNul(directory)) return;
  machine_.journal().Record("shell open " + file + " in " + directory);
}

bool SimShell::StartHidden(const std::string& commandLine) {
  if (HasNul(commandLine)) return false;
  machine_.journal().Record("shell start hidden " + commandLine);
  hiddenStarts_.push_back({commandLine, machine_.currentDir});
  return true;
}

void SimShell::Beep() { machine_.journal().Record("shell beep"); }

}  // namespace setup::sim
