#pragma once

#include <memory>
#include <vector>

#include "gameserver/features/FeatureModule.h"

namespace gameserver {

// Every feature module of the server, built once from the shared services.
class FeatureSet {
public:
    // Throws std::runtime_error when a module cannot work with the economy.
    explicit FeatureSet(const Services& services);

    void Register(RouteTable& routes) const;
    // Every module's part of a login answer (FeatureModule::AddToLoginAnswer).
    void AddToLoginAnswer(const PlayerSlices& player, nlohmann::json& answer) const;

private:
    std::vector<std::unique_ptr<FeatureModule>> modules_;
};

}  // namespace gameserver
