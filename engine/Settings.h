#pragma once

#include "base/Settings.h"

namespace engine {

// The game's settings: base's reader (base/Settings.h) under the engine's
// name, so game and engine code (and their forward declarations) keep naming
// engine::Settings. Its keys and defaults live where they are read.
class Settings : public base::Settings {
public:
    using base::Settings::Settings;
};

}  // namespace engine
