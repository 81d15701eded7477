/*
 * Plays an optional start delay, a rise, a hold and a group fade as one sequence, then runs the
 * completion action. Init puts back the alpha and position that Play changes, so it belongs before
 * each replay.
 */
#include "game/ui/effects/FloatGroupEffect.h"

#include "engine/GameObject.h"
#include "game/ui/effects/EffectSpace.h"
#include "game/ui/effects/EffectTweens.h"

namespace game {

// Looks the group up once and caches it, adding one if the object has none, so the result is not
// null.
engine::ui::AlphaGroup* FloatGroupEffect::Group() {
    if (!group) {
        group = Owner().GetComponent<engine::ui::AlphaGroup>();
    }
    if (!group) {
        group = &Owner().AddComponent<engine::ui::AlphaGroup>();
    }
    return group;
}

void FloatGroupEffect::Init() {
    Group()->SetAlpha(1);
    Owner().Local().localPosition = originPosition;
}

void FloatGroupEffect::Init(double delay) {
    Init();
    begin_delay_time = delay;
}

void FloatGroupEffect::Play() {
    engine::Sequence* seq = BeginSequence();
    if (!seq) {
        return;
    }
    engine::Tweens& tweens = *TweenManager();
    if (begin_delay_time > 0) {
        seq->AppendInterval(begin_delay_time);
    }
    // The default distance of 100 gives 100 / 100 = 1 world unit upwards.
    engine::Vec3 rise{0, distance / EffectSpace::kCanvasUnitsPerWorldUnit, 0};
    seq->Append(EffectTweens::MoveWorldBy(tweens, Owner(), rise, move_time, move_curve));
    seq->AppendInterval(EffectTweens::NonNegative(delay_time));
    seq->Append(EffectTweens::FadeGroup(tweens, *Group(), 0, fade_time, fade_curve));
    engine::Handle<FloatGroupEffect> self = GetHandle<FloatGroupEffect>();
    seq->OnComplete([self] {
        if (!self) {
            return;
        }
        // The start delay holds for one completed run; the next Play starts at once unless
        // Init(delay) sets it again.
        self->begin_delay_time = 0;
        // Copied: the action may set a new one.
        auto completed = self->OnCompleted;
        if (completed) {
            completed();
        }
    });
}

}  // namespace game
