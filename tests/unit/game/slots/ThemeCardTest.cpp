// The theme cards of the main screen, logged in against canned answers: what a
// card shows for its theme, its cool-down, and the daily unlock by ad.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/i18n/LocalizationManager.h"
#include "game/slots/SlotsUI.h"
#include "game/slots/UISlotsCardItem.h"
#include "game/ui/MainUI.h"
#include "game/ui/TopUI.h"
#include "game/ui/WaitingUI.h"
#include "support/CaseNames.h"
#include "support/LobbyScreens.h"

namespace {

using nlohmann::json;

// Stamps in the login record and the steps of AdvanceClock are both in seconds, so the hour is
// too.
constexpr std::int64_t kHour = 3600;

// Shared helpers for the cards. The tests below edit `login` and the server's answers first and
// call StartGame afterwards, since the game logs in with what the record holds at that moment.
class ThemeCard : public testsupport::LobbyScreens {
protected:
    // Throwing on a missing card makes Google Test report a failed test with the theme's number,
    // where going on would dereference a null pointer.
    game::UISlotsCardItem& Card(int theme) {
        auto* card = Panel<game::MainUI>().CardOf(theme);
        if (!card) {
            throw std::runtime_error("no card of theme " + std::to_string(theme));
        }
        return *card;
    }
    // Theme `theme` has no spins left and opens again `seconds` from now.
    void Lock(int theme, std::int64_t seconds) {
        // Themes count from 1 and the arrays from 0, so theme 5 is stored at index 4.
        login["slots_info"]["status"][theme - 1] = 0;
        // The stamp is an absolute time: Lock(2, 10) writes kNow + 10. Zero or less writes 0,
        // which stands for a theme without a stamp.
        login["slots_info"]["count_down"][theme - 1] = seconds > 0 ? kNow + seconds : 0;
    }
    // Builds the expected text from the same string table the card reads, so the tests do not
    // depend on its wording. The entry must contain "{0}": without it find returns npos and
    // replace throws std::out_of_range.
    static std::string NextIn(const std::string& time) {
        std::string text = game::LocalizationManager::Instance().Get("txt_283");
        return text.replace(text.find("{0}"), 3, time);
    }
    std::string TipShown() { return Panel<game::TopUI>().txt_tips_des->Value(); }
    static std::string Table(const std::string& key) { return game::LocalizationManager::Instance().Get(key); }
};

// ---- what a card shows ----

struct CardCase {
    std::string name;
    int theme = 0;
    bool locked = false;
    std::int64_t opensIn = 0;  // seconds of cool-down left, 0 = no stamp
    bool adBadge = false;
    std::string coolDown;  // HH:MM:SS in the cool-down text, empty = no text
};

// Google Test finds this overload by the argument's type and prints the case's name in a failure
// message instead of the bytes of the struct.
void PrintTo(const CardCase& entry, std::ostream* os) { *os << entry.name; }

class CardStates : public ThemeCard, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardStates, ShowMaskBadgeAndCoolDownForTheThemesState) {
    const auto& c = GetParam();
    // An unlocked case leaves the canned login as it is, which gives theme 1 its spins. Locking
    // has to come before StartGame to be part of the answer.
    if (c.locked) {
        Lock(c.theme, c.opensIn);
    }
    StartGame();
    RunSeconds(0.5);
    auto& card = Card(c.theme);
    EXPECT_EQ(card.Canenter(), !c.locked);
    EXPECT_EQ(card.img_admask->ActiveSelf(), c.locked);
    EXPECT_EQ(card.img_ad->ActiveSelf(), c.adBadge);
    // Without a cool-down the whole text must be empty, not the sentence with a blank time in it.
    EXPECT_EQ(card.txt_nexttime->Value(), c.coolDown.empty() ? std::string() : NextIn(c.coolDown));
}

// 3661 s is 3600 + 60 + 1 and reads 01:01:01. Hours are not wrapped into days, so 30 h and 5 s
// read 30:00:05. Theme 4 has a valid stamp 600 s ahead and still shows no text, unlike themes 2
// and 3. The ad badge shows in every row, even for the theme that can be entered, because no
// unlock has been used yet.
INSTANTIATE_TEST_SUITE_P(
    Themes, CardStates,
    ::testing::Values(CardCase{"a theme with spins left", 1, false, 0, true, ""},
                      CardCase{"a locked theme counting down", 2, true, 3661, true, "01:01:01"},
                      CardCase{"a locked theme a day and more away", 3, true, 30 * kHour + 5, true, "30:00:05"},
                      CardCase{"a locked theme past the cool-down count", 4, true, 600, true, ""},
                      CardCase{"a locked theme without a cool-down stamp", 2, true, 0, true, ""}),
    testsupport::NameField{});

