/*
 * Fills the options of an engine on simulated time; options not set here keep their defaults.
 */
#include "support/SimulatedEngine.h"

namespace testsupport {

engine::EngineOptions SimulatedOptions(std::shared_ptr<engine::WallClock> wallClock, double frameSeconds) {
    engine::EngineOptions options;
    options.simulated = true;
    options.simulatedDt = frameSeconds;
    options.wallClock = std::move(wallClock);
    return options;
}

}  // namespace testsupport
