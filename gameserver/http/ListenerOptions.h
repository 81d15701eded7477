#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace gameserver {

// How long a peer may take and how much it may send, per connection, and how
// many connections may be open at once.
struct ConnectionLimits {
    // From the connection's start (or, on a kept-alive connection, from the
    // first byte of the next request) until the request head is complete;
    // the TLS handshake counts towards it.
    std::chrono::milliseconds headTimeout{5000};
    std::chrono::milliseconds bodyTimeout{15000};   // from the end of the head to the end of the body
    std::chrono::milliseconds idleTimeout{15000};   // a kept-alive connection waiting for its next request
    std::chrono::milliseconds writeTimeout{15000};  // until the answer is written
    // After a refusal that leaves part of the request unread, how long the
    // rest is read and thrown away, so that the peer reads the answer
    // instead of a reset.
    std::chrono::milliseconds lingerTimeout{2000};
    std::size_t maxHeadBytes = 16 * 1024;
    // Open connections at once; 0 = from the open-file limit. At the limit
    // the connection that has waited longest for its request (idle or
    // half-sent) is closed to make room for a new one.
    std::size_t maxConnections = 0;
};

struct ListenerOptions {
    std::string host = "127.0.0.1";
    int port = 0;          // 0 = any free port
    std::string certFile;  // both set = HTTPS
    std::string keyFile;
    int ioThreads = 0;  // threads that read and write the sockets; 0 = from the core count
    int threads = 0;    // worker threads that run the handlers; 0 = from the core count
    std::size_t maxBodyBytes = 256 * 1024;
    // Form bodies (application/x-www-form-urlencoded) have a lower limit of
    // their own: the general back end's forms are small.
    std::size_t maxFormBodyBytes = 8192;
    ConnectionLimits limits;

    // These options with every 0 replaced by its default for a machine of
    // `cores` cores whose process may open `openFiles` files.
    ListenerOptions WithDefaults(unsigned cores, std::uint64_t openFiles) const;
};

}  // namespace gameserver
