#include "app/handed_over_paths.h"

#include "platform/platform.h"
#include "platform/shell.h"
#include "sys/cp1252.h"
#include "ui/message_dialogs.h"

namespace setup {

namespace {

constexpr SpecialFolder kFolders[] = {
    SpecialFolder::kProfile,        SpecialFolder::kDesktop,       SpecialFolder::kStartMenu,
    SpecialFolder::kPrograms,       SpecialFolder::kCommonDesktop, SpecialFolder::kCommonStartMenu,
    SpecialFolder::kCommonPrograms,
};

}  // namespace

bool CheckHandedOverPaths(ui::Application& app) {
  Platform& platform = app.platform();
  // The answers do not matter here, only what the system reports about them.
  (void)platform.system.ProgramPath();
  (void)platform.system.LoggedOnUserName();
  (void)platform.files.TempDirectory();
  (void)platform.files.WindowsDirectory();
  (void)platform.files.FullPath(".");
  for (const SpecialFolder folder : kFolders) (void)platform.shell.SpecialFolderPath(folder);

  const std::vector<PathNotice> notices = platform.system.TakePathNotices();
  app.deployment().NotePaths(notices);
  for (const PathNotice& notice : notices) {
    if (!notice.shortPath.empty()) continue;
    if (notice.tooLong) {
      ui::ShowMessage(app, "Der Pfad\n" + Utf8ToCp1252(notice.longPath) + "\n" +
                               std::string("ist länger als die "_cp) +
                               std::to_string(kLongestSystemPath) +
                               " Zeichen, die Windows erlaubt. Setup kann so nicht fortfahren.");
      return false;
    }
    // The box can show only Windows-1252; the characters it lacks appear as "?", and the text
    // says so. The deployment log has the path as it is.
    std::string text = "Der Pfad\n" + Utf8ToCp1252(notice.longPath) + "\n";
    text +=
        "enthält Zeichen, die Setup nicht verarbeiten kann (hier als ? gezeigt), und hat "
        "keinen kurzen Namen (8.3). Setup kann so nicht fortfahren."_cp;
    ui::ShowMessage(app, text);
    return false;
  }
  return true;
}

}  // namespace setup
