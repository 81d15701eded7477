#pragma once

#include <nlohmann/json.hpp>

#include "gameserver/http/Handlers.h"

// The configuration answer ("configs").
namespace gameserver::ConfigHandlers {

void Register(RouteTable& routes, const Services& services);

// The whole configuration record for server time `now`; pictures point at
// `baseUrl`. Throws std::runtime_error when the economy's configs block
// cannot make a valid record (checked once at start).
nlohmann::json BuildConfig(const Economy& economy, std::int64_t now, const std::string& baseUrl);

}  // namespace gameserver::ConfigHandlers
