#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/CanvasDrawer.h"

namespace {

using engine::GameObject;

// The widget layer's y-up rectangles land where they should on a real
// (software) renderer: a box in the lower-left quarter of the canvas fills the
// lower-left quarter of the picture.
TEST(SdlDraw, LowerLeftBoxFillsTheLowerLeftOfThePicture) {
    std::string error;
    auto renderer = engine::SdlRenderer::CreateOffscreen(108, 192, {}, error);
    if (!renderer) {
        GTEST_SKIP() << "no off-screen renderer here: " << error;
    }
    GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto& box = uitest::Panel(canvas, "box", 0, 0, 540, 960);
    box.GetComponent<engine::ui::Image>()->SetColor({1, 0, 0, 1});
    auto& faded = uitest::Panel(canvas, "faded", 540, 960, 540, 960);
    faded.GetComponent<engine::ui::Image>()->SetColor({1, 1, 1, 1});
    faded.AddComponent<engine::ui::AlphaGroup>().SetAlpha(0.5f);

    renderer->BeginFrame({0, 0, 0, 1});
    canvas.GetComponent<engine::ui::CanvasRoot>()->SetScaler(renderer->CurrentCanvas());
    engine::ui::CanvasDrawer::Draw(*renderer, {&canvas}, 0);
    auto pixels = renderer->ReadPixels();
    renderer->EndFrame();
    ASSERT_TRUE(pixels);

    auto lowerLeft = pixels->At(10, 180);
    EXPECT_GT(lowerLeft[0], 240);
    EXPECT_LT(lowerLeft[1], 15);
    auto upperLeft = pixels->At(10, 10);
    EXPECT_LT(upperLeft[0], 15) << "nothing drawn above the box";
    auto upperRight = pixels->At(100, 10);
    EXPECT_NEAR(upperRight[0], 128, 8) << "half-faded white over black";
}

}  // namespace
