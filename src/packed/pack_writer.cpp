/*
 * Builds a packed medium on the build machine. It reads the whole Setup program, refuses one that
 * is signed or already packed, and checks every file name before anything is written. It then
 * streams the program, the head and each file into a ".part" file, tracking the absolute offsets
 * and CRCs that go into the index. The index, the alignment zeros and the trailer follow. Only a
 * fully flushed file is renamed to the output, and the ".part" file is deleted on any failure.
 */
#include "packed/pack_writer.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

#include "packed/crc32.h"
#include "packed/pack_format.h"
#include "packed/pe_layout.h"
#include "sys/plain_name.h"
#include "sys/text_case.h"

namespace setup::pack {

namespace {

std::string Describe(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// Write does not check the stream; a failed write sticks in the stream's state, and Finish reports
// it. offset_ counts from the file's start, because the file is truncated on open.
class Output {
 public:
  explicit Output(const std::filesystem::path& path)
      : stream_(path, std::ios::binary | std::ios::trunc) {}
  bool ok() const { return static_cast<bool>(stream_); }
  std::uint64_t offset() const { return offset_; }
  void Write(std::span<const std::uint8_t> bytes) {
    stream_.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    offset_ += bytes.size();
  }
  bool Finish() { return static_cast<bool>(stream_.flush()); }

 private:
  std::ofstream stream_;
  std::uint64_t offset_ = 0;
};

// Copies the file `source` to `out`; its CRC and size, or an error.
std::string CopyInto(const std::filesystem::path& source, Output& out, std::uint32_t& crc,
                     std::uint64_t& size) {
  std::ifstream in(source, std::ios::binary);
  if (!in) return "cannot read " + Describe(source);
  std::vector<std::uint8_t> buffer(256 * 1024);
  crc = 0;
  size = 0;
  // A short last read sets the fail state but still fills gcount, so the partial chunk is kept.
  // bad() alone then tells a read error from the end of the file.
  while (in) {
    in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    const std::span<const std::uint8_t> chunk(buffer.data(), got);
    crc = Crc32(crc, chunk);
    out.Write(chunk);
    size += got;
  }
  if (in.bad()) return "cannot read " + Describe(source);
  return {};
}

std::string CheckStub(const std::vector<std::uint8_t>& stub, std::uint32_t& checksumField) {
  checksumField = 0;
  const std::optional<pe::Layout> layout = pe::ParseLayout(stub);
  // A stub that does not parse as a PE image is still accepted; its checksum field stays 0.
  if (layout) {
    if (pe::ReadDirectory(*layout, stub, pe::kSecurityDirectory).size != 0) {
      return "the Setup program is signed; pack the unsigned program and sign the packed file";
    }
    checksumField = pe::Get32(stub, layout->checksumOffset);
  }
  if (stub.size() >= kTrailerSize) {
    bool magic = false;
    (void)DecodeTrailer(std::span(stub).last(kTrailerSize), magic);
    if (magic) return "the Setup program carries a packed medium already";
  }
  return {};
}

}  // namespace

std::string WritePack(const std::filesystem::path& stubPath, const std::vector<PackFile>& files,
                      const std::filesystem::path& out) {
  std::vector<std::uint8_t> stub;
  {
    std::ifstream in(stubPath, std::ios::binary);
    if (!in) return "cannot read " + Describe(stubPath);
    stub.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return "cannot read " + Describe(stubPath);
  }
  Index index;
  if (std::string error = CheckStub(stub, index.stubChecksumField); !error.empty()) return error;
  std::set<std::string> names;
  for (const PackFile& f : files) {
    // The index stores a name's length in 2 bytes, so 0xFFFF is the longest name it can hold.
    if (f.name.empty() || f.name.size() > 0xFFFF) return "a file name is empty or too long";
    // Setup reads a packed file by the name the list gives, and refuses to install one that is
    // no plain file name; such a name has no place in a pack either.
    if (const FileNameProblem problem = PlainFileNameProblem(f.name);
        problem != FileNameProblem::kNone) {
      return "the file name \"" + f.name + "\" " +
             DescribeFileNameProblem(problem, "the medium's folder");
    }
    // Names are compared after UpperCp1252, so two names that differ only in case count as the
    // same file.
    if (!names.insert(UpperCp1252(f.name)).second) return "the file " + f.name + " twice";
  }

  std::filesystem::path part = out;
  part += ".part";
  std::string error;
  {
    Output output(part);
    if (!output.ok()) return "cannot write " + Describe(part);
    output.Write(stub);
    index.stubSize = stub.size();
    index.stubCrc = Crc32(0, stub);
    output.Write(EncodeHead());
    for (const PackFile& f : files) {
      Entry entry;
      entry.name = f.name;
      // Offsets are absolute positions in the packed program, not relative to the head.
      entry.offset = output.offset();
      error = CopyInto(f.source, output, entry.crc, entry.size);
      if (!error.empty()) break;
      index.entries.push_back(std::move(entry));
    }
    if (error.empty()) {
      const std::vector<std::uint8_t> encoded = EncodeIndex(index);
      Trailer trailer;
      trailer.packStart = index.stubSize;
      trailer.indexOffset = output.offset();
      trailer.indexSize = static_cast<std::uint32_t>(encoded.size());
      trailer.indexCrc = Crc32(0, encoded);
      output.Write(encoded);
      const std::size_t end = output.offset() + kTrailerSize;
      // For example, an index that ends at offset 1001 gives end 1041, and 1041 % 8 = 1, so 7
      // zeros are written and the trailer ends at 1048. When end is already a multiple of 8, the
      // outer % 8 turns a pad of 8 into 0.
      output.Write(std::vector<std::uint8_t>((kAlignment - end % kAlignment) % kAlignment, 0));
      output.Write(EncodeTrailer(trailer));
      if (!output.Finish()) error = "cannot write " + Describe(part);
    }
  }
  std::error_code ec;
  if (error.empty()) {
    std::filesystem::rename(part, out, ec);
    if (ec) error = "cannot write " + Describe(out) + ": " + ec.message();
  }
  if (!error.empty()) std::filesystem::remove(part, ec);
  return error;
}

}  // namespace setup::pack
