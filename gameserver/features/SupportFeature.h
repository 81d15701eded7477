#pragma once

#include "gameserver/features/FeatureModule.h"

namespace gameserver {

// The install facts a logged-in device reports: "support/idfa_appsflyer_id"
// and "support/set_user_organic". They are kept on the account; the organic
// verdict of the next login is made from them (Attribution::Verdict).
class SupportFeature : public FeatureModule {
public:
    explicit SupportFeature(const Services&) {}

    void Register(RouteTable& routes) override;
};

}  // namespace gameserver
