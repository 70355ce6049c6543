// The program's load-configuration record. The MinGW linker does not point the PE's
// load-configuration directory at such a record, so it stands in a section of its own (".lcfg")
// and the post-link step pe-load-config points the directory at it (and sets the flags again,
// so the built program carries them even if this file were changed).
#include <cstddef>
#include <cstdint>

namespace {

#if defined(_WIN64)
// The 64-bit record up to the security cookie (96 bytes), for the x86-64 test build.
struct LoadConfig {
  std::uint32_t Size;
  std::uint32_t TimeDateStamp;
  std::uint16_t MajorVersion;
  std::uint16_t MinorVersion;
  std::uint32_t GlobalFlagsClear;
  std::uint32_t GlobalFlagsSet;
  std::uint32_t CriticalSectionDefaultTimeout;
  std::uint64_t DeCommitFreeBlockThreshold;
  std::uint64_t DeCommitTotalFreeThreshold;
  std::uint64_t LockPrefixTable;
  std::uint64_t MaximumAllocationSize;
  std::uint64_t VirtualMemoryThreshold;
  std::uint64_t ProcessAffinityMask;
  std::uint32_t ProcessHeapFlags;
  std::uint16_t CSDVersion;
  std::uint16_t DependentLoadFlags;
  std::uint64_t EditList;
  std::uint64_t SecurityCookie;
};
static_assert(sizeof(LoadConfig) == 96);
static_assert(offsetof(LoadConfig, DependentLoadFlags) == 0x4E);
#else
// The 32-bit record up to the security cookie, the layout that every Windows from XP on reads
// (64 bytes; the directory entry gives the same size, as the older loaders demand).
struct LoadConfig {
  std::uint32_t Size;
  std::uint32_t TimeDateStamp;
  std::uint16_t MajorVersion;
  std::uint16_t MinorVersion;
  std::uint32_t GlobalFlagsClear;
  std::uint32_t GlobalFlagsSet;
  std::uint32_t CriticalSectionDefaultTimeout;
  std::uint32_t DeCommitFreeBlockThreshold;
  std::uint32_t DeCommitTotalFreeThreshold;
  std::uint32_t LockPrefixTable;
  std::uint32_t MaximumAllocationSize;
  std::uint32_t VirtualMemoryThreshold;
  std::uint32_t ProcessHeapFlags;
  std::uint32_t ProcessAffinityMask;
  std::uint16_t CSDVersion;
  std::uint16_t DependentLoadFlags;
  std::uint32_t EditList;
  std::uint32_t SecurityCookie;
};
static_assert(sizeof(LoadConfig) == 64);
static_assert(offsetof(LoadConfig, DependentLoadFlags) == 0x36);
#endif

// LOAD_LIBRARY_SEARCH_SYSTEM32: the DLLs the loader resolves for the program come from the
// system folder only (honoured from Windows 10 on).
constexpr std::uint16_t kSearchSystem32 = 0x0800;

constexpr LoadConfig MakeLoadConfig() {
  LoadConfig record{};
  record.Size = sizeof(LoadConfig);
  record.DependentLoadFlags = kSearchSystem32;
  return record;
}

}  // namespace

extern "C" __attribute__((section(".lcfg"), used)) constinit const LoadConfig setup_load_config =
    MakeLoadConfig();
