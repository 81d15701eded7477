/*
 * Loads just the main and the top bar panel and drives them directly: balances and the sound flag
 * go through GameData or a button handler, and the widgets are read back at once, without running
 * a frame. Only the tip needs simulated time.
 */
#include <gtest/gtest.h>

#include "GameUiTestSupport.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/i18n/GameToolNumbers.h"
#include "game/ui/MainUI.h"
#include "game/ui/TopUI.h"

namespace {

class TopBar : public ::testing::Test, protected gameuitest::ScreenFixture {
protected:
    // FindPanels comes last, when both panels exist for the manager to find.
    TopBar() {
        main = &LoadPanel<game::MainUI>("MainUI");
        top = &LoadPanel<game::TopUI>("TopUI");
        manager->FindPanels();
    }
    game::MainUI* main = nullptr;
    game::TopUI* top = nullptr;
};

TEST_F(TopBar, BalanceChangesRefreshTheTexts) {
    game::GameData::SetChips(1234567);
    game::GameData::SetMoney(12.5f);
    // The first check ties the text to the formatter, the second pins the format itself: 1234567
    // reads "1.2M".
    EXPECT_EQ(top->txt_chips_amount->Value(), game::GameTool::SimplifyNumber(1234567));
    EXPECT_EQ(top->txt_chips_amount->Value(), "1.2M");
    EXPECT_EQ(top->txt_money_amount->Value(), "12.50");
}

TEST_F(TopBar, CurrencyBarCanBeHidden) {
    top->SetActive_Currency(false);
    EXPECT_FALSE(top->rect_currency->ActiveSelf());
}

TEST_F(TopBar, SoundButtonTogglesTheFlagAndItsFaces) {
    game::GameData::SetSound(true);
    EXPECT_TRUE(main->voice_open->ActiveSelf());
    main->OnClickVoiceBtn();
    EXPECT_FALSE(game::GameData::Sound());
    EXPECT_FALSE(main->voice_open->ActiveSelf());
    EXPECT_TRUE(main->voice_close->ActiveSelf());
}

}  // namespace

namespace {

TEST_F(TopBar, TipsFadeInStayAndGo) {
    top->OpenTips("Hello");
    EXPECT_EQ(top->txt_tips_des->Value(), "Hello");
    EXPECT_TRUE(top->tips_effect->ActiveSelf());
    RunSeconds(1);
    // Still up after 1 s, gone by 2.5 s.
    EXPECT_TRUE(top->tips_effect->ActiveSelf());
    RunSeconds(1.5);
    EXPECT_FALSE(top->tips_effect->ActiveSelf());
}

}  // namespace
