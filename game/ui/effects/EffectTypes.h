#pragma once

#include <optional>
#include <string>

#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/ui/SpriteRef.h"

namespace game {

// The easing of one effect step as the scene data gives it: a designer curve
// when one is set, otherwise a named ease (linear by default).
struct EffectCurve {
    engine::Ease ease = engine::Ease::Linear;
    std::optional<engine::Curve> curve;

    EffectCurve() = default;
    EffectCurve(engine::Ease e) : ease(e) {}
    EffectCurve(engine::Curve c) : curve(std::move(c)) {}

    void ApplyTo(engine::Tween& tween) const {
        if (curve && !curve->Empty()) {
            tween.SetEase(*curve);
        } else {
            tween.SetEase(ease);
        }
    }
};

}  // namespace game
