#include "packed/packed_medium.h"

#include <algorithm>

#include "packed/crc32.h"
#include "packed/pe_layout.h"
#include "sys/cp1252.h"

namespace setup {

namespace {

// Enough for the headers of any program this project builds.
constexpr std::size_t kHeadersRead = 4096;
// Size of one COFF symbol of an unstripped program.
constexpr std::uint64_t kSymbolSize = 18;
constexpr std::size_t kChunk = 64 * 1024;

// Kept as literals, made strings where used: clang 14 (the fuzzing build) crashes on a
// namespace-scope std::string initialised from such a literal.
constexpr auto kCutShort = "Das Setup-Programm ist unvollständig."_cp;
constexpr auto kIndexDamaged = "Das Verzeichnis der Installationsdateien ist fehlerhaft."_cp;
constexpr auto kStubDamaged = "Das Setup-Programm selbst ist fehlerhaft."_cp;
constexpr auto kUnreadable = "Die Datei konnte nicht gelesen werden."_cp;

PackProbe Damaged(std::string problem) {
  return {PackState::kDamaged, std::nullopt, std::move(problem)};
}

// Where the data of the program's image ends in the file, its COFF symbols and their names
// included: what follows is added data.
std::uint64_t ImageDataEnd(FileSystem& files, const std::string& path, const pe::Layout& layout) {
  std::uint64_t end = layout.SectionDataEnd();
  if (layout.symbolTableOffset != 0) {
    const std::uint64_t names = layout.symbolTableOffset + kSymbolSize * layout.symbolCount;
    const auto size = ReadFileRange(files, path, names, 4);
    end = std::max(end, names + (size ? pe::Get32(*size, 0) : 0));
  }
  return end;
}

// Puts the values back that signing the packed file changed in the Setup program's headers.
void RestoreStubHead(std::vector<std::uint8_t>& head, const pe::Layout& layout,
                     std::uint32_t checksumField) {
  if (layout.checksumOffset + 4 <= head.size()) {
    pe::Put32(head, layout.checksumOffset, checksumField);
  }
  const std::uint32_t security = layout.DirectoryEntryOffset(pe::kSecurityDirectory);
  if (security != 0 && security + 8 <= head.size()) {
    pe::Put32(head, security, 0);
    pe::Put32(head, security + 4, 0);
  }
}

// Reads the whole file once, in order, and compares the Setup program and every packed file
// with their checks. An empty text when all agree.
std::string CheckContents(FileSystem& files, const PackedMedium& medium) {
  const std::unique_ptr<File> file = files.OpenForRead(medium.programPath);
  if (!file) return kUnreadable;
  std::vector<std::uint8_t> buffer(kChunk);
  // CRC of the next `size` bytes of the file; nothing when it ends before.
  auto crcOf = [&](std::uint64_t size, std::uint32_t crc) -> std::optional<std::uint32_t> {
    while (size > 0) {
      const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size, kChunk));
      if (file->Read(buffer.data(), want) != static_cast<std::int64_t>(want)) return std::nullopt;
      crc = Crc32(crc, std::span(buffer.data(), want));
      size -= want;
    }
    return crc;
  };

  const pack::Index& index = medium.index;
  if (!file->Skip(medium.stubHead.size())) return kCutShort;
  const auto stubCrc = crcOf(index.stubSize - medium.stubHead.size(), Crc32(0, medium.stubHead));
  if (!stubCrc) return kCutShort;
  if (*stubCrc != index.stubCrc) return kStubDamaged;

