#include "sys/whole_file.h"

#include "sys/paths.h"

namespace setup {

std::optional<std::string> ReadWholeFile(FileSystem& files, const std::string& path) {
  const std::unique_ptr<File> file = files.OpenForRead(path);
  if (!file) return std::nullopt;
  std::string text;
  const std::int64_t size = file->Size();
  // Room for the line a writer adds, so that it goes in without moving the whole text.
  if (size > 0) text.reserve(static_cast<std::size_t>(size) + 1024);
  char buffer[64 * 1024];
  for (;;) {
    const std::int64_t got = file->Read(buffer, sizeof buffer);
    if (got < 0) return std::nullopt;
    if (got == 0) return text;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

bool ReplaceWholeFile(FileSystem& files, const std::string& path, std::string_view text) {
  // Beside the file, so that the rename stays on one drive and cannot be a copy.
  const std::string temp = files.CreateUniqueTempFile(ExtractFilePath(files.FullPath(path)), "ini");
  if (temp.empty()) return false;
  bool written = false;
  if (const std::unique_ptr<File> file = files.CreateForWrite(temp)) {
    written = text.empty() || file->Write(text.data(), text.size());
    written = file->Close() && written;
  }
  if (written && files.MoveFileTo(temp, path, true)) return true;
  files.RemoveFile(temp);
  return false;
}

}  // namespace setup
