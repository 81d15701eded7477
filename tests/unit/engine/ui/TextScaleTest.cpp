// A text's letters follow the scale its box is drawn at, its own and its
// parents', as an image's pixels do: on a real (software) renderer at the
// phone size, the ink of a scaled text stays inside its scaled box and is as
// wide and as tall as the unscaled text times the scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "UiTestSupport.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "support/CaseNames.h"

namespace {

using engine::GameObject;

constexpr int kOutputWidth = 540;  // canvas 1080x1920 at half size, as the desktop window
constexpr int kOutputHeight = 960;

// The box of the pixels that are not black, in output pixels (empty: no ink).
struct Ink {
    int left = 0;
    int top = 0;
    int right = -1;  // inclusive
    int bottom = -1;
    bool Empty() const { return right < left; }
    float Width() const { return static_cast<float>(right - left + 1); }
    float Height() const { return static_cast<float>(bottom - top + 1); }
    float CentreX() const { return static_cast<float>(left + right + 1) / 2; }
    float CentreY() const { return static_cast<float>(top + bottom + 1) / 2; }
};

Ink InkOf(const engine::PixelImage& image) {
    Ink ink{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            auto p = image.At(x, y);
            if (std::max({p[0], p[1], p[2]}) > 0) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

struct ScaleCase {
    std::string name;
    float nodeScale;    // the text's own object
    float parentScale;  // the plate it sits on
    std::string text;
    engine::HorizontalOverflow overflow;
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

// A title plate in the middle of the canvas holding one white bold text
// that nearly fills its box when nothing is scaled.
class TextScale : public ::testing::TestWithParam<ScaleCase> {
protected:
    void SetUp() override {
        std::string error;
        renderer_ = engine::SdlRenderer::CreateOffscreen(kOutputWidth, kOutputHeight, {}, error);
        if (!renderer_) {
            GTEST_SKIP() << "no off-screen renderer here: " << error;
        }
        canvas_ = &uitest::MakeCanvas(holder_);
        plate_ = &uitest::Box(*canvas_, "plate", 140, 860, 800, 200);
        plate_->Local().pivot = {0.5f, 0.5f};
        plate_->Local().anchoredPosition = {540, 960};
        label_ = &uitest::Box(*plate_, "label", 100, 10, 600, 180);
        label_->Local().pivot = {0.5f, 0.5f};
        label_->Local().anchoredPosition = {400, 100};
        text_ = &label_->AddComponent<engine::ui::Text>();
        text_->SetFont("normal_Bold1");
        text_->SetFontSize(56);
        text_->SetColor({1, 1, 1, 1});
        text_->SetAlignment(engine::TextAnchor::MiddleCenter);
    }

    // Draws the canvas with the text's object and its plate at these scales and gives the ink; `box`
    // (when asked) gets the text's box on the output.
    Ink DrawAt(engine::Vec2 nodeScale, float parentScale, engine::RectF* box = nullptr) {
        label_->Local().localScale = {nodeScale.x, nodeScale.y, 1};
        plate_->Local().localScale = {parentScale, parentScale, 1};
        renderer_->BeginFrame({0, 0, 0, 1});
        auto* root = canvas_->GetComponent<engine::ui::CanvasRoot>();
        root->SetScaler(renderer_->CurrentCanvas());
        engine::ui::CanvasDrawer::Draw(*renderer_, {canvas_}, 0);
        auto pixels = renderer_->ReadPixels();
        renderer_->EndFrame();
        EXPECT_TRUE(pixels);
        if (box) {
            *box = renderer_->CurrentCanvas().ToOutput(root->ToDrawSpace(engine::ui::RectLayout::CanvasRect(*label_)));
        }
        return pixels ? InkOf(*pixels) : Ink{};
    }

    GameObject holder_{"holder"};
    GameObject* canvas_ = nullptr;
    GameObject* plate_ = nullptr;
    GameObject* label_ = nullptr;
    engine::ui::Text* text_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
};

TEST_P(TextScale, LettersShrinkAndGrowWithTheirBox) {
    const ScaleCase& c = GetParam();
    text_->SetText(c.text);
    text_->SetHorizontalOverflow(c.overflow);
    engine::RectF fullBox;
    Ink full = DrawAt({1, 1}, 1, &fullBox);
    ASSERT_FALSE(full.Empty());
    ASSERT_GT(full.Width(), fullBox.w * 0.7f) << "the unscaled text nearly fills its box";

    engine::RectF box;
    Ink scaled = DrawAt({c.nodeScale, c.nodeScale}, c.parentScale, &box);
    ASSERT_FALSE(scaled.Empty());
    float scale = c.nodeScale * c.parentScale;
    EXPECT_NEAR(box.w, fullBox.w * scale, 0.5f) << "the box itself follows both scales";

    // Inside the scaled box, give or take the output pixel an edge falls in.
    EXPECT_GE(scaled.left, static_cast<int>(std::floor(box.x)));
    EXPECT_LE(scaled.right, static_cast<int>(std::ceil(box.x + box.w)));
    EXPECT_GE(scaled.top, static_cast<int>(std::floor(box.y)));
    EXPECT_LE(scaled.bottom, static_cast<int>(std::ceil(box.y + box.h)));
    // As wide and as tall as the scale says, so the letters are drawn at the scaled size and not
    // stretched from another size's texture.
    EXPECT_NEAR(scaled.Width(), full.Width() * scale, 2.0f);
    EXPECT_NEAR(scaled.Height(), full.Height() * scale, 2.0f);
    // And where the unscaled one sits in its box, the offset from the middle scaled too.
    EXPECT_NEAR(scaled.CentreX() - (box.x + box.w / 2), (full.CentreX() - (fullBox.x + fullBox.w / 2)) * scale, 1.5f);
    EXPECT_NEAR(scaled.CentreY() - (box.y + box.h / 2), (full.CentreY() - (fullBox.y + fullBox.h / 2)) * scale, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextScale,
    ::testing::Values(
        ScaleCase{"a title on a plate scaled down", 1, 0.74f, "Lantern Fortune", engine::HorizontalOverflow::Overflow},
        ScaleCase{"a card text scaled itself", 0.77f, 1, "Lantern Fortune", engine::HorizontalOverflow::Overflow},
        ScaleCase{"both scales multiply", 0.8f, 0.6f, "Lantern Fortune", engine::HorizontalOverflow::Overflow},
        ScaleCase{"a dialog early in its pop", 1, 0.3f, "Lantern Fortune", engine::HorizontalOverflow::Overflow},
        ScaleCase{"a dialog overshooting its pop", 1, 1.2f, "Lantern Fortune", engine::HorizontalOverflow::Overflow},
        ScaleCase{"two wrapped lines keep their breaks", 1, 0.6f, "Lantern Fortune pays", engine::HorizontalOverflow::Wrap}),
    testsupport::NameField{});

// A box squeezed more one way than the other keeps the letters inside it: they follow the smaller side.
TEST_F(TextScale, SqueezedBoxTakesTheSmallerSide) {
    text_->SetText("Lantern Fortune");
    text_->SetHorizontalOverflow(engine::HorizontalOverflow::Overflow);
    Ink full = DrawAt({1, 1}, 1);
    Ink squeezed = DrawAt({0.5f, 0.9f}, 1);
    EXPECT_NEAR(squeezed.Width(), full.Width() * 0.5f, 2.0f);
    EXPECT_NEAR(squeezed.Height(), full.Height() * 0.5f, 2.0f);
}

// A box scaled to nothing (a pop's first frame) shows no letters at all.
TEST_F(TextScale, BoxScaledToNothingShowsNoLetters) {
    text_->SetText("Lantern Fortune");
    EXPECT_TRUE(DrawAt({1, 1}, 0).Empty());
}

}  // namespace
