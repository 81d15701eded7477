#pragma once

#include <functional>

#include "base/Record.h"
#include "engine/ui/AlphaGroup.h"
#include "game/ui/effects/BaseEffect.h"
#include "game/ui/effects/EffectTypes.h"

namespace game {

// Fades a group in, holds it, fades it out, then runs the completion action
// (tips and banners of the top bar).
class AlphaInAndOutEffect : public BaseEffect {
public:
    double move_in_time = 0.3;
    EffectCurve move_in_curve;
    double delay_time = 1;
    double move_out_time = 0.3;
    EffectCurve move_out_curve;
    REELHOUSE_FIELDS_EXTENDS(BaseEffect, move_in_time, move_in_curve, delay_time, move_out_time, move_out_curve)
    // The group faded; the object's own (added when missing) unless set.
    engine::ui::AlphaGroup* group = nullptr;

    using BaseEffect::Init;
    // Transparent, with the action to run after the next Play.
    void Init(std::function<void()> callback);
    void Play() override;
    // Opaque, with the action to run after the next PlayMoveOut.
    void InitMoveOut(std::function<void()> callback);
    void PlayMoveOut();

    void Awake() override;

private:
    engine::ui::AlphaGroup* Group();
    std::function<void()> callback_;
};

}  // namespace game
