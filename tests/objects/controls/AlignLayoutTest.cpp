#include "objects/controls/AlignLayout.h"

#include <cstdint>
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

// A 100 × 80 box with a frame of 1 and bars of 10: its view is 98 × 78 less the bars.
TEST(ScrollBoxView, BarsOnlyForWhatDoesNotFitAndEachTakesRoomFromTheOther) {
    struct TCase {
        std::vector<TRect> Children;
        bool Horz, Vert;
        int ViewW, ViewH, ContentW, ContentH;
    };
    for (const TCase& c : {
             TCase{{}, false, false, 98, 78, 98, 78},
             TCase{{R(0, 0, 98, 78)}, false, false, 98, 78, 98, 78},
             TCase{{R(10, 10, 50, 200)}, false, true, 88, 78, 88, 210},
             TCase{{R(150, 0, 50, 20)}, true, false, 98, 68, 200, 68},
             // the vertical bar makes the width too small for a child that fitted
             TCase{{R(0, 0, 95, 20), R(0, 70, 5, 20)}, true, true, 88, 68, 95, 90},
             // children at negative places do not widen what scrolls
             TCase{{R(-500, -500, 20, 20)}, false, false, 98, 78, 98, 78},
         }) {
        const TScrollView v = ScrollBoxView(100, 80, 1, 10, c.Children);
        EXPECT_EQ(v.HorzBar, c.Horz);
        EXPECT_EQ(v.VertBar, c.Vert);
        EXPECT_EQ(v.ViewWidth, c.ViewW);
        EXPECT_EQ(v.ViewHeight, c.ViewH);
        EXPECT_EQ(v.ContentWidth, c.ContentW);
        EXPECT_EQ(v.ContentHeight, c.ContentH);
        EXPECT_GE(v.MaxX(), 0);
        EXPECT_GE(v.MaxY(), 0);
    }
}

TEST(ScrollBoxView, HostileSizesStayInRange) {
    const TScrollView tiny = ScrollBoxView(3, -5, 10, INT32_MAX, {R(0, 0, 10, 10)});
    EXPECT_EQ(tiny.ViewWidth, 0);
    EXPECT_EQ(tiny.ViewHeight, 0);
    EXPECT_EQ(tiny.MaxX(), 10);
    const TScrollView huge = ScrollBoxView(INT32_MAX, INT32_MAX, -4, 17, {{0, 0, INT32_MAX, 5}});
    EXPECT_EQ(huge.ViewWidth, INT32_MAX);
    EXPECT_FALSE(huge.HorzBar);
    EXPECT_EQ(huge.MaxX(), 0);
}

// A left panel, its splitter, a client area; a bottom bar and its splitter; an unrelated top bar.
TEST(Splitter, ResizesTheSiblingAlignedAgainstItThatTouchesIt) {
    const std::vector<TAlignItem> items = {
        {alTop, R(0, 0, 300, 20)},      {alLeft, R(0, 20, 100, 150)},
        {alLeft, R(100, 20, 4, 150)},   {alClient, R(104, 20, 196, 150)},
        {alBottom, R(0, 176, 300, 24)}, {alBottom, R(0, 170, 300, 6)},
        {alLeft, R(200, 20, 4, 150)}};
    EXPECT_EQ(SplitterNeighbour(items, 2), 1);
    EXPECT_EQ(SplitterNeighbour(items, 5), 4);
    EXPECT_EQ(SplitterNeighbour(items, 6), -1); // nothing ends where it starts
    EXPECT_EQ(SplitterNeighbour(items, 99), -1);

    struct TCase {
        TAlign Align;
        int Dx, Dy, MinSize;
        bool Snap;
        int Size;
    };
    for (const TCase& c :
         {TCase{alLeft, 30, 99, 10, false, 130}, TCase{alRight, 30, 0, 10, false, 70},
          TCase{alTop, 99, -20, 10, false, 80}, TCase{alBottom, 0, -20, 10, false, 120},
          TCase{alLeft, -95, 0, 10, false, 10}, TCase{alLeft, -95, 0, 10, true, 0},
          TCase{alLeft, INT32_MAX, 0, 0, false, INT32_MAX},
          TCase{alRight, INT32_MIN, 0, 0, false, INT32_MAX}}) {
        EXPECT_EQ(SplitterDragSize(c.Align, 100, c.Dx, c.Dy, c.MinSize, c.Snap), c.Size)
            << int(c.Align) << " " << c.Dx << "," << c.Dy;
    }
}

} // namespace
} // namespace vl
