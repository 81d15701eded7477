/*
 * Checks the object tree and the frame loop that drives it: the order of component hooks,
 * activation, deferred destruction, lookup, reparenting, scene loading and fixed time steps.
 * Components write their hooks to a journal, which tests empty between steps so that each
 * comparison covers only what the last action caused. Tests of pure structure build a root object
 * without an engine; the others advance a simulated engine by frames of a chosen length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

// Records every hook it receives into a shared journal.
class Recorder : public engine::Component {
public:
    // Keeps a reference to the journal, so the journal has to outlive the component. The tag tells
    // several recorders in one journal apart.
    Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { journal_.push_back(tag_ + ".Awake"); }
    void OnEnable() override { journal_.push_back(tag_ + ".OnEnable"); }
    void Start() override { journal_.push_back(tag_ + ".Start"); }
    void Update() override { journal_.push_back(tag_ + ".Update"); }
    void OnDisable() override { journal_.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { journal_.push_back(tag_ + ".OnDestroy"); }

private:
    std::vector<std::string>& journal_;
    std::string tag_;
};

// Returns the entries so far and empties the journal, so the next check starts from nothing.
std::vector<std::string> Take(std::vector<std::string>& journal) {
    auto taken = journal;
    journal.clear();
    return taken;
}

using Journal = std::vector<std::string>;

TEST(ObjectTree, HooksRunInLifecycleOrder) {
    Journal journal;  // outlives the engine, whose teardown still reports hooks
    engine::Engine engine({.simulated = true});
    auto& object = engine.SceneRoot().CreateChild("a");
    // On an active object Awake and OnEnable run during this call; Start waits for the next frame.
    object.AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(Take(journal), (Journal{"a.Awake", "a.OnEnable"}));

    engine.Frame(0.016);
    EXPECT_EQ(Take(journal), (Journal{"a.Start", "a.Update"}));
    engine.Frame(0.016);
    EXPECT_EQ(Take(journal), (Journal{"a.Update"}));

    object.Destroy();
    EXPECT_TRUE(object.IsDestroyPending());
    engine.Frame(0.016);  // a pending object no longer updates; it goes at the end of the frame
    EXPECT_EQ(Take(journal), (Journal{"a.OnDisable", "a.OnDestroy"}));
}

TEST(ObjectTree, InactiveParentDefersAwakeUntilActivated) {
    Journal journal;  // outlives the engine, whose teardown still reports hooks
    engine::Engine engine({.simulated = true});
    auto& parent = engine.SceneRoot().CreateChild("parent");
    // Set before the child gets its component, which therefore cannot wake when it is added.
    parent.SetActive(false);
    auto& child = parent.CreateChild("child");
    child.AddComponent<Recorder>(journal, "c");
    // A whole frame passes without any hook: components below an inactive parent are neither
    // started nor updated.
    engine.Frame(0.016);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(Take(journal), (Journal{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(Take(journal), (Journal{"c.OnDisable"}));
    parent.SetActive(true);
    EXPECT_EQ(Take(journal), (Journal{"c.OnEnable"}));  // Awake only once
}

TEST(ObjectTree, DeactivatingAnObjectDisablesItsOwnComponentsAndTheSubtree) {
    Journal journal;
    engine::Engine engine({.simulated = true});
    auto& parent = engine.SceneRoot().CreateChild("parent");
    parent.AddComponent<Recorder>(journal, "p");
    auto& child = parent.CreateChild("child");
    child.AddComponent<Recorder>(journal, "c");
    auto& sleeping = parent.CreateChild("sleeping");
    // Made inactive before its component is added, so that component has not woken and no hook of
    // it may appear below.
    sleeping.SetActive(false);
    sleeping.AddComponent<Recorder>(journal, "s");
    // Drops the Awake and OnEnable entries of the setup.
    journal.clear();

    parent.SetActive(false);
    // The parent's own components come first, then those of its children.
    EXPECT_EQ(Take(journal), (Journal{"p.OnDisable", "c.OnDisable"}));
    parent.SetActive(true);
    EXPECT_EQ(Take(journal), (Journal{"p.OnEnable", "c.OnEnable"}));  // the inactive child stays asleep
}

TEST(ObjectTree, HandlesReadAsGoneAfterDestroyAndNeverDangle) {
    Journal journal;  // outlives the engine, whose teardown still reports hooks
    engine::Engine engine({.simulated = true});
    auto& parent = engine.SceneRoot().CreateChild("parent");
    auto& child = parent.CreateChild("child");
    auto& recorder = child.AddComponent<Recorder>(journal, "c");
    engine::Handle<engine::GameObject> parentHandle = parent.GetHandle();
    engine::Handle<engine::GameObject> childHandle = child.GetHandle();
    engine::Handle<Recorder> componentHandle = recorder.GetHandle<Recorder>();

    // Only the parent is destroyed, yet the handles to the child and its component must read as
    // gone as well.
    parent.Destroy();
    EXPECT_TRUE(parentHandle);  // deferred: still there until the frame ends
    engine.Frame(0.016);
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(engine.SceneRoot().ChildCount(), 0u);
}

TEST(ObjectTree, FindByNameSearchesDirectChildrenBeforeSubtrees) {
    engine::GameObject root("root");
    auto& a = root.CreateChild("a");
    // This match lies below the first child, so a plain depth-first search would meet it before
    // the direct child.
    auto& deepTarget = a.CreateChild("target");
    auto& directTarget = root.CreateChild("target");
    EXPECT_EQ(root.FindInChildren("target"), &directTarget);
    EXPECT_EQ(root.FindPath("a/target"), &deepTarget);
    EXPECT_EQ(root.FindPath("a/missing"), nullptr);
    // The full path includes the root's name, while FindPath above takes a path relative to the
    // object it is called on.
    EXPECT_EQ(deepTarget.PathFromRoot(), "root/a/target");
}

TEST(ObjectTree, SiblingOrderAndReparenting) {
    engine::GameObject root("root");
    auto& a = root.CreateChild("a");
    auto& b = root.CreateChild("b");
    auto& c = root.CreateChild("c");
    // Moves a behind the others: a, b, c becomes b, c, a. Setting c to index 0 then gives c, b, a.
    a.SetAsLastSibling();
    EXPECT_EQ(root.Child(0).Name(), "b");
    EXPECT_EQ(root.Child(2).Name(), "a");
    c.SetSiblingIndex(0);
    EXPECT_EQ(root.Child(0).Name(), "c");

    // Takes b out of the root's children, which leaves c and a.
    b.SetParent(c);
    EXPECT_EQ(b.Parent(), &c);
    EXPECT_EQ(root.ChildCount(), 2u);
    // Since b is now a child of c, this move would cut both off from the root; c stays where it
    // was.
    c.SetParent(b);  // a cycle is refused
    EXPECT_EQ(c.Parent(), &root);
}

TEST(ObjectTree, LoadSceneKeepsPersistentObjects) {
    Journal journal;  // outlives the engine, whose teardown still reports hooks
    engine::Engine engine({.simulated = true});
    auto& keep = engine.SceneRoot().CreateChild("keep");
    keep.AddComponent<Recorder>(journal, "keep");
    auto& drop = engine.SceneRoot().CreateChild("drop");
    drop.AddComponent<Recorder>(journal, "drop");
    // Exempts this object from the clearing that a scene load does.
    engine.DontDestroyOnLoad(keep);
    auto keepHandle = keep.GetHandle();
    auto dropHandle = drop.GetHandle();
    journal.clear();

    // Removes the other object during the call, with no frame needed in between. The kept object
    // receives no hook at all.
    engine.LoadScene("Main_slots");
    EXPECT_TRUE(keepHandle);
    EXPECT_FALSE(dropHandle);
    EXPECT_EQ(engine.SceneName(), "Main_slots");
    EXPECT_EQ(Take(journal), (Journal{"drop.OnDisable", "drop.OnDestroy"}));
}

TEST(ObjectTree, FixedStepsFollowScaledTimeAndStopAtScaleZero) {
    // Counts the fixed steps it receives, which may be none, one or several in a frame.
    struct Counter : engine::Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    engine::Engine engine({.simulated = true});
    auto& counter = engine.SceneRoot().CreateChild("c").AddComponent<Counter>();
    for (int i = 0; i < 50; ++i) {
        engine.Frame(0.01);  // 0.5 s at 0.02 s per step
    }
    EXPECT_EQ(counter.fixed, 25);

    engine.Clock().SetTimeScale(0);
    // Adds 100 × 0.01 = 1 s of real time and no game time, so the clocks end at 1.5 s and 0.5 s
    // and no step is due.
    engine.RunFrames(100, 0.01);
    EXPECT_EQ(counter.fixed, 25);
    EXPECT_NEAR(engine.Clock().RealTime(), 1.5, 1e-9);
    EXPECT_NEAR(engine.Clock().GameTime(), 0.5, 1e-9);
}

TEST(ObjectTree, FixedStepFractionIsTheGameTimeLeftOverAfterTheLastStep) {
    engine::Engine engine({.simulated = true});
    // Half of a 0.02 s step has built up, so no step runs and the fraction is 0.5.
    engine.Frame(0.01);
    EXPECT_NEAR(engine.FixedStepFraction(), 0.5, 1e-9);
    // 0.01 + 0.015 = 0.025 s; one step uses 0.02, and the remaining 0.005 is a quarter of a step.
    engine.Frame(0.015);  // one step taken, 0.005 s left
    EXPECT_NEAR(engine.FixedStepFraction(), 0.25, 1e-9);

    engine.Clock().SetTimeScale(0);
    engine.Frame(0.01);
    EXPECT_NEAR(engine.FixedStepFraction(), 0.25, 1e-9) << "stopped time leaves it where it was";

    engine.Clock().SetTimeScale(1);
    // The 0.005 s left over plus 0.15 gives 0.155 s. Five steps use 0.1 s, and the remaining 0.055
    // s is more than one step, so the fraction is held at 1.
    engine.Frame(0.15);  // 7.75 steps due, 5 run: the rest waits for the next frames
    EXPECT_EQ(engine.FixedStepFraction(), 1.0);
}

}  // namespace
