#pragma once

#include "gameserver/features/FeatureModule.h"

namespace gameserver {

// The login chain: "user/guest", "user/login", "user/auto_login" and
// "user/auto_login_passday". Every login settles the reported slot spins,
// refills the plan and counts the login day.
class UserFeature : public FeatureModule {
public:
    explicit UserFeature(const Services& services) : services_(services) {}

    void Register(RouteTable& routes) override;

private:
    const Services& services_;
};

}  // namespace gameserver
