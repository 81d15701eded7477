/*
 * Blinks an image by looping a sequence of two fades, started by Start when bAutoPlay is set or by
 * a direct Play.
 */
#include "game/ui/effects/AlphaWinkEffect.h"

#include "engine/GameObject.h"
#include "game/core/Debuger.h"
#include "game/ui/effects/EffectTweens.h"

namespace game {

void AlphaWinkEffect::Start() {
    if (bAutoPlay) {
        Play();
    }
}

engine::ui::Image* AlphaWinkEffect::TargetImage() {
    if (!image) {
        image = Owner().GetComponent<engine::ui::Image>();
    }
    return image;
}

// Only stores the values; a blink already running keeps its old ones until the next Play.
void AlphaWinkEffect::Init(float begin, float end) {
    beginAlpha = begin;
    endAlpha = end;
}

void AlphaWinkEffect::Play() {
    engine::ui::Image* target = TargetImage();
    if (!target) {
        Debuger::LogError(">>>>>AlphaWinkEffect on " + Owner().Name() + " has no image");
        return;
    }
    engine::Sequence* seq = BeginSequence();
    if (!seq) {
        return;
    }
    // The loop also ends on beginAlpha, so each repeat continues without a jump.
    target->SetAlpha(beginAlpha);
    engine::Tweens& tweens = *TweenManager();
    seq->Append(EffectTweens::FadeGraphic(tweens, *target, endAlpha, beTime, beCurve));
    seq->Append(EffectTweens::FadeGraphic(tweens, *target, beginAlpha, ebTime, ebCurve));
    seq->SetLoops(-1);
}

}  // namespace game
