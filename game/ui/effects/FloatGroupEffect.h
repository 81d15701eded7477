#pragma once

#include <functional>

#include "base/Record.h"
#include "engine/Transform.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/effects/BaseEffect.h"
#include "game/ui/effects/EffectTypes.h"

namespace game {

// A reward label (icon and amount) that rises, holds and fades out as a group.
class FloatGroupEffect : public BaseEffect {
public:
    float distance = 100;  // hundredths of a world unit
    double move_time = 0.5;
    EffectCurve move_curve;
    double delay_time = 0.5;
    double fade_time = 0.3;
    EffectCurve fade_curve;
    std::function<void()> OnCompleted;
    engine::ui::Image* image = nullptr;
    engine::ui::Text* text = nullptr;
    // The group faded; the object's own (added when missing) unless set.
    engine::ui::AlphaGroup* group = nullptr;
    // Local position the object starts from.
    engine::Vec3 originPosition{-177, 37, 0};
    double begin_delay_time = 0;
    REELHOUSE_FIELDS_EXTENDS(BaseEffect, distance, move_time, move_curve, delay_time, fade_time, fade_curve,
                             originPosition, begin_delay_time)

    // Opaque again and back at the origin.
    void Init() override;
    // The same, starting the next Play after a delay.
    void Init(double delay);
    void Play() override;

private:
    engine::ui::AlphaGroup* Group();
};

}  // namespace game
