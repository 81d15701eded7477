/*
 * Chains scale tweens into a bounce and checks that its targets, durations and end state do not
 * depend on the frame rate. BuildBounce notes each planned swing while it assembles the sequence,
 * and the callbacks note the scale actually reached while the engine runs frames. The callbacks
 * hold references to the object and the record, so both must outlive the running sequence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

// The damped bounce of a win effect, built the way the effect builds it: up to
// the peak, then ever smaller swings around 1 in ever shorter times, then 1.
struct Bounce {
    float beginScale = 1;
    float maxScale = 1.3f;
    // Scales both the distance from 1 and the duration of each following swing.
    float damp = 0.5f;
    double time = 0.4;
    // Upper limit on the swings before the final return to 1, which comes on top: 4 gives at most
    // five swings in all.
    int changes = 4;
    double playDelay = 0;
    double trailingPause = 0;
};

// Targets and durations are filled while the bounce is built, scales and completed only while it
// runs. Comparing scales with targets therefore also proves that each swing finished.
struct Recorded {
    std::vector<float> scales;      // at the end of every swing
    std::vector<float> targets;     // what every swing aims at
    std::vector<double> durations;  // of every swing
    bool completed = false;
};

std::shared_ptr<engine::Sequence> BuildBounce(engine::Tweens& tweens, engine::GameObject& object, const Bounce& b,
                                              Recorded& rec) {
    // The old bounce has to go before the scale is reset, or it would keep writing to the same
    // object.
    tweens.KillTarget(object);
    object.Local().localScale = {b.beginScale, b.beginScale, b.beginScale};
    auto seq = tweens.CreateSequence();
    auto swing = [&](float to, double seconds) {
        auto step = tweens.Scale(object, to, seconds);
        step->OnComplete([&rec, &object] { rec.scales.push_back(object.Local().localScale.x); });
        rec.durations.push_back(seconds);
        rec.targets.push_back(to);
        seq->Append(step);
    };
    double time = b.time;
    int count = b.changes;
    float s = b.maxScale;
    swing(s, time);
    --count;
    // The peak is always played; further swings stop once the scale is within 0.05 of 1 or the
    // count runs out.
    while (std::fabs(s - 1) > 0.05f && count > 0) {
        // Mirrors the scale around 1 and shrinks the distance: 1.3 gives 1 + 0.5 * (1 - 1.3) =
        // 0.85, then 1.075, then 0.9625.
        s = 1 + b.damp * (1 - s);
        time *= b.damp;
        swing(s, time);
        --count;
    }
    time *= b.damp;
    swing(1, time);
    if (b.playDelay > 0) {
        seq->SetDelay(b.playDelay);
    }
    if (b.trailingPause > 0) {
        seq->AppendInterval(b.trailingPause);
    }
    seq->SetTarget(object).OnComplete([&rec] { rec.completed = true; });
    return seq;
}

// Every swing ends exactly on its target, and the targets are the expected ones.
void ExpectScales(const Recorded& rec, const std::vector<float>& expected) {
    EXPECT_EQ(rec.scales, rec.targets);
    // Stops here on a size mismatch, so the loop cannot index past the end of the targets.
    ASSERT_EQ(rec.targets.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(rec.targets[i], expected[i], 1e-6f) << "swing " << i;
    }
}

TEST(DampedBounce, FourChangesSwingThroughTheHalvingScalesInHalvingTimes) {
    for (double fps : {30.0, 60.0, 144.0}) {
        engine::Engine engine({.simulated = true});
        engine::GameObject& symbol = engine.SceneRoot().CreateChild("symbol");
        Recorded rec;
        auto seq = BuildBounce(engine.TweenManager(), symbol, {.playDelay = 0.2, .trailingPause = 2}, rec);
        EXPECT_NEAR(seq->TotalDuration(), 0.2 + 0.4 + 0.2 + 0.1 + 0.05 + 0.025 + 2, 1e-12);
        // The delay and the swings end at 0.975 s, so 1.5 s falls inside the trailing pause, which
        // lasts until 2.975 s.
        engine.RunFrames(static_cast<int>(fps * 1.5), 1.0 / fps);
        ExpectScales(rec, {1.3f, 0.85f, 1.075f, 0.9625f, 1.0f});
        // Exact comparison works because halving a double loses no digits.
        EXPECT_EQ(rec.durations, (std::vector<double>{0.4, 0.2, 0.1, 0.05, 0.025}));
        EXPECT_FALSE(rec.completed) << "the trailing pause is still running";
        engine.RunFrames(static_cast<int>(fps * 1.6), 1.0 / fps);
        EXPECT_TRUE(rec.completed);
        EXPECT_EQ(symbol.Local().localScale, (engine::Vec3{1, 1, 1}));
    }
}

TEST(DampedBounce, TwoChangesStopAfterTheFirstSwingBack) {
    engine::Engine engine({.simulated = true});
    engine::GameObject& symbol = engine.SceneRoot().CreateChild("symbol");
    Recorded rec;
    // The count is 1 after the peak and 0 after 0.85, so the return to 1 follows at once. The
    // returned pointer is dropped, yet the bounce still completes.
    BuildBounce(engine.TweenManager(), symbol, {.beginScale = 0, .changes = 2}, rec);
    engine.RunFrames(60, 1.0 / 60);
    ExpectScales(rec, {1.3f, 0.85f, 1.0f});
    EXPECT_EQ(rec.durations, (std::vector<double>{0.4, 0.2, 0.1}));
    EXPECT_TRUE(rec.completed);
}

TEST(DampedBounce, PlayingAgainKillsTheRunningBounceFirst) {
    engine::Engine engine({.simulated = true});
    engine::GameObject& symbol = engine.SceneRoot().CreateChild("symbol");
    Recorded first;
    Recorded second;
    auto running = BuildBounce(engine.TweenManager(), symbol, {}, first);
    // Ten frames are about 0.17 s, well inside the first swing of 0.4 s, so the killed bounce must
    // have recorded no scale at all.
    engine.RunFrames(10, 1.0 / 60);
    BuildBounce(engine.TweenManager(), symbol, {}, second);
    EXPECT_FALSE(running->IsActive());
    engine.RunFrames(120, 1.0 / 60);
    EXPECT_TRUE(first.scales.empty());
    EXPECT_FALSE(first.completed);
    EXPECT_TRUE(second.completed);
}

}  // namespace
