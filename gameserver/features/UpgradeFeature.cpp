#include "gameserver/features/UpgradeFeature.h"

namespace gameserver {

void UpgradeFeature::Register(RouteTable& routes) {
    // Every version may play: upgrade 0 lets the client go on to login.
    routes["upgrade/check"] = {false,
                               [this](RequestContext&) {
                                   return nlohmann::json{{"upgrade", 0},
                                                         {"url", services_.publicBaseUrl() + "/store"},
                                                         {"version", ""}};
                               },
                               RouteEffect::ReadOnly};
}

}  // namespace gameserver
