// What the server sent is not trusted: missing lists, negative counts, a
// reward queue shorter than the spins granted, rewards that cannot be played
// and answers of the wrong shape open the connection-lost dialog or are
// refused with a log line; nothing is paid that the server did not send.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "SlotsFixture.h"
#include "support/CaseNames.h"

namespace {

using game::JsonValue;
using game::SlotsState;
using slotstest::Reward;

class SlotsUntrustedTest : public slotstest::SlotsFixture {
protected:
    // Holds both balances as one value, so a single EXPECT_EQ catches a payment in either of them.
    struct Balances {
        int chips;
        float money;
        friend bool operator==(const Balances&, const Balances&) = default;
    };
    static Balances Now() { return {game::GameData::Chips(), game::GameData::Money()}; }
};

// ---- rewards that cannot be played ----

struct UnusableCase {
    std::string name;
    game::RewardItem reward;
};

void PrintTo(const UnusableCase& c, std::ostream* out) { *out << c.name; }

class UnusableReward : public SlotsUntrustedTest, public ::testing::WithParamInterface<UnusableCase> {};

// The reels start before the reward is refused: the state stays Slots and the first reel still
// moves after 15 seconds, with the result order left at -1. The spin must leave no trace either,
// so the sync cache stays empty and the count of machine 2 stays at 6.
TEST_P(UnusableReward, TurnsTheReelsBehindTheConnectionLostDialogAndPaysNothing) {
    Login(6, {GetParam().reward});
    OpenOn(2);
    auto before = Now();
    slots_->StartSlots(true);
    RunSeconds(15);
    EXPECT_EQ(connectionLost, 1);
    EXPECT_EQ(Machine().mSlotsResult.order, -1);
    EXPECT_EQ(Machine().state, SlotsState::Slots);
    EXPECT_TRUE(Reel(0).mMove);
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(visit.bigWins.empty());
    EXPECT_TRUE(Api().SyncData().cache.data.empty());
    EXPECT_EQ(Api().PlayerData().GetSlotsSpinCount(2), 6);
    EXPECT_TRUE(log.Contains("cannot be played"));
}

// The third argument of Reward is the kind, so 7 is what gets refused in that case. 3.0e9f lies
// above 2147483647, the largest 32-bit int, and chips are read as an int.
INSTANTIATE_TEST_SUITE_P(
    Rewards, UnusableReward,
    ::testing::Values(UnusableCase{"order zero", Reward(0, 10)}, UnusableCase{"negative order", Reward(-3, 10)},
                      UnusableCase{"unknown reward kind", Reward(4, 10, 7)},
                      UnusableCase{"negative amount", Reward(4, -500)},
                      UnusableCase{"chips too many for the balance", Reward(4, 3.0e9f)},
                      UnusableCase{"blitz entry without blitz", Reward(10, 0)}),
    testsupport::NameField{});

// ---- queues and counts ----

TEST_F(SlotsUntrustedTest, AnEmptyRewardQueueOpensTheConnectionLostDialogAndStartsNoSpin) {
    // Unlike a reward that cannot be played, an empty queue is noticed before the reels move, so
    // the machine rests in EndedTask and not in Slots.
    Login(6, {});
    OpenOn(2);
    slots_->StartSlots(true);
    RunSeconds(3);
    EXPECT_EQ(connectionLost, 1);
    EXPECT_FALSE(slots_->IsSlotsAct());
    EXPECT_EQ(Machine().state, SlotsState::EndedTask);
    EXPECT_FALSE(Reel(0).mMove);
}

TEST_F(SlotsUntrustedTest, AQueueShorterThanTheSpinsGrantedPaysWhatItHoldsAndThenStops) {
    // Three spins are granted but one reward is queued. The first spin pays 40 and lowers the
    // count from 3 to 2; the second start finds the queue empty, so chips, count and the one
    // cached machine number must stay as the first spin left them.
    Login(3, {Reward(3, 40)});
    OpenOn(2);
    ASSERT_TRUE(SpinToTheEnd());
    EXPECT_EQ(game::GameData::Chips(), 40);
    slots_->StartSlots(true);
    RunSeconds(5);
    EXPECT_EQ(connectionLost, 1);
    EXPECT_FALSE(slots_->IsSlotsAct());
    EXPECT_EQ(game::GameData::Chips(), 40);
    EXPECT_EQ(Api().SyncData().cache.data, std::vector<int>{2});
    EXPECT_EQ(Api().PlayerData().GetSlotsSpinCount(2), 2);
}

TEST_F(SlotsUntrustedTest, MissingSpinCountsKeepTheMachineClosed) {
    auto& login = Login(0, {Reward(3, 40)});
    // Login returns a reference to the live login data, so the panel sees the cleared list when it
    // opens.
    login.slots_info.status.clear();
    panel_->OpenUI(2);
    EXPECT_FALSE(panel_->IsOpen());
    slots_->StartSlots(true);
    EXPECT_FALSE(slots_->IsSlotsAct());
    EXPECT_EQ(game::GameData::Chips(), 0);
}

TEST_F(SlotsUntrustedTest, NegativeCountsReadAsNoneLeft) {
    auto& login = Login(6, {Reward(3, 40, game::RewardKind::chips, -50)});
    OpenOn(2);
    // The list counts from 0 and machine numbers from 1, so index 1 holds the spins of machine 2.
    login.slots_info.status[1] = -4;
    panel_->RefreshSpinCount();
    EXPECT_EQ(panel_->txt_spin_count->Value(), "0");
    // Spins are granted again so that the start takes the reward, whose dice progress of -50 is
    // the second negative count under test.
    login.slots_info.status[1] = 6;
    slots_->StartSlots(true);
    EXPECT_EQ(Machine().mSlotsResult.diceAmount, 0);  // a negative dice progress carries no die
}

// ---- answers of the wrong shape ----

TEST_F(SlotsUntrustedTest, ASlotAnswerThatDoesNotMapChangesNothingButEndsTheSync) {
    Login(6, {Reward(3, 40)});
    game::GameData::SetChips(500);
    auto before = Api().PlayerData().LoginData().slots_info;
    const char* answers[] = {R"({"info":"many"})", R"({"info":{"status":"all"}})",
                             R"({"balance":{"chips":"lots"}})", R"([1,2,3])", R"("text")"};
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        // Set anew for each answer: a pointer left null by the round before would let the check
        // below pass without the handler having cleared anything.
        Api().SetInFlightSync(std::make_shared<game::APIRequest>("slots/reward", "post", nullptr));
        slots_->GetServerSyncData(JsonValue::parse(answer));
        EXPECT_EQ(Api().InFlightSync(), nullptr);
        EXPECT_EQ(Api().PlayerData().LoginData().slots_info.status, before.status);
        EXPECT_EQ(Api().PlayerData().LoginData().slots_info.rewards.size(), 1U);
        EXPECT_EQ(game::GameData::Chips(), 500);
    }
}

