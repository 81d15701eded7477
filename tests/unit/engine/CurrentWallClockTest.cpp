/*
 * Checks that the shared clock takes its time and zone offset from the running engine, and from
 * the system when there is none.
 */
#include "engine/CurrentWallClock.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "support/SimulatedEngine.h"

namespace {

TEST(CurrentWallClock, ReadsTheRunningEnginesClockAndFollowsItWhenReplaced) {
    engine::Engine engine(
        testsupport::SimulatedOptions(std::make_shared<engine::ManualWallClock>(1798005600.0, 3600)));
    // Fetched once and kept across the replacement below, so a clock that remembered its first
    // source would fail.
    auto clock = engine::CurrentWallClock::Shared();
    EXPECT_EQ(clock->UtcSeconds(), 1798005600.0);
    EXPECT_EQ(clock->ZoneOffsetSeconds(clock->UtcSeconds()), 3600);

    engine.Clock().SetWallClock(std::make_shared<engine::ManualWallClock>(1000.0, -7200));
    EXPECT_EQ(clock->UtcSeconds(), 1000.0);
    EXPECT_EQ(clock->ZoneOffsetSeconds(1000.0), -7200);
}

TEST(CurrentWallClock, WithoutARunningEngineReadsTheSystemClock) {
    // An engine still alive here would supply its own clock instead.
    ASSERT_EQ(engine::Engine::Current(), nullptr);
    engine::SystemWallClock system;
    double read = engine::CurrentWallClock::Shared()->UtcSeconds();
    // The margin only absorbs a clock adjustment between the two readings.
    EXPECT_NEAR(read, system.UtcSeconds(), 600.0);
    EXPECT_EQ(engine::CurrentWallClock::Shared()->ZoneOffsetSeconds(read), system.ZoneOffsetSeconds(read));
}

}  // namespace
