#include "sys/write_probe.h"

#include "sys/paths.h"

namespace setup {

bool CanWriteToDirectory(FileSystem& files, const std::string& dir) {
  const std::string folder = AddBackslash(dir);
  const std::string probe = folder + "FileTest.txt";
  std::string created;
  if (files.GetAttributes(probe) == attr::kInvalid) {
    auto file = files.CreateForWrite(probe);
    // Refused: no further call, so the system's reason for the refusal stays the last error.
    if (!file) return false;
    file->Close();
    if (files.FileExists(probe)) created = probe;
  } else {
    // "FileTest.txt" belongs to someone else: probe under a fresh unique name instead of
    // emptying and deleting that file.
    created = files.CreateUniqueTempFile(folder, "FT");
    if (!created.empty() && !files.FileExists(created)) created.clear();
  }
  if (created.empty()) return false;
  // The probe must not stay behind. A file just made is often held open for a moment by
  // another program (a virus scanner looking at it), so a removal that fails is tried again.
  if (!files.RemoveFile(created)) files.RemoveFile(created);
  return true;
}

}  // namespace setup
