#include "support/LoopbackServer.h"

#include <stdexcept>

namespace testsupport {

LoopbackServer::~LoopbackServer() {
    Stop();
}

void LoopbackServer::Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("cannot bind a loopback port");
    }
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        finished_ = true;
    });
    // The listener sets the running flag a moment after its thread starts;
    // nothing here measures time, it only lets that thread get there.
    while (!server_.is_running() && !finished_) {
        std::this_thread::yield();
    }
}

void LoopbackServer::Stop() {
    if (thread_.joinable()) {
        server_.stop();
        thread_.join();
    }
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace testsupport
