// ExpandFile on any source file: it must end, stay in bounds, and either write a destination
// of exactly what the decoder gives (the stated length, up to 59 bytes more) and report 1, or
// report -1 and leave the earlier destination as it was, for a file that is not a compressed
// file or whose stream ends too early; never a temporary file left behind, and never more
// written than the stream could hold (LzhDecoder::MostOutput), however large the stated length.
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "fuzz_input.h"
#include "lzh/expand_file.h"
#include "lzh/lzh_decoder.h"
#include "lzh/lzh_error.h"
#include "memory_file_system.h"

namespace {

// What the decoder gives for the stream of `file`, all at once; false when it ends too early.
bool DecodeWhole(const std::string& file, std::int32_t length, std::string& out) {
  const std::span<const std::uint8_t> stream(
      reinterpret_cast<const std::uint8_t*>(file.data()) + setup::lzh::kHzlHeaderSize,
      file.size() - setup::lzh::kHzlHeaderSize);
  bool given = false;
  try {
    setup::LzhDecoder().DecodeBlocks(
        length,
        [&] {
          const std::span<const std::uint8_t> rest = given ? stream.subspan(stream.size()) : stream;
          given = true;
          return rest;
        },
        [&](const std::uint8_t* block, std::size_t n) {
          out.append(reinterpret_cast<const char*>(block), n);
        });
  } catch (const setup::ElzhStreamEnded&) {
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace setup;
  std::string source(reinterpret_cast<const char*>(data), size);
  std::int32_t length = 0;
  const std::int64_t most = LzhDecoder::MostOutput(static_cast<std::int64_t>(size) - 8);
  if (size >= lzh::kHzlHeaderSize) {
    // A length beyond what the stream could hold stays as it is: it must be refused at once.
    length = lzh::StoredLength(lzh::LoadLittleEndian32(data + 4));
    if (length <= most) length = fuzz::FuzzLength(static_cast<std::uint32_t>(length), size);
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
  if (size >= lzh::kHzlHeaderSize && static_cast<std::int64_t>(files.bytesWritten) > most) {
    std::abort();
  }
  const std::string& destination = files.files["C:\\App\\A.EXE"];
  const bool compressed =
      size >= lzh::kHzlHeaderSize && lzh::LoadLittleEndian32(data) == lzh::kHzlSignature;
  if (result == -1) {
    if (destination != "earlier") std::abort();
    // The memory file system never fails: only a file that is not a compressed file, or one
    // whose stream ends too early, fails here.
    std::string partial;
    if (compressed && (length <= most && DecodeWhole(source, length, partial))) std::abort();
    return 0;
  }
  if (result != 1 || !compressed) std::abort();
  std::string expected;
  if (!DecodeWhole(source, length, expected) || destination != expected) std::abort();
  const std::int64_t least = length > 0 ? length : 0;
  const auto written = static_cast<std::int64_t>(destination.size());
  if (written < least || written > least + fuzz::kMaxOvershoot) std::abort();
  return 0;
}
