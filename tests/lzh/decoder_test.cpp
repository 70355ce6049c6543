#include "lzh/lzh_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "lzh/hzl_buffer.h"
#include "lzh/hzl_format.h"
#include "lzh/lzh_error.h"
#include "test_data.h"

namespace setup {
namespace {

using test::Bytes;
using test::ReadLzhData;

std::int32_t StatedLength(const Bytes& hzl) {
  return lzh::StoredLength(lzh::LoadLittleEndian32(&hzl[4]));
}

// The interface of one byte per call over the whole file's stream.
Bytes DecodeBytewise(const Bytes& hzl) {
  Bytes out;
  std::size_t next = lzh::kHzlHeaderSize;
  LzhDecoder().Decode(
      StatedLength(hzl),
      [&](std::uint8_t* buffer, std::uint16_t, std::uint16_t& delivered) {
        delivered = next < hzl.size() ? 1 : 0;
        if (delivered) *buffer = hzl[next++];
      },
      [&](const std::uint8_t* buffer, std::uint16_t, std::uint16_t&) { out.push_back(*buffer); });
  return out;
}

// The block interface over the file's stream in pieces of `piece` bytes.
struct BlockDecoding {
  Bytes out;                  // what the sink was handed
  bool ended = false;         // failed with ElzhStreamEnded
  bool askedPastEnd = false;  // the source was asked again after its last byte
};

BlockDecoding DecodeInBlocks(const Bytes& hzl, std::size_t piece) {
  BlockDecoding d;
  std::size_t next = lzh::kHzlHeaderSize;
  try {
    LzhDecoder().DecodeBlocks(
        StatedLength(hzl),
        [&] {
          d.askedPastEnd = next == hzl.size();
          const std::size_t n = std::min(piece, hzl.size() - next);
          next += n;
          return std::span<const std::uint8_t>(hzl.data() + next - n, n);
        },
        [&](const std::uint8_t* data, std::size_t size) {
          d.out.insert(d.out.end(), data, data + size);
        });
  } catch (const ElzhStreamEnded&) {
    d.ended = true;
  }
  return d;
}

bool IsPrefix(const Bytes& part, const Bytes& whole) {
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

TEST(LzhDecoder, ReferenceVectorsExpandToTheirOutputExactly) {
  // One byte per call, a byte not delivered is a byte 0: every vector, the damaged ones
  // included, gives exactly what the format's own decoder wrote.
  for (const std::string& name : test::kAllVectors) {
    const Bytes hzl = ReadLzhData(name + ".hzl");
    const Bytes expected = ReadLzhData(name + ".out");
    ASSERT_GE(hzl.size(), lzh::kHzlHeaderSize) << name;
    const Bytes out = DecodeBytewise(hzl);
    EXPECT_TRUE(out == expected) << name << ": " << out.size() << " bytes, expected "
                                 << expected.size();
    // A last match is produced whole, so the output may run past the stated length.
    const std::int64_t stated = StatedLength(hzl);
    EXPECT_GE(static_cast<std::int64_t>(out.size()), stated) << name;
    EXPECT_LE(static_cast<std::int64_t>(out.size()), stated + 59) << name;
  }
  // The sound ones give the same in blocks.
  for (const std::string& name : test::kEncodedVectors) {
    EXPECT_TRUE(ExpandBuffer(ReadLzhData(name + ".hzl")) == ReadLzhData(name + ".out")) << name;
  }
}

TEST(LzhDecoder, SoundStreamsDecodeInBlocksAndEveryCutOfThemFails) {
  // The streams of the format's own encoder and of ours, the small ones of every length and
  // ending: whole, they decode, however the input arrives; cut by a byte or more, they fail.
  std::vector<std::pair<std::string, Bytes>> files;
  for (const std::string& name : test::kEncodedVectors) {
    files.emplace_back(name, ReadLzhData(name + ".hzl"));
  }
  for (std::size_t size = 1; size <= 400; size += 3) {
    files.emplace_back("text " + std::to_string(size), CompressBuffer(test::GermanText(size)));
    files.emplace_back("random " + std::to_string(size),
                       CompressBuffer(test::RandomBytes(size, static_cast<std::uint32_t>(size))));
    Bytes runs = test::RandomBytes(size, 1000 + static_cast<std::uint32_t>(size));
    for (std::size_t i = 0; i < runs.size(); ++i) runs[i] = runs[i - i % 17] & 3;
    files.emplace_back("runs " + std::to_string(size), CompressBuffer(runs));
  }
  int lookedPastTheEnd = 0;
  for (const auto& [name, hzl] : files) {
    const Bytes expected = DecodeBytewise(hzl);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{5}, hzl.size()}) {
      const BlockDecoding whole = DecodeInBlocks(hzl, piece);
      EXPECT_FALSE(whole.ended) << name << " in pieces of " << piece;
      EXPECT_TRUE(whole.out == expected) << name << " in pieces of " << piece;
      lookedPastTheEnd += whole.askedPastEnd;
    }
    const std::size_t stream = hzl.size() - lzh::kHzlHeaderSize;
    for (const std::size_t cut : {std::size_t{1}, std::size_t{2}, std::size_t{3}, stream / 2}) {
      if (cut == 0 || cut > stream) continue;
      const Bytes shorter(hzl.begin(), hzl.end() - static_cast<std::ptrdiff_t>(cut));
      for (const std::size_t piece : {std::size_t{1}, shorter.size()}) {
        const BlockDecoding d = DecodeInBlocks(shorter, piece);
        EXPECT_TRUE(d.ended) << name << " cut by " << cut;
        EXPECT_TRUE(IsPrefix(d.out, expected)) << name << " cut by " << cut;
      }
    }
  }
  // Streams that end on a short offset code have the decoder look a byte past their end; it
  // must use none of it. Some of these do.
  EXPECT_GT(lookedPastTheEnd, 0);
}

TEST(LzhDecoder, DamagedFilesFailBeforeHandingOverWhatTheirStreamDoesNotHold) {
  for (const test::DamagedFile& d : test::DamagedFiles()) {
    EXPECT_THROW(ExpandBuffer(d.file), ElzhStreamEnded) << d.what;
    for (const std::size_t piece : {std::size_t{1}, std::size_t{4096}}) {
      const BlockDecoding blocks = DecodeInBlocks(d.file, piece);
      EXPECT_TRUE(blocks.ended) << d.what;
      // Only sound bytes were handed over, and no more than the stream could hold.
      EXPECT_TRUE(IsPrefix(blocks.out, d.data)) << d.what;
      EXPECT_LE(static_cast<std::int64_t>(blocks.out.size()),
                LzhDecoder::MostOutput(static_cast<std::int64_t>(d.file.size()) - 8))
          << d.what;
    }
  }
}

TEST(LzhDecoder, LengthOfZeroOrLessCallsNeitherProcedure) {
  for (const std::int32_t length : {0, -1, INT_MIN}) {
    int reads = 0;
    int writes = 0;
    LzhDecoder().Decode(
        length, [&](std::uint8_t*, std::uint16_t, std::uint16_t&) { ++reads; },
        [&](const std::uint8_t*, std::uint16_t, std::uint16_t&) { ++writes; });
    EXPECT_EQ(reads, 0) << length;
    EXPECT_EQ(writes, 0) << length;
  }
}

TEST(LzhDecoder, ByteNotDeliveredCountsAsZeroWhateverTheBufferHolds) {
  // Nothing is ever delivered, though the buffer is filled: the decoder must go on with zero
  // bits, which is what the reference decoder did for a header without a stream.
  const Bytes header = ReadLzhData("truncated_header_only.hzl");
  const Bytes expected = ReadLzhData("truncated_header_only.out");
  for (const std::uint16_t delivered : {std::uint16_t{0}, std::uint16_t{2}}) {
    Bytes out;
    bool oneByteAtATime = true;
    LzhDecoder().Decode(
        StatedLength(header),
        [&](std::uint8_t* buffer, std::uint16_t count, std::uint16_t& got) {
          oneByteAtATime = oneByteAtATime && count == 1;
          *buffer = 0xAB;
          got = delivered;
        },
        [&](const std::uint8_t* buffer, std::uint16_t count, std::uint16_t&) {
          oneByteAtATime = oneByteAtATime && count == 1;
          out.push_back(*buffer);
        });
    EXPECT_TRUE(oneByteAtATime);
    EXPECT_TRUE(out == expected) << "delivered " << delivered;
  }
}

struct ProcedureFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

TEST(LzhDecoder, ErrorOfAProcedureEndsDecodingAndReachesTheCaller) {
  const Bytes hzl = ReadLzhData("text_big.hzl");
  const Bytes expected = ReadLzhData("text_big.out");
  LzhDecoder decoder;
  const struct {
    const char* what;
    std::size_t readsBeforeFailure;
    std::size_t writesBeforeFailure;
  } cases[] = {
      {"read", 5000, SIZE_MAX},
      {"write", SIZE_MAX, 20000},
  };
  for (const auto& c : cases) {
    std::size_t next = lzh::kHzlHeaderSize;
    std::size_t written = 0;
    try {
      decoder.Decode(
          StatedLength(hzl),
          [&](std::uint8_t* buffer, std::uint16_t, std::uint16_t& delivered) {
            if (next - lzh::kHzlHeaderSize == c.readsBeforeFailure) throw ProcedureFailure("read");
            *buffer = next < hzl.size() ? hzl[next] : 0;
            delivered = next < hzl.size() ? 1 : 0;
            ++next;
          },
          [&](const std::uint8_t*, std::uint16_t, std::uint16_t&) {
            if (written == c.writesBeforeFailure) throw ProcedureFailure("write");
            ++written;
          });
      ADD_FAILURE() << c.what << ": no error";
    } catch (const ProcedureFailure& e) {
      EXPECT_STREQ(e.what(), c.what);
    }
  }
  // The same decoder starts afresh after a failed decoding.
  Bytes out;
  std::size_t next = lzh::kHzlHeaderSize;
  decoder.Decode(
      StatedLength(hzl),
      [&](std::uint8_t* buffer, std::uint16_t, std::uint16_t& delivered) {
        delivered = next < hzl.size() ? 1 : 0;
        if (delivered) *buffer = hzl[next++];
      },
      [&](const std::uint8_t* buffer, std::uint16_t, std::uint16_t&) { out.push_back(*buffer); });
  EXPECT_TRUE(out == expected);
}

TEST(ExpandBuffer, RejectsWhatIsNotACompressedFile) {
  const Bytes cases[] = {
      {},
      {'!', 'H', 'Z', 'L', 0, 0, 0},
      {'L', 'Z', 'H', '!', 0, 0, 0, 0},
  };
  for (const Bytes& file : cases) EXPECT_THROW(ExpandBuffer(file), SetupError) << file.size();
}

}  // namespace
}  // namespace setup
