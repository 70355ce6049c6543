// How far the hzl tool has got with a large file, shown on the terminal as a percentage that
// is rewritten in place. Off when the output is not a terminal (a log, a pipe, a test), so
// scripts that build a medium get clean output.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace setup::hzl {

class ProgressMeter {
 public:
  // Files smaller than this are done before a percentage could be read.
  static constexpr std::uint64_t kLargeFile = std::uint64_t{4} << 20;

  // Shows progress on `terminal` (nullptr: nowhere) for `total` bytes, labelled `what`; only
  // when `total` reaches kLargeFile.
  ProgressMeter(std::FILE* terminal, std::string what, std::uint64_t total);
  ProgressMeter(const ProgressMeter&) = delete;
  ProgressMeter& operator=(const ProgressMeter&) = delete;
  // Clears the line if anything was shown.
  ~ProgressMeter();

  // `bytes` more of the total are done. Writes only when the percentage changes.
  void Advance(std::uint64_t bytes);

  // The meter a command should use: on standard error when that is a terminal.
  static std::FILE* TerminalOrNull();

 private:
  std::FILE* out_;
  std::string what_;
  std::uint64_t total_;
  std::uint64_t done_ = 0;
  int shown_ = -1;  // the percentage on screen, -1 before the first
};

}  // namespace setup::hzl
