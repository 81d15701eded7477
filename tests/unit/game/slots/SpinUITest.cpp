/*
 * Plays whole spins on the wheel's panel and checks what is shown, paid and sent to the server. A
 * test logs in with a reward queue and the player's spin total, opens the panel, starts the wheel
 * through WatchADToStartSpin or straight through the rewarded-ad callback SpinAdRewarded, and runs
 * frames until panel_puzzle shows the settled reward. Login comes first, because the panel reads
 * its queue, counts and caps from the login data and the configuration, and balances are set after
 * it. The parameterized suites cover answers that arrive while the wheel turns, rewards that must
 * be refused, and different frame rates.
 */
#include "game/slots/SpinUI.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "WheelFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/NotificationExtansion.h"
#include "game/server/JsonValue.h"
#include "game/slots/SlotsAsset.h"
#include "game/slots/SpinWheelMotion.h"
#include "game/slots/UISpinItem.h"
#include "support/CaseNames.h"

namespace {

using game::GameData;
using game::RewardKind::chips;
using game::RewardKind::money;
using game::SpinMoveState;
using wheeltest::Reward;

class SpinWheel : public wheeltest::WheelFixture {
protected:
    // The ad face is an image on the start button's own object, so it is hidden by an alpha of 0;
    // deactivating the object would take the button away with it.
    engine::ui::Image& AdFace() const { return *wheel_->btn_spin_start->Owner().GetComponent<engine::ui::Image>(); }
    // Reads a hidden label as empty, so text left in it from an earlier reward cannot pass for
    // something the player sees.
    std::string Shown(engine::ui::Text* text) const { return text->Owner().ActiveSelf() ? text->Value() : ""; }
};

// ---- the free first spin and the ad ----

TEST_F(SpinWheel, TheFirstSpinOfAPlayersLifeIsFreeAndToldToTheServerAsFirstFree) {
    // The second argument of Login is the number of spins in the player's life. 0 makes this spin
    // free, and the log line below counts it as spin 1.
    Login({Reward(9, 250, chips)}, 0);
    wheel_->OpenUI();
    EXPECT_TRUE(wheel_->img_not_ad->Owner().ActiveSelf()) << "the free face shows";
    EXPECT_FLOAT_EQ(AdFace().Alpha(), 0) << "and covers the ad face";
    ASSERT_TRUE(StartUsable());

    wheel_->WatchADToStartSpin();
    EXPECT_EQ(wheel_->moveState(), SpinMoveState::Move);
    EXPECT_FALSE(StartUsable());
    EXPECT_EQ(GameData::SpinCount(), 0) << "the visit's spin is used";
    EXPECT_FALSE(log.Contains("no rewarded ad is ready")) << "no ad was asked for";
    // Asserted, not expected, because front() on an empty list of requests would be undefined
    // behaviour.
    ASSERT_TRUE(WaitForSpinRequests(1));
    auto request = SpinRequests().front();
    EXPECT_EQ(request["network_id"], "FirstFree");
    EXPECT_EQ(request["network_name"], "kelo_network");
    EXPECT_EQ(request["network_worth"], "0.0");
    EXPECT_EQ(log.LinesWith("wheel spin"), std::vector<std::string>{">>>>>wheel spin 1: type 2, pays 250 chips"})
        << "the spin's number in the player's life and what it pays";
}

// A slot sync's answer on its way replaces the wheel queue and the balances:
// the spin starts (takes its reward, pays it at the stop) only after it.
TEST_F(SpinWheel, AFreeSpinPressedWhileASlotSyncIsOnItsWayStartsOnceThatIsAnswered) {
    Login({Reward(9, 250, chips)}, 0);
    wheel_->OpenUI();
    auto sync = Api().CreateRequest("slots/reward", game::APIManager::method_post);
    Api().SetInFlightSync(sync);  // never sent: the test answers it
    wheel_->WatchADToStartSpin();
    // Frames run while the sync is still open, to show that the press is held back and not merely
    // delayed by a frame.
    RunSeconds(0.3);
    EXPECT_EQ(wheel_->moveState(), SpinMoveState::Idle);
    EXPECT_TRUE(SpinRequests().empty());

    Api().SetInFlightSync(nullptr);  // as the answer's own handlers do first
    sync->ExecSuccessHandler(game::JsonValue::object());
    // No frame runs between the answer and this check: the held spin starts inside the success
    // handler. The request that follows shows that it kept its free status.
    EXPECT_EQ(wheel_->moveState(), SpinMoveState::Move);
    ASSERT_TRUE(WaitForSpinRequests(1));
    EXPECT_EQ(SpinRequests().front()["network_id"], "FirstFree");
}

TEST_F(SpinWheel, LaterSpinsAskForTheAdAndAWheelWithoutOneStaysReadyToTryAgain) {
    Login({Reward(9, 250, chips)}, 3);
    // With 3 spins behind the player the free face stays hidden, and the press has to go through
    // an ad.
    wheel_->OpenUI();
    EXPECT_FALSE(wheel_->img_not_ad->Owner().ActiveSelf()) << "the ad face shows";
    EXPECT_FLOAT_EQ(AdFace().Alpha(), 1);

    wheel_->WatchADToStartSpin();
    EXPECT_TRUE(log.Contains("no rewarded ad is ready for key 10001"));
    EXPECT_TRUE(log.Contains("SendEvent: Spin_ad_failed"));
    EXPECT_EQ(wheel_->moveState(), SpinMoveState::Idle);
    EXPECT_TRUE(StartUsable()) << "the player may try again";
    EXPECT_EQ(GameData::SpinCount(), 1) << "the visit's spin is kept";
    EXPECT_EQ(Slots().span_reward.size(), 1U) << "no reward was taken";
    // A request could leave some frames after the press, so the test gives it half a second before
    // it checks that none was sent.
    RunSeconds(0.5);
    EXPECT_TRUE(SpinRequests().empty()) << "nothing was sent without an ad";
}

TEST_F(SpinWheel, APaidAdTellsTheServerItsNetworksAndSpinsOnTheNextReward) {
    Login({Reward(10, 0.5f, money)}, 3);
    wheel_->OpenUI();
    // Calls the callback of a watched ad directly, so no ad has to be loaded. The arguments are
    // the network's id, name and worth, which go into the request, and the impression data, which
    // the panel keeps in ImpressionData.
    wheel_->SpinAdRewarded("10001_net", "net", "0.3", "{\"imp\":1}");
    EXPECT_EQ(wheel_->moveState(), SpinMoveState::Move);
    EXPECT_EQ(wheel_->ImpressionData, "{\"imp\":1}");
    EXPECT_TRUE(log.Contains("SendEvent: Spin_ad_watched"));
    ASSERT_TRUE(WaitForSpinRequests(1));
    auto request = SpinRequests().front();
    EXPECT_EQ(request["network_id"], "10001_net");
    EXPECT_EQ(request["network_name"], "net");
    EXPECT_EQ(request["network_worth"], "0.3");
}

TEST_F(SpinWheel, AVisitsSpinOnceUsedCannotStartAgain) {
    // The third argument is the number of spins left for this visit. With 0 the press is ignored
    // although two rewards are queued and the player's first spin would be free, so the visit's
    // limit comes before the free spin.
    Login({Reward(9, 250, chips), Reward(9, 250, chips)}, 0, 0);
    wheel_->OpenOnMainui();
    EXPECT_FALSE(StartUsable());
    wheel_->WatchADToStartSpin();
    EXPECT_EQ(wheel_->moveState(), SpinMoveState::Idle);
    EXPECT_EQ(Slots().span_reward.size(), 2U);
    EXPECT_EQ(wheel_->txt_hint->Value(), "Play a slot machine to spin again");
}

// ---- a whole spin ----

TEST_F(SpinWheel, AChipsRewardStopsOnSectorZeroFliesToTheBalanceAndIsPaidOnce) {
    // 250.7 is cut to 250 and not rounded to 251, so 1000 chips become 1250, and the panel must
    // show the amount paid and not the amount sent. Order 9 has no sector of its own in the stop
    // table and lands on sector 0.
    Login({Reward(9, 250.7f, chips)}, 3);
    GameData::SetChips(1000);
    wheel_->OpenUI();
    wheel_->SpinAdRewarded("id", "name", "0.1", "");
    // The reward panel is the sign that the spin has settled: the balance is already paid by the
    // time it shows.
    ASSERT_TRUE(RunUntil([this] { return wheel_->panel_puzzle->ActiveSelf(); }));

    EXPECT_EQ(wheel_->Motion().StopSector(8), 0);
    EXPECT_EQ(GameData::Chips(), 1250) << "chips are paid whole";
    EXPECT_EQ(Shown(wheel_->txt_item_currency), "250") << "as paid";
    EXPECT_EQ(Shown(wheel_->txt_item_name), "") << "a currency reward has no name";
    EXPECT_EQ(wheel_->img_item_icon->Sprite(), wheel_->list_spin_objs[0]->Sprite());
    EXPECT_TRUE(wheel_->btn_close_puzzle->ActiveSelf());
    EXPECT_FALSE(wheel_->btn_ok_puzzle->ActiveSelf());

    // Repeats the call that settles a spin. The reward must be used up by the first settlement, or
    // the balance would grow to 1500.
    wheel_->SpinFinished();
    EXPECT_EQ(GameData::Chips(), 1250) << "a settled spin is not paid again";
}

TEST_F(SpinWheel, AMoneyRewardShowsTheMoneySectorsPictureWithTwoDecimals) {
    // Order 10 stops on sector 4, whose picture the panel reuses for the reward. 0.25 and 1.25
    // have exact binary values, so the sum brings no rounding into the test.
    Login({Reward(10, 0.25f, money)}, 3);
    GameData::SetMoney(1.0f);
    wheel_->OpenUI();
    wheel_->SpinAdRewarded("id", "name", "0.1", "");
    ASSERT_TRUE(RunUntil([this] { return wheel_->panel_puzzle->ActiveSelf(); }));
    EXPECT_EQ(wheel_->Motion().StopSector(8), 4);
    EXPECT_FLOAT_EQ(GameData::Money(), 1.25f);
    EXPECT_EQ(log.LinesWith("wheel spin"), std::vector<std::string>{">>>>>wheel spin 4: type 1, pays 0.25 money"});
    EXPECT_EQ(Shown(wheel_->txt_item_currency), "0.25");
    EXPECT_EQ(wheel_->img_item_icon->Sprite(), wheel_->list_spin_objs[4]->Sprite());
}

TEST_F(SpinWheel, ASpinItemIsCountedByTheServerAndDescribedWithItsTarget) {
    // Kind 7 is a spin item, and order 3 stops on sector 3. The amount of 1 goes to the server's
    // count and not to a balance, so the chips stay at 1000 and the currency label stays hidden.
    Login({Reward(3, 1, 7)}, 3);
    GameData::SetChips(1000);
    wheel_->OpenUI();
    wheel_->SpinAdRewarded("id", "name", "0.1", "");
    ASSERT_TRUE(RunUntil([this] { return wheel_->panel_puzzle->ActiveSelf(); }));
    EXPECT_EQ(wheel_->Motion().StopSector(8), 3);
    EXPECT_EQ(GameData::Chips(), 1000) << "items pay nothing on the device";
    EXPECT_EQ(Shown(wheel_->txt_item_name), "Camera");
    EXPECT_EQ(Shown(wheel_->txt_item_des), "Collect 15 pieces to win the Camera!");
    EXPECT_TRUE(wheel_->obj_puzzle_icon->ActiveSelf());
    EXPECT_EQ(Shown(wheel_->txt_item_currency), "");
}

TEST_F(SpinWheel, AFruitShowsItsPictureAndTheNameOfItsConfiguration) {
    // For a fruit the amount is not a quantity but the number of the fruit: 3 finds the
    // configuration with order 3, Cherry. Its description label and the puzzle icon stay hidden,
    // because a fruit has no pieces to collect.
    Login({Reward(11, 3, 30)}, 3);
    Api().ConfigMgr().Init(game::JsonValue::parse(
        R"({"fruit_configs":[{"name":"Apple","order":1},{"name":"Banana","order":2},{"name":"Cherry","order":3}]})"));
    wheel_->OpenUI();
    wheel_->SpinAdRewarded("id", "name", "0.1", "");
    ASSERT_TRUE(RunUntil([this] { return wheel_->panel_puzzle->ActiveSelf(); }));
    EXPECT_EQ(Shown(wheel_->txt_item_name), "Cherry");
    EXPECT_EQ(Shown(wheel_->txt_item_des), "");
    EXPECT_FALSE(wheel_->obj_puzzle_icon->ActiveSelf());
}

TEST_F(SpinWheel, ClosingTheRewardAfterAVisitLeavesForTheMainScreen) {
    Login({Reward(9, 100, chips)}, 3);
    wheel_->OpenUI();
    wheel_->SpinAdRewarded("id", "name", "0.1", "");
    ASSERT_TRUE(RunUntil([this] { return wheel_->panel_puzzle->ActiveSelf(); }));
    // The same call ends differently depending on how the wheel was opened: after OpenUI it closes
    // the wheel and brings up the main screen, after OpenOnMainui it leaves the wheel open and
    // idle.
    wheel_->ClosePuzzlePanelAndSpinUI();
    EXPECT_FALSE(wheel_->IsOpen());
    EXPECT_TRUE(main_->IsOpen());
}

TEST_F(SpinWheel, ClosingTheRewardOnAWheelOpenedFromTheMainScreenStaysOnTheIdleWheel) {
    Login({Reward(9, 100, chips)}, 3);
    wheel_->OpenOnMainui();
    wheel_->SpinAdRewarded("id", "name", "0.1", "");
    ASSERT_TRUE(RunUntil([this] { return wheel_->panel_puzzle->ActiveSelf(); }));
    wheel_->ClosePuzzlePanelAndSpinUI();
    EXPECT_TRUE(wheel_->IsOpen());
    EXPECT_EQ(wheel_->moveState(), SpinMoveState::Idle);
    EXPECT_FALSE(StartUsable()) << "the visit's spin is used";
}

TEST_F(SpinWheel, TheCloseButtonWaitsForATurningWheel) {
    Login({Reward(9, 100, chips)}, 3);
    wheel_->OpenUI();
    wheel_->SpinAdRewarded("id", "name", "0.1", "");
    // The handler is called directly, past the button, so the wheel must refuse to close by
    // itself; the disabled button is checked separately.
    wheel_->OnClickClose();
    EXPECT_TRUE(wheel_->IsOpen());
    EXPECT_FALSE(wheel_->btn_close->Interactable());
}

// ---- the wheel total: counted once per spin ----

struct TotalCase {
    std::string name;
    int before;
    int answered;  // the total in an answer that arrives while the wheel turns; -1: no answer
    // In the listed cases this is the larger of before + 1 and answered. A total of 4 answered
    // with 4 becomes 5, because the answer has not counted this spin yet, while 2 answered with 6
    // stays 6 and must not become 7.
    int after;
};

void PrintTo(const TotalCase& c, std::ostream* out) { *out << c.name; }

class SpinTotal : public wheeltest::WheelFixture, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(SpinTotal, TheFinishedSpinCountsOnceWhetherOrNotTheAnswerDid) {
    const TotalCase& c = GetParam();
    Login({Reward(9, 100, chips)}, c.before);
    wheel_->OpenUI();
    wheel_->SpinAdRewarded("id", "name", "0.1", "");
    RunSeconds(0.5);
    if (c.answered >= 0) {
        // Writes the total straight into the login data halfway through the run, in place of a
        // server answer. The finish must therefore compare with the total from before the spin and
        // not simply add one to what it finds.
        Slots().total_play_span = c.answered;
    }
    ASSERT_TRUE(RunUntil([this] { return wheel_->panel_puzzle->ActiveSelf(); }));
    EXPECT_EQ(GameData::TotalSpin(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Answers, SpinTotal,
                         ::testing::Values(TotalCase{"no answer yet", 0, -1, 1},
                                           TotalCase{"an answer that counted the spin", 0, 1, 1},
                                           TotalCase{"an answer that did not count it yet", 4, 4, 5},
                                           TotalCase{"an answer counting further spins", 2, 6, 6}),
                         testsupport::NameField{});

// The "span/reward" answer's balances already count the prize it credited: the
// wheel shows the prize on the balance when it lands, and counts it once.
struct PrizeBalanceCase {
    std::string name;
    int rewardType;
    float prize;
    std::string answerBalance;  // the answer's "balance" object; empty: none
    // From 1000 chips and 2.00 money: the balances while the wheel turns, and once the prize landed.
    int chipsTurning;
    float moneyTurning;
    // The balance once the prize has landed is the turning balance plus the prize, whichever side
    // counted it first.
    int chipsAfter;
    float moneyAfter;
};

void PrintTo(const PrizeBalanceCase& c, std::ostream* out) { *out << c.name; }

class PrizeBalance : public wheeltest::WheelFixture, public ::testing::WithParamInterface<PrizeBalanceCase> {};

TEST_P(PrizeBalance, TheAnswersBalanceCountsThePrizeOnceAndItShowsWhenItLands) {
    const auto& c = GetParam();
    // The order has to fit the kind: 9 lands on a chips sector and 10 on the money sector.
    Login({Reward(c.rewardType == chips ? 9 : 10, c.prize, c.rewardType)}, 3);
    GameData::SetChips(1000);
    GameData::SetMoney(2.0f);
    // This text closes the info object but leaves the data object open, so a balance can still be
    // appended. The two braces added in AnswerSpinsWith close data and then the whole answer.
    std::string data = R"({"info":{"status":[0,0,0,0,0,0,0,0,0,0,0,0],"total_play_span":4})";
    if (!c.answerBalance.empty()) {
        data += R"(,"balance":)" + c.answerBalance;
    }
    // The answer must be in place before the spin starts, since the request goes out while the
    // wheel turns.
    AnswerSpinsWith(R"({"code":0,"data":)" + data + "}}");
    wheel_->OpenUI();
    wheel_->SpinAdRewarded("id", "name", "0.1", "");
    ASSERT_TRUE(WaitForSpinRequests(1));
    // Leaves time for the answer to be handled. The assertion after it makes sure the wheel has
    // not landed yet; otherwise the turning balances would be read after the payment.
    RunSeconds(0.5);
    ASSERT_NE(wheel_->moveState(), SpinMoveState::Idle) << "the answer came while the wheel turns";
    EXPECT_EQ(GameData::Chips(), c.chipsTurning) << "the prize is not on the balance before it lands";
    EXPECT_FLOAT_EQ(GameData::Money(), c.moneyTurning);
    ASSERT_TRUE(RunUntil([this] { return wheel_->panel_puzzle->ActiveSelf(); }));
    EXPECT_EQ(GameData::Chips(), c.chipsAfter);
    EXPECT_FLOAT_EQ(GameData::Money(), c.moneyAfter);
}

// An answer's balance already includes the prize, so the wheel holds the prize back until it
// lands. A server balance of 1300 with a prize of 250 shows 1050 while the wheel turns and 1300
// afterwards; the money of 3.0 has no prize in it and shows at once. Without a usable balance the
// device starts from its own 1000 and adds the 250 itself.
INSTANTIATE_TEST_SUITE_P(
    Answers, PrizeBalance,
    ::testing::Values(
        PrizeBalanceCase{"chips counted by the answer", chips, 250, R"({"chips":1250,"money":2.0})", 1000, 2.0f, 1250,
                         2.0f},
        PrizeBalanceCase{"money counted by the answer", money, 0.25f, R"({"chips":1000,"money":2.25})", 1000, 2.0f,
                         1000, 2.25f},
        PrizeBalanceCase{"an answer without balances", chips, 250, "", 1000, 2.0f, 1250, 2.0f},
        PrizeBalanceCase{"a server balance that differs from the players", chips, 250,
                         R"({"chips":1300,"money":3.0})", 1050, 3.0f, 1300, 3.0f},
        PrizeBalanceCase{"a negative balance is not stored", chips, 250, R"({"chips":-5,"money":2.0})", 1000, 2.0f,
                         1250, 2.0f}),
    testsupport::NameField{});

// ---- untrusted rewards: nothing is paid ----

struct BadRewardCase {
    std::string name;
    std::vector<game::RewardItem> queue;
};

void PrintTo(const BadRewardCase& c, std::ostream* out) { *out << c.name; }

class UnusableSpinReward : public wheeltest::WheelFixture, public ::testing::WithParamInterface<BadRewardCase> {};

TEST_P(UnusableSpinReward, OpensTheConnectionLostDialogPaysNothingAndSendsNothing) {
    // A total of 0 makes the spin free, so the reward is judged at the press itself with no ad in
    // between. The balances start above zero so that a deduction would show as well as a payment.
    Login(GetParam().queue, 0);
    GameData::SetChips(1000);
    GameData::SetMoney(2.0f);
    wheel_->OpenUI();
    wheel_->WatchADToStartSpin();
    EXPECT_EQ(connectionLost, 1);
    EXPECT_EQ(wheel_->moveState(), SpinMoveState::Idle) << "the wheel does not start";
    EXPECT_FALSE(StartUsable());
    // The checks after this are that something did not happen, so time has to pass in which a late
    // payment, panel or request could appear.
    RunSeconds(5);
    EXPECT_EQ(GameData::Chips(), 1000);
    EXPECT_FLOAT_EQ(GameData::Money(), 2.0f);
    EXPECT_FALSE(wheel_->panel_puzzle->ActiveSelf());
    EXPECT_TRUE(SpinRequests().empty());
}

// The amounts fail for different reasons: 5e12 does not fit an int balance, negative values would
// take from the player, and a fruit's amount is its number, for which 0 and 26 are refused while 3
// is accepted above. An empty queue ends the same way as a bad reward.
INSTANTIATE_TEST_SUITE_P(
    Rewards, UnusableSpinReward,
    ::testing::Values(BadRewardCase{"an empty wheel queue", {}},
                      BadRewardCase{"an unknown reward type", {Reward(9, 100, 42)}},
                      BadRewardCase{"a reward type of 0", {Reward(9, 100, 0)}},
                      BadRewardCase{"negative chips", {Reward(9, -500, chips)}},
                      BadRewardCase{"negative money", {Reward(10, -1, money)}},
                      BadRewardCase{"more chips than a balance holds", {Reward(9, 5e12f, chips)}},
                      BadRewardCase{"fruit number 0", {Reward(11, 0, 30)}},
                      BadRewardCase{"fruit number 26", {Reward(11, 26, 30)}}),
    testsupport::NameField{});

// ---- spin items ----

TEST_F(SpinWheel, SpinItemsShowTheirCountOfTheTargetAndABarFilledToTheShare) {
    auto& login = Login({}, 1);
    // The pairs are item kind and count, and the list of items starts at kind 5, so kind 10 is at
    // index 5. 12 of 15 fills the bar to 0.8, and -3 must read as 0 in both the label and the bar.
    login.item_info = {{5, 12}, {6, -3}, {10, 10}};
    wheel_->OpenUI();
    auto* first = wheel_->list_spin_items[0];
    EXPECT_EQ(first->txt_amount->Value(), "12/15");
    EXPECT_FLOAT_EQ(first->img_fill_bar->FillAmount(), 0.8f);
    EXPECT_EQ(wheel_->list_spin_items[1]->txt_amount->Value(), "0/15") << "a negative count shows as none";
    EXPECT_FLOAT_EQ(wheel_->list_spin_items[1]->img_fill_bar->FillAmount(), 0.0f);
    EXPECT_EQ(wheel_->list_spin_items[5]->txt_amount->Value(), "10/10");
    EXPECT_FLOAT_EQ(wheel_->list_spin_items[5]->img_fill_bar->FillAmount(), 1.0f);
}

TEST_F(SpinWheel, InTheSpinItemGroupBTheServersCapsAreTheTargets) {
    auto& login = Login({}, 1);
    login.item_info = {{5, 12}};
    login.abtest_tags.span_new = "B";
    // The caps must be loaded before the panel opens and fills its labels. Kind 5 takes the cap of
    // 40, kind 6 has no entry and keeps its default of 99, and kinds 7 and 8 fall back to 15
    // because a cap of 0 or below cannot be a target.
    Api().ConfigMgr().Init(game::JsonValue::parse(
        R"({"span_max_configs":[{"type":5,"max":40},{"type":7,"max":0},{"type":8,"max":-2}]})"));
    wheel_->OpenUI();
    EXPECT_EQ(wheel_->list_spin_items[0]->txt_amount->Value(), "12/40");
    EXPECT_EQ(wheel_->list_spin_items[1]->txt_amount->Value(), "0/99") << "no cap sent: the default";
    EXPECT_EQ(wheel_->list_spin_items[2]->txt_amount->Value(), "0/15") << "a cap of 0 is no target";
    EXPECT_EQ(wheel_->list_spin_items[3]->txt_amount->Value(), "0/15") << "nor is a negative one";
}

TEST_F(SpinWheel, TappingASpinItemDescribesItWithTheOkButton) {
    Login({}, 1);
    wheel_->OpenUI();
    // The reward panel doubles as a description here. The buttons tell the two uses apart: OK
    // shows for a tapped item and the close button for a won reward, and ClosePuzzlePanel hides
    // the panel without leaving the wheel.
    wheel_->list_spin_items[5]->OnClickCallBack();
    ASSERT_TRUE(wheel_->panel_puzzle->ActiveSelf());
    EXPECT_EQ(Shown(wheel_->txt_item_name), "Smartphone");
    EXPECT_EQ(Shown(wheel_->txt_item_des), "Collect 10 pieces to win the Smartphone!");
    EXPECT_TRUE(wheel_->btn_ok_puzzle->ActiveSelf());
    EXPECT_FALSE(wheel_->btn_close_puzzle->ActiveSelf());
    wheel_->ClosePuzzlePanel();
    EXPECT_FALSE(wheel_->panel_puzzle->ActiveSelf());
    EXPECT_TRUE(wheel_->IsOpen());
}

TEST_F(SpinWheel, TheItemsRefreshWhenTheServerSendsNewCounts) {
    auto& login = Login({}, 1);
    wheel_->OpenUI();
    login.item_info = {{8, 4}};
    // The labels were filled when the panel opened, with no counts known. The post makes the open
    // panel read item_info again, and it does so before returning, since no frame runs before the
    // check. Kind 8 is at index 3.
    game::NotificationExtansion::PostNotification(nullptr, game::NotificationExtansion::MSGT_Refresh_SpinItems);
    EXPECT_EQ(wheel_->list_spin_items[3]->txt_amount->Value(), "4/15");
}

// ---- the guide hands of the first spin ----

TEST_F(SpinWheel, TheFirstSpinsHandsPointAtTheStartButtonAndThenAtTheRewardsButton) {
    Login({Reward(9, 100, chips)}, 0);
    wheel_->OpenUI();
    EXPECT_TRUE(wheel_->obj_hand_01->ActiveSelf());
    EXPECT_FALSE(wheel_->obj_hand_02->ActiveSelf());
    EXPECT_EQ(wheel_->txt_hint->Value(), "Your first spin is free!");
    ASSERT_TRUE(SpinToTheRewardPanel());
    EXPECT_FALSE(wheel_->obj_hand_01->ActiveSelf());
    // The total is already 1 when this hand shows, so the guide has to remember that the running
    // spin was the first and cannot ask for a total of 0 at this point.
    EXPECT_TRUE(wheel_->obj_hand_02->ActiveSelf());
    EXPECT_EQ(GameData::TotalSpin(), 1);
}

TEST_F(SpinWheel, APlayerWhoHasSpunSeesNoHands) {
    Login({Reward(9, 100, chips)}, 2);
    wheel_->OpenUI();
    EXPECT_FALSE(wheel_->obj_hand_01->ActiveSelf());
    EXPECT_EQ(wheel_->txt_hint->Value(), "Watch a video to spin the wheel");
}

}  // namespace

namespace {

// ---- the wheel on the engine's frames ----

struct PanelRate {
    std::string name;
    double fps;
};

void PrintTo(const PanelRate& c, std::ostream* out) { *out << c.name; }

class SpinPanelAtFrameRate : public wheeltest::WheelFixture, public ::testing::WithParamInterface<PanelRate> {};

TEST_P(SpinPanelAtFrameRate, StopsOnTheRewardsSectorAtTheSameMomentOfTheRun) {
    const double fps = GetParam().fps;
    Login({Reward(4, 1, 8)}, 3);
    wheel_->OpenUI();
    wheel_->SpinAdRewarded("id", "name", "0.1", "");
    double elapsed = 0;
    // Plays one frame per pass, so that elapsed is known to within a frame when the wheel stops.
    // The limit of 30 seconds ends the loop if the wheel does not stop, and the assertion after it
    // reports that.
    while (wheel_->moveState() != SpinMoveState::End && elapsed < 30) {
        RunSeconds(1.0 / fps, fps);
        elapsed += 1.0 / fps;
    }
    ASSERT_EQ(wheel_->moveState(), SpinMoveState::End);
    EXPECT_EQ(wheel_->Motion().StopSector(8), 7) << "order 4 with whole turns of extra steps";
    // The highlight must lie on the picture of the sector that the motion reports, so that the
    // player sees the reward that is paid.
    EXPECT_EQ(wheel_->img_selected->Owner().Local().anchoredPosition,
              wheel_->list_spin_objs[7]->Owner().Local().anchoredPosition);
    // The run ends in the frame that reaches its end, whatever the frames' length ...
    EXPECT_NEAR(wheel_->Motion().RunTime(), elapsed, 1.0 / fps + 1e-9);
    // ... which is the run's exact length with the packaged settings.
    game::SpinWheelMotion exact;
    // Plays the same run without a panel and in one long step. Both run times must agree to 1e-9,
    // which holds because the run time is built from the step lengths and not from the frames.
    exact.Start(game::SpinUI::CalcEndIndex(4), config_->Table<game::SlotsAsset>());
    exact.Advance(1000);
    EXPECT_NEAR(wheel_->Motion().RunTime(), exact.RunTime(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Rates, SpinPanelAtFrameRate,
                         ::testing::Values(PanelRate{"30 fps", 30}, PanelRate{"60 fps", 60},
                                           PanelRate{"144 fps", 144}),
                         testsupport::NameField{});

}  // namespace
