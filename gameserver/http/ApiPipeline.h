#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "gameserver/Clock.h"
#include "gameserver/Settings.h"
#include "gameserver/http/AccountLocks.h"
#include "gameserver/http/ReplayCache.h"
#include "gameserver/http/Requests.h"
#include "gameserver/http/Routes.h"
#include "gameserver/storage/Storage.h"

namespace gameserver {

// Routing, checks and the envelope of "/api/<path>": maintenance, path,
// parameters, signature, timestamp window, login token, then the handler.
// A read-only route is answered from one snapshot; a route that changes state
// goes through the replay store, decides on a snapshot and applies its changes
// with its sealed answer in one short write (RunStaged); the changes of one
// account take turns (AccountLocks), those of different accounts do not wait
// for each other.
class ApiPipeline {
public:
    ApiPipeline(Storage& storage, const ServerSettings& settings, const ServerClock& clock,
                ReplayCache& replays, const std::atomic<bool>& maintenance);

    RouteTable& Routes() { return routes_; }
    ApiAnswer Handle(const ApiRequest& request);

private:
    ApiAnswer Refuse(int code, const std::string& message, std::int64_t now, const ApiRequest& request) const;
    bool ReadParams(const ApiRequest& request, RequestParams& params, std::string& error) const;
    // A request that passed every check before its handler.
    struct Accepted {
        const ApiRequest& request;
        const Route& route;
        const RequestParams& params;
        std::int64_t timestamp = 0;  // the request's own, device wall time
        std::int64_t now = 0;
    };

    ApiAnswer Run(const Accepted& accepted);
    // Read-only routes: one snapshot, nothing staged, nothing kept.
    ApiAnswer RunRead(const Accepted& accepted);
    // Routes that change state: the replay store first, then the handler on a
    // snapshot, its changes and answer applied in one short write.
    ApiAnswer RunChange(const Accepted& accepted);
    // What the handler sees of an accepted request, before its account is known.
    static RequestContext ContextOf(const Accepted& accepted, StorageReader& snapshot,
                                    StagedChanges& changes);
    // Resolves the login token of a token-signed route into ctx.account;
    // gives the identity the replay store keys the request under.
    std::string Authorize(RequestContext& ctx, const Route& route) const;
    // The account of a login token; RequestError when the token is not valid.
    static std::int64_t UserOfToken(StorageReader& snapshot, const std::string& token, std::int64_t now);
    // The lock of the request's account (none for a route without a token),
    // so that the changes of one account take turns (AccountLocks).
    std::unique_lock<std::mutex> TakeAccountsTurn(const Accepted& accepted);

    Storage& storage_;
    const ServerSettings& settings_;
    const ServerClock& clock_;
    ReplayCache& replays_;
    const std::atomic<bool>& maintenance_;
    RouteTable routes_;
    AccountLocks accountLocks_;
};

}  // namespace gameserver
