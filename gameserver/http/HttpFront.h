#pragma once

#include <cstddef>
#include <memory>

#include "gameserver/http/ListenerOptions.h"
#include "gameserver/http/WireMessages.h"

namespace gameserver {

// The HTTP(S) server under the listener: a few I/O threads read and write
// every socket without blocking, and a pool of worker threads runs the
// handlers, which may wait on storage. It keeps each connection to its
// timers and limits (ConnectionTable at the open-connection limit) and turns
// what it refuses by itself into the handlers' refusal answers.
class HttpFront {
public:
    HttpFront(ListenerOptions options, WireHandlers handlers);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Raises the open-file limit, binds and starts serving; gives the bound
    // port. Throws std::runtime_error when it cannot bind or the certificate
    // cannot be used.
    int Start();
    // Closes every connection and waits for the handlers still running.
    void Stop();

    bool IsRunning() const { return impl_ != nullptr; }
    bool IsHttps() const { return https_; }
    int Port() const { return port_; }
    std::size_t OpenConnections() const;
    // The options in force while running, defaults filled in.
    const ListenerOptions& Options() const { return options_; }

private:
    class Impl;

    ListenerOptions options_;
    WireHandlers handlers_;
    std::unique_ptr<Impl> impl_;
    bool https_ = false;
    int port_ = -1;
};

}  // namespace gameserver
