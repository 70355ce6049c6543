// What a simulated program did that leaves no trace in files or the registry (a program
// started, the shell notified, a beep, and the windows and message boxes it showed): one line
// per event, kept in memory for tests and appended to a file for people.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace setup::sim {

class Journal {
 public:
  // Appends to `file` (UTF-8); an empty path keeps the journal in memory only.
  explicit Journal(std::filesystem::path file);

  // Records one event; `line` is CP1252.
  void Record(const std::string& line);
  const std::vector<std::string>& entries() const { return entries_; }
  const std::filesystem::path& file() const { return file_; }
  void RedirectTo(std::filesystem::path file) { file_ = std::move(file); }

 private:
  std::filesystem::path file_;
  std::vector<std::string> entries_;
};

}  // namespace setup::sim
