// The pictures of the machine a reviewer looks at, at 540x960 under the top
// bar: its reels mid-spin (blurred, the third reel's anticipation glowing)
// and a winning stop (three equal symbols in their win flash). They are left
// in <build>/screens/.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "SlotsFixture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/UiServices.h"
#include "game/i18n/LocalizationManager.h"
#include "game/server/ServerConfigData.h"
#include "game/ui/TopUI.h"
#include "support/PictureOutput.h"

namespace {

using slotstest::Reward;

constexpr std::uint32_t kLosingSpinsSeed = 9;

class SlotsShowcase : public slotstest::SlotsFixture {
protected:
    void SetUp() override {
        SlotsFixture::SetUp();
        std::string error;
        renderer = engine::SdlRenderer::CreateOffscreen(540, 960, {}, error);
        if (!renderer) {
            GTEST_SKIP() << "no off-screen renderer: " << error;
        }
        engine::ui::SetCurrentRenderer(renderer.get());
        canvas_->GetComponent<engine::ui::CanvasRoot>()->FitOutput(540, 960);
        auto top = engine::ui::LayoutLoader::Load("ui/TopUI.json", *canvas_);
        ASSERT_NE(top.root, nullptr);
        top.root->AddComponent<game::TopUI>();
        uiManager_->FindPanels();
        bool loaded = false;
        Engine().Tasks().Start(game::LocalizationManager::Instance().LoadLanguageConfig(
            game::GameLanguage::English, true, [&] { loaded = true; }));
        ASSERT_TRUE(RunUntil([&] { return loaded; }));
        Api().ConfigMgr().Init(game::JsonValue::parse(R"({"slots_configs":[{"id":2,"jackpot":15},{"id":9,"jackpot":50}]})"));
        uiManager_->GetSubPanel<game::TopUI>()->OpenUI();
    }

    // A player with a balance to show in the top bar.
    void LoginWithBalance(int spinsLeft, std::vector<game::RewardItem> rewards) {
        Login(spinsLeft, std::move(rewards));
        game::GameData::SetChips(12850);
        game::GameData::SetMoney(3.75f);
    }

    void TearDown() override {
        engine::ui::SetCurrentRenderer(nullptr);
        SlotsFixture::TearDown();
    }

    void Shoot(const std::string& name) {
        renderer->BeginFrame({0, 0, 0, 1});
        engine::ui::CanvasDrawer::Draw(*renderer, {canvas_}, 0);
        renderer->EndFrame();
        ASSERT_TRUE(renderer->SaveScreenshot(testsupport::PictureOutputPath("screens", name + ".png").string()));
    }

    std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_F(SlotsShowcase, TheMachineMidSpinAndAtAWinningStop) {
    LoginWithBalance(6, {Reward(9, 0.5f, game::RewardKind::money), Reward(5, 240)});
    OpenOn(2);
    RunSeconds(0.2);
    Shoot("slots_idle");

    slots_->StartSlots(true);
    RunUntil([this] { return !Reel(1).mMove; }, 600);  // the second reel stands, the third one waits
    RunSeconds(0.3);
    EXPECT_TRUE(Reel(2).mMove);
    EXPECT_TRUE(Reel(2).IsImageBlurred(10));
    Shoot("slots_spinning");

    RunUntil([this] { return !Reel(2).mMove; }, 1200);
    RunSeconds(0.3);  // the win flash bounces
    Shoot("slots_win");
    EXPECT_EQ(Reel(0).SymbolOnPayLine(), 8);
    EXPECT_EQ(Reel(2).SymbolOnPayLine(), 8);
}

TEST_F(SlotsShowcase, TheExtraSpinOfferAtTheEndOfAVisit) {
    LoginWithBalance(2, {Reward(1, 0), Reward(1, 0)});
    SetGroup(&game::ABtextTag::main_slots_again, "B");
    OpenOn(9);
    // The losing symbols are drawn at random on the device; a seed gives the same picture on every run.
    Machine().random.Seed(kLosingSpinsSeed);
    ASSERT_TRUE(SpinToTheEnd());
    ASSERT_TRUE(SpinToTheEnd());
    ASSERT_TRUE(panel_->IsWatchAdOpen());
    RunSeconds(2);
    Shoot("slots_extra_spins_offer");
}

}  // namespace
