// The decoder against the plainly written one of the benchmarks, which follows the format's
// steps one by one (one bit at a time, the exchange partner found by a scan): both must give the
// same bytes for any stream, sound or not, however the input arrives, except that the product's
// decoder stops where a stream ends too early. The product's decoder
// updates its tree along the path it decoded and keeps the last node of every weight; a slip
// there shows only after many symbols and rebuilds, which these streams run through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <span>
#include <string>

#include "lzh/hzl_buffer.h"
#include "lzh/hzl_format.h"
#include "lzh/lzh_decoder.h"
#include "lzh/lzh_error.h"
#include "plain_decoder.h"
#include "test_data.h"

namespace setup {
namespace {

using test::Bytes;

struct Stream {
  const Bytes* file;
  std::size_t next;
  Bytes out;
};

Bytes DecodePlainly(const Bytes& file) {
  Stream s{&file, lzh::kHzlHeaderSize, {}};
  bench::PlainDecoder().Decode(
      lzh::StoredLength(lzh::LoadLittleEndian32(&file[4])),
      [](void* context, std::uint8_t* buffer, std::uint16_t, std::uint16_t* delivered) {
        auto* c = static_cast<Stream*>(context);
        *delivered = c->next < c->file->size() ? 1 : 0;
        if (*delivered) *buffer = (*c->file)[c->next++];
      },
      [](void* context, const std::uint8_t* buffer, std::uint16_t, std::uint16_t* accepted) {
        static_cast<Stream*>(context)->out.push_back(*buffer);
        *accepted = 1;
      },
      &s);
  return s.out;
}

// The stream handed over in pieces of the given sizes, in turn; after the last byte, the end of
// the input. What the sink was handed, and whether the stream ended too early.
struct Blocks {
  Bytes out;
  bool ended = false;
};

Blocks DecodeInPieces(const Bytes& file, const std::vector<std::size_t>& sizes) {
  std::size_t next = lzh::kHzlHeaderSize;
  std::size_t turn = 0;
  Blocks blocks;
  try {
    LzhDecoder().DecodeBlocks(
        lzh::StoredLength(lzh::LoadLittleEndian32(&file[4])),
        [&] {
          const std::size_t n = std::min(sizes[turn++ % sizes.size()], file.size() - next);
          const std::span<const std::uint8_t> piece(file.data() + next, n);
          next += n;
          return piece;
        },
        [&](const std::uint8_t* data, std::size_t size) {
          blocks.out.insert(blocks.out.end(), data, data + size);
        });
  } catch (const ElzhStreamEnded&) {
    blocks.ended = true;
  }
  return blocks;
}

Bytes WithHeader(std::int32_t length, const Bytes& stream) {
  Bytes file(lzh::kHzlHeaderSize + stream.size());
  lzh::StoreLittleEndian32(&file[0], lzh::kHzlSignature);
  lzh::StoreLittleEndian32(&file[4], static_cast<std::uint32_t>(length));
  std::copy(stream.begin(), stream.end(), file.begin() + lzh::kHzlHeaderSize);
  return file;
}

enum class Kind { kHoldsItsLength, kEndsTooEarly };

// The plain decoder reads a stream that ends too early on from zero bits; the block interface
// hands over the same bytes up to the end of the stream's bits and then fails.
void ExpectSameAsPlain(const std::string& name, const Bytes& file, Kind kind) {
  const Bytes expected = DecodePlainly(file);
  for (const auto& sizes : {std::vector<std::size_t>{file.size()},
                            std::vector<std::size_t>{1, 7, 3, 8, 9, 64, 2, 4096}}) {
    const Blocks blocks = DecodeInPieces(file, sizes);
    const char* const how = sizes.size() == 1 ? ": whole stream at once" : ": in uneven pieces";
    if (kind == Kind::kHoldsItsLength) {
      EXPECT_FALSE(blocks.ended) << name << how;
      EXPECT_TRUE(blocks.out == expected) << name << how;
    } else {
      EXPECT_TRUE(blocks.ended) << name << how;
      EXPECT_LT(blocks.out.size(), expected.size()) << name << how;
      EXPECT_TRUE(std::equal(blocks.out.begin(), blocks.out.end(), expected.begin()))
          << name << how;
    }
  }
}

TEST(LzhDecoderDifferential, ReferenceVectors) {
  for (const std::string& name : test::kEncodedVectors) {
    ExpectSameAsPlain(name, test::ReadLzhData(name + ".hzl"), Kind::kHoldsItsLength);
  }
  // Random bytes after a length: the stream holds its length or not, as it happens.
  ExpectSameAsPlain("garbage0", test::ReadLzhData("garbage0.hzl"), Kind::kHoldsItsLength);
  for (const char* name : {"garbage1", "truncated_half", "truncated_header_only"}) {
    ExpectSameAsPlain(name, test::ReadLzhData(std::string(name) + ".hzl"), Kind::kEndsTooEarly);
  }
}

TEST(LzhDecoderDifferential, StreamsOfRandomBits) {
  // Random bits decode to symbols of every kind in every order, a great many exchanges among
  // nodes of equal weight, and a rebuild every few ten thousand symbols.
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    const Bytes stream = test::RandomBytes(120000, seed);
    ExpectSameAsPlain("random bits " + std::to_string(seed), WithHeader(300000, stream),
                      Kind::kHoldsItsLength);
  }
  // A stream that ends long before its stated length.
  ExpectSameAsPlain("cut short", WithHeader(200000, test::RandomBytes(3000, 4)),
                    Kind::kEndsTooEarly);
}

TEST(LzhDecoderDifferential, CompressedData) {
  const struct {
    const char* name;
    Bytes data;
  } cases[] = {
      {"text", test::GermanText(250000)},
      {"binary", test::StructuredBinary(250000)},
      {"random", test::RandomBytes(100000, 9)},
  };
  for (const auto& c : cases) {
    const Bytes file = CompressBuffer(c.data);
    ExpectSameAsPlain(c.name, file, Kind::kHoldsItsLength);
    EXPECT_TRUE(ExpandBuffer(file) == c.data) << c.name;
  }
}

}  // namespace
}  // namespace setup
