#include "platform/sim/shortcut_file.h"

#include <cstdint>

#include "sys/cp1252.h"

namespace setup::sim {

namespace {

// Link flags.
constexpr std::uint32_t kHasLinkInfo = 0x02;
constexpr std::uint32_t kHasName = 0x04;
constexpr std::uint32_t kHasWorkingDir = 0x10;
constexpr std::uint32_t kIsUnicode = 0x80;

// The class identifier of the shell link object, {00021401-0000-0000-C000-000000000046}, in
// its stored byte order.
constexpr unsigned char kShellLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                               0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

void Put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void Set32(std::string& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::u16string Utf16(const std::string& cp1252) {
  std::u16string s;
  for (char c : cp1252) {
    s.push_back(static_cast<char16_t>(CodePointFromCp1252(static_cast<unsigned char>(c))));
  }
  return s;
}

void PutUtf16(std::string& out, const std::u16string& s, bool terminated) {
  for (char16_t c : s) Put16(out, c);
  if (terminated) Put16(out, 0);
}

// A counted string of the string-data section.
void PutCounted(std::string& out, const std::string& cp1252) {
  const std::u16string s = Utf16(cp1252);
  Put16(out, static_cast<std::uint32_t>(s.size()));
  PutUtf16(out, s, false);
}

std::string LinkInfo(const std::string& target) {
  constexpr std::uint32_t kHeaderSize = 0x24;  // with the Unicode offsets
  std::string volume;
  Put32(volume, 0);        // size, set below
  Put32(volume, 3);        // DRIVE_FIXED
  Put32(volume, 0);        // serial number
  Put32(volume, 0x10);     // label offset
  volume.push_back('\0');  // empty label
  Set32(volume, 0, static_cast<std::uint32_t>(volume.size()));

  const std::uint32_t volumeOffset = kHeaderSize;
  const std::uint32_t baseOffset = volumeOffset + static_cast<std::uint32_t>(volume.size());
  const std::uint32_t suffixOffset = baseOffset + static_cast<std::uint32_t>(target.size()) + 1;
  const std::uint32_t baseUnicodeOffset = suffixOffset + 1;
  const std::uint32_t suffixUnicodeOffset =
      baseUnicodeOffset + 2 * static_cast<std::uint32_t>(Utf16(target).size() + 1);

  std::string info;
  Put32(info, 0);  // size, set below
  Put32(info, kHeaderSize);
  Put32(info, 0x1);  // VolumeIDAndLocalBasePath
  Put32(info, volumeOffset);
  Put32(info, baseOffset);
  Put32(info, 0);  // no network location
  Put32(info, suffixOffset);
  Put32(info, baseUnicodeOffset);
  Put32(info, suffixUnicodeOffset);
  info += volume;
  info += target;
  info.push_back('\0');
  info.push_back('\0');  // empty common path suffix
  PutUtf16(info, Utf16(target), true);
  Put16(info, 0);  // empty Unicode suffix
  Set32(info, 0, static_cast<std::uint32_t>(info.size()));
  return info;
}

}  // namespace

std::string BuildShortcutFile(const ShortcutRequest& shortcut) {
  std::uint32_t flags = kHasLinkInfo | kIsUnicode;
  if (!shortcut.description.empty()) flags |= kHasName;
  if (!shortcut.workingDirectory.empty()) flags |= kHasWorkingDir;

  std::string out;
  Put32(out, 0x4C);  // header size
  out.append(reinterpret_cast<const char*>(kShellLinkClsid), sizeof kShellLinkClsid);
  Put32(out, flags);
  Put32(out, 0x20);                           // target attributes: an archive file
  for (int i = 0; i < 6; ++i) Put32(out, 0);  // creation, access and write time: unknown
  Put32(out, 0);                              // target size: unknown
  Put32(out, 0);                              // icon index
  Put32(out, static_cast<std::uint32_t>(shortcut.showCommand));
  Put16(out, 0);  // no hot key
  Put16(out, 0);
  Put32(out, 0);
  Put32(out, 0);

  out += LinkInfo(shortcut.target);
  if (flags & kHasName) PutCounted(out, shortcut.description);
  if (flags & kHasWorkingDir) PutCounted(out, shortcut.workingDirectory);
  Put32(out, 0);  // terminal block of the extra data
  return out;
}

}  // namespace setup::sim
