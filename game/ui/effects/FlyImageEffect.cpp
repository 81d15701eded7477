/*
 * Scatters an object to a random nearby point, pauses, flies it to the inherited endPos, then runs
 * the callback and deactivates the object. Each Play draws a new point around the object's current
 * position.
 */
#include "game/ui/effects/FlyImageEffect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "game/ui/effects/EffectSpace.h"
#include "game/ui/effects/EffectTweens.h"

namespace game {

void FlyImageEffect::Play() {
    engine::Sequence* seq = BeginSequence();
    if (!seq) {
        return;
    }
    // The absolute value keeps the range ordered for a negative distance, since the distribution
    // needs its lower bound first.
    float reach = std::fabs(distance) / EffectSpace::kCanvasUnitsPerWorldUnit;
    std::uniform_real_distribution<float> spread(-reach, reach);
    engine::Vec3 start = EffectSpace::WorldPosition(Owner());
    float dx = spread(random_);
    float dy = spread(random_);
    scatter_ = {start.x + dx, start.y + dy, start.z};

    engine::Tweens& tweens = *TweenManager();
    seq->Append(EffectTweens::MoveWorld(tweens, Owner(), scatter_, move_time, move_curve));
    seq->AppendInterval(EffectTweens::NonNegative(delay_time));
    seq->Append(EffectTweens::MoveWorld(tweens, Owner(), endPos, fly_time, fly_curve));
    engine::Handle<FlyImageEffect> self = GetHandle<FlyImageEffect>();
    seq->OnComplete([self] {
        if (!self) {
            return;
        }
        self->RunCallback();
        // Checked again because the callback may have destroyed this effect.
        if (self) {
            self->Owner().SetActive(false);
        }
    });
}

}  // namespace game
