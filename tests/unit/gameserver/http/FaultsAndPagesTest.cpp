/*
 * Injects faults into a running server and checks what the client receives and what the server has
 * kept. Each fault test sets a rule with rate 1.0, so that it applies to every matching request,
 * and clears it before a step that needs normal answers. Whether a request took effect is read
 * from the accounts: the first guest gets user id 1, and the admin query gives 1109 for an id that
 * does not exist. The remaining tests cover the text form of the rules and the plain pages.
 */
#include "unit/gameserver/ServerFixture.h"

namespace gameserver::test {
namespace {

using FaultsAndPages = ServerFixture;

TEST_F(FaultsAndPages, Http500ComesBeforeTheRequestActs) {
    server_->Faults().Set({"user/guest", FaultKind::Http500, 1.0, 0});
    auto result = Send("user/guest", {});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 500);
    server_->Faults().Clear();
    // No player 1 exists, which shows that the request was stopped before it created the account.
    EXPECT_EQ(Admin("player", {{"user_id", 1}})["code"], 1109);
}

TEST_F(FaultsAndPages, NonJsonAndTruncatedBodies) {
    server_->Faults().Set({"upgrade/check", FaultKind::NonJson, 1.0, 0});
    auto result = Send("upgrade/check", {});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    // With exceptions turned off, parse returns a discarded value for text that is not JSON, so
    // the check needs no try block.
    EXPECT_TRUE(json::parse(result->body, nullptr, false).is_discarded());

    // Without this the NonJson rule would still be set beside the wildcard rule, and the second
    // half could pass because of it.
    server_->Faults().Clear();
    server_->Faults().Set({"*", FaultKind::Truncated, 1.0, 0});
    result = Send("upgrade/check", {});
    ASSERT_TRUE(result);
    EXPECT_TRUE(json::parse(result->body, nullptr, false).is_discarded());
}

// The parameters are signed once and sent twice unchanged, so the retry is the same request. It
// must return user 1, and user 2 must not exist: the dropped request did create the account, and
// the retry created no other.
TEST_F(FaultsAndPages, DroppedAnswerIsReplayedOnRetry) {
    auto params = CommonParams(Now());
    params["signature"] = Signature::Compute(params, "", server_->AuthKey());
    server_->Faults().Set({"user/guest", FaultKind::Drop, 1.0, 0});
    auto lost = SendSigned("user/guest", params, "");
    EXPECT_FALSE(lost && lost->status == 200 && !json::parse(lost->body, nullptr, false).is_discarded());
    server_->Faults().Clear();
    auto retry = SendSigned("user/guest", params, "");
    ASSERT_TRUE(retry);
    auto envelope = json::parse(retry->body);
    EXPECT_EQ(envelope["code"], 0);
    EXPECT_EQ(envelope["data"]["user_id"], 1);
    EXPECT_EQ(Admin("player", {{"user_id", 2}})["code"], 1109);
}

TEST_F(FaultsAndPages, FaultRulesParseFromText) {
    std::string error;
    auto rule = FaultInjector::Parse("configs:delay:0.5:200", error);
    ASSERT_TRUE(rule) << error;
    EXPECT_EQ(rule->path, "configs");
    EXPECT_EQ(rule->kind, FaultKind::Delay);
    EXPECT_DOUBLE_EQ(rule->rate, 0.5);
    EXPECT_EQ(rule->delayMs, 200);
    // In order: an unknown kind, a rate above 1, an empty path, a missing kind and a rate that is
    // not a number.
    for (const char* bad : {"configs:boom:1", "configs:http500:2", ":drop:1", "configs", "configs:drop:x"}) {
        EXPECT_FALSE(FaultInjector::Parse(bad, error)) << bad;
    }
}

TEST_F(FaultsAndPages, StorePageAndLegalPagesAreServed) {
    std::string url = Call("upgrade/check")["data"]["url"];
    ASSERT_EQ(url, server_->BaseUrl() + "/store");
    for (const char* page : {"/store", "/terms", "/privacy"}) {
        auto result = client_->Get(page);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200) << page;
        EXPECT_NE(result->body.find("<html>"), std::string::npos);
    }
    auto unknown = client_->Get("/pictures/../../etc/passwd.png");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(json::parse(unknown->body)["code"], 1004);
}

}  // namespace
}  // namespace gameserver::test
