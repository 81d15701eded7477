/*
 * Checks which event names come out when a balance, the online time, a spin count or a round
 * changes. The threshold functions take an old and a new value and report what lies above the old
 * one and at or below the new one, so one rise can give several names and a fall gives none. Some
 * tests call EventReportManager directly and others use the GameData setters, which reach it
 * through hooks; both read the names back in order from AttributionEvents(). First-time names
 * depend on stored totals, so a test sets those before the call.
 */
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "game/analytics/EventReportManager.h"
#include "game/core/GameData.h"

namespace {

using analyticstest::AnalyticsTest;
using game::EventReportManager;
using Names = std::vector<std::string>;

struct ChipsCase {
    const char* label;
    int from;
    int to;
    Names expected;
};

class ChipsThresholdTest : public AnalyticsTest, public ::testing::WithParamInterface<ChipsCase> {};

TEST_P(ChipsThresholdTest, ReportsEachCrossedThresholdInAscendingOrder) {
    // Both ends are passed in, so the result does not depend on the balance stored in GameData.
    EventReportManager::ChipsEvent(GetParam().from, GetParam().to);
    EXPECT_EQ(AttributionEvents(), GetParam().expected);
}

// The old value is excluded and the new one included: 999 to 1000 reports 1000, while 1000 to 4999
// reports nothing because 1000 was already reached and 5000 is not. From 9000000 to 20000000 only
// 10000000 is crossed.
INSTANTIATE_TEST_SUITE_P(
    Balances, ChipsThresholdTest,
    ::testing::Values(
        ChipsCase{"upFiveThresholds", 900, 25000,
                  {"Tokens_get_1000", "Tokens_get_5000", "Tokens_get_10000", "Tokens_get_15000", "Tokens_get_20000"}},
        ChipsCase{"down", 25000, 900, {}},
        ChipsCase{"reachesExactly", 999, 1000, {"Tokens_get_1000"}},
        ChipsCase{"startsOnThreshold", 1000, 4999, {}},
        ChipsCase{"toTheTop", 9000000, 20000000, {"Tokens_get_10000000"}}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(AnalyticsTest, ChipsSetterReportsThroughTheHook) {
    // Stays below the lowest threshold and so adds no name; it only sets the old value for the
    // next call, which makes this the same step as the "upFiveThresholds" case.
    game::GameData::SetChips(900);
    game::GameData::SetChips(25000);
    EXPECT_EQ(AttributionEvents(), (Names{"Tokens_get_1000", "Tokens_get_5000", "Tokens_get_10000",
                                          "Tokens_get_15000", "Tokens_get_20000"}));
}

TEST_F(AnalyticsTest, ABalanceThatFallsAndClimbsAgainReportsTheThresholdAgain) {
    game::GameData::SetChips(2000);
    game::GameData::SetChips(500);  // falling reports nothing
    // What was reported before is not remembered; only the step from 500 to 6000 counts. It
    // crosses 1000 a second time and 5000 for the first time.
    game::GameData::SetChips(6000);
    EXPECT_EQ(AttributionEvents(), (Names{"Tokens_get_1000", "Tokens_get_1000", "Tokens_get_5000"}));
}

struct MoneyCase {
    const char* label;
    float from;
    float to;
    Names expected;
};

class MoneyThresholdTest : public AnalyticsTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyThresholdTest, ReportsCrossedThresholdsWithUnderscoreSuffix) {
    EventReportManager::MoneyEvent(GetParam().from, GetParam().to);
    EXPECT_EQ(AttributionEvents(), GetParam().expected);
}

// The decimal point of 0.01 becomes an underscore in the name. The first case lands exactly on its
// threshold in float, and 0.01f is slightly less than the double 0.01, so a comparison against the
// double would miss it. In "several", 5 is the old value and therefore not reported.
INSTANTIATE_TEST_SUITE_P(Balances, MoneyThresholdTest,
                         ::testing::Values(MoneyCase{"firstCent", 0, 0.01f, {"coins_get_0_01"}},
                                           MoneyCase{"belowFirstCent", 0, 0.005f, {}},
                                           MoneyCase{"several", 5, 25, {"coins_get_10", "coins_get_15", "coins_get_20"}},
                                           MoneyCase{"falls", 100, 0, {}}),
                         [](const auto& param) { return std::string(param.param.label); });

TEST_F(AnalyticsTest, MoneySetterReportsThroughTheHook) {
    // One step from an empty balance to 12.5 passes both the first cent and 10, so a single call
    // gives two names.
    game::GameData::SetMoney(12.5f);
    EXPECT_EQ(AttributionEvents(), (Names{"coins_get_0_01", "coins_get_10"}));
}

TEST_F(AnalyticsTest, OnlineTimeReportsEveryTenMinutesUpToAnHour) {
    game::GameData::SetDailyOnlineTime(9);
    game::GameData::SetDailyOnlineTime(10);
    game::GameData::SetDailyOnlineTime(11);
    // The setter calls add one name, at 10; 9 is too low and 11 crosses nothing new. This direct
    // call starts again from 0, so Play_time_10 appears twice, and although it goes up to 70 the
    // names end at 60.
    EventReportManager::DailyOnlineTimeEvent(0, 70);
    EXPECT_EQ(AttributionEvents(), (Names{"Play_time_10", "Play_time_10", "Play_time_20", "Play_time_30",
                                          "Play_time_40", "Play_time_50", "Play_time_60"}));
}

struct SpinDayCase {
    const char* label;
    int loginDays;
    Names expected;
};

class FirstDaySpinTest : public AnalyticsTest, public ::testing::WithParamInterface<SpinDayCase> {};

TEST_P(FirstDaySpinTest, OnlyTheFirstLoginDayReportsSpinCounts) {
    game::GameData::SetLoginDays(GetParam().loginDays);
    // Going from 1 to 4 passes 2, 3 and 4, but 3 has no event of its own, so two names are
    // expected.
    EventReportManager::FirstDaySpinCount(1, 4);
    EXPECT_EQ(AttributionEvents(), GetParam().expected);
}

// A login day count of 0, not yet counted, is treated like day 1; reporting stops from day 2 on.
INSTANTIATE_TEST_SUITE_P(Days, FirstDaySpinTest,
                         ::testing::Values(SpinDayCase{"neverCounted", 0, {"Spin_new_2", "Spin_new_4"}},
                                           SpinDayCase{"firstDay", 1, {"Spin_new_2", "Spin_new_4"}},
                                           SpinDayCase{"secondDay", 2, {}}),
                         [](const auto& param) { return std::string(param.param.label); });

// The functions under test are static and take no arguments, so a plain function pointer lets one
// test body run them all. The two totals are the state that a function finds when it is called.
struct PairedCase {
    const char* label;
    void (*call)();
    int slotsTotal;
    int spinTotal;
    Names expected;
};

class PairedEventTest : public AnalyticsTest, public ::testing::WithParamInterface<PairedCase> {};

TEST_P(PairedEventTest, FirstNameComesBeforeTheGeneralOne) {
    game::GameData::SetTotalSlots(GetParam().slotsTotal);
    int spins = GetParam().spinTotal;
    // The lambda holds its own copy of the number, so the hook does not refer to this test's
    // locals once the body has ended.
    game::GameData::Hooks().readTotalSpin = [spins] { return spins; };
    GetParam().call();
    EXPECT_EQ(AttributionEvents(), GetParam().expected);
}

// SlotsStart takes a total of 0 as the first time, while the spin events look at the spin total
// and ignore the slots total. A first time adds the special name in front of the general one and
// does not replace it.
INSTANTIATE_TEST_SUITE_P(
    FirstTime, PairedEventTest,
    ::testing::Values(
        PairedCase{"slotsStartFirst", &EventReportManager::SlotsStart, 0, 0, {"Slots_first_start", "Slots_start"}},
        PairedCase{"slotsStartLater", &EventReportManager::SlotsStart, 1, 0, {"Slots_start"}},
        // The round is already counted when it ends, so the first end sees a total of 1.
        PairedCase{"slotsEndFirst", &EventReportManager::SlotsEnd, 1, 0, {"Slots_first_end", "Slots_end"}},
        PairedCase{"slotsEndLater", &EventReportManager::SlotsEnd, 2, 0, {"Slots_end"}},
        PairedCase{"spinEnterFirst", &EventReportManager::SpinUIEnter, 0, 0, {"Spin_first_start", "Spin_start"}},
        PairedCase{"spinEnterLater", &EventReportManager::SpinUIEnter, 0, 1, {"Spin_start"}},
        PairedCase{"spinOutFirst", &EventReportManager::SpinUIOut, 0, 0, {"Spin_first_out", "Spin_out"}},
        PairedCase{"spinAdWatchedFirst", &EventReportManager::WatchedSpinAD, 0, 0,
                   {"Spin_first_ad_watched", "Spin_ad_watched"}},
        PairedCase{"spinAdFailedFirst", &EventReportManager::FailedSpinAD, 0, 0,
                   {"Spin_first_ad_failed", "Spin_ad_failed"}},
        PairedCase{"spinAdFailedLater", &EventReportManager::FailedSpinAD, 0, 3, {"Spin_ad_failed"}}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(AnalyticsTest, FirstSlotsRoundReportsFirstStartAndFirstEnd) {
    EventReportManager::SlotsStart();
    // Raises the total from 0 to 1 between the two reports, so SlotsStart sees 0 and SlotsEnd sees
    // 1, the values that each of them takes as the first round.
    game::GameData::SlotsCompleted();
    EventReportManager::SlotsEnd();
    EXPECT_EQ(AttributionEvents(), (Names{"Slots_first_start", "Slots_start", "Slots_first_end", "Slots_end"}));
}

TEST_F(AnalyticsTest, RaffleEventJoinsPrefixNameAndType) {
    EventReportManager::RaffleEvent(EventReportManager::Raffle_buy_, "D", 2);
    EXPECT_EQ(AttributionEvents(), (Names{"Raffle_buy_D_2"}));
}

}  // namespace
