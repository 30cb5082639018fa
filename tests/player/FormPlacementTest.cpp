#include "player/FormPlacement.h"

#include "model/FormStream.h"

#include <climits>
#include <gtest/gtest.h>

namespace vl {
namespace {

TEST(PlaceForm, EveryRuleInAReferenceRectangle) {
    const TRect R{100, 50, 1100, 850}; // 1000 × 800
    const int M = 10, W = 300, H = 200;
    struct Case {
        uint8_t position;
        TRect expected;
    };
    const Case cases[] = {
        {fpDesigned, {100 + 10 + 7, 50 + 10 + 9, 417, 269}},
        {fpCenter, {450, 350, 750, 550}},
        {fpLeftCenter, {110, 350, 410, 550}},
        {fpTopCenter, {450, 60, 750, 260}},
        {fpRightCenter, {790, 350, 1090, 550}},
        {fpBottomCenter, {450, 640, 750, 840}},
        {fpLeft, {110, 60, 410, 840}},
        {fpTop, {110, 60, 1090, 260}},
        {fpRight, {790, 60, 1090, 840}},
        {fpBottom, {110, 640, 1090, 840}},
        {fpLeftTopCorner, {110, 60, 410, 260}},
        {fpTopRightCorner, {790, 60, 1090, 260}},
        {fpRightBottomCorner, {790, 640, 1090, 840}},
        {fpBottomLeftCorner, {110, 640, 410, 840}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceForm(c.position, R, M, 7, 9, W, H), c.expected)
            << kFormPositionNames[c.position];
}

TEST(PlaceForm, CentringTruncatesTowardZero) {
    EXPECT_EQ(PlaceForm(fpCenter, {0, 0, 101, 101}, 0, 0, 0, 50, 50), (TRect{25, 25, 75, 75}));
    EXPECT_EQ(PlaceForm(fpCenter, {0, 0, 100, 100}, 0, 0, 0, 201, 201).Left, -50);
}

TEST(HoldFormSize, WithinTheWorkAreaAndAboveASaneMinimum) {
    const TRect area{0, 40, 1920, 1080}; // 1920 × 1040
    struct Case {
        int width, height;
        TFormSize expected;
    };
    for (Case c : {Case{696, 480, {696, 480}}, Case{20000, 20000, {1920, 1040}},
                   Case{INT_MAX, INT_MAX, {1920, 1040}}, Case{-500, -500, {100, 50}},
                   Case{INT_MIN, 0, {100, 50}}, Case{10, 1040, {100, 1040}}})
        EXPECT_EQ(HoldFormSize(c.width, c.height, area), c.expected)
            << c.width << " x " << c.height;
    // no screen: the minimum and the largest side still hold
    EXPECT_EQ(HoldFormSize(20000, 20, {}), (TFormSize{kMaxFormSide, kMinFormHeight}));
    // a work area below the minimum still leaves the minimum
    EXPECT_EQ(HoldFormSize(500, 500, {0, 0, 60, 30}), (TFormSize{kMinFormWidth, kMinFormHeight}));
    EXPECT_EQ(HoldFormSize(500, 500, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}), (TFormSize{500, 500}));
}

TEST(PlaceForm, NumbersAtTheEndsOfIntStayWithinInt) {
    // every rule with every number at an end of int: the sanitizer build fails on an overflow
    const TRect references[] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                                {INT_MAX, INT_MAX, INT_MIN, INT_MIN}};
    for (const TRect& R : references)
        for (int position = 0; position <= fpBottomLeftCorner + 1; ++position)
            for (int v : {INT_MIN, INT_MAX}) {
                TRect placed = PlaceForm(uint8_t(position), R, v, v, v, v, v);
                (void)placed.Width();
                (void)placed.Height();
            }
    EXPECT_EQ(PlaceForm(fpDesigned, {0, 0, 100, 100}, INT_MAX, INT_MAX, 0, 10, 10),
              (TRect{INT_MAX, INT_MAX, INT_MAX, INT_MAX}));
    EXPECT_EQ(PlaceForm(fpLeft, {0, 0, 100, 100}, INT_MIN, 0, 0, 10, 10).Bottom, INT_MAX);
}

TEST(FormFades, AlphaSequences) {
    // FormAlpha 100, step 10: 0, 25, 50 … 250, then 255
    std::vector<int> in = FormFadeInAlphas(100, 10);
    EXPECT_EQ(in.front(), 0);
    EXPECT_EQ(in[1], 25);
    EXPECT_EQ(in.back(), 255);
    EXPECT_EQ(in.size(), 12u);
    EXPECT_EQ(FormFadeInAlphas(50, 30), (std::vector<int>{0, 76, 127}));
    EXPECT_EQ(FormFadeInAlphas(100, 0).size(), 256u); // a zero step still moves by 1
    EXPECT_EQ(FormFadeOutAlphas(127, 50), (std::vector<int>{127, 0}));
    EXPECT_EQ(FormFadeOutAlphas(0, 10), std::vector<int>{0});
    EXPECT_EQ(FormWindowAlpha(50), 127);
}

} // namespace
} // namespace vl

namespace vl {
namespace {

TEST(FormFades, DamagedPercentagesStayWithinOneByte) {
    EXPECT_EQ(FormWindowAlpha(1000000), 255);
    EXPECT_EQ(FormWindowAlpha(-20), 0);
    EXPECT_EQ(FormFadeInAlphas(2000000000, 2000000000), (std::vector<int>{0, 255}));
    // a damaged fade-out step still ends in one step, and a current alpha beyond a byte is a byte
    EXPECT_EQ(FormFadeOutAlphas(100000, 2000000000), (std::vector<int>{255, 0}));
    EXPECT_EQ(FormFadeOutAlphas(3, -50), (std::vector<int>{3, 2, 1, 0}));
}

} // namespace
} // namespace vl
