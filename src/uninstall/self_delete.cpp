#include "uninstall/self_delete.h"

#include "sys/paths.h"

namespace setup {

namespace {

std::string FolderOf(const std::string& path) {
  std::string folder = ExtractFilePath(path);
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

// Writes the batch file `batch` and starts it; its path, or empty when nothing was started.
std::string WriteAndStart(Platform& platform, const std::string& batch,
                          const std::vector<std::string>& folders) {
  FileSystem& files = platform.files;
  const std::string program = platform.system.ProgramPath();
  // The command interpreter reads a batch file in the OEM code page, not in Windows-1252: a
  // folder "Müller" written in Windows-1252 would be read as another name and stay. A path with
  // a character the OEM code page lacks cannot be named in a batch file at all.
  const std::optional<std::string> text =
      platform.system.ToOemCodePage(SelfDeleteBatchText(program, batch, folders));
  if (!text) return {};
  files.SetAttributes(program, 0);
  auto file = files.CreateForWrite(batch);
  if (!file || !file->Write(text->data(), text->size()) || !file->Close()) {
    // Nothing half-written is started.
    files.RemoveFile(batch);
    return {};
  }
  files.SetCurrentDir("c:\\");
  // Quoted: unquoted, a temporary folder with blanks ("C:\Dokumente und Einstellungen\...")
  // would make the system look for a program "C:\Dokumente" first.
  platform.shell.StartHidden("\"" + batch + "\"");
  return batch;
}

}  // namespace

std::string MakeTempFileName(FileSystem& files) {
  return files.CreateUniqueTempFile(files.TempDirectory(), "$");
}

std::string SelfDeleteBatchText(const std::string& programPath, const std::string& batchPath,
                                const std::vector<std::string>& folders) {
  std::string text =
      ":label1\r\n"
      "del \"" +
      programPath +
      "\"\r\n"
      "if exist \"" +
      programPath + "\" goto label1\r\n";
  for (const std::string& folder : folders) text += "rmdir \"" + folder + "\"\r\n";
  return text + "del \"" + batchPath + "\"\r\n";
}

std::string SelfDeleteBatchText(const std::string& programPath, const std::string& batchPath) {
  return SelfDeleteBatchText(programPath, batchPath, {FolderOf(programPath)});
}

std::string ProgramFolder(Platform& platform) { return FolderOf(platform.system.ProgramPath()); }

std::string StartSelfDeletion(Platform& platform) {
  return StartSelfDeletion(platform, {ProgramFolder(platform)});
}

std::string StartSelfDeletion(Platform& platform, const std::vector<std::string>& folders) {
  FileSystem& files = platform.files;
  // The system makes the unique name by creating an empty "$XXXX.tmp"; the batch file takes
  // that name with its own extension, and the reserving file goes once the batch is written
  // (or not): otherwise every uninstallation left one behind in the temporary folder.
  const std::string reserved = MakeTempFileName(files);
  if (reserved.size() < 3) return {};
  std::string batch = reserved;
  batch.replace(batch.size() - 3, 3, "bat");
  const std::string started = WriteAndStart(platform, batch, folders);
  files.RemoveFile(reserved);
  return started;
}

}  // namespace setup
