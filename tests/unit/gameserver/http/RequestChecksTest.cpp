/*
 * Checks what a server turns down before a request can do anything, and the code each refusal
 * carries. Requests are built with a valid signature and spoiled in one way, or posted by hand
 * where the helpers could not produce them. Tests of bad input also look at the player afterwards,
 * to show that nothing was stored. Refusals arrive as an envelope under HTTP status 200, so the
 * envelope's code is what counts.
 */
#include <functional>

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
    // Changed after signing, so the signature no longer fits the parameters and the answer is
    // 1002.
    params["version"] = "99";
    auto result = SendSigned("upgrade/check", params, "");
    ASSERT_TRUE(result);
    EXPECT_EQ(json::parse(result->body)["code"], 1002);
}

TEST_F(RequestChecks, TokenRequestSignedWithoutTokenPrefixIsRefused) {
    std::string token = Guest()["authorization"];
    auto params = CommonParams(Now());
    // Leaves the token out of the signature although the request is sent with it.
    params["signature"] = Signature::Compute(params, "", server_->AuthKey());
    auto result = SendSigned("configs", params, token);
    ASSERT_TRUE(result);
    EXPECT_EQ(json::parse(result->body)["code"], 1002);
    // The same token passes when the request is signed with it, so the refusal above was due to
    // the signature and not the token.
    EXPECT_EQ(Call("configs", {}, token)["code"], 0);
}

// The offset is added to the current time to make the request's timestamp, so a negative one means
// a device clock that is behind.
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

// The edge belongs to the window: 26 hours, or 93600 seconds, is accepted, and 93601 is refused
// with 1005. It is wide enough for a device that sends its local time from 14 hours ahead or 12
// behind.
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
    // Removed before signing, so the signature is right and the missing parameter is the only
    // thing wrong.
    params.erase("udid");
    params["signature"] = Signature::Compute(params, "", server_->AuthKey());
    auto result = SendSigned("user/guest", params, "");
    ASSERT_TRUE(result);
    EXPECT_EQ(json::parse(result->body)["code"], 1003);
}

// Posted directly, since the signing helpers work on a map of strings and could not produce these
// bodies.
TEST_F(RequestChecks, NonStringParameterAndBrokenBodyAreRefused) {
    for (const std::string body : {R"({"udid":1})", "{not json", "[]", ""}) {
        auto result = client_->Post("/api/user/guest", body, "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(json::parse(result->body)["code"], 1003) << body;
    }
}

TEST_F(RequestChecks, HugeBodyGetsAnEnvelope) {
    // Built from the server's own setting, so the body stays over the limit if that is changed.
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
    // The whole state is compared at the end, so a partial change by one of the bad calls would
    // show.
    auto before = PlayerState(userId);
    // The texts fail in different ways: an array cut short, an object where a list is expected, a
    // word as the id, and 100000 open brackets that would strain a parser which goes one call
    // deeper for each.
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
    // The first good login still gets id 1, so the refused one did not use up a number.
    EXPECT_EQ(Guest()["user_id"], 1);
}

// A JSON body written by hand, so that it can carry bytes a JSON library would refuse to write.
std::string RawJsonBody(const std::map<std::string, std::string>& params) {
    // Values are pasted in without escaping, so raw bytes pass through and a backslash starts a
    // JSON escape. The map must not be empty, as the opening brace is written along with the first
    // name.
    std::string body;
    for (const auto& [name, value] : params)
        body += (body.empty() ? "{\"" : ",\"") + name + "\":\"" + value + "\"";
    return body + "}";
}

struct NotUtf8Case {
    const char* name;
    std::map<std::string, std::string> params;  // signed as they are
    bool post;                                  // POST a JSON body, else GET a query
};

TEST_F(RequestChecks, TextThatIsNotUtf8IsRefusedAndChangesNothing) {
    const std::map<std::string, std::string> login = {{"language", "en"}, {"device_info", "{}"}};
    // Works on a copy of the login, so one case's bad value does not reach the next. A name
    // already there is replaced and a new one is added.
    auto with = [&login](std::string name, std::string value) {
        auto params = login;
        params[name] = value;
        return params;
    };
    // A hex escape in a C++ text takes in all the hex digits that follow it, so the letter after
    // one must not be from a to f. In "time\xFFzone" the z ends it.
    const NotUtf8Case cases[] = {
        {"pound sign in Latin-1", with("timezone", "\xA3"), false},
        {"byte that starts nothing", with("timezone", "UTC\xFF"), false},
        {"continuation without a start", with("udid", "device-\x80"), false},
        {"overlong slash", with("timezone", "Asia\xC0\xAFJakarta"), false},
        {"surrogate half", with("timezone", "\xED\xA0\x80"), false},
        {"sequence cut short", with("language", "en\xE2\x82"), false},
        {"name of a parameter", with("time\xFFzone", "UTC"), false},
        {"byte in a JSON body", with("timezone", "\xA3"), true},
        {"escaped surrogate half in a JSON body", with("timezone", "\\udc00"), true},
    };
    for (const NotUtf8Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each request a timestamp of its own. The first case and the one with the byte in a
        // JSON body have equal parameters and would otherwise carry the same signature too.
        Advance(1);
        // The bad bytes are signed as they are, so the signature fits and the refusal has to come
        // from the text check.
        auto params = Signed(c.params);
        auto result = c.post ? client_->Post("/api/user/guest", RawJsonBody(params), "application/json")
                             : SendGet("user/guest", params, "");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        auto envelope = json::parse(result->body, nullptr, false);
        // A reply without a code counts as -1, which fails the check with the start of the body
        // shown.
        EXPECT_EQ(envelope.value("code", -1), 1003) << result->body.substr(0, 200);
    }
    EXPECT_EQ(Admin("player", {{"user_id", 1}})["code"], 1109) << "no account was made";
    EXPECT_EQ(Guest()["user_id"], 1);
}

TEST_F(RequestChecks, TheRefusalNamesTheParameterThatIsNotUtf8) {
    auto result = SendGet("user/guest", Signed({{"timezone", "\xA3"}}), "");
    ASSERT_TRUE(result);
    auto envelope = json::parse(result->body);
    EXPECT_EQ(envelope["code"], 1003);
    EXPECT_EQ(envelope["message"], "parameter is not valid UTF-8: timezone");
}

TEST_F(RequestChecks, AdminQueryThatIsNotUtf8ChangesNothing) {
    std::int64_t userId = Guest()["user_id"];
    // The bad byte is percent-encoded as %A3, so the address itself is plain ASCII and the byte
    // appears only once the query is decoded.
    std::string query =
        "/admin/credentials?user_id=" + std::to_string(userId) + "&email=a%A3@b.c&password=secret1";
    auto result = client_->Get(query.c_str());
    ASSERT_TRUE(result);
    EXPECT_EQ(json::parse(result->body)["code"], 1003) << result->body;
    // The email is still empty, so the refusal came before the credentials were stored.
    EXPECT_EQ(Admin("player", {{"user_id", userId}})["data"]["email"], "");
}

TEST_F(RequestChecks, MaintenanceAnswersCodeOneEverywhere) {
    server_->SetMaintenance(true);
    EXPECT_EQ(Call("upgrade/check")["code"], 1);
    EXPECT_EQ(Call("user/guest")["code"], 1);
    // An unknown path gives 1 here and not 1004, so maintenance is looked at before the path.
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

// Calls the address check directly, so no server is needed and addresses can be tried that a local
// test could never connect from.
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
