// Encoding of one input by the product's encoder or by the stand-in for the format's original
// encoder, in a process of its own: the two take turns in separate processes, so that each run
// sees the load of the moment and neither inherits the other's caches.
//
//   lzh_encode_once write <text|programs> <file>
//       the 8 MiB input of the benchmark of that name, as it is (not compressed)
//   lzh_encode_once <product|stand-in> <file> [repetitions]
//       compresses the file that many times (1), prints the size of the compressed file and
//       the least CPU time of one compression
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_inputs.h"
#include "greedy_encoder.h"
#include "lzh/hzl_buffer.h"

namespace {

using setup::bench::Bytes;

int Fail(const char* message) {
  std::fprintf(stderr, "lzh_encode_once: %s\n", message);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Fail("usage: write <text|programs> <file> | <product|stand-in> <file> [n]");
  const std::string command = argv[1];
  if (command == "write") {
    if (argc != 4) return Fail("write needs an input name and a file");
    const std::string name = argv[2];
    if (name != "text" && name != "programs") return Fail("the input is text or programs");
    return setup::bench::WriteFile(argv[3], setup::bench::NamedCorpus(name))
               ? 0
               : Fail("cannot write the file");
  }
  if (command != "product" && command != "stand-in") {
    return Fail("the encoder is product or stand-in");
  }
  const Bytes data = setup::bench::ReadFile(argv[2]);
  const int repetitions = argc > 3 ? std::atoi(argv[3]) : 1;
  if (repetitions < 1) return Fail("bad repetitions");
  double least = 0;
  std::size_t size = 0;
  for (int i = 0; i < repetitions; ++i) {
    const double start = setup::bench::CpuSeconds();
    // The product as the medium builder calls it, with its fall-back to greedy parsing.
    size = command == "product" ? setup::CompressBuffer(data).size()
                                : setup::bench::EncodeGreedyByteTrees(data).size();
    const double took = setup::bench::CpuSeconds() - start;
    if (i == 0 || took < least) least = took;
  }
  std::printf("%s %zu bytes, least CPU time %.1f ms\n", command.c_str(), size, least * 1e3);
  return 0;
}
