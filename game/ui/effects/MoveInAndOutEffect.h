#pragma once

#include <functional>

#include "base/Record.h"
#include "engine/Transform.h"
#include "game/ui/effects/BaseEffect.h"
#include "game/ui/effects/EffectTypes.h"

namespace game {

// Slides an object in from the left of the screen to where it was placed,
// holds it, then slides it out to the right (world units).
class MoveInAndOutEffect : public BaseEffect {
public:
    double move_in_time = 0.4;
    EffectCurve move_in_curve;
    double delay_time = 1;
    double move_out_time = 0.4;
    EffectCurve move_out_curve;
    REELHOUSE_FIELDS_EXTENDS(BaseEffect, move_in_time, move_in_curve, delay_time, move_out_time, move_out_curve)
    engine::Vec3 begin_pos;
    engine::Vec3 mid_pos;
    engine::Vec3 end_pos;

    using BaseEffect::Init;
    // At the start position, with the action to run after the next Play.
    void Init(std::function<void()> callback);
    void Play() override;
    // In the middle, with the action to run after the next PlayMoveOut.
    void InitMoveOut(std::function<void()> callback);
    void PlayMoveOut();

    void Awake() override;

private:
    void Finish(engine::Sequence& seq);
    std::function<void()> callback_;
};

}  // namespace game
