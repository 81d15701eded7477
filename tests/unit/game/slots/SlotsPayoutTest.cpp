// Paying a stopped spin: chips and money, the jackpot in money, the win
// doubled by the big-win ad, the piggy-bank share, the fruit of the queue and
// the losing spin's pause.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "SlotsFixture.h"
#include "game/server/ServerConfigData.h"
#include "support/CaseNames.h"

namespace {

using game::CurrencyType;
using slotstest::Reward;

class SlotsPayoutTest : public slotstest::SlotsFixture {
protected:
    // Most tests call RewardSlots directly and leave the reels still; the three queued losing
    // spins matter to the test that plays a real one. The machine is opened on theme 4, the number
    // that later appears in the recorded spins.
    void SetUp() override {
        SlotsFixture::SetUp();
        Login(6, {Reward(1, 0), Reward(1, 0), Reward(1, 0)});
        OpenOn(4);
    }

    float PiggyBank() { return Api().PlayerData().LoginData().money_box_info.total; }
};

// For a chips win, chips and piggy together make up the whole win, doubled or not, except for the
// fraction lost when the chips are rounded down.
struct PayoutCase {
    std::string name;
    // Here the number is the symbol itself, one less than the order in a queued Reward: 7 is the
    // jackpot, 8 the money eights and 0 a loss.
    int rewardType;  // the spin's order
    float amount;
    bool piggyGroup;
    bool doubled;
    int chips;    // what the balance gains
    float money;  // what the balance gains
    float piggy;  // what the piggy bank gains
    CurrencyType currency;
};

void PrintTo(const PayoutCase& c, std::ostream* out) { *out << c.name; }

class Payout : public SlotsPayoutTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(Payout, PaysTheSharesTheWinGivesAndShowsTheWholeWin) {
    const auto& c = GetParam();
    // Group B puts a share into the piggy bank, group A does not.
    SetGroup(&game::ABtextTag::money_box, c.piggyGroup ? "B" : "A");
    if (c.doubled) {
        // The big-win panel's answer: doubled, with the name and id that go into the record.
        bigWinAnswer = {true, "net_name", "net_id"};
    }
    slots_->RewardSlots(c.rewardType, c.amount);

    EXPECT_EQ(game::GameData::Chips(), c.chips);
    EXPECT_FLOAT_EQ(game::GameData::Money(), c.money);
    EXPECT_FLOAT_EQ(PiggyBank(), c.piggy);
    ASSERT_EQ(visit.bigWins.size(), 1U);
    // The panel gets the win before the piggy share is taken and before doubling: 1000 even where
    // the balance gains 900 or 1800.
    EXPECT_FLOAT_EQ(visit.bigWins[0].amount, c.amount);
    EXPECT_EQ(visit.bigWins[0].currency, c.currency);
    ASSERT_EQ(visit.flights.size(), 1U);
    EXPECT_EQ(visit.flights[0].currency, c.currency);

