// The main screen after a login against canned answers: which entries show for
// which player, what the dice, lotto and raffle entries say, the lucky-bonus
// button, and the entries whose game is not in this build.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/i18n/LocalizationManager.h"
#include "game/slots/BigWinUI.h"
#include "game/slots/SlotsUI.h"
#include "game/slots/SpinUI.h"
#include "game/slots/UISlotsCardItem.h"
#include "game/ui/DialogUI.h"
#include "game/ui/FunctionBtnsUI.h"
#include "game/ui/LuckyBonusButton.h"
#include "game/ui/MainUI.h"
#include "game/ui/NotifyUI.h"
#include "game/ui/TopUI.h"
#include "support/CaseNames.h"
#include "support/LobbyScreens.h"

namespace {

using nlohmann::json;

// A null pointer counts as not shown, so an entry missing from the layout fails an EXPECT_TRUE
// instead of crashing the test.
bool Shown(const engine::GameObject* object) { return object && object->ActiveSelf(); }
bool Shown(const engine::Component* component) { return component && component->Owner().ActiveSelf(); }

// ---- which entries show ----

struct EntryCase {
    std::string name;
    // Edits the login answer before the game starts; the flags below say which entries must then
    // show.
    std::function<void(json& login)> player;
    bool raffle = false;
    bool dice = false;
    bool lotto = false;
    // True by default, because the social login shows for everyone but a player who is already
    // bound.
    bool social = true;
};

void PrintTo(const EntryCase& entry, std::ostream* os) { *os << entry.name; }

// A dice player: the dice group B, enough rounds played, a map to walk.
void DicePlayer(json& login) {
    // The three conditions of the dice entry together. Five rounds is just enough, as the case
    // with four shows, so the cases below call this first and then break a single condition.
    login["abtest_tags"]["dice"] = "B";
    login["slots_info"]["total_play_slots"] = 5;
    login["map_info"]["seed"] = 7;
}

class MainScreenEntries : public testsupport::LobbyScreens, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(MainScreenEntries, ShowEachEntryUnderItsCondition) {
    GetParam().player(login);
    StartGame();
    auto& main = Panel<game::MainUI>();
    EXPECT_EQ(Shown(main.btn_raffle_enter), GetParam().raffle) << "raffle";
    EXPECT_EQ(Shown(main.obj_dice_enter), GetParam().dice) << "dice board";
    EXPECT_EQ(Shown(main.obj_lotto_enter), GetParam().lotto) << "lotto";
    EXPECT_EQ(Shown(main.btn_fb_enter), GetParam().social) << "social login";
    // Always there, whatever the player.
    EXPECT_TRUE(Shown(main.btn_spin_go));
    EXPECT_TRUE(Shown(main.btn_redeem));
    // One card for each of the twelve themes, whatever the login answer says about their status.
    EXPECT_EQ(main.slots_cards.size(), 12u);
    // Never there.
    EXPECT_FALSE(Shown(main.btn_free_slots));
    EXPECT_FALSE(Shown(main.btn_slots_add)) << "the more-spins offer stays hidden once the cards exist";
    EXPECT_FALSE(Shown(main.obj_panel_buy)) << "the purchase of rounds is for organic iOS players only";
}

// The flags are positional, in the order raffle, dice, lotto, social. The lotto case therefore has
// to spell out two false values before its true, and the bound player three before the false for
// social.
INSTANTIATE_TEST_SUITE_P(
    PlayerStates, MainScreenEntries,
    ::testing::Values(
        EntryCase{"a guest in no test group", [](json&) {}},
        EntryCase{"raffle group B", [](json& l) { l["abtest_tags"]["raffle"] = "B"; }, true},
        EntryCase{"raffle group A", [](json& l) { l["abtest_tags"]["raffle"] = "A"; }},
        EntryCase{"lotto group B", [](json& l) { l["abtest_tags"]["lotto"] = "B"; }, false, false, true},
        EntryCase{"dice group B with rounds played and a map", DicePlayer, false, true},
        EntryCase{"dice group B before enough rounds",
                  [](json& l) {
                      DicePlayer(l);
                      // One round short of the five that DicePlayer sets.
                      l["slots_info"]["total_play_slots"] = 4;
                  }},
        EntryCase{"dice group B without a map",
                  [](json& l) {
                      DicePlayer(l);
                      // The map seed -1 means there is no map to walk, which hides the entry even
                      // with enough rounds played.
                      l["map_info"]["seed"] = -1;
                  }},
        EntryCase{"dice group A", [](json& l) {
                      DicePlayer(l);
                      l["abtest_tags"]["dice"] = "A";
                  }},
        EntryCase{"dice group X", [](json& l) {
                      DicePlayer(l);
                      // An unknown group behaves like group A: the entry asks for B and does not
                      // merely rule out A.
                      l["abtest_tags"]["dice"] = "X";
                  }},
        EntryCase{"a player bound to the social network",
                  [](json& l) { l["facebook"] = {{"business_id", "fb-1"}, {"name", "Ana"}}; }, false, false, false,
                  false},
        EntryCase{"every group B",
                  [](json& l) {
                      DicePlayer(l);
                      l["abtest_tags"]["raffle"] = "B";
                      l["abtest_tags"]["lotto"] = "B";
                  },
                  true, true, true}),
    testsupport::NameField{});

// ---- what the dice entry says ----

struct DiceCase {
    std::string name;
    int dice = 0;
    // Runs last, after the dice count and box reward are set, so it can override either; it may be
    // empty.
    std::function<void(json& login)> extra;
    bool redPoint = false;
    bool guide = false;
    bool tip = false;
    // Key of the expected tip text; left empty, the text is not compared.
    std::string tipKey;
    // Replaces {0} in the text found under tipKey.
    std::string tipArgument;
    std::string amount;
};

void PrintTo(const DiceCase& entry, std::ostream* os) { *os << entry.name; }

class DiceEntry : public testsupport::LobbyScreens, public ::testing::WithParamInterface<DiceCase> {};

TEST_P(DiceEntry, ShowsTheDiceAndWhatTheNextBoxPays) {
    const auto& c = GetParam();
    DicePlayer(login);
    login["slots_info"]["dice"] = c.dice;
    login["map_info"]["box_reward"] = 1500;
    // Calling an empty std::function throws, and most cases leave this one empty.
    if (c.extra) {
        c.extra(login);
    }
    StartGame();
    auto& main = Panel<game::MainUI>();
    // Without the entry the checks on its parts would say nothing, so the test ends here.
    ASSERT_TRUE(Shown(main.obj_dice_enter));
    EXPECT_EQ(Shown(main.obj_dice_redpoint), c.redPoint);
    EXPECT_EQ(Shown(main.obj_dice_guide), c.guide);
    EXPECT_EQ(Shown(main.obj_dice_tips), c.tip);
    EXPECT_EQ(main.txt_dice_amount->Value(), c.amount);
    if (!c.tipKey.empty()) {
        // Looked up after StartGame(), so that pattern and shown text come from the same loaded
        // table.
        std::string pattern = game::LocalizationManager::Instance().Get(c.tipKey);
        std::string expected = pattern;
        // The placeholder is filled in by hand, which keeps the expectation independent of the
        // game's own formatting; a pattern without {0} is compared as it is.
        if (auto at = expected.find("{0}"); at != std::string::npos) {
            expected.replace(at, 3, c.tipArgument);
        }
        EXPECT_EQ(main.txt_dice_tips->Value(), expected);
    }
}

// With 3 dice the tip names the reward of the next box: 1500 chips read "1.5K", and in the
// dice_money group B a box of type 1 with 2.5 reads "2.50". With 30 dice the guide shows too, and
// the tip changes to a text without an argument. A count of -4 is shown as "0" and lights nothing,
// just like no dice at all.
INSTANTIATE_TEST_SUITE_P(
    DiceCounts, DiceEntry,
    ::testing::Values(DiceCase{"no dice", 0, {}, false, false, false, "", "", "0"},
                      DiceCase{"a few dice for a chips box", 3, {}, true, false, true, "txt_262", "1.5K", "3"},
                      DiceCase{"a few dice for a money box in the dice reward group B", 3,
                               [](json& l) {
                                   l["abtest_tags"]["dice_money"] = "B";
                                   l["map_info"]["box_reward_new"] = {{"type", 1}, {"amount", 2.5}};
                               },
                               true, false, true, "txt_263", "2.50", "3"},
                      DiceCase{"a full hand of dice", 30, {}, true, true, true, "txt_261", "", "30"},
                      DiceCase{"a negative count from the server", -4, {}, false, false, false, "", "", "0"}),
    testsupport::NameField{});

// ---- lotto and raffle ----

class MainScreen : public testsupport::LobbyScreens {
protected:
    // The general dialog shows the coming-soon text.
    bool ComingSoonShown() {
        auto& dialog = Panel<game::DialogUI>();
        // Comparing the text as well makes sure that it is this message and not some other use of
        // the general dialog.
        return dialog.IsOpen() &&
               dialog.txt_des->Value() == game::LocalizationManager::Instance().Get("str_dialog_des_coming_soon");
    }
};

TEST_F(MainScreen, LottoBadgeSaysFreeWhileAWeeklyChanceIsLeft) {
    login["abtest_tags"]["lotto"] = "B";
    login["weekly_choose_chance"] = 2;
    // Status 2 is a ticket already bought, so here the badge can come only from the two weekly
    // chances.
    login["lotto_info"] = {{"status", 2}};
    StartGame();
    EXPECT_TRUE(Shown(Panel<game::MainUI>().obj_lotto_free));
}

TEST_F(MainScreen, LottoBadgeSaysFreeWhileTodaysTicketIsNotBought) {
    login["abtest_tags"]["lotto"] = "B";
    // Status 1 is a ticket not yet bought, and the draw is an hour away, so sales are still open.
    login["lotto_info"] = {{"status", 1}, {"current", {{"end_timestamp", kNow + 3600}}}};
    StartGame();
    EXPECT_TRUE(Shown(Panel<game::MainUI>().obj_lotto_free));
}

TEST_F(MainScreen, LottoBadgeIsGoneOnceTodaysTicketIsBoughtOrSalesHaveClosed) {
    login["abtest_tags"]["lotto"] = "B";
    // The draw is 60 seconds away, inside the three minutes in which sales are closed, so the
    // badge is gone although the ticket is not bought.
    login["lotto_info"] = {{"status", 1}, {"current", {{"end_timestamp", kNow + 60}}}};
    StartGame();
    EXPECT_FALSE(Shown(Panel<game::MainUI>().obj_lotto_free)) << "sales close three minutes before the draw";
    // Changed in the parsed data, since the login answer has already been used; RefreshLotto()
    // then reads it again.
    Api().PlayerData().LoginData().lotto_info.status = 2;
    Panel<game::MainUI>().RefreshLotto();
    EXPECT_FALSE(Shown(Panel<game::MainUI>().obj_lotto_free));
}

// One raffle as the login answer holds it. raffle_info is a list, so callers wrap the result in an
// array; endAt is in seconds on the same clock as kNow.
json Raffle(int status, std::int64_t endAt, int freeTickets) {
    return {{"game_id", 1}, {"status", status}, {"name", "D"}, {"end_at", endAt}, {"daily_free_times", freeTickets}};
}

TEST_F(MainScreen, RaffleRedPointShowsAFreeTicket) {
    login["abtest_tags"]["raffle"] = "B";
    login["raffle_info"] = json::array({Raffle(2, 0, 1)});
    StartGame();
    EXPECT_TRUE(Shown(Panel<game::MainUI>().obj_raffle_red_point));
}

TEST_F(MainScreen, RaffleCountdownReachingZeroShowsTheRedPointOnceAndStops) {
    login["abtest_tags"]["raffle"] = "B";
    // Ends in three seconds and has no free ticket, so a red point can come only from the
    // countdown.
    login["raffle_info"] = json::array({Raffle(2, kNow + 3, 0)});
    StartGame();
    auto& main = Panel<game::MainUI>();
    EXPECT_FALSE(Shown(main.obj_raffle_red_point));
    EXPECT_EQ(main.raffle_timer, 3);
    // The posed clock and the engine's frames move separately: the countdown takes its value from
    // the clock but needs frames to update. One second on the clock turns 3 into 2, and the two
    // below bring it to 0.
    AdvanceClock(1);
    RunSeconds(1);
    EXPECT_EQ(main.raffle_timer, 2);
    EXPECT_FALSE(Shown(main.obj_raffle_red_point));
    AdvanceClock(2);
    RunSeconds(1);
    EXPECT_LE(main.raffle_timer, 0);
    EXPECT_TRUE(Shown(main.obj_raffle_red_point));
    // Stopped: the timer no longer follows the clock.
    std::int64_t stopped = main.raffle_timer;
    AdvanceClock(5);
    RunSeconds(2);
    EXPECT_EQ(main.raffle_timer, stopped);
}

// ---- the lucky bonus ----

TEST_F(MainScreen, LuckyBonusStaysTuckedAwayWhileNoPopUpIsLeft) {
    StartGame();
    auto& bonus = *Panel<game::MainUI>().btn_luckybonus;
    // Twice the five seconds after which the button would slide out if a pop-up were left.
    RunSeconds(10);
    EXPECT_FALSE(bonus.luckybonus_ison);
    EXPECT_FLOAT_EQ(bonus.Owner().Local().localPosition.x, bonus.HiddenX());
}

TEST_F(MainScreen, LuckyBonusSlidesOutFiveSecondsAfterItWasTuckedAway) {
    login["other_ad_info"]["left_pop"] = 2;
    StartGame();
    auto& bonus = *Panel<game::MainUI>().btn_luckybonus;
    // Long enough for the first slide-out to end, so the button rests at its home position before
    // it is tucked away again.
    RunSeconds(10);
    ASSERT_TRUE(bonus.luckybonus_ison);
    EXPECT_FLOAT_EQ(bonus.Owner().Local().localPosition.x, bonus.HomeX());

    Panel<game::MainUI>().LuckyBonus_HideBtn();
    RunSeconds(1);
    EXPECT_FALSE(bonus.luckybonus_ison);
    EXPECT_FLOAT_EQ(bonus.Owner().Local().localPosition.x, bonus.HiddenX());
    // Counted from LuckyBonus_HideBtn(): 1 second so far, 4.8 after this step and 5.2 after the
    // next, so the two checks stand on either side of the five seconds.
    RunSeconds(3.8);
    EXPECT_FALSE(bonus.luckybonus_ison) << "less than five seconds after it was tucked away";
    RunSeconds(0.4);
    EXPECT_TRUE(bonus.luckybonus_ison);
}

TEST_F(MainScreen, LuckyBonusTakesPressesOnlyWhileShown) {
    login["other_ad_info"]["left_pop"] = 1;
    StartGame();
    auto& bonus = *Panel<game::MainUI>().btn_luckybonus;
    auto* button = bonus.Owner().GetComponent<engine::ui::Button>();
    // Still tucked away right after the start; a press must not reach it until it has slid out.
    EXPECT_FALSE(button->Interactable());
    RunSeconds(6);
    EXPECT_TRUE(button->Interactable());
    button->OnClick().Emit();
    RunSeconds(1);
    EXPECT_TRUE(ComingSoonShown()) << "the lucky-bonus panel is not in this build";
}

// ---- entries whose game comes later ----

struct LaterCase {
    std::string name;
    std::string path;  // under the main screen
    // Needed where the entry is hidden from a plain guest, as with dice, lotto and raffle; empty
    // for the others.
    std::function<void(json& login)> player;
};

void PrintTo(const LaterCase& entry, std::ostream* os) { *os << entry.name; }

class LaterEntry : public MainScreen, public ::testing::WithParamInterface<LaterCase> {};

TEST_P(LaterEntry, OpensTheComingSoonDialog) {
    if (GetParam().player) {
        GetParam().player(login);
    }
    StartGame();
    // Found by its path in the layout and pressed through its signal, so the test also covers the
    // link between the button and its handler.
    auto* object = Panel<game::MainUI>().Owner().FindPath(GetParam().path);
    ASSERT_NE(object, nullptr) << GetParam().path;
    auto* button = object->GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr);
    // Closed before the press, so the dialog found open below is the work of this button.
    EXPECT_FALSE(Panel<game::DialogUI>().IsOpen());
    button->OnClick().Emit();
    RunSeconds(1);
    EXPECT_TRUE(ComingSoonShown());
    EXPECT_TRUE(Panel<game::MainUI>().IsOpen()) << "the main screen stays under the dialog";
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LaterEntry,
    ::testing::Values(LaterCase{"redeem", "bottom/btn_redeem", {}},
                      LaterCase{"settings", "bottom/btn_setting", {}},
                      LaterCase{"social login", "bottom/btn_fb_enter", {}},
                      LaterCase{"dice board", "entries/obj_dice_enter", DicePlayer},
                      LaterCase{"lotto", "entries/obj_lotto_enter",
                                [](json& l) { l["abtest_tags"]["lotto"] = "B"; }},
                      LaterCase{"raffle", "entries/btn_raffle_enter",
                                [](json& l) { l["abtest_tags"]["raffle"] = "B"; }}),
    testsupport::NameField{});

