#include "lzh/lzh_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "greedy_encoder.h"
#include "lzh/byte_stream.h"
#include "lzh/hzl_buffer.h"
#include "lzh/hzl_format.h"
#include "lzh/memory_streams.h"
#include "sys/setup_error.h"
#include "test_data.h"

namespace setup {
namespace {

using test::Bytes;

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Repeat(const Bytes& unit, std::size_t times) {
  Bytes out;
  for (std::size_t i = 0; i < times; ++i) out.insert(out.end(), unit.begin(), unit.end());
  return out;
}

TEST(LzhEncoder, RoundTripsAreExact) {
  const Bytes block4096 = test::RandomBytes(4096, 3);
  const Bytes block4097 = test::RandomBytes(4097, 4);
  const struct {
    const char* name;
    Bytes data;
  } cases[] = {
      {"empty", {}},
      {"one byte", {0x61}},
      {"two bytes", {0x20, 0x20}},
      {"random 32768", test::RandomBytes(32768, 1)},
      {"text 65537", test::GermanText(65537)},
      {"zeros", Bytes(150000, 0)},
      {"leading spaces", Concat({Bytes(5000, ' '), test::GermanText(3000)})},
      {"period 2", Repeat({'a', 'b'}, 40000)},
      {"period 61", Repeat(test::RandomBytes(61, 5), 1000)},
      // The second copy lies exactly at the window's edge, then just beyond it.
      {"repeat at 4096", Repeat(block4096, 2)},
      {"repeat at 4097", Repeat(block4097, 2)},
      {"random", test::RandomBytes(100000, 2)},
      {"binary", test::StructuredBinary(200000)},
      // More than the finder's window holds at once, so it moves through the input.
      {"mixed 1.5 MiB", Concat({test::GermanText(600000), test::StructuredBinary(500000),
                                test::RandomBytes(300000, 6), Bytes(172864, 0x90)})},
  };
  for (const auto& c : cases) {
    const Bytes file = CompressBuffer(c.data);
    const Bytes back = ExpandBuffer(file);
    EXPECT_EQ(back.size(), c.data.size()) << c.name;
    EXPECT_TRUE(back == c.data) << c.name;
  }
}

TEST(LzhEncoder, BeatsTheReferenceEncoderOnEveryVector) {
  // The table is printed so that a run shows the figures, not just a pass.
  std::printf("%-14s %10s %10s %8s\n", "vector", "ours", "reference", "saved");
  std::size_t ours = 0;
  std::size_t reference = 0;
  for (const std::string& name : test::kEncodedVectors) {
    const Bytes data = test::ReadLzhData(name + ".out");
    const Bytes file = CompressBuffer(data);
    const std::size_t referenceSize = test::ReadLzhData(name + ".hzl").size();
    EXPECT_LE(file.size(), referenceSize) << name;
    EXPECT_TRUE(ExpandBuffer(file) == data) << name;
    std::printf("%-14s %10zu %10zu %7.2f%%\n", name.c_str(), file.size(), referenceSize,
                100.0 * (1.0 - static_cast<double>(file.size()) / referenceSize));
    ours += file.size();
    reference += referenceSize;
  }
  std::printf("%-14s %10zu %10zu %7.2f%%\n", "all together", ours, reference,
              100.0 * (1.0 - static_cast<double>(ours) / static_cast<double>(reference)));
  RecordProperty("bytes", static_cast<int>(ours));
  RecordProperty("reference_bytes", static_cast<int>(reference));
  EXPECT_LE(static_cast<double>(ours), 0.97 * static_cast<double>(reference));
}

// Inputs on which parsing by cost has least to gain over greedy parsing: tiny ones, random
// bytes, few-letter alphabets.
std::vector<Bytes> HardInputs() {
  std::vector<Bytes> inputs;
  // Greedy parsing is one byte shorter here than parsing by cost.
  const char* const kGreedyWins = "bcacbcacabbacabbbacabbbbabcccbccbcbbbbbbabacbaa";
  inputs.emplace_back(kGreedyWins, kGreedyWins + std::strlen(kGreedyWins));
  for (std::size_t size = 0; size <= 80; ++size) {
    inputs.push_back(test::RandomBytes(size, static_cast<std::uint32_t>(size)));
    Bytes letters = test::RandomBytes(size, static_cast<std::uint32_t>(size) + 1000);
    for (std::uint8_t& b : letters) b = static_cast<std::uint8_t>('a' + b % (2 + size % 5));
    inputs.push_back(letters);
  }
  for (const std::size_t size : {300, 4097, 70000}) {
    inputs.push_back(test::RandomBytes(size, static_cast<std::uint32_t>(size)));
  }
  return inputs;
}

// The stream of greedy parsing over byte trees, made the way the format's original encoder
// parsed, as a compressed file.
Bytes StandInFile(const Bytes& data) {
  Bytes file = CompressBuffer({});
  lzh::StoreLittleEndian32(&file[4], static_cast<std::uint32_t>(data.size()));
  const Bytes stream = bench::EncodeGreedyByteTrees(data);
  file.insert(file.end(), stream.begin(), stream.end());
  return file;
}

TEST(LzhEncoder, NeverLongerThanGreedyParsing) {
  bool someGreedy = false;
  for (const Bytes& data : HardInputs()) {
    const Bytes file = CompressBuffer(data);
    const Bytes standIn = StandInFile(data);
    EXPECT_LE(file.size(), standIn.size()) << data.size();
    EXPECT_TRUE(ExpandBuffer(file) == data) << data.size();
    someGreedy = someGreedy || file == standIn;
  }
  // The case where the greedy stream is written instead is among them.
  EXPECT_TRUE(someGreedy);
}

// The greedy measure and the greedy fallback give exactly the stand-in's stream: the match
// finder finds the longest match and its nearest source, as unbounded byte trees do.
TEST(LzhEncoder, GreedyParsingIsTheStandInsStream) {
  std::vector<Bytes> inputs = HardInputs();
  for (const std::string& name : test::kEncodedVectors) {
    inputs.push_back(test::ReadLzhData(name + ".out"));
  }
  inputs.push_back(test::StructuredBinary(300000));
  inputs.push_back(test::GermanText(300000));
  for (const Bytes& data : inputs) {
    const Bytes standIn = bench::EncodeGreedyByteTrees(data);
    Bytes greedy;
    lzh::SpanSource source(data);
    lzh::VectorSink sink(greedy);
    LzhEncoder(LzhEncoder::Parsing::kGreedy)
        .Encode(static_cast<std::uint32_t>(data.size()), source, sink);
    EXPECT_TRUE(greedy == standIn) << data.size();

    Bytes costBased;
    lzh::SpanSource again(data);
    lzh::VectorSink costSink(costBased);
    LzhEncoder encoder;
    encoder.Encode(static_cast<std::uint32_t>(data.size()), again, costSink);
    EXPECT_EQ(encoder.GreedySize(), standIn.size()) << data.size();
    EXPECT_EQ(encoder.Size(), costBased.size()) << data.size();
  }
}

class ShortSource : public lzh::ByteSource {
 public:
  explicit ShortSource(std::size_t size) : left_(size) {}
  std::size_t ReadSome(std::uint8_t* buffer, std::size_t size) override {
    const std::size_t n = std::min({size, left_, std::size_t{1000}});
    std::memset(buffer, 'x', n);
    left_ -= n;
    return n;
  }

 private:
  std::size_t left_;
};

class DiscardSink : public lzh::ByteSink {
 public:
  void WriteAll(const std::uint8_t*, std::size_t) override {}
};

TEST(LzhEncoder, InputShorterThanStatedIsAnError) {
  for (const std::size_t available : {std::size_t{0}, std::size_t{10}, std::size_t{300000}}) {
    ShortSource source(available);
    DiscardSink sink;
    EXPECT_THROW(LzhEncoder().Encode(static_cast<std::uint32_t>(available + 1), source, sink),
                 SetupError)
        << available;
  }
}

}  // namespace
}  // namespace setup