    // The spin is recorded with the ad that doubled it.
    const auto& batch = Api().SyncData().cache;
    // ASSERT, because the lines below read the first entry and need it to exist.
    ASSERT_EQ(batch.data, std::vector<int>{4});
    ASSERT_EQ(batch.multiple_info.size(), 1U);
    EXPECT_EQ(batch.multiple_info[0].network_name.has_value(), c.doubled);
    EXPECT_EQ(Api().PlayerData().GetSlotsSpinCount(4), 5);
}

// Doubling comes first and the tenth is taken from the result: 1000 becomes 2000, of which 200 go
// to the piggy bank and 1800 to the balance. For 999.9 the balance gets 899.91 cut to 899, while
// the piggy bank keeps its 99.99. Money wins give no share, even in the piggy group.
INSTANTIATE_TEST_SUITE_P(
    Wins, Payout,
    ::testing::Values(
        PayoutCase{"chips without piggy", 3, 1000, false, false, 1000, 0, 0, CurrencyType::chips},
        PayoutCase{"chips with piggy share", 3, 1000, true, false, 900, 0, 100, CurrencyType::chips},
        PayoutCase{"chips doubled with piggy share", 3, 1000, true, true, 1800, 0, 200, CurrencyType::chips},
        PayoutCase{"chips doubled without piggy", 5, 1000, false, true, 2000, 0, 0, CurrencyType::chips},
        PayoutCase{"chips rounded down", 1, 999.9f, true, false, 899, 0, 99.99f, CurrencyType::chips},
        PayoutCase{"jackpot in money without piggy share", 7, 15, true, false, 0, 15, 0, CurrencyType::money},
        PayoutCase{"money eights doubled", 8, 0.5f, false, true, 0, 1.0f, 0, CurrencyType::money}),
    testsupport::NameField{});

TEST_F(SlotsPayoutTest, APiggyShareFliesIntoThePiggyBankButtonBesideTheCoins) {
    SetGroup(&game::ABtextTag::money_box, "B");
    slots_->RewardSlots(2, 500);
    // A tenth of 500 flies to the piggy bank, and the coins show only the 450 that reach the
    // balance.
    ASSERT_EQ(visit.piggyFlights.size(), 1U);
    EXPECT_FLOAT_EQ(visit.piggyFlights[0], 50);
    ASSERT_EQ(visit.flights.size(), 1U);
    EXPECT_FLOAT_EQ(visit.flights[0].amount, 450);
}

TEST_F(SlotsPayoutTest, SixesBurstChipsAndTheJackpotStartsThePlayersOwnTickerLine) {
    slots_->RewardSlots(6, 300);
    EXPECT_EQ(visit.chipsBursts, 1);
    // Checked between the two wins, so the ticker line can only come from the jackpot.
    EXPECT_TRUE(visit.ownTickers.empty());
    slots_->RewardSlots(7, 15);
    ASSERT_EQ(visit.ownTickers.size(), 1U);
    EXPECT_FLOAT_EQ(visit.ownTickers[0], 15);
}

TEST_F(SlotsPayoutTest, ABigWinPanelThatAnswersTwicePaysTheWinOnce) {
    auto& hooks = game::SlotsVisitHooks::Get();
    // The first answer declines the doubling and the second accepts it. Only the first may count:
    // 100 chips, not 200 or 300, and one recorded spin.
    hooks.openBigWin = [](float, CurrencyType, game::SlotsVisitHooks::WinDecision decided) {
        decided(false, std::nullopt, std::nullopt);
        decided(true, std::string("n"), std::string("i"));
    };
    slots_->RewardSlots(3, 100);
    EXPECT_EQ(game::GameData::Chips(), 100);
    EXPECT_EQ(Api().SyncData().cache.data.size(), 1U);
}

TEST_F(SlotsPayoutTest, WithoutScreensAroundTheMachineTheWinIsStillPaidAndRecorded) {
    // Empties all hooks, so nobody answers the big-win question; the win must then be paid
    // undoubled and without waiting.
    game::SlotsVisitHooks::Get() = {};
    slots_->RewardSlots(4, 250);
    EXPECT_EQ(game::GameData::Chips(), 250);
    EXPECT_EQ(Api().SyncData().cache.data, std::vector<int>{4});
}

TEST_F(SlotsPayoutTest, TheDueJackpotIsPlayedAsSevensAndPaidInMoney) {
    Api().ConfigMgr().Init(game::JsonValue::parse(R"({"slots_configs":[{"id":4,"jackpot":25}]})"));
    auto& login = Api().PlayerData().LoginData();
    // A jackpot due for the open theme goes before the queue. Its amount, 25, comes from the
    // theme's entry in the configuration above.
    login.slots_info.jackpot = {{.theme = 4, .time = 0}};
    // A whole spin, since the choice of the jackpot is made when the spin starts and not in
    // RewardSlots.
    ASSERT_TRUE(SpinToTheEnd());
    EXPECT_FLOAT_EQ(game::GameData::Money(), 25);
    EXPECT_EQ(game::GameData::Chips(), 0);
    ASSERT_EQ(visit.bigWins.size(), 1U);
    EXPECT_EQ(visit.bigWins[0].currency, CurrencyType::money);
    EXPECT_EQ(Reel(2).SymbolOnPayLine(), 7);
    EXPECT_TRUE(login.slots_info.jackpot.empty());
    EXPECT_EQ(login.slots_info.rewards.size(), 3U);  // the queue's head is still to come
}

TEST_F(SlotsPayoutTest, ALosingSpinPaysNothingAndEndsAfterAOneSecondPause) {
    // RewardSlots is called without a start, so the spin is marked as running by hand; otherwise
    // the check after 0.9 s would have nothing to see.
    slots_->SetIsSlotsAct(true);
    slots_->RewardSlots(0, 0);
    EXPECT_EQ(slots_->ResultNotHit(), 1);
    RunSeconds(0.9);
    EXPECT_TRUE(slots_->IsSlotsAct());
    // The losing spin is recorded when the pause is over, not when the reels stop.
    EXPECT_TRUE(Api().SyncData().cache.data.empty());
    RunSeconds(0.2);
    EXPECT_FALSE(slots_->IsSlotsAct());
    EXPECT_EQ(Api().SyncData().cache.data, std::vector<int>{4});
    EXPECT_EQ(game::GameData::Chips(), 0);
    EXPECT_TRUE(visit.bigWins.empty());
}

TEST_F(SlotsPayoutTest, TheFruitQueueGivesOneFruitPerSpinButOnlyTheFruitGroupCollectsIt) {
    // A reference to the player's own queue, so the assignment sets it and the checks below see
    // what each spin takes from it.
    auto& queue = Api().PlayerData().LoginData().fruit_info.queue;
    queue = {3, 0, 5};
    slots_->RewardSlots(2, 10);
    // The 3 is used up although this group collects nothing.
    EXPECT_EQ(queue, (std::vector<int>{0, 5}));
    EXPECT_TRUE(visit.fruits.empty());
    SetGroup(&game::ABtextTag::fruit, "B");
    slots_->RewardSlots(2, 10);  // the 0: no fruit this spin
    EXPECT_TRUE(visit.fruits.empty());
    slots_->RewardSlots(2, 10);
    // An entry is one more than the fruit it gives, which leaves 0 free to mean none: 5 gives
    // fruit 4.
    EXPECT_EQ(visit.fruits, std::vector<int>{4});
    EXPECT_TRUE(queue.empty());
    slots_->RewardSlots(2, 10);  // an empty queue gives nothing
    EXPECT_EQ(visit.fruits.size(), 1U);
}

TEST_F(SlotsPayoutTest, ABlitzSymbolSpinOpensTheBlitzAndChargesTheBarFull) {
    // Starts at 20 to show that the charge of 100 is added to what is there, giving 120, and does
    // not set the bar to a fixed value.
    game::GameData::SetBlitzFillAmount(20);
    slots_->SetIsSlotsAct(true);
    // A run of losses is set up first, so that the reset to 0 can be seen.
    slots_->SetResultNotHit(3);
    slots_->RewardSlots(9, 0);
    EXPECT_EQ(visit.blitzOpenings, 1);
    EXPECT_EQ(game::GameData::BlitzFillAmount(), 120);
    EXPECT_EQ(slots_->ResultNotHit(), 0);
    EXPECT_FALSE(slots_->IsSlotsAct());
    EXPECT_FALSE(slots_->IsAutoSlot());
}

TEST_F(SlotsPayoutTest, AMoneyEightWinGoesOnWithoutTheRatingDialogAndSaysSo) {
    slots_->SetIsSlotsAct(true);
    slots_->RewardSlots(8, 0.4f);
    EXPECT_TRUE(log.Contains("the rating dialog is not in this build"));
    EXPECT_FLOAT_EQ(game::GameData::Money(), 0.4f);
    // The spin must end by itself, as no dialog will close and end it.
    EXPECT_FALSE(slots_->IsSlotsAct()) << "the spin ended";
    EXPECT_EQ(Api().SyncData().cache.data, std::vector<int>{4});
}

TEST_F(SlotsPayoutTest, OtherWinsNeverMentionTheRatingDialog) {
    // A plain chips win, the sixes with their burst and the jackpot, which is paid in money like
    // the eights.
    for (int order : {1, 6, 7}) {
        slots_->RewardSlots(order, 1);
    }
    EXPECT_FALSE(log.Contains("rating dialog"));
}

}  // namespace
