// The shell of the simulated machine: the user's special folders, real shortcut files, and
// program starts, notifications and beeps recorded in the journal. Commands started hidden are
// kept for the runner, which carries them out after the program has ended.
#pragma once

#include <string>
#include <vector>

#include "platform/shell.h"

namespace setup::sim {

class SimMachine;

// A command line started hidden, with the current directory it was started in.
struct HiddenStart {
  std::string commandLine;
  std::string currentDir;
  bool operator==(const HiddenStart&) const = default;
};

class SimShell final : public Shell {
 public:
  explicit SimShell(SimMachine& machine) : machine_(machine) {}

  // The folders the machine's description names, else those of a German XP (see
  // shell_folders.h); empty when the folder does not exist.
  std::string SpecialFolderPath(SpecialFolder folder) override;
  bool WriteShortcut(const ShortcutRequest& shortcut) override;
  void NotifyFolderChanged(const std::string& folder) override;
  void OpenFile(const std::string& file, const std::string& directory) override;
  bool StartHidden(const std::string& commandLine) override;
  void Beep() override;

  // Command lines started hidden, in order.
  const std::vector<HiddenStart>& hiddenStarts() const { return hiddenStarts_; }

 private:
  SimMachine& machine_;
  std::vector<HiddenStart> hiddenStarts_;
};

}  // namespace setup::sim