// Each limit is checked from both sides: frame 1 goes up to 24, frame 2 from 25 to 44, and frame 3
// starts at 45. A negative value falls into the lowest frame and so still names an existing one.
TEST_F(ThemeCard, FrameFollowsTheJackpot) {
    EXPECT_EQ(game::UISlotsCardItem::FrameIndex(10), 1);
    EXPECT_EQ(game::UISlotsCardItem::FrameIndex(24), 1);
    EXPECT_EQ(game::UISlotsCardItem::FrameIndex(25), 2);
    EXPECT_EQ(game::UISlotsCardItem::FrameIndex(44), 2);
    EXPECT_EQ(game::UISlotsCardItem::FrameIndex(45), 3);
    EXPECT_EQ(game::UISlotsCardItem::FrameIndex(-7), 1) << "a negative jackpot from the server";
}

TEST_F(ThemeCard, ShowsItsIconFrameAndJackpotInMoney) {
    StartGame();
    auto& card = Card(9);  // jackpot 50
    EXPECT_EQ(card.img_slots_icon->Sprite(), "img_slots_icon_9");
    // A jackpot of 50 lies above the limit of 45, and the frame index 3 becomes the ending of the
    // sprite's name.
    EXPECT_EQ(card.img_slots_frame->Sprite(), "img_slots_card_3");
    EXPECT_EQ(card.txt_jackpot_amount->Value(), Table("str_doller") + "50");
    // Themes 1 and 5 cover the other two frames.
    EXPECT_EQ(Card(1).img_slots_frame->Sprite(), "img_slots_card_1");
    EXPECT_EQ(Card(5).img_slots_frame->Sprite(), "img_slots_card_2");
}

TEST_F(ThemeCard, ExtraCountShowsAboveOne) {
    // Entry theme - 1 belongs to the theme, so themes 1 to 5 get 3, 1, 0, -2 and 2. Only the 3 and
    // the 2 are above one; the counter stays hidden for 1, zero and the negative value.
    login["slots_info"]["status_extra"] = json::array({3, 1, 0, -2, 2, 0, 0, 0, 0, 0, 0, 0});
    StartGame();
    EXPECT_TRUE(Card(1).obj_bg_count->ActiveSelf());
    EXPECT_EQ(Card(1).txt_slots_count->Value(), "3");
    EXPECT_FALSE(Card(2).obj_bg_count->ActiveSelf());
    EXPECT_FALSE(Card(3).obj_bg_count->ActiveSelf());
    EXPECT_FALSE(Card(4).obj_bg_count->ActiveSelf());
    EXPECT_TRUE(Card(5).obj_bg_count->ActiveSelf());
}

// ---- the cool-down ----

TEST_F(ThemeCard, CoolDownCountsWithTheServerClock) {
    // The stamp stays at kNow + 10 while the clock moves, so 4 seconds later the text must read 6
    // seconds. The short runs give the card frames in which to rewrite its text.
    Lock(2, 10);
    StartGame();
    RunSeconds(0.1);
    EXPECT_EQ(Card(2).txt_nexttime->Value(), NextIn("00:00:10"));
    AdvanceClock(4);
    RunSeconds(0.1);
    EXPECT_EQ(Card(2).txt_nexttime->Value(), NextIn("00:00:06"));
}

TEST_F(ThemeCard, CoolDownRunningOutOpensTheCardAndSyncsOnce) {
    Lock(2, 10);
    // The current machine's own cool-down has passed, so the round controller sends the sync.
    login["slots_info"]["timestamp"] = kNow + 5;
    StartGame();
    EXPECT_FALSE(Card(2).Canenter());
    // Eleven seconds pass both stamps, the theme's at 10 and the machine's at 5.
    AdvanceClock(11);
    RunSeconds(0.5);
    EXPECT_TRUE(Card(2).Canenter());
    EXPECT_FALSE(Card(2).img_admask->ActiveSelf());
    ASSERT_TRUE(RunUntil([this] { return server.Count("slots/reward") == 1; }));
    // The stand-in does not know the path, so the stamp stays expired: the card does not ask again.
    RunSeconds(2);
    // A card that repeated its request on later frames would push the count above one during these
    // two seconds.
    EXPECT_EQ(server.Count("slots/reward"), 1);
}

