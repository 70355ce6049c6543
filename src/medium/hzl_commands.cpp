#include "medium/hzl_commands.h"

#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>

#include "lzh/expand_file.h"
#include "lzh/hzl_format.h"
#include "lzh/lzh_encoder.h"
#include "medium/host_file.h"
#include "medium/interrupt_cleanup.h"
#include "medium/progress_meter.h"
#include "medium/terminal_text.h"
#include "sys/cp1252.h"
#include "sys/setup_error.h"

namespace setup::hzl {

namespace {

const std::string kIn(1, kInputMark);
const std::string kOut(1, kOutputMark);

[[noreturn]] void FailNotFound() { throw SetupError(kIn + " nicht gefunden!"); }
[[noreturn]] void FailCannotOpen() {
  throw SetupError("Konnte " + kOut + std::string(" nicht öffnen!"_cp));
}
[[noreturn]] void FailWriting() { throw SetupError("ERROR WRITING TO " + kOut + " !"); }

// Reads the input for the encoder, exactly as many bytes as it had when it was opened.
class InputSource final : public lzh::ByteSource {
 public:
  InputSource(File& file, std::uint64_t size, ProgressMeter& progress)
      : file_(file), left_(size), progress_(progress) {}

  std::size_t ReadSome(std::uint8_t* buffer, std::size_t size) override {
    const std::int64_t got = file_.Read(buffer, size);
    if (got < 0) throw SetupError("Lesefehler: " + kIn + " !");
    if (got == 0 && size > 0 && left_ > 0) {
      throw SetupError(kIn + ": the file became shorter while it was read");
    }
    left_ -= static_cast<std::uint64_t>(got) < left_ ? static_cast<std::uint64_t>(got) : left_;
    progress_.Advance(static_cast<std::uint64_t>(got));
    return static_cast<std::size_t>(got);
  }

 private:
  File& file_;
  std::uint64_t left_;
  ProgressMeter& progress_;
};

class OutputSink final : public lzh::ByteSink {
 public:
  explicit OutputSink(File& file) : file_(file) {}
  void WriteAll(const std::uint8_t* data, std::size_t size) override {
    if (!file_.Write(data, size)) FailWriting();
  }

 private:
  File& file_;
};

// Hands every read on to the file and counts it for the progress meter.
class MeteredFile final : public File {
 public:
  MeteredFile(File& file, ProgressMeter& progress) : file_(file), progress_(progress) {}
  std::int64_t Read(void* buffer, std::size_t size) override {
    const std::int64_t got = file_.Read(buffer, size);
    if (got > 0) progress_.Advance(static_cast<std::uint64_t>(got));
    return got;
  }
  bool Write(const void* buffer, std::size_t size) override { return file_.Write(buffer, size); }
  bool Flush() override { return file_.Flush(); }
  bool Seek(std::int64_t offset) override { return file_.Seek(offset); }
  std::int64_t Size() override { return file_.Size(); }
  bool Close() override { return file_.Close(); }

 private:
  File& file_;
  ProgressMeter& progress_;
};

// Runs `produce` on a new file beside `out` and moves that file over `out` once it is complete
// and on the disk; on any failure the new file is removed and `out` left as it was.
template <typename Produce>
void ProduceBeside(const std::string& out, Produce&& produce) {
  // A folder cannot be replaced by a file; find out before doing the work.
  if (IsHostDirectory(out)) FailCannotOpen();
  std::string temp;
  // An interruption between making the file and arming its removal would leave it behind:
  // the signals wait until the removal is armed.
  sigset_t interrupts, previous;
  sigemptyset(&interrupts);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interrupts, signal);
  sigprocmask(SIG_BLOCK, &interrupts, &previous);
  std::unique_ptr<HostFile> output = CreateFileBeside(out, temp);
  std::optional<RemoveOnInterrupt> removeOnInterrupt;
  if (output) removeOnInterrupt.emplace(temp);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (!output) FailCannotOpen();
  try {
    produce(*output);
    const bool flushed = output->Flush();
    if (!output->Close() || !flushed) FailWriting();
    if (!ReplaceWith(temp, out)) FailCannotOpen();
  } catch (...) {
    output.reset();
    RemoveHostFile(temp);
    throw;
  }
}

}  // namespace

void CompressCommand(const std::string& in, const std::string& out, std::FILE* terminal) {
  std::unique_ptr<HostFile> input = OpenHostFile(in);
  if (!input) FailNotFound();
  const std::int64_t size = input->Size();
  if (size < 0) throw SetupError("Lesefehler: " + kIn + " !");
  if (size > 0x7FFFFFFF) {
    throw SetupError(kIn + ": too large for a compressed file (at most 2147483647 bytes)");
  }
  auto compress = [&](LzhEncoder& encoder) {
    ProduceBeside(out, [&](File& output) {
      std::uint8_t header[lzh::kHzlHeaderSize];
      lzh::StoreLittleEndian32(&header[0], lzh::kHzlSignature);
      lzh::StoreLittleEndian32(&header[4], static_cast<std::uint32_t>(size));
      if (!output.Write(header, sizeof header)) FailWriting();
      ProgressMeter progress(terminal, "hzl: compressing", static_cast<std::uint64_t>(size));
      InputSource source(*input, static_cast<std::uint64_t>(size), progress);
      OutputSink sink(output);
      encoder.Encode(static_cast<std::uint32_t>(size), source, sink);
    });
  };
  LzhEncoder encoder;
  compress(encoder);
  // Where greedy parsing comes out shorter (rarely, and by a few bytes), the input is read once
  // more and OUT replaced by the greedy stream, so no file comes out longer than that.
  if (encoder.GreedySize() < encoder.Size()) {
    if (!input->Seek(0)) throw SetupError("Lesefehler: " + kIn + " !");
    LzhEncoder greedy(LzhEncoder::Parsing::kGreedy);
    compress(greedy);
  }
}

void ExpandCommand(const std::string& in, const std::string& out, std::FILE* terminal) {
  // The expansion's own state and messages, with stand-ins for the paths (see terminal_text.h).
  ExpandState state(kIn, kOut);
  std::unique_ptr<HostFile> input = OpenHostFile(in);
  if (!input) FailNotFound();
  const std::int64_t size = input->Size();
  ProduceBeside(out, [&](File& output) {
    ProgressMeter progress(terminal, "hzl: expanding",
                           size > 0 ? static_cast<std::uint64_t>(size) : 0);
    MeteredFile metered(*input, progress);
    state.Expand(metered, output);
  });
}

}  // namespace setup::hzl
