/*
 * Collects parameters, signs them and sends one server call, repeating it until it succeeds or the
 * retry budget is spent. Send starts RunAttempts as an engine task; each round has BuildParams
 * sign the parameters afresh, waits for the answer and lets IsFailured judge it. The final result
 * goes to `handler`, which receives this request and can pass the outcome on through the Exec
 * methods. Parameters must be added before Send, as the signature covers them.
 */
#include "game/server/APIRequest.h"

#include <algorithm>
#include <utility>

#include "base/Crypto.h"
#include "base/JsonDump.h"
#include "engine/Engine.h"
#include "game/core/ConstantsTool.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"

namespace game {
namespace {

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Leaves every character that may stand in a URL as it is (the request layer
// does not percent-encode values) and encodes only the rest.
std::string EncodeForUrl(const std::string& text) {
    // '%' counts as allowed, so text that is already escaped is not escaped twice: "a%20b" stays
    // as it is, and "a b" becomes the same.
    static constexpr std::string_view kAllowed =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=%";
    std::string out;
    for (unsigned char c : text) {
        if (kAllowed.find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// Parameter values that must not reach the log.
bool IsSecretParam(const std::string& name) { return name == "password"; }

std::string ValueText(const JsonValue& value) {
    return value.is_string() ? value.get<std::string>() : base::DumpJson(value);
}

}  // namespace

APIRequest::APIRequest(std::string urlOrPath, std::string methodName, Handler onDone)
    : api(urlOrPath), method(std::move(methodName)), handler(std::move(onDone)) {
    // Nothing is put between the two parts, so the slash must come from ServerURL or from the
    // path.
    url = StartsWith(urlOrPath, "http") ? urlOrPath : ConstantsTool::ServerURL() + urlOrPath;
}

APIRequest::~APIRequest() { task_.Cancel(); }

APIRequest& APIRequest::SetHeader(const std::string& name, const std::string& value) {
    headers[name] = value;
    return *this;
}

APIRequest& APIRequest::AddParam(const std::string& name, const std::string& value) {
    forms[name] = value;
    return *this;
}

// Numbers are kept as text, so 5 is signed as 5 and appears in a JSON body as "5".
APIRequest& APIRequest::AddParam(const std::string& name, int value) { return AddParam(name, std::to_string(value)); }

APIRequest& APIRequest::SetUseAuth(bool useAuthValue) {
    useAuth = useAuthValue;
    return *this;
}

APIRequest& APIRequest::SetRetryTime(int retries) {
    // Counts the sends after the first: 0 means one attempt, 3 means up to four.
    retryRemain = retries;
    return *this;
}

APIRequest& APIRequest::AddSuccessedHandler(SuccessHandler onSuccess) {
    successedHandler.push_back(std::move(onSuccess));
    return *this;
}

APIRequest& APIRequest::AddFailedHandler(FailureHandler onFailure) {
    failedHandler.push_back(std::move(onFailure));
    return *this;
}

APIRequest& APIRequest::AddSuccessedHandlerObject(ObjectHandler onObject) {
    successedHandlerObject.push_back(std::move(onObject));
    return *this;
}

void APIRequest::ExecSuccessHandler(const JsonValue& data) {
    // Runs over a copy, so a handler may add further handlers without invalidating the loop.
    auto handlers = successedHandler;
    for (auto& each : handlers) {
        each(data);
    }
}

void APIRequest::ExecFailedHandler(long code, const std::string& content) {
    auto handlers = failedHandler;
    for (auto& each : handlers) {
        each(code, content);
    }
}

void APIRequest::ExecSuccessHandlerObject(const std::any& object) {
    auto handlers = successedHandlerObject;
    for (auto& each : handlers) {
        each(object);
    }
}

std::string APIRequest::SortedPairs() const {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (auto it = forms.begin(); it != forms.end(); ++it) {
        // A retry finds the previous signature still in forms; skipping it keeps it out of the
        // text that is signed next.
        if (it.key() != "signature") {
            pairs.emplace_back(it.key(), ValueText(it.value()));
        }
    }
    // Ordering by name makes the text independent of the order of AddParam calls: b=2 followed by
    // a=1 gives "a=1&b=2".
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string joined;
    for (const auto& [name, value] : pairs) {
        if (!joined.empty()) {
            joined += '&';
        }
        joined += name + "=" + value;
    }
    return joined;
}

std::string APIRequest::Signature(const std::string& token, const std::string& authKey) const {
    // The parts join without separators: token T, pairs a=1 and key K hash "Ta=1K", or "a=1K"
    // without useAuth.
    std::string signText = SortedPairs() + authKey;
    if (useAuth) {
        signText = token + signText;
    }
    return base::crypto::Sha1Hex(signText);
}

engine::HttpRequest APIRequest::BuildParams(double timeout) {
    engine::HttpRequest request;
    request.timeoutSeconds = timeout;
    for (auto it = headers.begin(); it != headers.end(); ++it) {
        request.headers.emplace_back(it.key(), ValueText(it.value()));
    }

    std::string pairs = SortedPairs();
    std::string loggedPairs;
    for (auto it = forms.begin(); it != forms.end(); ++it) {
        if (IsSecretParam(it.key())) {
            loggedPairs = "(parameters hidden: the request carries a password)";
        }
    }
    Debuger::Log(">>>>>请求签名参数: " + (loggedPairs.empty() ? pairs : loggedPairs));

    // Read anew for each attempt, so a retry uses the token stored at that time.
    std::string token = useAuth ? GameData::PlayerAuth() : std::string();
    if (useAuth) {
        request.headers.emplace_back("authorization", token);
    }
    std::string signature = Signature(token, ConstantsTool::AuthKey());
    // The JSON body below is built from forms and so carries the signature, while a GET appends it
    // to the pairs, which were joined before it was set.
    forms["signature"] = signature;

    request.method = method;
    if (Lower(method) == "get") {
        std::string query = pairs.empty() ? "signature=" + signature : pairs + "&signature=" + signature;
        // Encoding comes after signing, so the signature covers the raw values.
        request.url = url + "?" + EncodeForUrl(query);
    } else {
        request.url = url;
        request.headers.emplace_back("Content-Type", "application/json");
        request.body = JsonValueText(forms);
    }
    return request;
}

void APIRequest::Send(double timeout) {
    auto* engine = engine::Engine::Current();
    if (!engine) {
        Debuger::LogError(">>>>>request not sent: no engine is running: " + api);
        return;
    }
    // A repeated Send replaces the running attempt and goes on with what is left of retryRemain.
    task_.Cancel();
    finished_ = false;
    task_ = engine->Tasks().Start(RunAttempts(timeout));
}

engine::Task APIRequest::RunAttempts(double timeout) {
    // The task keeps the request alive until its handler has run.
    auto self = shared_from_this();
    for (;;) {
        engine::HttpRequest request = BuildParams(timeout);
        Debuger::Log(">>>>>开始发出请求: " + url);
        ++attempts_;
        lastResponse_ = co_await engine::AwaitHttp(std::move(request));
        // Must precede IsFailured, which reports failure as long as finished_ is false.
        finished_ = true;
        if (!IsFailured()) {
            break;
        }
        if (retryRemain < 1) {
            if (handler) {
                // Called through a copy, because the handler may call Clear, which would destroy
                // the function while it runs.
                auto onDone = handler;
                onDone(lastResponse_.status, ErrorText(), *this);
            }
            co_return;
        }
        Debuger::Log(">>>>>开始重试请求: " + url);
        retryRemain -= 1;
    }
    if (handler) {
        auto onDone = handler;
        onDone(lastResponse_.status, lastResponse_.body, *this);
    }
}

std::string APIRequest::ErrorText() const {
    // An HTTP error status with no transport error is described the way a
    // browser would, never by the body (which the failure path must not read).
    if (lastResponse_.error.empty() && lastResponse_.status >= 400) {
        return "HTTP/1.1 " + std::to_string(lastResponse_.status) + " error";
    }
    // Can be empty: status 200 with an empty body counts as failed yet may have no transport
    // error.
    return lastResponse_.error;
}

void APIRequest::Clear() {
    task_.Cancel();
    handler = nullptr;
}

bool APIRequest::IsFailured() const {
    // Status 0 counts as no answer. A 302 with a body passes, a 200 with an empty body fails.
    return !finished_ || lastResponse_.status >= 400 || !lastResponse_.error.empty() || lastResponse_.status == 0 ||
           lastResponse_.body.empty();
}

}  // namespace game
