/*
 * Fades an alpha group with a tween sequence and then runs a stored action. The calls come in
 * pairs: Init before Play for the full in, hold and out, and InitMoveOut before PlayMoveOut for
 * hold and out only. The first call of a pair sets the starting alpha and the action, the second
 * builds the sequence.
 */
#include "game/ui/effects/AlphaInAndOutEffect.h"

#include "engine/GameObject.h"
#include "game/ui/effects/EffectTweens.h"

namespace game {

// The object starts transparent and with no action.
void AlphaInAndOutEffect::Awake() { Init(nullptr); }

engine::ui::AlphaGroup* AlphaInAndOutEffect::Group() {
    if (!group) {
        group = Owner().GetComponent<engine::ui::AlphaGroup>();
    }
    if (!group) {
        group = &Owner().AddComponent<engine::ui::AlphaGroup>();
    }
    return group;
}

void AlphaInAndOutEffect::Init(std::function<void()> callback) {
    Group()->SetAlpha(0);
    callback_ = std::move(callback);
}

void AlphaInAndOutEffect::InitMoveOut(std::function<void()> callback) {
    Group()->SetAlpha(1);
    callback_ = std::move(callback);
}

void AlphaInAndOutEffect::Play() {
    engine::Sequence* seq = BeginSequence();
    // Without a sequence nothing fades and the action does not run.
    if (!seq) {
        return;
    }
    engine::Tweens& tweens = *TweenManager();
    seq->Append(EffectTweens::FadeGroup(tweens, *Group(), 1, move_in_time, move_in_curve));
    seq->AppendInterval(EffectTweens::NonNegative(delay_time));
    seq->Append(EffectTweens::FadeGroup(tweens, *Group(), 0, move_out_time, move_out_curve));
    // The action is copied into the sequence, so a later Init does not change what a running fade
    // will call.
    seq->OnComplete([callback = callback_] {
        if (callback) {
            callback();
        }
    });
}

void AlphaInAndOutEffect::PlayMoveOut() {
    engine::Sequence* seq = BeginSequence();
    if (!seq) {
        return;
    }
    seq->AppendInterval(EffectTweens::NonNegative(delay_time));
    seq->Append(EffectTweens::FadeGroup(*TweenManager(), *Group(), 0, move_out_time, move_out_curve));
    seq->OnComplete([callback = callback_] {
        if (callback) {
            callback();
        }
    });
}

}  // namespace game
