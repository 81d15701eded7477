#pragma once

#include "gameserver/http/Handlers.h"

// The install facts a logged-in device reports: "support/idfa_appsflyer_id"
// and "support/set_user_organic". They are kept on the account; the organic
// verdict of the next login is made from them (Attribution::Verdict).
namespace gameserver::SupportHandlers {

void Register(RouteTable& routes, const Services& services);

}  // namespace gameserver::SupportHandlers
