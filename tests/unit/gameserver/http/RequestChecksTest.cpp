#include "gameserver/http/AdminHandlers.h"
#include "support/CaseNames.h"
#include "unit/gameserver/ServerFixture.h"

namespace gameserver::test {
namespace {

using RequestChecks = ServerFixture;

TEST_F(RequestChecks, GoodSignatureIsAnswered) {
    auto envelope = Call("upgrade/check");
    EXPECT_EQ(envelope["code"], 0);
    EXPECT_EQ(envelope["data"]["upgrade"], 0);
    EXPECT_EQ(envelope["time"], Now());
}

TEST_F(RequestChecks, TamperedParameterIsRefused) {
    auto params = CommonParams(Now());
    params["signature"] = Signature::Compute(params, "", server_->AuthKey());
    params["version"] = "99";
    auto result = SendSigned("upgrade/check", params, "");
    ASSERT_TRUE(result);
    EXPECT_EQ(json::parse(result->body)["code"], 1002);
}

TEST_F(RequestChecks, TokenRequestSignedWithoutTokenPrefixIsRefused) {
    std::string token = Guest()["authorization"];
    auto params = CommonParams(Now());
    params["signature"] = Signature::Compute(params, "", server_->AuthKey());
    auto result = SendSigned("configs", params, token);
    ASSERT_TRUE(result);
    EXPECT_EQ(json::parse(result->body)["code"], 1002);
    EXPECT_EQ(Call("configs", {}, token)["code"], 0);
}

struct WindowCase {
    const char* name;
    std::int64_t offsetSeconds;
    int code;
};

class TimestampWindow : public ServerFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(TimestampWindow, AcceptsLocalWallTimeOfAnyZone) {
    auto envelope = Call("upgrade/check", {}, "", Now() + GetParam().offsetSeconds);
    EXPECT_EQ(envelope["code"], GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimestampWindow,
                         ::testing::Values(WindowCase{"same_time", 0, 0},
                                           WindowCase{"ahead_14h", 14 * 3600, 0},
                                           WindowCase{"behind_12h", -12 * 3600, 0},
                                           WindowCase{"edge_ahead_26h", 26 * 3600, 0},
                                           WindowCase{"ahead_26h_1s", 26 * 3600 + 1, 1005},
                                           WindowCase{"behind_27h", -27 * 3600, 1005}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(RequestChecks, UnknownPathAndMissingParameter) {
    EXPECT_EQ(Call("no/such/path")["code"], 1004);
    auto params = CommonParams(Now());
    params.erase("udid");
    params["signature"] = Signature::Compute(params, "", server_->AuthKey());
    auto result = SendSigned("user/guest", params, "");
    ASSERT_TRUE(result);
    EXPECT_EQ(json::parse(result->body)["code"], 1003);
}

TEST_F(RequestChecks, NonStringParameterAndBrokenBodyAreRefused) {
    for (const std::string body : {R"({"udid":1})", "{not json", "[]", ""}) {
        auto result = client_->Post("/api/user/guest", body, "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(json::parse(result->body)["code"], 1003) << body;
    }
}

TEST_F(RequestChecks, HugeBodyGetsAnEnvelope) {
    std::string body = "{\"udid\":\"" + std::string(server_->Settings().maxBodyBytes + 10, 'x') + "\"}";
    auto result = client_->Post("/api/user/guest", body, "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(json::parse(result->body)["code"], 1003);
}

TEST_F(RequestChecks, MalformedJsonParameterChangesNothing) {
    auto login = Guest();
    std::string token = login["authorization"];
    std::int64_t userId = login["user_id"];
    auto before = PlayerState(userId);
    for (const std::string& bad : {std::string("[{\"id\":0,"), std::string("{\"id\":0}"),
                                   std::string(R"([{"id":"zero","data":[1]}])"), std::string(100000, '[')}) {
        auto envelope = Call("user/auto_login", {{"slots_info", bad}}, token);
        EXPECT_EQ(envelope["code"], 1003) << bad;
        EXPECT_FALSE(envelope["message"].get<std::string>().empty());
    }
    EXPECT_EQ(Call("user/auto_login", {{"device_info", "{oops"}}, token)["code"], 1003);
    EXPECT_EQ(PlayerState(userId), before);
}

TEST_F(RequestChecks, MalformedGuestLoginCreatesNoAccount) {
    auto envelope = Call("user/guest", {{"device_info", "not json"}});
    EXPECT_EQ(envelope["code"], 1003);
    EXPECT_EQ(Admin("player", {{"user_id", 1}})["code"], 1109);
    EXPECT_EQ(Guest()["user_id"], 1);
}

TEST_F(RequestChecks, MaintenanceAnswersCodeOneEverywhere) {
    server_->SetMaintenance(true);
    EXPECT_EQ(Call("upgrade/check")["code"], 1);
    EXPECT_EQ(Call("user/guest")["code"], 1);
    EXPECT_EQ(Call("no/such/path")["code"], 1);
    server_->SetMaintenance(false);
    EXPECT_EQ(Call("upgrade/check")["code"], 0);
}

struct PeerCase {
    const char* name;
    const char* address;
    bool loopback;
};

class AdminPeer : public ::testing::TestWithParam<PeerCase> {};

TEST_P(AdminPeer, OnlyLoopbackPeersPass) {
    EXPECT_EQ(AdminHandlers::IsLoopbackPeer(GetParam().address), GetParam().loopback) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(Cases, AdminPeer,
                         ::testing::Values(PeerCase{"Ipv4Loopback", "127.0.0.1", true},
                                           PeerCase{"AnywhereInTheIpv4LoopbackRange", "127.10.20.30", true},
                                           PeerCase{"Ipv6Loopback", "::1", true},
                                           PeerCase{"Ipv4LoopbackMappedToIpv6", "::ffff:127.0.0.1", true},
                                           PeerCase{"PrivateIpv4", "10.0.0.5", false},
                                           PeerCase{"HomeIpv4", "192.168.1.2", false},
                                           PeerCase{"PrivateIpv4MappedToIpv6", "::ffff:10.0.0.5", false},
                                           PeerCase{"LoopbackWithASuffix", "127.0.0.1.evil", false},
                                           PeerCase{"FourDigitFirstPart", "1270.0.0.1", false},
                                           PeerCase{"EmptyAddress", "", false},
                                           PeerCase{"Ipv6LinkLocal", "fe80::1", false}),
                         testsupport::NameField{});

}  // namespace
}  // namespace gameserver::test
