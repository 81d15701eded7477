// The extra rounds of the ad offered when a visit's rounds are played:
// "slots/reward" with the ad's network triple grants them to the theme of
// the last paid spin, also when the request carries no batches of its own.

#include "unit/gameserver/features/SlotsFixture.h"

namespace gameserver::test {
namespace {

constexpr int kExtraRounds = 5;

// Every player in main_slots_again group B, the group offered the extra rounds.
class ExtraRounds : public SlotsFixture {
protected:
    ExtraRounds() {
        EditEconomy([](json& e) {
            e["abtest"]["main_slots_again"] = {{"B", 1}};
            e["slot_grants"]["extra_rounds_per_day"] = 2;
        });
    }

    json RewardWithAd(const std::vector<SpinBatch>& batches) { return Reward(player_, batches, Triple()); }
};

TEST_F(ExtraRounds, GoToTheLastThemeOfTheHighestBatch) {
    json answer = RewardWithAd({{1, Spins(3, 6)}, {0, Spins(1, 6)}});
    ASSERT_EQ(answer["code"], 0) << answer.dump();
    EXPECT_EQ(RoundsLeft(player_.slots, 3), kExtraRounds);
    EXPECT_EQ(RoundsLeft(player_.slots, 1), 0);
    EXPECT_EQ(player_.slots["count_down"][2], 0) << "the theme's cool-down ends";
    EXPECT_GE(player_.slots["rewards"].size(), static_cast<std::size_t>(kExtraRounds));
}

TEST_F(ExtraRounds, ComeAlsoWhenTheRequestCarriesNoBatches) {
    Reward(player_, {{0, Spins(4, 6)}});
    json answer = RewardWithAd({});
    ASSERT_EQ(answer["code"], 0) << answer.dump();
    EXPECT_EQ(RoundsLeft(player_.slots, 4), kExtraRounds);
}

TEST_F(ExtraRounds, ArePlayedAndPaidLikeAnyRound) {
    RewardWithAd({{0, Spins(1, 6)}});
    auto expected = PayoutOf(player_, Spins(1, kExtraRounds));
    json before = player_.balance;
    Reward(player_, {{1, Spins(1, kExtraRounds)}});
    EXPECT_EQ(Chips(player_.balance), Chips(before) + expected.chips);
    EXPECT_EQ(RoundsLeft(player_.slots, 1), 0);
}

TEST_F(ExtraRounds, GrantNothingBeforeAnyVisit) {
    json before = player_.slots;
    json answer = RewardWithAd({});
    ASSERT_EQ(answer["code"], 0) << "a refusal would stall the device's syncs";
    EXPECT_EQ(player_.slots["status"], before["status"]);
}

TEST_F(ExtraRounds, GrantNothingWhileTheThemeStillHasRounds) {
    json answer = RewardWithAd({{0, Spins(1, 3)}});
    ASSERT_EQ(answer["code"], 0);
    EXPECT_EQ(RoundsLeft(player_.slots, 1), 3);
}

TEST_F(ExtraRounds, StopAtTheDaysCapAndComeAgainTheNextDay) {
    RewardWithAd({{0, Spins(1, 6)}});
    Reward(player_, {{1, Spins(1, kExtraRounds)}});
    RewardWithAd({});
    Reward(player_, {{2, Spins(1, kExtraRounds)}});
    json third = RewardWithAd({});
    ASSERT_EQ(third["code"], 0);
    EXPECT_EQ(RoundsLeft(player_.slots, 1), 0) << "two a day";

    Advance(86'400);
    RewardWithAd({});
    EXPECT_GT(RoundsLeft(player_.slots, 1), 0);
}

TEST_F(ExtraRounds, AMalformedTripleIsRefusedAndTheBatchesStayUnpaid) {
    json before = Stored(player_);
    auto triple = Triple();
    triple["network_worth"] = "a lot";
    json answer = Reward(player_, {{0, Spins(1, 6)}}, triple);
    EXPECT_EQ(answer["code"], 1003);
    EXPECT_EQ(Stored(player_), before);
}

class ExtraRoundsNotOffered : public SlotsFixture {
protected:
    ExtraRoundsNotOffered() {
        EditEconomy([](json& e) { e["abtest"]["main_slots_again"] = {{"A", 1}}; });
    }
};

TEST_F(ExtraRoundsNotOffered, GrantNothingToAPlayerOutsideTheGroupOfTheOffer) {
    json answer = Reward(player_, {{0, Spins(1, 6)}}, Triple());
    ASSERT_EQ(answer["code"], 0);
    EXPECT_EQ(RoundsLeft(player_.slots, 1), 0);
}

}  // namespace
}  // namespace gameserver::test
