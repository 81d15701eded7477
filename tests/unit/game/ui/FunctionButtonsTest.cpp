// The piggy-bank and collection buttons over the main screen and the
// push-permission prompt, logged in against canned answers.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/i18n/GameToolNumbers.h"
#include "game/ui/FunctionBtnsUI.h"
#include "game/ui/NotifyUI.h"
#include "game/ui/effects/ScaleCycleEffect.h"
#include "support/CaseNames.h"
#include "support/LobbyScreens.h"

namespace {

using nlohmann::json;

// Tests shape the login JSON before StartGame(), which logs in against it. After that they change
// the parsed copy in PlayerData() and ask the panel to refresh.
class FunctionButtons : public testsupport::LobbyScreens {
protected:
    game::FunctionBtnsUI& Buttons() { return Panel<game::FunctionBtnsUI>(); }
    bool PiggyShown() { return Buttons().btn_piggyBankEntrance->Owner().ActiveSelf(); }
    bool CollectionShown() { return Buttons().btn_collection->Owner().ActiveSelf(); }
};

TEST_F(FunctionButtons, OutsideBothGroupsNeitherButtonShows) {
    StartGame();
    EXPECT_TRUE(Buttons().IsOpen());
    EXPECT_FALSE(PiggyShown());
    EXPECT_FALSE(CollectionShown());
}

TEST_F(FunctionButtons, EachButtonShowsInItsGroupB) {
    login["abtest_tags"]["money_box"] = "B";
    login["abtest_tags"]["fruit"] = "B";
    StartGame();
    EXPECT_TRUE(PiggyShown());
    EXPECT_TRUE(CollectionShown());
    // Same login, opened a second time: the false argument alone hides the collection, although
    // the player is still in its group B.
    Buttons().OpenUI(false);
    EXPECT_TRUE(PiggyShown()) << "the machine keeps the piggy bank";
    EXPECT_FALSE(CollectionShown()) << "the machine opens the buttons without the collection";
}

TEST_F(FunctionButtons, PiggyBankShowsItsTotalAndMovesWhileAClaimIsDue) {
    login["abtest_tags"]["money_box"] = "B";
    login["money_box_info"] = {{"claim", 1}, {"total", 24500}};
    // The same bank stands at the top level and inside slots_info, so the two places of the answer
    // agree.
    login["slots_info"]["money_box_info"] = login["money_box_info"];
    StartGame();
    EXPECT_EQ(Buttons().txt_piggyBankAmount->Value(), game::GameTool::SimplifyNumber(24500));
    EXPECT_TRUE(Buttons().chickenhomeAnim->IsRunning());
    // The login JSON has been used by now, so the claim is cleared in the parsed data; the refresh
    // then reads it and stops the movement.
    Api().PlayerData().LoginData().money_box_info.claim = 0;
    Buttons().RefreshPiggybankEntrance();
    EXPECT_FALSE(Buttons().chickenhomeAnim->IsRunning());
}

TEST_F(FunctionButtons, ASlotWinsShareIsAddedToTheBankAtOnce) {
    login["abtest_tags"]["money_box"] = "B";
    login["money_box_info"] = {{"total", 900}};
    StartGame();
    Buttons().AddBankAmount(100);
    // 900 from the login plus 100 gives 1000, in the stored data and in the text, without a frame
    // or a server answer in between.
    EXPECT_FLOAT_EQ(Api().PlayerData().LoginData().money_box_info.total, 1000);
    EXPECT_EQ(Buttons().txt_piggyBankAmount->Value(), game::GameTool::SimplifyNumber(1000));
}

TEST_F(FunctionButtons, TheShareRisesFromThePiggyBankAndFades) {
    login["abtest_tags"]["money_box"] = "B";
    StartGame();
    auto& text = *Buttons().txt_piggyBankAddAmount;
    Buttons().AddChipToPiggyBank(250);
    EXPECT_EQ(text.Value(), "+" + game::GameTool::SimplifyNumber(250));
    RunSeconds(0.7);
    EXPECT_FALSE(text.Owner().ActiveSelf()) << "it waits 0.8 seconds";
    // 0.9 seconds after the call, just past the wait of 0.8 seconds.
    RunSeconds(0.2);
    EXPECT_TRUE(text.Owner().ActiveSelf());
    RunSeconds(1.5);
    EXPECT_FALSE(text.Owner().ActiveSelf());
    // After 2.4 seconds the text is switched off but keeps its raised position and zero alpha, so
    // the next share has to reset both.
    EXPECT_NEAR(text.Owner().Local().localPosition.y, game::FunctionBtnsUI::kAddTextRiseTo, 0.01);
    EXPECT_NEAR(text.Alpha(), 0, 0.01);
    // A second share starts from the button again, opaque.
    Buttons().AddChipToPiggyBank(10);
    // No frame has run since the call, so the reset happens at once and not after the 0.8 seconds.
    EXPECT_NEAR(text.Owner().Local().localPosition.y, 0, 0.01);
    EXPECT_NEAR(text.Alpha(), 1, 0.01);
}

// ---- the collection ----

struct CollectionCase {
    std::string name;
    // Becomes the whole fruit_info object of the login answer.
    json fruits;
    std::string text;
    // Defaults to false, so the cases without a ready reward can leave it out.
    bool redPoint = false;
};

void PrintTo(const CollectionCase& entry, std::ostream* os) { *os << entry.name; }

class Collection : public FunctionButtons, public ::testing::WithParamInterface<CollectionCase> {};

// The amount and the red point both come from fruit_info, so each case checks the two together.
TEST_P(Collection, CountsTheKindsHeldAndAReadyReward) {
    login["abtest_tags"]["fruit"] = "B";
    login["fruit_info"] = GetParam().fruits;
    StartGame();
    EXPECT_EQ(Buttons().txt_collectionAmount->Value(), GetParam().text);
    EXPECT_EQ(Buttons().img_redpoint->ActiveSelf(), GetParam().redPoint);
}

// One entry per kind, holding how many the player has. A braced list of pairs that start with a
// string becomes a JSON object, so the result is an object with the single key "have".
json Have(std::vector<int> counts) { return {{"have", counts}}; }

// A kind counts once however many are held: {1, 0, 2, 0, 1} has three entries above zero and gives
// 3/25. Negative entries count as none, and 30 entries still give 25/25. In the reward lists a 1
// lights the red point, whichever list it is in; lists holding just 0 and 2 leave it off.
INSTANTIATE_TEST_SUITE_P(
    FruitLists, Collection,
    ::testing::Values(
        CollectionCase{"no fruit list from the server", json::object(), "0/25"},
        CollectionCase{"three kinds, one of them twice", Have({1, 0, 2, 0, 1}), "3/25"},
        CollectionCase{"negative counts", Have({-1, -5, 1}), "1/25"},
        CollectionCase{"more entries than kinds", Have(std::vector<int>(30, 1)), "25/25"},
        CollectionCase{"a row reward ready", {{"have", {1}}, {"line_reward", {0, 1, 0}}}, "1/25", true},
        CollectionCase{"a count reward ready", {{"have", {1}}, {"num_reward", {2, 1}}}, "1/25", true},
        CollectionCase{"rewards already claimed", {{"have", {1}}, {"line_reward", {2, 2}}, {"num_reward", {0}}},
                       "1/25"}),
    testsupport::NameField{});

TEST_F(FunctionButtons, ACollectedFruitGrowsAtTheCentreThenCounts) {
    login["abtest_tags"]["fruit"] = "B";
    login["fruit_info"] = Have({1});
    StartGame();
    int next = 0;
    Buttons().GetAFruit(4, [&] { ++next; });
    auto& fruit = Buttons().img_getfruit->Owner();
    EXPECT_TRUE(fruit.ActiveSelf());
    EXPECT_TRUE(Buttons().img_mask->ActiveSelf());
    // The index is zero-based while the sprite names start at one, so fruit 4 shows img_fruit_5.
    EXPECT_EQ(Buttons().img_getfruit->Sprite(), "img_fruit_5");
    // At 0.4 seconds the fruit is fully grown and the callback has not run. At 0.9 seconds the
    // callback has run and the mask is gone, but the count is still 1/25. At 1.3 seconds the fruit
    // is hidden and the count has become 2/25.
    RunSeconds(0.4);
    EXPECT_NEAR(fruit.Local().localScale.x, game::FunctionBtnsUI::kFruitGrownScale, 0.01);
    EXPECT_EQ(next, 0);
    RunSeconds(0.5);
    EXPECT_EQ(next, 1) << "the spin goes on while the fruit shrinks";
    EXPECT_FALSE(Buttons().img_mask->ActiveSelf());
    EXPECT_EQ(Buttons().txt_collectionAmount->Value(), "1/25");
    RunSeconds(0.4);
    EXPECT_FALSE(fruit.ActiveSelf());
    EXPECT_EQ(Buttons().txt_collectionAmount->Value(), "2/25");
}

TEST_F(FunctionButtons, AFruitOutsideTheTwentyFiveLetsTheSpinGoOn) {
    StartGame();
    int next = 0;
    Buttons().GetAFruit(25, [&] { ++next; });
    Buttons().GetAFruit(-1, [&] { ++next; });
    // Valid indexes run from 0 to 24. For the others the callback runs at once, before any frame,
    // because a spin waiting for it would otherwise never go on.
    EXPECT_EQ(next, 2);
    EXPECT_FALSE(Buttons().img_getfruit->Owner().ActiveSelf());
}

TEST_F(FunctionButtons, PiggyBankAndCollectionOpenTheComingSoonDialog) {
    login["abtest_tags"]["money_box"] = "B";
    login["abtest_tags"]["fruit"] = "B";
    StartGame();
    Buttons().btn_piggyBankEntrance->OnClick().Emit();
    RunSeconds(1);
    // Both buttons lead to the same dialog, so the log line is what tells which feature was asked
    // for.
    EXPECT_TRUE(log.Contains("the piggy bank is not in this build"));
    Buttons().btn_collection->OnClick().Emit();
    RunSeconds(1);
    EXPECT_TRUE(log.Contains("the fruit collection is not in this build"));
}

// ---- the push-permission prompt ----

struct NotifyCase {
    std::string name;
    int status = 0;
    // Index into NotifyUI::str_notify_des, not the text itself.
    std::size_t text = 0;
};

void PrintTo(const NotifyCase& entry, std::ostream* os) { *os << entry.name; }

class PushPrompt : public FunctionButtons, public ::testing::WithParamInterface<NotifyCase> {};

TEST_P(PushPrompt, ShowsTheTextOfTheStatus) {
    StartGame();
    auto& prompt = Panel<game::NotifyUI>();
    prompt.OpenUI(0, GetParam().status);
    EXPECT_EQ(prompt.txt_des->Value(), game::NotifyUI::str_notify_des[GetParam().text]);
    // The status is kept as given even when its text falls back: status 7 shows text 0 but stays
    // 7.
    EXPECT_EQ(prompt.status, GetParam().status);
}

// Statuses 0 and 1 share text 0, 2 takes text 1 and 3 takes text 2. A status outside 0 to 3 falls
// back to text 0, so it never serves as an index past the table.
INSTANTIATE_TEST_SUITE_P(Statuses, PushPrompt,
                         ::testing::Values(NotifyCase{"status 0", 0, 0}, NotifyCase{"status 1", 1, 0},
                                           NotifyCase{"status 2", 2, 1}, NotifyCase{"status 3", 3, 2},
                                           NotifyCase{"an unknown status", 7, 0},
                                           NotifyCase{"a negative status", -1, 0}),
                         testsupport::NameField{});

TEST_F(FunctionButtons, ConfirmingThePromptWithStatusZeroRemembersItWasShown) {
    StartGame();
    auto& prompt = Panel<game::NotifyUI>();
    prompt.OpenUI(0, 0);
    RunSeconds(1);
    ASSERT_TRUE(prompt.IsOpen());
    // Being on screen is not enough to set the flag; it takes the confirmation below.
    EXPECT_FALSE(game::GameData::IsNotifyDidShow());
    prompt.OnButtonClick();
    RunSeconds(1);
    EXPECT_TRUE(game::GameData::IsNotifyDidShow());
    EXPECT_FALSE(prompt.IsOpen());
}

TEST_F(FunctionButtons, CancellingThePromptChangesNothing) {
    StartGame();
    auto& prompt = Panel<game::NotifyUI>();
    prompt.OpenUI(0, 0);
    RunSeconds(1);
    prompt.OnCloseClick();
    RunSeconds(1);
    EXPECT_FALSE(prompt.IsOpen());
    // Closing takes the prompt away just as confirming does, but leaves the flag unset.
    EXPECT_FALSE(game::GameData::IsNotifyDidShow());
}

}  // namespace