TEST_F(SlotsUntrustedTest, ANegativeBalanceInASlotAnswerIsNotStored) {
    Login(6, {});
    game::GameData::SetChips(500);
    // The money value is valid by itself, yet it must not be stored either: one negative balance
    // refuses the pair.
    slots_->GetServerSyncData(JsonValue::parse(R"({"balance":{"chips":-100,"money":3.5}})"));
    EXPECT_EQ(game::GameData::Chips(), 500);
    EXPECT_FLOAT_EQ(game::GameData::Money(), 0);
}

TEST_F(SlotsUntrustedTest, ANegativeSyncCounterConfirmsNoBatch) {
    Login(1, {Reward(1, 0)});
    OpenOn(2);
    ASSERT_TRUE(SpinToTheEnd());
    // The finished spin on machine 2 still waits for confirmation. A counter of -7 must not drop
    // it, so the next sync text still lists it as [2].
    slots_->GetServerSyncData(JsonValue::parse(R"({"info":{"status":[1,1,1,1,1,1,1,1,1,1,1,1],"sync_times":-7}})"));
    std::string text;
    EXPECT_TRUE(Api().SyncData().TryToGetSyncInfo(text));
    EXPECT_NE(text.find("[2]"), std::string::npos);
}

TEST_F(SlotsUntrustedTest, ATickerAnswerKeepsOnlyTheLinesThatRead) {
    Login(6, {});
    auto& lines = Api().PlayerData().tickData;
    lines = {{.user_id = "9", .theme = 1, .jackpot = "10"}};
    slots_->GetTickerData(JsonValue::parse(R"({"user_id":"1"})"));
    EXPECT_EQ(lines.size(), 1U);  // not a list: the ticker keeps its lines
    // The second entry lacks theme and jackpot and the third is no object, so two of the four
    // survive, in their order, and replace the line stored before.
    slots_->GetTickerData(JsonValue::parse(
        R"([{"user_id":"1","theme":2,"jackpot":"15"},{"user_id":2},"junk",{"user_id":"3","theme":4,"jackpot":"25"}])"));
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].user_id, "1");
    EXPECT_EQ(lines[1].theme, 4);
}

}  // namespace
