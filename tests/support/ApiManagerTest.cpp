/*
 * Gives each test an APIManager on a simulated engine and drives its frames. SetUp clears the
 * preferences, hooks and signals, which are shared by the whole process, then calls
 * BeforeApiManager, and only then adds the component. TearDown clears the hooks again, so none
 * that captured this fixture outlives it.
 */
#include "support/ApiManagerTest.h"

#include "engine/GameObject.h"
#include "engine/Http.h"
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

void ApiManagerTest::RunSeconds(double seconds, double fps) {
    // Adding 0.5 rounds to the nearest frame, so a product of 29.9999 still runs 30.
    const int frames = static_cast<int>(seconds * fps + 0.5);
    for (int i = 0; i < frames; ++i) {
        engine_->Frame(1.0 / fps);
        engine::Http::Shared().Poll(0);
    }
}

bool ApiManagerTest::RunUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is tested before each frame, so one that holds already costs no frame.
    for (int i = 0; i < maxFrames && !done(); ++i) {
        engine_->Frame(1.0 / 60.0);
        engine::Http::Shared().Poll(2);
    }
    return done();
}

}  // namespace testsupport
