#include "gameserver/features/UpgradeHandlers.h"

namespace gameserver::UpgradeHandlers {

void Register(RouteTable& routes, const Services& services) {
    const Services* s = &services;
    // Every version may play: upgrade 0 lets the client go on to login.
    routes["upgrade/check"] = {
        false, [s](RequestContext&) {
            return nlohmann::json{{"upgrade", 0}, {"url", s->publicBaseUrl() + "/store"}, {"version", ""}};
        }};
}

}  // namespace gameserver::UpgradeHandlers
