/*
 * Checks how sprites are looked up and measured without rendering anything. The parameterised
 * cases feed SVG text straight to SvgNativeSize, while the other tests write art into a temporary
 * folder, open a SpriteCatalog on it and inspect what Find returns. Problems in the slice file are
 * followed through the captured log.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/SpriteCatalog.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// One row of the table below: name becomes part of the test's name, and an empty expected means
// that no size may be read from the SVG text.
struct SvgSizeCase {
    const char* name;
    const char* svg;
    std::optional<Vec2> expected;
};

class SvgNativeSizeTest : public ::testing::TestWithParam<SvgSizeCase> {};

TEST_P(SvgNativeSizeTest, ReadsTheRootSize) {
    EXPECT_EQ(SpriteCatalog::SvgNativeSize(GetParam().svg), GetParam().expected) << GetParam().svg;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SvgNativeSizeTest,
    ::testing::Values(
        SvgSizeCase{"WidthAndHeight", R"(<svg xmlns="x" width="120" height="80">)", Vec2{120, 80}},
        SvgSizeCase{"PixelUnitsInSingleQuotes", R"(<svg width='64px' height='32.5px'>)", Vec2{64, 32.5f}},
        SvgSizeCase{"ViewBoxAfterAnXmlDeclaration", R"(<?xml version="1.0"?><svg viewBox="0 0 300 150">)",
                    Vec2{300, 150}},
        SvgSizeCase{"PercentSizeFallsBackToTheViewBox",
                    R"(<svg width="100%" height="100%" viewBox="0,0,40,20">)", Vec2{40, 20}},
        // stroke-width is not width
        SvgSizeCase{"StrokeWidthIsNotWidth", R"(<svg stroke-width="3" viewBox="0 0 10 10">)", Vec2{10, 10}},
        SvgSizeCase{"MillimetresAreRefused", R"(<svg width="10mm" height="10mm">)", std::nullopt},
        SvgSizeCase{"NegativeViewBoxIsRefused", R"(<svg viewBox="0 0 -1 5">)", std::nullopt},
        SvgSizeCase{"NotAnSvg", "not an svg", std::nullopt}),
    testsupport::NameField{});

TEST(SpriteCatalogTest, FindsSvgBeforePngAndReadsSliceBorders) {
    testsupport::TempDir art;
    art.Write("ui/frame.svg", R"(<svg width="90" height="60"></svg>)");
    // These bytes are no PNG, so a size of 90 shows that the SVG was chosen and measured.
    art.Write("ui/frame.png", "ignored");
    // A border needs four numbers. The entry with two is logged and skipped without spoiling the
    // valid one beside it.
    art.Write("ui/slices.json", R"({"frame": [10, 20, 30, 5], "bad": [1, 2]})");
    testsupport::LogCapture log;
    SpriteCatalog catalog(art.Path().string());
    auto frame = catalog.Find("ui", "frame");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->format, SpriteSource::Format::Svg);
    EXPECT_EQ(frame->info.nativeWidth, 90);
    EXPECT_EQ(frame->info.border, (SpriteBorder{10, 20, 30, 5}));
    EXPECT_EQ(log.Count("the border of 'bad'"), 1);
    EXPECT_FALSE(catalog.Find("ui", "nothing"));
    EXPECT_FALSE(catalog.Find("other", "frame"));
}

TEST(SpriteCatalogTest, BrokenSliceFileIsLoggedAndIgnored) {
    testsupport::TempDir art;
    art.Write("ui/frame.svg", R"(<svg width="9" height="6"></svg>)");
    // Unreadable slices cost the sprite its border but not the sprite itself: Find still succeeds,
    // with a zero border.
    art.Write("ui/slices.json", "{ not json");
    testsupport::LogCapture log;
    SpriteCatalog catalog(art.Path().string());
    auto frame = catalog.Find("ui", "frame");
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->info.border.IsZero());
    EXPECT_EQ(log.Count("slices.json is not a JSON object"), 1);
}

TEST(SpriteCatalogTest, PngSizeComesFromItsHeader) {
    testsupport::TempDir art;
    // Signature, IHDR length and type, then width 3 and height 2.
    std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x03\0\0\0\x02", 24);
    // The length 24 is given because the literal contains zero bytes, which would otherwise end it
    // early: 8 for the signature and 4 each for length, type, width and height. No pixel data
    // follows, so the size can come from nothing but these bytes.
    art.Write("a/dot.png", header);
    SpriteCatalog catalog(art.Path().string());
    auto dot = catalog.Find("a", "dot");
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->info.nativeWidth, 3);
    EXPECT_EQ(dot->info.nativeHeight, 2);
}

}  // namespace
}  // namespace engine
