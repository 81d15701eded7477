#pragma once

#include <functional>

#include "base/Record.h"
#include "engine/Transform.h"
#include "game/ui/effects/BaseEffect.h"
#include "game/ui/effects/EffectTrail.h"
#include "game/ui/effects/EffectTypes.h"

namespace game {

// A coin or icon flying from a start point to an end point in world units.
class FlyEffect : public BaseEffect {
public:
    double fly_time = 0.6;
    EffectCurve fly_curve;
    REELHOUSE_FIELDS_EXTENDS(BaseEffect, fly_time, fly_curve)
    engine::Vec3 beginPos;
    // Where the object was when created, unless an Init gives another.
    engine::Vec3 endPos;
    EffectTrail* trail = nullptr;

    using BaseEffect::Init;
    // Placed at begin; the flight ends at the end position already known.
    void Init(engine::Vec3 begin, std::function<void()> callback);
    void Init(engine::Vec3 begin, engine::Vec3 end, std::function<void()> callback);
    void Play() override;

    void Awake() override;

protected:
    void PlaceAtBegin();
    void RunCallback() const;
    std::function<void()> callback_;
};

}  // namespace game
