// What the round controller writes for every spin it settles: the spin's
// number in the account's life, its theme, order and what it adds to the
// balance, just before the spin goes into the sync queue, then the batch it
// went into. The client kill test (tests/integration/client_kill) keeps its
// tally from these lines, so a number must name the same spin of the server's
// plan whatever the process saw before.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "SlotsFixture.h"
#include "support/CaseNames.h"

namespace {

using slotstest::Reward;

constexpr int kServerCount = 40;  // spins the server has applied for the player

class SlotsSpinLogTest : public slotstest::SlotsFixture {
protected:
    void SetUp() override {
        SlotsFixture::SetUp();
        auto& login = Login(6, {Reward(1, 0), Reward(1, 0), Reward(1, 0), Reward(1, 0)});
        login.slots_info.total_play_slots = kServerCount;
        OpenOn(3);
    }

    // Settles one spin the way the machine hands it over.
    void Settle(int rewardType, float amount) {
        slots_->SetIsSlotsAct(true);
        slots_->RewardSlots(rewardType, amount);
        RunUntil([this] { return !slots_->IsSlotsAct(); });
    }
};

struct SpinLine {
    std::string name;
    int rewardType;  // the machine's order
    float amount;
    bool piggyGroup;
    std::string says;  // after "slot spin 41 of theme 3: "
};

void PrintTo(const SpinLine& c, std::ostream* out) { *out << c.name; }

class SpinLines : public SlotsSpinLogTest, public ::testing::WithParamInterface<SpinLine> {};

TEST_P(SpinLines, SayWhatTheSpinAddsToTheBalanceThenTheBatchItWentInto) {
    const auto& c = GetParam();
    SetGroup(&game::ABtextTag::money_box, c.piggyGroup ? "B" : "A");
    Settle(c.rewardType, c.amount);

    auto lines = log.LinesWith("slot spin 41 ");
    ASSERT_EQ(lines.size(), 2U) << testing::PrintToString(log.Lines());
    EXPECT_EQ(lines[0], ">>>>>slot spin 41 of theme 3: " + c.says);
    EXPECT_EQ(lines[1], ">>>>>slot spin 41 recorded in batch 0");
    EXPECT_EQ(Api().SyncData().cache.data, std::vector<int>{3});
}

INSTANTIATE_TEST_SUITE_P(
    Payouts, SpinLines,
    ::testing::Values(SpinLine{"chips", 3, 120, false, "order 4, pays 120 chips"},
                      SpinLine{"chips without the piggy share", 3, 1000, true, "order 4, pays 900 chips"},
                      SpinLine{"money", 8, 0.35f, false, "order 9, pays 0.35 money"},
                      SpinLine{"the jackpot in money", 7, 15, false, "order 8, pays 15.00 money"},
                      SpinLine{"a losing spin", 0, 0, false, "order 1, pays 0 chips"}),
    testsupport::NameField{});

TEST_F(SlotsSpinLogTest, NumbersCountTheQueuedSpinsAndGoOnFromTheServersCountOnceConfirmed) {
    Settle(2, 10);
    Settle(0, 0);
    EXPECT_EQ(log.LinesWith("slot spin 41 of theme").size(), 1U);
    EXPECT_EQ(log.LinesWith("slot spin 42 of theme").size(), 1U);

    // The server applies the batch: its count takes in the two spins and the queue lets them go.
    std::string ignored;
    Api().SyncData().TryToGetSyncInfo(ignored);
    slots_->GetServerSyncData(game::JsonValue::parse(
        R"({"info":{"status":[6,6,6,6,6,6,6,6,6,6,6,6],"rewards":[{"order":1,"type":2,"amount":0}],)"
        R"("sync_times":0,"total_play_slots":42}})"));
    ASSERT_EQ(Api().SyncData().QueuedSpins(), 0U);
    Settle(0, 0);
    EXPECT_EQ(log.LinesWith("slot spin 43 of theme").size(), 1U) << testing::PrintToString(log.Lines());
    EXPECT_EQ(log.LinesWith("slot spin 43 recorded in batch 1").size(), 1U);
}

}  // namespace
