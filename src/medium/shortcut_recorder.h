// The shell of a machine with a memory of the shortcuts a program asked it for, so that a verify
// can tell the program's shortcuts from other files and see where each one points.
#pragma once

#include <string>
#include <vector>

#include "platform/shell.h"

namespace setup::medium {

class ShortcutRecorder final : public Shell {
 public:
  explicit ShortcutRecorder(Shell& shell) : shell_(shell) {}

  // The shortcuts written, in order.
  const std::vector<ShortcutRequest>& shortcuts() const { return shortcuts_; }

  std::string SpecialFolderPath(SpecialFolder folder) override {
    return shell_.SpecialFolderPath(folder);
  }
  bool WriteShortcut(const ShortcutRequest& shortcut) override {
    const bool written = shell_.WriteShortcut(shortcut);
    if (written) shortcuts_.push_back(shortcut);
    return written;
  }
  void NotifyFolderChanged(const std::string& folder) override {
    shell_.NotifyFolderChanged(folder);
  }
  void OpenFile(const std::string& file, const std::string& directory) override {
    shell_.OpenFile(file, directory);
  }
  bool StartHidden(const std::string& commandLine) override {
    return shell_.StartHidden(commandLine);
  }
  void Beep() override { shell_.Beep(); }

 private:
  Shell& shell_;
  std::vector<ShortcutRequest> shortcuts_;
};

}  // namespace setup::medium
