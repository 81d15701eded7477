#include "game/ui/WaitingUI.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutLoader.h"

namespace game {

void WaitingUI::Init() {
    if (IsInitialized()) {
        return;
    }
    LayerBase::Init();
    img_spinner = Owner().FindPath("img_spinner");
}

void WaitingUI::Update() {
    auto* engine = engine::Engine::Current();
    if (!img_spinner || !IsOpen() || !engine) {
        return;
    }
    // Real time: the overlay keeps turning while the game clock is paused.
    auto step = static_cast<float>(engine->Clock().UnscaledDeltaTime()) * kSpinDegreesPerSecond;
    auto& rotation = img_spinner->Local().localRotationZ;
    rotation -= step;
    if (rotation <= -360) {
        rotation += 360;
    }
}

}  // namespace game
