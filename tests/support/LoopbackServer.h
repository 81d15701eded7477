#pragma once

#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

namespace testsupport {

// An HTTP server of the test's own on a free loopback port, serving on its own
// thread: add routes to Routes(), then Start(). Stopped when it goes.
class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Routes() { return server_; }

    // Binds a free port and serves. Returns once the server runs, because a
    // stop that comes earlier would not reach it. Throws when it cannot bind.
    void Start();
    void Stop();

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(const std::string& path) const;

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> finished_{false};
    int port_ = 0;
};

}  // namespace testsupport
