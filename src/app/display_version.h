// The program's version as Setup.lst gives it ([General] Version=) and as the list of installed
// software holds it: the text itself, and its first two numbers for the tools that compare
// versions by number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace setup {

// The first two numbers of a version ("2.10.3" gives 2 and 10; "7" gives 7 and 0).
struct VersionNumbers {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
};

// The most numbers a version has and the largest each may be: those of a Windows file version
// (four 16-bit parts), which every tool that reads versions understands.
inline constexpr int kMaxVersionParts = 4;
inline constexpr std::uint32_t kMaxVersionPart = 65535;

// The numbers of `text` when it is one to kMaxVersionParts decimal numbers, each from 0 to
// kMaxVersionPart, separated by single dots and nothing else ("1.0", "2.10.3.4"); nothing for
// any other text ("", "1.0 beta", "v2", "1..2", "1.70000").
std::optional<VersionNumbers> ParseVersionNumbers(std::string_view text);

}  // namespace setup
