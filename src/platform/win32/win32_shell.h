// The Windows shell: special folders, shortcut files through the shell link object,
// notifications, starting programs and the beep.
#pragma once

#include "platform/shell.h"
#include "platform/win32/handed_over_path.h"

namespace setup::win32 {

class Win32Shell final : public Shell {
 public:
  // The folders handed over in another form are recorded in `notices`.
  explicit Win32Shell(PathNotices& notices) : notices_(notices) {}

  std::string SpecialFolderPath(SpecialFolder folder) override;
  bool WriteShortcut(const ShortcutRequest& shortcut) override;
  void NotifyFolderChanged(const std::string& folder) override;
  void OpenFile(const std::string& file, const std::string& directory) override;
  bool StartHidden(const std::string& commandLine) override;
  void Beep() override;

 private:
  PathNotices& notices_;
};

}  // namespace setup::win32
