/*
 * Advances scaled and unscaled engine time and builds local timestamps from a replaceable wall
 * clock. AdvanceFrame moves both engine times once per frame, while the wall clock is read on
 * demand. The simulated clock adds the unscaled time elapsed since its creation to a start
 * reading.
 */
#include "engine/Time.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

double SystemWallClock::UtcSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int SystemWallClock::ZoneOffsetSeconds(double utcSeconds) const {
    // Rounding down matters before 1970: -0.5 becomes -1, where a plain cast would give 0.
    std::time_t whole = static_cast<std::time_t>(std::floor(utcSeconds));
    std::tm local{};
    localtime_r(&whole, &local);
    return static_cast<int>(local.tm_gmtoff);
}

// Only time is kept by reference, so it must outlive this clock; the zone offset stays as it was
// at the start.
SimulatedWallClock::SimulatedWallClock(const WallClock& start, const Time& time)
    : startUtc_(start.UtcSeconds()),
      startRealTime_(time.RealTime()),
      zoneOffset_(start.ZoneOffsetSeconds(start.UtcSeconds())),
      time_(time) {}

double SimulatedWallClock::UtcSeconds() const { return startUtc_ + (time_.RealTime() - startRealTime_); }

int SimulatedWallClock::ZoneOffsetSeconds(double) const { return zoneOffset_; }

Time::Time() : wall_(std::make_shared<SystemWallClock>()) {}

void Time::SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

void Time::SetWallClock(std::shared_ptr<WallClock> clock) {
    // A null clock is ignored, so the current one stays in use.
    if (clock) {
        wall_ = std::move(clock);
    }
}

std::int64_t Time::LocalTimestamp() const {
    double utc = wall_->UtcSeconds();
    return static_cast<std::int64_t>(std::llround(utc + wall_->ZoneOffsetSeconds(utc)));
}

void Time::AdvanceFrame(double unscaledDt) {
    if (unscaledDt < 0) {
        unscaledDt = 0;
    }
    unscaledDeltaTime_ = unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
    realTime_ += unscaledDeltaTime_;
    gameTime_ += deltaTime_;
    ++frameCount_;
}

}  // namespace engine
