// The hzl tool as a user meets it: the program run with arguments, its exit code, what it
// prints and the files it leaves.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lzh/hzl_buffer.h"
#include "test_data.h"

namespace setup {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

// exitCode is -1 when a signal ended the process; out and err hold everything the tool printed.
struct ToolRun {
  int exitCode;
  std::string out;
  std::string err;
};

// Reads the whole file as raw bytes; a file that cannot be opened reads as an empty string.
std::string ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteHostFile(const fs::path& path, const std::string& bytes) {
  // Truncates and writes the bytes as given; binary mode keeps line endings untranslated.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

class HzlToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "hzl-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and creates the folder, so the string's own buffer is
    // passed and then kept as the folder's path.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Path(const std::string& name) const { return dir_ / name; }

  // Starts hzl with `args` under the locale `locale`; standard output and error go to files.
  pid_t Start(const std::vector<std::string>& args, const char* locale = "C.UTF-8") {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv("LC_ALL", locale, 1);
      // The captured output lives in the test folder itself, which is why OtherFiles must be told
      // to keep .stdout and .stderr while a run is going.
      const int out = ::open((dir_ / ".stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = ::open((dir_ / ".stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, STDOUT_FILENO);
      ::dup2(err, STDERR_FILENO);
      // argv[0] is the tool's path; execv takes non-const pointers but does not change the
      // strings.
      std::vector<char*> argv{const_cast<char*>(HZL_PATH)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      // execv needs a null pointer to end the argument list.
      argv.push_back(nullptr);
      ::execv(HZL_PATH, argv.data());
      ::_exit(127);
    }
    return pid;
  }

  // Waits for a started hzl; exitCode -1 when a signal ended it.
  ToolRun Finish(pid_t pid, int* signal = nullptr) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A signal number is reported only when the process ended by signal, otherwise 0.
    if (signal) *signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadHostFile(dir_ / ".stdout"),
                ReadHostFile(dir_ / ".stderr")};
    // The capture files are removed so they never show up as leftovers in OtherFiles after a run.
    fs::remove(dir_ / ".stdout");
    fs::remove(dir_ / ".stderr");
    return run;
  }

  ToolRun Hzl(const std::vector<std::string>& args, const char* locale = "C.UTF-8") {
    return Finish(Start(args, locale));
  }

  // Files in the test folder other than `keep`: what a failed run must not leave behind.
  std::vector<std::string> OtherFiles(const std::vector<std::string>& keep) const {
    std::vector<std::string> others;
    // directory_iterator lists names beginning with a dot too, so a hidden temporary file would
    // still be caught.
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (std::find(keep.begin(), keep.end(), name) == keep.end()) others.push_back(name);
    }
    return others;
  }

  fs::path dir_;
};

// The same 47 letters as in the encoder test; sizeof counts the terminating null, which the Bytes
// below leave out.
constexpr char kGreedyWins[] = "bcacbcacabbacabbbacabbbbabcccbccbcbbbbbbabacbaa";

TEST_F(HzlToolTest, CompressAndExpandRoundTripQuietly) {
  const struct {
    const char* name;
    Bytes data;
  } cases[] = {
      {"empty", {}},
      {"text", test::GermanText(300000)},
      {"binary", test::StructuredBinary(100000)},
      // Greedy parsing comes out shorter here: the tool writes the greedy stream instead.
      {"greedy shorter", Bytes(kGreedyWins, kGreedyWins + sizeof kGreedyWins - 1)},
  };
  for (const auto& c : cases) {
    WriteHostFile(Path("in"), AsString(c.data));
    WriteHostFile(Path("packed"), "earlier");  // replaced
    const ToolRun compress = Hzl({"compress", Path("in"), Path("packed")});
    EXPECT_EQ(compress.exitCode, 0) << c.name << compress.err;
    EXPECT_EQ(compress.out + compress.err, "") << c.name;
    const std::string packed = ReadHostFile(Path("packed"));
    EXPECT_TRUE(ExpandBuffer(Bytes(packed.begin(), packed.end())) == c.data) << c.name;
    // What the medium builder writes for the same bytes.
    EXPECT_TRUE(packed == AsString(CompressBuffer(c.data))) << c.name;

    const ToolRun expand = Hzl({"expand", Path("packed"), Path("back")});
    EXPECT_EQ(expand.exitCode, 0) << c.name << expand.err;
    EXPECT_EQ(expand.out + expand.err, "") << c.name;
    EXPECT_TRUE(ReadHostFile(Path("back")) == AsString(c.data)) << c.name;
    // Besides the three named files nothing may remain, neither a temporary file nor the capture
    // files.
    EXPECT_EQ(OtherFiles({"in", "packed", "back"}), std::vector<std::string>{}) << c.name;
  }
}

