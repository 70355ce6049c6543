// The decoder on any stream: it must end, stay inside its tables, ask for and hand over one
// byte at a time, and produce at least the stated length and at most 59 bytes more.
#include <cstdlib>

#include "fuzz_input.h"
#include "lzh/lzh_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace setup;
  if (size < lzh::kHzlHeaderSize) return 0;
  const std::int32_t length = fuzz::FuzzLength(lzh::LoadLittleEndian32(data + 4), size);
  std::size_t next = lzh::kHzlHeaderSize;
  std::int64_t produced = 0;
  LzhDecoder().Decode(
      length,
      [&](std::uint8_t* buffer, std::uint16_t count, std::uint16_t& delivered) {
        if (count != 1) std::abort();
        delivered = next < size ? 1 : 0;
        if (delivered) *buffer = data[next++];
      },
      [&](const std::uint8_t*, std::uint16_t count, std::uint16_t&) {
        if (count != 1) std::abort();
        ++produced;
      });
  const std::int64_t least = length > 0 ? length : 0;
  if (produced < least || produced > least + fuzz::kMaxOvershoot) std::abort();
  return 0;
}
