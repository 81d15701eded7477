#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gameserver/Clock.h"
#include "gameserver/http/AdminHandlers.h"
#include "gameserver/http/FaultInjection.h"
#include "gameserver/http/ListenerOptions.h"
#include "gameserver/http/Requests.h"
#include "gameserver/http/WireMessages.h"

namespace gameserver {

class HttpFront;

// Where the listener hands each request on.
struct ListenerTargets {
    std::function<ApiAnswer(const ApiRequest&)> api;          // "/api/<path>"
    std::function<ApiAnswer(const GeneralRequest&)> general;  // "/general/<path>"
    AdminHandlers::AdminContext admin;                        // "/admin/<action>", loopback peers only
    FaultInjector& faults;                                    // applied to "/api/" answers
    const ServerClock& clock;                                 // time of the envelopes it makes itself
};

// The HTTP(S) listener. Its front (HttpFront, Connection) is the only part of
// the server that knows the HTTP library; the listener routes what the front
// reads: "/api/" to the pipeline with the injected faults applied, "/general/",
// "/admin/" and the static pages, and turns every refusal of its own (unknown
// path, body too large, unreadable request, a fault escaping a handler) into
// an envelope.
class Listener {
public:
    Listener(ListenerOptions options, ListenerTargets targets);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Binds and starts serving; gives the bound port. Throws std::runtime_error
    // when it cannot bind or the certificate cannot be used.
    int Start();
    void Stop();

    bool IsRunning() const;
    bool IsHttps() const;
    int Port() const;

private:
    // What the front answers for one request (on a worker thread).
    WireAnswer Route(const WireRequest& request) const;
    // The envelope of one of the front's own refusals.
    WireAnswer Refusal(WireRefusal refusal) const;

    ListenerTargets targets_;
    std::unique_ptr<HttpFront> front_;
};

}  // namespace gameserver
