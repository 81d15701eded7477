/*
 * Plays the same set of overlapping tweens with different frame lengths and demands identical
 * events, values and end states. RunScenario builds a fresh engine for each run, logs through
 * callbacks and returns an Outcome that the tests compare exactly. The last test mixes game time
 * and real time, to show that events run in the order they fall due even when one frame covers
 * them all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

using engine::Vec3;

// What a run produced: every event in order, the events of each tween in
// order, the values seen when some callbacks ran, and the end values.
struct Outcome {
    std::vector<std::string> order;
    // Keeps the order within one tween apart from how the tweens interleave, so a mismatch shows
    // which of the two went wrong.
    std::map<std::string, std::vector<std::string>> byTween;
    // Filled inside callbacks: first the card's scale, then the coin's position once in each loop.
    std::vector<Vec3> seen;
    std::vector<Vec3> end;
};

// A card flip, a coin flight in two loops, a pulsing button and a real-time call,
// played for `seconds` in frames of dt.
Outcome RunScenario(double seconds, double dt) {
    engine::Engine engine({.simulated = true});
    auto& tweens = engine.TweenManager();
    auto& scene = engine.SceneRoot();
    engine::GameObject& card = scene.CreateChild("card");
    engine::GameObject& coin = scene.CreateChild("coin");
    engine::GameObject& button = scene.CreateChild("button");
    Outcome out;
    // Builds a callback and does not run it, which is why the lambdas below call the result with a
    // second pair of brackets. The strings are copied in because the parameters are gone once log
    // returns.
    auto log = [&out](std::string tween, std::string what) {
        return [&out, tween, what] {
            out.order.push_back(what);
            out.byTween[tween].push_back(what);
        };
    };

    auto flip = tweens.CreateSequence();
    flip->Append(tweens.Scale(card, Vec3{0, 1, 1}, 0.25)->SetEase(engine::Ease::InQuad));
    flip->AppendCallback([&out, &card, log] {
        out.seen.push_back(card.Local().localScale);
        log("flip", "face")();
    });
    flip->Append(tweens.Scale(card, Vec3{1, 1, 1}, 0.25)->SetEase(engine::Ease::OutQuad));
    flip->SetTarget(card).OnComplete(log("flip", "flip done"));

    auto flight = tweens.CreateSequence();
    flight->Append(tweens.MoveLocal(coin, {300, 200, 0}, 0.4)->SetEase(engine::Ease::OutBack));
    // Join starts the turn together with the move before it. The turn is shorter, so the step
    // still ends at 0.4 s.
    flight->Join(tweens.RotateZ(coin, 90, 0.2));
    // The coin lands at 0.4 + 0.15 = 0.55 s, and with the drop of 0.3 s one loop takes 0.85 s.
    flight->AppendInterval(0.15);
    flight->AppendCallback([&out, &coin, log] {
        out.seen.push_back(coin.Local().localPosition);
        log("coin", "landed")();
    });
    // This move is relative: from y 200 it ends at 150, the end value the tests expect.
    flight->Append(tweens.MoveLocalBy(coin, {0, -50, 0}, 0.3)->SetEase(engine::Ease::InOutSine).OnComplete(
        log("coin", "dropped")));
    flight->SetLoops(2).SetTarget(coin).OnStepComplete(log("coin", "coin loop")).OnComplete(log("coin", "coin done"));

    // With four yoyo loops the button ends where it began, at scale 1, after 0.8 s.
    tweens.Scale(button, 1.2f, 0.2)
        ->SetEase(engine::Ease::OutElastic)
        .SetLoops(4, engine::LoopType::Yoyo)
        .OnStepComplete(log("pulse", "pulse"))
        .OnComplete(log("pulse", "pulse done"));

    // Due between the pulses at 0.6 and 0.8 s, so its place in the order is unambiguous.
    tweens.DelayedCall(0.65, log("timer", "timer"), engine::TimeKind::Real);

    // Rounds up, so that the frames cover the whole time.
    auto frames = static_cast<int>(std::ceil(seconds / dt));
    engine.RunFrames(frames, dt);
    out.end = {card.Local().localScale, coin.Local().localPosition, Vec3{0, 0, coin.Local().localRotationZ},
               button.Local().localScale};
    // By now each tween has finished and has been removed from the manager.
    EXPECT_EQ(tweens.Count(), 0u);
    return out;
}

// The due times are 0.2, 0.25, 0.4, 0.5, 0.55, 0.6, 0.65 and 0.8 s, then 0.85 s for the first
// drop, 1.4 s for the second landing and 1.7 s for the end. Where times are equal, a step's own
// event comes before the loop's, and the loop's before the completion.
const std::vector<std::string> kExpectedOrder{
    "pulse",   "face",  "pulse",   "flip done", "landed",    "pulse",  "timer",     "pulse",
    "pulse done", "dropped", "coin loop", "landed", "dropped", "coin loop", "coin done",
};

TEST(FrameRate, EndValuesAndCompletionOrderAreTheSameAt30And60And144Fps) {
    for (double fps : {30.0, 60.0, 144.0}) {
        Outcome out = RunScenario(3.0, 1.0 / fps);
        EXPECT_EQ(out.order, kExpectedOrder) << "at " << fps << " fps";
        ASSERT_EQ(out.seen.size(), 3u) << "at " << fps << " fps";
        EXPECT_EQ(out.seen[0], (Vec3{0, 1, 1})) << "the card is edge-on at the face callback";
        EXPECT_EQ(out.seen[1], (Vec3{300, 200, 0})) << "the coin sits on its target when it lands";
        EXPECT_EQ(out.seen[2], (Vec3{300, 200, 0}));
        EXPECT_EQ(out.end, (std::vector<Vec3>{{1, 1, 1}, {300, 150, 0}, {0, 0, 90}, {1, 1, 1}}))
            << "at " << fps << " fps";
    }
}

TEST(FrameRate, OneHugeFrameGivesTheSameResultsInTheSameOrder) {
    Outcome reference = RunScenario(3.0, 1.0 / 60);
    Outcome huge = RunScenario(2 * 3.0, 3.0);  // the start frame, then one frame of 3 s
    EXPECT_EQ(huge.order, kExpectedOrder);
    EXPECT_EQ(huge.byTween, reference.byTween);
    EXPECT_EQ(huge.seen, reference.seen);
    EXPECT_EQ(huge.end, reference.end);
}

}  // namespace

namespace {

TEST(FrameRate, EventsOfDifferentClocksKeepTheirOrderInALongFrame) {
    // The long frame of 2 s contains all four calls at once; the short frames separate them.
    for (double dt : {1.0 / 60, 2.0}) {
        engine::Engine engine({.simulated = true});
        auto& tweens = engine.TweenManager();
        std::vector<std::string> order;
        // At time scale 0.5 the game-time call at 0.4 s comes at 0.8 s of real time.
        tweens.DelayedCall(0.4, [&] { order.push_back("game 0.4"); });
        // The calls are created out of their due order, so creation order alone cannot pass the
        // test.
        tweens.DelayedCall(0.9, [&] { order.push_back("real 0.9"); }, engine::TimeKind::Real);
        tweens.DelayedCall(0.3, [&] { order.push_back("real 0.3"); }, engine::TimeKind::Real);
        tweens.DelayedCall(0.5, [&] { order.push_back("game 0.5"); });
        // Slows only the game-time calls, moving 0.5 to 1.0 s of real time, just after the real
        // call at 0.9.
        engine.Clock().SetTimeScale(0.5);
        engine.RunFrames(static_cast<int>(std::ceil(2.0 / dt)) + 1, dt);
        EXPECT_EQ(order, (std::vector<std::string>{"real 0.3", "game 0.4", "real 0.9", "game 0.5"})) << "dt " << dt;
    }
}

}  // namespace
