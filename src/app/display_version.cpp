#include "app/display_version.h"

namespace setup {

std::optional<VersionNumbers> ParseVersionNumbers(std::string_view text) {
  std::uint32_t parts[kMaxVersionParts] = {};
  int count = 0;
  std::size_t at = 0;
  while (true) {
    if (count == kMaxVersionParts) return std::nullopt;
    std::uint32_t value = 0;
    std::size_t digits = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
      value = value * 10 + static_cast<std::uint32_t>(text[at] - '0');
      // Checked at each digit, so a long run of digits cannot wrap around into range.
      if (value > kMaxVersionPart) return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    parts[count++] = value;
    if (at == text.size()) break;
    if (text[at] != '.') return std::nullopt;
    ++at;
  }
  return VersionNumbers{parts[0], parts[1]};
}

}  // namespace setup
