// The decoder against the plainly written one of the benchmarks, which follows the format's
// steps one by one (one bit at a time, the exchange partner found by a scan): both must give the
// same bytes for any stream, sound or not, however the input arrives. The product's decoder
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
// the input.
Bytes DecodeInPieces(const Bytes& file, const std::vector<std::size_t>& sizes) {
  std::size_t next = lzh::kHzlHeaderSize;
  std::size_t turn = 0;
  Bytes out;
  LzhDecoder().DecodeBlocks(
      lzh::StoredLength(lzh::LoadLittleEndian32(&file[4])),
      [&] {
        const std::size_t n = std::min(sizes[turn++ % sizes.size()], file.size() - next);
        const std::span<const std::uint8_t> piece(file.data() + next, n);
        next += n;
        return piece;
      },
      [&](const std::uint8_t* data, std::size_t size) {
        out.insert(out.end(), data, data + size);
      });
  return out;
}

Bytes WithHeader(std::int32_t length, const Bytes& stream) {
  Bytes file(lzh::kHzlHeaderSize + stream.size());
  lzh::StoreLittleEndian32(&file[0], lzh::kHzlSignature);
  lzh::StoreLittleEndian32(&file[4], static_cast<std::uint32_t>(length));
  std::copy(stream.begin(), stream.end(), file.begin() + lzh::kHzlHeaderSize);
  return file;
}

void ExpectSameAsPlain(const std::string& name, const Bytes& file) {
  const Bytes expected = DecodePlainly(file);
  EXPECT_TRUE(ExpandBuffer(file) == expected) << name << ": whole stream at once";
  EXPECT_TRUE(DecodeInPieces(file, {1, 7, 3, 8, 9, 64, 2, 4096}) == expected)
      << name << ": in uneven pieces";
}

TEST(LzhDecoderDifferential, ReferenceVectors) {
  for (const std::string& name : test::kAllVectors) {
    ExpectSameAsPlain(name, test::ReadLzhData(name + ".hzl"));
  }
}

TEST(LzhDecoderDifferential, StreamsOfRandomBits) {
  // Random bits decode to symbols of every kind in every order, a great many exchanges among
  // nodes of equal weight, and a rebuild every few ten thousand symbols.
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    const Bytes stream = test::RandomBytes(120000, seed);
    ExpectSameAsPlain("random bits " + std::to_string(seed), WithHeader(300000, stream));
  }
  // A stream that ends long before its stated length: the rest is decoded from zero bits.
  ExpectSameAsPlain("cut short", WithHeader(200000, test::RandomBytes(3000, 4)));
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
    ExpectSameAsPlain(c.name, file);
    EXPECT_TRUE(ExpandBuffer(file) == c.data) << c.name;
  }
}

}  // namespace
}  // namespace setup
