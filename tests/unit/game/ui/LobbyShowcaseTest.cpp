// The pictures of the main screen a reviewer looks at, after a login against
// canned answers: the hand-over from the loading screen, the twelve theme
// cards with open, locked and counting-down themes, a ticker line and the top
// bar, and a general dialog over it, fully shown in each of the five languages
// and half-way through each of its show modes. They are left in
// <build>/screens/.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/i18n/ConstString.h"
#include "game/i18n/GameLanguage.h"
#include "game/i18n/LocalizationManager.h"
#include "game/slots/UISlotsCardItem.h"
#include "game/ui/DialogBase.h"
#include "game/ui/DialogUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/TopUI.h"
#include "support/LobbyScreens.h"
#include "support/CanvasCamera.h"

namespace {

using nlohmann::json;

class LobbyShowcase : public testsupport::LobbyScreens {
protected:
    void SetUp() override {
        // A player a few visits in: themes 2 and 3 cool down (the first counts for 1 h 23 min),
        // 7 to 12 are still closed, theme 1 holds extra rounds.
        auto& slots = login["slots_info"];
        slots["status"] = json::array({6, 0, 0, 6, 6, 6, 0, 0, 0, 0, 0, 0});
        slots["count_down"][1] = kNow + 1 * 3600 + 23 * 60 + 45;
        slots["count_down"][2] = kNow + 2 * 3600 + 5 * 60;
        slots["status_extra"][0] = 3;
        StartGame();
        std::string error;
        if (!camera.Open(Canvas(), error)) {
            GTEST_SKIP() << "no off-screen renderer: " << error;
        }
    }

    void Shoot(const std::string& name) { ASSERT_TRUE(camera.Shoot(Canvas(), "screens", name)); }

    void LoadLanguage(game::GameLanguage language) {
        bool loaded = false;
        Engine().Tasks().Start(
            game::LocalizationManager::Instance().LoadLanguageConfig(language, true, [&] { loaded = true; }));
        ASSERT_TRUE(RunUntil([&] { return loaded; }));
    }

    // Frames until the panel is open and its show (fade and moves) has ended; false when it never was.
    bool RunUntilShown(const game::PanelBase& panel) {
        return RunUntil([&] { return panel.IsOpen() && !panel.IsOpening(); });
    }

    testsupport::CanvasCamera camera;
};

// Two frames after the loading screen handed over to the main screen (the login chain has just ended).
TEST_F(LobbyShowcase, HandOverToTheMainScreen) {
    RunSeconds(2.0 / 60.0);
    EXPECT_TRUE(Panel<game::MainUI>().IsOpen());
    Shoot("handover");
}

// A fresh copy of the general dialog's layout, driven by the dialog base half-way through each show mode.
TEST_F(LobbyShowcase, GeneralDialogHalfWayThroughEachShowMode) {
    using Mode = game::DialogBase::DialogPopupMode;
    ASSERT_TRUE(RunUntilShown(Panel<game::MainUI>()));
    const std::pair<Mode, const char*> modes[] = {{Mode::ScaleOutbackWithAlpha, "scale_outback_with_alpha"},
                                                  {Mode::ShowOnlyWithMove, "only_with_move"},
                                                  {Mode::ShowFromRightMoveInto, "from_right_move_into"},
                                                  {Mode::ShowImmidiate, "immediate"}};
    for (const auto& [mode, name] : modes) {
        auto layout = engine::ui::LayoutLoader::Load("ui/DialogUI.json", Canvas());
        ASSERT_NE(layout.root, nullptr);
        layout.root->FindPath("content/txt_title")->GetComponent<engine::ui::Text>()->SetText("Notice");
        layout.root->FindPath("content/txt_des")->GetComponent<engine::ui::Text>()->SetText(
            "A general dialog half-way through its show animation.");
        auto& popup = layout.root->AddComponent<game::DialogBase>();
        popup.Show({}, mode);
        RunSeconds(game::DialogBase::kShowSeconds / 2);
        Shoot(std::string("dialog_halfway_") + name);
        layout.root->Destroy();
        RunSeconds(0.1);
    }
}

TEST_F(LobbyShowcase, MainScreenAndGeneralDialogInEveryLanguage) {
    using game::GameLanguage;
    auto& main = Panel<game::MainUI>();
    auto& top = Panel<game::TopUI>();
    auto& dialog = Panel<game::DialogUI>();
    top.ticker.SetRandom([] { return 0.0; });
    for (auto language : {GameLanguage::English, GameLanguage::Indonesian, GameLanguage::Hindi,
                          GameLanguage::Hindi_English, GameLanguage::Portuguese_BR}) {
        LoadLanguage(language);
        game::GameData::SetChips(1234567);  // the top bar formats in the new number locale
        game::GameData::SetMoney(56.78f);
        RunSeconds(0.5);
        top.PlayScrollText(game::ConstString::GetScrollContent(
                               "1203551", game::LocalizationManager::Instance().Get("str_doller") + "45", 8),
                           0);
        RunSeconds(0.05);
        auto* counting = main.CardOf(2);
        ASSERT_NE(counting, nullptr);
        EXPECT_FALSE(counting->txt_nexttime->Value().empty()) << "the locked card shows its cool-down";
        std::string name(game::GameLanguageName(language));
        Shoot("lobby_" + name);
        auto& tables = game::LocalizationManager::Instance();
        EXPECT_FALSE(tables.Get("str_dialog_des_noad").empty());
        dialog.OpenUI(tables.Get("str_dialog_title_outofdailyAD"), tables.Get("str_dialog_des_noad"), {});
        ASSERT_TRUE(RunUntilShown(dialog)) << "the dialog shows in full";
        Shoot("dialog_" + name);
        dialog.CloseUI();
        RunSeconds(1);
    }
}

TEST_F(LobbyShowcase, ComingSoonDialogOverTheMainScreen) {
    auto* redeem = Panel<game::MainUI>().btn_redeem;
    ASSERT_NE(redeem, nullptr);
    Panel<game::MainUI>().OnClickRedeemBtn();
    RunSeconds(1);
    ASSERT_TRUE(Panel<game::DialogUI>().IsOpen());
    Shoot("coming_soon_English");
}

}  // namespace
