/*
 * Looks up a request's parameters for its handler and throws RequestError when a required one is
 * missing or a JSON one is malformed.
 */
#include "gameserver/http/Routes.h"

#include "gameserver/ErrorCodes.h"

namespace gameserver {

const std::string& RequestContext::Require(const std::string& name) const {
    auto it = params.find(name);
    if (it == params.end())
        throw RequestError(ErrorCode::kBadParameter, "missing parameter: " + name);
    return it->second;
}

std::string RequestContext::Optional(const std::string& name) const {
    auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

std::optional<nlohmann::json> RequestContext::OptionalJson(const std::string& name) const {
    auto it = params.find(name);
    if (it == params.end())
        return std::nullopt;
    // Empty text is present but not JSON, so it is refused; the text "null" gives a JSON null,
    // which differs from nothing.
    auto json = nlohmann::json::parse(it->second, nullptr, false);
    if (json.is_discarded())
        throw RequestError(ErrorCode::kBadParameter, "parameter is not valid JSON: " + name);
    return json;
}

}  // namespace gameserver
