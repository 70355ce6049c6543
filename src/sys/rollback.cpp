#include "sys/rollback.h"

#include "sys/paths.h"
#include "sys/text_case.h"

namespace setup {

namespace {

std::string RootName(RegistryRoot root) {
  return root == RegistryRoot::kCurrentUser ? "HKEY_CURRENT_USER\\" : "HKEY_LOCAL_MACHINE\\";
}

}  // namespace

bool Rollback::Recorded(const std::string& path) const {
  return recorded_.count(UpperCp1252(path)) > 0;
}

std::string Rollback::FolderKey(const std::string& folder) {
  std::string key = UpperCp1252(folder);
  while (!key.empty() && key.back() == '\\') key.pop_back();
  return key;
}

bool Rollback::BeforeWrite(const std::string& path) {
  if (!Active() || Recorded(path)) return true;
  // A folder this run created held nothing before it, so nothing in it needs keeping aside.
  // Not asking saves a look-up per installed file that, for a name not there yet, lists the
  // whole folder under Wine: the square of the number of files.
  if (createdFolders_.count(FolderKey(ExtractFilePath(path))) > 0) {
    changes_.push_back({Kind::kCreatedFile, path, {}});
    recorded_.insert(UpperCp1252(path));
    return true;
  }
  FileSystem& files = *files_;
  const std::uint32_t attributes = files.GetAttributes(path);
  if (attributes == attr::kInvalid) {
    changes_.push_back({Kind::kCreatedFile, path, {}});
  } else if (attributes & attr::kDirectory) {
    // Nothing can be written there; the write fails and reports it.
    return true;
  } else {
    // Copied, not moved: the file stays in place for as long as the run may still fail before
    // it is replaced, and one that a running program holds cannot be moved anyway.
    const std::string saved = files.CreateUniqueTempFile(ExtractFilePath(path), "bak");
    if (saved.empty()) return false;
    // The copy takes the file's attributes; a read-only copy could not be removed at the end.
    if (!files.CopyFileTo(path, saved, false) ||
        ((attributes & attr::kReadOnly) &&
         !files.SetAttributes(saved, attributes & ~attr::kReadOnly))) {
      files.RemoveFile(saved);
      return false;
    }
    changes_.push_back({Kind::kReplacedFile, path, saved});
    changes_.back().attributes = attributes;
  }
  recorded_.insert(UpperCp1252(path));
  return true;
}

void Rollback::Forget(const std::string& path) {
  if (!Active() || !Recorded(path)) return;
  for (auto it = changes_.begin(); it != changes_.end(); ++it) {
    if ((it->kind == Kind::kReplacedFile || it->kind == Kind::kCreatedFile) &&
        SameTextNoCase(it->path, path)) {
      if (it->kind == Kind::kReplacedFile) files_->RemoveFile(it->saved);
      changes_.erase(it);
      break;
    }
  }
  recorded_.erase(UpperCp1252(path));
}

void Rollback::CreatedFolder(const std::string& path) {
  if (!Active()) return;
  changes_.push_back({Kind::kCreatedFolder, path, {}});
  createdFolders_.insert(FolderKey(path));
}

void Rollback::LeftForRestart(const std::string& temp) {
  if (Active()) changes_.push_back({Kind::kRestartFile, temp, {}});
}

void Rollback::CreatedKey(RegistryRoot root, const std::string& path) {
  if (Active()) changes_.push_back({Kind::kCreatedKey, path, {}, root});
}

void Rollback::ChangedValue(RegistryRoot root, const std::string& path, const std::string& name,
                            const std::optional<RegistryValue>& before) {
  if (Active()) changes_.push_back({Kind::kChangedValue, path, name, root, before});
}

bool Rollback::RemoveFolderAtEnd(const std::string& path) {
  if (!Active()) return false;
  changes_.push_back({Kind::kEmptiedFolder, path, {}});
  return true;
}

std::vector<std::string> Rollback::Discard() {
  std::vector<std::string> lines;
  if (!Active()) return lines;
  FileSystem& files = *files_;
  for (const Change& change : changes_) {
    if (change.kind == Kind::kReplacedFile && !files.RemoveFile(change.saved)) {
      lines.push_back("the copy kept aside of " + change.path + " stays: " + change.saved);
    }
  }
  // After the copies: they may lie in the folders. Only an empty folder goes, in the order
  // given (the innermost first).
  for (const Change& change : changes_) {
    if (change.kind == Kind::kEmptiedFolder && files.RemoveDir(change.path)) {
      lines.push_back("removed the emptied folder " + change.path);
    }
  }
  changes_.clear();
  recorded_.clear();
  return lines;
}

std::vector<std::string> Rollback::Undo() {
  std::vector<std::string> lines;
  if (!Active()) return lines;
  FileSystem& files = *files_;
  Registry& registry = *registry_;
  for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) {
    const Change& change = *it;
    switch (change.kind) {
      case Kind::kCreatedFile:
        // A file the run meant to create but never did is simply not there.
        if (files.RemoveFile(change.path)) {
          lines.push_back("undone: removed " + change.path + ", which this run created");
        } else if (files.GetAttributes(change.path) != attr::kInvalid) {
          lines.push_back("NOT undone: " + change.path + " could not be removed");
        }
        break;
      case Kind::kReplacedFile:
        if (files.MoveFileTo(change.saved, change.path, true)) {
          if (change.attributes & attr::kReadOnly)
            files.SetAttributes(change.path, change.attributes);
          lines.push_back("undone: restored " + change.path + " as it was before this run");
        } else {
          lines.push_back("NOT undone: " + change.path +
                          " could not be restored; the earlier "
                          "file is kept as " +
                          change.saved);
        }
        break;
      case Kind::kRestartFile:
        if (files.RemoveFile(change.path)) {
          lines.push_back("undone: removed " + change.path +
                          ", which was to replace a file in use at the next restart");
        }
        break;
      case Kind::kCreatedFolder:
        // Only an empty folder goes: whatever else is in it was not put there by this run.
        if (files.RemoveDir(change.path)) {
          lines.push_back("undone: removed folder " + change.path + ", which this run created");
        } else if (files.DirectoryExists(change.path)) {
          lines.push_back("NOT undone: folder " + change.path + " is not empty and stays");
        }
        break;
      case Kind::kChangedValue: {
        const auto key = registry.OpenKey(change.root, change.path, false);
        const bool restored =
            key && (change.before && change.before->type == RegistryType::kDWord
                        ? key->WriteDWord(change.saved, change.before->dword)
                    : change.before ? key->WriteString(change.saved, change.before->text)
                                    : key->DeleteValue(change.saved));
        lines.push_back(std::string(restored ? "undone: " : "NOT undone: ") + "the value \"" +
                        change.saved + "\" of " + RootName(change.root) + change.path +
                        (restored ? " is as it was" : " could not be put back"));
        break;
      }
      case Kind::kEmptiedFolder:
        break;
      case Kind::kCreatedKey:
        if (registry.DeleteKeyTree(change.root, change.path)) {
          lines.push_back("undone: removed the registry key " + RootName(change.root) +
                          change.path + ", which this run created");
        }
        break;
    }
  }
  changes_.clear();
  recorded_.clear();
  return lines;
}

}  // namespace setup