// Every button of the screens around a slot visit answers a press, shown or not
// (the hidden card the main screen copies for each theme is no button of its own).
void CollectDeadButtons(engine::GameObject& object, std::vector<std::string>& dead) {
    // Returning here leaves out the children of the template as well.
    if (object.Name() == "card_template") {
        return;
    }
    if (auto* button = object.GetComponent<engine::ui::Button>()) {
        // The three signals are added up because a button that reacts to being held may listen to
        // press and release alone, with nothing on click.
        if (button->OnClick().SlotCount() + button->OnPress().SlotCount() + button->OnRelease().SlotCount() == 0) {
            // The full path tells apart buttons that have the same name on different panels.
            dead.push_back(object.PathFromRoot());
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectDeadButtons(object.Child(i), dead);
    }
}

// Counts connected handlers without emitting anything, so no panel opens or closes during the
// walk. A button added to one of these layouts has to be connected, or its path turns up here.
TEST_F(MainScreen, NoButtonAroundTheSlotVisitIsDead) {
    StartGame();
    std::vector<std::string> dead;
    for (engine::GameObject* panel :
         {&Panel<game::MainUI>().Owner(), &Panel<game::TopUI>().Owner(), &Panel<game::FunctionBtnsUI>().Owner(),
          &Panel<game::SlotsUI>().Owner(), &Panel<game::SpinUI>().Owner(), &Panel<game::BigWinUI>().Owner(),
          &Panel<game::NotifyUI>().Owner()}) {
        CollectDeadButtons(*panel, dead);
    }
    // Compared with an empty list instead of asking empty(), so that a failure prints the path of
    // each dead button.
    EXPECT_EQ(dead, std::vector<std::string>{});
}

// ---- openings of its own ----

TEST_F(MainScreen, NewPlayerIsLedIntoThemeTwo) {
    // With 0 here the game opens a machine by itself after the login, with no press on a card.
    login["slots_info"]["new_user_force"] = 0;
    StartGame();
    RunSeconds(1);
    auto& machine = Panel<game::SlotsUI>();
    EXPECT_TRUE(machine.IsOpen());
    EXPECT_EQ(machine.themeType, 2);
    EXPECT_FALSE(Panel<game::MainUI>().IsOpen());
}

TEST_F(MainScreen, NewPlayerStaysOnTheMainScreenWhileThemeTwoHasNoSpins) {
    login["slots_info"]["new_user_force"] = 0;
    // The status list is zero-based, so index 1 is theme 2; 0 leaves it without spins, and the
    // player must not be led into a machine that cannot be played.
    login["slots_info"]["status"][1] = 0;
    StartGame();
    RunSeconds(1);
    EXPECT_FALSE(Panel<game::SlotsUI>().IsOpen());
    EXPECT_TRUE(Panel<game::MainUI>().IsOpen());
}

TEST_F(MainScreen, AFullBlitzBarOpensTheBlitzEntry) {
    StartGame();
    // Set after the start, so the main screen has to be opened again to notice it; 100 is a full
    // bar, and the next test shows that 99 is not.
    game::GameData::SetBlitzFillAmount(100);
    Panel<game::MainUI>().OpenUI();
    RunSeconds(1);
    EXPECT_TRUE(ComingSoonShown()) << "the blitz promotion is not in this build";
}

TEST_F(MainScreen, ABlitzBarBelowFullOpensNothing) {
    StartGame();
    game::GameData::SetBlitzFillAmount(99);
    Panel<game::MainUI>().OpenUI();
    RunSeconds(1);
    // The same steps as in the test before, one point lower, so the dialog there is due to the
    // full bar and not to reopening the screen.
    EXPECT_FALSE(Panel<game::DialogUI>().IsOpen());
}

}  // namespace