TEST_F(HzlToolTest, ExpandsEveryReferenceVectorAsSetupDoes) {
  std::vector<std::string> names = test::kEncodedVectors;
  names.push_back("garbage0");  // random bytes after a length, which happen to hold it
  for (const std::string& name : names) {
    WriteHostFile(Path("v.hzl"), AsString(test::ReadLzhData(name + ".hzl")));
    const ToolRun run = Hzl({"expand", Path("v.hzl"), Path("v.out")});
    EXPECT_EQ(run.exitCode, 0) << name << run.err;
    EXPECT_TRUE(ReadHostFile(Path("v.out")) == AsString(test::ReadLzhData(name + ".out"))) << name;
  }
}

TEST_F(HzlToolTest, HelpAndWrongArguments) {
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string start;  // of standard output on success, of standard error otherwise
  } cases[] = {
      {{"--help"}, 0, "Usage: hzl compress IN OUT"},
      {{"-h"}, 0, "Usage: hzl compress IN OUT"},
      {{}, 1, "hzl: no command given"},
      {{"pack", "a", "b"}, 1, "hzl: expected: hzl compress|expand IN OUT"},
      {{"expand", "a"}, 1, "hzl: expected: hzl compress|expand IN OUT"},
      {{"compress", "a", "b", "c"}, 1, "hzl: expected: hzl compress|expand IN OUT"},
  };
  for (const auto& c : cases) {
    const ToolRun run = Hzl(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.start;
    // Help goes to standard output with exit 0; argument errors go to standard error with exit 1.
    const std::string& text = c.exitCode == 0 ? run.out : run.err;
    EXPECT_TRUE(text.starts_with(c.start)) << text;
    // Every case, errors included, must show the usage line for expand as well.
    EXPECT_NE(text.find("hzl expand IN OUT"), std::string::npos) << c.start;
  }
}

TEST_F(HzlToolTest, FailuresAreReportedInTheTerminalsEncodingAndLeaveTheOutputAlone) {
  WriteHostFile(Path("plain.txt"), "not compressed at all");
  // The signature and one of four length bytes, so reading the header fails.
  WriteHostFile(Path("short.hzl"), "!HZL\x05");
  WriteHostFile(Path("good.hzl"), AsString(test::ReadLzhData("n65537.hzl")));
  fs::create_directory(Path("folder"));
  // Sparse: the size is what counts, and it is refused before a byte is read.
  WriteHostFile(Path("huge"), "");
  // 2^31 = 2147483648 bytes, one more than the limit in the message.
  fs::resize_file(Path("huge"), std::uintmax_t{1} << 31);
  const std::string missing = Path("Datei-\xC3\xA4.hzl");  // UTF-8 "Datei-ä.hzl"
  const std::string dest = Path("dest");
  // Its parent folder does not exist, so the destination cannot be opened.
  const std::string nowhere = Path("no-such-folder/x");
  const struct {
    std::vector<std::string> args;
    const char* locale;
    std::string message;
  } cases[] = {
      // The path stays as typed; the text around it is converted.
      {{"expand", missing, dest}, "C.UTF-8", missing + " nicht gefunden!"},
      {{"compress", missing, dest}, "C.UTF-8", missing + " nicht gefunden!"},
      {{"expand", Path("folder"), dest}, "C.UTF-8", Path("folder").string() + " nicht gefunden!"},
      {{"expand", Path("plain.txt"), dest},
       "C.UTF-8",
       Path("plain.txt").string() + ": Keine komprimierte Datei!"},
      {{"expand", Path("short.hzl"), dest},
       "C.UTF-8",
       "ERROR READING FROM " + Path("short.hzl").string() + " !"},
      {{"expand", Path("good.hzl"), nowhere},
       "C.UTF-8",
       "Konnte " + nowhere +
           " nicht \xC3\xB6"
           "ffnen!"},
      {{"compress", Path("plain.txt"), Path("folder")},
       "C.UTF-8",
       "Konnte " + Path("folder").string() +
           " nicht \xC3\xB6"
           "ffnen!"},
      {{"compress", Path("huge"), dest},
       "C.UTF-8",
       Path("huge").string() + ": too large for a compressed file (at most 2147483647 bytes)"},
      // A terminal without the letter gets a stand-in, never a stray CP1252 byte.
      {{"expand", Path("good.hzl"), nowhere}, "C", "Konnte " + nowhere + " nicht ?ffnen!"},
  };
  for (const auto& c : cases) {
    WriteHostFile(dest, "earlier");
    const ToolRun run = Hzl(c.args, c.locale);
    EXPECT_EQ(run.exitCode, 1) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    // Standard error must be exactly the "hzl: " prefix, the message and one newline.
    EXPECT_EQ(run.err, "hzl: " + c.message + "\n");
    EXPECT_EQ(ReadHostFile(dest), "earlier") << c.message;
    // Any name outside the files set up here would be a leftover from the failed run.
    EXPECT_EQ(OtherFiles({"plain.txt", "short.hzl", "good.hzl", "folder", "huge", "dest"}),
              std::vector<std::string>{})
        << c.message;
  }
}

