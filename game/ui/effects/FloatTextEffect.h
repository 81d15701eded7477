#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Record.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "game/ui/effects/BaseEffect.h"
#include "game/ui/effects/EffectTypes.h"

namespace game {

// An amount label that rises, pauses, fades out and then runs its action.
class FloatTextEffect : public BaseEffect {
public:
    float distance = 100;  // hundredths of a world unit
    double move_time = 0.5;
    EffectCurve move_curve;
    double pause_time = 0.5;
    double fade_time = 0.3;
    EffectCurve fade_curve;
    REELHOUSE_FIELDS_EXTENDS(BaseEffect, distance, move_time, move_curve, pause_time, fade_time, fade_curve)
    // The label; the object's own unless set.
    engine::ui::Text* text = nullptr;
    // The anchored position at the first Init; every later Init goes back to it.
    std::optional<engine::Vec2> origenPosition;

    void SetText(std::string content, std::function<void()> callback);
    // Opaque again and back at the first anchored position.
    void Init() override;
    void Play() override;

private:
    engine::ui::Text* Label();
    std::function<void()> callback_;
    engine::Vec3 origenOffset_;
};

}  // namespace game
