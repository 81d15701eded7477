#pragma once

#include "gameserver/http/Handlers.h"

// The version check that opens the login chain.
namespace gameserver::UpgradeHandlers {

void Register(RouteTable& routes, const Services& services);

}  // namespace gameserver::UpgradeHandlers
