/*
 * Runs PlanBuilder on a PlayerState in memory, without a server. The fixture starts a new player
 * from the default economy and then swaps the drawn plan for six known wins, so the balances after
 * ApplyBatches can be worked out by hand. The tests after the fixture cover the repeatability of a
 * seeded plan and the economies that FromJson refuses.
 */
#include <gtest/gtest.h>

#include "gameserver/economy/Economy.h"
#include "gameserver/economy/PlanBuilder.h"

namespace gameserver {
namespace {

class PlanBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        economy_ = Economy::Load(Economy::DefaultPath());
        PlayerRandom random(1, 1, state_.drawCounter);
        PlanBuilder::StartNewPlayer(state_, economy_, kNow, random);
        // This has to come after StartNewPlayer, which draws a plan of its own. Dropping that plan
        // leaves no jackpot and six identical wins of 100 chips, one for each round of a visit.
        state_.slots.jackpots.clear();
        state_.slots.rewards.clear();
        for (int i = 0; i < 6; ++i)
            state_.slots.rewards.push_back(RewardEntry{3, 2, 100, 0});
    }

    static constexpr std::int64_t kNow = 1'800'000'000;
    Economy economy_;
    PlayerState state_;
};

TEST_F(PlanBuilderTest, JackpotFiresWhenRoundsLeftEqualSixMinusTime) {
    // Six minus the entry's 2 is 4. Two spins take the theme from six rounds to 4, so the third
    // one meets the jackpot.
    state_.slots.jackpots.push_back({1, 2});  // fires with 4 rounds left: the third spin
    auto outcome =
        PlanBuilder::ApplyBatches(state_, {SyncBatch{0, {1, 1, 1}, {false, false, false}}}, economy_, kNow);
    EXPECT_EQ(outcome.appliedSpins, 3);
    EXPECT_TRUE(state_.slots.jackpots.empty());
    EXPECT_EQ(state_.balance.chips, 200);                                   // two queued wins of 100
    EXPECT_EQ(state_.balance.moneyCents, economy_.Theme(1).jackpot * 100);  // whole money, kept in cents
    EXPECT_EQ(state_.slots.rewards.size(), 4u);  // the jackpot spin took no queued result
}

TEST_F(PlanBuilderTest, PiggyGroupKeepsATenthOfChipWins) {
    // The true flag doubles the win of 100 to 200. A tenth of that, 20, goes to the money box and
    // the other 180 to the balance, so the share is taken after the doubling.
    state_.abtestTags["money_box"] = "B";
    PlanBuilder::ApplyBatches(state_, {SyncBatch{0, {1}, {true}}}, economy_, kNow);
    EXPECT_EQ(state_.balance.chips, 180);
    EXPECT_EQ(state_.moneyBox.totalChips, 20);
}

TEST_F(PlanBuilderTest, RefillKeepsEveryRoundBacked) {
    PlayerRandom random(1, 1, state_.drawCounter);
    PlanBuilder::AddRounds(state_.slots, 40, economy_, kNow, random);
    // At least as many results as rounds, not exactly as many: a spare result does no harm, but a
    // round without one would have nothing to pay from.
    EXPECT_GE(state_.slots.rewards.size(), static_cast<std::size_t>(PlanBuilder::TotalRounds(state_.slots)));
}

TEST(PlanBuilderSeed, SameSeedGivesTheSamePlan) {
    auto economy = Economy::Load(Economy::DefaultPath());
    // Each call builds its own state and generator, so nothing but the seed differs between two
    // plans. Comparing the dumped JSON covers the whole saved state and not just the queue.
    auto plan = [&economy](std::uint64_t seed) {
        PlayerState state;
        PlayerRandom random(seed, 5, state.drawCounter);
        PlanBuilder::StartNewPlayer(state, economy, 1'800'000'000, random);
        return state.ToJson().dump();
    };
    EXPECT_EQ(plan(3), plan(3));
    // Without this check a generator that ignored its seed would pass the test.
    EXPECT_NE(plan(3), plan(4));
}

TEST(EconomyFile, BrokenEconomiesAreRefusedWithAReason) {
    // The smallest economy the loader accepts here; it leaves out balances and jackpots, so those
    // are optional. Each variant below copies it and breaks one thing, which makes that change the
    // cause of the throw.
    auto good = nlohmann::json::parse(R"({"reward_mixes":{"m":[{"order":1,"weight":1}]},
        "wheel":[{"order":7,"type":2,"weight":1,"min":1,"max":2}],"themes":[]})");
    for (int id = 1; id <= 12; ++id)
        good["themes"].push_back({{"id", id}, {"reward_mix", "m"}});
    EXPECT_NO_THROW(Economy::FromJson(good));
    auto missingTheme = good;
    missingTheme["themes"].erase(0);
    EXPECT_THROW(Economy::FromJson(missingTheme), std::runtime_error);
    auto unknownMix = good;
    unknownMix["themes"][0]["reward_mix"] = "nope";
    EXPECT_THROW(Economy::FromJson(unknownMix), std::runtime_error);
    auto zeroWeights = good;
    // This is the only wheel entry, so the weights now add up to 0 and no result could be drawn.
    zeroWeights["wheel"][0]["weight"] = 0;
    EXPECT_THROW(Economy::FromJson(zeroWeights), std::runtime_error);
}

}  // namespace
}  // namespace gameserver
