#pragma once

#include "base/Record.h"
#include "engine/ui/Image.h"
#include "game/ui/effects/BaseEffect.h"
#include "game/ui/effects/EffectTypes.h"

namespace game {

// An image that rises, holds, fades out and goes back to its pool.
class FloatImageEffect : public BaseEffect {
public:
    float distance = 100;  // hundredths of a world unit
    double move_time = 0.5;
    EffectCurve move_curve;
    double delay_time = 0.5;
    double fade_time = 0.3;
    EffectCurve fade_curve;
    REELHOUSE_FIELDS_EXTENDS(BaseEffect, distance, move_time, move_curve, delay_time, fade_time, fade_curve)
    // The image faded; the object's own unless set.
    engine::ui::Image* image = nullptr;

    // Opaque again.
    void Init() override;
    void Play() override;

private:
    engine::ui::Image* TargetImage();
};

}  // namespace game
