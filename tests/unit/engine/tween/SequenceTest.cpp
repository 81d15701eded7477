/*
 * Drives sequences directly through the tween manager's Tick, without an engine, and checks when
 * steps, callbacks and loops take effect. Each test builds a timeline from the fixture's float
 * tweens, runs it to a chosen moment, and compares the floats and the event list with what the
 * timeline predicts. Repeated Run calls continue the same timeline, so the times in a test add up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"

namespace {

using Events = std::vector<std::string>;

// A float the tweens write to, and the list of what happened in order.
struct Fixture {
    engine::Tweens tweens;
    Events events;
    float a = 0;
    float b = 0;
    float d = 0;

    std::shared_ptr<engine::ValueTween<float>> FloatTo(float& value, float end, double seconds, std::string name) {
        // The tween reads and writes the float through a captured reference, so the float must
        // outlive the tween. The fixture's members meet this.
        auto tween = tweens.To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, end,
                                      seconds);
        tween->OnComplete([this, name] { events.push_back(name); });
        return tween;
    }
    void Run(double seconds, double dt) {
        // Adds no time, so calling Run again does not shift the timeline.
        tweens.Tick(0, 0);  // the start tick
        // The small margin stops rounding in t from causing one tick too many.
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            tweens.Tick(dt, dt);
        }
    }
};

TEST(Sequence, AppendJoinInsertIntervalAndCallbacksRunInTimelineOrder) {
    Fixture f;
    auto seq = f.tweens.CreateSequence();
    // The timeline is a at 0..0.5 with b beside it at 0..0.25, a pause to 0.75, the callback
    // there, and d at 0.75..1.25. The shorter joined step adds nothing to the duration.
    seq->Append(f.FloatTo(f.a, 1, 0.5, "a"));
    seq->Join(f.FloatTo(f.b, 2, 0.25, "b"));
    seq->AppendInterval(0.25);
    seq->AppendCallback([&] { f.events.push_back("callback"); });
    // The time is absolute within the sequence, so this runs first although it is added late.
    seq->InsertCallback(0.1, [&] { f.events.push_back("inserted"); });
    seq->Append(f.FloatTo(f.d, 3, 0.5, "d"));
    seq->OnComplete([&] { f.events.push_back("sequence"); });

    EXPECT_DOUBLE_EQ(seq->Duration(), 1.25);
    f.Run(0.6, 0.01);
    EXPECT_EQ(f.events, (Events{"inserted", "b", "a"}));
    EXPECT_FLOAT_EQ(f.a, 1);
    EXPECT_FLOAT_EQ(f.b, 2);
    EXPECT_FLOAT_EQ(f.d, 0) << "d has not begun";
    f.Run(1.0, 0.01);
    EXPECT_EQ(f.events, (Events{"inserted", "b", "a", "callback", "d", "sequence"}));
    EXPECT_FLOAT_EQ(f.d, 3);
    EXPECT_EQ(f.tweens.Count(), 0u) << "a finished sequence is killed";
}

TEST(Sequence, OneLongFrameLandsEveryStepOnItsEndInOrder) {
    Fixture f;
    std::vector<float> seenAtCallback;
    auto seq = f.tweens.CreateSequence();
    seq->Append(f.FloatTo(f.a, 1, 0.3, "a"));
    // Records both floats at the moment of the call: a must be finished and d untouched, even
    // though one tick covers the whole sequence.
    seq->AppendCallback([&] { seenAtCallback = {f.a, f.d}; });
    seq->Append(f.FloatTo(f.d, 5, 0.3, "d"));
    seq->Append(f.FloatTo(f.a, -1, 0.3, "a back"));
    f.tweens.Tick(0, 0);
    // One tick of 100 s passes the entire 0.9 s timeline.
    f.tweens.Tick(100, 100);
    EXPECT_EQ(f.events, (Events{"a", "d", "a back"}));
    EXPECT_EQ(seenAtCallback, (std::vector<float>{1, 0}));
    EXPECT_EQ(f.a, -1.0f);
    EXPECT_EQ(f.d, 5.0f);
}

TEST(Sequence, StepsStartFromWhereThePreviousStepLeftTheValue) {
    Fixture f;
    f.a = 10;
    auto seq = f.tweens.CreateSequence();
    auto first = f.FloatTo(f.a, 20, 1, "first");
    auto second = f.FloatTo(f.a, 0, 1, "second");
    seq->Append(first).Append(second);
    // At 1.5 s the second step is half way from 20 to 0. Had it taken its start value at creation,
    // it would have begun from 10 and shown 5.
    f.Run(1.5, 0.1);
    EXPECT_FLOAT_EQ(first->StartValue(), 10);
    EXPECT_FLOAT_EQ(second->StartValue(), 20);
    EXPECT_NEAR(f.a, 10, 1e-4);
}

TEST(Sequence, RefusesStepsThatAlreadyPlayedOrBelongElsewhere) {
    Fixture f;
    auto played = f.FloatTo(f.a, 1, 1, "played");
    // This tick starts the tween on its own, after which a sequence no longer takes it.
    f.tweens.Tick(0, 0);
    auto seq = f.tweens.CreateSequence();
    seq->Append(played);
    EXPECT_EQ(seq->StepCount(), 0u);
    auto shared = f.FloatTo(f.b, 1, 1, "shared");
    auto other = f.tweens.CreateSequence();
    other->Append(shared);
    // The tween already belongs to the other sequence, so this append is ignored, as is the null
    // one after it.
    seq->Append(shared);
    seq->Append(nullptr);
    EXPECT_EQ(seq->StepCount(), 0u);
    EXPECT_EQ(other->StepCount(), 1u);
}

TEST(Sequence, RestartLoopsReplayStepsAndCallbacks) {
    Fixture f;
    int calls = 0;
    auto seq = f.tweens.CreateSequence();
    seq->Append(f.FloatTo(f.a, 1, 0.5, "a"));
    seq->AppendCallback([&] { ++calls; });
    seq->SetLoops(3);
    seq->OnStepComplete([&] { f.events.push_back("loop"); });
    // Two loops of 0.5 s are complete and the third is half done. The callback sits at the end of
    // a loop, so it has run twice.
    f.Run(1.25, 0.05);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(f.a, 0.5, 1e-5) << "the third loop started again from 0";
    f.Run(1.0, 0.05);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(f.events, (Events{"a", "loop", "a", "loop", "a", "loop"}));
    EXPECT_FLOAT_EQ(f.a, 1);
}

TEST(Sequence, YoyoLoopsPlayStepsBackAndRunCallbacksOnlyForwards) {
    Fixture f;
    int calls = 0;
    auto seq = f.tweens.CreateSequence();
    seq->AppendCallback([&] { ++calls; });
    seq->Append(f.FloatTo(f.a, 1, 0.5, "a"));
    seq->Append(f.FloatTo(f.b, 1, 0.5, "b"));
    seq->SetLoops(3, engine::LoopType::Yoyo);
    // One pass lasts 1 s, so 1.5 s is the middle of the way back.
    f.Run(1.5, 0.01);
    EXPECT_NEAR(f.a, 1, 1e-4) << "half way back: b is undone, a not yet";
    EXPECT_NEAR(f.b, 0, 1e-4);
    f.Run(1.6, 0.01);
    EXPECT_FLOAT_EQ(f.a, 1);
    EXPECT_FLOAT_EQ(f.b, 1);
    EXPECT_EQ(calls, 2) << "first and third loops pass the callback forwards";
}

TEST(Sequence, PlayingARestartLoopBackwardsRetracesItWithoutCallbacks) {
    Fixture f;
    int calls = 0;
    auto seq = f.tweens.CreateSequence();
    seq->Append(f.FloatTo(f.a, 1, 0.5, "a"));
    seq->AppendCallback([&] { ++calls; });
    seq->Append(f.FloatTo(f.b, 1, 0.5, "b"));
    // Without auto-kill off, the finished sequence would be removed and could not be played
    // backwards.
    seq->SetLoops(2).SetAutoKill(false);
    f.Run(2.5, 0.05);
    EXPECT_EQ(calls, 2);
    seq->PlayBackwards();
    // From the end at 2 s, 1.25 s back leads to 0.75 s: a is complete and b is half way.
    f.Run(1.25, 0.05);  // back into the first loop, a quarter before its end
    EXPECT_FLOAT_EQ(f.a, 1);
    EXPECT_NEAR(f.b, 0.5, 1e-4) << "the first loop's end is shown again, then undone";
    // Only 0.75 s remain, so playback reaches the start and stops there.
    f.Run(1.0, 0.05);
    EXPECT_FLOAT_EQ(f.a, 0);
    EXPECT_FLOAT_EQ(f.b, 0);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(seq->IsPlaying());
}

TEST(Sequence, NestedSequencesAndDelaysKeepTheirPlace) {
    Fixture f;
    auto inner = f.tweens.CreateSequence();
    inner->AppendCallback([&] { f.events.push_back("inner start"); });
    inner->Append(f.FloatTo(f.b, 1, 0.2, "b"));
    inner->SetDelay(0.3);
    auto outer = f.tweens.CreateSequence();
    outer->Append(f.FloatTo(f.a, 1, 0.2, "a"));
    outer->Append(inner);
    outer->Append(f.FloatTo(f.d, 1, 0.2, "d"));
    // The inner delay counts towards the outer length: 0.2 + 0.3 + 0.2 + 0.2 = 0.9.
    EXPECT_DOUBLE_EQ(outer->Duration(), 0.9);
    f.Run(0.45, 0.05);
    EXPECT_EQ(f.events, (Events{"a"})) << "the inner delay runs 0.2 .. 0.5";
    // At 0.95 s in total, b has run from 0.5 to 0.7 and d from 0.7 to 0.9.
    f.Run(0.5, 0.05);
    EXPECT_EQ(f.events, (Events{"a", "inner start", "b", "d"}));
}

}  // namespace
