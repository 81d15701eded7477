/*
 * Runs the two alpha effects on a stepped clock and samples the alpha and the callback count at
 * the instants where one phase hands over to the next. A test sets the times, calls an Init and a
 * Play, then Start; the RunTo times that follow count from that Start. The timeline tests repeat
 * at each rate in kFrameRates, so a phase that drifted with the frame length would miss its
 * boundary.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/effects/AlphaInAndOutEffect.h"
#include "game/ui/effects/AlphaWinkEffect.h"
#include "unit/game/ui/effects/EffectTestSupport.h"

namespace {

using effectstest::Label;
using effectstest::EffectRun;

game::AlphaInAndOutEffect& MakeTip(EffectRun& run) {
    engine::GameObject& tip = run.MakeObject("tips");
    auto& effect = tip.AddComponent<game::AlphaInAndOutEffect>();
    effect.move_in_time = 0.5;
    effect.delay_time = 1.0;
    // A third of a second is a whole number of frames at 30, 60 and 144 fps (10, 20 and 48), so
    // the fade ends on a frame and can be compared exactly.
    effect.move_out_time = 1.0 / 3;
    return effect;
}

TEST(AlphaInAndOutEffect, StartsTransparentWhenCreated) {
    EffectRun run(60);
    auto& effect = MakeTip(run);
    // MakeTip adds no alpha group itself, so the effect has to supply one on creation. The
    // assertion stops the test before a null group is dereferenced.
    ASSERT_NE(effect.group, nullptr);
    EXPECT_FLOAT_EQ(effect.group->Alpha(), 0.0f);
}

TEST(AlphaInAndOutEffect, FadesInHoldsFadesOutThenCallsBackOnce) {
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        auto& effect = MakeTip(run);
        int called = 0;
        effect.Init([&called] { ++called; });
        effect.Play();
        run.Start();
        EXPECT_FLOAT_EQ(effect.group->Alpha(), 0.0f) << Label(fps);
        run.RunTo(0.5);
        EXPECT_FLOAT_EQ(effect.group->Alpha(), 1.0f) << Label(fps);
        // The hold covers 0.5 to 1.5 s, so this is its last instant: the fade out is due but has
        // not lowered the alpha yet.
        run.RunTo(1.5);
        EXPECT_FLOAT_EQ(effect.group->Alpha(), 1.0f) << Label(fps) << ": held";
        EXPECT_EQ(called, 0) << Label(fps);
        run.RunTo(1.5 + 1.0 / 3);
        EXPECT_FLOAT_EQ(effect.group->Alpha(), 0.0f) << Label(fps);
        EXPECT_EQ(called, 1) << Label(fps);
        run.RunFor(2);
        EXPECT_EQ(called, 1) << Label(fps);
    }
}

TEST(AlphaInAndOutEffect, MoveOutStartsOpaqueWaitsThenFadesOut) {
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        auto& effect = MakeTip(run);
        int called = 0;
        // Creation leaves the alpha at 0, so InitMoveOut has to raise it to 1 before Play;
        // otherwise the tip would stay unseen while it waits. The run is then 1.0 s of waiting
        // plus 1/3 s of fading, with no fade in.
        effect.InitMoveOut([&called] { ++called; });
        EXPECT_FLOAT_EQ(effect.group->Alpha(), 1.0f) << Label(fps);
        effect.PlayMoveOut();
        run.Start();
        run.RunTo(1.0);
        EXPECT_FLOAT_EQ(effect.group->Alpha(), 1.0f) << Label(fps);
        run.RunTo(1.0 + 1.0 / 3);
        EXPECT_FLOAT_EQ(effect.group->Alpha(), 0.0f) << Label(fps);
        EXPECT_EQ(called, 1) << Label(fps);
    }
}

TEST(AlphaInAndOutEffect, ReplayDropsTheRunningFadeAndItsCallback) {
    EffectRun run(60);
    auto& effect = MakeTip(run);
    std::vector<int> calls;
    effect.Init([&calls] { calls.push_back(1); });
    effect.Play();
    run.Start();
    // At 1.0 s the first run is in its hold and its callback is still pending, due at 0.5 + 1.0 +
    // 1/3 = 1.83 s. Running on to 5 s would let it fire if the replay had left the old sequence
    // alive.
    run.RunTo(1.0);
    effect.Init([&calls] { calls.push_back(2); });
    effect.Play();
    run.Start();
    run.RunTo(5);
    EXPECT_EQ(calls, std::vector<int>{2});
}

TEST(AlphaInAndOutEffect, DiesWithItsObject) {
    EffectRun run(60);
    auto& effect = MakeTip(run);
    int called = 0;
    effect.Init([&called] { ++called; });
    effect.Play();
    run.Start();
    effect.Owner().Destroy();
    run.RunFor(5);
    EXPECT_EQ(called, 0);
    // A silent callback is not enough: the tween count must also drop to zero, or a tween could go
    // on writing to a destroyed object.
    EXPECT_EQ(run.Engine().TweenManager().Count(), 0u);
}

TEST(AlphaWinkEffect, AutoPlayBlinksBetweenItsAlphasForEver) {
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        engine::GameObject& light = run.MakeObject("light");
        // The object stays inactive while the component is added and filled in, so auto play sees
        // the final alphas and times when the object is first enabled.
        light.SetActive(false);
        auto& image = light.AddComponent<engine::ui::Image>();
        auto& effect = light.AddComponent<game::AlphaWinkEffect>();
        effect.bAutoPlay = true;
        effect.Init(0.9f, 0.2f);
        effect.beTime = 0.5;
        effect.ebTime = 1.0;
        light.SetActive(true);
        // Start runs in the first frame, before the tweens tick: the blink begins in that frame.
        run.Start();
        EXPECT_FLOAT_EQ(image.Alpha(), 0.9f) << Label(fps);
        for (int cycle = 0; cycle < 4; ++cycle) {
            // One blink takes 0.5 s down to 0.2 and 1.0 s back to 0.9, so a cycle lasts 1.5 s.
            // Cycle 1 reaches 0.2 at 2.0 s and 0.9 at 3.0 s.
            run.RunTo(cycle * 1.5 + 0.5);
            EXPECT_NEAR(image.Alpha(), 0.2f, 1e-5) << Label(fps) << " cycle " << cycle;
            run.RunTo(cycle * 1.5 + 1.5);
            EXPECT_NEAR(image.Alpha(), 0.9f, 1e-5) << Label(fps) << " cycle " << cycle;
        }
        EXPECT_TRUE(effect.IsSequencePlaying()) << Label(fps);
    }
}

TEST(AlphaWinkEffect, WithoutAutoPlayStaysStill) {
    EffectRun run(60);
    engine::GameObject& light = run.MakeObject("light");
    auto& image = light.AddComponent<engine::ui::Image>();
    light.AddComponent<game::AlphaWinkEffect>();
    run.RunFor(1);
    EXPECT_FLOAT_EQ(image.Alpha(), 1.0f);
}

}  // namespace
