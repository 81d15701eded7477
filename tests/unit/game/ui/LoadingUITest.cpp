/*
 * Checks the loading panel's progress bar from the first stage to the hand-over to the main and
 * top panels. Tests post the notifications that mark the end of each start-up stage; a
 * notification raises the target, FillCount(), at once, and the shown value, CurrentFillCount(),
 * climbs to it over the following frames. At 100 the panel closes and opens the other two, so the
 * fixture loads them as well and lets the manager find them before it opens the loading panel.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameUiTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/core/NotificationExtansion.h"
#include "game/ui/LoadingUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/TopUI.h"

namespace {

using game::NotificationExtansion;

class LoadingProgress : public ::testing::Test, protected gameuitest::ScreenFixture {
protected:
    LoadingProgress() {
        main = &LoadPanel<game::MainUI>("MainUI");
        top = &LoadPanel<game::TopUI>("TopUI");
        loading = &LoadPanel<game::LoadingUI>("LoadingUI");
        manager->FindPanels();
        loading->OpenUI();
    }

    static void Post(std::string_view name) { NotificationExtansion::PostNotification(nullptr, name); }
    float BarWidth() const { return engine::ui::RectLayout::Size(loading->img_fill->Owner()).x; }
    bool BarShown() const {
        return loading->img_fill_bg->ActiveSelf() && loading->txt_fill_amount->Owner().ActiveSelf();
    }
    // std::stoi stops at the percent sign, so "30%" gives 30; it throws on a text without a
    // leading number.
    int ShownPercent() const { return std::stoi(loading->txt_fill_amount->Value()); }

    game::MainUI* main = nullptr;
    game::TopUI* top = nullptr;
    game::LoadingUI* loading = nullptr;
};

TEST_F(LoadingProgress, BarIsHiddenAtZero) {
    EXPECT_TRUE(loading->IsOpen());
    EXPECT_EQ(loading->FillCount(), 0);
    EXPECT_FALSE(BarShown());
}

TEST_F(LoadingProgress, EachStageMovesTheBarByItsShareOneStepPerTick) {
    Post(NotificationExtansion::MSGT_UpgradeCheckEnd);
    EXPECT_EQ(loading->FillCount(), 30);
    EXPECT_TRUE(BarShown());
    RunSeconds(0.1);
    EXPECT_GT(loading->CurrentFillCount(), 0);
    EXPECT_LT(loading->CurrentFillCount(), 30);
    RunSeconds(1);
    EXPECT_EQ(loading->CurrentFillCount(), 30);
    EXPECT_EQ(loading->txt_fill_amount->Value(), "30%");
    // The fill is 90 wide plus 836 times the share, so 30 percent gives 340.8.
    EXPECT_FLOAT_EQ(BarWidth(), 90 + 836 * 0.3f);
    EXPECT_EQ(loading->RunningTicks(), 0u);
    EXPECT_FLOAT_EQ(engine::ui::RectLayout::Size(loading->img_fill->Owner()).y, 92);

    Post(NotificationExtansion::MSGT_LoginEnd);
    RunSeconds(1);
    EXPECT_EQ(loading->txt_fill_amount->Value(), "60%");
    EXPECT_EQ(loading->HandOverCount(), 0);
}

TEST_F(LoadingProgress, StepsCloseTogetherEndAtExactlyOneHundredAndHandOverOnce) {
    Post(NotificationExtansion::MSGT_UpgradeCheckEnd);
    Post(NotificationExtansion::MSGT_LoginEnd);
    // Three frames: the next stage arrives while the bar is still climbing.
    RunSeconds(0.05);
    Post(NotificationExtansion::MSGT_ConfigDataEnd);
    Post(NotificationExtansion::MSGT_ConfigDataEnd);  // a stray repeat stays within 100
    EXPECT_EQ(loading->FillCount(), 100);
    // Looks at each frame, because an overshoot past 100 could be gone again by the end.
    for (int frame = 0; frame < 240; ++frame) {
        engine.RunFrames(1);
        ASSERT_LE(ShownPercent(), 100) << "frame " << frame;
    }
    EXPECT_EQ(loading->CurrentFillCount(), 100);
    EXPECT_EQ(loading->txt_fill_amount->Value(), "100%");
    EXPECT_EQ(loading->HandOverCount(), 1);
    EXPECT_FALSE(BarShown());
    EXPECT_FALSE(loading->IsOpen());
    EXPECT_TRUE(top->IsOpen());
    EXPECT_TRUE(main->IsOpen());
}

TEST_F(LoadingProgress, ReopeningStartsFromZero) {
    Post(NotificationExtansion::MSGT_UpgradeCheckEnd);
    RunSeconds(1);
    // Opened again without being closed: target, shown value and bar all have to go back to the
    // start.
    loading->OpenUI();
    EXPECT_EQ(loading->FillCount(), 0);
    EXPECT_EQ(loading->CurrentFillCount(), 0);
    EXPECT_FALSE(BarShown());
}

}  // namespace
