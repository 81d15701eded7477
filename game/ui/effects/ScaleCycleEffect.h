#pragma once

#include "base/Record.h"
#include "game/ui/effects/BaseEffect.h"
#include "game/ui/effects/EffectTypes.h"

namespace game {

// A pulse for ever: begin scale to end scale and back. With IsAutoPlay it runs
// while the object is enabled.
class ScaleCycleEffect : public BaseEffect {
public:
    float beginScale = 1;
    float endScale = 1.1f;
    double toEndScaleTime = 0.5;
    EffectCurve toEndScaleCurve;
    double toBeginScaleTime = 0.5;
    EffectCurve toBeginScaleCurve;
    bool IsAutoPlay = true;
    REELHOUSE_FIELDS_EXTENDS(BaseEffect, beginScale, endScale, toEndScaleTime, toEndScaleCurve, toBeginScaleTime,
                             toBeginScaleCurve, IsAutoPlay)

    using BaseEffect::Init;
    // The pulse runs from max down to min and back.
    void Init(float min, float max);
    // Ignored while the pulse runs.
    void Play() override;
    void Stop();
    bool IsRunning() const { return IsSequencePlaying(); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
