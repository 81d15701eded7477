// The main screen's cards and its new player's prize, logged in against
// canned answers, including answers the reference server never gives.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/server/ServerHooks.h"
#include "game/slots/SlotsUI.h"
#include "game/slots/UISlotsCardItem.h"
#include "game/ui/MainUI.h"
#include "game/ui/WaitingUI.h"
#include "support/LobbyScreens.h"

namespace {

using nlohmann::json;

// Each test shapes the canned login answer first and then calls StartGame, which brings up the
// screen from it. After that point the tests change the live player data instead, because editing
// the login JSON no longer reaches the running game.
class MainScreenCards : public testsupport::LobbyScreens {
protected:
    game::MainUI& Main() { return Panel<game::MainUI>(); }
    // Emits the button's click signal, so the claim runs through the handler the panel connected
    // itself. The ASSERT returns from this helper alone; the calling test carries on after a
    // missing button and fails at its later checks.
    void Claim() {
        auto* claim = Main().Owner().FindPath("panel_NewPlayerReward/img_panel/btn_claim");
        ASSERT_NE(claim, nullptr);
        claim->GetComponent<engine::ui::Button>()->OnClick().Emit();
    }
};

TEST_F(MainScreenCards, InBrazilTheFirstEnterableCardMovesToTheFront) {
    login["country"] = "BR";
    // Entries are in theme order from theme 1, so indexes 2 and 3 give spins to themes 3 and 4.
    // Theme 3 is the first that can be entered.
    login["slots_info"]["status"] = json::array({0, 0, 6, 6, 0, 0, 0, 0, 0, 0, 0, 0});
    StartGame();
    auto& cards = Main().slots_cards;
    ASSERT_EQ(cards.size(), 12u);
    EXPECT_EQ(cards[0]->theme_id, 3);
    EXPECT_EQ(cards[0]->Owner().SiblingIndex(), 0) << "the card is drawn first in the grid too";
    // The chosen card is taken out and inserted at the front, so the others shift down by one: 3,
    // 1, 2, 4 and so on. A plain swap would put theme 2 here.
    EXPECT_EQ(cards[1]->theme_id, 1);
    // The logged number is the zero-based index in the server's list, so 2 means theme 3.
    EXPECT_TRUE(log.Contains("slotstest -- now the first slots is 2"));
}

TEST_F(MainScreenCards, OutsideBrazilTheCardsKeepTheirThemeOrder) {
    // Same machine list as in the Brazilian case, which leaves the country as the one difference.
    login["slots_info"]["status"] = json::array({0, 0, 6, 6, 0, 0, 0, 0, 0, 0, 0, 0});
    StartGame();
    EXPECT_EQ(Main().slots_cards[0]->theme_id, 1);
}

TEST_F(MainScreenCards, MachineListsMissingFromTheServerShowTwelveLockedCards) {
    login["slots_info"].erase("status");
    login["slots_info"].erase("status_extra");
    login["slots_info"].erase("count_down");
    StartGame();
    // A second of game time lets timed updates run too, so the checks cover the settled cards and
    // not just their first drawing.
    RunSeconds(1);
    ASSERT_EQ(Main().slots_cards.size(), 12u);
    for (auto* card : Main().slots_cards) {
        EXPECT_FALSE(card->Canenter()) << "theme " << card->theme_id;
        EXPECT_TRUE(card->img_admask->ActiveSelf());
        EXPECT_FALSE(card->obj_bg_count->ActiveSelf());
        EXPECT_EQ(card->txt_nexttime->Value(), "");
    }
}

TEST_F(MainScreenCards, NegativeCountsFromTheServerShowAsNothingLeft) {
    login["slots_info"]["status"] = PerTheme(-3);
    login["slots_info"]["status_extra"] = PerTheme(-5);
    login["slots_info"]["left_add_slots_times"] = -1;
    login["slots_info"]["count_down"] = PerTheme(-100);
    StartGame();
    RunSeconds(1);
    for (auto* card : Main().slots_cards) {
        EXPECT_FALSE(card->Canenter()) << "theme " << card->theme_id;
        EXPECT_EQ(card->txt_nexttime->Value(), "") << "a stamp before 1970 is no cool-down";
        EXPECT_FALSE(card->obj_bg_count->ActiveSelf());
    }
    EXPECT_FALSE(Main().btn_slots_add->Owner().ActiveSelf());
}

TEST_F(MainScreenCards, AShortMachineListLocksTheThemesItLeavesOut) {
    // Two entries cover themes 1 and 2. The checks take the last theme listed, the first one past
    // the end and the last card of the twelve.
    login["slots_info"]["status"] = json::array({6, 6});
    StartGame();
    EXPECT_TRUE(Main().CardOf(2)->Canenter());
    EXPECT_FALSE(Main().CardOf(3)->Canenter());
    EXPECT_FALSE(Main().CardOf(12)->Canenter());
}

TEST_F(MainScreenCards, AnswersThatRefreshTheMachinesUpdateTheCards) {
    StartGame();
    ASSERT_TRUE(Main().CardOf(4)->Canenter());
    // The new count goes into the player data first; the hook then makes the cards read it again.
    Api().PlayerData().SetSlotsSpinCount(4, 0);
    game::ServerHooks::Get().refreshMainSlots();
    EXPECT_FALSE(Main().CardOf(4)->Canenter());
    EXPECT_TRUE(Main().CardOf(4)->img_admask->ActiveSelf());
}

// ---- the new player's prize ----

TEST_F(MainScreenCards, NewPlayersPrizeShowsOnlyWhileItIsDue) {
    StartGame();
    Main().OpenNewPlayerReward();
    EXPECT_FALSE(Main().panel_NewPlayerReward->ActiveSelf()) << "new_user_reward_iphone 1: already claimed";
    // 0 means the prize is still due. It is set in the parsed data because the login has already
    // been handled.
    Api().PlayerData().LoginData().slots_info.new_user_reward_iphone = 0;
    Main().OpenNewPlayerReward();
    EXPECT_TRUE(Main().panel_NewPlayerReward->ActiveSelf());
}

TEST_F(MainScreenCards, ClaimingThePrizeFliesItAwayOnceTheServerAgrees) {
    login["slots_info"]["new_user_reward_iphone"] = 0;
    // The answer copies slots_info after the edit above, so it still says 0. The panel must
    // therefore close on the successful claim, whatever the returned flag says.
    server.Answer("item/iphone", {{"info", login["slots_info"]}});
    StartGame();
    Main().OpenNewPlayerReward();
    Claim();
    // Waiting for the request count alone could stop before the answer has been handled, so the
    // closed panel is part of the condition.
    ASSERT_TRUE(RunUntil([this] { return server.Count("item/iphone") == 1 && !Main().panel_NewPlayerReward->ActiveSelf(); }));
    EXPECT_TRUE(Main().imageEffect_iPhone->ActiveSelf()) << "the prize is on its way";
    EXPECT_TRUE(log.Contains("Reward_item_10"));
    RunSeconds(1.5);
    EXPECT_FALSE(Main().imageEffect_iPhone->ActiveSelf()) << "the prize has arrived";
    EXPECT_FALSE(Panel<game::WaitingUI>().IsOpen());
}

TEST_F(MainScreenCards, AFailedClaimKeepsThePrizeOffered) {
    login["slots_info"]["new_user_reward_iphone"] = 0;
    server.Fail("item/iphone", 1003);
    StartGame();
    Main().OpenNewPlayerReward();
    Claim();
    // The count rises with the request, so the extra second afterwards gives the error time to
    // arrive before the panel is checked.
    ASSERT_TRUE(RunUntil([this] { return server.Count("item/iphone") >= 1; }));
    RunSeconds(1);
    EXPECT_TRUE(Main().panel_NewPlayerReward->ActiveSelf());
    EXPECT_FALSE(Main().imageEffect_iPhone->ActiveSelf());
    EXPECT_FALSE(log.Contains("Reward_item_10"));
    EXPECT_FALSE(Panel<game::WaitingUI>().IsOpen());
}

}  // namespace
