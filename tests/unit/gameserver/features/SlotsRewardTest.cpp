// "slots/reward": the spins a client reports are paid from the plan the
// server issued, each batch once, and the plan is refilled.

#include "unit/gameserver/features/SlotsFixture.h"

namespace gameserver::test {
namespace {

using SlotsReward = SlotsFixture;

TEST_F(SlotsReward, AVisitOfSixSpinsIsPaidFromThePlanAndConfirmed) {
    int theme = testsupport::FirstOpenTheme(player_.slots);
    ASSERT_GT(theme, 0);
    auto expected = PayoutOf(player_, Spins(theme, 6));
    json before = player_.balance;

    json answer = Reward(player_, {{0, Spins(theme, 6)}});

    ASSERT_EQ(answer["code"], 0) << answer.dump();
    EXPECT_EQ(Chips(player_.balance), Chips(before) + expected.chips);
    EXPECT_EQ(Cents(player_.balance), Cents(before) + expected.moneyCents);
    EXPECT_EQ(player_.slots["sync_times"], 0);
    EXPECT_EQ(player_.slots["total_play_slots"], 6);
    EXPECT_EQ(RoundsLeft(player_.slots, theme), 0);
    EXPECT_TRUE(answer["data"].contains("item_info"));
    EXPECT_TRUE(answer["data"].contains("money_box_info"));
}

TEST_F(SlotsReward, ARepeatedBatchIsConfirmedAndNotPaidAgain) {
    int theme = testsupport::FirstOpenTheme(player_.slots);
    Reward(player_, {{0, Spins(theme, 3)}});
    json once = player_.balance;

    json again = Reward(player_, {{0, Spins(theme, 3)}});

    ASSERT_EQ(again["code"], 0) << again.dump();
    EXPECT_EQ(player_.balance, once);
    EXPECT_EQ(player_.slots["total_play_slots"], 3);
    EXPECT_EQ(player_.slots["sync_times"], 0);
}

}  // namespace
}  // namespace gameserver::test
