/*
 * The shell's screens are entered in two ways. The Screens fixture builds the panels on a canvas
 * itself, gathers what went wrong in one list, and its test then walks from the loading panel to
 * the main screen and the dialogs by posting notifications and stepping simulated time, with a
 * picture after each state. The ScreenStart tests create an engine of their own and go through
 * StartScreens, so there the engine's frames, not the test, find the panels and open the first
 * one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "GameUiTestSupport.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiServices.h"
#include "game/core/GameData.h"
#include "game/core/NotificationExtansion.h"
#include "game/ui/DialogUI.h"
#include "game/ui/LoadingUI.h"
#include "game/ui/SpecialDialogUI.h"
#include "game/Features.h"
#include "game/ui/UiShell.h"
#include "game/ui/WaitingUI.h"
#include "support/PictureOutput.h"
#include "support/SimulatedEngine.h"
#include "support/TempDir.h"

namespace {

// Builds the shell's panels from their packaged layouts, draws them at the
// phone size the desktop window uses and leaves the pictures in
// <build>/gameui_screens/ for a look.
class Screens : public ::testing::Test, protected gameuitest::ScreenFixture {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        std::string error;
        // A machine that cannot create the renderer skips the test instead of failing it, with the
        // reason in the message.
        renderer = engine::SdlRenderer::CreateOffscreen(kWidth, kHeight, {}, error);
        if (!renderer) {
            GTEST_SKIP() << "no off-screen renderer: " << error;
        }
        engine::ui::SetCurrentRenderer(renderer.get());
        canvas->GetComponent<engine::ui::CanvasRoot>()->FitOutput(kWidth, kHeight);
        errors = game::UiShell::BuildPanels(*canvas, game::Features());
        manager->FindPanels();
        // Build errors and the layout errors of each panel on the canvas end up in one list, so a
        // single expectation covers both.
        for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
            auto more = engine::ui::LayoutErrors(canvas->Child(i));
            errors.insert(errors.end(), more.begin(), more.end());
        }
    }

    // The current renderer is a global raw pointer and the fixture owns the renderer, so the
    // pointer is cleared before the member is destroyed. GoogleTest calls this after a skipped
    // SetUp too, where clearing it does no harm.
    void TearDown() override { engine::ui::SetCurrentRenderer(nullptr); }

    // Draws the canvas as it stands without running an engine frame, so the caller has to run the
    // time a state needs first. The ASSERT leaves only this helper; after a failed save the test
    // itself goes on.
    void Shoot(const std::string& name) {
        renderer->BeginFrame({0, 0, 0, 1});
        engine::ui::CanvasDrawer::Draw(*renderer, {canvas}, 0);
        renderer->EndFrame();
        ASSERT_TRUE(renderer->SaveScreenshot(
            testsupport::PictureOutputPath("gameui_screens", name + ".png").string()));
    }

    std::unique_ptr<engine::SdlRenderer> renderer;
    std::vector<std::string> errors;
};

TEST_F(Screens, EveryPanelLayoutLoadsBindsAndFindsItsArt) {
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto* loading = manager->GetSubPanel<game::LoadingUI>();
    ASSERT_NE(loading, nullptr);
    game::GameData::SetChips(1234567);
    game::GameData::SetMoney(56.78f);

    loading->OpenUI();
    Shoot("loading_0");
    // The loading bar advances as steps of the start-up report in. With two of the three posted,
    // half a second gives a picture of a partly filled bar; the hand-over needs ConfigDataEnd as
    // well.
    game::NotificationExtansion::PostNotification(nullptr, game::NotificationExtansion::MSGT_UpgradeCheckEnd);
    game::NotificationExtansion::PostNotification(nullptr, game::NotificationExtansion::MSGT_LoginEnd);
    RunSeconds(0.5);
    Shoot("loading_progress");

    game::NotificationExtansion::PostNotification(nullptr, game::NotificationExtansion::MSGT_ConfigDataEnd);
    RunSeconds(3);
    ASSERT_EQ(loading->HandOverCount(), 1);
    Shoot("main");

    manager->GetSubPanel<game::DialogUI>()->OpenConnectLost();
    RunSeconds(1);
    Shoot("dialog_connection_lost");
    // The same dialog is reused without a CloseUI in between, so this also opens the general form
    // over the connection-lost one.
    manager->GetSubPanel<game::DialogUI>()->OpenUI("Notice",
                                                   "Two buttons, a title and a longer text that wraps.", {});
    RunSeconds(1);
    Shoot("dialog_general");
    // Closed and given a second to go, so that it does not show in the next picture.
    manager->GetSubPanel<game::DialogUI>()->CloseUI();
    RunSeconds(1);

    manager->GetSubPanel<game::SpecialDialogUI>()->OpenDialog(
        game::SpecialDialogUI::SpecailDialogType::SlotsReward, {"X5", "m-1"});
    RunSeconds(1);
    Shoot("dialog_slots_reward");
    manager->GetSubPanel<game::SpecialDialogUI>()->CloseUI();
    RunSeconds(1);

    manager->GetSubPanel<game::WaitingUI>()->OpenUI();
    RunSeconds(0.2);
    Shoot("waiting");

    // Asked after the last Shoot, so that it covers the whole series of pictures.
    EXPECT_EQ(renderer->PlaceholderDraws(), 0) << "a layout names a sprite that has no art";
}

}  // namespace

namespace {

// StartScreens only sets things up; the panels are found and the loading panel opened within the
// single frame run below.
TEST(ScreenStart, TheFirstFrameFindsThePanelsAndOpensTheLoadingPanel) {
    auto clock = std::make_shared<engine::ManualWallClock>(gameuitest::ScreenFixture::kStartUtc, 0);
    engine::Engine engine(testsupport::SimulatedOptions(clock));
    // Preferences kept in memory start empty, so the launch counts as the first one and LoginDays
    // comes out as 1 whatever ran before.
    engine::Prefs::Shared().OpenInMemory();
    auto& canvas = engine.SceneRoot().CreateChild("Main");
    canvas.AddComponent<engine::ui::CanvasRoot>();
    auto& managers = engine.SceneRoot().CreateChild("Managers");
    auto errors = game::UiShell::StartScreens(managers, canvas, game::Features());
    EXPECT_TRUE(errors.empty());
    engine.RunFrames(1);
    auto* manager = game::UIManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The expected number is taken from the feature list rather than written out, so adding a
    // panel to a feature does not break the test.
    EXPECT_EQ(manager->ListBasePanels().size(), game::Features().Panels().size());
    auto* loading = manager->GetSubPanel<game::LoadingUI>();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->IsOpen());
    EXPECT_EQ(game::GameData::LoginDays(), 1) << "the first launch was recorded";
    EXPECT_GT(manager->appPauseTime, 0);
}

TEST(ScreenStart, ScriptsCanWaitForTheShellsPanelsToOpen) {
    auto clock = std::make_shared<engine::ManualWallClock>(gameuitest::ScreenFixture::kStartUtc, 0);
    engine::EngineOptions options = testsupport::SimulatedOptions(clock);
    // An upper bound for Run below, so that a script that never finishes cannot hang the test.
    options.maxFrames = 600;
    engine::Engine engine(options);
    engine::Prefs::Shared().OpenInMemory();
    engine::ui::UiRoot ui(engine, nullptr);
    engine.SetEventPump([&] { ui.DispatchInput(); });
    auto& managers = engine.SceneRoot().CreateChild("Managers");
    game::UiShell::StartScreens(managers, ui.MainCanvas(), game::Features());

    testsupport::TempDir dir;
    auto script = dir.Path() / "open.script";
    // The loading panel opens on the first frames; without a server the chain never hands over.
    std::ofstream(script) << "wait-open LoadingUI 2\nwait-open MainUI 0.5\n";
    // The temporary stream above is closed at the end of its statement, so the script is
    // completely on disk before it is read here.
    ASSERT_TRUE(ui.StartScript(script, dir.Path()));
    engine.Run();
    EXPECT_EQ(ui.ScriptFailure(), script.string() + ":2: wait-open: \"MainUI\" is still not open after 0.5 s");
}

}  // namespace
