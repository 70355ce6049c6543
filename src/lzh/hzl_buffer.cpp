#include "lzh/hzl_buffer.h"

#include <algorithm>
#include <cstring>

#include "lzh/byte_stream.h"
#include "lzh/hzl_format.h"
#include "lzh/lzh_decoder.h"
#include "lzh/lzh_encoder.h"
#include "lzh/memory_streams.h"
#include "sys/setup_error.h"

namespace setup {

std::vector<std::uint8_t> CompressBuffer(std::span<const std::uint8_t> data) {
  if (data.size() > 0x7FFFFFFF) throw SetupError("too long for a compressed file");
  std::vector<std::uint8_t> file(lzh::kHzlHeaderSize);
  lzh::StoreLittleEndian32(&file[0], lzh::kHzlSignature);
  lzh::StoreLittleEndian32(&file[4], static_cast<std::uint32_t>(data.size()));
  lzh::SpanSource source(data);
  lzh::VectorSink sink(file);
  LzhEncoder encoder;
  encoder.Encode(static_cast<std::uint32_t>(data.size()), source, sink);
  // Parsing by cost nearly always comes out shorter than taking the longest match every time;
  // where it does not, the greedy stream is written instead, so no input ever comes out longer.
  if (encoder.GreedySize() < encoder.Size()) {
    file.resize(lzh::kHzlHeaderSize);
    lzh::SpanSource again(data);
    LzhEncoder(LzhEncoder::Parsing::kGreedy)
        .Encode(static_cast<std::uint32_t>(data.size()), again, sink);
  }
  return file;
}

std::vector<std::uint8_t> ExpandBuffer(std::span<const std::uint8_t> file) {
  if (file.size() < lzh::kHzlHeaderSize)
    throw SetupError("shorter than a compressed file's header");
  if (lzh::LoadLittleEndian32(&file[0]) != lzh::kHzlSignature) {
    throw SetupError("not a compressed file");
  }
  const std::int32_t length = lzh::StoredLength(lzh::LoadLittleEndian32(&file[4]));
  if (length >
      LzhDecoder::MostOutput(static_cast<std::int64_t>(file.size() - lzh::kHzlHeaderSize))) {
    throw ElzhStreamEnded();
  }
  std::vector<std::uint8_t> out;
  // The stated length is not to be trusted for a reservation: a damaged header may claim 2 GiB.
  if (length > 0) out.reserve(std::min<std::size_t>(static_cast<std::size_t>(length), 1 << 20));
  bool given = false;
  LzhDecoder().DecodeBlocks(
      length,
      [&] {
        // The whole stream at once; after it the input is exhausted.
        const std::span<const std::uint8_t> rest =
            given ? std::span<const std::uint8_t>() : file.subspan(lzh::kHzlHeaderSize);
        given = true;
        return rest;
      },
      [&](const std::uint8_t* data, std::size_t size) {
        out.insert(out.end(), data, data + size);
      });
  return out;
}

}  // namespace setup
