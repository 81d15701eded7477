#pragma once

// A reference server on a loopback port with an injected clock, and a client
// that signs requests the way the game does.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "gameserver/GameServer.h"
#include "gameserver/http/Signature.h"
#include "support/InProcessServer.h"
#include "support/TempDir.h"

namespace gameserver::test {

using nlohmann::json;

inline constexpr std::int64_t kStartTime =
    testsupport::kServerStartTime;  // a fixed server time for every test

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = testsupport::StartInProcessServer(
            dataDir_, 7, [this] { return now_.load(); },
            [this](ServerOptions& options) { Customize(options); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
        client_->set_read_timeout(10, 0);
    }

    void TearDown() override {
        client_.reset();
        server_.reset();
    }

    virtual void Customize(ServerOptions&) {}

    std::map<std::string, std::string> CommonParams(std::int64_t timestamp) const {
        return {{"udid", udid_},
                {"bundle_id", "com.reelhouse.game"},
                {"version", "22"},
                {"timestamp", std::to_string(timestamp)}};
    }

    // Signs and sends; GET for the paths the game reads with GET.
    httplib::Result Send(const std::string& path, std::map<std::string, std::string> params,
                         const std::string& token = {},
                         std::optional<std::int64_t> timestamp = std::nullopt) {
        return SendSigned(path, Signed(std::move(params), token, timestamp), token);
    }

    httplib::Result SendSigned(const std::string& path, const std::map<std::string, std::string>& params,
                               const std::string& token) {
        if (path == "upgrade/check" || path == "configs" || path == "message/list")
            return SendGet(path, params, token);
        httplib::Headers headers;
        if (!token.empty())
            headers.emplace("authorization", token);
        json body = params;
        return client_->Post(("/api/" + path).c_str(), headers, body.dump(), "application/json");
    }

    // A GET of signed parameters. Like the game, it leaves printable ASCII as
    // it is; other bytes and the query's own delimiters go as %XX.
    httplib::Result SendGet(const std::string& path, const std::map<std::string, std::string>& params,
                            const std::string& token) {
        httplib::Headers headers;
        if (!token.empty())
            headers.emplace("authorization", token);
        std::string query;
        for (const auto& [name, value] : params) {
            if (name != "signature")
                query += (query.empty() ? "" : "&") + QueryEncode(name) + "=" + QueryEncode(value);
        }
        query += "&signature=" + params.at("signature");
        return client_->Get(("/api/" + path + "?" + query).c_str(), headers);
    }

    static std::string QueryEncode(const std::string& text) {
        static const char digits[] = "0123456789ABCDEF";
        std::string out;
        for (char c : text) {
            auto byte = static_cast<unsigned char>(c);
            if (byte > 0x20 && byte < 0x7F && c != '%' && c != '&' && c != '=' && c != '#') {
                out.push_back(c);
            } else {
                out += {'%', digits[byte >> 4], digits[byte & 0x0F]};
            }
        }
        return out;
    }

    // Signs the parameters (with the common ones) as the game does.
    std::map<std::string, std::string> Signed(std::map<std::string, std::string> params,
                                              const std::string& token = {},
                                              std::optional<std::int64_t> timestamp = std::nullopt) {
        auto common = CommonParams(timestamp.value_or(now_.load()));
        params.insert(common.begin(), common.end());
        params["signature"] = Signature::Compute(params, token, server_->AuthKey());
        return params;
    }

    // Sends and reads the envelope; fails the test on a transport fault.
    json Call(const std::string& path, std::map<std::string, std::string> params = {},
              const std::string& token = {}, std::optional<std::int64_t> timestamp = std::nullopt) {
        auto result = Send(path, std::move(params), token, timestamp);
        if (!result) {
            ADD_FAILURE() << "no answer for " << path;
            return json::object();
        }
        EXPECT_EQ(result->status, 200) << path;
        auto envelope = json::parse(result->body, nullptr, false);
        EXPECT_FALSE(envelope.is_discarded()) << result->body;
        return envelope;
    }

    json Admin(const std::string& action, const json& input) {
        return testsupport::PostAdmin(*server_, action, input);
    }

    json PlayerState(std::int64_t userId) { return Admin("player", {{"user_id", userId}})["data"]["state"]; }

    // A fresh guest: the login record. A second later than the last request,
    // so it is never a byte-identical repeat of an earlier guest login.
    json Guest(std::map<std::string, std::string> params = {}) {
        Advance(1);
        params.emplace("timezone", "Asia/Jakarta");
        params.emplace("language", "en_US");
        params.emplace("device_info", R"({"name":"Pixel","os":"Android 14"})");
        auto envelope = Call("user/guest", params);
        EXPECT_EQ(envelope.value("code", -1), 0) << envelope.dump();
        return envelope["data"];
    }

    void Advance(std::int64_t seconds) { now_ += seconds; }
    std::int64_t Now() const { return now_.load(); }

    std::atomic<std::int64_t> now_{kStartTime};
    std::string udid_ = "device-0001";
    testsupport::TempDir dataFolder_;  // the test's own, removed after it
    std::filesystem::path dataDir_ = dataFolder_.Path();
    std::unique_ptr<GameServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace gameserver::test
