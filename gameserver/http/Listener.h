#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "gameserver/Clock.h"
#include "gameserver/http/AdminHandlers.h"
#include "gameserver/http/FaultInjection.h"
#include "gameserver/http/Requests.h"

namespace httplib {
class Server;
}

namespace gameserver {

struct ListenerOptions {
    std::string host = "127.0.0.1";
    int port = 0;          // 0 = any free port
    std::string certFile;  // both set = HTTPS
    std::string keyFile;
    int threads = 0;  // worker threads; 0 = the library's default
    std::size_t maxBodyBytes = 256 * 1024;
};

// Where the listener hands each request on.
struct ListenerTargets {
    std::function<ApiAnswer(const ApiRequest&)> api;          // "/api/<path>"
    std::function<ApiAnswer(const GeneralRequest&)> general;  // "/general/<path>"
    AdminHandlers::AdminContext admin;                        // "/admin/<action>", loopback peers only
    FaultInjector& faults;                                    // applied to "/api/" answers
    const ServerClock& clock;                                 // time of the envelopes it makes itself
};

// The HTTP(S) listener: the only part of the server that knows the HTTP
// library. It serves on its own threads between Start and Stop, applies the
// injected faults to API answers, serves the static pages and turns every
// refusal of its own (unknown path, body too large, unreadable request, a
// fault escaping a handler) into an envelope.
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
    bool IsHttps() const { return https_; }
    int Port() const { return port_; }

private:
    void Configure();

    ListenerOptions options_;
    ListenerTargets targets_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = -1;
    bool https_ = false;
};

}  // namespace gameserver
