#pragma once

#include <functional>
#include <vector>

#include "base/Record.h"
#include "game/ui/effects/BaseEffect.h"
#include "game/ui/effects/EffectTypes.h"

namespace game {

// A damped bounce that settles at scale 1: up to MaxScale, then ever smaller
// swings around 1 in ever shorter times (big wins, winning symbols).
class ScaleDampEffect : public BaseEffect {
public:
    float beginScale = 1;
    float MaxScale = 1.3f;
    float dampScale = 0.5f;
    double scaleTime = 0.4;
    int scaleChangeCount = 4;
    EffectCurve scaleCurve;
    double fPlayDelay = 0;
    double fIntervalTime = 0;
    REELHOUSE_FIELDS_EXTENDS(BaseEffect, beginScale, MaxScale, dampScale, scaleTime, scaleChangeCount, scaleCurve,
                             fPlayDelay, fIntervalTime)
    std::function<void()> completion;

    struct Swing {
        float scale = 1;
        double seconds = 0;
    };
    // The swings a Play makes with the current fields, in order (the last one ends at 1).
    std::vector<Swing> Swings() const;

    using BaseEffect::Init;
    void Init(float begin, float max, float damp);
    void Init(std::function<void()> callback, double delayTime, double intervalTime);
    void Play() override;
};

}  // namespace game
