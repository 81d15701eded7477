/*
 * Runs coroutine tasks on a simulated engine, whose frames advance only when a test calls
 * RunFrames with a fixed step. Start runs a task up to its first suspension; later frames resume
 * it once its wait is over. Journals and counters record how far each body got, and the task
 * handle tells whether it has ended. The later tests end tasks by cancelling them, by finishing a
 * nested task or by destroying the owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Task.h"

namespace {

using Journal = std::vector<std::string>;

// The coroutine keeps copies of seconds and kind but only a reference to journal, so the journal
// must outlive the task.
engine::Task WaitThenLog(Journal& journal, double seconds, engine::TimeKind kind) {
    journal.push_back("begin");
    co_await engine::WaitSeconds{seconds, kind};
    journal.push_back("after wait");
    co_await engine::NextFrame{};
    journal.push_back("next frame");
}

TEST(Tasks, RunToFirstSuspensionThenResumeOnTheirClock) {
    engine::Engine engine({.simulated = true});
    Journal journal;
    engine::TaskHandle handle = engine.Tasks().Start(WaitThenLog(journal, 0.5, engine::TimeKind::Game));
    EXPECT_EQ(journal, (Journal{"begin"}));
    // The wait of 0.5 s takes 30 frames of 1/60 s: after 29 the task is still waiting, frame 30
    // resumes it, and frame 31 ends the NextFrame wait.
    engine.RunFrames(29, 1.0 / 60);
    EXPECT_EQ(journal.size(), 1u);
    engine.RunFrames(1, 1.0 / 60);
    EXPECT_EQ(journal.back(), "after wait");
    EXPECT_TRUE(handle.IsRunning());
    engine.RunFrames(1, 1.0 / 60);
    EXPECT_EQ(journal.back(), "next frame");
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(engine.Tasks().Count(), 0u);
}

TEST(Tasks, GameTimeWaitPausesAtScaleZeroRealTimeWaitDoesNot) {
    engine::Engine engine({.simulated = true});
    Journal game;
    Journal real;
    engine.Tasks().Start(WaitThenLog(game, 1.0, engine::TimeKind::Game));
    engine.Tasks().Start(WaitThenLog(real, 1.0, engine::TimeKind::Real));
    engine.Clock().SetTimeScale(0);
    // 90 frames make 1.5 s of real time, enough for the real-time task to log all three entries.
    // Game time stands still, so the other keeps only "begin".
    engine.RunFrames(90, 1.0 / 60);
    EXPECT_EQ(game.size(), 1u);
    EXPECT_EQ(real.size(), 3u);
}

TEST(Tasks, NextFrameFromAnUpdateResumesInTheFollowingFrame) {
    engine::Engine engine({.simulated = true});
    Journal journal;
    // The coroutine reaches its captures through the lambda object, so body must stay alive until
    // the task has ended. The same holds for the other lambda tasks here.
    auto body = [&]() -> engine::Task {
        journal.push_back("frame " + std::to_string(engine.Clock().FrameCount()));
        co_await engine::NextFrame{};
        journal.push_back("frame " + std::to_string(engine.Clock().FrameCount()));
    };
    engine.RunFrames(2, 1.0 / 60);
    // Two frames have passed, so the first part logs "frame 2" inside Start; the next frame
    // resumes it as "frame 3".
    engine.Tasks().Start(body());
    engine.RunFrames(2, 1.0 / 60);
    EXPECT_EQ(journal, (Journal{"frame 2", "frame 3"}));
}

TEST(Tasks, CancelStopsAtNextSuspensionAndRunsDestructors) {
    engine::Engine engine({.simulated = true});
    int resumed = 0;
    bool destroyed = false;
    // Lives in the coroutine's own frame, so its flag shows that cancelling destroyed that frame
    // and ran the destructors of its locals.
    struct Guard {
        bool& flag;
        ~Guard() { flag = true; }
    };
    auto body = [&]() -> engine::Task {
        Guard guard{destroyed};
        for (;;) {
            co_await engine::NextFrame{};
            ++resumed;
        }
    };
    engine::TaskHandle handle = engine.Tasks().Start(body());
    engine.RunFrames(3, 1.0 / 60);
    handle.Cancel();
    engine.RunFrames(3, 1.0 / 60);
    EXPECT_EQ(resumed, 3);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(handle.IsDone());
}

TEST(Tasks, PredicateAndNestedTasks) {
    engine::Engine engine({.simulated = true});
    bool ready = false;
    Journal journal;
    auto inner = [&]() -> engine::Task {
        co_await engine::WaitUntil{[&] { return ready; }};
        journal.push_back("inner done");
    };
    auto outer = [&]() -> engine::Task {
        // The outer task stays suspended until the inner one has finished, which fixes the order
        // of the two journal entries.
        co_await inner();
        journal.push_back("outer done");
    };
    engine::TaskHandle handle = engine.Tasks().Start(outer());
    engine.RunFrames(5, 1.0 / 60);
    EXPECT_TRUE(journal.empty());
    ready = true;
    engine.RunFrames(3, 1.0 / 60);
    EXPECT_EQ(journal, (Journal{"inner done", "outer done"}));
    EXPECT_TRUE(handle.IsDone());
}

TEST(Tasks, OwnedTaskStopsWithItsOwner) {
    engine::Engine engine({.simulated = true});
    int ticks = 0;
    auto& owner = engine.SceneRoot().CreateChild("owner");
    auto body = [&]() -> engine::Task {
        for (;;) {
            co_await engine::NextFrame{};
            ++ticks;
        }
    };
    engine::TaskHandle handle = engine.Tasks().Start(body(), owner.GetHandle());
    engine.RunFrames(2, 1.0 / 60);
    owner.Destroy();  // deferred: the owner still lives through the next frame
    engine.RunFrames(3, 1.0 / 60);
    // Two ticks come from the first two frames and one from the frame that carries out the
    // destruction; the remaining two frames add none.
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(handle.IsDone());
}

}  // namespace
