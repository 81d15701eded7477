#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "gameserver/Clock.h"
#include "gameserver/Settings.h"
#include "gameserver/economy/Economy.h"
#include "gameserver/http/Routes.h"
#include "gameserver/player/PlayerSlices.h"

namespace gameserver {

// What the feature modules share: the economy, the settings and the clock.
struct Services {
    const Economy& economy;
    const ServerSettings& settings;
    const ServerClock& clock;
    std::uint64_t seed = 0;
    std::function<std::string()> publicBaseUrl;  // "http://127.0.0.1:PORT", no trailing slash
};

// One feature of the game on the server: the API paths it answers and, when
// it keeps state of its own, its slice of the player's stored state
// (PlayerSlices). The modules are listed once, in FeatureSet.
class FeatureModule {
public:
    virtual ~FeatureModule() = default;

    // Adds the module's paths to the table.
    virtual void Register(RouteTable& routes) = 0;

    // Adds the module's part of every login answer, from the player's stored
    // state after the login; a key it sets replaces what the answer held
    // (the "off" shape of a feature that was not built yet). Most modules add
    // nothing.
    virtual void AddToLoginAnswer(const PlayerSlices& /*player*/, nlohmann::json& /*answer*/) const {}
};

}  // namespace gameserver
