/*
 * Forwards each reading to the clock that Now() picks at that moment, so one shared instance stays
 * usable across engine starts and stops.
 */
#include "engine/CurrentWallClock.h"

#include "engine/Engine.h"

namespace engine {

std::shared_ptr<const WallClock> CurrentWallClock::Shared() {
    static const auto shared = std::make_shared<const CurrentWallClock>();
    return shared;
}

double CurrentWallClock::UtcSeconds() const { return Now().UtcSeconds(); }

int CurrentWallClock::ZoneOffsetSeconds(double utcSeconds) const { return Now().ZoneOffsetSeconds(utcSeconds); }

// Use the reference for one reading; keeping it would miss a change of engine.
const WallClock& CurrentWallClock::Now() const {
    if (auto* running = Engine::Current()) {
        return running->Clock().Wall();
    }
    return system_;
}

}  // namespace engine
