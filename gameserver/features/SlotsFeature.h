#pragma once

#include <nlohmann/json.hpp>

#include "gameserver/features/FeatureModule.h"

namespace gameserver {

// The slot visits: "slots/reward" settles the spins a client reports against
// the plan the server issued and refills the plan.
class SlotsFeature : public FeatureModule {
public:
    explicit SlotsFeature(const Services& services) : services_(services) {}

    void Register(RouteTable& routes) override;

private:
    nlohmann::json Reward(RequestContext& ctx) const;

    const Services& services_;
};

}  // namespace gameserver
