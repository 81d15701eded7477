#pragma once

#include <memory>

#include "engine/Time.h"

namespace engine {

// The wall clock of the running engine (Engine::Current()), looked up at every
// reading, so it follows whatever clock the engine runs on, a simulated or a
// test's manual one included; the system clock while no engine runs. Services
// that may be built before the engine, or outlive it, read time through it.
class CurrentWallClock final : public WallClock {
public:
    // One instance serves everyone: it keeps no state of its own.
    static std::shared_ptr<const WallClock> Shared();

    double UtcSeconds() const override;
    int ZoneOffsetSeconds(double utcSeconds) const override;

private:
    const WallClock& Now() const;

    SystemWallClock system_;
};

}  // namespace engine
