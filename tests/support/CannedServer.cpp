/*
 * Answers API calls from a table that the test fills, and keeps what was asked. Both routes turn
 * their parameters into JSON and pass them to one handler, which records the request and then
 * builds the envelope. The test and the serving thread share the answers, the requests and the
 * time, so each access takes the mutex.
 */
#include "support/CannedServer.h"

namespace testsupport {

CannedServer::CannedServer() {
    // The routes copy this lambda, since it is gone when the constructor returns.
    auto serve = [this](const httplib::Request& req, httplib::Response& res, nlohmann::json params) {
        std::string path = req.matches.size() > 1 ? std::string(req.matches[1]) : std::string();
        // Recorded before the answer is written, so a test that has its answer will find the
        // request.
        Record(path, std::move(params));
        res.set_content(Envelope(path), "application/json");
    };
    server_.Routes().Get(R"(/api/(.+))", [serve](const httplib::Request& req, httplib::Response& res) {
        nlohmann::json params = nlohmann::json::object();
        for (const auto& [key, value] : req.params) {
            params[key] = value;
        }
        serve(req, res, std::move(params));
    });
    server_.Routes().Post(R"(/api/(.+))", [serve](const httplib::Request& req, httplib::Response& res) {
        // A body that is not JSON is kept as a discarded value instead of throwing.
        serve(req, res, nlohmann::json::parse(req.body, nullptr, false));
    });
    // One request per connection, so stopping never waits for an idle keep-alive to time out.
    server_.Routes().set_keep_alive_max_count(1);
    // Started last, so no request can arrive before the routes are set.
    server_.Start();
}

void CannedServer::Answer(const std::string& path, nlohmann::json data) {
    std::lock_guard lock(mutex_);
    // Replaces the whole entry, so the latest Answer or Fail for a path wins.
    answers_[path] = Canned{true, std::move(data), 0};
}

void CannedServer::Fail(const std::string& path, int code) {
    std::lock_guard lock(mutex_);
    answers_[path] = Canned{false, nullptr, code};
}

void CannedServer::SetTime(std::int64_t time) {
    std::lock_guard lock(mutex_);
    time_ = time;
}

std::string CannedServer::Envelope(const std::string& path) {
    std::lock_guard lock(mutex_);
    nlohmann::json envelope = {{"time", time_}};
    auto found = answers_.find(path);
    if (found == answers_.end()) {
        envelope["code"] = 1004;
        envelope["message"] = "unknown path";
    } else if (found->second.ok) {
        envelope["code"] = 0;
        envelope["data"] = found->second.data;
    } else {
        envelope["code"] = found->second.code;
        envelope["message"] = "canned failure";
    }
    return envelope.dump();
}

void CannedServer::Record(const std::string& path, nlohmann::json params) {
    std::lock_guard lock(mutex_);
    requests_.push_back({path, std::move(params)});
}

std::vector<CannedServer::Request> CannedServer::Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<Request> found;
    for (const auto& request : requests_) {
        if (request.path == path) {
            found.push_back(request);
        }
    }
    return found;
}

// Takes no lock here: Requests does, and std::mutex must not be locked twice by one thread.
int CannedServer::Count(const std::string& path) const { return static_cast<int>(Requests(path).size()); }

}  // namespace testsupport
