/*
 * Turns the ad parameters of a request into a NetworkTriple, or ends the request with a
 * RequestError when one is malformed. The texts are kept exactly as sent, so nothing here turns
 * the worth into a number.
 */
#include "gameserver/features/NetworkTriple.h"

#include "gameserver/ErrorCodes.h"
#include "gameserver/TextRules.h"

namespace gameserver {
namespace {

const std::string& AdText(const RequestContext& ctx, const char* name) {
    const std::string& text = ctx.Require(name);
    if (!TextRules::IsAdNetworkText(text)) {
        throw RequestError(ErrorCode::kBadParameter,
                           std::string(name) + " must be 1..128 letters, digits, spaces or \"-_.:/()\"");
    }
    return text;
}

}  // namespace

// The texts are compared exactly: a worth of "0" or "0,0" is not the placeholder and counts as an
// ordinary ad.
bool NetworkTriple::IsFirstFreeSpin() const {
    return id == "FirstFree" && name == "kelo_network" && worth == "0.0";
}

NetworkTriple NetworkTriple::Require(const RequestContext& ctx) {
    NetworkTriple triple = RequireNameAndId(ctx);
    triple.worth = ctx.Require("network_worth");
    if (!TextRules::IsAdWorth(triple.worth)) {
        throw RequestError(ErrorCode::kBadParameter,
                           "network_worth must be a decimal number such as 0.3 or 0,3");
    }
    return triple;
}

std::optional<NetworkTriple> NetworkTriple::Optional(const RequestContext& ctx) {
    // One parameter present is enough to demand all three, so a request with network_id alone
    // fails in Require instead of passing as one without an ad.
    for (const char* name : {"network_id", "network_name", "network_worth"}) {
        if (ctx.params.count(name) != 0)
            return Require(ctx);
    }
    return std::nullopt;
}

NetworkTriple NetworkTriple::RequireNameAndId(const RequestContext& ctx) {
    return NetworkTriple{AdText(ctx, "network_id"), AdText(ctx, "network_name"), {}};
}

}  // namespace gameserver
