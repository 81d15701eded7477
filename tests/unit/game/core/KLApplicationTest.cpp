/*
 * Drives KLApplication and ApplicationScene through a simulated engine by raising focus and pause
 * events, then reads back the shared screen settings, the log and the app's public fields. The
 * first app component becomes the static instance and moves under the persistent root; a second
 * one added while it lives does nothing. Time comes from a manual wall clock, so the logged local
 * times are exact. The last test needs no engine and works on a static event list alone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "game/core/ApplicationScene.h"
#include "game/core/KLApplication.h"
#include "support/LogCapture.h"
#include "support/SimulatedEngine.h"

namespace {

using game::ApplicationScene;
using game::KLApplication;
using namespace std::chrono;

// 2024-03-05 10:20:30 UTC, in a zone seven hours ahead: 17:20:30 local.
constexpr double kUtc = 1709634030;
constexpr int kZone = 7 * 3600;

engine::EngineOptions Options(std::shared_ptr<engine::WallClock> wall) {
    auto options = testsupport::SimulatedOptions(std::move(wall));
    // Differs from the 60 the app sets, so a test can tell whether the app's set-up ran.
    options.targetFrameRate = 30;
    return options;
}

class KLApplicationTest : public ::testing::Test {
protected:
    // The screen settings are process-wide, so they go back to defaults before and after each
    // test.
    KLApplicationTest() { engine::Screen::Shared().settings = {}; }
    ~KLApplicationTest() override { engine::Screen::Shared().settings = {}; }

    ApplicationScene& MakeApp(const std::string& name = "App") {
        return engine.SceneRoot().CreateChild(name).AddComponent<ApplicationScene>();
    }

    testsupport::LogCapture log;
    // Must be declared before engine, whose initializer passes this clock on.
    std::shared_ptr<engine::ManualWallClock> wall = std::make_shared<engine::ManualWallClock>(kUtc, kZone);
    engine::Engine engine{Options(wall)};
};

TEST_F(KLApplicationTest, FirstAppObjectBecomesTheAppAndSetsUpTheScreen) {
    ApplicationScene& app = MakeApp();
    EXPECT_EQ(KLApplication::AppInstance(), &app);
    // The object was created as "App" under the scene root, so both its name and its parent were
    // changed by the component.
    EXPECT_EQ(app.Owner().Name(), "_KLLibraryUnity_");
    EXPECT_EQ(app.Owner().Parent(), &engine.PersistentRoot());
    EXPECT_EQ(engine.TargetFrameRate(), 60);

    const auto& settings = engine::Screen::Shared().settings;
    EXPECT_EQ(settings.orientation, engine::ScreenOrientation::Portrait);
    EXPECT_FALSE(settings.multiTouchEnabled);
    EXPECT_EQ(settings.sleepTimeout, engine::SleepTimeout::NeverSleep);
    EXPECT_TRUE(settings.autorotateToPortrait);
    EXPECT_FALSE(settings.autorotateToPortraitUpsideDown);
    EXPECT_FALSE(settings.autorotateToLandscapeLeft);
    EXPECT_FALSE(settings.autorotateToLandscapeRight);
}

TEST_F(KLApplicationTest, ASecondAppObjectDoesNothingAndKeepsItsName) {
    ApplicationScene& first = MakeApp();
    // Puts back the defaults that the first app changed. If the second app ran the set-up as well,
    // the frame rate and multi-touch checks below would notice.
    engine::Screen::Shared().settings = {};
    engine.SetTargetFrameRate(30);
    ApplicationScene& second = MakeApp("Second");
    EXPECT_EQ(KLApplication::AppInstance(), &first);
    EXPECT_EQ(second.Owner().Name(), "Second");
    EXPECT_EQ(second.Owner().Parent(), &engine.SceneRoot());
    EXPECT_EQ(engine.TargetFrameRate(), 30);
    EXPECT_TRUE(engine::Screen::Shared().settings.multiTouchEnabled);
}

TEST_F(KLApplicationTest, LosingFocusAfterPlayResetsTheCountsAndLogsTheLocalTime) {
    ApplicationScene& app = MakeApp();
    // Moves local time from 17:20:30 to 17:22:00, so the stored time cannot be mistaken for the
    // one taken at construction.
    wall->Advance(90);
    // The played flag is what makes losing focus reset the counts and store the time; the next
    // test leaves it unset.
    app.mIsPlayed = true;
    app.mEnterTimes = 4;
    engine.RaiseFocus(false);
    EXPECT_FALSE(app.mIsPlayed);
    EXPECT_EQ(app.mEnterTimes, 0);
    EXPECT_EQ(app.mEnterBackgroundTime, local_days{2024y / March / 5} + 17h + 22min);
    EXPECT_TRUE(log.Contains(">>>>>ApplicationScene--进入后台 2024-03-05 17:22:00"));

    // The clock has not moved since, so the foreground line carries the same time as the
    // background line.
    engine.RaiseFocus(true);
    EXPECT_TRUE(log.Contains(">>>>>ApplicationScene--进入前台 2024-03-05 17:22:00"));
}

TEST_F(KLApplicationTest, LosingFocusWithoutPlayKeepsTheBackgroundTime) {
    ApplicationScene& app = MakeApp();
    // The field already holds the local creation time, so an unchanged value can be told from a
    // new one even after 600 s.
    const auto constructed = app.mEnterBackgroundTime;
    EXPECT_EQ(constructed, local_days{2024y / March / 5} + 17h + 20min + 30s);
    app.mEnterTimes = 2;
    wall->Advance(600);
    engine.RaiseFocus(false);
    EXPECT_EQ(app.mEnterBackgroundTime, constructed);
    EXPECT_EQ(app.mEnterTimes, 2);
}

TEST_F(KLApplicationTest, PauseRaisesTheStaticEventsOnTheBaseButNotOnApplicationScene) {
    int background = 0;
    int foreground = 0;
    // The events are static and outlive this test, while the lambdas refer to local counters.
    // Scoped connections remove them when the test ends.
    engine::ScopedConnection b = KLApplication::onApplicationDidEnterBackground.Connect([&] { ++background; });
    engine::ScopedConnection f = KLApplication::onApplicationWillEnterForeground.Connect([&] { ++foreground; });

    auto& scene = MakeApp();
    engine.RaisePause(true);
    engine.RaisePause(false);
    // Both counts stay at 0, since ApplicationScene does not pass a pause on to the static events.
    EXPECT_EQ(background + foreground, 0);

    scene.Owner().Destroy();
    // A frame is run so that the destruction is carried out and the instance is free before the
    // base component is created.
    engine.RunFrames(1);
    engine.SceneRoot().CreateChild("base").AddComponent<KLApplication>();
    engine.RaisePause(true);
    // A repeated pause is not merged with the one before, which is why the background count
    // reaches 2.
    engine.RaisePause(true);
    engine.RaisePause(false);
    EXPECT_EQ(background, 2);
    EXPECT_EQ(foreground, 1);
}

TEST_F(KLApplicationTest, EngineEventsAfterTheAppIsDestroyedReachNobody) {
    auto& app = MakeApp();
    app.Owner().Destroy();
    // The instance is only checked after a frame has run. The events raised next must then find no
    // handler of the old app.
    engine.RunFrames(1);
    EXPECT_EQ(KLApplication::AppInstance(), nullptr);
    engine.RaiseFocus(false);
    engine.RaisePause(true);
    EXPECT_FALSE(log.Contains("ApplicationScene--"));
}

TEST_F(KLApplicationTest, NativeCallbacksGoToTheNativeBridgeUnchanged) {
    ApplicationScene& app = MakeApp();
    // Three well-formed parts whose tag and action are not numbers. The bridge's complaint quotes
    // both, which shows that the text arrived unaltered.
    app.Native_Callback("x#$#value#$#y");
    EXPECT_TRUE(log.Contains("tag \"x\" or action \"y\""));
}

TEST(KLApplicationEvents, HandlersAddedAndRemovedFromManyThreadsAreAllAccountedFor) {
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    // One list per thread, indexed by t, so the threads share no vector and need no lock.
    std::vector<engine::Connection> kept[4];
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                auto connection = KLApplication::onApplicationDidEnterBackground.Connect([&] { ++calls; });
                if (i % 2 == 0) {
                    connection.Disconnect();
                } else {
                    // Keeping a copy of the handle does not end the connection; only Disconnect
                    // does.
                    kept[t].push_back(connection);
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Emitted after all threads have joined. Each of the 4 threads kept the odd half of its 100
    // handlers, so 4 * 50 = 200 calls arrive.
    KLApplication::onApplicationDidEnterBackground.Emit();
    EXPECT_EQ(calls, 200);
    for (auto& connections : kept) {
        for (auto& connection : connections) {
            EXPECT_TRUE(connection.Connected());
            // The handlers refer to the local counter and the event is static, so they must be
            // gone before this test returns.
            connection.Disconnect();
        }
    }
    EXPECT_EQ(KLApplication::onApplicationDidEnterBackground.SlotCount(), 0u);
}

}  // namespace
