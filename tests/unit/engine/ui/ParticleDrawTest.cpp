/*
 * Checks that a particle burst from a layout is drawn through the canvas drawer, that an idle
 * burst draws nothing, and that bad settings are reported without losing the burst. The first test
 * plays the burst, moves it on by half a second and reads the sprites from a recording renderer.
 * The settings give equal minimum and maximum values, so nothing is left to chance and the
 * particles share one known place.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/fx/ParticleGraphic.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/LayoutLoader.h"
#include "support/LogCapture.h"

namespace {

using engine::GameObject;

// A burst whose particles stand still for a second: straight up at 100 units
// per second, no gravity, no spread, so after 0.5 s each is 50 units above the
// emitter.
constexpr const char* kCoins = R"({
  "root": {"name": "fx", "size": [200, 200], "pos": [0, 0],
    "widgets": [{"kind": "ParticleBurst", "color": "#FFFFFF80",
                 "settings": {"count": 3, "minSpeed": 100, "maxSpeed": 100, "direction": 90, "spread": 0,
                              "gravity": [0, 0], "minLifetime": 1, "maxLifetime": 1, "fadeStart": 1,
                              "startScale": 1, "endScale": 1, "atlas": "bigwin", "sprite": "coin",
                              "size": [40, 20]}}]}
})";

TEST(ParticleDrawing, ALayoutBurstDrawsEachParticleAboutTheEmittersCentre) {
    GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto layout = engine::ui::LayoutLoader::LoadText(kCoins, "ui/fx.json", canvas);
    ASSERT_TRUE(layout.Ok()) << (layout.errors.empty() ? "" : layout.errors.front());
    auto* burst = layout.root->GetComponent<engine::ParticleBurst>();
    ASSERT_NE(burst, nullptr);
    // The layout lists just the burst, yet the object must also carry the graphic, the component
    // that the next test adds by hand.
    ASSERT_NE(layout.root->GetComponent<engine::ParticleGraphic>(), nullptr);
    EXPECT_EQ(burst->AtlasName(), "bigwin");

    burst->Play();
    // Half of the one-second lifetime, so all three particles are still alive and, with fadeStart
    // at 1, have not begun to fade.
    burst->Simulate(0.5);
    uitest::RecordingRenderer renderer;
    engine::ui::CanvasDrawer::Draw(renderer, {&canvas}, 0);

    // The emitter's rect is centred on the canvas: centre (540, 960) in draw space.
    ASSERT_EQ(renderer.entries.size(), 3U);
    for (const auto& entry : renderer.entries) {
        EXPECT_EQ(entry.what, "sprite:coin");
        EXPECT_NEAR(entry.rect.x, 540 - 20, 1e-3);
        // In draw space y points down, so rising 50 units gives 960 - 50, and half the sprite's
        // height of 20 leads to its top edge at 900.
        EXPECT_NEAR(entry.rect.y, 960 - 50 - 10, 1e-3);
        EXPECT_FLOAT_EQ(entry.rect.w, 40);
        EXPECT_FLOAT_EQ(entry.rect.h, 20);
        // The colour's alpha byte 0x80 is 128 / 255, about 0.502, hence the tolerance.
        EXPECT_NEAR(entry.color.a, 0.5, 0.01);
    }
}

TEST(ParticleDrawing, AnIdleBurstDrawsNothingAndNeverCatchesThePointer) {
    GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto& fx = uitest::Box(canvas, "fx", 0, 0, 100, 100);
    // Play is not called, so there are no particles to draw.
    fx.AddComponent<engine::ParticleBurst>();
    auto& graphic = fx.AddComponent<engine::ParticleGraphic>();
    uitest::RecordingRenderer renderer;
    engine::ui::CanvasDrawer::Draw(renderer, {&canvas}, 0);
    EXPECT_TRUE(renderer.entries.empty());
    EXPECT_FALSE(graphic.RaycastTarget());
}

TEST(ParticleDrawing, BadSettingsInALayoutAreAnErrorNamingThePathAndTheBurstKeepsItsDefaults) {
    testsupport::LogCapture log;
    GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto layout = engine::ui::LayoutLoader::LoadText(
        R"({"root": {"name": "fx", "widgets": [{"kind": "ParticleBurst", "settings": {"size": [-1, 5]}}]}})",
        "ui/fx.json", canvas);
    ASSERT_FALSE(layout.errors.empty());
    EXPECT_NE(layout.errors.front().find("settings"), std::string::npos) << layout.errors.front();
    ASSERT_NE(layout.root, nullptr);
    auto* burst = layout.root->GetComponent<engine::ParticleBurst>();
    ASSERT_NE(burst, nullptr);
    // The negative width is refused, so the value is still that of freshly made settings.
    EXPECT_EQ(burst->Settings().size.x, engine::ParticleSettings{}.size.x);
}

}  // namespace
