#include "platform/win32/handed_over_path.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace setup::win32 {

namespace {

std::string Utf8(const std::wstring& utf16) {
  if (utf16.empty()) return {};
  const int length = static_cast<int>(utf16.size());
  const int needed =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return {};
  std::string out(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, out.data(), needed, nullptr, nullptr);
  return out;
}

// The short name of the existing entry `path`; empty when it has none or cannot be found.
std::wstring ShortNameOf(const std::wstring& path) {
  WIN32_FIND_DATAW data;
  const HANDLE search = FindFirstFileW(path.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return {};
  FindClose(search);
  return data.cAlternateFileName;
}

}  // namespace

void PathNotices::Record(const std::wstring& longPath, const std::string& shortPath, bool tooLong) {
  if (!seen_.insert(longPath).second) return;
  pending_.push_back({Utf8(longPath), shortPath, tooLong});
}

std::vector<PathNotice> PathNotices::Take() {
  std::vector<PathNotice> taken;
  taken.swap(pending_);
  return taken;
}

std::string HandOverPath(const std::wstring& path, PathNotices& notices, std::size_t longest) {
  // No file inside such a folder could be reached, and every later path built on it would be
  // cut or refused somewhere else; the run is told now instead.
  if (path.size() > longest) {
    notices.Record(path, {}, true);
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return {};
  }
  if (FitsCp1252(path)) return Narrow(path);
  // Name by name, and only the names that need it: GetShortPathName would shorten every long
  // name ("Start Menu" to "STARTM~1"), and the core takes a folder's place inside one profile
  // to find the same folder in another, whose short names may differ.
  std::wstring given;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of(L"\\/", start);
    if (end == std::wstring::npos) end = path.size();
    std::wstring name = path.substr(start, end - start);
    if (!FitsCp1252(name)) {
      name = ShortNameOf(path.substr(0, end));
      if (name.empty() || !FitsCp1252(name)) {
        notices.Record(path, {});
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return {};
      }
    }
    given += name;
    if (end < path.size()) given += path[end];
    start = end + 1;
  }
  std::string result = Narrow(given);
  notices.Record(path, result);
  return result;
}

}  // namespace setup::win32