TEST_F(HzlToolTest, DamagedFileFailsWithItsCauseAndLeavesTheOutputAlone) {
  std::vector<test::DamagedFile> damaged = test::DamagedFiles();
  for (const char* name : {"truncated_half", "truncated_header_only", "garbage1"}) {
    damaged.push_back({name, test::ReadLzhData(std::string(name) + ".hzl"), {}});
  }
  const std::string in = Path("in.hzl");
  const std::string endsEarly = in + ": damaged compressed file: its data ends before the ";
  const std::string tooLong = in + ": damaged compressed file: ";
  for (const test::DamagedFile& d : damaged) {
    WriteHostFile(in, AsString(d.file));
    WriteHostFile(Path("dest"), "earlier");
    const ToolRun run = Hzl({"expand", in, Path("dest")});
    EXPECT_EQ(run.exitCode, 1) << d.what;
    EXPECT_EQ(run.out, "") << d.what;
    // Both kinds of damage give messages starting with the same prefix and ending with " bytes it
    // states", so one check covers every damaged file.
    EXPECT_TRUE(run.err.starts_with("hzl: " + tooLong) && run.err.ends_with(" bytes it states\n"))
        << d.what << ": " << run.err;
    EXPECT_EQ(ReadHostFile(Path("dest")), "earlier") << d.what;
    EXPECT_EQ(OtherFiles({"in.hzl", "dest"}), std::vector<std::string>{}) << d.what;
  }
  // The two causes, in full.
  const Bytes sound = CompressBuffer(test::GermanText(1000));
  // Dropping the last byte leaves a stream that ends before the 1000 bytes its header states.
  Bytes cut(sound.begin(), sound.end() - 1);
  WriteHostFile(in, AsString(cut));
  EXPECT_EQ(Hzl({"expand", in, Path("dest")}).err, "hzl: " + endsEarly + "1000 bytes it states\n");
  Bytes huge = sound;
  // Byte 7 is the high byte of the little-endian length; 1000 is 0x3E8, so setting it to 0x40
  // gives 0x400003E8 = 1073742824. The stream itself, sound.size() - 8 bytes, stays as it was.
  huge[7] = 0x40;  // 1 GiB and a little
  WriteHostFile(in, AsString(huge));
  EXPECT_EQ(Hzl({"expand", in, Path("dest")}).err,
            "hzl: " + tooLong + std::to_string(sound.size() - 8) +
                " bytes of data cannot expand to the 1073742824 bytes it states\n");
}

TEST_F(HzlToolTest, AnInterruptedRunLeavesNoTemporaryFile) {
  // Random data compresses slowly enough to be caught at work.
  WriteHostFile(Path("in"), AsString(test::RandomBytes(std::size_t{24} << 20, 9)));
  WriteHostFile(Path("packed"), "earlier");
  for (const int signal : {SIGINT, SIGTERM}) {
    const pid_t pid = Start({"compress", Path("in"), Path("packed")});
    // Wait until the temporary file exists, then interrupt.
    bool seen = false;
    // Polls every 500 µs, up to 20000 times (about 10 s), for a file the tool created.
    for (int i = 0; i < 20000 && !seen; ++i) {
      seen = !OtherFiles({"in", "packed", ".stdout", ".stderr"}).empty();
      if (!seen) ::usleep(500);
    }
    ::kill(pid, signal);
    int endedBy = 0;
    Finish(pid, &endedBy);
    ASSERT_TRUE(seen) << signal;
    // The process must end by the signal itself, not by catching it and exiting with a code.
    EXPECT_EQ(endedBy, signal);
    EXPECT_EQ(ReadHostFile(Path("packed")), "earlier") << signal;
    // Finish has already removed the capture files, so only the input and the untouched output may
    // remain.
    EXPECT_EQ(OtherFiles({"in", "packed"}), std::vector<std::string>{}) << signal;
  }
}

}  // namespace
}  // namespace setup
