#include "objects/controls/AlignLayout.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

TRect R(int l, int t, int w, int h) { return {l, t, l + w, t + h}; }

TEST(AlignItems, StacksTopBottomThenSidesThenClient) {
    std::vector<TAlignItem> items = {
        {alClient, R(0, 0, 10, 10)}, {alLeft, R(0, 0, 30, 5)},   {alTop, R(0, 50, 5, 20)},
        {alBottom, R(0, 0, 5, 15)},  {alRight, R(0, 0, 40, 5)},  {alTop, R(0, 10, 5, 10)},
        {alNone, R(7, 8, 9, 10)}};
    AlignItems({0, 0, 200, 100}, items);
    EXPECT_EQ(items[5].Bounds, R(0, 0, 200, 10));  // the upper top-aligned child first
    EXPECT_EQ(items[2].Bounds, R(0, 10, 200, 20));
    EXPECT_EQ(items[3].Bounds, R(0, 85, 200, 15));
    EXPECT_EQ(items[1].Bounds, R(0, 30, 30, 55));
    EXPECT_EQ(items[4].Bounds, R(160, 30, 40, 55));
    EXPECT_EQ(items[0].Bounds, R(30, 30, 130, 55));
    EXPECT_EQ(items[6].Bounds, R(7, 8, 9, 10)); // unaligned children stay put
}

TEST(AlignItems, NothingGoesNegativeWhenTheClientIsTooSmall) {
    std::vector<TAlignItem> items = {{alTop, R(0, 0, 5, 80)}, {alBottom, R(0, 0, 5, 80)},
                                     {alClient, R(0, 0, 5, 5)}};
    AlignItems({0, 0, 50, 100}, items);
    EXPECT_EQ(items[0].Bounds, R(0, 0, 50, 80));
    EXPECT_EQ(items[1].Bounds, R(0, 20, 50, 80));
    EXPECT_EQ(items[2].Bounds.Width(), 50);
    EXPECT_EQ(items[2].Bounds.Height(), 0);
}

} // namespace
} // namespace vl
