#include "lzh/lzh_decoder.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "lzh/hzl_buffer.h"
#include "lzh/hzl_format.h"
#include "test_data.h"

namespace setup {
namespace {

using test::Bytes;
using test::ReadLzhData;

std::int32_t StatedLength(const Bytes& hzl) {
  return lzh::StoredLength(lzh::LoadLittleEndian32(&hzl[4]));
}

TEST(LzhDecoder, ReferenceVectorsExpandToTheirOutputExactly) {
  for (const std::string& name : test::kAllVectors) {
    const Bytes hzl = ReadLzhData(name + ".hzl");
    const Bytes expected = ReadLzhData(name + ".out");
    ASSERT_GE(hzl.size(), lzh::kHzlHeaderSize) << name;
    const Bytes out = ExpandBuffer(hzl);
    EXPECT_TRUE(out == expected) << name << ": " << out.size() << " bytes, expected "
                                 << expected.size();
    // A last match is produced whole, so the output may run past the stated length.
    const std::int64_t stated = StatedLength(hzl);
    EXPECT_GE(static_cast<std::int64_t>(out.size()), stated) << name;
    EXPECT_LE(static_cast<std::int64_t>(out.size()), stated + 59) << name;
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
