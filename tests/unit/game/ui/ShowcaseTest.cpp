// The pictures of the screens a reviewer looks at: the loading screen at 0,
// 30 and 60 % and after the hand-over, and every dialog mode half-way through
// its show (LobbyShowcaseTest shoots the main screen of a logged-in player in
// each language). They are left in <build>/screens/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameUiTestSupport.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiServices.h"
#include "game/core/GameData.h"
#include "game/core/NotificationExtansion.h"
#include "game/i18n/GameLanguage.h"
#include "game/i18n/LanguageConst.h"
#include "game/i18n/LocalizationManager.h"
#include "game/ui/DialogBase.h"
#include "game/ui/DialogUI.h"
#include "game/ui/LoadingUI.h"
#include "game/Features.h"
#include "game/ui/UiShell.h"
#include "support/CanvasCamera.h"

namespace {

using Mode = game::DialogBase::DialogPopupMode;

class Showcase : public ::testing::Test, protected gameuitest::ScreenFixture {
protected:
    void SetUp() override {
        std::string error;
        if (!camera.Open(*canvas, error)) {
            GTEST_SKIP() << "no off-screen renderer: " << error;
        }
        auto errors = game::UiShell::BuildPanels(*canvas, game::Features());
        ASSERT_TRUE(errors.empty()) << errors.front();
        manager->FindPanels();
    }

    void TearDown() override {
        game::LanguageConst::sysLanguage = game::GameLanguage::English;
        game::LanguageConst::sysCulture = game::NumberLocale::EnUS();
    }

    void Shoot(const std::string& name) { ASSERT_TRUE(camera.Shoot(*canvas, "screens", name)); }

    void RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            engine.RunFrames(1, 1.0 / 60.0);
        }
        ASSERT_TRUE(done());
    }


    testsupport::CanvasCamera camera;
};

TEST_F(Showcase, LoadingProgressHandOverAndDialogModes) {
    auto* loading = manager->GetSubPanel<game::LoadingUI>();
    ASSERT_NE(loading, nullptr);
    game::GameData::SetChips(1234567);
    game::GameData::SetMoney(56.78f);

    loading->OpenUI();
    engine.RunFrames(1, 1.0 / 60.0);
    Shoot("loading_00");
    game::NotificationExtansion::PostNotification(nullptr, game::NotificationExtansion::MSGT_UpgradeCheckEnd);
    RunUntil([&] { return loading->CurrentFillCount() == 30; });
    Shoot("loading_30");
    game::NotificationExtansion::PostNotification(nullptr, game::NotificationExtansion::MSGT_LoginEnd);
    RunUntil([&] { return loading->CurrentFillCount() == 60; });
    Shoot("loading_60");
    game::NotificationExtansion::PostNotification(nullptr, game::NotificationExtansion::MSGT_ConfigDataEnd);
    RunUntil([&] { return loading->HandOverCount() == 1; });
    engine.RunFrames(2, 1.0 / 60.0);
    Shoot("handover");
    RunSeconds(1);
    Shoot("lobby");

    // The general dialog's layout driven by the dialog base in each of its four modes, a fresh copy each.
    const std::pair<Mode, const char*> modes[] = {{Mode::ScaleOutbackWithAlpha, "scale_outback_with_alpha"},
                                                  {Mode::ShowOnlyWithMove, "only_with_move"},
                                                  {Mode::ShowFromRightMoveInto, "from_right_move_into"},
                                                  {Mode::ShowImmidiate, "immediate"}};
    for (const auto& [mode, name] : modes) {
        auto layout = engine::ui::LayoutLoader::Load("ui/DialogUI.json", *canvas);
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

}  // namespace
