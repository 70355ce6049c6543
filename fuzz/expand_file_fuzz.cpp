// ExpandFile on any source file: it must end, stay in bounds, and either write a destination
// of the stated length (up to 59 bytes more) and report 1, or report -1 and leave the earlier
// destination as it was; never a temporary file left behind.
#include <cstdlib>
#include <cstring>

#include "fuzz_input.h"
#include "lzh/expand_file.h"
#include "memory_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace setup;
  std::string source(reinterpret_cast<const char*>(data), size);
  std::int32_t length = 0;
  if (size >= lzh::kHzlHeaderSize) {
    length = fuzz::FuzzLength(lzh::LoadLittleEndian32(data + 4), size);
    std::uint8_t field[4];
    lzh::StoreLittleEndian32(field, static_cast<std::uint32_t>(length));
    std::memcpy(source.data() + 4, field, 4);
  }

  fuzz::MemoryFileSystem files;
  files.folders = {"C:", "C:\\Medium", "C:\\App"};
  files.files["C:\\Medium\\A.EX_"] = source;
  files.files["C:\\App\\A.EXE"] = "earlier";

  const std::int32_t result = ExpandFile(files, "C:\\Medium\\A.EX_", "C:\\App\\A.EXE");
  if (files.files.size() != 2) std::abort();  // a temporary file left behind
  const std::string& destination = files.files["C:\\App\\A.EXE"];
  if (result == -1) {
    if (destination != "earlier") std::abort();
    // Only a file that is not a compressed file fails here; the memory file system never does.
    if (size >= lzh::kHzlHeaderSize && lzh::LoadLittleEndian32(data) == lzh::kHzlSignature) {
      std::abort();
    }
    return 0;
  }
  if (result != 1) std::abort();
  const std::int64_t least = length > 0 ? length : 0;
  const auto written = static_cast<std::int64_t>(destination.size());
  if (written < least || written > least + fuzz::kMaxOvershoot) std::abort();
  return 0;
}
