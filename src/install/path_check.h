// The check of the target directory typed on the wizard's "Path" page: no drive root, existing
// or created, and writable by the current user. A failure proposes a directory inside the
// user's own profile.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/setup_state.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/system.h"
#include "sys/deployment.h"
#include "ui/application.h"
#include "ui/buttons.h"
#include "ui/form.h"
#include "ui/text_controls.h"

namespace setup {

// The proposal for a candidate that cannot be written: <profiles>\<user>\<last component of the
// candidate>. The last component is what follows its last backslash or colon, at most 255
// characters, empty when the candidate ends with a backslash; so the proposal for a proposal is
// the proposal itself.
std::string FallbackTargetDir(const std::string& profilesDir, const std::string& userName,
                              const std::string& candidate);

// The folder that holds the programs a user installs for himself, from Vista on: "Programs" in
// his local application data ("C:\Users\<user>\AppData\Local\Programs"), where Windows and
// the installers it knows put them. The proposal for a candidate that cannot be written lies
// there (named by the candidate's last component) instead of in the profile itself. Empty on
// older systems and when the shell names no such data folder.
std::string UserProgramsFolder(Platform& platform);

// What MakeDirectoryPath did.
struct MadeDirectories {
  std::vector<std::string> created;  // full paths of the folders it made, outermost first
  std::string reason;  // why the last folder it could not make was refused (Deployment::Reason)
};

// The names the installation writes into the target directory: the installed names of the
// "Setup.lst" [programfiles] entries, the uninstaller and the installation log. Empty when
// the list cannot be read; then the copying run finds out.
std::vector<std::string> InstalledNames(FileSystem& files, const std::string& sourceDir);

// The length of the longest path among `names` inside `targetDir`; at least that of the
// directory itself with its closing backslash.
std::size_t LongestInstalledPath(const std::string& targetDir,
                                 const std::vector<std::string>& names);

// Creates `path` with every missing parent; a trailing backslash is ignored. False when the
// directory does not exist afterwards. Each folder made is added to `made`; the reason of the
// first refusal is taken right after the refused call, before anything else can replace it.
bool MakeDirectoryPath(FileSystem& files, const std::string& path, MadeDirectories& made,
                       const Deployment& deployment);

// The warning for a candidate that could not be created or written; `withAdminHint` adds the
// advice to log on as an administrator.
std::string NotWritableText(const std::string& candidate, bool withAdminHint);

// Checks the text of `pathField`, creating the directory when it is missing (after asking, when
// `makePath` is not checked). True when it passed and the installation may begin; otherwise the
// user has been told why (or declined the creation), and the field may hold a proposal.
// In an unattended run a candidate that cannot be written is silently replaced by the proposal
// first. A candidate in which an installed file's path would be longer than kLongestSystemPath
// (which Windows and every other program need to reach it) is
// neither created nor used: it fails as a directory that cannot be written. `wizard` owns the
// questions.
bool CheckTargetPath(ui::Application& app, const SetupState& state, ui::Form& wizard,
                     ui::Edit& pathField, const ui::CheckBox& makePath);

}  // namespace setup
