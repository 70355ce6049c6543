/*
 * Puts the program name in place of the first placeholder of a caption and keeps at most kMaxTail
 * characters of the text after it.
 */
#include "wizard/welcome_text.h"

#include <string_view>

namespace setup {

namespace {
constexpr std::string_view kPlaceholder = "<Prog>";
constexpr std::size_t kMaxTail = 255;
}  // namespace

std::string WithProgramName(const std::string& caption, const std::string& programName) {
  const auto p = caption.find(kPlaceholder);
  if (p == std::string::npos) return caption;
  return caption.substr(0, p) + programName + caption.substr(p + kPlaceholder.size(), kMaxTail);
}

}  // namespace setup
