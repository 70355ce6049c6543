/*
 * Decides whether a whole file is this project's Setup program. It checks, in this order, the MZ
 * and PE signatures, that machine and optional-header kind agree, that every section's data lies
 * within the file, and the mark resource; the first check that fails becomes the English reason in
 * the result. Resources walks the resource tree over three levels (type, name, language), each
 * step through Child. Every offset is checked with Fits or FileOffset before it is read.
 * FindRcdata sets root_, which Child and NameIs rely on, so it must run first.
 */
#include "packed/setup_program.h"

#include <algorithm>
#include <optional>

#include "packed/pe_layout.h"
#include "sys/number_text.h"

namespace setup::pe {

namespace {

constexpr std::uint16_t kMachineI386 = 0x14C;
constexpr std::uint16_t kMachineAmd64 = 0x8664;
constexpr std::uint32_t kResourceTypeRcdata = 10;
// In an entry's name field the high bit marks a string name; in its offset field it marks a
// subdirectory.
constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::size_t kResourceDirectorySize = 16;
constexpr std::size_t kResourceEntrySize = 8;

// Reads the resource directory tree of one PE image, every offset checked against the image.
class Resources {
 public:
  Resources(const Layout& layout, std::span<const std::uint8_t> image)
      : layout_(layout), image_(image) {}

  // The data of the RCDATA resource named `name` (any language), or nothing.
  std::optional<std::span<const std::uint8_t>> FindRcdata(std::u16string_view name) {
    const DataDirectory directory = ReadDirectory(layout_, image_, kResourceDirectory);
    if (directory.address == 0 || directory.size == 0) return std::nullopt;
    // The root directory's 16-byte header must lie in one section's data in the file.
    const std::optional<std::size_t> root = FileOffset(directory.address, kResourceDirectorySize);
    if (!root) return std::nullopt;
    root_ = *root;
    // At the type level only the numeric ID for RCDATA matches, never a named type.
    const std::optional<std::uint32_t> types = Child(0, [](std::uint32_t nameField) {
      return (nameField & kHighBit) == 0 && nameField == kResourceTypeRcdata;
    });
    if (!types || !(*types & kHighBit)) return std::nullopt;
    const std::optional<std::uint32_t> named =
        Child(*types & ~kHighBit, [&](std::uint32_t nameField) {
          // Only entries with string names can match here; numeric IDs never equal `name`.
          return (nameField & kHighBit) != 0 && NameIs(nameField & ~kHighBit, name);
        });
    if (!named || !(*named & kHighBit)) return std::nullopt;
    const std::optional<std::uint32_t> language =
        Child(*named & ~kHighBit, [](std::uint32_t) { return true; });
    // The language level must lead to a data entry, not to yet another directory.
    if (!language || (*language & kHighBit)) return std::nullopt;
    // The data entry: the data's RVA and size.
    const std::size_t entry = root_ + *language;
    if (!Fits(entry, 8)) return std::nullopt;
    const std::uint32_t size = Get32(image_, entry + 4);
    // The data's RVA goes through FileOffset as well, so all `size` bytes must lie in a single
    // section's raw data.
    const std::optional<std::size_t> data = FileOffset(Get32(image_, entry), size);
    if (!data) return std::nullopt;
    return image_.subspan(*data, size);
  }

 private:
  bool Fits(std::size_t at, std::size_t size) const {
    // Comparing size with the remainder rather than at + size cannot overflow.
    return at <= image_.size() && size <= image_.size() - at;
  }

  // The file offset of `size` bytes at `rva`, when they lie in one section's data in the file.
  std::optional<std::size_t> FileOffset(std::uint32_t rva, std::uint32_t size) const {
    const Section* section = layout_.SectionOfRva(rva);
    if (!section) return std::nullopt;
    const std::uint64_t into = rva - section->virtualAddress;
    // Computed in 64 bits; bytes beyond rawSize are refused even when they lie within virtualSize.
    if (into + size > section->rawSize) return std::nullopt;
    const std::uint64_t at = section->rawOffset + into;
    if (at > image_.size() || size > image_.size() - at) return std::nullopt;
    return static_cast<std::size_t>(at);
  }

