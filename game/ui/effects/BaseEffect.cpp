/*
 * Gives effects one sequence slot and a way back to their pool. BeginSequence empties the slot
 * before filling it, so an effect's old and new steps do not run side by side, and Kill and
 * OnDestroy empty it too.
 */
#include "game/ui/effects/BaseEffect.h"

#include "engine/GameObject.h"
#include "game/core/Debuger.h"
#include "game/core/PoolExtension.h"
#include "game/ui/effects/EffectTweens.h"

namespace game {

void BaseEffect::Kill() {
    // Stopped before the object is pooled or hidden, so no leftover step keeps changing it.
    StopSequence();
    if (poolId == PoolEnums::PoolId::None) {
        Debuger::Log(">>>>>effect " + Owner().Name() + " belongs to no pool; hidden instead");
        Owner().SetActive(false);
        return;
    }
    PoolExtension::SetPool(poolId, Owner());
}

bool BaseEffect::IsSequencePlaying() const { return sequence_ && sequence_->IsPlaying(); }

void BaseEffect::OnDestroy() { StopSequence(); }

engine::Tweens* BaseEffect::TweenManager() const { return EffectTweens::Manager(); }

engine::Sequence* BaseEffect::BeginSequence() {
    // The old sequence stops even when no new one can be made.
    StopSequence();
    engine::Tweens* tweens = TweenManager();
    if (!tweens) {
        return nullptr;
    }
    sequence_ = tweens->CreateSequence();
    sequence_->SetTarget(Owner());
    return sequence_.get();
}

void BaseEffect::StopSequence() {
    if (sequence_) {
        // Held locally: killing may run code that starts a new sequence.
        auto previous = std::move(sequence_);
        sequence_.reset();
        previous->Kill();
    }
}

}  // namespace game
