#pragma once

#include <optional>
#include <vector>

#include "base/Record.h"
#include "engine/Component.h"
#include "engine/tween/AnimationClip.h"
#include "engine/tween/Animator.h"

namespace game {

// Plays animation clips on its object. The playback lives only while the
// object is enabled: disabling it destroys the playback.
class AnimationController : public engine::Component {
public:
    std::optional<engine::AnimationClip> clip;
    std::vector<engine::AnimationClip> clips;
    REELHOUSE_FIELDS(clip, clips)

    // Activates the object and plays `clip`.
    void Play();
    void Play(const engine::AnimationClip& src);
    // Plays clips[index] and returns its length in seconds; 0, playing nothing, outside the list.
    float Play(int index);

    // The current playback, nullptr when none.
    engine::Animator* Playback() const { return playback_.Get(); }

    void OnDisable() override;
    void OnDestroy() override;

private:
    void DestroyPlayback();
    engine::Handle<engine::Animator> playback_;
};

}  // namespace game
