// Paths that Windows hands over to the core: the program's own path, the temporary and Windows
// directories, the shell folders and full paths against the current directory.
//
// The core's texts are Windows-1252. A path with a character that code page lacks
// ("C:\Users\Çağrı") would come out with question marks and name nothing, or another file; it is
// given with each such name replaced by its short 8.3 name, which names the same entry in
// characters the code page has, and the replacement is recorded so that the deployment log can
// tell. A path with such a name that has no short name (8.3 names turned off on the volume) is
// not given at all, and that is recorded too.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/system.h"

namespace setup::win32 {

// The record of the paths handed over in another form, or not at all; shared by the backend's
// parts, read through System::TakePathNotices.
class PathNotices {
 public:
  PathNotices() = default;
  PathNotices(const PathNotices&) = delete;
  PathNotices& operator=(const PathNotices&) = delete;

  // Records that `longPath` was given as `shortPath` (empty: not given; `tooLong`: because it is
  // longer than the program can use). Each path once: the same folder asked for again is not
  // news.
  void Record(const std::wstring& longPath, const std::string& shortPath, bool tooLong = false);
  // What was recorded since the last call.
  std::vector<PathNotice> Take();

 private:
  std::set<std::wstring> seen_;
  std::vector<PathNotice> pending_;
};

// Room for a path that a shell call writes into a buffer it takes to hold MAX_PATH characters:
// far more, so that an implementation that writes a longer path whole cannot write past the end.
inline constexpr std::size_t kShellPathRoom = 32768;

// `path` in the form the core can use: itself when CP1252 can write it, else with the short name
// of each entry whose name CP1252 cannot write (the parts after it as they are); empty when such
// an entry has no short name or does not exist, or when the path has more than `longest`
// characters (the last error is then ERROR_FILENAME_EXCED_RANGE). Every path not given as it
// is gets recorded.
std::string HandOverPath(const std::wstring& path, PathNotices& notices,
                         std::size_t longest = kLongestSystemPath);

}  // namespace setup::win32
