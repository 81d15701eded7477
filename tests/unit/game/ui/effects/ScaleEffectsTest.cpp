/*
 * Checks two scale effects: a bounce that swings around 1 with shrinking size and time, and a
 * pulse that repeats between two scales. The bounce is set up by Init, started by Play and sampled
 * at the end of each swing, with an optional delay before it and a pause before its completion
 * callback. The pulse starts on enabling or by Play and runs until it is stopped or disabled. As
 * elsewhere in these tests, Start follows Play, and the RunTo times count from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/effects/ScaleCycleEffect.h"
#include "game/ui/effects/ScaleDampEffect.h"
#include "unit/game/ui/effects/EffectTestSupport.h"

namespace {

using effectstest::Label;
using effectstest::EffectRun;

// Reads x only, so a difference between the axes would not be noticed.
float ScaleOf(engine::GameObject& object) { return object.Local().localScale.x; }

// One bounce setting with its expected peaks. The closing swing back to 1 is left out of scales,
// because the test checks it separately after the loop.
struct BounceCase {
    std::string name;
    int changes;
    std::vector<float> scales;  // reached at the end of each swing
};

// scaleTime 8/3 s: every swing ends on a frame at 30, 60 and 144 fps.
constexpr double kSwingTime = 8.0 / 3.0;

class ScaleDampTimeline : public ::testing::TestWithParam<BounceCase> {};

TEST_P(ScaleDampTimeline, ReachesEachSwingAtItsBoundaryWithHalvingTimes) {
    const BounceCase& c = GetParam();
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        engine::GameObject& symbol = run.MakeObject("symbol");
        auto& effect = symbol.AddComponent<game::ScaleDampEffect>();
        // The first swing goes from 1.0 to 1.3, an offset of 0.3 from 1. Each later offset changes
        // sign and is halved: -0.15, 0.075, -0.0375, which gives 0.85, 1.075 and 0.9625.
        effect.Init(1.0f, 1.3f, 0.5f);
        effect.scaleTime = kSwingTime;
        effect.scaleChangeCount = c.changes;
        effect.Play();
        run.Start();
        EXPECT_FLOAT_EQ(ScaleOf(symbol), 1.0f) << Label(fps);
        double boundary = 0;
        double swing = kSwingTime;
        for (std::size_t i = 0; i < c.scales.size(); ++i) {
            // Boundaries add up because each swing starts where the last one ended. With two
            // changes they fall at 8/3 s and 4 s, and the closing swing ends at 4 + 2/3 s.
            boundary += swing;
            run.RunTo(boundary);
            EXPECT_NEAR(ScaleOf(symbol), c.scales[i], 1e-5) << Label(fps) << " swing " << i;
            swing /= 2;
        }
        // The last swing (to 1) takes half the one before.
        boundary += swing;
        run.RunTo(boundary);
        EXPECT_FLOAT_EQ(ScaleOf(symbol), 1.0f) << Label(fps);
        EXPECT_FALSE(effect.IsSequencePlaying()) << Label(fps);
    }
}

// The case with nine changes expects the same four peaks as the one with four: in this setting the
// bounce settles after the fourth peak, whatever larger count is asked for.
INSTANTIATE_TEST_SUITE_P(Counts, ScaleDampTimeline,
                         ::testing::Values(BounceCase{"four", 4, {1.3f, 0.85f, 1.075f, 0.9625f}},
                                           BounceCase{"many", 9, {1.3f, 0.85f, 1.075f, 0.9625f}},
                                           BounceCase{"two", 2, {1.3f, 0.85f}}),
                         [](const auto& param) { return param.param.name; });

TEST(ScaleDampEffect, SwingListMatchesTheBounceRule) {
    // A bare engine is enough, since Swings works out the list from the fields and needs no frames
    // or Play.
    engine::Engine engine({.simulated = true});
    auto& effect = engine.SceneRoot().CreateChild("s").AddComponent<game::ScaleDampEffect>();
    effect.Init(1.0f, 1.3f, 0.5f);
    effect.scaleTime = 0.4;
    effect.scaleChangeCount = 4;
    auto swings = effect.Swings();
    // Four changes give five entries, because the closing swing to 1.0 is appended. Its time is
    // halved like the others, from 0.05 to 0.025 s.
    ASSERT_EQ(swings.size(), 5u);
    const float scales[] = {1.3f, 0.85f, 1.075f, 0.9625f, 1.0f};
    const double times[] = {0.4, 0.2, 0.1, 0.05, 0.025};
    for (std::size_t i = 0; i < swings.size(); ++i) {
        EXPECT_NEAR(swings[i].scale, scales[i], 1e-6) << i;
        EXPECT_NEAR(swings[i].seconds, times[i], 1e-12) << i;
    }
}

TEST(ScaleDampEffect, StartDelayThenBounceThenTrailingPauseThenCompletionOnce) {
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        engine::GameObject& display = run.MakeObject("display");
        auto& effect = display.AddComponent<game::ScaleDampEffect>();
        effect.Init(0.5f, 1.3f, 0.5f);
        effect.scaleTime = kSwingTime;
        effect.scaleChangeCount = 2;
        int completed = 0;
        // This Init sets the callback, the start delay and the trailing pause, and leaves the
        // scales from the earlier Init untouched, so the object still waits at 0.5.
        effect.Init([&completed] { ++completed; }, 1.0, 2.0);
        effect.Play();
        run.Start();
        run.RunTo(1.0);  // the start delay: still at the begin scale
        EXPECT_FLOAT_EQ(ScaleOf(display), 0.5f) << Label(fps);
        run.RunTo(1.0 + kSwingTime);
        EXPECT_NEAR(ScaleOf(display), 1.3f, 1e-5) << Label(fps);
        // Two peaks and the closing swing take 1 + 0.5 + 0.25 times 8/3 s. After the 1 s delay the
        // bounce settles at about 5.67 s, and the callback follows 2 s later at about 7.67 s.
        double settled = 1.0 + kSwingTime * (1 + 0.5 + 0.25);
        run.RunTo(settled);
        EXPECT_FLOAT_EQ(ScaleOf(display), 1.0f) << Label(fps);
        EXPECT_EQ(completed, 0) << Label(fps) << ": the pause still runs";
        run.RunTo(settled + 2.0);
        EXPECT_EQ(completed, 1) << Label(fps);
        run.RunFor(5.0);
        EXPECT_EQ(completed, 1) << Label(fps);
    }
}

TEST(ScaleDampEffect, ReplayStopsThePreviousBounceWithoutItsCompletion) {
    EffectRun run(60);
    engine::GameObject& symbol = run.MakeObject("symbol");
    auto& effect = symbol.AddComponent<game::ScaleDampEffect>();
    effect.scaleTime = 1.0;
    std::vector<int> order;
    effect.Init([&order] { order.push_back(1); }, 0, 0);
    effect.Play();
    run.Start();
    // Half-way through the first swing of 1.0 s, so the scale has left 1 and the old completion is
    // still pending. The replay has to undo both.
    run.RunTo(0.5);
    effect.Init([&order] { order.push_back(2); }, 0, 0);
    effect.Play();
    run.Start();
    EXPECT_FLOAT_EQ(ScaleOf(symbol), 1.0f) << "restarts from the begin scale";
    run.RunTo(10);
    EXPECT_EQ(order, std::vector<int>{2});
}

TEST(ScaleDampEffect, DiesWithItsObject) {
    EffectRun run(60);
    engine::GameObject& symbol = run.MakeObject("symbol");
    auto& effect = symbol.AddComponent<game::ScaleDampEffect>();
    int completed = 0;
    effect.Init([&completed] { ++completed; }, 0, 0);
    effect.Play();
    run.Start();
    run.RunTo(0.1);
    // Destroyed early in the bounce. The completion belongs to the object and is dropped with it,
    // and no tween may be left behind.
    symbol.Destroy();
    run.RunFor(5);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(run.Engine().TweenManager().Count(), 0u);
}

// ---- ScaleCycleEffect ----

engine::GameObject& MakeCycling(EffectRun& run, bool autoPlay) {
    // Built inactive so the fields are in place before it is first enabled.
    engine::GameObject& button = run.MakeObject("btn_pulse");
    button.SetActive(false);
    auto& effect = button.AddComponent<game::ScaleCycleEffect>();
    // The smaller scale comes first, yet the pulse begins at the larger: it shrinks from 1.2 to
    // 0.9 in 0.5 s and grows back in 1.0 s, so a cycle lasts 1.5 s.
    effect.Init(0.9f, 1.2f);
    effect.toEndScaleTime = 0.5;
    effect.toBeginScaleTime = 1.0;
    effect.IsAutoPlay = autoPlay;
    return button;
}

TEST(ScaleCycleEffect, StartsOnEnableLoopsForEverAndStopsOnDisable) {
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        engine::GameObject& button = MakeCycling(run, true);
        auto* effect = button.GetComponent<game::ScaleCycleEffect>();
        button.SetActive(true);
        EXPECT_TRUE(effect->IsRunning()) << Label(fps);
        run.Start();
        EXPECT_FLOAT_EQ(ScaleOf(button), 1.2f) << Label(fps) << ": begin scale is the max";
        for (int cycle = 0; cycle < 3; ++cycle) {
            run.RunTo(cycle * 1.5 + 0.5);
            EXPECT_NEAR(ScaleOf(button), 0.9f, 1e-5) << Label(fps) << " cycle " << cycle;
            run.RunTo(cycle * 1.5 + 1.5);
            EXPECT_NEAR(ScaleOf(button), 1.2f, 1e-5) << Label(fps) << " cycle " << cycle;
        }
        // Three full cycles end at 4.5 s, and another 1/6 s is a third of the way into the
        // shrinking half. The scale is between its limits here, so a pulse that went on would
        // visibly change it.
        run.RunTo(4.5 + 1.0 / 6);
        // Disabling the panel must stop the pulse on the button below it. The scale stays where it
        // was and is not reset.
        run.Panel().SetActive(false);
        EXPECT_FALSE(effect->IsRunning()) << Label(fps);
        float frozen = ScaleOf(button);
        run.RunFor(1);
        EXPECT_FLOAT_EQ(ScaleOf(button), frozen) << Label(fps);
        run.Panel().SetActive(true);
        EXPECT_TRUE(effect->IsRunning()) << Label(fps) << ": enabled again, it pulses again";
        // Enabling starts a new pulse from the begin scale at once, before a frame has run, so the
        // frozen scale is not carried on.
        EXPECT_FLOAT_EQ(ScaleOf(button), 1.2f) << Label(fps);
    }
}

TEST(ScaleCycleEffect, StopsWhenItsOwnObjectIsDeactivated) {
    EffectRun run(60);
    engine::GameObject& button = MakeCycling(run, true);
    button.SetActive(true);
    // No frame runs between the two calls, so the pulse must be stopped by the deactivation itself
    // and not by a later tick.
    button.SetActive(false);
    EXPECT_FALSE(button.GetComponent<game::ScaleCycleEffect>()->IsRunning());
}

TEST(ScaleCycleEffect, WithoutAutoPlayWaitsForPlayAndIgnoresPlayWhileRunning) {
    EffectRun run(60);
    engine::GameObject& button = MakeCycling(run, false);
    auto* effect = button.GetComponent<game::ScaleCycleEffect>();
    button.SetActive(true);
    EXPECT_FALSE(effect->IsRunning());
    effect->Play();
    run.Start();
    // Half-way through the shrinking swing, where a restart would show as a jump back to 1.2.
    run.RunTo(0.25);
    float midway = ScaleOf(button);
    effect->Play();  // ignored: no restart from the begin scale
    EXPECT_FLOAT_EQ(ScaleOf(button), midway);
    // Still counted from the first Play: reaching 0.9 at 0.5 s shows that the second Play did not
    // shift the timeline either.
    run.RunTo(0.5);
    EXPECT_NEAR(ScaleOf(button), 0.9f, 1e-5);
    effect->Stop();
    EXPECT_FALSE(effect->IsRunning());
    // Play is ignored only while the pulse runs; Stop clears that state, so the effect can be
    // started again.
    effect->Play();
    EXPECT_TRUE(effect->IsRunning());
}

}  // namespace
