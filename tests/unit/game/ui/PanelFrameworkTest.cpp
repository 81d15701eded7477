/*
 * Checks how panels are parked, opened, moved, closed and found, and how value changes reach their
 * listeners. A test adds panels to the canvas and then calls FindPanels, which records their home
 * places and parks them; only then does it open or close them. Panels that slide or fade need
 * simulated time from RunSeconds before they reach their final state. Singleton panels close one
 * another through a static signal that outlives a single test, while GameData setters notify the
 * callbacks registered with the manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameUiTestSupport.h"
#include "engine/Signal.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/LayoutLoader.h"
#include "game/core/GameData.h"
#include "game/ui/LayerBase.h"
#include "game/ui/SubUIBase.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiShell.h"
#include "support/CaseNames.h"

namespace {

using game::CloseType;
using game::LayerType;

// The panels add nothing to their base; they are separate types because GetSubPanel looks a panel
// up by its type.
class PanelA : public game::LayerBase {};
class PanelB : public game::LayerBase {};
class PanelC : public game::LayerBase {};
class InnerPart : public game::SubUIBase {};

class PanelFramework : public ::testing::Test, protected gameuitest::ScreenFixture {};

TEST_F(PanelFramework, InitParksEveryPanelOneScreenWidthPlusMarginToTheRight) {
    auto& a = AddPanel<PanelA>("a", LayerType::mutiple, CloseType::normal);
    // The place is set before FindPanels, which takes it as the home position. A later change
    // would not be what InitPosition returns.
    a.Owner().Local().localPosition = {5, 7, 0};
    manager->FindPanels();
    EXPECT_FALSE(a.IsOpen());
    EXPECT_EQ(a.InitPosition(), (engine::Vec3{5, 7, 0}));
    // Home x plus the 1080 wide screen plus a margin of 100 gives 1185. Parking shifts x and
    // leaves y alone.
    EXPECT_FLOAT_EQ(a.Owner().Local().localPosition.x, 5 + 1080 + 100);
    EXPECT_FLOAT_EQ(a.Owner().Local().localPosition.y, 7);
}

TEST_F(PanelFramework, OpeningASingletonClosesTheOtherOpenSingletonButNeverItself) {
    auto& a = AddPanel<PanelA>("a", LayerType::singleton, CloseType::normal);
    auto& b = AddPanel<PanelB>("b", LayerType::singleton, CloseType::normal);
    auto& c = AddPanel<PanelC>("c", LayerType::mutiple, CloseType::normal);
    manager->FindPanels();
    a.OpenUI();
    c.OpenUI();
    // Opening an already open singleton announces it again, and the panel has to ignore its own
    // announcement or it would close itself.
    a.OpenUI();
    EXPECT_TRUE(a.IsOpen());
    b.OpenUI();
    EXPECT_TRUE(b.IsOpen());
    EXPECT_FALSE(a.IsOpen());
    EXPECT_TRUE(c.IsOpen()) << "a panel that is not a singleton stays";
}

TEST_F(PanelFramework, SubPanelsHaveTheirOwnSingletonList) {
    auto& a = AddPanel<PanelA>("a", LayerType::singleton, CloseType::normal);
    auto& inner = AddPanel<InnerPart>("inner", LayerType::singleton, CloseType::normal);
    manager->FindPanels();
    // The inner part gets its own Init call before it is opened.
    inner.Init();
    inner.OpenUI();
    // Both are singletons, but the announcement of a panel does not reach the list of the sub
    // panels, so the inner part stays open.
    a.OpenUI();
    EXPECT_TRUE(inner.IsOpen());
}

TEST_F(PanelFramework, MutipleTopComesToTheFrontAndGoesBackToItsSiblingPlace) {
    auto& top = AddPanel<PanelA>("top", LayerType::mutipleTop, CloseType::normal);
    AddPanel<PanelB>("b", LayerType::mutiple, CloseType::normal);
    AddPanel<PanelC>("c", LayerType::mutiple, CloseType::normal);
    manager->FindPanels();
    top.OpenUI();
    // The three panels have sibling places 0, 1 and 2. The first one created moves from 0 to the
    // last place, which is drawn on top, and must return to 0 on closing.
    EXPECT_EQ(top.Owner().SiblingIndex(), 2);
    top.CloseUI();
    EXPECT_EQ(top.Owner().SiblingIndex(), 0);
}

struct CloseCase {
    const char* name;
    CloseType close;
    // Whether IsOpen turns true as soon as OpenUI is called. Panels that slide or fade change
    // their answer when the motion ends, in both directions.
    bool reportsOpenDuringMotion;
};

class CloseTypes : public PanelFramework, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTypes, OpenAndCloseEndAtTheirPlaces) {
    const auto param = GetParam();
    // The last argument gives the panel an AlphaGroup, which the fade needs and which is read
    // below for all close types.
    auto& a = AddPanel<PanelA>("a", LayerType::mutiple, param.close, true);
    auto* group = a.Owner().GetComponent<engine::ui::AlphaGroup>();
    manager->FindPanels();
    const float parked = a.ParkedX();

    a.OpenUI();
    // 0.3 seconds falls inside the slide or fade; the further 0.5 seconds brings it well past its
    // end.
    RunSeconds(0.3);
    EXPECT_EQ(a.IsOpen(), param.reportsOpenDuringMotion);
    RunSeconds(0.5);
    EXPECT_TRUE(a.IsOpen());
    EXPECT_FLOAT_EQ(a.Owner().Local().localPosition.x, 0);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);

    a.CloseUI();
    RunSeconds(0.3);
    // The expectation is inverted because the old state lasts until the motion ends. A sliding
    // panel has false in the case, so it still reports open here; a normal panel has true and
    // already reports closed.
    EXPECT_EQ(a.IsOpen(), !param.reportsOpenDuringMotion);
    RunSeconds(0.5);
    EXPECT_FALSE(a.IsOpen());
    // All three types end at the parking place, so a faded panel is also moved off the screen and
    // not merely made transparent.
    EXPECT_FLOAT_EQ(a.Owner().Local().localPosition.x, parked);
}

INSTANTIATE_TEST_SUITE_P(All, CloseTypes,
                         ::testing::Values(CloseCase{"Normal", CloseType::normal, true},
                                           CloseCase{"MoveToRight", CloseType::moveToRight, false},
                                           CloseCase{"Alpha", CloseType::alpha, false}),
                         testsupport::NameField{});

TEST_F(PanelFramework, ASecondOpenDuringTheFadeStartsNoSecondFade) {
    auto& a = AddPanel<PanelA>("a", LayerType::mutiple, CloseType::alpha, true);
    auto* group = a.Owner().GetComponent<engine::ui::AlphaGroup>();
    manager->FindPanels();
    a.OpenUI();
    RunSeconds(0.3);
    const float midway = group->Alpha();
    a.OpenUI();
    // No time passes between the two readings, so any difference would come from the second OpenUI
    // call itself.
    EXPECT_FLOAT_EQ(group->Alpha(), midway) << "the fade was not restarted";
    EXPECT_EQ(engine.TweenManager().Count(), 1u);
    // This makes 0.7 seconds since the first call, enough for the original fade. A fade begun by
    // the second call would have had only 0.4.
    RunSeconds(0.4);
    EXPECT_TRUE(a.IsOpen());
}

TEST_F(PanelFramework, APanelCountsAsOpenForScriptsOnlyWhenShownAndItsAnimationEnded) {
    auto& a = AddPanel<PanelA>("a", LayerType::mutiple, CloseType::moveToRight);
    auto& plain = canvas->CreateChild("plain");
    manager->FindPanels();
    EXPECT_FALSE(game::UiShell::IsPanelOpen(a.Owner())) << "parked";
    a.OpenUI();
    RunSeconds(0.3);
    EXPECT_FALSE(game::UiShell::IsPanelOpen(a.Owner())) << "still sliding in";
    RunSeconds(0.4);
    EXPECT_TRUE(game::UiShell::IsPanelOpen(a.Owner()));
    a.CloseUI();
    RunSeconds(0.1);
    // This is stricter than IsOpen, which still answers true for a panel sliding out. Scripts see
    // it as closed from the start of the motion.
    EXPECT_FALSE(game::UiShell::IsPanelOpen(a.Owner())) << "sliding out";
    EXPECT_FALSE(game::UiShell::IsPanelOpen(plain)) << "not a panel";
}

TEST_F(PanelFramework, AFadingPanelWithoutAlphaGroupJumps) {
    auto& a = AddPanel<PanelA>("a", LayerType::mutiple, CloseType::alpha, false);
    manager->FindPanels();
    // Without a group to fade, FindPanels changes the close type to normal. That is why the panel
    // is open right after OpenUI, with no time run.
    EXPECT_EQ(a.closeType, CloseType::normal);
    a.OpenUI();
    EXPECT_TRUE(a.IsOpen());
}

TEST_F(PanelFramework, LayoutDataSetsLayerAndCloseType) {
    // The strings use the spelling of the enum names, "mutipleTop" included. The AlphaGroup widget
    // matters: without it the alpha close type would fall back to normal.
    auto layout = engine::ui::LayoutLoader::LoadText(
        R"({"panel": {"layerType": "mutipleTop", "closeType": "alpha"},
            "root": {"name": "p", "stretch": true, "widgets": [{"kind": "AlphaGroup"}]}})",
        "ui/p.json", *canvas);
    ASSERT_TRUE(layout.root);
    auto& panel = layout.root->AddComponent<PanelA>();
    manager->FindPanels();
    EXPECT_EQ(panel.layerType, LayerType::mutipleTop);
    EXPECT_EQ(panel.closeType, CloseType::alpha);
}

TEST_F(PanelFramework, GetSubPanelFindsByTypeOrNothing) {
    auto& a = AddPanel<PanelA>("a", LayerType::mutiple, CloseType::normal);
    canvas->CreateChild("plain");
    manager->FindPanels();
    EXPECT_EQ(manager->GetSubPanel<PanelA>(), &a);
    // Asking again must give the same panel, whether or not the first answer was remembered.
    EXPECT_EQ(manager->GetSubPanel<PanelA>(), &a);
    EXPECT_EQ(manager->GetSubPanel<PanelB>(), nullptr);
    // The plain child has no panel component, so it is not counted.
    EXPECT_EQ(manager->ListBasePanels().size(), 1u);
}

TEST_F(PanelFramework, CloseAllClosesEveryOpenPanel) {
    auto& a = AddPanel<PanelA>("a", LayerType::singleton, CloseType::normal);
    auto& b = AddPanel<PanelB>("b", LayerType::mutipleTop, CloseType::moveToRight, true);
    manager->FindPanels();
    a.OpenUI();
    b.OpenUI();
    // The second panel slides, so it needs time to be fully open before everything is closed, and
    // again afterwards to reach its closed state.
    RunSeconds(1);
    manager->CloseAllUI();
    RunSeconds(1);
    EXPECT_FALSE(a.IsOpen());
    EXPECT_FALSE(b.IsOpen());
}

TEST_F(PanelFramework, CurrencyVisualsOutsideTheListGiveTheFirstEntry) {
    // Icons and colours fall back to entry 0 for an index below or above the list. Number sprites
    // do not: 10 is no single digit and gives an empty optional.
    EXPECT_EQ(manager->GetCurrencyIcon(4), manager->GetCurrencyIcon(0));
    EXPECT_EQ(manager->GetCurrencyIcon(-1), manager->GetCurrencyIcon(0));
    EXPECT_EQ(manager->GetCurrencyIcon(1).name, "icon_money");
    EXPECT_EQ(manager->GetCurrencyIcon_big(9), manager->GetCurrencyIcon_big(0));
    EXPECT_EQ(manager->GetCurrencyColor(7, true).r, manager->currency_color_hindi[0].r);
    EXPECT_FALSE(manager->GetNumberSpr(10).has_value());
    EXPECT_EQ(manager->GetNumberSpr(3)->name, "3");
}

TEST_F(PanelFramework, ValueChangeCallbacksRunInRegistrationOrderWithTheValues) {
    std::vector<std::string> calls;
    manager->RegisterChipsRefresh([&](int from, int to) {
        calls.push_back("chips1 " + std::to_string(from) + "->" + std::to_string(to));
    });
    manager->RegisterChipsRefresh([&](int, int to) { calls.push_back("chips2 " + std::to_string(to)); });
    manager->RegisterMoneyRefresh([&](float, float to) { calls.push_back("money " + std::to_string(int(to))); });
    manager->RegisterSoundRefresh([&](bool on) { calls.push_back(on ? "sound on" : "sound off"); });
    manager->RegisterHPRefresh([&](int from, int to) {
        calls.push_back("hp " + std::to_string(from) + "->" + std::to_string(to));
    });
    game::GameData::SetChips(5);
    game::GameData::SetMoney(2.0f);
    game::GameData::SetSound(false);
    game::GameData::SetHPValue(3);
    // The old values of 0 rely on chips and HP starting at 0 in the test. Both chips callbacks run
    // for one change, in the order they were registered.
    EXPECT_EQ(calls, (std::vector<std::string>{"chips1 0->5", "chips2 5", "money 2", "sound off", "hp 0->3"}));
}

TEST_F(PanelFramework, APanelsValueChangeCallbackLeavesWithThePanel) {
    auto& a = AddPanel<PanelA>("a", LayerType::mutiple, CloseType::normal);
    int calls = 0;
    // The panel's handle ties the callback to the panel's life, so nobody has to disconnect it by
    // hand.
    engine::Connection connection = manager->RegisterChipsRefresh([&](int, int) { ++calls; }, a.GetHandle());
    game::GameData::SetChips(1);
    a.Owner().Destroy();
    // Destroy takes effect later, so a frame has to run before the callback is gone. The second
    // change then leaves the count at 1.
    engine.RunFrames(1);
    game::GameData::SetChips(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(connection.Connected());
}

TEST_F(PanelFramework, ADestroyedSingletonPanelLeavesTheSingletonList) {
    auto& list = game::LayerBase::m_singletonOpenCallback();
    // The signal is static and may already hold slots, so the test compares against this starting
    // count and not against fixed numbers.
    const std::size_t before = list.SlotCount();
    auto& a = AddPanel<PanelA>("a", LayerType::singleton, CloseType::normal);
    auto& b = AddPanel<PanelB>("b", LayerType::singleton, CloseType::normal);
    manager->FindPanels();
    EXPECT_EQ(list.SlotCount(), before + 2);
    a.OpenUI();
    a.Owner().Destroy();
    engine.RunFrames(1);
    EXPECT_EQ(list.SlotCount(), before + 1);
    // Opening announces to every slot left in the list; one kept for the destroyed panel would be
    // called here.
    b.OpenUI();
    EXPECT_TRUE(b.IsOpen());
}

}  // namespace
