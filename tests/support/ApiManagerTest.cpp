#include "support/ApiManagerTest.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "game/core/ConstantsTool.h"
#include "game/core/GameData.h"
#include "game/server/ServerHooks.h"
#include "support/ServerClientHooks.h"
#include "support/SimulatedEngine.h"

namespace testsupport {

ApiManagerTest::ApiManagerTest() : engine_(std::make_unique<engine::Engine>(SimulatedOptions())) {}

void ApiManagerTest::SetUp() {
    engine::Prefs::Shared().OpenInMemory();
    engine::Prefs::Shared().DeleteAll();
    game::GameData::Hooks() = {};
    game::GameData::Signals().DisconnectAll();
    ResetServerClientHooks();
    game::ServerHooks::Get().showConnectionLost = [this] { ++connectionLost; };
    BeforeApiManager();
    api_ = &engine_->SceneRoot().CreateChild("api").AddComponent<game::APIManager>();
}

void ApiManagerTest::TearDown() {
    game::GameData::Hooks() = {};
    game::GameData::Signals().DisconnectAll();
    ResetServerClientHooks();
    game::ConstantsTool::UseSettings({});
}

}  // namespace testsupport
