/*
 * Tests how compressed files are expanded into a destination on a simulated machine. It covers
 * ExpandFile, which returns 1 or -1, ExpandFileOrThrow, which throws ELzrw1Exception carrying the
 * user's message, and ExpandState driven directly against in-memory files. Each fixture test puts
 * a source, often puts "earlier" into the destination, and runs one call. It then checks the
 * destination's content and that no *.tmp file is left in C:\App, whether the run succeeded or
 * failed. FaultyFileSystem wraps the machine's files to make writes, flushes, closes, creates or
 * moves fail. RecordingFile logs the size of every read and write, so buffering can be checked.
 */
#include "lzh/expand_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "lzh/hzl_format.h"
#include "lzh/lzh_error.h"
#include "support/faulty_file_system.h"
#include "support/temp_machine.h"
#include "test_data.h"

namespace setup {
namespace {

using test::Bytes;

// Copies the bytes one for one into a string, the form PutFile takes and GetFile returns.
std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Builds the 8-byte header: the four signature bytes, then the length with its low byte first, so
// 0x80000000 gives 00 00 00 80.
std::string HzlHeader(std::uint32_t length) {
  std::string h = "!HZL";
  for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>(length >> (8 * i)));
  return h;
}

constexpr const char kSource[] = "C:\\Medium\\A.EX_";
constexpr const char kDestination[] = "C:\\App\\A.EXE";

class ExpandFileTest : public ::testing::Test {
 protected:
  // The destination's folder must exist before any expansion; ASSERT stops the test here if it
  // cannot be made.
  void SetUp() override { ASSERT_TRUE(files().MakeDirectory("C:\\App")); }

  FileSystem& files() { return machine_.platform().files; }
  // Temporary files are looked for in the destination's own folder; an empty list after every run
  // is the check that none survives.
  std::vector<DirEntry> TempFilesLeft() { return files().FindEntries("C:\\App\\*.tmp"); }

