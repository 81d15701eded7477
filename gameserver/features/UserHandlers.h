#pragma once

#include "gameserver/http/Handlers.h"

// The login chain: guest, automatic, account and pass-day login.
namespace gameserver::UserHandlers {

void Register(RouteTable& routes, const Services& services);

}  // namespace gameserver::UserHandlers
