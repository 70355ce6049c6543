// The decoder on any stream. It must end and stay inside its tables. Through the interface of one
// byte per call it must ask for and hand over one byte at a time, produce at least the stated
// length and at most 59 bytes more, and give the same bytes as the plain decoder of the
// benchmarks. Through the block interface, with the input in pieces, it must give the same bytes
// or fail for a stream that ends too early, having handed over only the bytes before that; it
// must fail whenever what lies past the end of the input would change the bytes; and however
// large the stated length, it never hands over more than the stream could hold
// (LzhDecoder::MostOutput) before it ends.
#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz_input.h"
#include "lzh/lzh_decoder.h"
#include "lzh/lzh_error.h"
#include "plain_decoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct PlainStream {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t next;
  std::vector<std::uint8_t> out;
};

// One byte per call; after the stream, `pastEnd` is delivered, or nothing (a byte 0) when it is
// negative.
Bytes DecodeBytewise(const std::uint8_t* data, std::size_t size, std::int32_t length, int pastEnd) {
  using namespace setup;
  std::size_t next = lzh::kHzlHeaderSize;
  Bytes out;
  LzhDecoder().Decode(
      length,
      [&](std::uint8_t* buffer, std::uint16_t count, std::uint16_t& delivered) {
        if (count != 1) std::abort();
        if (next < size) {
          *buffer = data[next++];
          delivered = 1;
        } else if (pastEnd >= 0) {
          *buffer = static_cast<std::uint8_t>(pastEnd);
          delivered = 1;
        } else {
          delivered = 0;
        }
      },
      [&](const std::uint8_t* buffer, std::uint16_t count, std::uint16_t&) {
        if (count != 1) std::abort();
        out.push_back(*buffer);
      });
  return out;
}

struct Blocks {
  Bytes out;
  bool ended = false;  // failed for a stream that ends too early
};

// The block interface, the stream in pieces whose sizes the signature's bytes choose (1 to 16).
// The sink never holds more than the stream could produce.
Blocks DecodeInPieces(const std::uint8_t* data, std::size_t size, std::int32_t length) {
  using namespace setup;
  const std::int64_t most = LzhDecoder::MostOutput(static_cast<std::int64_t>(size) - 8);
  std::size_t next = lzh::kHzlHeaderSize;
  unsigned turn = 0;
  Blocks blocks;
  try {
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
          blocks.out.insert(blocks.out.end(), block, block + n);
          if (static_cast<std::int64_t>(blocks.out.size()) > most) std::abort();
        });
  } catch (const ElzhStreamEnded&) {
    blocks.ended = true;
  }
  return blocks;
}

bool IsPrefix(const Bytes& part, const Bytes& whole) {
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace setup;
  if (size < lzh::kHzlHeaderSize) return 0;
  const std::int32_t stated = lzh::StoredLength(lzh::LoadLittleEndian32(data + 4));
  const std::int32_t length = fuzz::FuzzLength(static_cast<std::uint32_t>(stated), size);
  const Bytes bytewise = DecodeBytewise(data, size, length, -1);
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

  const Blocks inPieces = DecodeInPieces(data, size, length);
  if (inPieces.ended) {
    if (!IsPrefix(inPieces.out, bytewise)) std::abort();
  } else if (inPieces.out != bytewise) {
    std::abort();
  }
  // Bits past the end that make a difference are bits the stream needed: with ones there in
  // place of zeros, the bytes differ only when the stream ends too early.
  if (!inPieces.ended && DecodeBytewise(data, size, length, 0xFF) != bytewise) std::abort();

  // The stated length itself, up to 2 GiB, which the block interface has to stop at the end of
  // the stream's bits; up to there it gives the same bytes. For one input in sixteen (by its
  // size, which most mutations change): the block of zero bits the decoder goes through after
  // the end before it stops costs about six times the rest of the work on an input.
  if (stated > length && size % 16 == 0) {
    const Blocks full = DecodeInPieces(data, size, stated);
    if (stated > LzhDecoder::MostOutput(static_cast<std::int64_t>(size) - 8) && !full.ended) {
      std::abort();
    }
    if (!IsPrefix(inPieces.out, full.out) && !IsPrefix(full.out, inPieces.out)) std::abort();
  }
  return 0;
}
