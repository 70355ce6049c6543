/*
 * Turns the parts of a packed medium into bytes and back. Writer appends little-endian numbers and
 * raw bytes to a growing vector. Reader takes them off the front of a span and only reports damage
 * through ok(). The head, the trailer and the index are each encoded in one pass. The two decoders
 * refuse anything that is short, has the wrong version, fails its CRC or has bytes left over.
 */
#include "packed/pack_format.h"

#include <algorithm>

#include "packed/crc32.h"
#include "packed/pe_layout.h"

namespace setup::pack {

namespace {

class Writer {
 public:
  void U16(std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void U64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void Bytes(std::span<const std::uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  std::vector<std::uint8_t> out;
};

// Reads numbers off the front of a buffer; once a read runs past the end, every later read
// gives 0 and ok() is false.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t Number(int size) {
    if (!Has(size)) return 0;
    std::uint64_t v = 0;
    for (int i = 0; i < size; ++i) v |= std::uint64_t{bytes_[at_ + i]} << (8 * i);
    at_ += size;
    return v;
  }
  std::string Text(std::size_t size) {
    if (!Has(size)) return {};
    std::string text(bytes_.begin() + at_, bytes_.begin() + at_ + size);
    at_ += size;
    return text;
  }
  bool ok() const { return ok_; }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  bool Has(std::size_t size) {
    if (ok_ && bytes_.size() - at_ >= size) return true;
    ok_ = false;
    return false;
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace

// Eight magic bytes, then two 4-byte numbers, make the 16 bytes of kHeadSize.
std::vector<std::uint8_t> EncodeHead() {
  Writer w;
  w.Bytes(kHeadMagic);
  w.U32(kVersion);
  w.U32(0);
  return w.out;
}

bool IsHead(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= kHeadMagic.size() &&
         std::equal(kHeadMagic.begin(), kHeadMagic.end(), bytes.begin());
}

// The fields take 8+4+4+8+8+4 = 36 bytes, and the CRC of those 36 bytes closes the 40 of
// kTrailerSize. It is computed over w.out before it is appended.
std::vector<std::uint8_t> EncodeTrailer(const Trailer& trailer) {
  Writer w;
  w.Bytes(kTrailerMagic);
  w.U32(kVersion);
  w.U32(trailer.indexSize);
  w.U64(trailer.indexOffset);
  w.U64(trailer.packStart);
  w.U32(trailer.indexCrc);
  w.U32(Crc32(0, w.out));
  return w.out;
}

std::optional<Trailer> DecodeTrailer(std::span<const std::uint8_t> bytes, bool& magicSeen) {
  // The magic counts as seen only when exactly kTrailerSize bytes are given, so a shorter or
  // longer span is never taken for a damaged trailer.
  magicSeen = bytes.size() == kTrailerSize &&
              std::equal(kTrailerMagic.begin(), kTrailerMagic.end(), bytes.begin());
  if (!magicSeen) return std::nullopt;
  if (Crc32(0, bytes.first(kTrailerSize - 4)) != pe::Get32(bytes, kTrailerSize - 4)) {
    return std::nullopt;
  }
  // Starts just past the magic; the CRC has already covered these bytes, so the reads below cannot
  // run short.
  Reader r(bytes.subspan(kTrailerMagic.size()));
  if (r.Number(4) != kVersion) return std::nullopt;
  Trailer t;
  t.indexSize = static_cast<std::uint32_t>(r.Number(4));
  t.indexOffset = r.Number(8);
  t.packStart = r.Number(8);
  t.indexCrc = static_cast<std::uint32_t>(r.Number(4));
  return t;
}

std::vector<std::uint8_t> EncodeIndex(const Index& index) {
  Writer w;
  // A 20-byte head (8+4+4+4), then per entry a 2-byte name length, the name, offset, size and CRC:
  // 22 bytes plus the name.
  w.U64(index.stubSize);
  w.U32(index.stubCrc);
  w.U32(index.stubChecksumField);
  w.U32(static_cast<std::uint32_t>(index.entries.size()));
  for (const Entry& e : index.entries) {
    w.U16(static_cast<std::uint16_t>(e.name.size()));
    w.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(e.name.data()), e.name.size()));
    w.U64(e.offset);
    w.U64(e.size);
    w.U32(e.crc);
  }
  return w.out;
}

std::optional<Index> DecodeIndex(std::span<const std::uint8_t> bytes) {
  Reader r(bytes);
  Index index;
  index.stubSize = r.Number(8);
  index.stubCrc = static_cast<std::uint32_t>(r.Number(4));
  index.stubChecksumField = static_cast<std::uint32_t>(r.Number(4));
  // For example, a 100-byte index allows at most 4 entries, so a count of 5 or more is refused
  // here.
  const std::uint64_t count = r.Number(4);
  // Each entry takes at least 22 bytes: a count beyond what the index holds is damage, and is
  // not allowed to reserve memory.
  if (!r.ok() || count > bytes.size() / 22) return std::nullopt;
  for (std::uint64_t i = 0; i < count; ++i) {
    Entry e;
    // The 2-byte length is read before the name it sizes; an empty name is refused just below.
    e.name = r.Text(static_cast<std::size_t>(r.Number(2)));
    e.offset = r.Number(8);
    e.size = r.Number(8);
    e.crc = static_cast<std::uint32_t>(r.Number(4));
    if (!r.ok() || e.name.empty()) return std::nullopt;
    index.entries.push_back(std::move(e));
  }
  // Bytes left after the last entry mean the size or count disagree, and the index is refused.
  if (!r.AtEnd()) return std::nullopt;
  return index;
}

}  // namespace setup::pack
