// The Windows shell: special folders of the running user, shortcut files, notifications,
// starting programs and the beep. Texts are CP1252.
#pragma once

#include <string>

namespace setup {

// The special folders the program puts shortcuts into, the running user's profile folder that
// tells where they lie inside a profile, and the folder whose "Programs" holds the programs a
// user installs for himself from Vista on (the CSIDL numbers of Windows).
enum class SpecialFolder {
  kDesktop = 0,             // the user's desktop
  kPrograms = 2,            // the programs folder of the user's start menu
  kStartMenu = 11,          // the user's start menu
  kCommonStartMenu = 0x16,  // the start menu that every user sees
  kCommonPrograms = 0x17,   // its programs folder
  kCommonDesktop = 0x19,    // the desktop folder that every user sees
  kLocalAppData = 0x1c,     // the user's application data that stays on this computer
  kProfile = 0x28,          // the running user's profile folder
};

// The properties of one shortcut file.
struct ShortcutRequest {
  std::string target;            // full path of the file the shortcut starts
  std::string description;       // the shortcut's comment
  std::string linkFile;          // full path of the shortcut file to write
  std::string workingDirectory;  // start directory of the started program
  int showCommand = 5;           // window state for the started program (5: SW_SHOW)
};

class Shell {
 public:
  Shell() = default;
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;
  virtual ~Shell() = default;

  // The path of a special folder of the running user (or of all users); empty when the system
  // has none.
  virtual std::string SpecialFolderPath(SpecialFolder folder) = 0;
  // Writes a shortcut file through the shell's link object; false when no file was written
  // (missing folder, no right to write there, a name too long for the system).
  virtual bool WriteShortcut(const ShortcutRequest& shortcut) = 0;
  // Tells the shell that the content of `folder` changed; returns after delivery.
  virtual void NotifyFolderChanged(const std::string& folder) = 0;
  // Opens `file` with its registered handler, in `directory`; the result is not reported.
  virtual void OpenFile(const std::string& file, const std::string& directory) = 0;
  // Starts a command line in a hidden window (a batch file); false when it could not start.
  virtual bool StartHidden(const std::string& commandLine) = 0;
  // The simple beep.
  virtual void Beep() = 0;
};

}  // namespace setup
