/*
 * Tests the progress meter against a temporary file that stands in for a terminal. Each meter is
 * destroyed at the end of its block, and Written then flushes and rereads the file. The tests
 * therefore compare every character the meter wrote, including the carriage-return rewrites and
 * the closing blank-out.
 */
#include "medium/progress_meter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace setup::hzl {
namespace {

// What the meter wrote to `file`.
std::string Written(std::FILE* file) {
  // Flushing pushes buffered output into the file before the rewind, so the read starts at the
  // file's first byte.
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
  return text;
}

TEST(ProgressMeter, RewritesOnePercentageInPlaceAndClearsItAtTheEnd) {
  std::FILE* terminal = std::tmpfile();
  ASSERT_NE(terminal, nullptr);
  {
    ProgressMeter meter(terminal, "x", ProgressMeter::kLargeFile * 2);
    // The meter prints 0 % once when it starts; this step changes no percentage, so nothing
    // follows it.
    meter.Advance(ProgressMeter::kLargeFile / 100);  // below 1 %: nothing new
    meter.Advance(ProgressMeter::kLargeFile);        // 50 %
    meter.Advance(ProgressMeter::kLargeFile * 5);    // more than the total: 100 %
    // Already at 100 %, so this step prints nothing; the blank-out comes from the destructor.
    meter.Advance(1);
  }
  EXPECT_EQ(Written(terminal), "\rx   0%\rx  50%\rx 100%\r       \r");
  std::fclose(terminal);
}

TEST(ProgressMeter, SilentForSmallFilesAndWithoutATerminal) {
  std::FILE* terminal = std::tmpfile();
  ASSERT_NE(terminal, nullptr);
  {
    ProgressMeter small(terminal, "x", ProgressMeter::kLargeFile - 1);
    small.Advance(ProgressMeter::kLargeFile - 1);
    ProgressMeter none(nullptr, "x", ProgressMeter::kLargeFile * 10);
    none.Advance(ProgressMeter::kLargeFile * 10);
  }
  EXPECT_EQ(Written(terminal), "");
  std::fclose(terminal);
}

}  // namespace
}  // namespace setup::hzl
