#pragma once

#include <chrono>
#include <functional>
#include <string>

// What the HTTP front hands to the listener and what it sends back, in terms
// that do not depend on the HTTP library behind it.
namespace gameserver {

// One request as it came off the wire.
struct WireRequest {
    std::string method;  // "GET", "POST", ... as sent
    std::string target;  // raw request target with the query, undecoded
    std::string authorization;  // header value; empty when absent
    std::string contentType;    // header value; empty when absent
    std::string body;
    std::string peerAddress;  // e.g. "127.0.0.1", "::1"
};

// One answer to send. An answer may instead ask for a pause first: the front
// waits `delay` on a timer (no thread waits) and then runs `afterDelay` on a
// worker for the answer it sends.
struct WireAnswer {
    WireAnswer() = default;
    WireAnswer(int statusCode, std::string type, std::string text)
        : status(statusCode), contentType(std::move(type)), body(std::move(text)) {}

    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    // The head goes out, then the connection closes before the body.
    bool dropBeforeBody = false;
    std::chrono::milliseconds delay{0};
    std::function<WireAnswer()> afterDelay;

    static WireAnswer Json(std::string text) { return WireAnswer(200, "application/json", std::move(text)); }
    static WireAnswer After(std::chrono::milliseconds delay, std::function<WireAnswer()> then) {
        WireAnswer answer;
        answer.delay = delay;
        answer.afterDelay = std::move(then);
        return answer;
    }
};

// The front's own refusals, answered without reaching the handler.
enum class WireRefusal {
    Malformed,     // a request that cannot be read
    BodyTooLarge,  // a body over the limit
    HandlerFault,  // the handler threw
};

// Where the front takes each request and each refusal.
struct WireHandlers {
    // Runs on a worker thread; may block (storage).
    std::function<WireAnswer(const WireRequest&)> answer;
    // Runs on an I/O thread; must not block.
    std::function<WireAnswer(WireRefusal)> refuse;
};

}  // namespace gameserver
