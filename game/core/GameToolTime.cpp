#include "game/core/GameToolTime.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace game::GameTool {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

}  // namespace

std::int64_t GetTimestamp() {
    if (auto* engine = engine::Engine::Current()) {
        return engine->Clock().LocalTimestamp();
    }
    engine::SystemWallClock clock;
    double utc = clock.UtcSeconds();
    return static_cast<std::int64_t>(std::llround(utc + clock.ZoneOffsetSeconds(utc)));
}

std::int64_t GetDayStartStamp(std::int64_t t) {
    // Floor division, so a moment before 1970 still lands on its own day.
    std::int64_t remainder = t % kSecondsPerDay;
    if (remainder < 0) {
        remainder += kSecondsPerDay;
    }
    return t - remainder;
}

}  // namespace game::GameTool
