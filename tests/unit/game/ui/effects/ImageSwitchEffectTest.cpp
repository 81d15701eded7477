/*
 * Steps a sprite animation through its frames and checks which sprite is up at each interval, how
 * often the callback fires and what remains on the image after the end. MakeAnimation builds the
 * image and the effect on one object, and playback starts either by auto play on activation or by
 * an explicit Play with a round count. Times are multiples of 1/6 s, which is 5, 10 and 24 frames
 * at 30, 60 and 144 fps, so sprite changes fall on frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/ui/effects/ImageSwitchEffect.h"
#include "unit/game/ui/effects/EffectTestSupport.h"

namespace {

using effectstest::Label;
using effectstest::EffectRun;

// Borrowed pointers to two components of the same scene object; they are usable only while that
// object exists.
struct Animated {
    engine::ui::Image* image;
    game::ImageSwitchEffect* effect;
};

// Frames "f0".."f2" at 6 frames per second: one sprite every 1/6 s.
Animated MakeAnimation(EffectRun& run, bool autoPlay, bool loop, int frames = 3) {
    engine::GameObject& object = run.MakeObject("anim");
    // Activation comes last because it shows the first sprite and may start auto play, and both
    // need the sprite list, the rate and the flags in place.
    object.SetActive(false);
    auto& image = object.AddComponent<engine::ui::Image>();
    auto& effect = object.AddComponent<game::ImageSwitchEffect>();
    for (int i = 0; i < frames; ++i) {
        effect.anim_sprite.push_back({"dice_game", "f" + std::to_string(i)});
    }
    effect.frame = 6;
    effect.bAutoPlay = autoPlay;
    effect.bLoop = loop;
    object.SetActive(true);
    return {&image, &effect};
}

TEST(ImageSwitchEffect, ShowsTheFirstFrameWhenCreatedAndLoopsOnTheGameClock) {
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        Animated a = MakeAnimation(run, true, true);
        EXPECT_EQ(a.image->Sprite(), "f0") << Label(fps);
        // The list starts with f1 because f0 is already up at time 0. Step 3, at 0.5 s, wraps
        // round to f0, and step 6 completes the second loop at 1.0 s.
        const char* expected[] = {"f1", "f2", "f0", "f1", "f2", "f0"};
        for (int step = 1; step <= 6; ++step) {
            run.RunTo(step / 6.0);
            EXPECT_EQ(a.image->Sprite(), expected[step - 1]) << Label(fps) << " step " << step;
        }
        EXPECT_TRUE(a.effect->IsPlaying());
    }
}

TEST(ImageSwitchEffect, RoundsThenStopsOnTheFirstFrameAndCallsBackOnce) {
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        Animated a = MakeAnimation(run, false, true);
        run.RunTo(1);
        EXPECT_EQ(a.image->Sprite(), "f0") << Label(fps) << ": no auto play";
        int done = 0;
        a.effect->Play([&done] { ++done; }, 2);
        run.ResetClock();  // the animation counts from its Play
        // Two rounds of three sprites last 6/6 = 1.0 s. Four intervals in, 4 mod 3 = 1 gives f1 of
        // the second round; the callback waits until the sixth interval has passed.
        run.RunTo(4.0 / 6);
        EXPECT_EQ(a.image->Sprite(), "f1") << Label(fps) << ": second round";
        run.RunTo(5.0 / 6);  // the last sprite of the last round still up
        EXPECT_EQ(a.image->Sprite(), "f2") << Label(fps);
        EXPECT_EQ(done, 0) << Label(fps);
        run.RunTo(1.0);
        EXPECT_EQ(done, 1) << Label(fps);
        EXPECT_EQ(a.image->Sprite(), "f0") << Label(fps);
        EXPECT_FALSE(a.effect->IsPlaying()) << Label(fps);
        run.RunFor(2);
        EXPECT_EQ(done, 1) << Label(fps);
        EXPECT_EQ(a.image->Sprite(), "f0") << Label(fps);
    }
}

TEST(ImageSwitchEffect, WithoutFramesNeverAnimates) {
    EffectRun run(60);
    Animated a = MakeAnimation(run, true, true, 0);
    // A sprite the effect does not know makes any write to the image visible. With an empty list
    // both forms of Play do nothing, and the callback is dropped, not called.
    a.image->SetSprite("dice_game", "still");
    a.effect->Play(true);
    int done = 0;
    a.effect->Play([&done] { ++done; }, 1);
    run.RunFor(2);
    EXPECT_FALSE(a.effect->IsPlaying());
    EXPECT_EQ(a.image->Sprite(), "still");
    EXPECT_EQ(done, 0);
}

TEST(ImageSwitchEffect, OneLongFrameCountsEveryRound) {
    EffectRun run(60);
    Animated a = MakeAnimation(run, false, false);
    int done = 0;
    a.effect->Play([&done] { ++done; }, 3);
    // Ten seconds at 6 sprites per second is 60 steps, while three rounds need only 9. A single
    // Advance has to count all three rounds, stop there, call back once and discard the remaining
    // time, even though bLoop is false.
    a.effect->Advance(10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a.effect->RoundsPlayed(), 3);
    EXPECT_EQ(a.image->Sprite(), "f0");
}

}  // namespace
