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
#include "support/ApiCaller.h"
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

    // Signs as the game does, for the device `udid_` names at the time of the call.
    testsupport::ApiCaller Caller() const {
        return testsupport::ApiCaller(server_->Port(), server_->AuthKey(), udid_);
    }

    std::map<std::string, std::string> CommonParams(std::int64_t timestamp) const {
        return Caller().CommonParams(timestamp);
    }

    // Signs and sends; GET for the paths the game reads with GET.
    httplib::Result Send(const std::string& path, std::map<std::string, std::string> params,
                         const std::string& token = {},
                         std::optional<std::int64_t> timestamp = std::nullopt) {
        return SendSigned(path, Signed(std::move(params), token, timestamp), token);
    }

    httplib::Result SendSigned(const std::string& path, const std::map<std::string, std::string>& params,
                               const std::string& token) {
        return Caller().SendSigned(path, params, token);
    }

    // A GET of signed parameters, whatever the path.
    httplib::Result SendGet(const std::string& path, const std::map<std::string, std::string>& params,
                            const std::string& token) {
        return Caller().SendGet(path, params, token);
    }

    // Signs the parameters (with the common ones) as the game does.
    std::map<std::string, std::string> Signed(std::map<std::string, std::string> params,
                                              const std::string& token = {},
                                              std::optional<std::int64_t> timestamp = std::nullopt) {
        return Caller().Signed(std::move(params), token, timestamp.value_or(now_.load()));
    }

    // Sends and reads the envelope; fails the test on a transport fault.
    json Call(const std::string& path, std::map<std::string, std::string> params = {},
              const std::string& token = {}, std::optional<std::int64_t> timestamp = std::nullopt) {
        return Caller().Call(path, std::move(params), token, timestamp.value_or(now_.load()));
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
