// The plan a slot answer carries: themes whose cool-down has passed get their
// rounds again, `timestamp` names the next moment a refill is due, the queues
// back every round, and sync_times comes with every record.

#include <algorithm>
#include <limits>

#include "unit/gameserver/features/SlotsFixture.h"

namespace gameserver::test {
namespace {

using SlotsRefill = SlotsFixture;

// The earliest cool-down end of a theme without rounds; 0 when none is locked.
std::int64_t NextRefill(const json& slots) {
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < 12; ++i) {
        if (slots["status"][i] == 0)
            next = std::min(next, slots["count_down"][i].get<std::int64_t>());
    }
    return next == std::numeric_limits<std::int64_t>::max() ? 0 : next;
}

int TotalRounds(const json& slots) {
    int total = 0;
    for (const auto& rounds : slots["status"])
        total += rounds.get<int>();
    return total;
}

TEST_F(SlotsRefill, APlayedThemeCoolsDownAndOpensAgainOnceItsTimeHasCome) {
    const std::int64_t cooldown = economy_["themes"][0]["cooldown_seconds"];
    Reward(player_, {{0, Spins(1, 6)}});
    const std::int64_t playedAt = Now();
    ASSERT_EQ(RoundsLeft(player_.slots, 1), 0);
    EXPECT_EQ(player_.slots["count_down"][0], playedAt + cooldown);

    Advance(playedAt + cooldown - 2 - Now());  // Reward sends a second later: one before the end
    Reward(player_, {});
    EXPECT_EQ(RoundsLeft(player_.slots, 1), 0) << "not before its time";

    Reward(player_, {});
    EXPECT_EQ(RoundsLeft(player_.slots, 1), 6);
    EXPECT_EQ(player_.slots["count_down"][0], 0);
}

TEST_F(SlotsRefill, TheTimestampIsTheNextMomentARefillIsDue) {
    Reward(player_, {{0, Spins(1, 6)}});
    EXPECT_EQ(player_.slots["timestamp"], NextRefill(player_.slots));
    EXPECT_GT(player_.slots["timestamp"].get<std::int64_t>(), Now());

    // Past the first locked theme's time, the stamp moves on to the next one.
    Advance(player_.slots["timestamp"].get<std::int64_t>() - Now());
    Reward(player_, {});
    EXPECT_EQ(player_.slots["timestamp"], NextRefill(player_.slots));
    EXPECT_GT(player_.slots["timestamp"].get<std::int64_t>(), Now());
}

TEST_F(SlotsRefill, EveryRoundHasAResultAndEveryVisitAWheelSpin) {
    for (int theme = 1; theme <= 4; ++theme) {
        Reward(player_, {{theme, Spins(theme, 6)}});
        const json& slots = player_.slots;
        EXPECT_GE(slots["rewards"].size(), static_cast<std::size_t>(TotalRounds(slots)));
        int open = static_cast<int>(std::count_if(slots["status"].begin(), slots["status"].end(),
                                                  [](const json& rounds) { return rounds.get<int>() > 0; }));
        EXPECT_GE(slots["span_reward"].size(), static_cast<std::size_t>(open + 1));
        EXPECT_EQ(slots["sync_times"], theme);
    }
}

TEST_F(SlotsRefill, EveryAnswerCarriesTheSyncCounter) {
    EXPECT_EQ(player_.slots["sync_times"], -1) << "nothing applied yet";
    Reward(player_, {{7, Spins(1, 1)}});
    EXPECT_EQ(player_.slots["sync_times"], 7);
    json wheel =
        Send(player_, "span/reward",
             {{"network_id", "FirstFree"}, {"network_name", "kelo_network"}, {"network_worth", "0.0"}});
    EXPECT_EQ(wheel["data"]["info"]["sync_times"], 7);
    EXPECT_EQ(LoginNow(player_)["slots_info"]["sync_times"], 7);
}

// ---- a new player's first visit ----

TEST_F(SlotsRefill, ANewPlayerIsLedIntoTheFirstVisitItsPlanHeadsTheQueue) {
    const json& first = economy_["first_visit"];
    const int theme = first["theme"];
    EXPECT_EQ(player_.slots["new_user_force"], 0);
    EXPECT_EQ(RoundsLeft(player_.slots, theme), 6);
    for (std::size_t i = 0; i < first["rewards"].size(); ++i) {
        EXPECT_EQ(player_.slots["rewards"][i]["order"], first["rewards"][i]["order"]) << i;
        EXPECT_DOUBLE_EQ(player_.slots["rewards"][i]["amount"].get<double>(),
                         first["rewards"][i].value("amount", 0.0))
            << i;
    }
    for (const auto& appointment : player_.slots["jackpot"])
        EXPECT_NE(appointment["theme"], theme) << "no jackpot takes a round of the first visit";
    EXPECT_EQ(player_.slots["span_reward"][0]["order"], first["wheel"]["order"]);
    EXPECT_DOUBLE_EQ(player_.slots["span_reward"][0]["amount"].get<double>(),
                     first["wheel"]["amount"].get<double>());
}

TEST_F(SlotsRefill, TheFirstVisitPaysWhatItPlansAndEndsTheLeadOnceItsRoundsArePlayed) {
    json before = player_.balance;
    Reward(player_, {{0, Spins(2, 3)}});
    EXPECT_EQ(player_.slots["new_user_force"], 0) << "half a visit still leads into the machine";
    Reward(player_, {{1, Spins(2, 3)}});
    EXPECT_EQ(player_.slots["new_user_force"], 1);
    EXPECT_EQ(Chips(player_.balance), Chips(before) + 150 + 300 + 1200 + 60);
    EXPECT_EQ(Cents(player_.balance), Cents(before) + 50);
    EXPECT_EQ(LoginNow(player_)["slots_info"]["new_user_force"], 1);
}

class SlotsWithoutFirstVisit : public SlotsFixture {
protected:
    SlotsWithoutFirstVisit() {
        EditEconomy([](json& e) { e.erase("first_visit"); });
    }
};

TEST_F(SlotsWithoutFirstVisit, ANewPlayerIsNotLedIntoAMachine) {
    EXPECT_EQ(player_.slots["new_user_force"], 1);
}

}  // namespace
}  // namespace gameserver::test
