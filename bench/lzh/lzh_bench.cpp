// Decoding and encoding speed on the reference vectors' data, against a plainly written decoder
// and two greedy encoders; decoding speed on 8 MiB of text, of programs and of random bytes,
// gathered from the machine at run time; and the size of every vector against the reference
// encoder's.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_inputs.h"
#include "greedy_encoder.h"
#include "lzh/hzl_buffer.h"
#include "lzh/hzl_format.h"
#include "lzh/lzh_decoder.h"
#include "plain_decoder.h"

namespace setup::bench {
namespace {

// Reads a whole file from the folder named by LZH_BENCH_DATA as raw bytes. It throws runtime_error
// naming the file when the file cannot be opened, and LoadOrSkip turns that into a skipped
// benchmark.
Bytes ReadData(const std::string& name) {
  std::ifstream in(std::string(LZH_BENCH_DATA) + "/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("missing " + name);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The three kinds of data the figures are given for.
const char* const kKinds[] = {"text_big", "bin_big", "random"};

// The large inputs, compressed by the product's encoder when first used.
constexpr std::size_t kLargeSize = std::size_t{8} << 20;
// Maps each large input's name to the function that generates it at a requested size. LoadVector
// looks here before reading files, so these names need no .hzl or .out files on disk.
const std::map<std::string, Bytes (*)(std::size_t)> kLargeInputs = {
    {"text_8M", TextCorpus}, {"programs_8M", ExecutableCorpus}, {"random_8M", RandomCorpus}};

// One vector: `hzl` is the complete compressed file including its header, and `out` is the bytes
// it must expand to.
struct Vector {
  Bytes hzl;
  Bytes out;
};

// Returns the vector for `name`, built once and then kept in a function-local cache for the whole
// run, so every later benchmark on the same name reuses it. Names listed in kLargeInputs are
// generated at kLargeSize and compressed here with CompressBuffer, so their `hzl` is the product's
// own output rather than a reference file. Returned references stay valid because std::map does
// not move its elements on insertion. Exceptions from ReadData or a generator propagate to the
// caller.
const Vector& LoadVector(const std::string& name) {
  static std::map<std::string, Vector> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    const auto large = kLargeInputs.find(name);
    if (large != kLargeInputs.end()) {
      Bytes out = large->second(kLargeSize);
      Bytes hzl = CompressBuffer(out);
      it = cache.emplace(name, Vector{std::move(hzl), std::move(out)}).first;
    } else {
      it = cache.emplace(name, Vector{ReadData(name + ".hzl"), ReadData(name + ".out")}).first;
    }
  }
  return it->second;
}

// What `load(name)` gives, or null after marking the benchmark skipped when the machine cannot
// provide it.
template <typename T>
const T* LoadOrSkip(benchmark::State& state, const T& (*load)(const std::string&),
                    const std::string& name) {
  try {
    return &load(name);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
}

// Reads the header's length word, the 32-bit little-endian value right after the four signature
// bytes, through lzh::StoredLength. `hzl` must hold at least 8 bytes.
std::int32_t StatedLength(const Bytes& hzl) {
  return lzh::StoredLength(lzh::LoadLittleEndian32(&hzl[4]));
}

// The product's decoding in memory: the stream in one block, the output straight into an array.
void Decode(benchmark::State& state, const std::string& name) {
  const Vector* const loaded = LoadOrSkip(state, LoadVector, name);
  if (!loaded) return;
  const Vector& v = *loaded;
  // The buffer has 64 bytes of slack beyond the expected length; the check below still compares
  // only the count written.
  Bytes out(v.out.size() + 64);
  // The decoder is given only the stream, which starts after the kHzlHeaderSize header bytes.
  const std::span<const std::uint8_t> stream(v.hzl.data() + lzh::kHzlHeaderSize,
                                             v.hzl.size() - lzh::kHzlHeaderSize);
  for (auto _ : state) {
    bool given = false;
    std::size_t written = 0;
    // The first pull hands over the whole stream and every later pull returns an empty span, which
    // ends the input. The sink appends each delivered block to `out` at the running offset.
    LzhDecoder().DecodeBlocks(
        StatedLength(v.hzl),
        [&] {
          const std::span<const std::uint8_t> rest =
              given ? std::span<const std::uint8_t>() : stream;
          given = true;
          return rest;
        },
        [&](const std::uint8_t* data, std::size_t size) {
          std::memcpy(out.data() + written, data, size);
          written += size;
        });
    // This keeps the decoded output from being optimised away. A length other than the expected
    // one marks the benchmark skipped, so no speed is reported for it.
    benchmark::DoNotOptimize(out.data());
    if (written != v.out.size()) state.SkipWithError("wrong length");
  }
  // Throughput counts decoded bytes, not compressed ones.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * v.out.size()));
}

// The same through the interface of one byte per call.
void DecodeBytewise(benchmark::State& state, const std::string& name) {
  const Vector* const loaded = LoadOrSkip(state, LoadVector, name);
  if (!loaded) return;
  const Vector& v = *loaded;
  Bytes out(v.out.size() + 64);
  for (auto _ : state) {
    // Reading starts right after the header. The read callback delivers one byte per call and 0
    // once the file is used up; the write callback stores one byte per call and ignores its count
    // and accepted arguments.
    std::size_t next = lzh::kHzlHeaderSize;
    std::size_t written = 0;
    LzhDecoder().Decode(
        StatedLength(v.hzl),
        [&](std::uint8_t* buffer, std::uint16_t, std::uint16_t& delivered) {
          delivered = next < v.hzl.size() ? 1 : 0;
          if (delivered) *buffer = v.hzl[next++];
        },
        [&](const std::uint8_t* buffer, std::uint16_t, std::uint16_t&) {
          out[written++] = *buffer;
        });
    benchmark::DoNotOptimize(out.data());
    if (written != v.out.size()) state.SkipWithError("wrong length");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * v.out.size()));
}

void DecodePlain(benchmark::State& state, const std::string& name) {
  const Vector* const loaded = LoadOrSkip(state, LoadVector, name);
  if (!loaded) return;
  const Vector& v = *loaded;
  Bytes out(v.out.size() + 64);
  for (auto _ : state) {
    // Same stream and stated length, through the plain decoder's one-byte-per-call callbacks.
    const std::size_t written =
        DecodePlainly(std::span<const std::uint8_t>(v.hzl).subspan(lzh::kHzlHeaderSize),
                      StatedLength(v.hzl), out.data());
    benchmark::DoNotOptimize(out.data());
    if (written != v.out.size()) state.SkipWithError("wrong length");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * v.out.size()));
}

// Records the result size, the reference .hzl size and the saving against the reference. For
// example, 900 bytes against 1000 gives 10, and a result larger than the reference gives a
// negative figure.
void SetSizeCounters(benchmark::State& state, const Vector& v, std::size_t size) {
  state.counters["bytes"] = static_cast<double>(size);
  state.counters["reference"] = static_cast<double>(v.hzl.size());
  state.counters["saved_%"] =
      100.0 * (1.0 - static_cast<double>(size) / static_cast<double>(v.hzl.size()));
}

// Times CompressBuffer on the expected output. `size` keeps the last iteration's file size for the
// counters.
void Encode(benchmark::State& state, const std::string& name) {
  const Vector& v = LoadVector(name);
  std::size_t size = 0;
  for (auto _ : state) {
    const Bytes file = CompressBuffer(v.out);
    size = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * v.out.size()));
  SetSizeCounters(state, v, size);
}

// kEncode produces only a stream, so a whole file is assembled before timing: "!HZL", then the
// input length little-endian in bytes 4 to 7, then the stream. ExpandBuffer must turn it back into
// the input, or the benchmark is marked skipped. The timed loop encodes only, and adds
// kHzlHeaderSize so the size compares with whole files.
template <Bytes (*kEncode)(std::span<const std::uint8_t>)>
void EncodeGreedily(benchmark::State& state, const std::string& name) {
  const Vector& v = LoadVector(name);
  std::size_t size = 0;
  Bytes file = {'!', 'H', 'Z', 'L', 0, 0, 0, 0};
  lzh::StoreLittleEndian32(&file[4], static_cast<std::uint32_t>(v.out.size()));
  const Bytes stream = kEncode(v.out);
  file.insert(file.end(), stream.begin(), stream.end());
  if (ExpandBuffer(file) != v.out) state.SkipWithError("does not decode to its input");
  for (auto _ : state) {
    const Bytes stream = kEncode(v.out);
    size = stream.size() + lzh::kHzlHeaderSize;
    benchmark::DoNotOptimize(stream.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * v.out.size()));
  SetSizeCounters(state, v, size);
}

// Encoding of 8 MiB of the machine's text and programs (kLargeSize), against the greedy
// stand-ins.
const char* const kLargeKinds[] = {"text_8M", "programs_8M"};

// One large input together with the whole-file sizes, header included, of its two greedy
// encodings, measured once as baselines.
struct LargeInput {
  Bytes data;
  std::size_t standIn;   // greedy over byte trees, nearest sources
  std::size_t original;  // greedy over leaf-grown trees, the original encoder's choices
};

// Made once per run; both stand-ins' streams are checked to expand to the input.
const LargeInput& LoadLarge(const std::string& kind) {
  static std::map<std::string, LargeInput> cache;
  auto it = cache.find(kind);
  if (it == cache.end()) {
    Bytes data = kLargeInputs.at(kind)(kLargeSize);
    // Builds a file as EncodeGreedily does and throws when it does not expand back to `data`.
    // LoadOrSkip then skips both large benchmarks for that kind.
    auto fileSize = [&](Bytes (*encode)(std::span<const std::uint8_t>)) {
      Bytes file = {'!', 'H', 'Z', 'L', 0, 0, 0, 0};
      lzh::StoreLittleEndian32(&file[4], static_cast<std::uint32_t>(data.size()));
      const Bytes stream = encode(data);
      file.insert(file.end(), stream.begin(), stream.end());
      if (ExpandBuffer(file) != data) throw std::runtime_error("stand-in does not decode");
      return file.size();
    };
    const std::size_t standIn = fileSize(EncodeGreedyByteTrees);
    const std::size_t original = fileSize(EncodeGreedyLeafTrees);
    it = cache.emplace(kind, LargeInput{std::move(data), standIn, original}).first;
  }
  return it->second;
}

// The saved percentages are taken against each greedy baseline; a positive value means smaller
// than that baseline.
void SetLargeCounters(benchmark::State& state, const LargeInput& input, std::size_t size) {
  const double bytes = static_cast<double>(size);
  state.counters["bytes"] = bytes;
  state.counters["stand_in"] = static_cast<double>(input.standIn);
  state.counters["saved_%"] = 100.0 * (1.0 - bytes / static_cast<double>(input.standIn));
  state.counters["original"] = static_cast<double>(input.original);
  state.counters["saved_orig_%"] = 100.0 * (1.0 - bytes / static_cast<double>(input.original));
}

// The product's encoder as the medium builder uses it (with the greedy fallback).
void EncodeLarge(benchmark::State& state, const std::string& kind) {
  const LargeInput* const input = LoadOrSkip(state, LoadLarge, kind);
  if (!input) return;
  // One untimed compression is checked to round-trip first. The loop then reassigns `file`, so the
  // counters use the size of the last timed result.
  Bytes file = CompressBuffer(input->data);
  if (ExpandBuffer(file) != input->data) state.SkipWithError("does not decode to its input");
  for (auto _ : state) {
    file = CompressBuffer(input->data);
    benchmark::DoNotOptimize(file.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input->data.size()));
  SetLargeCounters(state, *input, file.size());
}

// The speed the encoder is held to: greedy over byte trees.
void EncodeLargeStandIn(benchmark::State& state, const std::string& kind) {
  const LargeInput* const input = LoadOrSkip(state, LoadLarge, kind);
  if (!input) return;
  std::size_t size = 0;
  for (auto _ : state) {
    const Bytes stream = EncodeGreedyByteTrees(input->data);
    // Adds the header bytes so the size matches whole files, as in EncodeGreedily.
    size = stream.size() + lzh::kHzlHeaderSize;
    benchmark::DoNotOptimize(stream.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input->data.size()));
  SetLargeCounters(state, *input, size);
}

// Size only: every vector that the reference encoder made, against its .hzl.
void Size(benchmark::State& state, const std::string& name) {
  // main registers this with Iterations(1), so the loop compresses once. No throughput is set;
  // only the size counters matter.
  const Vector& v = LoadVector(name);
  std::size_t size = 0;
  for (auto _ : state) size = CompressBuffer(v.out).size();
  SetSizeCounters(state, v, size);
}

}  // namespace
}  // namespace setup::bench

