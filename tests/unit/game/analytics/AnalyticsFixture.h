#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "game/analytics/AnalyticsInstall.h"
#include "game/analytics/AttributionRequests.h"
#include "game/analytics/ThirdHelper.h"
#include "game/analytics/ThirdSdks.h"
#include "game/core/ConstantsTool.h"
#include "game/core/GameData.h"
#include "game/core/GameDeviceInfo.h"
#include "game/server/APIManager.h"
#include "game/server/ServerHooks.h"
#include "platform/desktop/DesktopServices.h"
#include "support/ApiManagerTest.h"
#include "support/Files.h"

namespace analyticstest {

// Just the event names of a stand-in's event file, in order.
inline std::vector<std::string> ReadEvents(const std::filesystem::path& file) {
    std::vector<std::string> names;
    for (const auto& line : testsupport::ReadJsonLines(file)) {
        names.push_back(line.at("event").get<std::string>());
    }
    return names;
}

// The APIManager fixture with the desktop services writing into the test's
// own folder. The analytics hooks and chain steps are installed; ThirdHelper
// is not started (tests start it).
class AnalyticsTest : public testsupport::ApiManagerTest {
protected:
    void BeforeApiManager() override {
        game::ThirdSdks::Reset();
        game::ThirdHelper::mInitFireBaseSuccess = false;
        game::AttributionRequests::ResetForTests();
        UseSettings(nlohmann::json::object());
    }

    void SetUp() override {
        ApiManagerTest::SetUp();
        game::InstallAnalyticsHooks();
        game::InstallAnalyticsSteps();
    }

    void TearDown() override {
        game::ThirdSdks::Reset();
        game::ThirdHelper::mInitFireBaseSuccess = false;
        ApiManagerTest::TearDown();
    }

    // Settings for the services and the game, then fresh desktop services from
    // them, handed to the game as the app does. Crash reports of a started
    // ThirdHelper go to the temporary folder too.
    void UseSettings(nlohmann::json values) {
        values["crash"]["dir"] = (dir_.Path() / "crashes").string();
        game::ConstantsTool::UseSettings(engine::Settings(values));
        game::ThirdSdks::Reset();
        desktop_ = platform::DesktopServices::FromSettings(game::ConstantsTool::Settings(), dir_.Path());
        game::ThirdSdks::Use({desktop_.analytics, desktop_.attribution, desktop_.crashReporter, desktop_.push});
    }
    // The stand-ins the game was given, for what only the desktop ones tell.
    const platform::DesktopServices& Desktop() const { return desktop_; }

    std::filesystem::path AnalyticsFile() const { return dir_.Path() / "analytics.jsonl"; }
    std::filesystem::path AttributionFile() const { return dir_.Path() / "attribution.jsonl"; }
    std::vector<std::string> AttributionEvents() const { return ReadEvents(AttributionFile()); }
    std::vector<std::string> AnalyticsEvents() const { return ReadEvents(AnalyticsFile()); }

private:
    platform::DesktopServices desktop_;
};

}  // namespace analyticstest
