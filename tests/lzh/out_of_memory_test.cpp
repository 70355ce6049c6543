// The decoder's tables and the expansion's buffers are obtained without exceptions; this
// program makes that fail on demand by replacing the non-throwing allocation function.
#include <gtest/gtest.h>

#include <new>

#include "lzh/expand_file.h"
#include "lzh/lzh_decoder.h"
#include "support/temp_machine.h"

namespace {
// Set only while a NoMemory exists; the replaced non-throwing allocation function below reads it
// on every call.
bool failNothrowAllocation = false;
}  // namespace

// Replaces the global non-throwing operator new for the whole test program. While the flag is set,
// every such allocation returns null. Otherwise it forwards to the throwing form and turns any
// exception into null, as the non-throwing form must.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (failNothrowAllocation) return nullptr;
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

namespace setup {
namespace {

// Scoped guard: non-throwing allocations fail from construction to destruction, so the flag is
// cleared even when the code under test throws out of the try block.
class NoMemory {
 public:
  NoMemory() { failNothrowAllocation = true; }
  ~NoMemory() { failNothrowAllocation = false; }
};

TEST(OutOfMemory, DecoderReportsItBeforeCallingAProcedure) {
  int calls = 0;
  try {
    NoMemory noMemory;
    LzhDecoder().Decode(
        10, [&](std::uint8_t*, std::uint16_t, std::uint16_t&) { ++calls; },
        [&](const std::uint8_t*, std::uint16_t, std::uint16_t&) { ++calls; });
    ADD_FAILURE() << "no error";
  } catch (const ElzhException& e) {
    EXPECT_STREQ(e.what(), "LZH : Cannot get memory for dictionary tables");
  }
  // Neither procedure ran, so the failure was reported before any input was read or any output was
  // written.
  EXPECT_EQ(calls, 0);
}

TEST(OutOfMemory, ExpansionReportsItAndLeavesTheDestinationAlone) {
  test::TempMachine machine;
  FileSystem& files = machine.platform().files;
  machine.PutFile("C:\\Medium\\A.EX_", std::string("!HZL\0\0\0\0", 8));
  machine.PutFile("C:\\App\\A.EXE", "earlier");
  try {
    NoMemory noMemory;
    ExpandFileOrThrow(files, "C:\\Medium\\A.EX_", "C:\\App\\A.EXE");
    ADD_FAILURE() << "no error";
  } catch (const ELzrw1Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Zu wenig Speicher f\xFCr I/O Buffers !!");
  }
  // The failed expansion left the destination's earlier contents in place.
  EXPECT_EQ(machine.GetFile("C:\\App\\A.EXE"), "earlier");
  NoMemory noMemory;
  // ExpandFile reports the same failure as -1 instead of throwing.
  EXPECT_EQ(ExpandFile(files, "C:\\Medium\\A.EX_", "C:\\App\\A.EXE"), -1);
}

}  // namespace
}  // namespace setup
