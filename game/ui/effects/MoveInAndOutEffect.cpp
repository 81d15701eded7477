/*
 * Slides an object in from the left, holds it and slides it out to the right, with Finish
 * supplying the exit leg for both Play and PlayMoveOut. Awake derives the three stops from the
 * placed position, so it must run before the Init methods use them.
 */
#include "game/ui/effects/MoveInAndOutEffect.h"

#include "engine/GameObject.h"
#include "game/ui/effects/EffectSpace.h"
#include "game/ui/effects/EffectTweens.h"

namespace game {

void MoveInAndOutEffect::Awake() {
    mid_pos = EffectSpace::WorldPosition(Owner());
    // With the right edge at 10 and the object placed at 2, w is 12 and the stops are -10, 2 and
    // 14.
    float w = EffectSpace::ScreenRightEdgeWorldX(Owner()) * 1.2f;
    begin_pos = {mid_pos.x - w, mid_pos.y, mid_pos.z};
    end_pos = {mid_pos.x + w, mid_pos.y, mid_pos.z};
    EffectSpace::SetWorldPosition(Owner(), begin_pos);
}

void MoveInAndOutEffect::Init(std::function<void()> callback) {
    EffectSpace::SetWorldPosition(Owner(), begin_pos);
    callback_ = std::move(callback);
}

void MoveInAndOutEffect::InitMoveOut(std::function<void()> callback) {
    EffectSpace::SetWorldPosition(Owner(), mid_pos);
    callback_ = std::move(callback);
}

void MoveInAndOutEffect::Finish(engine::Sequence& seq) {
    seq.Append(EffectTweens::MoveWorld(*TweenManager(), Owner(), end_pos, move_out_time, move_out_curve));
    // The callback is captured by value, so a later Init does not change the one this sequence
    // runs.
    seq.OnComplete([callback = callback_] {
        if (callback) {
            callback();
        }
    });
}

void MoveInAndOutEffect::Play() {
    engine::Sequence* seq = BeginSequence();
    if (!seq) {
        return;
    }
    seq->Append(EffectTweens::MoveWorld(*TweenManager(), Owner(), mid_pos, move_in_time, move_in_curve));
    seq->AppendInterval(EffectTweens::NonNegative(delay_time));
    Finish(*seq);
}

void MoveInAndOutEffect::PlayMoveOut() {
    engine::Sequence* seq = BeginSequence();
    if (!seq) {
        return;
    }
    Finish(*seq);
}

}  // namespace game
