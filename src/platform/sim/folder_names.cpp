#include "platform/sim/folder_names.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "sys/cp1252.h"
#include "sys/text_case.h"

namespace setup::sim {

namespace fs = std::filesystem;

namespace {

// At most this many folders are kept; each holds a watch, of which a user has a limited number.
constexpr std::size_t kMaxKeptFolders = 256;

constexpr std::uint32_t kWatchedChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                          IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// The key of a host name; empty for a name that CP1252 cannot write, which the program cannot
// name either: "Ça?r?" must not find "Çağrı" (the short name does, see short_names.h).
std::string KeyOf(std::string_view hostName) {
  const std::string name = Utf8ToCp1252(hostName);
  return Cp1252ToUtf8(name) == hostName ? UpperCp1252(name) : std::string();
}

struct Listing {
  std::unordered_map<std::string, std::string> byKey;
  bool ambiguous = false;
  bool ok = false;
};

Listing List(const fs::path& folder) {
  Listing listing;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return listing;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::string key = KeyOf(name);
    if (key.empty()) continue;
    if (!listing.byKey.try_emplace(std::move(key), std::move(name)).second) {
      listing.ambiguous = true;
    }
  }
  listing.ok = !ec;
  return listing;
}

}  // namespace

FolderNames::~FolderNames() {
  if (notify_ >= 0) ::close(notify_);
}

std::string FolderNames::Find(const fs::path& folder, std::string_view name) {
  const std::string exact = Cp1252ToUtf8(name);
  struct stat info {};
  // The name as given is the usual case and costs one query. (A NUL would cut the host path.)
  if (exact.find('\0') == std::string::npos && ::lstat((folder / exact).c_str(), &info) == 0) {
    return exact;
  }
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
  const std::string key = UpperCp1252(name);

  CatchUp();
  if (const auto it = folders_.find(folder.string()); it != folders_.end()) {
    if (it->second.device == info.st_dev && it->second.inode == info.st_ino) {
      const auto found = it->second.byKey.find(key);
      return found == it->second.byKey.end() ? std::string() : found->second;
    }
    Forget(it->second.watch);  // another folder has taken its place
  }

  Listing listing = List(folder);
  if (!listing.ok) return {};
  const auto found = listing.byKey.find(key);
  std::string result = found == listing.byKey.end() ? std::string() : found->second;
  if (listing.byKey.size() >= kKeptFolderSize) {
    Keep(folder, info.st_dev, info.st_ino);
  }
  return result;
}

void FolderNames::Keep(const fs::path& folder, dev_t device, ino_t inode) {
  if (folders_.size() >= kMaxKeptFolders || notifyFailed_) return;
  if (notify_ < 0) {
    notify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (notify_ < 0) {
      notifyFailed_ = true;
      return;
    }
  }
  const int watch = ::inotify_add_watch(notify_, folder.c_str(), kWatchedChanges);
  if (watch < 0) return;
  // The same folder under a second path shares the watch; the first path keeps it.
  if (watches_.count(watch) != 0) return;
  // Listed again now that the watch is there: whatever changes from here on is reported, and
  // applying those reports to this listing in order gives the folder as it is.
  Listing listing = List(folder);
  if (!listing.ok) {
    ::inotify_rm_watch(notify_, watch);
    return;
  }
  watches_[watch] = folder.string();
  folders_[folder.string()] =
      Folder{device, inode, watch, listing.ambiguous, std::move(listing.byKey)};
}

void FolderNames::Forget(int watch) {
  const auto it = watches_.find(watch);
  if (it == watches_.end()) return;
  ::inotify_rm_watch(notify_, watch);  // fails harmlessly when the kernel dropped it already
  folders_.erase(it->second);
  watches_.erase(it);
}

void FolderNames::CatchUp() {
  if (notify_ < 0) return;
  alignas(inotify_event) char buffer[16 * 1024];
  for (;;) {
    const ssize_t got = ::read(notify_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;  // EAGAIN: nothing more has arrived
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) {
        // Reports were lost: nothing kept can be trusted any more.
        while (!watches_.empty()) Forget(watches_.begin()->first);
        continue;
      }
      const auto watched = watches_.find(event->wd);
      if (watched == watches_.end()) continue;
      if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
        Forget(event->wd);
        continue;
      }
      if (event->len == 0) continue;
      Folder& folder = folders_.at(watched->second);
      const std::string name(event->name);
      const std::string key = KeyOf(name);
      if (key.empty()) continue;
      if (event->mask & (IN_CREATE | IN_MOVED_TO)) {
        const auto [entry, inserted] = folder.byKey.try_emplace(key, name);
        if (!inserted && entry->second != name) folder.ambiguous = true;
      } else if (event->mask & (IN_DELETE | IN_MOVED_FROM)) {
        const auto it = folder.byKey.find(key);
        if (it == folder.byKey.end() || it->second != name) continue;
        if (folder.ambiguous) {
          // Another entry may differ from this one only in case: list the folder again.
          Forget(event->wd);
        } else {
          folder.byKey.erase(it);
        }
      }
    }
  }
}

}  // namespace setup::sim
