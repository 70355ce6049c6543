/*
 * Tests BlendColour, which mixes two 32-bit colours at a row out of a count, and the one-column
 * gradient bitmap built from it.
 */
#include <gtest/gtest.h>

#include "app/gradient.h"

namespace setup {
namespace {

TEST(BlendColour, RowsOfTheBackgroundGradient) {
  struct Row {
    int row;
    std::uint32_t blue;
  };
  // The expected values fit start·(count−row)/count + end·row/count rounded down. Row 3 gives
  // 128·253/256 = 126.5, so 126.
  for (const Row r : {Row{0, 128}, Row{1, 127}, Row{2, 127}, Row{3, 126}, Row{128, 64}, Row{254, 1},
                      Row{255, 0}}) {
    EXPECT_EQ(BlendColour(0x800000, 0, r.row, 256), r.blue << 16) << "row " << r.row;
  }
}

TEST(BlendColour, EachOfTheFourBytesBlendsOnItsOwn) {
  // From 0x10FF2080 to 0x30008040 a quarter of the way: 0x18BF3870.
  EXPECT_EQ(BlendColour(0x10FF2080, 0x30008040, 1, 4), 0x18BF3870u);
  EXPECT_EQ(BlendColour(0xFFFFFFFF, 0, 0, 3), 0xFFFFFFFFu);
  EXPECT_EQ(BlendColour(0, 0xFFFFFFFF, 2, 3), 0xAAAAAAAAu);
}

TEST(BlendColour, TheGradientBitmapHoldsOneColumnOfTheRows) {
  const ui::Bitmap bitmap = MakeGradientBitmap();
  ASSERT_EQ(bitmap.width, 1);
  ASSERT_EQ(bitmap.height, 256);
  EXPECT_EQ(bitmap.At(0, 0), 0x800000u);
  // Each pixel matches the blend for its row: 0x7E0000 is 126 << 16, the row-3 value above.
  EXPECT_EQ(bitmap.At(0, 3), 0x7E0000u);
  EXPECT_EQ(bitmap.At(0, 255), 0u);
}

}  // namespace
}  // namespace setup
