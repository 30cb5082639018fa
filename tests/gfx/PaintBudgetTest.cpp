#include "gfx/PaintBudget.h"

#include "gfx/Pictures.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

TEST(PaintBudget, SharesHoldTheirPixelsUntilReleasedOrResized) {
    TPaintBudget budget(1000);
    {
        TPaintShare a(&budget), b(&budget);
        EXPECT_TRUE(a.Hold(20, 30));  // 600
        EXPECT_FALSE(b.Hold(20, 21)); // 420 more would pass 1000
        EXPECT_EQ(b.Held(), 0);
        EXPECT_TRUE(b.Hold(20, 20));
        EXPECT_EQ(budget.Used(), 1000);
        EXPECT_TRUE(a.Hold(10, 10)); // a smaller size gives back the rest
        EXPECT_EQ(budget.Used(), 500);
        EXPECT_FALSE(a.Hold(INT32_MAX, INT32_MAX)); // a refused size holds nothing
        EXPECT_EQ(budget.Used(), 400);
        EXPECT_TRUE(a.Hold(-5, 100)); // a negative side counts as none
    }
    EXPECT_EQ(budget.Used(), 0);
    TPaintShare free;
    EXPECT_TRUE(free.Hold(INT32_MAX, INT32_MAX)); // without a budget nothing is refused
}

TEST(PaintBudget, OutOfMemoryLeavesAPaintUndone) {
    EXPECT_TRUE(PaintOrSkip([] {}));
    EXPECT_FALSE(PaintOrSkip([] { throw std::bad_alloc(); }));
}

TEST(PaintBudget, APictureBeyondTheBudgetIsLeftOut) {
    TPicture picture;
    picture.Kind = kPicturePng;
    ASSERT_TRUE(EncodePng(Bitmap32(100, 100, 0xFF102030), picture.Data));
    TDecodedPicture decoded;
    TPaintBudget small(100 * 100 - 1);
    TPaintShare refused(&small);
    EXPECT_FALSE(DecodePictureWithin(picture, decoded, refused));
    EXPECT_TRUE(decoded.Empty());
    EXPECT_EQ(small.Used(), 0);
    TPaintBudget enough(100 * 100);
    TPaintShare granted(&enough);
    EXPECT_TRUE(DecodePictureWithin(picture, decoded, granted));
    EXPECT_EQ(decoded.Width(), 100);
    EXPECT_EQ(enough.Used(), 100 * 100);
}

} // namespace
} // namespace vl
