/*
 * Drives one clip at a time over the owning object. Play finds a clip by name, resets the time and
 * shows the first frame; Update then passes each frame's time to Advance, which moves the time on
 * and samples the clip onto the owner. The playing clip is held as a pointer into the clip vector,
 * so any change to that vector must look it up again.
 */
#include "engine/tween/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

void Animator::AddClip(AnimationClip clip) {
    // Replacing a clip may move the others; find the playing one again by name.
    std::string playing = playingClip_ ? playingClip_->Name() : std::string();
    auto it = std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.Name() == clip.Name(); });
    if (it != clips_.end()) {
        *it = std::move(clip);
    } else {
        clips_.push_back(std::move(clip));
    }
    playingClip_ = playing.empty() ? nullptr : FindClip(playing);
    if (!playingClip_) {
        playing_ = false;
    }
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
    auto it = std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.Name() == name; });
    return it == clips_.end() ? nullptr : &*it;
}

bool Animator::Play(std::string_view name, std::optional<bool> loop) {
    const AnimationClip* clip = FindClip(name);
    if (!clip) {
        Log::Error(">>>>>animator on " + Owner().Name() + " has no clip " + std::string(name));
        return false;
    }
    // Missing children are only reported; the clip still plays.
    for (const auto& path : clip->MissingPaths(Owner())) {
        Log::Error(">>>>>clip " + clip->Name() + " animates a missing child \"" + path + "\" of " + Owner().Name());
    }
    playingClip_ = clip;
    current_ = clip->Name();
    loop_ = loop.value_or(clip->Loop());
    time_ = 0;
    playing_ = true;
    clip->Sample(Owner(), 0);
    return true;
}

void Animator::Stop() { playing_ = false; }

bool Animator::Sample(std::string_view name, float time) {
    const AnimationClip* clip = FindClip(name);
    if (!clip) {
        return false;
    }
    clip->Sample(Owner(), time);
    return true;
}

void Animator::Advance(double dt) {
    if (!playing_ || !playingClip_ || dt <= 0) {
        return;
    }
    double length = playingClip_->Length();
    time_ += dt;
    // The remainder carries over the loop point: length 2, time 1.9 and a step of 0.3 give 0.2. A
    // clip of length 0 cannot wrap, so it ends at once even when looping.
    if (loop_ && length > 0) {
        time_ = std::fmod(time_, length);
    } else if (time_ >= length) {
        time_ = length;
        playing_ = false;
    }
    playingClip_->Sample(Owner(), static_cast<float>(time_));
    if (!playing_ && onFinished_) {
        // The copy lets the action call SetOnFinished. playing_ is already false here, so an
        // action that calls Play leaves the new clip running.
        auto action = onFinished_;
        action(current_);
    }
}

void Animator::Update() {
    if (Engine* engine = Engine::Current()) {
        const Time& clock = engine->Clock();
        Advance(timeKind_ == TimeKind::Game ? clock.DeltaTime() : clock.UnscaledDeltaTime());
    }
}

float GetClipLength(const Animator* animator, std::string_view clipName) {
    if (!animator) {
        return 0;
    }
    const AnimationClip* clip = animator->FindClip(clipName);
    return clip ? clip->Length() : 0.0f;
}

}  // namespace engine
