/*
 * Writes a percentage over and over on one terminal line, only when the output is set and the
 * total reaches kLargeFile. The destructor blanks the line again.
 */
#include "medium/progress_meter.h"

#include <unistd.h>

#include <utility>

namespace setup::hzl {

ProgressMeter::ProgressMeter(std::FILE* terminal, std::string what, std::uint64_t total)
    : out_(total >= kLargeFile ? terminal : nullptr), what_(std::move(what)), total_(total) {
  // Shows 0% at once when the meter is on.
  Advance(0);
}

ProgressMeter::~ProgressMeter() {
  // A negative shown_ means nothing was printed, so there is nothing to erase.
  if (out_ && shown_ >= 0) {
    // Erase the line, so that a message after it starts on a clean line.
    std::fprintf(out_, "\r%*s\r", static_cast<int>(what_.size()) + 6, "");
    std::fflush(out_);
  }
}

void ProgressMeter::Advance(std::uint64_t bytes) {
  if (!out_) return;
  done_ += bytes;
  // Clamped so that more bytes than the total still show 100%. total_ is at least kLargeFile
  // whenever out_ is set, so the division never sees zero.
  const std::uint64_t done = done_ < total_ ? done_ : total_;
  const int percent = static_cast<int>(done * 100 / total_);
  if (percent == shown_) return;
  shown_ = percent;
  std::fprintf(out_, "\r%s %3d%%", what_.c_str(), percent);
  std::fflush(out_);
}

std::FILE* ProgressMeter::TerminalOrNull() { return ::isatty(STDERR_FILENO) ? stderr : nullptr; }

}  // namespace setup::hzl
