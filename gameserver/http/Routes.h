#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "gameserver/http/Signature.h"
#include "gameserver/storage/StagedChanges.h"
#include "gameserver/storage/Storage.h"

namespace gameserver {

// A refusal with an envelope code. Thrown inside a handler it drops the
// staged changes, so a refused request changes nothing.
class RequestError : public std::runtime_error {
public:
    RequestError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int Code() const { return code_; }

private:
    int code_;
};

// One accepted request as a handler sees it.
struct RequestContext {
    const std::string& path;
    const RequestParams& params;
    const std::string& token;        // the authorization header; empty when absent
    std::optional<Account> account;  // set for requests signed with a login token
    std::int64_t now = 0;
    StorageReader& snapshot;  // every read of the request, from one consistent snapshot
    StagedChanges& changes;   // every change, applied together once the answer is built

    // A required parameter, or RequestError 1003.
    const std::string& Require(const std::string& name) const;
    // An optional parameter; empty text when absent.
    std::string Optional(const std::string& name) const;
    // A parameter that must hold JSON text; nothing when absent, 1003 when malformed.
    std::optional<nlohmann::json> OptionalJson(const std::string& name) const;
};

// Gives the payload of a successful answer; throws RequestError to refuse.
using Handler = std::function<nlohmann::json(RequestContext&)>;

// Whether a route changes state. A read-only route runs on the read path (a
// snapshot, never the write lock), stages nothing, and its answer is not kept
// in the replay store: a repeat is simply answered again. A route that changes
// state, or may, keeps exactly-once through the replay store.
enum class RouteEffect { ChangesState, ReadOnly };

// Gives the payload of a read-only answer as JSON text already written (an
// answer the route keeps between requests); throws RequestError to refuse.
using TextHandler = std::function<std::string(RequestContext&)>;

struct Route {
    bool useAuth = true;
    Handler handler;
    RouteEffect effect = RouteEffect::ChangesState;
    // Set instead of `handler` by a read-only route that keeps its answer's text.
    TextHandler textHandler = nullptr;
};

// API path (without "/api/") -> route.
using RouteTable = std::map<std::string, Route>;

}  // namespace gameserver
