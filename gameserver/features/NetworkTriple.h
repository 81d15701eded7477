#pragma once

#include <optional>
#include <string>

#include "gameserver/http/Routes.h"

namespace gameserver {

// The ad that paid for a request, as the device names it: the network's
// placement id, its name and the ad's worth in US dollars (a text in the
// device's culture, "0.3" or "0,3"). The device sends no proof that the ad
// was watched; the server's caps are what limit the grants.
struct NetworkTriple {
    std::string id;
    std::string name;
    std::string worth;

    // The placeholder of a player's first, free wheel spin.
    bool IsFirstFreeSpin() const;

    // The triple of the request: network_id, network_name and network_worth
    // all present and well formed, else RequestError 1003.
    static NetworkTriple Require(const RequestContext& ctx);
    // The same when the request carries any of the three; nothing when it
    // carries none.
    static std::optional<NetworkTriple> Optional(const RequestContext& ctx);
    // network_id and network_name only (the worth left empty), for the
    // requests that carry no worth.
    static NetworkTriple RequireNameAndId(const RequestContext& ctx);
};

}  // namespace gameserver
