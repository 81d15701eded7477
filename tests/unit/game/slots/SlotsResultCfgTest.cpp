/*
 * Checks how a result row's weight follows from the player's money and its daily limit, and how
 * the rows add up to a total. The tests build rows with Row, set the balance and the day's uses
 * through GameData and read the weights back. GameData is shared by the whole program, so the
 * fixture clears its stored values, hooks and signals before each test.
 */
#include "game/slots/SlotsResultCfg.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "game/core/GameData.h"
#include "support/SimulatedEngine.h"

namespace {

using game::GameData;
using game::SlotsResultItem;

constexpr std::int64_t kMarch11 = 1710115200;

// Apart from the last, each band's weight equals its upper bound, so the weight returned tells
// which band was picked; 100 stands for everything above 95.
SlotsResultItem Row(int id, int limit) {
    SlotsResultItem item;
    item.id = id;
    item.limit_per_day = limit;
    item.weight_10 = 10;
    item.weight_40 = 40;
    item.weight_60 = 60;
    item.weight_70 = 70;
    item.weight_80 = 80;
    item.weight_90 = 90;
    item.weight_95 = 95;
    item.weight_final = 100;
    return item;
}

class SlotsResultCfgTest : public ::testing::Test {
protected:
    SlotsResultCfgTest() : clock_(std::make_shared<engine::ManualWallClock>(double(kMarch11 + 3600))) {
        engine_ = std::make_unique<engine::Engine>(testsupport::SimulatedOptions(clock_));
        // The store is opened in memory and emptied before GameData starts its day, so no counts
        // from an earlier test are carried over.
        engine::Prefs::Shared().OpenInMemory();
        engine::Prefs::Shared().DeleteAll();
        GameData::Hooks() = {};
        GameData::Signals().DisconnectAll();
        GameData::FirstLaunchOrPassDay();
    }

    // Declared before the engine, because members are built in this order and the engine's options
    // need the clock.
    std::shared_ptr<engine::ManualWallClock> clock_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(SlotsResultCfgTest, MoneyPicksTheFirstMatchingBand) {
    struct Case {
        float money;
        int weight;
    };
    // Upper bounds belong to their band: 10 still weighs 10, while 10.01 weighs 40. Negative money
    // falls into the first band.
    const Case cases[] = {{-3, 10},  {0, 10},    {10, 10},   {10.01f, 40}, {40, 40},  {40.5f, 60}, {60, 60},
                          {65, 70},  {70, 70},   {75, 80},   {80, 80},     {85, 90},  {90, 90},    {92, 95},
                          {95, 95},  {95.5f, 100}, {5000, 100}};
    const SlotsResultItem item = Row(1, 0);
    for (const auto& c : cases) {
        GameData::SetMoney(c.money);
        EXPECT_EQ(item.GetWeightByMoney(), c.weight) << c.money;
    }
}

TEST_F(SlotsResultCfgTest, ARowUsedUpToItsDailyLimitWeighsNothingUntilTheNextDay) {
    const SlotsResultItem limited = Row(7, 2);
    GameData::SetMoney(50);
    GameData::AddSlotsResultAmount(7);
    // One use of two leaves the weight as it was; only the second brings it to 0, whatever the
    // money.
    EXPECT_EQ(limited.GetWeightByMoney(), 60);
    GameData::AddSlotsResultAmount(7);
    EXPECT_EQ(limited.GetWeightByMoney(), 0);
    GameData::SetMoney(99);
    EXPECT_EQ(limited.GetWeightByMoney(), 0);
    // The same id has been used twice already, but a limit of 0 means no limit.
    const SlotsResultItem unlimited = Row(7, 0);
    EXPECT_EQ(unlimited.GetWeightByMoney(), 100);
}

TEST_F(SlotsResultCfgTest, TotalWeightSumsTheRowsThatStillCount) {
    game::SlotsResultCfg cfg;
    cfg.SlotsResult = {Row(1, 0), Row(2, 1), Row(3, 0)};
    GameData::SetMoney(10);
    EXPECT_EQ(cfg.GetTotalWeight(), 30);
    // Row 2 may be used once a day, so this use takes its 10 out of the 30.
    GameData::AddSlotsResultAmount(2);
    EXPECT_EQ(cfg.GetTotalWeight(), 20);
    EXPECT_EQ(game::SlotsResultCfg{}.GetTotalWeight(), 0);
}

// Packaged weights are design data of any size: three rows near the int limit
// must sum without wrapping into a negative total.
TEST_F(SlotsResultCfgTest, TotalOfLargeWeightsDoesNotWrap) {
    game::SlotsResultCfg cfg;
    for (int id = 1; id <= 3; ++id) {
        SlotsResultItem row = Row(id, 0);
        row.weight_10 = std::numeric_limits<int>::max();
        cfg.SlotsResult.push_back(row);
    }
    GameData::SetMoney(0);
    // The LL makes the product 64 bits wide: 3 * 2147483647 = 6442450941, more than an int can
    // hold.
    EXPECT_EQ(cfg.GetTotalWeight(), 3LL * std::numeric_limits<int>::max());
}

}  // namespace
