#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "game/core/ConstantsTool.h"
#include "game/core/GameData.h"
#include "game/server/APIManager.h"
#include "game/server/RecordsLogin.h"
#include "game/server/ServerHooks.h"

namespace testsupport {

// A simulated engine with an APIManager on the scene, an empty in-memory
// preference store and no screen hooks. Analytics events, connection-lost
// dialogs and ticker requests are counted instead of sent.
class ServerModelTest : public ::testing::Test {
protected:
    ServerModelTest() {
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
        game::ServerHooks::Get().showConnectionLost = [this] { ++connectionLost; };
        api_ = &engine_->SceneRoot().CreateChild("api").AddComponent<game::APIManager>();
        api_->Steps().sendEvent = [this](const std::string& name) { events.push_back(name); };
        api_->Steps().requestTickerInfo = [this] { ++tickerRequests; };
        api_->Steps().postAFOrganic = [this] { ++organicReports; };
    }

    void TearDown() override {
        game::GameData::Hooks() = {};
        game::GameData::Signals().DisconnectAll();
        game::ServerHooks::Get() = {};
        game::ConstantsTool::UseSettings({});
    }

    game::APIManager& Api() { return *api_; }
    engine::Engine& Engine() { return *engine_; }

    // A login record with 12 machines, each with `rounds` rounds left.
    static game::LoginResponce LoginWithRounds(int rounds) {
        game::LoginResponce login;
        login.slots_info.status.assign(12, rounds);
        login.slots_info.status_extra.assign(12, 0);
        return login;
    }

    std::vector<std::string> events;
    int connectionLost = 0;
    int tickerRequests = 0;
    int organicReports = 0;

private:
    std::unique_ptr<engine::Engine> engine_;
    game::APIManager* api_ = nullptr;
};

}  // namespace testsupport