  std::vector<const pack::Entry*> order;
  for (const pack::Entry& e : index.entries) order.push_back(&e);
  std::sort(order.begin(), order.end(),
            [](const pack::Entry* a, const pack::Entry* b) { return a->offset < b->offset; });
  std::uint64_t at = index.stubSize;
  for (const pack::Entry* e : order) {
    if (e->offset < at) return kIndexDamaged;  // files overlap
    if (!file->Skip(e->offset - at)) return kCutShort;
    const auto crc = crcOf(e->size, 0);
    if (!crc) return kCutShort;
    if (*crc != e->crc) {
      return "Die Installationsdatei " + e->name + std::string(" ist fehlerhaft."_cp);
    }
    at = e->offset + e->size;
  }
  return {};
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileRange(FileSystem& files, const std::string& path,
                                                       std::uint64_t offset, std::size_t size) {
  const std::unique_ptr<File> file = files.OpenForRead(path);
  if (!file || !file->Skip(offset)) return std::nullopt;
  std::vector<std::uint8_t> bytes(size);
  if (size > 0 && file->Read(bytes.data(), size) != static_cast<std::int64_t>(size)) {
    return std::nullopt;
  }
  return bytes;
}

PackProbe ProbePackedMedium(FileSystem& files, const std::string& programPath) {
  std::int64_t fileSize = -1;
  {
    const std::unique_ptr<File> file = files.OpenForRead(programPath);
    if (file) fileSize = file->Size();
  }
  // A program that cannot read itself carries no medium it could use; it looks for the medium
  // beside it as every other program does.
  if (fileSize < 0) return {};
  const auto size = static_cast<std::uint64_t>(fileSize);

  const auto headers = ReadFileRange(
      files, programPath, 0, static_cast<std::size_t>(std::min<std::uint64_t>(size, kHeadersRead)));
  if (!headers) return {};
  const std::optional<pe::Layout> layout = pe::ParseLayout(*headers);

  // A signed pack ends where the certificate table begins.
  std::uint64_t packEnd = size;
  if (layout) {
    const pe::DataDirectory security = pe::ReadDirectory(*layout, *headers, pe::kSecurityDirectory);
    if (security.size != 0 && security.address <= size) packEnd = security.address;
  }

  // The trailer ends the pack; a signing tool may have padded the file with up to 7 zeros
  // before the certificate table.
  std::optional<pack::Trailer> trailer;
  bool magicSeen = false;
  std::uint64_t trailerAt = 0;
  const std::size_t window = pack::kTrailerSize + pack::kAlignment - 1;
  if (packEnd >= pack::kTrailerSize) {
    const std::uint64_t from = packEnd >= window ? packEnd - window : 0;
    const auto tail =
        ReadFileRange(files, programPath, from, static_cast<std::size_t>(packEnd - from));
    if (!tail) return {};
    for (std::size_t pad = 0; pad < pack::kAlignment && pack::kTrailerSize + pad <= tail->size();
         ++pad) {
      const std::size_t at = tail->size() - pad - pack::kTrailerSize;
      trailer = pack::DecodeTrailer(std::span(*tail).subspan(at, pack::kTrailerSize), magicSeen);
      if (magicSeen) {
        trailerAt = from + at;
        break;
      }
      if (pad < tail->size() && (*tail)[tail->size() - 1 - pad] != 0) break;
    }
  }

  if (!magicSeen) {
    // No trailer: a pack cut short still has its head right behind the program's image.
    if (!layout) return {};
    const std::uint64_t imageEnd = ImageDataEnd(files, programPath, *layout);
    const auto head = ReadFileRange(files, programPath, imageEnd, pack::kHeadSize);
    if (head && pack::IsHead(*head)) return Damaged(kCutShort);
    return {};
  }
  if (!trailer) return Damaged(kIndexDamaged);

  const std::uint64_t dataStart = trailer->packStart + pack::kHeadSize;
  if (trailer->packStart == 0 || dataStart > trailer->indexOffset ||
      trailer->indexOffset + trailer->indexSize > trailerAt) {
    return Damaged(kIndexDamaged);
  }
  const auto head = ReadFileRange(files, programPath, trailer->packStart, pack::kHeadSize);
  if (!head || !pack::IsHead(*head)) return Damaged(kIndexDamaged);
  const auto indexBytes =
      ReadFileRange(files, programPath, trailer->indexOffset, trailer->indexSize);
  if (!indexBytes) return Damaged(kCutShort);
  if (Crc32(0, *indexBytes) != trailer->indexCrc) return Damaged(kIndexDamaged);
  std::optional<pack::Index> index = pack::DecodeIndex(*indexBytes);
  if (!index || index->stubSize != trailer->packStart) return Damaged(kIndexDamaged);
  for (const pack::Entry& e : index->entries) {
    if (e.offset < dataStart || e.size > trailer->indexOffset - e.offset) {
      return Damaged(kIndexDamaged);
    }
  }

  PackedMedium medium;
  medium.programPath = programPath;
  const std::size_t headSize =
      static_cast<std::size_t>(std::min<std::uint64_t>(index->stubSize, headers->size()));
  medium.stubHead.assign(headers->begin(), headers->begin() + headSize);
  if (layout) RestoreStubHead(medium.stubHead, *layout, index->stubChecksumField);
  medium.index = std::move(*index);

  const std::string problem = CheckContents(files, medium);
  if (!problem.empty()) return Damaged(problem);
  return {PackState::kPacked, std::move(medium), {}};
}

}  // namespace setup
