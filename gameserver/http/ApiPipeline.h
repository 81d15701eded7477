#pragma once

#include <string>

#include "gameserver/Clock.h"
#include "gameserver/OperatorSwitches.h"
#include "gameserver/Settings.h"
#include "gameserver/http/ReplayCache.h"
#include "gameserver/http/Requests.h"
#include "gameserver/http/Routes.h"
#include "gameserver/storage/Storage.h"

namespace gameserver {

// Routing, checks and the envelope of "/api/<path>": maintenance, path,
// parameters, signature, timestamp window, login token, then the handler
// inside one transaction together with the replay store.
class ApiPipeline {
public:
    ApiPipeline(Storage& storage, const ServerSettings& settings, const ServerClock& clock,
                ReplayCache& replays, OperatorSwitches& switches);

    RouteTable& Routes() { return routes_; }
    ApiAnswer Handle(const ApiRequest& request);

private:
    ApiAnswer Refuse(int code, const std::string& message, std::int64_t now, const ApiRequest& request) const;
    bool ReadParams(const ApiRequest& request, RequestParams& params, std::string& error) const;
    ApiAnswer Run(const ApiRequest& request, const Route& route, const RequestParams& params,
                  std::int64_t now);

    Storage& storage_;
    const ServerSettings& settings_;
    const ServerClock& clock_;
    ReplayCache& replays_;
    OperatorSwitches& switches_;
    RouteTable routes_;
};

}  // namespace gameserver
