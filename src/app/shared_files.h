// Windows' count of the installations that use a file in the Windows directory (the registry's
// SharedDLLs values: the file's full path, and how many installations use it). Several programs
// put the same library there; the last one to be removed takes it away, the others leave it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/registry.h"
#include "sys/rollback.h"

namespace setup {

// The key under HKEY_LOCAL_MACHINE that holds the counts.
inline constexpr const char* kSharedFilesKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// Counts one more installation of `path`. A file that was there before without a count
// (`existedBefore`) belongs to a program that did not count it: it counts as used by that one
// too, so that removing this installation does not take it away. The change is recorded with
// `rollback`. The new count, or 0 when it could not be written.
std::uint32_t CountSharedFile(Registry& registry, Rollback& rollback, const std::string& path,
                              bool existedBefore);

enum class SharedFileRelease {
  kNotCounted,  // no count: an installation from before the counts; the file goes as it did
  kLastUse,     // the count reached zero and is gone: the file goes
  kStillUsed,   // other installations use it: it stays
};

// Counts one installation of `path` fewer; the change is recorded with `rollback`. `left` is the
// count that remains.
SharedFileRelease ReleaseSharedFile(Registry& registry, Rollback& rollback, const std::string& path,
                                    std::uint32_t& left);

}  // namespace setup
