#include "game/ui/LoadManager.h"

#include "engine/Engine.h"
#include "game/core/Debuger.h"
#include "game/i18n/LocalizationManager.h"

namespace game {

void LoadManager::Awake() {
    _instance = this;
    LocalizationManager::Instance().InitLanguage();
}

void LoadManager::Start() {
    auto* engine = engine::Engine::Current();
    if (!engine || !loadMainScene) {
        Debuger::LogError(">>>>>LoadManager: nothing to load the main scene with");
        return;
    }
    loading_ = true;
    // The switch destroys this scene, so it runs from a timer of the next
    // frame rather than inside this component's own call.
    auto load = loadMainScene;
    engine->Timer().AfterFrames(1, [load] { load(); });
}

void LoadManager::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

}  // namespace game
