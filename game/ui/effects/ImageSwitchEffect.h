#pragma once

#include <functional>
#include <vector>

#include "base/Record.h"
#include "engine/ui/Image.h"
#include "game/ui/effects/BaseEffect.h"
#include "game/ui/effects/EffectTypes.h"

namespace game {

// A frame animation: shows the sprites of `anim_sprite` one after the other
// at `frame` frames per second of game time, looping or for a number of rounds.
class ImageSwitchEffect : public BaseEffect {
public:
    std::vector<SpriteRef> anim_sprite;
    int frame = 30;
    bool bAutoPlay = false;
    bool bLoop = true;
    int MaxRound = 1;
    REELHOUSE_FIELDS_EXTENDS(BaseEffect, anim_sprite, frame, bAutoPlay, bLoop, MaxRound)
    std::function<void()> completion;
    // The image switched; the object's own unless set.
    engine::ui::Image* image = nullptr;

    // Restarts from the first sprite, looping or not, without a completion action.
    void Play(bool isLoop);
    // Restarts without looping for `round` rounds, then runs callback.
    void Play(std::function<void()> callback, int round);
    void Play() override { Play(bLoop); }
    void Stop() { playing_ = false; }

    bool IsPlaying() const { return playing_; }
    int CurrentIndex() const { return index_; }
    int RoundsPlayed() const { return round_; }

    // Moves the animation on by dt seconds; Update calls it with the game clock.
    void Advance(double dt);
    void Awake() override;
    void Update() override;

private:
    // Takes the frame rate and shows the first sprite; false (logged) without frames.
    bool Prepare();
    void Restart();
    void Show(int index);
    void NextSprite();

    double interval_ = 1.0 / 30;
    double countdown_ = 0;
    int index_ = 0;
    int round_ = 0;
    bool playing_ = false;
    bool ready_ = false;
};

}  // namespace game