TEST_F(ThemeCard, NoCoolDownRunsBeforeTheConfiguration) {
    Lock(2, 10);
    StartGame();
    // The card is fetched while logged in and the same object is watched across the logout.
    auto& card = Card(2);
    Api().Logout();
    // A minute is well past the 10 second stamp, so only the missing configuration can keep the
    // card closed.
    AdvanceClock(60);
    RunSeconds(0.5);
    EXPECT_FALSE(card.Canenter()) << "the card waits for the configuration of the next login";
}

// ---- entering ----

TEST_F(ThemeCard, AnEnterableCardOpensItsMachine) {
    // Theme 6 is not locked here, so the click leads straight to the machine with no ad in
    // between.
    StartGame();
    Card(6).OnClickCallBack();
    RunSeconds(1);
    EXPECT_TRUE(Panel<game::SlotsUI>().IsOpen());
    EXPECT_EQ(Panel<game::SlotsUI>().themeType, 6);
}

TEST_F(ThemeCard, ALockedCardAsksForTheEntryAdAndTakesTheNoAdPath) {
    // No spins and no stamp: the ad is the only way in, and no countdown can open the card during
    // the test.
    Lock(5, 0);
    StartGame();
    auto& card = Card(5);
    card.OnClickCallBack();
    RunSeconds(0.2);
    EXPECT_TRUE(log.Contains("Ad_not_ready"));
    EXPECT_EQ(TipShown(), Table("str_dialog_des_noad"));
    EXPECT_EQ(Panel<game::MainUI>().currentslotstheme, -1) << "no ad started, so no reward is awaited";
    // The mark of a card waiting for its ad must be gone as well, or a later paid ad could be
    // taken for this card's.
    EXPECT_FALSE(card.willLock);
    EXPECT_FALSE(Panel<game::SlotsUI>().IsOpen());
}

TEST_F(ThemeCard, ALockedCardUnlockedOnceTodayTellsSoInsteadOfAskingForAnAd) {
    Lock(5, 0);
    StartGame();
    // Sets today's unlock directly, without an ad or a server answer. UpdateItem then makes the
    // card read it again and drop its badge.
    game::GameData::ToggleSlotsVideoLockBit(5);
    Card(5).UpdateItem();
    EXPECT_FALSE(Card(5).img_ad->ActiveSelf());
    Card(5).OnClickCallBack();
    RunSeconds(0.2);
    EXPECT_EQ(TipShown(), Table("txt_286"));
    // The missing log entry shows that the click ended at the tip and never reached the ad
    // request.
    EXPECT_FALSE(log.Contains("Ad_not_ready"));
}

TEST_F(ThemeCard, APlayerPastTheDailyLimitAsksForTheAdEvenAfterAnUnlock) {
    Lock(5, 0);
    // The counter has to be in the login record before the game starts. The rest matches the test
    // above, so this value alone turns the tip into an ad request.
    login["new_life_ad"] = 13;
    StartGame();
    game::GameData::ToggleSlotsVideoLockBit(5);
    Card(5).OnClickCallBack();
    RunSeconds(0.2);
    EXPECT_TRUE(log.Contains("Ad_not_ready"));
}

// The entry ad paid: the main screen hands the ad to the card that asked.
class AdUnlock : public ThemeCard {
protected:
    // Stands in for the click and the watched ad by setting the state they would leave, then
    // reports the payment. Both marks must be set before RequestSlotsEnterAd, which hands the ad
    // to the waiting card. currentslotstheme counts from 0, so theme 5 is stored as 4 and -1 means
    // none.
    void AskAndPay(int theme) {
        auto& main = Panel<game::MainUI>();
        main.currentslotstheme = theme - 1;
        Card(theme).willLock = true;
        main.RequestSlotsEnterAd("net-id", "net-name", "0.5");
    }
};

