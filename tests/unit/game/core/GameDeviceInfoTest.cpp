/*
 * Loads the shared engine device from JSON, copies its facts into GameDeviceInfo's static state,
 * and checks what the getters answer before and after an advertising id request. Both the device
 * and the static copy are process-wide, so each test loads its own settings and the fixture tidies
 * up afterwards. The request is followed through its log lines, the stored id and the answer
 * callback.
 */
#include "game/core/GameDeviceInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "support/LogCapture.h"
#include "support/SimulatedEngine.h"
#include "support/TempDir.h"

namespace {

using game::GameDeviceInfo;

class GameDeviceInfoTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Tests register a lambda that refers to a local counter, so it is dropped here before a
        // later answer could call it.
        GameDeviceInfo::SetOnIDFAAnswered(nullptr);
        GameDeviceInfo::Reload();
    }
    void LoadDevice(const nlohmann::json& deviceSettings) {
        engine::Device::Shared().Load(dataDir_.Path(),
                                      engine::Settings(nlohmann::json{{"device", deviceSettings}}));
        // Must follow Load: the getters answer from a copy taken at reload, not from the live
        // facts.
        GameDeviceInfo::Reload();
    }

    testsupport::TempDir dataDir_;
    testsupport::LogCapture log_;
};

TEST_F(GameDeviceInfoTest, FactsComeFromTheEngineOnce) {
    LoadDevice({{"model", "Phone X"}, {"os", "Android OS 11 / API-30"}, {"package_id", "com.example.game"},
                {"language", "Indonesian"}, {"platform", "Android"}});
    EXPECT_EQ(GameDeviceInfo::DeviceName(), "Phone X");
    EXPECT_EQ(GameDeviceInfo::SystemVision(), "Android OS 11 / API-30");
    EXPECT_EQ(GameDeviceInfo::BundleID(), "com.example.game");
    EXPECT_EQ(GameDeviceInfo::Language(), "Indonesian");
    EXPECT_EQ(GameDeviceInfo::Platform(), "Android");
    // The settings give no unique id, so the value is compared with the engine's own and only has
    // to be non-empty.
    EXPECT_EQ(GameDeviceInfo::UDID(), engine::Device::Shared().Facts().uniqueId);
    EXPECT_FALSE(GameDeviceInfo::UDID().empty());
    // Changing the live facts without a Reload must not show in the getter.
    engine::Device::Shared().MutableFacts().model = "Changed later";
    EXPECT_EQ(GameDeviceInfo::DeviceName(), "Phone X");
    EXPECT_EQ(GameDeviceInfo::IDFA(), "id_fa");
    EXPECT_FALSE(GameDeviceInfo::idfaEnabled());
}

TEST_F(GameDeviceInfoTest, TheAnswerStoresTheIdAndPostsTheAttributionFacts) {
    engine::Engine engine(testsupport::SimulatedOptions());
    LoadDevice({{"advertising_id", "0f8fad5b-d9cb-469f-a165-70867728950e"}, {"advertising_delay_frames", 2}});
    int posts = 0;
    GameDeviceInfo::SetOnIDFAAnswered([&] { ++posts; });
    GameDeviceInfo::InitIDFA();
    EXPECT_EQ(log_.Lines(), (std::vector<std::string>{">>>>>尝试获取IDFA"}));
    EXPECT_EQ(GameDeviceInfo::IDFA(), "id_fa");
    // The answer is set to take 2 frames, so 3 are enough to deliver it.
    engine.RunFrames(3);
    EXPECT_EQ(GameDeviceInfo::IDFA(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_TRUE(GameDeviceInfo::idfaEnabled());
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(log_.Lines().back(), ">>>>>获取IDFA返回: 0f8fad5b-d9cb-469f-a165-70867728950e");
}

TEST_F(GameDeviceInfoTest, ARefusedRequestChangesNothing) {
    LoadDevice({{"advertising_allowed", false}});
    int posts = 0;
    GameDeviceInfo::SetOnIDFAAnswered([&] { ++posts; });
    GameDeviceInfo::InitIDFA();
    // A refusal is complete when InitIDFA returns: both lines are logged without running a frame.
    EXPECT_EQ(log_.Lines(), (std::vector<std::string>{">>>>>尝试获取IDFA", ">>>>>>>>获取IDFA失败！"}));
    EXPECT_EQ(GameDeviceInfo::IDFA(), "id_fa");
    EXPECT_FALSE(GameDeviceInfo::idfaEnabled());
    EXPECT_EQ(posts, 0);
}

}  // namespace