int main(int argc, char** argv) {
  using namespace setup::bench;
  // Decoding runs on kKinds plus every generated large input. Encoding comparisons run on kKinds
  // only, EncodeLarge on kLargeKinds, and Size on the listed vectors.
  std::vector<std::string> decoded(std::begin(kKinds), std::end(kKinds));
  for (const auto& [name, make] : kLargeInputs) decoded.push_back(name);
  for (const std::string& kind : decoded) {
    benchmark::RegisterBenchmark((std::string("Decode/") + kind).c_str(), Decode, kind);
    benchmark::RegisterBenchmark((std::string("DecodeBytewise/") + kind).c_str(), DecodeBytewise,
                                 kind);
    benchmark::RegisterBenchmark((std::string("DecodePlain/") + kind).c_str(), DecodePlain, kind);
  }
  for (const char* kind : kKinds) {
    benchmark::RegisterBenchmark((std::string("Encode/") + kind).c_str(), Encode, kind);
    benchmark::RegisterBenchmark((std::string("EncodeGreedyByteTrees/") + kind).c_str(),
                                 EncodeGreedily<EncodeGreedyByteTrees>, kind);
    benchmark::RegisterBenchmark((std::string("EncodeGreedy/") + kind).c_str(),
                                 EncodeGreedily<EncodeGreedy>, kind);
  }
  for (const char* kind : kLargeKinds) {
    // Milliseconds, because each iteration handles kLargeSize bytes.
    benchmark::RegisterBenchmark((std::string("EncodeLarge/") + kind).c_str(), EncodeLarge, kind)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("EncodeLargeStandIn/") + kind).c_str(),
                                 EncodeLargeStandIn, kind)
        ->Unit(benchmark::kMillisecond);
  }
  // Each name needs both NAME.hzl and NAME.out in the data folder, because Size loads without
  // LoadOrSkip.
  for (const char* name : {"aaaa", "ansi", "bin_big", "empty", "exact32768", "lead_spaces",
                           "n65537", "one", "periodic", "random", "spaces5", "text_big", "zeros"}) {
    benchmark::RegisterBenchmark((std::string("Size/") + name).c_str(), Size, name)->Iterations(1);
  }
  // Initialize parses the library's own flags, such as filters, before the registered benchmarks
  // run.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
