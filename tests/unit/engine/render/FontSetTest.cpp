// The open faces of the text renderer: a scale animation asks for many sizes,
// and a face handed out must stay open while the frame still uses it.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "engine/render/FontSet.h"

namespace engine {
namespace {

class FontSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        if (auto missing = FontSet::Check(FontSet::kDefaultFontDir)) {
            GTEST_SKIP() << *missing;
        }
        fonts_ = std::make_unique<FontSet>(FontSet::kDefaultFontDir);
    }
    void TearDown() override {
        fonts_.reset();
        TTF_Quit();
    }

    // As many sizes of one face as the set keeps between frames.
    void FillToTheBound() {
        for (int size = 1; size <= static_cast<int>(FontSet::kMaxOpenFonts); ++size) {
            ASSERT_NE(fonts_->Font(FontFace::LatinRegular, size), nullptr);
        }
    }

    std::unique_ptr<FontSet> fonts_;
};

// Splitting opens the slot's face and then its fallback; with the set full, opening the fallback used to
// close every face, the one just handed out included.
TEST_F(FontSetTest, NoFaceClosesWithinAFrame) {
    FillToTheBound();
    TTF_Font* bold = fonts_->Font(FontFace::LatinBold, 100);
    auto segments = fonts_->Split("normal_Bold1", "Lantern Fortune", 100);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].face, FontFace::LatinBold);
    EXPECT_EQ(fonts_->OpenFonts(), FontSet::kMaxOpenFonts + 2) << "the bold face and its fallback on top";
    EXPECT_EQ(fonts_->Font(FontFace::LatinBold, 100), bold) << "still the same open face";
    EXPECT_GT(fonts_->Width("normal_Bold1", "Lantern Fortune", 100), 0);
}

// Between frames the set goes back to its bound, keeping what the last frame used.
TEST_F(FontSetTest, EndOfAFrameClosesWhatItDidNotUse) {
    FillToTheBound();
    fonts_->EndFrame();
    EXPECT_EQ(fonts_->OpenFonts(), FontSet::kMaxOpenFonts) << "within the bound, nothing closes";
    TTF_Font* used = fonts_->Font(FontFace::LatinRegular, 7);
    fonts_->Font(FontFace::LatinBold, 100);
    fonts_->EndFrame();
    EXPECT_EQ(fonts_->OpenFonts(), 2u) << "over the bound, only the faces of the last frame stay";
    EXPECT_EQ(fonts_->Font(FontFace::LatinRegular, 7), used);
}

}  // namespace
}  // namespace engine
