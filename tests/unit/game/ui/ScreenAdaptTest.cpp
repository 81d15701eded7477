/*
 * Checks how the canvas scaler and camera react to the screen's shape, and that the loading scene
 * hands over to the main one. The shape rules are plain functions of width and height, so they run
 * from a table without an engine. The hand-over needs a simulated engine and a few frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GameUiTestSupport.h"
#include "game/ui/CameraAdapt.h"
#include "game/ui/LoadManager.h"
#include "game/ui/UICanvasController.h"
#include "support/CaseNames.h"

namespace {

struct ScreenCase {
    const char* name;
    int width;
    int height;
    bool matchesWidth;
    engine::Vec3 camera;
};

class ScreenShapes : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenShapes, ScalerAndCameraFollowTheAspect) {
    const auto param = GetParam();
    EXPECT_EQ(game::UICanvasController::MatchesWidth(param.width, param.height), param.matchesWidth);
    EXPECT_EQ(game::CameraAdapt::PositionFor(param.width, param.height), param.camera);
}

constexpr engine::Vec3 kHalf = game::CameraAdapt::kHalfAspectPosition;
constexpr engine::Vec3 kOther = game::CameraAdapt::kOtherPosition;

// Width is matched on screens narrower than 9:16 (0.5625): 1080x2160 gives 0.5 and counts, while
// exactly 9:16 does not. Of these shapes just 1:2 gets the half-aspect camera place. A height of 0
// must give an answer without being divided by.
INSTANTIATE_TEST_SUITE_P(
    Phones, ScreenShapes,
    ::testing::Values(ScreenCase{"NineByNineteenAndAHalf", 1080, 2340, true, kOther},  // 9:19.5
                      ScreenCase{"OneByTwo", 1080, 2160, true, kHalf},                 // 1:2
                      ScreenCase{"ExactlyNineBySixteen", 1080, 1920, false, kOther},   // exactly 9:16
                      ScreenCase{"Tablet", 1536, 2048, false, kOther},                 // tablet
                      ScreenCase{"ZeroHeight", 540, 0, false, kOther}),
    testsupport::NameField{});

TEST(LoadManagerStart, SwitchesToTheMainSceneOnTheNextFrame) {
    auto clock = std::make_shared<engine::ManualWallClock>(gameuitest::ScreenFixture::kStartUtc, 0);
    engine::Engine engine(testsupport::SimulatedOptions(clock));
    int loads = 0;
    auto& object = engine.SceneRoot().CreateChild("Loader");
    auto& loader = object.AddComponent<game::LoadManager>();
    loader.loadMainScene = [&] {
        ++loads;
        engine.LoadScene(game::LoadManager::kMainSceneName);
    };
    // The instance is set once the component has been added, before any frame runs.
    EXPECT_EQ(game::LoadManager::Instance(), &loader);
    // More frames than the switch needs, so a loader that asked for the scene repeatedly would
    // push the count above 1.
    engine.RunFrames(3);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine.SceneName(), "Main_slots");
    EXPECT_EQ(game::LoadManager::Instance(), nullptr) << "the loading scene is gone";
}

}  // namespace
