#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/LoopbackServer.h"

namespace testsupport {

// A stand-in game server on loopback that gives canned answers: each API path
// ("user/guest", "configs", "slots/new_life", ...) answers the payload the test
// set for it in the envelope the client reads ({"code": 0, "data": ..., "time": ...}),
// or the failure code set for it; a path with neither answers the server's
// "unknown path" failure (1004). It keeps every request it got, parameters
// included, for the test to look at. Serves on its own thread from construction.
class CannedServer {
public:
    struct Request {
        std::string path;
        nlohmann::json params;  // the JSON body of a post, the query of a get
    };

    CannedServer();

    // Answers of a path from now on.
    void Answer(const std::string& path, nlohmann::json data);
    void Fail(const std::string& path, int code);
    // The server time the envelopes carry.
    void SetTime(std::int64_t time);

    std::vector<Request> Requests(const std::string& path) const;
    int Count(const std::string& path) const;
    // The address the client is configured with ("http://127.0.0.1:<port>/api/").
    std::string ApiUrl() const { return server_.Url("/api/"); }
    int Port() const { return server_.Port(); }

private:
    struct Canned {
        bool ok = true;
        nlohmann::json data;
        int code = 0;
    };
    std::string Envelope(const std::string& path);
    void Record(const std::string& path, nlohmann::json params);

    mutable std::mutex mutex_;
    std::map<std::string, Canned> answers_;
    std::vector<Request> requests_;
    std::int64_t time_ = 0;
    LoopbackServer server_;
};

}  // namespace testsupport
