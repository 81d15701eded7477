/*
 * Checks when timers fire, mostly by handing elapsed time straight to Tick, so no real waiting is
 * involved. The time scale test uses a simulated engine instead, because the scale belongs to its
 * clock. Actions count or journal their calls, and the tests compare that record after one or more
 * ticks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Timers.h"

namespace {

TEST(Timers, RepeatingTimerFiresOncePerIntervalWhateverTheFrameRate) {
    for (double fps : {30.0, 60.0, 144.0, 7.0}) {
        engine::Timers timers;
        int fired = 0;
        timers.Every(0.02, [&] { ++fired; });
        int frames = static_cast<int>(fps * 2);
        // Two seconds of ticks hold 100 intervals of 0.02 s at each rate. At 7 fps a tick spans
        // about 0.143 s and must fire some seven times; at 144 fps many ticks fire nothing.
        for (int i = 0; i < frames; ++i) {
            timers.Tick(1.0 / fps, 1.0 / fps);
        }
        // Allows one firing either way, because the summed steps are rounded.
        EXPECT_NEAR(fired, 100, 1) << "at " << fps << " fps";
    }
}

TEST(Timers, GameTimersStopAtTimeScaleZeroRealTimersDoNot) {
    engine::Engine engine({.simulated = true});
    int game = 0;
    int real = 0;
    engine.Timer().After(1.0, [&] { ++game; }, engine::TimeKind::Game);
    engine.Timer().After(1.0, [&] { ++real; }, engine::TimeKind::Real);
    engine.Clock().SetTimeScale(0);
    engine.RunFrames(120, 1.0 / 60);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    engine.Clock().SetTimeScale(1);
    // One second is 60 frames; the extra one absorbs rounding in the sum of 1/60 steps.
    engine.RunFrames(61, 1.0 / 60);
    EXPECT_EQ(game, 1);
}

TEST(Timers, FireInDueOrderAndFirstAtOnce) {
    engine::Timers timers;
    std::vector<std::string> order;
    timers.After(0.3, [&] { order.push_back("late"); });
    timers.After(0.1, [&] { order.push_back("early"); });
    // The final true makes the timer fire at once instead of after its first full second, so it
    // comes before the 0.1 s and 0.3 s timers although it was added last.
    timers.Every(1.0, [&] { order.push_back("repeat"); }, engine::TimeKind::Game, {}, true);
    timers.Tick(0.5, 0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"repeat", "early", "late"}));
}

TEST(Timers, CancelAndOwnerDeathStopTimers) {
    engine::Timers timers;
    int cancelled = 0;
    int owned = 0;
    auto owner = std::make_unique<engine::GameObject>("owner");
    engine::TimerId id = timers.Every(0.1, [&] { ++cancelled; });
    timers.Every(0.1, [&] { ++owned; }, engine::TimeKind::Game, owner->GetHandle());
    timers.Tick(0.1, 0.1);
    EXPECT_TRUE(timers.Cancel(id));
    EXPECT_FALSE(timers.IsActive(id));
    owner.reset();
    // Long enough for ten more intervals, yet both counts stay at 1 because one timer was
    // cancelled and the other lost its owner.
    timers.Tick(1.0, 1.0);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(timers.Count(), 0u);
}

TEST(Timers, ActionsMayAddAndCancelTimers) {
    engine::Timers timers;
    std::vector<int> order;
    // Declared before the first action, which captures it by reference and reads it only during
    // Tick, when the id has been assigned.
    engine::TimerId second = 0;
    timers.After(0.1, [&] {
        order.push_back(1);
        timers.Cancel(second);
        // A zero delay set from inside an action is due within the same Tick, so 3 follows 1,
        // while the cancelled timer never adds 2.
        timers.After(0.0, [&] { order.push_back(3); });
    });
    second = timers.After(0.2, [&] { order.push_back(2); });
    timers.Tick(0.5, 0.5);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(Timers, FrameTimersCountFrames) {
    engine::Timers timers;
    int fired = 0;
    timers.AfterFrames(3, [&] { ++fired; });
    // No time passes, yet each Tick counts as a frame, so the action runs on the third call.
    timers.Tick(0, 0);
    timers.Tick(0, 0);
    EXPECT_EQ(fired, 0);
    timers.Tick(0, 0);
    EXPECT_EQ(fired, 1);
}

}  // namespace
