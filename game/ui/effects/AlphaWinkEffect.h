#pragma once

#include "base/Record.h"
#include "engine/ui/Image.h"
#include "game/ui/effects/BaseEffect.h"
#include "game/ui/effects/EffectTypes.h"

namespace game {

// Makes an image blink for ever: begin alpha to end alpha and back.
class AlphaWinkEffect : public BaseEffect {
public:
    bool bAutoPlay = false;
    float beginAlpha = 1;
    float endAlpha = 0;
    double beTime = 0.5;
    EffectCurve beCurve;
    double ebTime = 0.5;
    EffectCurve ebCurve;
    REELHOUSE_FIELDS_EXTENDS(BaseEffect, bAutoPlay, beginAlpha, endAlpha, beTime, beCurve, ebTime, ebCurve)
    // The image blinked; the object's own unless set.
    engine::ui::Image* image = nullptr;

    using BaseEffect::Init;
    void Init(float begin, float end);
    void Play() override;

    void Start() override;

private:
    engine::ui::Image* TargetImage();
};

}  // namespace game
