/*
 * Pulses an object's scale between two values in an endless two-leg sequence, started by OnEnable
 * when IsAutoPlay is set and stopped by OnDisable.
 */
#include "game/ui/effects/ScaleCycleEffect.h"

#include "engine/GameObject.h"
#include "game/ui/effects/EffectTweens.h"

namespace game {

void ScaleCycleEffect::Init(float min, float max) {
    beginScale = max;
    endScale = min;
}

void ScaleCycleEffect::Play() {
    if (IsRunning()) {
        return;
    }
    engine::Sequence* seq = BeginSequence();
    if (!seq) {
        return;
    }
    // The pulse starts at the scale its second leg returns to, so one loop joins the next without
    // a jump.
    Owner().Local().localScale = {beginScale, beginScale, beginScale};
    engine::Tweens& tweens = *TweenManager();
    seq->Append(EffectTweens::ScaleTo(tweens, Owner(), endScale, toEndScaleTime, toEndScaleCurve));
    seq->Append(EffectTweens::ScaleTo(tweens, Owner(), beginScale, toBeginScaleTime, toBeginScaleCurve));
    seq->SetLoops(-1);
}

void ScaleCycleEffect::Stop() { StopSequence(); }

void ScaleCycleEffect::OnEnable() {
    if (IsAutoPlay) {
        Play();
    }
}

void ScaleCycleEffect::OnDisable() { Stop(); }

}  // namespace game
