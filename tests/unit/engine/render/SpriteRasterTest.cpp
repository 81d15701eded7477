// When sprites are rasterised: on their first draw that can show, once per
// size bucket, never for a draw that lies off the output or outside the clip,
// and not at all when the sprite cache folder kept the raster from a run before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "RenderTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using testing::MakeRenderer;
using testsupport::TempDir;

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

// A renderer at a tenth of the reference canvas (1080x1920) on an art folder
// holding the square, without a sprite cache.
class SpriteRasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        art.Write("test/square.svg", kSquareSvg);
        renderer = MakeRenderer(108, 192, art.Path().string());
        ASSERT_TRUE(renderer);
    }

    TempDir art;
    std::unique_ptr<SdlRenderer> renderer;
};

// One frame with one draw, clipped to the canvas' upper half when asked.
struct Placement {
    const char* name;
    RectF rect;
    float rotation;
    bool clipToUpperHalf;
    bool shows;
};

void PrintTo(const Placement& placement, std::ostream* out) { *out << placement.name; }

class SpritePlacement : public SpriteRasterTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(SpritePlacement, RastersOnlyWhatCanShow) {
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

TEST_F(SpriteRasterTest, NothingIsRasterisedBeforeADraw) {
    ASSERT_TRUE(renderer->FindSprite("test", "square"));  // what a layout asks when it loads
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->EndFrame();
    EXPECT_EQ(renderer->SpriteCounts().rasterised, 0);
}

TEST_F(SpriteRasterTest, FirstDrawRastersOnceAndLaterDrawsReuseIt) {
    for (int frame = 0; frame < 3; ++frame) {
        DrawFrame(*renderer, SquareAt({100, 100, 400, 400}));
    }
    EXPECT_EQ(renderer->SpriteCounts().rasterised, 1);
    // A slightly different size falls in the same bucket.
    DrawFrame(*renderer, SquareAt({100, 100, 380, 380}));
    EXPECT_EQ(renderer->SpriteCounts().rasterised, 1);
}

TEST_F(SpriteRasterTest, ParkedSpriteRastersWhenItMovesIntoView) {
    DrawFrame(*renderer, SquareAt({1180, 100, 400, 400}));
    EXPECT_EQ(renderer->SpriteCounts().rasterised, 0);
    DrawFrame(*renderer, SquareAt({100, 100, 400, 400}));
    EXPECT_EQ(renderer->SpriteCounts().rasterised, 1);
}

// Runs of the renderer on one art folder and one sprite cache folder, as
// starts of the game are.
class SpriteCacheRuns : public ::testing::Test {
protected:
    void SetUp() override { art.Write("test/square.svg", kSquareSvg); }

    std::unique_ptr<SdlRenderer> Start(bool withCache = true) {
        std::string error;
        SdlRenderer::Options options;
        options.artRoot = art.Path().string();
        options.spriteCacheDir = withCache ? cacheDir.string() : std::string();
        auto renderer = SdlRenderer::CreateOffscreen(108, 192, options, error);
        EXPECT_TRUE(renderer) << error;
        return renderer;
    }

    // The square over most of the output, in colour or greyed.
    static PixelImage Picture(SdlRenderer& renderer, bool greyscale = false) {
        SpriteDraw draw = SquareAt({40, 460, 1000, 1000});
        draw.greyscale = greyscale;
        DrawFrame(renderer, draw);
        auto pixels = renderer.ReadPixels();
        EXPECT_TRUE(pixels);
        return pixels ? *pixels : PixelImage{};
    }

    std::filesystem::path OnlyEntry() const {
        std::vector<std::filesystem::path> entries;
        for (const auto& item : std::filesystem::directory_iterator(cacheDir)) {
            entries.push_back(item.path());
        }
        EXPECT_EQ(entries.size(), 1u);
        return entries.empty() ? std::filesystem::path() : entries.front();
    }

    TempDir art;
    testsupport::TempDir temp;
    std::filesystem::path cacheDir = temp.Path() / "sprite_cache";
};

TEST_F(SpriteCacheRuns, WarmCacheGivesTheSamePixelsWithoutRasterising) {
    PixelImage uncached = Picture(*Start(false));
    PixelImage uncachedGrey = Picture(*Start(false), true);

    auto fresh = Start();
    EXPECT_EQ(Picture(*fresh).rgba, uncached.rgba);
    EXPECT_EQ(fresh->SpriteCounts().rasterised, 1);
    EXPECT_EQ(fresh->SpriteCounts().fromDiskCache, 0);

    auto warm = Start();
    EXPECT_EQ(Picture(*warm).rgba, uncached.rgba);
    EXPECT_EQ(Picture(*warm, true).rgba, uncachedGrey.rgba) << "the grey look is made from the kept raster";
    EXPECT_EQ(warm->SpriteCounts().rasterised, 0);
    EXPECT_EQ(warm->SpriteCounts().fromDiskCache, 2);
}

TEST_F(SpriteCacheRuns, DamagedEntryIsIgnoredAndWrittenAgain) {
    testsupport::LogCapture log;
    PixelImage expected = Picture(*Start());
    std::filesystem::path entry = OnlyEntry();
    std::string bytes;
    {
        std::ifstream in(entry, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(bytes.size(), 1000u);
    bytes[bytes.size() / 2] ^= 0x5a;
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;

    auto damaged = Start();
    EXPECT_EQ(Picture(*damaged).rgba, expected.rgba) << "no garbage on the screen";
    EXPECT_EQ(damaged->SpriteCounts().diskCacheRejected, 1);
    EXPECT_EQ(damaged->SpriteCounts().rasterised, 1);
    EXPECT_EQ(log.Count("sprite cache: ignoring"), 1);

    auto repaired = Start();
    EXPECT_EQ(Picture(*repaired).rgba, expected.rgba);
    EXPECT_EQ(repaired->SpriteCounts().fromDiskCache, 1);
    EXPECT_EQ(repaired->SpriteCounts().diskCacheRejected, 0);
}

TEST_F(SpriteCacheRuns, ChangedArtIsRasterisedAgain) {
    PixelImage before = Picture(*Start());
    std::string recoloured = kSquareSvg;
    recoloured.replace(recoloured.find("#2060c0"), 7, "#20c060");
    art.Write("test/square.svg", recoloured);
    auto changed = Start();
    EXPECT_NE(Picture(*changed).rgba, before.rgba);
    EXPECT_EQ(changed->SpriteCounts().rasterised, 1);
    EXPECT_EQ(changed->SpriteCounts().fromDiskCache, 0);
}

TEST_F(SpriteCacheRuns, OtherSizeIsRasterisedAgain) {
    Picture(*Start());
    auto larger = Start();
    DrawFrame(*larger, SquareAt({40, 460, 2000, 2000}));
    EXPECT_EQ(larger->SpriteCounts().rasterised, 1);
    EXPECT_EQ(larger->SpriteCounts().fromDiskCache, 0);
}

TEST_F(SpriteCacheRuns, CacheFolderThatCannotBeMadeIsSaidAndDrawsAsWithout) {
    testsupport::LogCapture log;
    std::ofstream(cacheDir) << "a file where the folder should be";
    PixelImage uncached = Picture(*Start(false));
    auto renderer = Start();
    EXPECT_EQ(Picture(*renderer).rgba, uncached.rgba);
    EXPECT_EQ(log.Count("sprite cache: cannot use the folder"), 1);
}

}  // namespace
}  // namespace engine
