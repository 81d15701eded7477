/*
 * Checks the canned HTTP server that other tests can talk to, using real requests over the
 * loopback address. Answers and failures are registered by path, the helpers send a request and
 * parse the reply, and the server's record of requests is then read back. Paths are registered
 * without the "/api/" prefix that the helpers add.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "support/CannedServer.h"

namespace {

using nlohmann::json;

// The answer to one request, read as JSON.
json Get(const testsupport::CannedServer& server, const std::string& pathAndQuery) {
    httplib::Client client("127.0.0.1", server.Port());
    auto result = client.Get("/api/" + pathAndQuery);
    // A failed request gives null JSON and an unparsable body a discarded value, since exceptions
    // are turned off for the parse.
    return result ? json::parse(result->body, nullptr, false) : json();
}

json Post(const testsupport::CannedServer& server, const std::string& path, const json& body) {
    httplib::Client client("127.0.0.1", server.Port());
    auto result = client.Post("/api/" + path, body.dump(), "application/json");
    return result ? json::parse(result->body, nullptr, false) : json();
}

TEST(CannedServer, AnswersAPathWithItsPayloadInTheEnvelope) {
    testsupport::CannedServer server;
    server.SetTime(1234);
    server.Answer("slots/new_life", {{"new_life_ad", 3}});
    json answer = Post(server, "slots/new_life", {{"slots_id", 5}});
    // The registered payload sits under "data", while code and time are added around it by the
    // server.
    EXPECT_EQ(answer["code"], 0);
    EXPECT_EQ(answer["data"]["new_life_ad"], 3);
    EXPECT_EQ(answer["time"], 1234);
}

TEST(CannedServer, AnswersAFailureCodeOrUnknownPath) {
    testsupport::CannedServer server;
    server.Fail("item/iphone", 1003);
    EXPECT_EQ(Post(server, "item/iphone", json::object())["code"], 1003);
    // A path that was not registered still gets a JSON reply, with code 1004 in place of a
    // payload.
    EXPECT_EQ(Get(server, "ticker/info")["code"], 1004);
}

TEST(CannedServer, KeepsEveryRequestWithItsParameters) {
    testsupport::CannedServer server;
    Post(server, "slots/new_life", {{"network_name", "net"}});
    Get(server, "configs?signature=abc");
    Post(server, "slots/new_life", {{"network_name", "other"}});
    // Requests are filtered by path and keep their order, so the configs call in between does not
    // appear here.
    auto posts = server.Requests("slots/new_life");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].params["network_name"], "net");
    EXPECT_EQ(posts[1].params["network_name"], "other");
    ASSERT_EQ(server.Count("configs"), 1);
    // The query string is split off the path and read into params, the same place where the fields
    // of a posted body end up.
    EXPECT_EQ(server.Requests("configs")[0].params["signature"], "abc");
    EXPECT_EQ(server.Count("message/list"), 0);
}

}  // namespace
