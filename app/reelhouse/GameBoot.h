#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Settings.h"

namespace app {

// Builds the main scene: the app object the device library calls back, the
// notification centre, the managers, the desktop device library behind the
// native bridge and the desktop analytics, attribution, crash-report and push
// stand-ins (their files in dataDir). Returns an error line when start-up must
// stop (a design table missing from the package).
std::optional<std::string> BootMainScene(engine::Engine& engine, const engine::Settings& settings,
                                         const std::filesystem::path& dataDir);

}  // namespace app
