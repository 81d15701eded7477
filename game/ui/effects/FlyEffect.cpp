/*
 * Flies an object to endPos with a single world-space tween, then runs the stored callback. Awake
 * records the object's own position as the end, so an Init that passes its own end has to come
 * after Awake to last. Init also jumps the object to the start, from which Play sets off.
 */
#include "game/ui/effects/FlyEffect.h"

#include "engine/GameObject.h"
#include "game/ui/effects/EffectSpace.h"
#include "game/ui/effects/EffectTweens.h"

namespace game {

void FlyEffect::Awake() {
    endPos = EffectSpace::WorldPosition(Owner());
    if (!trail) {
        trail = Owner().GetComponent<EffectTrail>();
    }
}

void FlyEffect::PlaceAtBegin() {
    EffectSpace::SetWorldPosition(Owner(), beginPos);
    if (trail) {
        trail->Clear();
    }
}

void FlyEffect::RunCallback() const {
    // Runs a copy, so a callback that calls Init replaces callback_ without destroying the
    // function being executed.
    auto callback = callback_;
    if (callback) {
        callback();
    }
}

void FlyEffect::Init(engine::Vec3 begin, std::function<void()> callback) {
    beginPos = begin;
    callback_ = std::move(callback);
    PlaceAtBegin();
}

void FlyEffect::Init(engine::Vec3 begin, engine::Vec3 end, std::function<void()> callback) {
    endPos = end;
    Init(begin, std::move(callback));
}

void FlyEffect::Play() {
    engine::Sequence* seq = BeginSequence();
    if (!seq) {
        return;
    }
    seq->Append(EffectTweens::MoveWorld(*TweenManager(), Owner(), endPos, fly_time, fly_curve));
    engine::Handle<FlyEffect> self = GetHandle<FlyEffect>();
    seq->OnComplete([self] {
        if (self) {
            self->RunCallback();
        }
    });
}

}  // namespace game
