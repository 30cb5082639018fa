#include "model/FormStream.h"
#include "player/FormPlacement.h"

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
