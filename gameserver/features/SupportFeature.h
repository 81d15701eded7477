#pragma once

#include "gameserver/features/FeatureModule.h"

namespace gameserver {

// The install facts a logged-in device reports: "support/idfa_appsflyer_id"
// and "support/set_user_organic". They are the module's slice of the
// player's state (AttributionState); the organic verdict of the next login is
// made from them (Attribution::Verdict), and the login answer's
// organic_media_source is this module's part.
class SupportFeature : public FeatureModule {
public:
    explicit SupportFeature(const Services& services) : services_(services) {}

    void Register(RouteTable& routes) override;
    void AddToLoginAnswer(const PlayerSlices& player, nlohmann::json& answer) const override;

private:
    const Services& services_;
};

}  // namespace gameserver
