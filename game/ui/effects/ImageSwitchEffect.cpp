/*
 * Steps an image through a list of sprites on a countdown of game time. Each Play goes through
 * Prepare, which finds the image and derives the interval, then restarts from the first sprite.
 * Advance consumes frame time and calls NextSprite for each interval passed; NextSprite wraps
 * round, counts rounds and finally fires the completion.
 */
#include "game/ui/effects/ImageSwitchEffect.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/core/Debuger.h"

namespace game {
namespace {

// Frame times are sums of floating-point steps; a remainder this small counts as zero.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

void ImageSwitchEffect::Awake() {
    if (Prepare()) {
        playing_ = bAutoPlay;
    }
}

bool ImageSwitchEffect::Prepare() {
    if (!image) {
        image = Owner().GetComponent<engine::ui::Image>();
    }
    if (anim_sprite.empty()) {
        Debuger::LogError(">>>>>ImageSwitchEffect on " + Owner().Name() + " has no frames");
        ready_ = false;
        return false;
    }
    if (frame <= 0) {
        Debuger::LogError(">>>>>ImageSwitchEffect on " + Owner().Name() + " has frame rate " +
                          std::to_string(frame) + "; 30 is used");
        frame = 30;
    }
    interval_ = 1.0 / frame;
    ready_ = true;
    Restart();
    return true;
}

void ImageSwitchEffect::Restart() {
    index_ = 0;
    round_ = 0;
    countdown_ = interval_;
    Show(0);
}

void ImageSwitchEffect::Show(int index) {
    index_ = index;
    if (image && index >= 0 && static_cast<std::size_t>(index) < anim_sprite.size()) {
        const SpriteRef& sprite = anim_sprite[static_cast<std::size_t>(index)];
        image->SetSprite(sprite.atlas, sprite.name);
    }
}

void ImageSwitchEffect::Play(bool isLoop) {
    if (!Prepare()) {
        return;
    }
    bLoop = isLoop;
    completion = nullptr;
    Restart();
    playing_ = true;
}

void ImageSwitchEffect::Play(std::function<void()> callback, int round) {
    if (!Prepare()) {
        return;
    }
    // These overwrite the public fields, so a later Play without arguments does not loop either.
    bLoop = false;
    MaxRound = round;
    completion = std::move(callback);
    Restart();
    playing_ = true;
}

void ImageSwitchEffect::NextSprite() {
    int next = index_ + 1;
    if (static_cast<std::size_t>(next) < anim_sprite.size()) {
        Show(next);
        return;
    }
    if (bLoop) {
        Show(0);
        return;
    }
    ++round_;
    // Compared after counting the round just finished, so a MaxRound of 0 or less still plays one
    // full pass.
    if (round_ >= MaxRound) {
        playing_ = false;
        Show(0);
        // Playback is stopped and the completion moved out before the call, so the callback can
        // start a new Play with its own completion and nothing here overwrites it.
        auto done = std::move(completion);
        completion = nullptr;
        if (done) {
            done();
        }
        return;
    }
    Show(0);
}

void ImageSwitchEffect::Advance(double dt) {
    if (!playing_ || !ready_ || dt <= 0) {
        return;
    }
    countdown_ -= dt;
    // A long frame may pass several sprites; each is shown in turn so rounds count right.
    while (playing_ && countdown_ <= kTimeEpsilon) {
        // Adding the interval instead of resetting keeps the overshoot: at 30 frames per second a
        // frame of 0.1 s moves on three sprites.
        countdown_ += interval_;
        NextSprite();
    }
}

void ImageSwitchEffect::Update() {
    if (engine::Engine* engine = engine::Engine::Current()) {
        Advance(engine->Clock().DeltaTime());
    }
}

}  // namespace game
