#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "gameserver/features/FeatureModule.h"
#include "gameserver/player/PlayerSlices.h"

namespace gameserver {

class FeatureSet;

// The login chain: "user/guest", "user/login", "user/auto_login" and
// "user/auto_login_passday". Every login of an existing account settles the
// reported slot spins, refills the plan, renews the organic verdict and
// counts the login day. The answer is the whole LoginResponce, to which every
// feature module adds its own part.
class UserFeature : public FeatureModule {
public:
    UserFeature(const Services& services, const FeatureSet& features)
        : services_(services), features_(features) {}

    void Register(RouteTable& routes) override;

private:
    nlohmann::json GuestLogin(RequestContext& ctx) const;
    nlohmann::json AccountLogin(RequestContext& ctx) const;
    nlohmann::json AutoLogin(RequestContext& ctx) const;
    nlohmann::json PassDayLogin(RequestContext& ctx) const;
    nlohmann::json LoginAnswer(const Account& account, const PlayerSlices& player, const PlayerState& state,
                               const std::string& token, std::int64_t now) const;

    const Services& services_;
    const FeatureSet& features_;
};

}  // namespace gameserver
