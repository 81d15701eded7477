#pragma once

#include <string>

namespace testsupport {

// A loopback port that nothing listens on while this object lives: the socket
// is bound, so no other process gets the port, but never listens, so every
// connection to it is refused at once. For tests of unreachable servers,
// instead of a fixed port that something on the machine might answer.
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(const std::string& path = "/") const;

private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace testsupport
