#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";  // GET, POST, PUT, DELETE (case-insensitive)
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};
    double timeoutSeconds = 10;  // <= 0: no limit
};

struct HttpResponse {
    long status = 0;  // HTTP status; 0 when no answer arrived
    std::string body;
    std::string error;  // empty on a completed exchange; "aborted" after Abort
    std::vector<std::pair<std::string, std::string>> headers;

    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

using HttpRequestId = std::uint64_t;

// Non-blocking HTTP on libcurl's multi interface. Transfers move only inside
// Poll(), which the main loop calls each frame, so every completion callback runs
// on the main thread. TLS certificates are verified. Callbacks may call Send and
// Abort; destroying the Http drops the callbacks of unfinished requests.
class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    Http();
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // The process-wide instance the game uses.
    static Http& Shared();

    // Starts a transfer. The callback runs exactly once, from a later Poll().
    HttpRequestId Send(HttpRequest request, Callback onDone);
    // Stops a transfer; its callback runs on the next Poll() with status 0 and error "aborted".
    void Abort(HttpRequestId id);
    // Drives transfers and delivers completions. waitMs > 0 waits up to that long for
    // network activity first (used by loops that have nothing else to do).
    void Poll(int waitMs = 0);
    // Requests whose callback has not run yet (running, or finished and waiting for Poll).
    std::size_t ActiveCount() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
