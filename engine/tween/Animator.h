#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Timers.h"
#include "engine/tween/AnimationClip.h"

namespace engine {

// Plays animation clips on its object: one clip at a time, once (stopping on
// its last frame) or looping. Time comes from the engine's game clock unless
// set to real time. Disabling the component or its object stops playback.
class Animator final : public Component {
public:
    // Adds a clip, replacing one of the same name.
    void AddClip(AnimationClip clip);
    const AnimationClip* FindClip(std::string_view name) const;
    const std::vector<AnimationClip>& Clips() const { return clips_; }

    // Starts the clip from its start (and shows its first frame). `loop` overrides
    // the clip's own loop flag. False, with a log line, when there is no such clip.
    bool Play(std::string_view name, std::optional<bool> loop = std::nullopt);
    void Stop();
    bool IsPlaying() const { return playing_; }
    // The clip last played ("" before any) and the time into it.
    const std::string& CurrentClip() const { return current_; }
    double CurrentTime() const { return time_; }
    // Shows the clip at a time without playing it.
    bool Sample(std::string_view name, float time);

    void SetTimeKind(TimeKind kind) { timeKind_ = kind; }
    // Runs when a clip played once reaches its end.
    void SetOnFinished(std::function<void(const std::string&)> action) { onFinished_ = std::move(action); }

    // Advances the playing clip; Update calls it with the frame's time.
    void Advance(double dt);
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    std::vector<AnimationClip> clips_;
    std::string current_;
    const AnimationClip* playingClip_ = nullptr;
    double time_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    TimeKind timeKind_ = TimeKind::Game;
    std::function<void(const std::string&)> onFinished_;
};

// The length in seconds of the animator's clip of that name; 0 when the
// animator or the clip is missing.
float GetClipLength(const Animator* animator, std::string_view clipName);

}  // namespace engine