  test::TempMachine machine_;
};

TEST_F(ExpandFileTest, ReferenceVectorsExpandIntoTheDestination) {
  // The destination exists for some and is replaced.
  for (const std::string name : {"empty", "one", "exact32768", "n65537", "bin_big", "garbage0"}) {
    machine_.PutFile(kSource, AsString(test::ReadLzhData(name + ".hzl")));
    // Names of even length (exact32768, n65537, garbage0) first get a destination holding
    // "earlier", so replacing a file is covered as well as creating one.
    if (name.size() % 2 == 0) machine_.PutFile(kDestination, "earlier");
    EXPECT_EQ(ExpandFile(files(), kSource, kDestination), 1) << name;
    EXPECT_TRUE(machine_.GetFile(kDestination) == AsString(test::ReadLzhData(name + ".out")))
        << name;
    EXPECT_TRUE(TempFilesLeft().empty()) << name;
  }
}

TEST_F(ExpandFileTest, LengthOfZeroOrNegativeGivesAnEmptyFile) {
  // 0x80000000 and 0xFFFFFFFF are negative when read as signed 32-bit; like 0, they must give an
  // empty file even though two stream bytes follow the header.
  for (const std::uint32_t length : {0u, 0x80000000u, 0xFFFFFFFFu}) {
    machine_.PutFile(kSource, HzlHeader(length) + "\x12\x34");
    machine_.PutFile(kDestination, "earlier");
    EXPECT_EQ(ExpandFile(files(), kSource, kDestination), 1) << length;
    EXPECT_EQ(machine_.GetFile(kDestination), "") << length;
  }
}

TEST_F(ExpandFileTest, FailureLeavesAnEarlierDestinationAndNoTemporaryFile) {
  const std::string stream = AsString(test::ReadLzhData("n65537.hzl"));
  const struct {
    const char* what;
    std::string source;  // empty: no source file
    std::function<void(test::FaultyFileSystem&)> fault;
    std::string message;
  } cases[] = {
      {"missing source", "", nullptr, std::string(kSource) + " nicht gefunden!"},
      {"short signature", "!HZ", nullptr, std::string("ERROR READING FROM ") + kSource + " !"},
      {"short length", "!HZL\x01\x00", nullptr,
       std::string("ERROR READING FROM ") + kSource + " !"},
      {"signature reversed", "LZH!\x01\x00\x00\x00", nullptr,
       std::string(kSource) + ": Keine komprimierte Datei!"},
      {"disk full", stream, [](auto& f) { f.failWritesAfterBytes = 40000; },
       std::string("ERROR WRITING TO ") + kDestination + " !"},
      {"disk full on the last write", stream, [](auto& f) { f.failWritesAfterBytes = 65536; },
       std::string("ERROR WRITING TO ") + kDestination + " !"},
      {"flush fails", stream, [](auto& f) { f.failFlush = true; },
       std::string("ERROR WRITING TO ") + kDestination + " !"},
      {"close fails", stream, [](auto& f) { f.failClose = true; },
       std::string("ERROR WRITING TO ") + kDestination + " !"},
      {"no file can be created", stream, [](auto& f) { f.failAllCreates = true; },
       "Konnte " + std::string(kDestination) +
           " nicht \xF6"
           "ffnen!"},
      {"move fails", stream, [](auto& f) { f.failMoves = true; },
       "Konnte " + std::string(kDestination) +
           " nicht \xF6"
           "ffnen!"},
  };
  for (const auto& c : cases) {
    // Removes the host file behind kSource so the "missing source" case really has none; the other
    // cases write it afresh next.
    std::remove(machine_.HostPath(kSource).c_str());
    if (!c.source.empty()) machine_.PutFile(kSource, c.source);
    machine_.PutFile(kDestination, "earlier");
    test::FaultyFileSystem faulty(files());
    // For "disk full on the last write", n65537 expands to 65537 bytes written as 32768, 32768 and
    // 1, so a limit of 65536 lets two writes through and fails the single-byte third one.
    if (c.fault) c.fault(faulty);
    try {
      // The throwing form is called first to check the exact message; the same failure is then run
      // through ExpandFile to check that it maps to -1.
      ExpandFileOrThrow(faulty, kSource, kDestination);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const ELzrw1Exception& e) {
      EXPECT_EQ(e.what(), c.message) << c.what;
    }
    EXPECT_EQ(ExpandFile(faulty, kSource, kDestination), -1) << c.what;
    // Whatever step failed, from reading the header to the final move, the earlier destination
    // must be intact and no .tmp file may remain.
    EXPECT_EQ(machine_.GetFile(kDestination), "earlier") << c.what;
    EXPECT_TRUE(TempFilesLeft().empty()) << c.what;
  }
}

TEST_F(ExpandFileTest, DamagedFileFailsAndLeavesAnEarlierDestinationAndNoTemporaryFile) {
  std::vector<test::DamagedFile> damaged = test::DamagedFiles();
  for (const char* name : {"truncated_half", "truncated_header_only", "garbage1"}) {
    // Three reference vectors known to be broken join the generated damaged files; all must fail
    // with the "damaged compressed file" prefix.
    damaged.push_back({name, test::ReadLzhData(std::string(name) + ".hzl"), {}});
  }
  for (const test::DamagedFile& d : damaged) {
    machine_.PutFile(kSource, AsString(d.file));
    machine_.PutFile(kDestination, "earlier");
    try {
      ExpandFileOrThrow(files(), kSource, kDestination);
      ADD_FAILURE() << d.what << ": no error";
    } catch (const ELzrw1Exception& e) {
      EXPECT_TRUE(
          std::string(e.what()).starts_with(std::string(kSource) + ": damaged compressed file: "))
          << d.what << ": " << e.what();
    }
    EXPECT_EQ(ExpandFile(files(), kSource, kDestination), -1) << d.what;
    EXPECT_EQ(machine_.GetFile(kDestination), "earlier") << d.what;
    EXPECT_TRUE(TempFilesLeft().empty()) << d.what;
  }
}

TEST_F(ExpandFileTest, DestinationThatCannotBeReplacedIsNotTouched) {
  machine_.PutFile(kSource, AsString(test::ReadLzhData("one.hzl")));
  const std::string cannotOpen =
      "Konnte C:\\App\\X nicht \xF6"
      "ffnen!";
  machine_.PutFile("C:\\App\\X", "read-only");
  // The read-only attribute, the directory and the missing folder are three ways the destination
  // cannot be replaced; each must give the "Konnte ... nicht öffnen!" message.
  ASSERT_TRUE(files().SetAttributes("C:\\App\\X", attr::kReadOnly));
  ASSERT_TRUE(files().MakeDirectory("C:\\App\\Dir"));
  const struct {
    const char* destination;
    std::string message;
  } cases[] = {
      {"C:\\App\\X", cannotOpen},
      {"C:\\App\\Dir",
       "Konnte C:\\App\\Dir nicht \xF6"
       "ffnen!"},
      {"C:\\Missing\\X",
       "Konnte C:\\Missing\\X nicht \xF6"
       "ffnen!"},
  };
  for (const auto& c : cases) {
    try {
      ExpandFileOrThrow(files(), kSource, c.destination);
      ADD_FAILURE() << c.destination << ": no error";
    } catch (const ELzrw1Exception& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  // After all three failures the read-only file keeps its content, the directory is still there,
  // and no temporary file was left by any attempt.
  EXPECT_EQ(machine_.GetFile("C:\\App\\X"), "read-only");
  EXPECT_TRUE(files().DirectoryExists("C:\\App\\Dir"));
  EXPECT_TRUE(TempFilesLeft().empty());
}

// A file in memory that records the size of every read and write.
class RecordingFile final : public File {
 public:
  explicit RecordingFile(Bytes data = {}) : data_(std::move(data)) {}

  // -1 turns the fault off; once the position reaches this offset, every later Read returns -1
  // without being recorded.
  std::int64_t failReadsFrom = -1;  // reads at or after this offset fail
  bool sizeUnknown = false;         // Size() fails
  std::vector<std::size_t> reads;
  std::vector<std::size_t> writes;
  Bytes written;

  // Returns at most what is left after the position, so a read at the end returns and records 0;
  // the failure check comes first, so failed reads never appear in reads.
  std::int64_t Read(void* buffer, std::size_t size) override {
    if (failReadsFrom >= 0 && static_cast<std::int64_t>(position_) >= failReadsFrom) return -1;
    const std::size_t n = std::min(size, data_.size() - position_);
    std::memcpy(buffer, data_.data() + position_, n);
    position_ += n;
    reads.push_back(n);
    return static_cast<std::int64_t>(n);
  }
  // Accepts every write in full and keeps both the bytes and the size of each call, so tests can
  // compare content and buffering.
  bool Write(const void* buffer, std::size_t size) override {
    const auto* p = static_cast<const std::uint8_t*>(buffer);
    written.insert(written.end(), p, p + size);
    writes.push_back(size);
    return true;
  }
  bool Flush() override { return true; }
  // Accepts offsets from 0 to the data's size inclusive, where the end is a valid position.
  bool Seek(std::int64_t offset) override {
    if (offset < 0 || static_cast<std::size_t>(offset) > data_.size()) return false;
    position_ = static_cast<std::size_t>(offset);
    return true;
  }
  // With sizeUnknown, -1 stands for a size that cannot be told.
  std::int64_t Size() override {
    return sizeUnknown ? -1 : static_cast<std::int64_t>(data_.size());
  }
  bool Close() override { return true; }

 private:
  Bytes data_;
  std::size_t position_ = 0;
};

TEST(ExpandState, ReadsAndWritesWholeBuffers) {
  using Sizes = std::vector<std::size_t>;
  const struct {
    const char* name;
    Sizes writes;
  } cases[] = {
      {"empty", {}},
      {"exact32768", {32768}},
      {"n65537", {32768, 32768, 1}},
      {"text_big",
       {32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 32768, 6784}},
  };
  // Expected write sizes are whole 32768-byte blocks plus one short tail; text_big's are 12 ×
  // 32768 + 6784 = 400000 bytes.
  for (const auto& c : cases) {
    const Bytes hzl = test::ReadLzhData(std::string(c.name) + ".hzl");
    RecordingFile input(hzl);
    RecordingFile output;
    ExpandState state("A.EX_", "A.EXE");
    state.Expand(input, output);
    EXPECT_EQ(output.writes, c.writes) << c.name;
    EXPECT_TRUE(output.written == test::ReadLzhData(std::string(c.name) + ".out")) << c.name;
    // Two header fields read directly, then the stream in blocks of 32768 up to a short block
    // at its end; later reads only find the end again.
    ASSERT_GE(input.reads.size(), 2u) << c.name;
    EXPECT_EQ(input.reads[0], 4u);
    EXPECT_EQ(input.reads[1], 4u);
    std::size_t i = 2;
    while (i < input.reads.size() && input.reads[i] == 32768) ++i;
    // The ++i steps over the one short read that ends the stream, which is 0 when the stream is a
    // multiple of 32768; every read after it must return 0.
    for (++i; i < input.reads.size(); ++i) EXPECT_EQ(input.reads[i], 0u) << c.name;
  }
}

TEST(ExpandState, StatedLengthBeyondWhatTheStreamCanHoldFailsBeforeAnyWork) {
  // 2 GiB from a stream of 2000 bytes: refused after the header, nothing read or written.
  Bytes hzl = test::ReadLzhData("n65537.hzl");
  // Keeps the header and only 2000 stream bytes.
  hzl.resize(lzh::kHzlHeaderSize + 2000);
  // 48 × 2000 + 1 = 96001 is one byte past 48 output bytes per stream byte, so it is refused just
  // like 0x7FFFFFFF.
  for (const std::uint32_t length : {0x7FFFFFFFu, 48u * 2000u + 1u}) {
    // Offset 4 is the length field right after the four signature bytes.
    lzh::StoreLittleEndian32(&hzl[4], length);
    RecordingFile input(hzl);
    RecordingFile output;
    ExpandState state("C:\\Medium\\A.EX_", "C:\\App\\A.EXE");
    try {
      state.Expand(input, output);
      ADD_FAILURE() << length << ": no error";
    } catch (const ELzrw1Exception& e) {
      EXPECT_EQ(e.what(),
                "C:\\Medium\\A.EX_: damaged compressed file: 2000 bytes of data cannot "
                "expand to the " +
                    std::to_string(length) + " bytes it states");
    }
    // Only the two 4-byte header reads happen: the length is refused before the stream is touched.
    EXPECT_EQ(input.reads, (std::vector<std::size_t>{4, 4})) << length;
    EXPECT_TRUE(output.writes.empty()) << length;
  }
}

TEST(ExpandState, WithoutTheSizeOfTheSourceAStreamThatEndsTooEarlyStopsAtItsEnd) {
  // A source that cannot tell its size: the decoder finds the end itself, having written no
  // more than the stream could hold.
  Bytes hzl = test::ReadLzhData("text_big.hzl");
  hzl.resize(lzh::kHzlHeaderSize + 50000);
  lzh::StoreLittleEndian32(&hzl[4], 0x7FFFFFFF);
  RecordingFile input(hzl);
  // Without a size the check after the header cannot run, so the decoder must find the end of the
  // 50000 bytes itself.
  input.sizeUnknown = true;
  RecordingFile output;
  ExpandState state("C:\\Medium\\A.EX_", "C:\\App\\A.EXE");
  try {
    state.Expand(input, output);
    ADD_FAILURE() << "no error";
  } catch (const ELzrw1Exception& e) {
    EXPECT_STREQ(e.what(),
                 "C:\\Medium\\A.EX_: damaged compressed file: its data ends before the "
                 "2147483647 bytes it states");
  }
  const Bytes expected = test::ReadLzhData("text_big.out");
  // At most 48 × 50000 = 2400000 bytes may come out of 50000 stream bytes.
  EXPECT_LE(output.written.size(), 48u * 50000u);
  EXPECT_TRUE(std::equal(output.written.begin(), output.written.end(), expected.begin()));
}

TEST(ExpandState, ReadErrorWhileDecoding) {
  RecordingFile input(test::ReadLzhData("text_big.hzl"));
  // The header's 8 bytes plus one full 32768-byte block succeed; the next block's read fails.
  input.failReadsFrom = 8 + 32768;
  RecordingFile output;
  ExpandState state("C:\\Medium\\A.EX_", "C:\\App\\A.EXE");
  try {
    state.Expand(input, output);
    ADD_FAILURE() << "no error";
  } catch (const ELzrw1Exception& e) {
    EXPECT_STREQ(e.what(), "Lesefehler: C:\\Medium\\A.EX_ !");
  }
}

}  // namespace
}  // namespace setup