  // The OffsetToData field of the first entry of the directory at `directory` (relative to the
  // root) whose name field `match` accepts.
  template <class Match>
  std::optional<std::uint32_t> Child(std::uint32_t directory, Match match) const {
    const std::size_t at = root_ + directory;
    if (!Fits(at, kResourceDirectorySize)) return std::nullopt;
    // Named and ID entries together follow the 16-byte directory header, 8 bytes each.
    const std::size_t count = std::size_t{Get16(image_, at + 12)} + Get16(image_, at + 14);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t entry = at + kResourceDirectorySize + i * kResourceEntrySize;
      if (!Fits(entry, kResourceEntrySize)) return std::nullopt;
      if (match(Get32(image_, entry))) return Get32(image_, entry + 4);
    }
    return std::nullopt;
  }

  // Whether the counted UTF-16 string at `offset` (relative to the root) is `name`.
  bool NameIs(std::uint32_t offset, std::u16string_view name) const {
    const std::size_t at = root_ + offset;
    if (!Fits(at, 2)) return false;
    // The length counts UTF-16 units, and the comparison below is exact, with letter case
    // mattering.
    const std::size_t length = Get16(image_, at);
    if (length != name.size() || !Fits(at + 2, 2 * length)) return false;
    for (std::size_t i = 0; i < length; ++i) {
      if (Get16(image_, at + 2 + 2 * i) != name[i]) return false;
    }
    return true;
  }

  const Layout& layout_;
  std::span<const std::uint8_t> image_;
  std::size_t root_ = 0;
};

SetupProgramCheck Refused(std::string problem) { return {false, false, std::move(problem)}; }

}  // namespace

SetupProgramCheck CheckSetupProgram(std::span<const std::uint8_t> image) {
  if (image.empty()) return Refused("the file is empty, not a Windows program");
  if (image.size() < 2 || image[0] != 'M' || image[1] != 'Z') {
    return Refused("not a Windows program (it does not start with \"MZ\")");
  }
  const std::optional<Layout> layout = ParseLayout(image);
  if (!layout) {
    // Repeats the signature test, so that a PE file whose later headers are damaged gets a
    // different reason than an MZ file with no PE header.
    const bool signature = image.size() >= 0x40 &&
                           std::uint64_t{Get32(image, 0x3C)} + 4 <= image.size() &&
                           Get32(image, Get32(image, 0x3C)) == 0x00004550;
    return Refused(signature ? "a Windows program whose headers are cut short or damaged"
                             : "not a Windows program (\"MZ\", but no PE header: cut short, "
                               "or an MS-DOS program)");
  }
  const bool i386 = layout->machine == kMachineI386 && !layout->pe32Plus;
  // The header kind must match the machine: machine 0x8664 with 32-bit headers is refused.
  const bool amd64 = layout->machine == kMachineAmd64 && layout->pe32Plus;
  if (!i386 && !amd64) {
    return Refused("a Windows program for another processor (machine 0x" +
                   PaddedNumber(layout->machine, 4, 16) +
                   (layout->pe32Plus ? ", 64-bit headers" : ", 32-bit headers") +
                   "); Setup is built for i386 or x86-64");
  }
  // A file that ends before its sections' data does gets a reason that names both sizes.
  if (layout->SectionDataEnd() > image.size()) {
    return Refused("a Windows program cut short: its sections end at byte " +
                   std::to_string(layout->SectionDataEnd()) + ", the file has " +
                   std::to_string(image.size()) + " bytes");
  }
  const std::optional<std::span<const std::uint8_t>> mark =
      Resources(*layout, image).FindRcdata(kSetupProgramMarkName);
  const std::string_view text = kSetupProgramMarkText;
  // Only the start of the resource data is compared, so data longer than the text still matches.
  if (!mark || mark->size() < text.size() || !std::equal(text.begin(), text.end(), mark->begin())) {
    return Refused(std::string("a Windows program, but not the Setup program of this project ") +
                   "(it lacks the SETUP_PROGRAM resource that Setup.exe carries)");
  }
  return {true, amd64, {}};
}

const char* DescribeSetupProgram(const SetupProgramCheck& check) {
  // Only is64Bit is read, so a refused check is also described as 32-bit.
  return check.is64Bit ? "64-bit (x86-64)" : "32-bit (i386)";
}

}  // namespace setup::pe
