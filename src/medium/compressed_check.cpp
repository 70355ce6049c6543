/*
 * Checks that one compressed medium file expands to exactly the length its header states. It runs
 * Setup's ExpandState on a HostFile, and CountingOutput counts the output instead of storing it.
 * The header is read and checked first, so a missing signature or a negative length gets its own
 * message. The file is then opened again from its start and expanded in full. Damage found during
 * expansion, and a count that differs from the stated length, each become one sentence about the
 * medium name.
 */
#include "medium/compressed_check.h"

#include <cstdint>
#include <exception>
#include <memory>

#include "lzh/expand_file.h"
#include "lzh/hzl_format.h"
#include "medium/host_file.h"
#include "sys/cp1252.h"

namespace setup::medium {

namespace {

// Takes the expanded bytes and keeps only their number.
class CountingOutput final : public File {
 public:
  // Nothing is ever read back from a count; -1 is the read-error result, as in HostFile::Read.
  std::int64_t Read(void*, std::size_t) override { return -1; }
  // Every write succeeds, and only its size is added, so memory use stays constant whatever the
  // file size.
  bool Write(const void*, std::size_t size) override {
    written += static_cast<std::int64_t>(size);
    return true;
  }
  bool Flush() override { return true; }
  bool Seek(std::int64_t) override { return false; }  // a count of bytes has no positions
  std::int64_t Size() override { return written; }
  bool Close() override { return true; }

  std::int64_t written = 0;
};

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

std::optional<std::string> CompressedFileProblem(const std::filesystem::path& path,
                                                 const std::string& name) {
  std::unique_ptr<hzl::HostFile> file = hzl::OpenHostFile(path.string());
  if (!file) return Quoted(name) + " cannot be read";
  std::uint8_t header[lzh::kHzlHeaderSize];
  std::int64_t got = 0;
  // A read may deliver fewer bytes than asked. The loop goes on until the header is full, or a
  // read returns 0 (end of file) or a negative value (error).
  while (got < static_cast<std::int64_t>(sizeof header)) {
    const std::int64_t n = file->Read(header + got, sizeof header - got);
    if (n <= 0) break;
    got += n;
  }
  // A file shorter than the header gets the same message as a wrong signature.
  if (got < static_cast<std::int64_t>(sizeof header) ||
      lzh::LoadLittleEndian32(header) != lzh::kHzlSignature) {
    return Quoted(name) + " is not a compressed file (it does not start with \"!HZL\" and its " +
           "length); Setup cannot expand it";
  }
  // The length is taken from the four bytes after the signature.
  const std::int32_t length = lzh::StoredLength(lzh::LoadLittleEndian32(header + 4));
  if (length < 0) {
    return Quoted(name) + " states a negative length; Setup would install an empty file";
  }
  // Start again at the signature: the expansion reads the header itself.
  file = hzl::OpenHostFile(path.string());
  if (!file) return Quoted(name) + " cannot be read";
  CountingOutput output;
  try {
    ExpandState state(path.string(), name);
    state.Expand(*file, output);
  } catch (const ECompressedFileDamaged&) {
    return Quoted(name) + " ends before its stated length of " + std::to_string(length) +
           " bytes: the file is cut short or damaged";
  } catch (const std::exception& e) {
    // Messages from the expansion are treated as Windows-1252 and converted, because findings are
    // UTF-8.
    return Quoted(name) + " cannot be expanded: " + Cp1252ToUtf8(e.what());
  }
  // E.g. a header that states 1000 bytes, with a stream yielding 1024, gives "expands to 1024
  // bytes, not to its stated length of 1000".
  if (output.written != length) {
    return Quoted(name) + " expands to " + std::to_string(output.written) +
           " bytes, not to its stated length of " + std::to_string(length) +
           ": the file is damaged";
  }
  return std::nullopt;
}

}  // namespace setup::medium
