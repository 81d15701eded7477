/*
 * Checks that GetTimestamp returns local wall time as whole seconds and that GetDayStartStamp cuts
 * such a stamp back to midnight. A manual clock with a chosen zone offset is passed in through the
 * engine; with no engine alive, the machine clock answers instead.
 */
#include "game/core/GameToolTime.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "support/SimulatedEngine.h"

namespace {

constexpr std::int64_t kMarch11Utc = 1710115200;  // 2024-03-11 00:00:00 UTC

TEST(GameToolTime, TimestampIsLocalWallClockWithoutZoneCorrection) {
    // Two hours east of UTC, with a fraction of .4 that rounds down. The offset becomes part of
    // the stamp.
    auto clock = std::make_shared<engine::ManualWallClock>(kMarch11Utc + 0.4, 2 * 3600);
    engine::Engine engine(testsupport::SimulatedOptions(clock));
    EXPECT_EQ(game::GameTool::GetTimestamp(), kMarch11Utc + 2 * 3600);
    clock->Advance(0.2);  // .6 rounds up
    EXPECT_EQ(game::GameTool::GetTimestamp(), kMarch11Utc + 2 * 3600 + 1);
}

TEST(GameToolTime, LocalMidnightDependsOnTheZone) {
    // 23:00 UTC is already the next day three hours east.
    auto clock = std::make_shared<engine::ManualWallClock>(kMarch11Utc + 23 * 3600, 3 * 3600);
    engine::Engine engine(testsupport::SimulatedOptions(clock));
    std::int64_t now = game::GameTool::GetTimestamp();
    // The stamp is 26 hours past the constant; cutting it to whole days leaves 24 hours, the next
    // local midnight.
    EXPECT_EQ(game::GameTool::GetDayStartStamp(now), kMarch11Utc + 86400);
}

TEST(GameToolTime, DayStartOfEachMomentOfTheDay) {
    struct Case {
        std::int64_t t;
        std::int64_t dayStart;
    };
    // The last second, 86399, still belongs to its day and 86400 starts the next. For -1 the
    // division must round down, because rounding towards zero would give 0, which is later than
    // the moment itself.
    const Case cases[] = {
        {kMarch11Utc, kMarch11Utc},
        {kMarch11Utc + 1, kMarch11Utc},
        {kMarch11Utc + 86399, kMarch11Utc},
        {kMarch11Utc + 86400, kMarch11Utc + 86400},
        {0, 0},
        {-1, -86400},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game::GameTool::GetDayStartStamp(c.t), c.dayStart) << c.t;
    }
}

TEST(GameToolTime, WithoutEngineTheMachineClockIsUsed) {
    // Precondition: an engine left alive by another test would supply its own clock.
    ASSERT_EQ(engine::Engine::Current(), nullptr);
    // Any moment after 2024 will do: the point is that it reads a real clock.
    EXPECT_GT(game::GameTool::GetTimestamp(), kMarch11Utc);
}

}  // namespace
