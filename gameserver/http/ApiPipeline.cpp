/*
 * Takes an API request from its raw text to an enveloped answer. Handle makes the checks that need
 * no storage, and the first one to fail ends the request; Run then picks RunRead or RunChange by
 * the route's effect. Both resolve the login token through Authorize on the snapshot the handler
 * will use, and a RequestError thrown on the way becomes a refusal in Run. RunChange also stores
 * its answer together with the state changes, so that a repeated request gets the same bytes back.
 */
#include "gameserver/http/ApiPipeline.h"

#include <algorithm>
#include <cstdlib>

#include "gameserver/ErrorCodes.h"
#include "gameserver/Log.h"
#include "gameserver/http/Envelope.h"
#include "gameserver/http/RequestParser.h"
#include "gameserver/storage/Tokens.h"

namespace gameserver {
namespace {

// Handle refuses a request that lacks one of these, which is why later steps may read udid,
// timestamp and signature with at().
const char* const kCommonParams[] = {"udid", "bundle_id", "version", "timestamp", "signature"};

bool ParseTimestamp(const std::string& text, std::int64_t& out) {
    std::size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
    // Eighteen characters at most, sign included, always fit 64 bits, and the difference to the
    // server's time in Handle cannot overflow either.
    if (text.size() <= start || text.size() > 18)
        return false;
    if (!std::all_of(text.begin() + static_cast<long>(start), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    out = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

}  // namespace

ApiPipeline::ApiPipeline(Storage& storage, const ServerSettings& settings, const ServerClock& clock,
                         ReplayCache& replays, OperatorSwitches& switches)
    : storage_(storage), settings_(settings), clock_(clock), replays_(replays), switches_(switches) {}

ApiAnswer ApiPipeline::Refuse(int code, const std::string& message, std::int64_t now,
                              const ApiRequest& request) const {
    // The path comes from the client and may be unknown and long, so the log keeps its first 64
    // characters.
    Log::Info(request.method + " " + request.path.substr(0, 64) + " refused with " + std::to_string(code) +
              ": " + message);
    return ApiAnswer{Envelope::Failure(code, message, now), code, false};
}

bool ApiPipeline::ReadParams(const ApiRequest& request, RequestParams& params, std::string& error) const {
    // Every method other than GET is read as a JSON body. On failure params stays as it was and
    // the parser's error text becomes the refusal.
    std::optional<RequestParams> parsed =
        request.method == "GET" ? RequestParser::FromQuery(RequestParser::QueryOf(request.target), error)
                                : RequestParser::FromJsonBody(request.body, error);
    if (!parsed)
        return false;
    params = std::move(*parsed);
    return true;
}

ApiAnswer ApiPipeline::Handle(const ApiRequest& request) {
    const std::int64_t now = clock_.Now();
    // Comes before the routing, so during maintenance even an unknown path gets the maintenance
    // answer.
    if (switches_.Maintenance())
        return Refuse(ErrorCode::kMaintenance, "server under maintenance", now, request);
    auto route = routes_.find(request.path);
    if (route == routes_.end())
        return Refuse(ErrorCode::kUnknownPath, "unknown path", now, request);

    RequestParams params;
    std::string error;
    if (!ReadParams(request, params, error))
        return Refuse(ErrorCode::kBadParameter, error, now, request);
    for (const char* name : kCommonParams) {
        if (params.count(name) == 0) {
            return Refuse(ErrorCode::kBadParameter, std::string("missing parameter: ") + name, now, request);
        }
    }
    std::int64_t timestamp = 0;
    if (!ParseTimestamp(params.at("timestamp"), timestamp)) {
        return Refuse(ErrorCode::kBadParameter, "timestamp must be whole seconds", now, request);
    }
    // Checked ahead of the time window, so a request that fails both is refused for its signature.
    if (!Signature::Verify(params, request.authorization, settings_.authKey)) {
        return Refuse(ErrorCode::kBadSignature, "bad signature", now, request);
    }
    // The window reaches both ways and includes its edges: with a window of 300, a timestamp 300
    // seconds early or late passes and 301 does not.
    if (std::llabs(timestamp - now) > settings_.timestampWindowSeconds) {
        return Refuse(ErrorCode::kStaleTimestamp, "request timestamp outside the accepted window", now,
                      request);
    }
    // Only the presence of a token is tested here; whether it is valid needs a snapshot and is
    // settled in Authorize.
    if (route->second.useAuth && request.authorization.empty()) {
        return Refuse(ErrorCode::kTokenInvalid, "login token missing", now, request);
    }
    // Accepted refers to the request and to the local params, so it must not be kept beyond this
    // call.
    return Run(Accepted{request, route->second, params, timestamp, now});
}

std::int64_t ApiPipeline::UserOfToken(StorageReader& snapshot, const std::string& token, std::int64_t now) {
    auto resolved = Tokens::Resolve(snapshot, token, now);
    // Expired and unknown tokens share one error code and differ only in the message.
    if (resolved.status != Tokens::Status::Valid) {
        throw RequestError(ErrorCode::kTokenInvalid, resolved.status == Tokens::Status::Expired
                                                         ? "login token expired"
                                                         : "login token unknown");
    }
    return resolved.userId;
}

std::string ApiPipeline::Authorize(RequestContext& ctx, const Route& route) const {
    // The prefixes keep devices and accounts apart in the replay store: udid "42" gives "d:42",
    // user 42 gives "u:42".
    if (!route.useAuth)
        return "d:" + ctx.params.at("udid");
    std::int64_t userId = UserOfToken(ctx.snapshot, ctx.token, ctx.now);
    ctx.account = ctx.snapshot.FindAccount(userId);
    if (!ctx.account)
        throw RequestError(ErrorCode::kAccountMissing, "account does not exist");
    return "u:" + std::to_string(userId);
}

std::unique_lock<std::mutex> ApiPipeline::TakeAccountsTurn(const Accepted& accepted) {
    if (!accepted.route.useAuth)
        return {};
    std::int64_t userId = 0;
    // This lookup serves only to choose the lock. Its read ends before the wait for the lock
    // begins, and Authorize resolves the token again on the later snapshot, because it may have
    // been expired meanwhile.
    storage_.Read([&](StorageReader& snapshot) {
        userId = UserOfToken(snapshot, accepted.request.authorization, accepted.now);
    });
    return accountLocks_.Lock(userId);
}

RequestContext ApiPipeline::ContextOf(const Accepted& accepted, StorageReader& snapshot,
                                      StagedChanges& changes) {
    // The account starts empty and is filled in by Authorize, so a handler on a route without a
    // token finds none there.
    return RequestContext{accepted.request.path,
                          accepted.params,
                          accepted.request.authorization,
                          std::nullopt,
                          accepted.now,
                          snapshot,
                          changes};
}

ApiAnswer ApiPipeline::RunRead(const Accepted& accepted) {
    ApiAnswer answer;
    storage_.Read([&](StorageReader& snapshot) {
        // The context needs a change list even here; it is made in read-only mode and is not
        // applied.
        StagedChanges none(storage_, StagedChanges::Mode::ReadOnly);
        RequestContext ctx = ContextOf(accepted, snapshot, none);
        Authorize(ctx, accepted.route);
        const Route& route = accepted.route;
        // A route with a text handler uses that one, and its handler is called only when there is
        // none.
        std::string body = route.textHandler ? Envelope::SuccessWithText(route.textHandler(ctx), accepted.now)
                                             : Envelope::Success(route.handler(ctx), accepted.now);
        answer = ApiAnswer{std::move(body), ErrorCode::kOk, false};
    });
    return answer;
}

ApiAnswer ApiPipeline::RunChange(const Accepted& accepted) {
    // Runs before the account's lock is taken, so the account's other changes do not wait for the
    // purge.
    replays_.PurgeIfDue(storage_, accepted.now);
    // Taken before the snapshot: the account's earlier change has committed by then.
    auto turn = TakeAccountsTurn(accepted);
    ApiAnswer answer;
    // May run again after a conflict; the context, the identity and the answer are then made anew
    // from the fresh snapshot.
    RunStaged(storage_, [&](StorageReader& snapshot, StagedChanges& changes) {
        RequestContext ctx = ContextOf(accepted, snapshot, changes);
        std::string identity = Authorize(ctx, accepted.route);
        ReplaySlot slot =
            ReplayCache::SlotFor(identity, accepted.request.path, accepted.params.at("signature"));
        // A stored answer ends the run with nothing staged and the handler not called, so a
        // repeated request cannot pay twice.
        if (auto stored = replays_.Find(snapshot, slot, accepted.now)) {
            answer = ApiAnswer{*stored, ErrorCode::kOk, true};
            return;
        }
        // If the handler throws, Stage is not reached: a refusal is not stored, and the same
        // request can be decided afresh.
        answer =
            ApiAnswer{Envelope::Success(accepted.route.handler(ctx), accepted.now), ErrorCode::kOk, false};
        // Sealed here, on the snapshot's side: the write only inserts the bytes.
        replays_.Stage(changes, slot, answer.body, accepted.timestamp, accepted.now);
    });
    return answer;
}

ApiAnswer ApiPipeline::Run(const Accepted& accepted) {
    const ApiRequest& request = accepted.request;
    ApiAnswer answer;
    try {
        answer = accepted.route.effect == RouteEffect::ReadOnly ? RunRead(accepted) : RunChange(accepted);
    } catch (const RequestError& refusal) {
        // The text of a RequestError is sent to the client, while that of any other exception goes
        // only to the log.
        return Refuse(refusal.Code(), refusal.what(), accepted.now, request);
    } catch (const std::exception& fault) {
        Log::Error("internal error on " + request.path + ": " + fault.what());
        return ApiAnswer{Envelope::Failure(ErrorCode::kInternal, "internal server error", accepted.now),
                         ErrorCode::kInternal, false};
    }
    if (answer.fromReplay)
        Log::Info(request.method + " " + request.path + " answered from the replay store");
    return answer;
}

}  // namespace gameserver
