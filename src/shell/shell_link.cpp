#include "shell/shell_link.h"

namespace setup {

bool CreateShellLink(Shell& shell, const std::string& target, const std::string& description,
                     const std::string& linkFile, const std::string& workingDirectory,
                     int showCommand) {
  // The link object receives the file name in a buffer of MAX_PATH wide characters. A longer
  // name does not fit; rather than hand the object a cut or undefined name (which could save
  // the shortcut somewhere else), such a shortcut is not written at all.
  if (linkFile.size() >= kMaxLinkPath) return false;
  ShortcutRequest request;
  request.target = target;
  request.description = description;
  request.linkFile = linkFile;
  request.workingDirectory = workingDirectory;
  request.showCommand = showCommand;
  // A missing shortcut is not worth stopping an installation for; the result only goes into a
  // deployment log.
  return shell.WriteShortcut(request);
}

}  // namespace setup
