// When sprites are rasterised: on their first draw that can show, once per
// size bucket, and never for a draw that lies off the output or outside the clip.
#include <gtest/gtest.h>

#include <string>

#include "RenderTestSupport.h"

namespace engine {
namespace {

using testing::MakeRenderer;
using testing::TempArt;

// A 100x100 sprite of two colours, so a shifted or scaled raster shows.
constexpr const char* kSquareSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
    "<rect width=\"100\" height=\"100\" fill=\"#2060c0\"/><rect width=\"50\" height=\"50\" fill=\"#e0a020\"/></svg>";

SpriteDraw SquareAt(RectF rect, float rotation = 0) {
    SpriteDraw draw;
    draw.atlas = "test";
    draw.name = "square";
    draw.rect = rect;
    draw.rotation = rotation;
    return draw;
}

void DrawFrame(Renderer& renderer, const SpriteDraw& draw) {
    renderer.BeginFrame({0, 0, 0, 1});
    renderer.DrawSprite(draw);
    renderer.EndFrame();
}

// One frame at a tenth of the reference canvas (1080x1920), clipped to the
// canvas' upper half when asked.
struct Placement {
    const char* name;
    RectF rect;
    float rotation;
    bool clipToUpperHalf;
    bool shows;
};

class SpritePlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(SpritePlacement, RastersOnlyWhatCanShow) {
    TempArt art;
    art.Write("test/square.svg", kSquareSvg);
    auto renderer = MakeRenderer(108, 192, art.Root());
    ASSERT_TRUE(renderer);
    const Placement& placement = GetParam();
    renderer->BeginFrame({0, 0, 0, 1});
    if (placement.clipToUpperHalf) {
        renderer->PushClip({0, 0, 1080, 960});
    }
    renderer->DrawSprite(SquareAt(placement.rect, placement.rotation));
    if (placement.clipToUpperHalf) {
        renderer->PopClip();
    }
    renderer->EndFrame();
    EXPECT_EQ(renderer->SpriteCounts().rasterised, placement.shows ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, SpritePlacement,
    ::testing::Values(Placement{"OnTheCanvas", {100, 100, 400, 400}, 0, false, true},
                      Placement{"PartlyOverTheRightEdge", {1000, 100, 400, 400}, 0, false, true},
                      // A closed panel is parked one canvas width plus 100 to the right.
                      Placement{"ParkedRightOfTheCanvas", {1180, 100, 400, 400}, 0, false, false},
                      Placement{"LeftOfTheCanvas", {-500, 100, 400, 400}, 0, false, false},
                      Placement{"AboveTheCanvas", {100, -500, 400, 400}, 0, false, false},
                      Placement{"BelowTheCanvas", {100, 2000, 400, 400}, 0, false, false},
                      // Centre x 1190: turned, half its diagonal (141) reaches back over x 1080.
                      Placement{"TurnedBackOverTheEdge", {1090, 100, 200, 200}, 45, false, true},
                      Placement{"SameRectUnturned", {1090, 100, 200, 200}, 0, false, false},
                      Placement{"InsideTheClip", {100, 100, 400, 400}, 0, true, true},
                      Placement{"OutsideTheClip", {100, 1200, 400, 400}, 0, true, false}),
    [](const ::testing::TestParamInfo<Placement>& param) { return std::string(param.param.name); });

TEST(SpriteRasterTest, NothingIsRasterisedBeforeADraw) {
    TempArt art;
    art.Write("test/square.svg", kSquareSvg);
    auto renderer = MakeRenderer(108, 192, art.Root());
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(renderer->FindSprite("test", "square"));  // what a layout asks when it loads
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->EndFrame();
    EXPECT_EQ(renderer->SpriteCounts().rasterised, 0);
}

TEST(SpriteRasterTest, FirstDrawRastersOnceAndLaterDrawsReuseIt) {
    TempArt art;
    art.Write("test/square.svg", kSquareSvg);
    auto renderer = MakeRenderer(108, 192, art.Root());
    ASSERT_TRUE(renderer);
    for (int frame = 0; frame < 3; ++frame) {
        DrawFrame(*renderer, SquareAt({100, 100, 400, 400}));
    }
    EXPECT_EQ(renderer->SpriteCounts().rasterised, 1);
    // A slightly different size falls in the same bucket.
    DrawFrame(*renderer, SquareAt({100, 100, 380, 380}));
    EXPECT_EQ(renderer->SpriteCounts().rasterised, 1);
}

TEST(SpriteRasterTest, ParkedSpriteRastersWhenItMovesIntoView) {
    TempArt art;
    art.Write("test/square.svg", kSquareSvg);
    auto renderer = MakeRenderer(108, 192, art.Root());
    ASSERT_TRUE(renderer);
    DrawFrame(*renderer, SquareAt({1180, 100, 400, 400}));
    EXPECT_EQ(renderer->SpriteCounts().rasterised, 0);
    DrawFrame(*renderer, SquareAt({100, 100, 400, 400}));
    EXPECT_EQ(renderer->SpriteCounts().rasterised, 1);
}

}  // namespace
}  // namespace engine
