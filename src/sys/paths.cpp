/*
 * String helpers for backslash paths. ExtractFilePath and ExtractFileName split at the same
 * NameStart position, so concatenating their results gives back the input.
 */
#include "sys/paths.h"

namespace setup {

std::string AddBackslash(std::string_view path) {
  std::string r(path);
  if (!r.empty() && r.back() != '\\') r.push_back('\\');
  return r;
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  std::string r(s);
  if (from.empty()) return r;
  std::size_t start = 0;
  for (;;) {
    const std::size_t p = r.find(from, start);
    if (p == std::string::npos) return r;
    r.replace(p, from.size(), to);
    // Searching resumes after the inserted text: replacing "a" with "aa" in "aa" yields "aaaa" and
    // ends.
    start = p + to.size();
  }
}

namespace {
std::size_t NameStart(std::string_view path) {
  const std::size_t p = path.find_last_of("\\:");
  return p == std::string_view::npos ? 0 : p + 1;
}
}  // namespace

std::string ExtractFilePath(std::string_view path) {
  return std::string(path.substr(0, NameStart(path)));
}

std::string ExtractFileName(std::string_view path) {
  return std::string(path.substr(NameStart(path)));
}

}  // namespace setup
