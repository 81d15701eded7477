#pragma once

#include "game/ui/LayerBase.h"

namespace game {

// The blocking overlay shown while a request is on its way: a dimming mask
// that swallows presses and a turning spinner.
class WaitingUI : public LayerBase {
public:
    static constexpr float kSpinDegreesPerSecond = 270;

    void Init() override;
    void Update() override;

private:
    engine::GameObject* img_spinner = nullptr;
};

}  // namespace game
