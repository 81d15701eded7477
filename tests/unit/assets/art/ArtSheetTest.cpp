// Every sprite the art README lists exists, loads at its listed native size and draws; each atlas is drawn
// into a contact sheet, <build>/art_sheets/atlas_<atlas>.png, for a person to look at. Every SVG file under
// assets/art/, listed or hand-made, writes the gradients over a shape's box in percentages.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "GradientCheck.h"
#include "SpriteList.h"
#include "engine/render/SpriteCatalog.h"
#include "support/PictureOutput.h"

namespace artcheck {
namespace {

// A file that cannot be opened reads as an empty string; the rasteriser test below relies on that
// to skip sprites without an SVG file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Parsed on the first call and shared from then on. The atlas parameters at the end of the file
// come from it too, so that first call happens before the tests run.
const SpriteList& TheList() {
    static const SpriteList list = ReadSpriteList(ReadFile(engine::DefaultArtRoot() + "/README.md"));
    return list;
}

std::vector<ListedSprite> SpritesOf(const std::string& atlas) {
    std::vector<ListedSprite> sprites;
    for (const ListedSprite& sprite : TheList().sprites) {
        if (sprite.atlas == atlas) {
            sprites.push_back(sprite);
        }
    }
    return sprites;
}

// The size is the canvas ContactSheet lays its grid out for. A failure is recorded here but null
// still comes back, so each caller has to ASSERT on the pointer before using it.
std::unique_ptr<engine::SdlRenderer> SheetRenderer() {
    std::string error;
    auto renderer = engine::SdlRenderer::CreateOffscreen(1080, 1920, {}, error);
    EXPECT_TRUE(renderer) << error;
    return renderer;
}

// The message with front() is evaluated only when the expectation fails, which means there is an
// error to show.
TEST(TheSpriteList, ReadsWithoutErrors) {
    EXPECT_TRUE(TheList().errors.empty()) << TheList().errors.front();
    EXPECT_FALSE(TheList().sprites.empty()) << "assets/art/README.md lists no sprites";
}

// The key is atlas and name together, so two atlases may each have a sprite of the same name. A
// second insert of one key gives false and fails the test.
TEST(TheSpriteList, NamesEachSpriteOnce) {
    std::set<std::string> seen;
    for (const ListedSprite& sprite : TheList().sprites) {
        EXPECT_TRUE(seen.insert(sprite.atlas + "/" + sprite.name).second) << sprite.atlas << "/" << sprite.name;
    }
}

// The parameter is the name of an atlas.
class ListedAtlas : public ::testing::TestWithParam<std::string> {};

// Draws the atlas once and judges the entries that come back. The expectations do not stop the
// test, so the sheet is saved even when sprites are wrong, which is when a person wants to see it.
TEST_P(ListedAtlas, EverySpriteLoadsAtItsListedSizeAndDraws) {
    auto renderer = SheetRenderer();
    ASSERT_TRUE(renderer);
    std::vector<ListedSprite> sprites = SpritesOf(GetParam());
    ContactSheet sheet(*renderer);
    for (const SheetEntry& entry : sheet.Draw(sprites, "atlas " + GetParam())) {
        std::string label = entry.listed.atlas + "/" + entry.listed.name;
        if (!entry.found) {
            ADD_FAILURE() << label << " is listed but missing";
            // Size and placeholder checks would only repeat the same failure for a sprite that was
            // not found.
            continue;
        }
        EXPECT_FALSE(entry.drewPlaceholder) << label << " does not load";
        EXPECT_EQ(entry.nativeWidth, entry.listed.width) << label << " native width";
        EXPECT_EQ(entry.nativeHeight, entry.listed.height) << label << " native height";
    }
    EXPECT_TRUE(renderer->SaveScreenshot(
        testsupport::PictureOutputPath("art_sheets", "atlas_" + GetParam() + ".png").string()));
}

// The borders of a sliced sprite must leave at least something between them to stretch: a width of
// 40 with borders of 20 and 20 fails, since the comparison is strict.
TEST_P(ListedAtlas, SlicedSpritesKeepAMiddle) {
    auto renderer = SheetRenderer();
    ASSERT_TRUE(renderer);
    for (const ListedSprite& sprite : SpritesOf(GetParam())) {
        auto info = renderer->FindSprite(sprite.atlas, sprite.name);
        // Sprites without borders have nothing to check, and a missing one is reported by the test
        // above.
        if (!info || info->border.IsZero()) {
            continue;
        }
        EXPECT_LT(info->border.left + info->border.right, info->nativeWidth) << sprite.name;
        EXPECT_LT(info->border.top + info->border.bottom, info->nativeHeight) << sprite.name;
    }
}

// What the rasteriser leaves out without a word: a sprite using it would look wrong on every screen.
constexpr std::array<const char*, 8> kNotDrawn = {"<text", "<filter", "<mask", "<clipPath", "<image", "<style",
                                                  "style=", "<use"};

// A plain text search over the file, so a forbidden word inside an XML comment fails as well.
TEST_P(ListedAtlas, FilesUseOnlyWhatTheRasteriserDraws) {
    for (const ListedSprite& sprite : SpritesOf(GetParam())) {
        std::string path = engine::DefaultArtRoot() + "/" + sprite.atlas + "/" + sprite.name + ".svg";
        std::string svg = ReadFile(path);
        if (svg.empty()) {
            continue;  // a PNG sprite, or missing: the test above says so
        }
        for (const char* forbidden : kNotDrawn) {
            EXPECT_EQ(svg.find(forbidden), std::string::npos) << path << " uses " << forbidden;
        }
    }
}

TEST(TheArtFolder, WritesEveryGradientOverAShapesBoxInPercentages) {
    const std::filesystem::path root = engine::DefaultArtRoot();
    // Counts the files checked, so that a wrong or empty folder fails instead of passing with
    // nothing looked at.
    int files = 0;
    // Walks the folder and not the list, which brings in SVG files the README does not name.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") {
            continue;
        }
        ++files;
        std::string shown = "assets/art/" + std::filesystem::relative(entry.path(), root).generic_string();
        for (const GradientFault& fault : BoxGradientFaults(ReadFile(entry.path().string()))) {
            ADD_FAILURE() << Describe(shown, fault);
        }
    }
    EXPECT_GT(files, 0) << "no SVG file under " << root;
}

// GoogleTest accepts only letters, digits and underscores in a case name: "main-ui" becomes
// "atlas_main_ui". Names must also be unique, so two atlases may not differ in punctuation alone.
std::string AtlasCaseName(const ::testing::TestParamInfo<std::string>& atlas) {
    std::string name = "atlas_" + atlas.param;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

// One run of each ListedAtlas test per atlas. An empty list makes no cases here;
// ReadsWithoutErrors is the test that reports it.
INSTANTIATE_TEST_SUITE_P(Art, ListedAtlas, ::testing::ValuesIn(AtlasesOf(TheList())), AtlasCaseName);

}  // namespace
}  // namespace artcheck
