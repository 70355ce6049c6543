/*
 * Reads a candidate Setup program from disk into memory and hands its bytes to
 * pe::CheckSetupProgram. Files that are not regular files, cannot be read or exceed
 * kMaxSetupProgramSize are refused first with a reason.
 */
#include "medium/setup_program_file.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace setup::medium {

namespace {

namespace fs = std::filesystem;

// Setup.exe is a few megabytes; a file far larger is none, and is not read into memory.
constexpr std::uintmax_t kMaxSetupProgramSize = 256u << 20;

}  // namespace

pe::SetupProgramCheck CheckSetupProgramFile(const fs::path& path) {
  std::error_code ec;
  // The error_code form means a failing stat reads as "no such file" and does not throw.
  if (!fs::is_regular_file(path, ec))
    return {false, false, "no Setup.exe: no such file, or not a regular file"};
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return {false, false, "cannot be read: " + ec.message()};
  // The size is checked before the buffer is allocated, so a huge file is never read into memory.
  if (size > kMaxSetupProgramSize) {
    return {false, false, "a file of " + std::to_string(size) + " bytes is no Setup program"};
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A short read, such as a file that shrank after file_size, is refused rather than checking a
  // partly filled buffer.
  if (!in || static_cast<std::uintmax_t>(in.gcount()) != size) {
    return {false, false, "cannot be read"};
  }
  return pe::CheckSetupProgram(bytes);
}

}  // namespace setup::medium
