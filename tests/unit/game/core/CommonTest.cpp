/*
 * Exercises the lookup, copy and time helpers of game::Common on small object trees and fixed
 * instants. The copy tests share a fixture that starts a simulated engine, registers a package
 * under "effects/coin" and hangs a parent below the scene root. They copy the package or move a
 * child under that parent, then read back name, parent, placement and layer. The lookup and time
 * tests need no engine and work on plain values.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "game/core/Common.h"
#include "support/LogCapture.h"
#include "support/SimulatedEngine.h"

namespace {

namespace Common = game::Common;
using namespace std::chrono;

TEST(CommonFind, ByNameLooksAtDirectChildrenOnly) {
    engine::GameObject root("root");
    root.CreateChild("a").CreateChild("target");
    EXPECT_EQ(Common::FindByName(root, "target"), nullptr);
    EXPECT_EQ(Common::FindByName(root, "a"), root.FindChild("a"));
}

// The search goes depth first: the "t" two levels below "a" beats the "t" directly below "b",
// because the whole subtree of "a" is walked before "b" is entered.
TEST(CommonFind, InAllChildrenPrefersDirectChildrenThenEachSubtreeInChildOrder) {
    engine::GameObject root("root");
    engine::GameObject& deepFirst = root.CreateChild("a").CreateChild("a1").CreateChild("t");
    root.CreateChild("b").CreateChild("t");
    EXPECT_EQ(Common::FindByNameInAllChildren(root, "t"), &deepFirst);

    // Added last on purpose: it can only win over the two older matches if direct children are
    // compared before any subtree is entered.
    engine::GameObject& direct = root.CreateChild("t");
    EXPECT_EQ(Common::FindByNameInAllChildren(root, "t"), &direct);
    EXPECT_EQ(Common::FindByNameInAllChildren(root, "missing"), nullptr);
}

// Counts its awakenings and remembers where it was at the first.
class AwakeProbe : public engine::Component {
public:
    // The parent seen here tells whether a copy was attached before its components awoke or only
    // afterwards.
    void Awake() override {
        ++awakened;
        parentAtAwake = Owner().Parent();
    }
    int awakened = 0;
    engine::GameObject* parentAtAwake = nullptr;
};

class CommonCopy : public ::testing::Test {
protected:
    CommonCopy() {
        // The scale of 2 differs from the neutral 1, so a test can tell a copy that kept the
        // packaged placement from one that was reset.
        engine::Prefab::Register("effects/coin", [](engine::GameObject& root) {
            root.AddComponent<AwakeProbe>();
            root.CreateChild("shine");
            root.Local().localScale = {2, 2, 2};
        });
    }
    ~CommonCopy() override { engine::Prefab::Unregister("effects/coin"); }

    // Members are built in this order: the capture is in place before the engine starts and
    // outlives it, and parent comes last because it refers to an object inside the engine's scene.
    testsupport::LogCapture log;
    engine::Engine engine{testsupport::SimulatedOptions()};
    engine::GameObject& parent = engine.SceneRoot().CreateChild("parent");
};

TEST_F(CommonCopy, CopyByPathBuildsThePackagedObjectInPlace) {
    engine::GameObject* copy = Common::CopyByPath("effects/coin", parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "coin");
    EXPECT_EQ(copy->Parent(), &parent);
    EXPECT_NE(copy->FindChild("shine"), nullptr);
    auto* probe = copy->GetComponent<AwakeProbe>();
    ASSERT_NE(probe, nullptr);
    // One awakening, with the parent already set: the copy is attached first and awakened
    // afterwards, so Awake code can rely on Owner().Parent().
    EXPECT_EQ(probe->awakened, 1);
    EXPECT_EQ(probe->parentAtAwake, &parent);
}

TEST_F(CommonCopy, CopyByPathWithoutParentGoesIntoTheScene) {
    engine::GameObject* copy = Common::CopyByPath("effects/coin");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), &engine.SceneRoot());
}

TEST_F(CommonCopy, CopyByPathWithPlacement) {
    engine::GameObject* copy = Common::CopyByPath("effects/coin", {3, 4, 0}, 90, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Local().localPosition, (engine::Vec3{3, 4, 0}));
    EXPECT_EQ(copy->Local().localRotationZ, 90);
}

TEST_F(CommonCopy, AnUnknownPathGivesNothingAndALogLine) {
    EXPECT_EQ(Common::CopyByPath("effects/none", parent), nullptr);
    EXPECT_EQ(Common::InstantiateDump("effects/none", parent, true), nullptr);
    // Both calls above use the same unknown path, so this asks for at least one line naming it,
    // not one line per call.
    EXPECT_TRUE(log.Contains("effects/none"));
    EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(CommonCopy, AddChildResetsThePlacementAndMayTakeTheLayer) {
    parent.Local().layer = 7;
    // Each pass moves a fresh child with layer 3 under a parent on layer 7: with follow the child
    // ends on 7, without it on 3, while the placement is reset either way.
    for (bool follow : {true, false}) {
        engine::GameObject& child = engine.SceneRoot().CreateChild("child");
        child.Local().localPosition = {5, 5, 1};
        child.Local().localScale = {3, 3, 3};
        child.Local().localRotationZ = 30;
        child.Local().layer = 3;
        Common::AddChild(parent, child, follow);
        EXPECT_EQ(child.Parent(), &parent);
        EXPECT_EQ(child.Local().localPosition, (engine::Vec3{}));
        EXPECT_EQ(child.Local().localScale, (engine::Vec3{1, 1, 1}));
        EXPECT_EQ(child.Local().localRotationZ, 0);
        EXPECT_EQ(child.Local().layer, follow ? 7 : 3);
    }
}

TEST_F(CommonCopy, InstantiateDumpAddsTheCopyLikeAddChild) {
    parent.Local().layer = 5;
    engine::GameObject* copy = Common::InstantiateDump("effects/coin", parent, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), &parent);
    // The package sets a scale of 2, so reading 1 here shows that the reset happens after the
    // package has been built.
    EXPECT_EQ(copy->Local().localScale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(copy->Local().layer, 5);
}

TEST(CommonTime, UnixTimestampsConvertBothWays) {
    EXPECT_EQ(Common::ConvertFromUnixTimestamp(0), sys_days{1970y / January / 1});
    EXPECT_EQ(Common::ConvertFromUnixTimestamp(1700000000), sys_days{2023y / November / 14} + 22h + 13min + 20s);
    EXPECT_EQ(Common::ConvertToUnixTimestamp(sys_days{2023y / November / 14} + 22h + 13min + 20s), 1700000000);
    // Fractions of a second round down, not to the nearest: 1700000000.999 s gives 1700000000.
    EXPECT_EQ(Common::ConvertToUnixTimestamp(sys_time<milliseconds>(1700000000999ms)), 1700000000);
    // Rounding down also holds before 1970: -1.5 s becomes -2, where plain integer division would
    // cut it to -1.
    EXPECT_EQ(Common::ConvertToUnixTimestamp(sys_time<milliseconds>(-1500ms)), -2);
}

TEST(CommonTime, DateChangeMeansDifferentCalendarDays) {
    const sys_seconds lastSecond = sys_days{2024y / February / 29} + 23h + 59min + 59s;
    EXPECT_TRUE(Common::CheckDateChange(lastSecond, lastSecond + 1s));
    EXPECT_FALSE(Common::CheckDateChange(sys_seconds{sys_days{2024y / February / 29}}, lastSecond));
    // One second before the epoch belongs to the previous day. Division that cuts towards zero
    // would put both instants in day 0 and miss the change.
    EXPECT_TRUE(Common::CheckDateChange(sys_seconds{-1s}, sys_seconds{0s}));
    // Local times are accepted as well as system times, and are compared by their own calendar day
    // without any zone conversion in the test.
    const local_seconds localMidnight{local_days{2024y / March / 1}};
    EXPECT_TRUE(Common::CheckDateChange(localMidnight - 1s, localMidnight));
    EXPECT_FALSE(Common::CheckDateChange(localMidnight, localMidnight + 23h));
}

}  // namespace
