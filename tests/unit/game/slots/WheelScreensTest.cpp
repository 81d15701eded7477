/*
 * Takes the wheel and the big-win panel through their states with canned players and saves a PNG
 * of each. SetUp puts an off-screen SDL renderer in place, and the tests are skipped where none
 * can be created. Each test then logs in, opens a panel, runs it to a chosen moment and calls
 * Shoot. The pictures are not compared with anything: the tests check that the states are reached
 * and that no placeholder was drawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WheelFixture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/UiServices.h"
#include "game/core/GameData.h"
#include "game/ui/TopUI.h"
#include "support/PictureOutput.h"

namespace {

using game::RewardKind::chips;
using wheeltest::Reward;

// Draws the wheel and the big-win panel under the top bar at the desktop
// window's phone size and leaves the pictures in <build>/slots_screens/ for a
// look: every sprite they name must have its art.
class WheelScreens : public wheeltest::WheelFixture {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        WheelFixture::SetUp();
        std::string error;
        renderer_ = engine::SdlRenderer::CreateOffscreen(kWidth, kHeight, {}, error);
        if (!renderer_) {
            // Leaves SetUp here, so top_ stays null; the test body does not run after a skip.
            GTEST_SKIP() << "no off-screen renderer: " << error;
        }
        engine::ui::SetCurrentRenderer(renderer_.get());
        canvas_->GetComponent<engine::ui::CanvasRoot>()->FitOutput(kWidth, kHeight);
        top_ = &LoadPanel<game::TopUI>("TopUI");
        uiManager_->FindPanels();
        top_->OpenUI();
    }

    void TearDown() override {
        // The UI holds a plain pointer to the renderer, so it is cleared before renderer_ is
        // destroyed with the fixture.
        engine::ui::SetCurrentRenderer(nullptr);
        WheelFixture::TearDown();
    }

    void Shoot(const std::string& name) {
        // The top bar is drawn over the screens, as the panel layers order them.
        top_->Owner().SetAsLastSibling();
        // Moved last, the big-win panel is drawn over the top bar as well.
        bigWin_->Owner().SetAsLastSibling();
        renderer_->BeginFrame({0, 0, 0, 1});
        engine::ui::CanvasDrawer::Draw(*renderer_, {canvas_}, 0);
        renderer_->EndFrame();
        ASSERT_TRUE(renderer_->SaveScreenshot(testsupport::PictureOutputPath("slots_screens", name + ".png").string()));
    }

    std::unique_ptr<engine::SdlRenderer> renderer_;
    game::TopUI* top_ = nullptr;
};

TEST_F(WheelScreens, TheWheelIdleMidSpinAndItsRewardPanel) {
    auto& login = Login({Reward(9, 1200, chips), Reward(2, 1, 6)}, 0);
    login.item_info = {{5, 12}, {6, 3}, {7, 15}, {9, 1}};
    game::GameData::SetChips(35200);
    game::GameData::SetMoney(3.75f);
    top_->RefreshChips();
    top_->RefreshMoney();
    wheel_->OpenUI();
    Shoot("wheel_first_spin");

    wheel_->WatchADToStartSpin();
    // The spin is still turning at 1.3 s; the reward panel is awaited separately below.
    RunSeconds(1.3);
    Shoot("wheel_mid_spin");
    ASSERT_TRUE(RunUntil([this] { return wheel_->panel_puzzle->ActiveSelf(); }));
    RunSeconds(0.3);
    Shoot("wheel_reward_chips");

    // The reward panel is closed first so that it does not cover the next picture.
    wheel_->ClosePuzzlePanel();
    wheel_->SpinItemCallBack(2);
    Shoot("wheel_spin_item");
    EXPECT_EQ(renderer_->PlaceholderDraws(), 0) << "a layout names a sprite that has no art";
}

TEST_F(WheelScreens, TheBigWinItsOfferAndTheEpicWin) {
    Login({}, 1);
    // The panel needs a callback for its result, which these pictures do not use.
    const auto noAnswer = [](bool, const std::optional<std::string>&, const std::optional<std::string>&) {};
    bigWin_->OpenUI(1500, game::CurrencyType::chips, noAnswer, -1);
    RunSeconds(0.8);
    Shoot("bigwin_big");
    RunSeconds(3);
    Shoot("bigwin_offer");
    // Closes the offer and lets the first win finish before the same panel opens again for money.
    bigWin_->CloseAdobj();
    RunSeconds(1);

    bigWin_->OpenUI(25.5f, game::CurrencyType::money, noAnswer, -1);
    RunSeconds(0.8);
    Shoot("bigwin_epic");
    EXPECT_EQ(renderer_->PlaceholderDraws(), 0) << "a layout names a sprite that has no art";
}

}  // namespace
