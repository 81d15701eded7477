/*
 * Claims the app role for the first component that awakes and turns engine and native events into
 * game events. Awake runs the claim first and then connects the engine's focus and pause signals
 * only for the claiming instance. A pause change ends in one of the two static signals, while
 * native texts go straight on to KLUtils.
 */
#include "game/core/KLApplication.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/core/KLUtils.h"

namespace game {

engine::Signal<> KLApplication::onApplicationDidEnterBackground;
engine::Signal<> KLApplication::onApplicationWillEnterForeground;

void KLApplication::Awake() {
    SuperOnAwake();
    // True only for the instance that claimed the role in SuperOnAwake, so a later duplicate
    // connects nothing.
    if (s_instance == this) {
        ListenToEngine();
    }
}

void KLApplication::Start() { SuperOnStart(); }

void KLApplication::LateUpdate() { SuperLateUpdate(); }

void KLApplication::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the running app.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void KLApplication::SuperOnAwake() {
    if (s_instance) {
        return;
    }
    // Claimed even when no engine runs; just the frame rate and the survival across scene loads
    // need one.
    s_instance = this;
    if (auto* engine = engine::Engine::Current()) {
        engine->SetTargetFrameRate(60);
        engine->DontDestroyOnLoad(Owner());
    }
    // The native library addresses its callbacks to this object name.
    Owner().SetName(kObjectName);
}

void KLApplication::ListenToEngine() {
    auto* engine = engine::Engine::Current();
    if (!engine) {
        return;
    }
    // Tied to this component: the engine drops them once it is gone.
    engine->FocusChanged().Connect([this](bool focused) { OnApplicationFocus(focused); }, GetHandle());
    engine->PauseChanged().Connect([this](bool paused) { OnApplicationPause(paused); }, GetHandle());
}

void KLApplication::OnApplicationFocus(bool) {}

void KLApplication::OnApplicationPause(bool paused) {
    if (paused) {
        ApplicationDidEnterBackground();
    } else {
        ApplicationWillEnterForeground();
    }
}

void KLApplication::ApplicationDidEnterBackground() { onApplicationDidEnterBackground.Emit(); }

void KLApplication::ApplicationWillEnterForeground() { onApplicationWillEnterForeground.Emit(); }

void KLApplication::Native_Callback(const std::string& param) { KLUtils::Native_Callback(param); }

}  // namespace game
