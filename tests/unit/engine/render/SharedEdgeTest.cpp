// Pieces of a draw that share an edge (the slices of a sliced sprite, rects
// laid side by side) cover every output pixel between them, wherever the edge
// falls between two pixels.
#include <gtest/gtest.h>

#include <string>

#include "RenderTestSupport.h"

namespace engine {
namespace {

using testing::MakeRenderer;

const Color kBackground{0, 0, 0, 1};

bool IsBackground(const PixelImage& image, int x, int y) {
    auto p = image.At(x, y);
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

// The first column of row y in [from, to) that shows the background, or -1.
int FirstHole(const PixelImage& image, int y, int from, int to) {
    for (int x = from; x < to; ++x) {
        if (IsBackground(image, x, y)) {
            return x;
        }
    }
    return -1;
}

template <class Draw>
PixelImage RenderOne(Renderer& renderer, Draw draw) {
    renderer.BeginFrame(kBackground);
    draw(renderer);
    auto pixels = renderer.ReadPixels();
    renderer.EndFrame();
    EXPECT_TRUE(pixels);
    return pixels ? *pixels : PixelImage{};
}

// The loading screen's bar at every percentage (assets/ui/LoadingUI.json: the fill starts at x = 77 of the
// 1080 canvas, 90 to 926 wide, its sprite sliced with 46 px ends), on the 540x960 window: between its two
// ends the bar's middle row is filled, also where the middle slice meets the right end between two pixels
// (column 310 at 60 %).
TEST(SharedEdge, SlicedBarHasNoHoleAtAnyPercentage) {
    auto renderer = MakeRenderer(540, 960);
    ASSERT_TRUE(renderer);
    for (int percent = 0; percent <= 100; ++percent) {
        SpriteDraw bar;
        bar.atlas = "loading";
        bar.name = "img_fill";
        bar.mode = SpriteMode::Sliced;
        bar.rect = {77, 1000, 90 + (926 - 90) * static_cast<float>(percent) / 100, 92};
        PixelImage image = RenderOne(*renderer, [&](Renderer& r) { r.DrawSprite(bar); });
        int left = static_cast<int>((bar.rect.x + 46) / 2);
        int right = static_cast<int>((bar.rect.x + bar.rect.w - 46) / 2);
        EXPECT_EQ(FirstHole(image, 523, left, right), -1) << "at " << percent << " %";
    }
}

// Two one-colour rects side by side, their shared edge at every quarter of an output pixel.
TEST(SharedEdge, RectsSideBySideLeaveNoColumnBetweenThem) {
    auto renderer = MakeRenderer(540, 960);
    ASSERT_TRUE(renderer);
    for (float start = 1; start < 3; start += 0.5f) {  // canvas pixels: quarters of the half-size output
        for (float edge = 101; edge < 103; edge += 0.5f) {
            PixelImage image = RenderOne(*renderer, [&](Renderer& r) {
                r.DrawRect({start, 10, edge - start, 10}, Color{1, 0, 0, 1});
                r.DrawRect({edge, 10, 60, 10}, Color{0, 0, 1, 1});
            });
            EXPECT_EQ(FirstHole(image, 7, 2, 80), -1) << "left edge at " << start << ", shared edge at " << edge;
        }
    }
}

}  // namespace
}  // namespace engine
