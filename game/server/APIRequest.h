#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Http.h"
#include "engine/Task.h"
#include "game/server/JsonValue.h"

namespace game {

// One signed call to the game server: its parameters, a timeout, a retry
// budget and three ordered lists of completion handlers. Made only by
// APIManager::CreateRequest, which installs the response interpreter as
// `handler`. Every setter returns the request so calls chain.
//
// An attempt runs as a resumable task on the engine; a failed attempt (HTTP
// status 400 or above, no answer, an empty body) is sent again at once while
// `retryRemain` allows, with the same parameters and timestamp.
class APIRequest : public std::enable_shared_from_this<APIRequest> {
public:
    using Handler = std::function<void(long code, const std::string& content, APIRequest& request)>;
    using SuccessHandler = std::function<void(const JsonValue& data)>;
    using FailureHandler = std::function<void(long code, const std::string& content)>;
    using ObjectHandler = std::function<void(const std::any& object)>;

    // A url that does not start with "http" is a path on the game server.
    APIRequest(std::string url, std::string method, Handler handler);
    ~APIRequest();

    APIRequest& SetHeader(const std::string& name, const std::string& value);
    APIRequest& AddParam(const std::string& name, const std::string& value);
    APIRequest& AddParam(const std::string& name, int value);
    APIRequest& SetUseAuth(bool useAuthValue);
    APIRequest& SetRetryTime(int retries);
    APIRequest& AddSuccessedHandler(SuccessHandler handler);
    APIRequest& AddFailedHandler(FailureHandler handler);
    APIRequest& AddSuccessedHandlerObject(ObjectHandler handler);

    void ExecSuccessHandler(const JsonValue& data);
    void ExecFailedHandler(long code, const std::string& content);
    void ExecSuccessHandlerObject(const std::any& object);

    // Starts an attempt with this timeout in seconds.
    void Send(double timeout);
    // Stops the running attempt and drops `handler`: nothing is reported afterwards.
    void Clear();
    // The last finished attempt failed at the HTTP level.
    bool IsFailured() const;

    // The text that is signed before the secret is appended: the parameters
    // (without "signature") as name=value pairs ordered by name, joined by "&".
    std::string SortedPairs() const;
    // The 40-digit signature of the current parameters with the given token and secret.
    std::string Signature(const std::string& token, const std::string& authKey) const;
    // The HTTP request of the next attempt: signs the parameters and builds the URL or body.
    engine::HttpRequest BuildParams(double timeout);

    std::string url;
    std::string api;
    std::string method;
    JsonValue headers = JsonValue::object();
    JsonValue forms = JsonValue::object();
    bool useAuth = true;
    int retryRemain = 3;
    Handler handler;
    std::vector<SuccessHandler> successedHandler;
    std::vector<FailureHandler> failedHandler;
    std::vector<ObjectHandler> successedHandlerObject;

    // How many attempts were sent (for diagnostics and tests).
    int AttemptCount() const { return attempts_; }
    const engine::HttpResponse& LastResponse() const { return lastResponse_; }
    // What the failure path reports after the last attempt failed: the
    // transport's error text or "HTTP/1.1 <status> error"; never the body.
    std::string ErrorText() const;

private:
    engine::Task RunAttempts(double timeout);

    engine::TaskHandle task_;
    engine::HttpResponse lastResponse_;
    bool finished_ = false;
    int attempts_ = 0;
};

using APIRequestPtr = std::shared_ptr<APIRequest>;

}  // namespace game
