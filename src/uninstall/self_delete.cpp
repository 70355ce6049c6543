#include "uninstall/self_delete.h"

#include "sys/paths.h"

namespace setup {

std::string MakeTempFileName(FileSystem& files) {
  return files.CreateUniqueTempFile(files.TempDirectory(), "$");
}

std::string SelfDeleteBatchText(const std::string& programPath, const std::string& batchPath) {
  std::string programDir = ExtractFilePath(programPath);
  if (!programDir.empty() && programDir.back() == '\\') programDir.pop_back();
  return ":label1\r\n"
         "del \"" +
         programPath +
         "\"\r\n"
         "if exist \"" +
         programPath +
         "\" goto label1\r\n"
         "rmdir \"" +
         programDir +
         "\"\r\n"
         "del \"" +
         batchPath + "\"\r\n";
}

std::string StartSelfDeletion(Platform& platform) {
  FileSystem& files = platform.files;
  std::string batch = MakeTempFileName(files);
  if (batch.size() < 3) return {};
  batch.replace(batch.size() - 3, 3, "bat");
  const std::string program = platform.system.ProgramPath();
  // The command interpreter reads a batch file in the OEM code page, not in Windows-1252: a
  // folder "Müller" written in Windows-1252 would be read as another name and stay. A path with
  // a character the OEM code page lacks cannot be named in a batch file at all.
  const std::optional<std::string> text =
      platform.system.ToOemCodePage(SelfDeleteBatchText(program, batch));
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

}  // namespace setup
