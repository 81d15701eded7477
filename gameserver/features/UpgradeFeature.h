#pragma once

#include "gameserver/features/FeatureModule.h"

namespace gameserver {

// The version check that opens the login chain: "upgrade/check".
class UpgradeFeature : public FeatureModule {
public:
    explicit UpgradeFeature(const Services& services) : services_(services) {}

    void Register(RouteTable& routes) override;

private:
    const Services& services_;
};

}  // namespace gameserver
