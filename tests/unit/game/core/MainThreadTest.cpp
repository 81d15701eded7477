/*
 * A simulated engine is stepped frame by frame to check how posted tasks reach the main thread.
 * PostTask is static and finds a live MainThread component by itself, so a component has to exist
 * in the scene before anything is posted. Tasks then leave the queue one per frame, and they
 * record what they did in the fixture's vector.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/core/MainThread.h"
#include "support/LogCapture.h"
#include "support/SimulatedEngine.h"

namespace {

using game::MainThread;

class MainThreadTest : public ::testing::Test {
protected:
    testsupport::LogCapture log;
    engine::Engine engine{testsupport::SimulatedOptions()};
    std::vector<int> ran;
};

TEST_F(MainThreadTest, TasksFromAnotherThreadRunOnePerFrameInOrderOnTheMainThread) {
    engine.SceneRoot().CreateChild("MainThread").AddComponent<MainThread>();
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        for (int i = 1; i <= 3; ++i) {
            MainThread::PostTask(i, [&](const std::any& arg) {
                ran.push_back(std::any_cast<int>(arg));
                ranOn.push_back(std::this_thread::get_id());
            });
        }
    });
    // Joining before the first frame means all three tasks are queued and the worker has finished,
    // so the frame counts below are exact.
    worker.join();

    engine.RunFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    // Two tasks are left for five frames; the idle frames show that none runs twice.
    engine.RunFrames(5);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    for (auto id : ranOn) {
        EXPECT_EQ(id, mainThread);
    }
}

TEST_F(MainThreadTest, ATaskMayPostAnotherWhichRunsNextFrame) {
    engine.SceneRoot().CreateChild("MainThread").AddComponent<MainThread>();
    MainThread::PostTask({}, [&](const std::any&) {
        ran.push_back(1);
        MainThread::PostTask({}, [&](const std::any&) { ran.push_back(2); });
    });
    engine.RunFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    engine.RunFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(MainThreadTest, ATaskPostedWithoutAnInstanceIsDroppedWithAnError) {
    MainThread::PostTask(7, [&](const std::any&) { ran.push_back(7); });
    EXPECT_TRUE(log.Contains(">>>>>PostTask failed because instance_ is null"));
    // A component that appears later must not pick up the earlier task, which shows it was dropped
    // and not kept waiting.
    engine.SceneRoot().CreateChild("MainThread").AddComponent<MainThread>();
    engine.RunFrames(3);
    EXPECT_TRUE(ran.empty());
}

TEST_F(MainThreadTest, PostingAfterTheInstanceIsDestroyedIsDropped) {
    auto& object = engine.SceneRoot().CreateChild("MainThread");
    object.AddComponent<MainThread>();
    object.Destroy();
    // The frame lets the destruction take effect before the next post.
    engine.RunFrames(1);
    MainThread::PostTask(1, [&](const std::any&) { ran.push_back(1); });
    EXPECT_TRUE(log.Contains(">>>>>PostTask failed because instance_ is null"));
}

}  // namespace
