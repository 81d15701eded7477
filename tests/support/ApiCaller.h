#pragma once

#include <httplib.h>

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace testsupport {

using Params = std::map<std::string, std::string>;

// A client of one server's /api/ that signs its requests the way the game
// does: GET for the paths the game reads with GET, else a POST of a JSON body.
class ApiCaller {
public:
    ApiCaller(int port, std::string authKey, std::string udid = "device-0001");

    // What every request carries besides its own parameters, unsigned.
    Params CommonParams(std::int64_t timestamp) const;
    // The parameters with the common ones (udid, bundle id, version, the
    // timestamp) and their signature.
    Params Signed(Params params, const std::string& token, std::int64_t timestamp) const;

    // Sends parameters signed already.
    httplib::Result SendSigned(const std::string& path, const Params& params, const std::string& token);
    // A GET of parameters signed already, whatever the path.
    httplib::Result SendGet(const std::string& path, const Params& params, const std::string& token);
    // Signs and sends.
    httplib::Result Send(const std::string& path, Params params, const std::string& token,
                         std::int64_t timestamp);
    // Signs, sends and reads the envelope; a test failure and an empty object
    // when no answer came or it is not HTTP 200 with JSON.
    nlohmann::json Call(const std::string& path, Params params, const std::string& token,
                        std::int64_t timestamp);

    void SetUdid(std::string udid) { udid_ = std::move(udid); }
    httplib::Client& Http() { return *client_; }

    // Like the game, it leaves printable ASCII as it is; other bytes and the
    // query's own delimiters go as %XX.
    static std::string QueryEncode(const std::string& text);

private:
    std::string authKey_;
    std::string udid_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace testsupport
