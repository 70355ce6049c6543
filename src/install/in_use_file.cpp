#include "install/in_use_file.h"

#include "platform/platform.h"
#include "sys/paths.h"

namespace setup {

bool ReplaceAtRestart(Installation& run, const std::string& destination,
                      const std::function<bool(const std::string&)>& write, std::string& reason) {
  FileSystem& files = run.app.platform().files;
  Deployment& deployment = run.app.deployment();
  // A read-only file is refused for its own sake, not because somebody holds it; it would be
  // replaced behind the user's back at the restart.
  const std::uint32_t attributes = files.GetAttributes(destination);
  if (attributes == attr::kInvalid || (attributes & (attr::kDirectory | attr::kReadOnly))) {
    return false;
  }
  const std::string temp = files.CreateUniqueTempFile(ExtractFilePath(destination), "new");
  if (temp.empty()) {
    reason = deployment.Reason();
    return false;
  }
  if (!write(temp)) {
    reason = deployment.Reason();
    files.RemoveFile(temp);
    return false;
  }
  if (!files.MoveAtRestart(temp, destination)) {
    reason = deployment.Reason();
    files.RemoveFile(temp);
    return false;
  }
  deployment.rollback().LeftForRestart(temp);
  deployment.RequireRestart();
  return true;
}

}  // namespace setup