TEST_F(AdUnlock, TheServersAnswerOpensTheThemeAndUsesTodaysUnlock) {
    Lock(5, kHour);
    // Copied after Lock, so the answer differs from the login record only at index 4, where theme
    // 5 gets 6 spins.
    json opened = login["slots_info"];
    opened["status"][4] = 6;
    server.Answer("slots/new_life", {{"info", opened}, {"new_life_ad", 4}});
    StartGame();
    EXPECT_TRUE(Card(5).img_ad->ActiveSelf());
    AskAndPay(5);
    // No frame has run since the payment: the waiting theme is cleared within the call, not when
    // the answer arrives.
    EXPECT_EQ(Panel<game::MainUI>().currentslotstheme, -1);
    ASSERT_TRUE(RunUntil([this] { return Panel<game::SlotsUI>().IsOpen(); }));
    EXPECT_EQ(Panel<game::SlotsUI>().themeType, 5);
    auto requests = server.Requests("slots/new_life");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].params.value("network_name", ""), "net-name");
    EXPECT_EQ(requests[0].params.value("network_id", ""), "net-id");
    // The request carries the theme's own number as a string, 5, and not the 4 that
    // currentslotstheme held.
    EXPECT_EQ(requests[0].params.value("slots_id", ""), "5");
    EXPECT_TRUE(game::GameData::IsSlotsVideoLockBitSet(5));
    EXPECT_FALSE(Card(5).willLock);
    // Both parts of the answer must reach the player's record: the ad counter and the machines'
    // spins.
    EXPECT_EQ(Api().PlayerData().LoginData().new_life_ad, 4);
    EXPECT_EQ(Api().PlayerData().GetSlotsSpinCount(5), 6);
    EXPECT_FALSE(Panel<game::WaitingUI>().IsOpen());
}

TEST_F(AdUnlock, AFailedAnswerKeepsTheThemeLockedAndTheUnlockUnused) {
    Lock(5, kHour);
    server.Fail("slots/new_life", 1003);
    StartGame();
    AskAndPay(5);
    // Waits for the request and also for the card to drop its mark, which shows that the failure
    // has been handled. At least one request is accepted, so a repeated one does not fail the
    // test.
    ASSERT_TRUE(RunUntil([this] { return server.Count("slots/new_life") >= 1 && !Card(5).willLock; }));
    // Gives a screen that opens by mistake the time to do so before the checks.
    RunSeconds(0.5);
    EXPECT_FALSE(Panel<game::SlotsUI>().IsOpen());
    EXPECT_FALSE(game::GameData::IsSlotsVideoLockBitSet(5));
    EXPECT_FALSE(Panel<game::WaitingUI>().IsOpen());
}

TEST_F(AdUnlock, AnAnswerWhoseMachinesDoNotReadChangesNoMachine) {
    Lock(5, kHour);
    // Both fields have the wrong JSON type: a string in place of the machines' object and a string
    // in place of the number.
    server.Answer("slots/new_life", {{"info", "all of them"}, {"new_life_ad", "many"}});
    StartGame();
    AskAndPay(5);
    ASSERT_TRUE(RunUntil([this] { return server.Count("slots/new_life") == 1 && !Card(5).willLock; }));
    RunSeconds(0.5);
    // Theme 5 keeps its 0 from Lock, theme 1 its 6 from the canned login, and the ad counter its
    // 0, so nothing was half applied.
    EXPECT_EQ(Api().PlayerData().GetSlotsSpinCount(5), 0);
    EXPECT_EQ(Api().PlayerData().GetSlotsSpinCount(1), 6);
    EXPECT_EQ(Api().PlayerData().LoginData().new_life_ad, 0);
    EXPECT_FALSE(Panel<game::SlotsUI>().IsOpen()) << "the theme still has no spins";
}

TEST_F(AdUnlock, TodaysUnlockIsForgottenTheNextDay) {
    Lock(5, kHour);
    StartGame();
    game::GameData::ToggleSlotsVideoLockBit(5);
    Card(5).UpdateItem();
    ASSERT_FALSE(Card(5).img_ad->ActiveSelf());
    // A full day later is the next date whatever the time of day at the start.
    AdvanceClock(24 * kHour);
    Card(5).UpdateItem();
    EXPECT_TRUE(Card(5).img_ad->ActiveSelf()) << "a new day restores every theme's unlock";
    // Checks the stored value as a whole, so the bits of the other themes are back at their
    // default too.
    EXPECT_EQ(game::GameData::SlotsVideoLockData(), game::GameData::kSlotsVideoLockDefault);
}

}  // namespace
