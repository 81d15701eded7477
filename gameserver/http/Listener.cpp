#include "gameserver/http/Listener.h"

#include <chrono>
#include <optional>
#include <string_view>

#include "base/JsonDump.h"
#include "gameserver/ErrorCodes.h"
#include "gameserver/Log.h"
#include "gameserver/http/Envelope.h"
#include "gameserver/http/HttpFront.h"
#include "gameserver/http/RequestParser.h"
#include "gameserver/http/StaticPages.h"

namespace gameserver {
namespace {

// What the injected faults do to one request, summed over the rules that hit it.
struct FaultEffect {
    int delayMs = 0;  // before the request is handled
    int lateMs = 0;   // after it was handled, before its answer goes out
    bool fail500 = false;
    bool nonJson = false;
    bool truncated = false;
    bool drop = false;
};

FaultEffect DrawFaults(FaultInjector& faults, const std::string& path) {
    FaultEffect effect;
    for (const auto& hit : faults.Draw(path)) {
        (hit.kind == FaultKind::Late ? effect.lateMs : effect.delayMs) += hit.delayMs;
        effect.fail500 = effect.fail500 || hit.kind == FaultKind::Http500;
        effect.nonJson = effect.nonJson || hit.kind == FaultKind::NonJson;
        effect.truncated = effect.truncated || hit.kind == FaultKind::Truncated;
        effect.drop = effect.drop || hit.kind == FaultKind::Drop;
    }
    return effect;
}

// The path of a request target as the routes see it: without the query, and
// percent-decoded where that reads ("+" stays a plus sign).
std::string PathOf(std::string_view target) {
    std::string_view raw = target.substr(0, target.find_first_of("?#"));
    return RequestParser::PercentDecoded(raw).value_or(std::string(raw));
}

// The part of `path` below `prefix`; nothing when there is none.
std::optional<std::string> Below(const std::string& path, std::string_view prefix) {
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    return path.substr(prefix.size());
}

WireAnswer AnswerApi(const ListenerTargets& targets, const WireRequest& wire, const std::string& path,
                     const FaultEffect& fault) {
    if (fault.fail500)
        return WireAnswer(500, "text/plain", "internal server error (injected)");
    ApiRequest request{wire.method, path, wire.target, wire.body, wire.authorization};
    ApiAnswer answer = targets.api(request);
    if (fault.drop) {
        // The request has been handled; its answer is lost on the way.
        WireAnswer lost = WireAnswer::Json(std::move(answer.body));
        lost.dropBeforeBody = true;
        return lost;
    }
    if (fault.nonJson)
        return WireAnswer(200, "text/html", "<html><body>Service temporarily unavailable</body></html>");
    if (fault.truncated)
        return WireAnswer::Json(answer.body.substr(0, answer.body.size() / 2));
    return WireAnswer::Json(std::move(answer.body));
}

// Handles the request now and holds its answer back when a late fault hit
// it: whatever the request changes is stored before the pause, so a client
// that gives up waiting (or dies) meets a change already made.
WireAnswer AnswerApiLate(const ListenerTargets& targets, const WireRequest& wire, const std::string& path,
                         const FaultEffect& fault) {
    WireAnswer answer = AnswerApi(targets, wire, path, fault);
    if (fault.lateMs <= 0)
        return answer;
    return WireAnswer::After(std::chrono::milliseconds(fault.lateMs),
                             [held = std::move(answer)] { return held; });
}

WireAnswer ServeApi(const ListenerTargets& targets, const WireRequest& wire, const std::string& path) {
    FaultEffect fault = DrawFaults(targets.faults, path);
    if (fault.delayMs <= 0)
        return AnswerApiLate(targets, wire, path, fault);
    // The pause runs on a timer of the front; no thread sleeps through it.
    return WireAnswer::After(std::chrono::milliseconds(fault.delayMs), [&targets, wire, path, fault] {
        return AnswerApiLate(targets, wire, path, fault);
    });
}

WireAnswer ServeGeneral(const ListenerTargets& targets, const WireRequest& wire, const std::string& path) {
    GeneralRequest request{wire.method, path, wire.contentType, wire.body};
    return WireAnswer::Json(targets.general(request).body);
}

// The admin input: the JSON body of a POST, else the query parameters as
// texts ("+" a space). Nothing (discarded) when the body is not JSON or the
// query cannot be read as UTF-8 pairs.
nlohmann::json AdminInput(const WireRequest& wire) {
    if (wire.method == "POST" && !wire.body.empty())
        return nlohmann::json::parse(wire.body, nullptr, false);
    std::string error;
    auto params = RequestParser::FromFormBody(RequestParser::QueryOf(wire.target), error);
    if (!params)
        return nlohmann::json(nlohmann::json::value_t::discarded);
    nlohmann::json input = nlohmann::json::object();
    for (const auto& [name, value] : *params)
        input[name] = value;
    return input;
}

WireAnswer ServeAdmin(const ListenerTargets& targets, const WireRequest& wire, const std::string& action) {
    if (!AdminHandlers::IsLoopbackPeer(wire.peerAddress)) {
        Log::Warning("admin request from a non-loopback peer refused");
        return WireAnswer(403, "application/json",
                          R"({"code":1004,"message":"the admin endpoint serves loopback peers only"})");
    }
    nlohmann::json input = AdminInput(wire);
    AdminHandlers::AdminContext context = targets.admin;
    auto answer = input.is_discarded()
                      ? AdminHandlers::AdminAnswer{ErrorCode::kBadParameter,
                                                   "the body is not JSON or a query text is not UTF-8",
                                                   nlohmann::json::object()}
                      : AdminHandlers::Handle(context, action, input);
    nlohmann::json body = {{"code", answer.code},
                           {"message", answer.message},
                           {"data", answer.data},
                           {"time", targets.clock.Now()}};
    return WireAnswer::Json(base::DumpJson(body));
}

WireAnswer ServeOther(const ListenerTargets& targets, const WireRequest& wire, const std::string& path) {
    if (wire.method == "GET" || wire.method == "HEAD") {
        if (auto page = StaticPages::Find(path))
            return WireAnswer(200, page->contentType, page->body);
    }
    return WireAnswer::Json(Envelope::Failure(ErrorCode::kUnknownPath, "unknown path", targets.clock.Now()));
}

}  // namespace

Listener::Listener(ListenerOptions options, ListenerTargets targets)
    : targets_(std::move(targets)),
      front_(std::make_unique<HttpFront>(
          std::move(options),
          WireHandlers{[this](const WireRequest& request) { return Route(request); },
                       [this](WireRefusal refusal) { return Refusal(refusal); }})) {}

Listener::~Listener() {
    Stop();
}

int Listener::Start() {
    return front_->Start();
}

void Listener::Stop() {
    front_->Stop();
}

bool Listener::IsRunning() const {
    return front_->IsRunning();
}

bool Listener::IsHttps() const {
    return front_->IsHttps();
}

int Listener::Port() const {
    return front_->Port();
}

WireAnswer Listener::Route(const WireRequest& request) const {
    const std::string path = PathOf(request.target);
    if (request.method == "GET" || request.method == "POST") {
        if (auto below = Below(path, "/api/"))
            return ServeApi(targets_, request, *below);
        if (auto below = Below(path, "/general/"))
            return ServeGeneral(targets_, request, *below);
        if (auto below = Below(path, "/admin/"))
            return ServeAdmin(targets_, request, *below);
    }
    return ServeOther(targets_, request, path);
}

WireAnswer Listener::Refusal(WireRefusal refusal) const {
    const std::int64_t now = targets_.clock.Now();
    switch (refusal) {
        case WireRefusal::BodyTooLarge:
            return WireAnswer::Json(Envelope::Failure(ErrorCode::kBadParameter, "request body too large", now));
        case WireRefusal::HandlerFault:
            return WireAnswer::Json(Envelope::Failure(ErrorCode::kInternal, "internal server error", now));
        case WireRefusal::Malformed:
            break;
    }
    return WireAnswer::Json(Envelope::Failure(ErrorCode::kBadParameter, "malformed request", now));
}

}  // namespace gameserver
