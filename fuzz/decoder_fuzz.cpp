// The decoder on any stream: it must end, stay inside its tables, ask for and hand over one
// byte at a time, produce at least the stated length and at most 59 bytes more, and give the
// same bytes as the plain decoder of the benchmarks, also when the input comes in pieces.
#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz_input.h"
#include "lzh/lzh_decoder.h"
#include "plain_decoder.h"

namespace {

struct PlainStream {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t next;
  std::vector<std::uint8_t> out;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace setup;
  if (size < lzh::kHzlHeaderSize) return 0;
  const std::int32_t length = fuzz::FuzzLength(lzh::LoadLittleEndian32(data + 4), size);
  std::size_t next = lzh::kHzlHeaderSize;
  std::vector<std::uint8_t> bytewise;
  LzhDecoder().Decode(
      length,
      [&](std::uint8_t* buffer, std::uint16_t count, std::uint16_t& delivered) {
        if (count != 1) std::abort();
        delivered = next < size ? 1 : 0;
        if (delivered) *buffer = data[next++];
      },
      [&](const std::uint8_t* buffer, std::uint16_t count, std::uint16_t&) {
        if (count != 1) std::abort();
        bytewise.push_back(*buffer);
      });
  const std::int64_t least = length > 0 ? length : 0;
  const auto produced = static_cast<std::int64_t>(bytewise.size());
  if (produced < least || produced > least + fuzz::kMaxOvershoot) std::abort();

  PlainStream plain{data, size, lzh::kHzlHeaderSize, {}};
  bench::PlainDecoder().Decode(
      length,
      [](void* context, std::uint8_t* buffer, std::uint16_t, std::uint16_t* delivered) {
        auto* s = static_cast<PlainStream*>(context);
        *delivered = s->next < s->size ? 1 : 0;
        if (*delivered) *buffer = s->data[s->next++];
      },
      [](void* context, const std::uint8_t* buffer, std::uint16_t, std::uint16_t* accepted) {
        static_cast<PlainStream*>(context)->out.push_back(*buffer);
        *accepted = 1;
      },
      &plain);
  if (plain.out != bytewise) std::abort();

  // The stream in pieces whose sizes the signature's bytes choose (1 to 16).
  next = lzh::kHzlHeaderSize;
  unsigned turn = 0;
  std::vector<std::uint8_t> inPieces;
  LzhDecoder().DecodeBlocks(
      length,
      [&] {
        const std::size_t want = 1 + (data[turn++ % 4] & 15);
        const std::size_t n = std::min(want, size - next);
        const std::span<const std::uint8_t> piece(data + next, n);
        next += n;
        return piece;
      },
      [&](const std::uint8_t* block, std::size_t n) {
        inPieces.insert(inPieces.end(), block, block + n);
      });
  if (inPieces != bytewise) std::abort();
  return 0;
}
