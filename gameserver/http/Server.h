#pragma once

#include <atomic>
#include <string>

#include "gameserver/http/Handlers.h"
#include "gameserver/http/ReplayCache.h"
#include "gameserver/storage/Storage.h"

namespace gameserver {

// One API request as it came off the wire.
struct ApiRequest {
    std::string method;  // "GET" or "POST"
    std::string path;    // below "/api/", e.g. "user/guest"
    std::string target;  // raw request target with the query, undecoded
    std::string body;
    std::string authorization;  // header value; empty when absent
};

struct ApiAnswer {
    std::string body;
    int code = 0;
    bool fromReplay = false;
};

// Routing, checks and the envelope: maintenance, path, parameters,
// signature, timestamp window, login token, then the handler inside one
// transaction together with the replay store.
class Server {
public:
    Server(Storage& storage, const Services& services, ReplayCache& replays,
           const std::atomic<bool>& maintenance);

    RouteTable& Routes() { return routes_; }
    ApiAnswer Handle(const ApiRequest& request);

private:
    ApiAnswer Refuse(int code, const std::string& message, std::int64_t now, const ApiRequest& request) const;
    bool ReadParams(const ApiRequest& request, RequestParams& params, std::string& error) const;
    ApiAnswer Run(const ApiRequest& request, const Route& route, const RequestParams& params,
                  std::int64_t now);

    Storage& storage_;
    const Services& services_;
    ReplayCache& replays_;
    const std::atomic<bool>& maintenance_;
    RouteTable routes_;
};

}  // namespace gameserver
