/*
 * Plays clips through an Animator that is added to the object on demand and thrown away when the
 * object is disabled or destroyed.
 */
#include "game/ui/effects/AnimationController.h"

#include "engine/GameObject.h"
#include "game/core/Debuger.h"

namespace game {

void AnimationController::Play() {
    // Activated first, and even when there is no clip to play.
    Owner().SetActive(true);
    if (!clip) {
        Debuger::LogError(">>>>>AnimationController on " + Owner().Name() + " has no clip");
        return;
    }
    Play(*clip);
}

void AnimationController::Play(const engine::AnimationClip& src) {
    // A live animator is reused, so a new one is added only for the first clip after a teardown.
    engine::Animator* animator = playback_.Get();
    if (!animator) {
        animator = &Owner().AddComponent<engine::Animator>();
        playback_ = animator->GetHandle<engine::Animator>();
    }
    animator->AddClip(src);
    animator->Play(src.Name());
}

float AnimationController::Play(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size()) {
        return 0;
    }
    const engine::AnimationClip& chosen = clips[static_cast<std::size_t>(index)];
    Play(chosen);
    // The length lets the caller time what follows the clip.
    return chosen.Length();
}

void AnimationController::DestroyPlayback() {
    if (engine::Animator* animator = playback_.Get()) {
        animator->Stop();
        animator->Destroy();
    }
    // Clearing the handle makes a second teardown, such as OnDestroy after OnDisable, do nothing.
    playback_ = {};
}

void AnimationController::OnDisable() { DestroyPlayback(); }

void AnimationController::OnDestroy() { DestroyPlayback(); }

}  // namespace game
