// The pictures of the loading screen a reviewer looks at, at 0, 30 and 60 %.
// They are left in <build>/screens/. What follows the loading screen (the
// hand-over, the main screen, the dialogs over it) is shot over a logged-in
// player's main screen by LobbyShowcaseTest.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameUiTestSupport.h"
#include "game/Features.h"
#include "game/core/GameData.h"
#include "game/core/NotificationExtansion.h"
#include "game/i18n/GameLanguage.h"
#include "game/i18n/LanguageConst.h"
#include "game/ui/LoadingUI.h"
#include "game/ui/UiShell.h"
#include "support/CanvasCamera.h"

namespace {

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

TEST_F(Showcase, LoadingScreenAtZeroThirtyAndSixtyPercent) {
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
}

}  // namespace
