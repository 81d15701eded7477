#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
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

namespace analyticstest {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "reelhouse-analytics-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Every JSON line of a stand-in's event file.
inline std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// Just the event names of a stand-in's event file, in order.
inline std::vector<std::string> ReadEvents(const std::filesystem::path& file) {
    std::vector<std::string> names;
    for (const auto& line : ReadLines(file)) {
        names.push_back(line.at("event").get<std::string>());
    }
    return names;
}

// A simulated engine with an APIManager, an empty in-memory store and the
// desktop services writing into a temporary folder. The analytics hooks and
// chain steps are installed; ThirdHelper is not started (tests start it).
class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        engine::EngineOptions options;
        options.simulated = true;
        engine_ = std::make_unique<engine::Engine>(options);
    }

    void SetUp() override {
        engine::Prefs::Shared().OpenInMemory();
        engine::Prefs::Shared().DeleteAll();
        game::GameData::Hooks() = {};
        game::GameData::Signals().DisconnectAll();
        game::ServerHooks::Get() = {};
        game::ServerHooks::Get().showConnectionLost = [] {};
        game::ThirdSdks::Reset();
        game::ThirdHelper::mInitFireBaseSuccess = false;
        game::AttributionRequests::ResetForTests();
        UseSettings(nlohmann::json::object());
        api_ = &engine_->SceneRoot().CreateChild("api").AddComponent<game::APIManager>();
        game::InstallAnalyticsHooks();
        game::InstallAnalyticsSteps(*api_);
    }

    void TearDown() override {
        game::ThirdSdks::Reset();
        game::GameData::Hooks() = {};
        game::GameData::Signals().DisconnectAll();
        game::ServerHooks::Get() = {};
        game::ConstantsTool::UseSettings({});
        game::ThirdHelper::mInitFireBaseSuccess = false;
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

    game::APIManager& Api() { return *api_; }
    engine::Engine& Engine() { return *engine_; }

    TempDir dir_;

private:
    platform::DesktopServices desktop_;
    std::unique_ptr<engine::Engine> engine_;
    game::APIManager* api_ = nullptr;
};

}  // namespace analyticstest
