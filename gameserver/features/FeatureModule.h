#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "gameserver/Clock.h"
#include "gameserver/Settings.h"
#include "gameserver/economy/Economy.h"
#include "gameserver/http/Routes.h"

namespace gameserver {

// What the feature modules share: the economy, the settings and the clock.
struct Services {
    const Economy& economy;
    const ServerSettings& settings;
    const ServerClock& clock;
    std::uint64_t seed = 0;
    std::function<std::string()> publicBaseUrl;  // "http://127.0.0.1:PORT", no trailing slash
};

// One feature of the game on the server: the API paths it answers. The
// modules are listed once, in FeatureSet.
class FeatureModule {
public:
    virtual ~FeatureModule() = default;

    // Adds the module's paths to the table.
    virtual void Register(RouteTable& routes) = 0;
};

}  // namespace gameserver
