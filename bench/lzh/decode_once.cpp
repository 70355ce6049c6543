// Decoding of one compressed file by the product's decoder or the plain decoder, in a process of
// its own: for instruction counts (callgrind counts the whole process, so it should hold little
// else) and for runs of the two decoders one after the other, which see the same load.
//
//   lzh_decode_once write <text|programs> <file.hzl>
//       the 8 MiB input of the benchmark of that name, compressed by the product's encoder
//   lzh_decode_once <product|plain> <file.hzl> [repetitions]
//       decodes the file that many times (1), prints the least CPU time of one decoding
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "bench_inputs.h"
#include "lzh/hzl_buffer.h"
#include "lzh/hzl_format.h"
#include "lzh/lzh_decoder.h"
#include "plain_decoder.h"

namespace {

using setup::bench::Bytes;

// The bytes decoded from `file` into `out` (sized for them), by the chosen decoder.
std::size_t DecodeInto(const std::string& decoder, const Bytes& file, std::int32_t length,
                       Bytes& out) {
  if (decoder == "plain") {
    return setup::bench::DecodePlainly(
        std::span<const std::uint8_t>(file).subspan(setup::lzh::kHzlHeaderSize), length,
        out.data());
  }
  // As the benchmark's Decode does: the stream in one piece, the output copied block by block.
  const std::span<const std::uint8_t> stream(file.data() + setup::lzh::kHzlHeaderSize,
                                             file.size() - setup::lzh::kHzlHeaderSize);
  bool given = false;
  std::size_t written = 0;
  setup::LzhDecoder().DecodeBlocks(
      length,
      [&] {
        const std::span<const std::uint8_t> rest = given ? std::span<const std::uint8_t>() : stream;
        given = true;
        return rest;
      },
      [&](const std::uint8_t* data, std::size_t size) {
        std::memcpy(out.data() + written, data, size);
        written += size;
      });
  return written;
}

int Fail(const char* message) {
  std::fprintf(stderr, "lzh_decode_once: %s\n", message);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3)
    return Fail("usage: write <text|programs> <file.hzl> | <product|plain> <file.hzl> [n]");
  const std::string command = argv[1];
  if (command == "write") {
    if (argc != 4) return Fail("write needs an input name and a file");
    const std::string name = argv[2];
    if (name != "text" && name != "programs") return Fail("the input is text or programs");
    const Bytes file = setup::CompressBuffer(setup::bench::NamedCorpus(name));
    return setup::bench::WriteFile(argv[3], file) ? 0 : Fail("cannot write the file");
  }
  if (command != "product" && command != "plain") return Fail("the decoder is product or plain");
  const Bytes file = setup::bench::ReadFile(argv[2]);
  if (file.size() < setup::lzh::kHzlHeaderSize) return Fail("not a compressed file");
  const std::int32_t length = setup::lzh::StoredLength(setup::lzh::LoadLittleEndian32(&file[4]));
  const int repetitions = argc > 3 ? std::atoi(argv[3]) : 1;
  if (length < 0 || repetitions < 1) return Fail("bad length or repetitions");
  Bytes out(static_cast<std::size_t>(length) + 64);
  double least = 0;
  std::size_t written = 0;
  for (int i = 0; i < repetitions; ++i) {
    const double start = setup::bench::CpuSeconds();
    written = DecodeInto(command, file, length, out);
    const double took = setup::bench::CpuSeconds() - start;
    if (i == 0 || took < least) least = took;
  }
  std::printf("%s %zu bytes, least CPU time %.1f ms\n", command.c_str(), written, least * 1e3);
  return 0;
}
