/*
 * Drives tweens frame by frame and checks the values they write, the callbacks they fire and when
 * they stop being active. Tests built on Fixture tick a bare manager, while the clock, target and
 * hide-after-show tests run a simulated engine, so that time scale and object destruction take
 * part. A tween reads and writes its value through a getter and a setter. Its first tick puts it
 * at the start and uses up no time, which is why many frame counts are written as 1 + n: n frames
 * of 0.1 s then follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/tween/Tweens.h"

namespace {

using Events = std::vector<std::string>;

struct Fixture {
    engine::Tweens tweens;
    Events events;
    float value = 0;

    // The getter and setter capture `this`, so the fixture must stay in place while the tween
    // runs. No start is passed in: the tween reads it from `value`.
    std::shared_ptr<engine::ValueTween<float>> ValueTo(float end, double seconds) {
        return tweens.To<float>([this] { return value; }, [this](const float& v) { value = v; }, end, seconds);
    }
    void Run(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) {
            tweens.Tick(dt, dt);
        }
    }
};

TEST(TweenLoops, RestartLoopsStartEachLoopFromTheStartValue) {
    Fixture f;
    int steps = 0;
    auto tween = f.ValueTo(1, 1);
    tween->SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] { f.events.push_back("done"); });
    f.Run(1 + 25);  // start tick, then 2.5 s
    // 2.5 s covers two loops of 1 s and half of the third, which runs from 0 to 1 again and so
    // shows 0.5.
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(f.value, 0.5, 1e-5);
    // One more second passes the 3 s total. The last loop counts as a step as well, and the tween
    // then completes once and is auto-killed.
    f.Run(10);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(f.events, (Events{"done"}));
    EXPECT_FLOAT_EQ(f.value, 1);
    EXPECT_FALSE(tween->IsActive());
}

TEST(TweenLoops, YoyoLoopsComeBack) {
    Fixture f;
    auto tween = f.ValueTo(4, 1);
    tween->SetLoops(2, engine::LoopType::Yoyo);
    // 1.5 s is half way through the second loop, which runs from 4 back to 0. An even number of
    // yoyo loops therefore finishes on the start value, not on 4.
    f.Run(1 + 15);
    EXPECT_NEAR(f.value, 2, 1e-5);
    f.Run(10);
    EXPECT_FLOAT_EQ(f.value, 0);
    EXPECT_EQ(tween->CompletedLoops(), 2);
}

TEST(TweenLoops, EndlessLoopsPlayUntilKilledAndCompletingEndsTheCurrentLoop) {
    Fixture f;
    int completed = 0;
    auto tween = f.ValueTo(1, 1);
    tween->SetLoops(-1, engine::LoopType::Yoyo).OnComplete([&] { ++completed; });
    EXPECT_TRUE(std::isinf(tween->TotalDuration()));
    // 100 s are loops 0 to 99. The next 1.5 s finish loop 100 and stop in the middle of loop 101,
    // which is odd and so runs from 1 back to 0.
    f.Run(1 + 1000);
    EXPECT_TRUE(tween->IsPlaying());
    f.Run(15);  // loop 101 (a backward one) is half way
    EXPECT_NEAR(f.value, 0.5, 1e-4);
    // An endless tween has no last loop to jump to, so a completing kill finishes the one in
    // progress and fires OnComplete once.
    tween->Kill(true);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(f.value, 0) << "the backward loop ends on the start value";
    EXPECT_FALSE(tween->IsActive());
    f.Run(5);
    EXPECT_FLOAT_EQ(f.value, 0);
}

TEST(TweenKill, WithoutCompletingLeavesTheValueAndSkipsCallbacks) {
    Fixture f;
    int completed = 0;
    auto tween = f.ValueTo(10, 1);
    tween->OnComplete([&] { ++completed; });
    // 0.3 s of a 1 s move to 10 gives 3. The 20 frames after the kill would finish the move if the
    // tween were still ticking.
    f.Run(1 + 3);
    tween->Kill();
    f.Run(20);
    EXPECT_NEAR(f.value, 3, 1e-4);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(f.tweens.Count(), 0u);
}

TEST(TweenKill, CompletingASequenceRunsTheRestInOrder) {
    Fixture f;
    auto seq = f.tweens.CreateSequence();
    seq->Append(f.ValueTo(5, 1));
    seq->AppendCallback([&] { f.events.push_back("middle at " + std::to_string(static_cast<int>(f.value))); });
    seq->Append(f.ValueTo(7, 1));
    seq->OnComplete([&] { f.events.push_back("end at " + std::to_string(static_cast<int>(f.value))); });
    // Stops half way through the first step, so the kill must finish that step, run the callback
    // and then finish the second. The callback sees 5 because it runs between the two.
    f.Run(1 + 5);
    seq->Kill(true);
    EXPECT_EQ(f.events, (Events{"middle at 5", "end at 7"}));
    EXPECT_FLOAT_EQ(f.value, 7);
}

TEST(TweenKill, ByIdStringIntOrAddressAndByTarget) {
    Fixture f;
    engine::GameObject object("panel");
    engine::GameObject other("other");
    int group = 0;
    // An id may be a string, an int or an address. The counts below add up to the six tweens made
    // here: three killed by id, two by target and the survivor by KillAll.
    f.ValueTo(1, 1)->SetId("content");
    f.ValueTo(1, 1)->SetId(7);
    f.ValueTo(1, 1)->SetId(&group);
    f.tweens.MoveLocalX(object, 5, 1);
    f.tweens.Scale(object, 2.0f, 1);
    auto survivor = f.tweens.Scale(other, 2.0f, 1);
    f.Run(2);
    EXPECT_TRUE(f.tweens.IsPlaying("content"));
    EXPECT_EQ(f.tweens.Kill("content"), 1);
    EXPECT_FALSE(f.tweens.IsPlaying("content"));
    EXPECT_EQ(f.tweens.Kill(7), 1);
    EXPECT_EQ(f.tweens.Kill(&group), 1);
    EXPECT_EQ(f.tweens.Kill("nothing"), 0);
    EXPECT_TRUE(f.tweens.IsTweening(object));
    // The move and the scale have `object` as their target without a SetTarget call. Passing true
    // makes them jump to their end values before they go.
    EXPECT_EQ(f.tweens.KillTarget(object, true), 2);
    EXPECT_FLOAT_EQ(object.Local().localPosition.x, 5);
    EXPECT_FLOAT_EQ(object.Local().localScale.y, 2);
    EXPECT_FALSE(f.tweens.IsTweening(object));
    EXPECT_TRUE(survivor->IsPlaying());
    EXPECT_EQ(f.tweens.KillAll(), 1);
}

TEST(TweenKill, ACallbackMayKillItsOwnSequence) {
    Fixture f;
    auto seq = f.tweens.CreateSequence();
    // The callback sits at time zero and kills the sequence while it is being ticked, so Kill must
    // work in the middle of a tick. If the next step still ran, `value` would reach 1.
    seq->AppendCallback([&] { f.tweens.KillAll(); });
    seq->Append(f.ValueTo(1, 1));
    f.Run(20);
    EXPECT_FLOAT_EQ(f.value, 0);
    EXPECT_FALSE(seq->IsActive());
}

TEST(TweenPlayback, BackwardsReturnsToTheStartAndCanPlayAgain) {
    Fixture f;
    f.value = 2;
    int rewound = 0;
    int completed = 0;
    auto tween = f.ValueTo(10, 1);
    // With auto-kill on, the tween would become inactive at its end. It is off here so that the
    // same tween can be reversed and then played again.
    tween->SetAutoKill(false).OnComplete([&] { ++completed; }).OnRewind([&] { ++rewound; });
    f.Run(1 + 12);
    EXPECT_FLOAT_EQ(f.value, 10);
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_TRUE(tween->IsActive()) << "auto-kill off keeps it";
    tween->PlayBackwards();
    EXPECT_TRUE(tween->IsPlaying());
    // Turning round costs no start tick: 0.5 s back from the end gives 2 + 8 * 0.5 = 6.
    f.Run(5);
    EXPECT_NEAR(f.value, 6, 1e-4);
    f.Run(6);
    EXPECT_FLOAT_EQ(f.value, 2);
    EXPECT_EQ(rewound, 1);
    EXPECT_FALSE(tween->IsPlaying());
    tween->PlayForward();
    f.Run(11);
    EXPECT_FLOAT_EQ(f.value, 10);
    EXPECT_EQ(completed, 2);
}

TEST(TweenPlayback, ASequencePlayedBackwardsUndoesItsStepsInReverseOrder) {
    Fixture f;
    float other = 0;
    auto seq = f.tweens.CreateSequence();
    seq->Append(f.ValueTo(1, 1)->OnRewind([&] { f.events.push_back("first back"); }));
    seq->Append(f.tweens.To<float>([&] { return other; }, [&](const float& v) { other = v; }, 1, 1));
    seq->SetAutoKill(false).OnRewind([&] { f.events.push_back("sequence back"); });
    f.Run(1 + 20);
    EXPECT_FLOAT_EQ(f.value, 1);
    EXPECT_FLOAT_EQ(other, 1);
    seq->PlayBackwards();
    // The sequence goes back from 2 s to 1.5 s, which is inside the second step. Ten more frames
    // bring it to 0.5 s, inside the first.
    f.Run(5);
    EXPECT_FLOAT_EQ(f.value, 1) << "the second step is undone first";
    EXPECT_NEAR(other, 0.5, 1e-5);
    f.Run(10);
    EXPECT_NEAR(f.value, 0.5, 1e-5);
    EXPECT_FLOAT_EQ(other, 0);
    f.Run(10);
    EXPECT_FLOAT_EQ(f.value, 0);
    EXPECT_EQ(f.events, (Events{"sequence back"})) << "only the outermost tween reports its rewind";
    EXPECT_FALSE(seq->IsPlaying());
}

TEST(TweenPlayback, RestartPausePlayAndIsPlayingDuringTheDelay) {
    Fixture f;
    auto tween = f.ValueTo(10, 1);
    tween->SetDelay(0.5).SetId("wink");
    EXPECT_TRUE(f.tweens.IsPlaying("wink")) << "playing from the moment it is made";
    // 1 s less the 0.5 s delay leaves 0.5 s of movement, half of the way to 10.
    f.Run(1 + 10);
    EXPECT_NEAR(f.value, 5, 1e-4);
    tween->Pause();
    EXPECT_FALSE(f.tweens.IsPlaying("wink"));
    f.Run(10);
    EXPECT_NEAR(f.value, 5, 1e-4);
    // Restart also ends the pause. The start value is remembered from the first run: 0 shows once
    // the delay is over, although `value` held 5 at the time of this call.
    tween->Restart();
    EXPECT_FLOAT_EQ(f.value, 5) << "the delay runs again before the start value shows";
    f.Run(5);
    EXPECT_FLOAT_EQ(f.value, 0);
    f.Run(10);
    EXPECT_FLOAT_EQ(f.value, 10);
    EXPECT_FALSE(tween->IsActive());
}

TEST(TweenPlayback, OnUpdateRunsForEveryChangeAndNotWhilePaused) {
    Fixture f;
    std::vector<float> seen;
    auto tween = f.ValueTo(1, 0.5);
    tween->OnUpdate([&] { seen.push_back(f.value); });
    // Reports 0, 0.2 and 0.4 before the pause, then 0.6, 0.8 and 1 after it. Frames past the end
    // add nothing.
    f.Run(1 + 2);
    tween->Pause();
    f.Run(3);
    tween->Play();
    f.Run(10);
    ASSERT_EQ(seen.size(), 6u) << "the start, then five frames of 0.1 s";
    EXPECT_FLOAT_EQ(seen.front(), 0);
    EXPECT_FLOAT_EQ(seen[2], 0.4f);
    EXPECT_FLOAT_EQ(seen.back(), 1);
}

TEST(TweenPlayback, BackwardsOnAFreshTweenStopsAtOnce) {
    Fixture f;
    auto tween = f.ValueTo(10, 1);
    // A fresh tween already stands at time zero, so there is nothing to undo and it stops without
    // moving the value.
    tween->SetAutoKill(false).PlayBackwards();
    f.Run(5);
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_FLOAT_EQ(f.value, 0);
}

TEST(TweenPlayback, DelayHoldsTheStartAndRelativeMovesAddToIt) {
    Fixture f;
    engine::GameObject object("coin");
    object.Local().localPosition = {100, 0, 0};
    auto tween = f.tweens.MoveLocalBy(object, {0, 50, 0}, 1);
    tween->SetDelay(0.5);
    f.Run(1 + 3);
    object.Local().localPosition.x = 40;  // moved before the tween begins: the start is read then
    f.Run(20);
    // The end is the start read after the delay, {40, 0, 0}, plus {0, 50, 0}. A start read at
    // creation would give x = 100.
    EXPECT_EQ(object.Local().localPosition, (engine::Vec3{40, 50, 0}));
    EXPECT_EQ(tween->EndValue(), (engine::Vec3{40, 50, 0}));
}

TEST(TweenClock, RealTimeTweensRunAtTimeScaleZeroGameTimeTweensWait) {
    engine::Engine engine({.simulated = true});
    auto& tweens = engine.TweenManager();
    engine::GameObject& object = engine.SceneRoot().CreateChild("dialog");
    float alpha = 0;
    // Left on the default time kind, which is game time: at time scale 0 it stands still but still
    // counts as playing.
    auto game = tweens.MoveLocalX(object, 1, 0.3);
    auto real = tweens.To<float>([&] { return alpha; }, [&](const float& v) { alpha = v; }, 1, 0.3);
    real->SetTimeKind(engine::TimeKind::Real);
    engine.Clock().SetTimeScale(0);
    engine.RunFrames(60, 1.0 / 60);
    EXPECT_FLOAT_EQ(alpha, 1);
    EXPECT_FALSE(real->IsActive());
    EXPECT_FLOAT_EQ(object.Local().localPosition.x, 0);
    EXPECT_TRUE(game->IsPlaying());
    engine.Clock().SetTimeScale(1);
    engine.RunFrames(30, 1.0 / 60);
    EXPECT_FLOAT_EQ(object.Local().localPosition.x, 1);
}

TEST(TweenTarget, ATweenDiesWithItsTargetWithoutTouchingIt) {
    engine::Engine engine({.simulated = true});
    auto& tweens = engine.TweenManager();
    engine::GameObject& object = engine.SceneRoot().CreateChild("coin");
    int writes = 0;
    int completed = 0;
    // The lambdas hold a bare pointer that dangles once the object is gone. To receives nothing
    // but these lambdas, so SetTarget is what ties the tween to the object's life.
    engine::GameObject* raw = &object;
    auto tween = tweens.To<float>([raw] { return raw->Local().localPosition.x; },
                                  [raw, &writes](const float& v) {
                                      ++writes;
                                      raw->Local().localPosition.x = v;
                                  },
                                  1, 1);
    tween->SetTarget(object).OnComplete([&] { ++completed; });
    auto seq = tweens.CreateSequence();
    seq->Append(tweens.Scale(object, 2.0f, 1)).SetTarget(object);
    engine.RunFrames(10, 0.05);
    object.Destroy();
    engine.RunFrames(1, 0.05);  // the object leaves the tree at the end of this frame
    int writesAtDeath = writes;
    engine.RunFrames(60, 0.05);
    EXPECT_EQ(writes, writesAtDeath);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST(TweenTarget, AStepWhoseTargetDiesIsSkippedByItsSequence) {
    engine::Engine engine({.simulated = true});
    auto& tweens = engine.TweenManager();
    engine::GameObject& doomed = engine.SceneRoot().CreateChild("doomed");
    engine::GameObject& kept = engine.SceneRoot().CreateChild("kept");
    bool done = false;
    auto seq = tweens.CreateSequence();
    seq->Append(tweens.MoveLocalX(doomed, 5, 0.5));
    seq->Append(tweens.MoveLocalX(kept, 5, 0.5));
    seq->OnComplete([&] { done = true; });
    // The first step is 0.1 s into its 0.5 s when its target goes. The sequence has no target of
    // its own, so it lives on and reaches the second step.
    engine.RunFrames(2, 0.05);
    doomed.Destroy();
    engine.RunFrames(40, 0.05);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(kept.Local().localPosition.x, 5);
}

}  // namespace

namespace {

// A pop-up shows (scale up, fade in) and is told to hide in the same frame or a
// little later: the hide kills the show tweens first, so its values win.
TEST(TweenKill, AHideRightAfterAShowEndsOnTheHideValues) {
    // With 0, the show tweens are killed before they have ticked at all. With 1 and 5 they are
    // already running, so the hide takes over part way through.
    for (int framesBetween : {0, 1, 5}) {
        engine::Engine engine({.simulated = true});
        auto& tweens = engine.TweenManager();
        engine::GameObject& dialog = engine.SceneRoot().CreateChild("dialog");
        float contentAlpha = 0;
        auto alphaTo = [&](float end, double seconds) {
            return tweens.To<float>([&] { return contentAlpha; }, [&](const float& v) { contentAlpha = v; }, end,
                                    seconds);
        };
        dialog.Local().localScale = {0.85f, 0.85f, 0.85f};
        tweens.KillTarget(dialog);
        tweens.Scale(dialog, 1.0f, 0.35)->SetEase(engine::Ease::OutBack).SetTimeKind(engine::TimeKind::Real);
        // The alpha is a plain float and not part of the dialog, so KillTarget does not reach its
        // tween. The float's address serves as the id instead, and both alpha tweens must set it.
        tweens.Kill(&contentAlpha);
        alphaTo(1, 0.3)->SetId(&contentAlpha).SetTimeKind(engine::TimeKind::Real);
        engine.RunFrames(framesBetween, 1.0 / 60);

        tweens.KillTarget(dialog);
        tweens.Scale(dialog, 0.85f, 0.35)->SetEase(engine::Ease::InBack).SetTimeKind(engine::TimeKind::Real);
        tweens.Kill(&contentAlpha);
        alphaTo(0, 0.3)->SetId(&contentAlpha);
        engine.RunFrames(60, 1.0 / 60);
        // Compared exactly, so a finished tween must land on its end value itself, with no
        // rounding error or ease overshoot left.
        EXPECT_EQ(dialog.Local().localScale, (engine::Vec3{0.85f, 0.85f, 0.85f})) << framesBetween;
        EXPECT_EQ(contentAlpha, 0.0f) << framesBetween;
        EXPECT_EQ(tweens.Count(), 0u);
    }
}

}  // namespace
