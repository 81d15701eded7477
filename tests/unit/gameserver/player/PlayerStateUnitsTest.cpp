// A player state stored by an earlier server (money as decimal numbers) is
// read as whole units and written back in units only.

#include <gtest/gtest.h>

#include "gameserver/player/PlayerSlices.h"
#include "gameserver/player/PlayerState.h"

namespace gameserver::test {
namespace {

using nlohmann::json;

// Amounts such as 1.15 and 0.29 have no exact binary form: 0.29 * 100 comes out just below 29, so
// cutting off the fraction would lose a cent.
const char* const kEarlierState = R"({
    "balance": {"money": 1.15, "chips": 900, "bonus_money": 0.1},
    "money_box": {"claim": 0, "today": 0, "total": 5.5},
    "slots": {"rewards": [{"order": 8, "type": 1, "amount": 0.29}, {"order": 3, "type": 2, "amount": 140.0}],
              "span_reward": [{"order": 3, "type": 1, "amount": 0.07, "m_type": 0, "m_amount": 0}]}})";

TEST(PlayerStateUnits, AnEarlierStateIsReadInWholeUnits) {
    PlayerState state = PlayerState::FromJson(json::parse(kEarlierState));
    EXPECT_EQ(state.balance.moneyCents, 115);
    EXPECT_EQ(state.balance.bonusMoneyCents, 10);
    EXPECT_EQ(state.balance.chips, 900);
    EXPECT_EQ(state.moneyBox.totalChips, 5);  // whole chips, rounded down
    ASSERT_EQ(state.slots.rewards.size(), 2u);
    // The type of a reward decides its unit: 0.29 of type 1 is money and becomes 29 cents, while
    // 140.0 of type 2 is a chip count and stays 140.
    EXPECT_EQ(state.slots.rewards[0].amountUnits, 29);
    EXPECT_EQ(state.slots.rewards[1].amountUnits, 140);
    EXPECT_EQ(state.slots.spanRewards[0].amountUnits, 7);
}

TEST(PlayerStateUnits, TheStateIsWrittenBackInUnitsWithoutTheDecimalKeys) {
    PlayerSlices player = PlayerSlices::FromText(kEarlierState);
    // Putting the unchanged core back is enough to have its keys rewritten in the new form.
    player.SetCore(player.Core());
    json stored = json::parse(player.ToText());
    // Comparing the whole object also proves that the old "money" and "bonus_money" keys are gone.
    EXPECT_EQ(stored["balance"], (json{{"money_cents", 115}, {"chips", 900}, {"bonus_money_cents", 10}}));
    EXPECT_EQ(stored["money_box"]["total_chips"], 5);
    EXPECT_FALSE(stored["money_box"].contains("total"));
    EXPECT_EQ(stored["slots"]["rewards"][0]["units"], 29);
    EXPECT_FALSE(stored["slots"]["rewards"][0].contains("amount"));
    // Read again, nothing moves: the conversion happens once.
    EXPECT_EQ(PlayerState::FromJson(stored).ToJson(),
              PlayerState::FromJson(json::parse(kEarlierState)).ToJson());
}

TEST(PlayerStateUnits, TheWireGetsDecimalMoneyAndChipsAsBefore) {
    RewardEntry money{8, kMoneyRewardType, 29};
    RewardEntry chips{3, 2, 140};
    // The dumped text is compared because JSON numbers 140 and 140.0 count as equal, which would
    // hide a chip amount sent without its decimal point. Money is divided by 100 (29 gives 0.29);
    // chips are not scaled.
    EXPECT_EQ(RewardToWire(money)["amount"].dump(), "0.29");
    EXPECT_EQ(RewardToWire(chips)["amount"].dump(), "140.0");
}

}  // namespace
}  // namespace gameserver::test
