/*
 * Drives a Singleton component through a simulated engine: a duplicate, a move to the persistent
 * root, the end of the instance and a lookup that finds nothing. Each test builds its own engine,
 * and results that depend on destruction are read after a frame has run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/core/Singleton.h"
#include "support/LogCapture.h"
#include "support/SimulatedEngine.h"

namespace {

class TestManager : public game::Singleton<TestManager> {
public:
    int awakened = 0;

protected:
    void OnSingletonAwake() override { ++awakened; }
};

class SingletonTest : public ::testing::Test {
protected:
    testsupport::LogCapture log;
    // Declared after log, so the capture is in place before the engine is built and outlives its
    // teardown.
    engine::Engine engine{testsupport::SimulatedOptions()};
};

TEST_F(SingletonTest, ASecondInstanceDestroysItsWholeObject) {
    auto& first = engine.SceneRoot().CreateChild("first").AddComponent<TestManager>();
    engine::GameObject& secondObject = engine.SceneRoot().CreateChild("second");
    secondObject.CreateChild("child");
    // Handles are taken before the frame, because they turn false once their target is gone, while
    // a reference would dangle.
    auto second = secondObject.AddComponent<TestManager>().GetHandle<TestManager>();
    auto secondHandle = secondObject.GetHandle();
    engine.RunFrames(1);

    EXPECT_EQ(TestManager::Instance(), &first);
    EXPECT_FALSE(secondHandle);
    EXPECT_FALSE(second);
    EXPECT_EQ(first.awakened, 1);
    auto lines = log.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), ">>>>>TestManager Awake Completed!"), 1);
}

TEST_F(SingletonTest, PersistentInstanceMovesToThePersistentRoot) {
    engine::GameObject& object = engine.SceneRoot().CreateChild("manager");
    // The object is inactive while the component is added, so _IsPersistent is already set when
    // activation moves the object.
    object.SetActive(false);
    auto& manager = object.AddComponent<TestManager>();
    manager._IsPersistent = true;
    object.SetActive(true);
    EXPECT_EQ(object.Parent(), &engine.PersistentRoot());
    engine.LoadScene("Main_slots");
    EXPECT_EQ(TestManager::Instance(), &manager);
}

TEST_F(SingletonTest, DestroyingTheInstanceLetsANewOneTakeOver) {
    auto& first = engine.SceneRoot().CreateChild("first").AddComponent<TestManager>();
    first.Owner().Destroy();
    engine.RunFrames(1);
    EXPECT_EQ(TestManager::Instance(), nullptr);
    auto& next = engine.SceneRoot().CreateChild("next").AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), &next);
}

TEST_F(SingletonTest, InstanceAwakeFindsAnExistingComponentButNeverCreatesOne) {
    EXPECT_EQ(TestManager::InstanceAwake(), nullptr);
    // The failed lookup above must leave no component behind.
    EXPECT_EQ(engine.FindComponent<TestManager>(), nullptr);
}

}  // namespace
