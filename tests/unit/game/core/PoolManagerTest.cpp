/*
 * Pooled objects are parked inactive under the manager's object, one pool per id, and are handed
 * out again through the PoolExtension shortcuts. A PoolRegister fills the pools from its PoolData
 * when it is added, and it is asked for a new copy when a pool runs dry, provided its data allows
 * expansion. The tests therefore need the manager in the scene before any register, which the
 * fixture ensures. They tell reused objects from new ones by parent, name or address.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "game/core/PoolEnums.h"
#include "game/core/PoolExtension.h"
#include "game/core/PoolManager.h"
#include "game/core/PoolRegister.h"
#include "support/LogCapture.h"
#include "support/SimulatedEngine.h"

namespace {

using game::PoolData;
using game::PoolManager;
using game::PoolRegister;
using game::PoolEnums::PoolId;
namespace PoolExtension = game::PoolExtension;

// A component that copies itself into pooled copies of a template object.
class CoinValue : public engine::Component {
public:
    explicit CoinValue(int v) : value(v) {}
    int value;
};

// Pool data whose copies are empty objects of that name.
PoolData Built(PoolId id, std::string name, int quantity, bool expand) {
    // The name is captured by value, so the factory can still be called for expansion long after
    // this function has returned.
    PoolData data;
    data.poolID = id;
    data.factory = [name](engine::GameObject& root) { root.SetName(name); };
    data.quantity = quantity;
    data.IsExpand = expand;
    return data;
}

class PoolTest : public ::testing::Test {
protected:
    PoolTest() {
        // Copying a template needs to be told how to carry over a component type. This copier
        // builds a new CoinValue from the original's value on the target object.
        engine::Prefab::RegisterCopier<CoinValue>(
            [](const CoinValue& original, engine::GameObject& target) { target.AddComponent<CoinValue>(original.value); });
    }

    // The register parks its copies during this call, so tests can look at the manager's children
    // straight afterwards.
    PoolRegister& MakeRegister(const std::string& name, std::vector<PoolData> datas) {
        return engine.SceneRoot().CreateChild(name).AddComponent<PoolRegister>(std::move(datas));
    }

    testsupport::LogCapture log;
    engine::Engine engine{testsupport::SimulatedOptions()};
    // Declared after the engine because its initializer creates the object in that engine's scene.
    PoolManager& manager = engine.SceneRoot().CreateChild("PoolManager").AddComponent<PoolManager>();
};

TEST(PoolEnums, KeysAreTheDecimalIds) {
    EXPECT_EQ(game::PoolEnums::GetPoolKey(PoolId::None), "0");
    EXPECT_EQ(game::PoolEnums::GetPoolKey(PoolId::Coin_s_yellow), "1");
    EXPECT_EQ(game::PoolEnums::GetPoolKey(PoolId::Coin_power), "6");
    EXPECT_EQ(game::PoolEnums::GetPoolKey(PoolId::Obs_spin_d), "10");
    EXPECT_EQ(game::PoolEnums::GetPoolKey(PoolId::Special_3), "13");
}

TEST_F(PoolTest, AnEmptyPoolWithoutAnExpandableRegisterGivesNothing) {
    EXPECT_EQ(PoolExtension::GetPool(PoolId::Coin_s_yellow, true), nullptr);
    // A quantity of 0 parks nothing and expansion is off, so having a register changes nothing for
    // the caller, who must expect null.
    MakeRegister("reg", {Built(PoolId::Coin_s_yellow, "coin", 0, false)});
    EXPECT_EQ(PoolExtension::GetPool(PoolId::Coin_s_yellow, true), nullptr);
}

TEST_F(PoolTest, ARegisterParksItsCopiesAndExpandsWhenThePoolRunsDry) {
    PoolRegister& reg = MakeRegister(
        "reg", {Built(PoolId::Coin_m_green, "coin", 2, true)});
    EXPECT_EQ(manager.ParkedCount(PoolId::Coin_m_green), 2u);
    ASSERT_EQ(manager.Owner().ChildCount(), 2u);
    EXPECT_FALSE(manager.Owner().Child(0).ActiveSelf());

    engine::GameObject* first = PoolExtension::GetPool(PoolId::Coin_m_green, true);
    // The flag sets the active state of the returned object; with false the caller has to activate
    // it.
    engine::GameObject* second = PoolExtension::GetPool(PoolId::Coin_m_green, false);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());
    // Taking an object out does not move it: it stays under the manager's object, though it no
    // longer counts as parked.
    EXPECT_EQ(first->Parent(), &manager.Owner());
    EXPECT_EQ(manager.ParkedCount(PoolId::Coin_m_green), 0u);

    engine::GameObject* third = PoolExtension::GetPool(PoolId::Coin_m_green, true);
    ASSERT_NE(third, nullptr);
    // Two were parked, so the third request is met by expansion, and that copy is created under
    // the register instead of the manager.
    EXPECT_EQ(third->Parent(), &reg.Owner());
    EXPECT_TRUE(third->ActiveSelf());
}

TEST_F(PoolTest, SetPoolParksOnceAndResetsThePlacement) {
    engine::GameObject& effect = engine.SceneRoot().CreateChild("effect");
    effect.Local().localPosition = {4, 5, 0};
    effect.Local().localScale = {2, 2, 2};
    effect.Local().localRotationZ = 45;
    PoolExtension::SetPool(PoolId::Special_1, effect);
    // Parking the same object twice must leave one entry. With two, the last pair of requests
    // would hand one object to two users.
    PoolExtension::SetPool(PoolId::Special_1, effect);
    EXPECT_EQ(manager.ParkedCount(PoolId::Special_1), 1u);
    EXPECT_FALSE(effect.ActiveSelf());
    EXPECT_EQ(effect.Parent(), &manager.Owner());
    // Position, scale and rotation go back to 0, 1 and 0, so the next user does not inherit the
    // placement of the last one.
    EXPECT_EQ(effect.Local().localPosition, (engine::Vec3{}));
    EXPECT_EQ(effect.Local().localScale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(effect.Local().localRotationZ, 0);

    EXPECT_EQ(PoolExtension::GetPool(PoolId::Special_1, true), &effect);
    EXPECT_EQ(PoolExtension::GetPool(PoolId::Special_1, true), nullptr);
}

TEST_F(PoolTest, RegistersAreAskedInOrderAndLeaveWhenDestroyed) {
    PoolRegister& first = MakeRegister(
        "first", {Built(PoolId::Obs_spin_a, "from first", 0, true)});
    MakeRegister("second",
                 {Built(PoolId::Obs_spin_a, "from second", 0, true)});
    // The register has already signed up by itself. If this made a second entry, one could be left
    // behind after the destruction below.
    PoolExtension::RegisterPoolExtension(first);  // not twice

    // With a quantity of 0 every request goes to expansion, and the copy's name tells which
    // register answered.
    EXPECT_EQ(PoolExtension::GetPool(PoolId::Obs_spin_a, true)->Name(), "from first");
    first.Owner().Destroy();
    engine.RunFrames(1);
    EXPECT_EQ(PoolExtension::GetPool(PoolId::Obs_spin_a, true)->Name(), "from second");
}

TEST_F(PoolTest, RemovingAPoolKeyMayDestroyWhatWasParked) {
    MakeRegister("reg", {Built(PoolId::Coin_power, "a", 2, false),
                         Built(PoolId::Coin_l_yellow, "b", 1, false)});
    // Handles are used because one of the objects is about to be destroyed: a handle tests false
    // once its object is gone, while a pointer would dangle.
    auto kept = manager.Owner().FindChild("b")->GetHandle();
    auto destroyed = manager.Owner().FindChild("a")->GetHandle();

    PoolExtension::RemovePoolKeyExtension(PoolId::Coin_power, true);
    // With false the pool is forgotten but its object lives on, still unavailable to later
    // requests.
    PoolExtension::RemovePoolKeyExtension(PoolId::Coin_l_yellow, false);
    engine.RunFrames(1);
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(kept);
    EXPECT_EQ(manager.ParkedCount(PoolId::Coin_power), 0u);
    EXPECT_EQ(PoolExtension::GetPool(PoolId::Coin_l_yellow, true), nullptr);
}

TEST_F(PoolTest, TemplateObjectsAreKeptInactiveAndCopiedWithTheirComponents) {
    engine::GameObject& regObject = engine.SceneRoot().CreateChild("reg");
    // Held inactive until the template, its child and the register are all in place, then switched
    // on as a whole.
    regObject.SetActive(false);
    engine::GameObject& coin = regObject.CreateChild("coin");
    coin.AddComponent<CoinValue>(25);
    coin.CreateChild("glow");
    PoolData data;
    data.poolID = PoolId::Coin_s_green;
    // A template object is given here in place of a factory, so copies come from cloning.
    data.prefab = coin.GetHandle();
    data.quantity = 1;
    data.IsExpand = true;
    regObject.AddComponent<PoolRegister>(std::vector<PoolData>{data});
    regObject.SetActive(true);

    EXPECT_FALSE(coin.ActiveSelf());
    engine::GameObject* parked = PoolExtension::GetPool(PoolId::Coin_s_green, true);
    // The quantity is 1, so the first request takes the parked copy and this one expands. Both
    // routes must give an active clone with its component and child, never the template itself.
    engine::GameObject* expanded = PoolExtension::GetPool(PoolId::Coin_s_green, true);
    for (engine::GameObject* copy : {parked, expanded}) {
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, &coin);
        EXPECT_EQ(copy->Name(), "coin");
        EXPECT_TRUE(copy->ActiveSelf());
        ASSERT_NE(copy->GetComponent<CoinValue>(), nullptr);
        EXPECT_EQ(copy->GetComponent<CoinValue>()->value, 25);
        EXPECT_NE(copy->FindChild("glow"), nullptr);
    }
}

TEST_F(PoolTest, ObjectsDestroyedWhileParkedArePassedOver) {
    MakeRegister("reg", {Built(PoolId::Obs_spin_b, "x", 2, false)});
    engine::GameObject& firstParked = manager.Owner().Child(0);
    engine::GameObject* secondParked = &manager.Owner().Child(1);
    firstParked.Destroy();
    engine.RunFrames(1);
    // The destroyed entry is skipped within the same request, so the caller gets the second object
    // and not null. The next request finds the pool used up and no expansion allowed.
    EXPECT_EQ(PoolExtension::GetPool(PoolId::Obs_spin_b, true), secondParked);
    EXPECT_EQ(PoolExtension::GetPool(PoolId::Obs_spin_b, true), nullptr);
}

TEST(PoolWithoutManager, ShortcutsOnlyLog) {
    testsupport::LogCapture log;
    engine::Engine engine(testsupport::SimulatedOptions());
    engine::GameObject& effect = engine.SceneRoot().CreateChild("effect");
    PoolExtension::SetPool(PoolId::Special_2, effect);
    EXPECT_EQ(PoolExtension::GetPool(PoolId::Special_2, true), nullptr);
    // Without a manager the object is left as it was, not even deactivated, so the caller still
    // has a visible object to deal with.
    EXPECT_TRUE(effect.ActiveSelf());
    EXPECT_TRUE(log.Contains("no PoolManager"));
}

}  // namespace
