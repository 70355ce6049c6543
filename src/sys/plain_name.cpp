#include "sys/plain_name.h"

namespace setup {

bool IsPlainName(std::string_view name) {
  if (name.find("..") != std::string_view::npos) return false;
  bool onlyDotsAndBlanks = true;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || std::string_view("\\/:*?<>|\"").find(c) != std::string_view::npos) {
      return false;
    }
    if (c != '.' && c != ' ') onlyDotsAndBlanks = false;
  }
  return !onlyDotsAndBlanks;
}

}  // namespace setup
