/*
 * Checks how a canvas designed for 1080 x 1920 is fitted to an output, and how rectangles are
 * clipped against each other. ForOutput picks the scale from one side of the output, and the
 * canvas size is then the output size divided by that scale. The mapping tests use the same scale
 * in both directions, multiplying towards the output and dividing on the way back.
 */
#include <gtest/gtest.h>

#include "engine/render/Canvas.h"
#include "support/CaseNames.h"

namespace engine {
namespace {

struct ScalerCase {
    const char* name;
    int outputWidth;
    int outputHeight;
    bool matchesWidth;
    float scale;
    float canvasWidth;
    float canvasHeight;
};

class CanvasScalerTest : public ::testing::TestWithParam<ScalerCase> {};

// Below 9:16 the scale is width / 1080, otherwise height / 1920. For 720 x 1600 the ratio is 0.45,
// so the scale is 0.667 and the canvas 1080 x 2400. For 1536 x 2048 it is 0.75, so the scale is
// 1.067 and the canvas 1440 x 1920.
TEST_P(CanvasScalerTest, FollowsTheWidthOnlyBelowNineBySixteen) {
    const ScalerCase& c = GetParam();
    Canvas canvas = Canvas::ForOutput(c.outputWidth, c.outputHeight);
    EXPECT_EQ(canvas.matchesWidth, c.matchesWidth);
    EXPECT_FLOAT_EQ(canvas.scale, c.scale);
    // The tolerance covers expected sizes written with two decimals, such as 3413.33 for 1920 /
    // 0.5625.
    EXPECT_NEAR(canvas.width, c.canvasWidth, 0.01);
    EXPECT_NEAR(canvas.height, c.canvasHeight, 0.01);
    EXPECT_EQ(canvas.offsetX, 0);
    EXPECT_EQ(canvas.offsetY, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, CanvasScalerTest,
    ::testing::Values(
        // exactly 9:16 is not below the threshold: the height is kept
        ScalerCase{"ExactlyNineBySixteenKeepsTheHeight", 1080, 1920, false, 1.0f, 1080, 1920},
        ScalerCase{"HalfSizeNineBySixteen", 540, 960, false, 0.5f, 1080, 1920},
        // taller than 9:16 (modern phones): the width is kept
        ScalerCase{"TallerPhoneKeepsTheWidth", 1080, 2400, true, 1.0f, 1080, 2400},
        ScalerCase{"SmallerTallerPhone", 720, 1600, true, 720.0f / 1080.0f, 1080, 2400},
        // wider (tablet, desktop landscape): the height is kept
        ScalerCase{"TabletKeepsTheHeight", 1536, 2048, false, 2048.0f / 1920.0f, 1440, 1920},
        ScalerCase{"DesktopLandscapeKeepsTheHeight", 1920, 1080, false, 0.5625f, 3413.33f, 1920}),
    testsupport::NameField{});

TEST(CanvasTest, MapsCanvasToOutputAndBack) {
    // Half the design size, so the scale is 0.5 and canvas lengths are twice the output's.
    Canvas canvas = Canvas::ForOutput(540, 960);
    Vec2 out = canvas.ToOutput(Vec2{1080, 1920});
    EXPECT_FLOAT_EQ(out.x, 540);
    EXPECT_FLOAT_EQ(out.y, 960);
    Vec2 back = canvas.ToCanvas(Vec2{270, 480});
    EXPECT_FLOAT_EQ(back.x, 540);
    EXPECT_FLOAT_EQ(back.y, 960);
    RectF rect = canvas.ToOutput(RectF{100, 200, 300, 400});
    EXPECT_EQ(rect, (RectF{50, 100, 150, 200}));
}

// A zero-sized output is treated as at least one pixel wide, which keeps the scale above zero for
// code that divides by it.
TEST(CanvasTest, DegenerateOutputDoesNotDivideByZero) {
    Canvas canvas = Canvas::ForOutput(0, 0);
    EXPECT_GT(canvas.scale, 0);
    EXPECT_EQ(canvas.outputWidth, 1);
}

// Rectangles are x, y, width and height: {5, 5, 10, 10} reaches to 15, so its overlap with {0, 0,
// 10, 10} is 5 wide and 5 high.
struct IntersectCase {
    const char* name;
    RectF a;
    RectF b;
    RectF expected;
};

class RectIntersectTest : public ::testing::TestWithParam<IntersectCase> {};

TEST_P(RectIntersectTest, Overlap) {
    RectF got = GetParam().a.Intersect(GetParam().b);
    // Where there is no overlap only emptiness is compared, so the coordinates of an empty result
    // are left open. Touching edges count as no overlap, since the shared width is zero.
    EXPECT_EQ(got.Empty(), GetParam().expected.Empty());
    if (!got.Empty()) {
        EXPECT_EQ(got, GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectIntersectTest,
    ::testing::Values(IntersectCase{"Overlapping", {0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
                      IntersectCase{"Contained", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
                      IntersectCase{"SharingOnlyAnEdge", {0, 0, 10, 10}, {10, 0, 5, 5}, {}},
                      IntersectCase{"Apart", {0, 0, 10, 10}, {-5, -5, 3, 3}, {}}),
    testsupport::NameField{});

}  // namespace
}  // namespace engine
