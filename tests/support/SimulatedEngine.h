#pragma once

#include <memory>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace testsupport {

// Options of an engine on simulated time: every frame lasts `frameSeconds` and
// nothing sleeps. With a wall clock the dates are the test's (a
// ManualWallClock, or a clock shared with an in-process server).
engine::EngineOptions SimulatedOptions(std::shared_ptr<engine::WallClock> wallClock = nullptr,
                                       double frameSeconds = 1.0 / 60.0);

}  // namespace testsupport
