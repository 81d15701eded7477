/*
 * Plays the game's side of the server API for tests. Call goes through Send, which signs the
 * parameters and hands them to SendSigned, and that picks GET or POST by path. The steps are open
 * separately, so a test can alter parameters after signing, or send them by GET whatever the path.
 * The token takes part in the signature and also travels as a header.
 */
#include "support/ApiCaller.h"

#include <gtest/gtest.h>

#include "gameserver/http/Signature.h"

namespace testsupport {

ApiCaller::ApiCaller(int port, std::string authKey, std::string udid)
    : authKey_(std::move(authKey)),
      udid_(std::move(udid)),
      client_(std::make_unique<httplib::Client>("127.0.0.1", port)) {
    // Ten seconds without data end a read, so a silent server cannot hang the test run.
    client_->set_read_timeout(10, 0);
}

Params ApiCaller::CommonParams(std::int64_t timestamp) const {
    return {{"udid", udid_},
            {"bundle_id", "com.reelhouse.game"},
            {"version", "22"},
            {"timestamp", std::to_string(timestamp)}};
}

Params ApiCaller::Signed(Params params, const std::string& token, std::int64_t timestamp) const {
    auto common = CommonParams(timestamp);
    // insert keeps entries that are already there, so a test can pass its own "udid" or
    // "timestamp" and have it signed in place of the common one.
    params.insert(common.begin(), common.end());
    // The right side is evaluated first, so the signature is computed before its own entry exists
    // in the map.
    params["signature"] = gameserver::Signature::Compute(params, token, authKey_);
    return params;
}

httplib::Result ApiCaller::SendSigned(const std::string& path, const Params& params,
                                      const std::string& token) {
    if (path == "upgrade/check" || path == "configs" || path == "message/list")
        return SendGet(path, params, token);
    httplib::Headers headers;
    if (!token.empty())
        headers.emplace("authorization", token);
    // Every value becomes a JSON string, numbers too: "version" goes out as "22", not 22.
    nlohmann::json body = params;
    return client_->Post(("/api/" + path).c_str(), headers, body.dump(), "application/json");
}

httplib::Result ApiCaller::SendGet(const std::string& path, const Params& params, const std::string& token) {
    httplib::Headers headers;
    if (!token.empty())
        headers.emplace("authorization", token);
    std::string query;
    for (const auto& [name, value] : params) {
        if (name != "signature")
            query += (query.empty() ? "" : "&") + QueryEncode(name) + "=" + QueryEncode(value);
    }
    // The signature goes last and unencoded. at() throws when the parameters were never signed.
    query += "&signature=" + params.at("signature");
    return client_->Get(("/api/" + path + "?" + query).c_str(), headers);
}

httplib::Result ApiCaller::Send(const std::string& path, Params params, const std::string& token,
                                std::int64_t timestamp) {
    return SendSigned(path, Signed(std::move(params), token, timestamp), token);
}

nlohmann::json ApiCaller::Call(const std::string& path, Params params, const std::string& token,
                               std::int64_t timestamp) {
    auto result = Send(path, std::move(params), token, timestamp);
    if (!result) {
        ADD_FAILURE() << "no answer for " << path;
        return nlohmann::json::object();
    }
    // A status other than 200 fails the test, but the body is still read and returned. The false
    // given to parse turns bad JSON into a discarded value instead of an exception.
    EXPECT_EQ(result->status, 200) << path;
    auto envelope = nlohmann::json::parse(result->body, nullptr, false);
    EXPECT_FALSE(envelope.is_discarded()) << result->body;
    return envelope.is_discarded() ? nlohmann::json::object() : envelope;
}

std::string ApiCaller::QueryEncode(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // Without the cast a byte above 0x7F could be negative and index outside digits. A space
        // gives "%20".
        auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7F && c != '%' && c != '&' && c != '=' && c != '#') {
            out.push_back(c);
        } else {
            out += {'%', digits[byte >> 4], digits[byte & 0x0F]};
        }
    }
    return out;
}

}  // namespace testsupport
