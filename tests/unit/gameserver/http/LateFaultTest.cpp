// A late fault holds the answer back after the request was handled: the
// change is stored while the client still waits, and a byte-identical retry
// gets the stored answer instead of making the change again.
#include <chrono>
#include <thread>

#include "unit/gameserver/ServerFixture.h"
#include "unit/gameserver/http/RawPeer.h"

namespace gameserver::test {
namespace {

// Longer than any test runs: the held answer never goes out while we look.
constexpr int kHeldForEver = 600000;
// Only a server that never stores the change gets near it; no speed is asserted.
constexpr auto kHangGuard = std::chrono::seconds(30);

class LateFault : public ServerFixture {
protected:
    // The signed guest login as one POST of raw bytes.
    std::string GuestPost(const std::map<std::string, std::string>& params) const {
        std::string body = json(params).dump();
        return "POST /api/user/guest HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
               "Content-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    bool AccountExists(std::int64_t userId) { return Admin("player", {{"user_id", userId}})["code"] == 0; }

    // Asks until the account is stored (the request is handled on a worker of its own).
    bool AccountAppears(std::int64_t userId) {
        auto giveUp = std::chrono::steady_clock::now() + kHangGuard;
        while (std::chrono::steady_clock::now() < giveUp) {
            if (AccountExists(userId))
                return true;
            std::this_thread::yield();
        }
        return false;
    }
};

TEST_F(LateFault, StoresTheChangeWhileItsAnswerIsHeldBack) {
    auto params = Signed({{"language", "en_US"}});
    server_->Faults().Set({"user/guest", FaultKind::Late, 1.0, kHeldForEver});
    RawPeer waiting(server_->Port());
    waiting.Send(GuestPost(params));
    EXPECT_TRUE(AccountAppears(1));

    server_->Faults().Clear();
    auto retry = SendSigned("user/guest", params, "");
    ASSERT_TRUE(retry);
    auto envelope = json::parse(retry->body);
    EXPECT_EQ(envelope["code"], 0);
    EXPECT_EQ(envelope["data"]["user_id"], 1) << "the retry is answered from the stored answer";
    EXPECT_FALSE(AccountExists(2)) << "the retry made a second account";
    // The server stops with the held answer still waiting.
}

TEST_F(LateFault, AShortHoldStillAnswers) {
    server_->Faults().Set({"upgrade/check", FaultKind::Late, 1.0, 20});
    EXPECT_EQ(Call("upgrade/check")["code"], 0);
}

TEST_F(LateFault, ReadsFromTextAndFromTheAdminEndpoint) {
    std::string error;
    auto rule = FaultInjector::Parse("slots/reward:late:0.5:800", error);
    ASSERT_TRUE(rule) << error;
    EXPECT_EQ(rule->kind, FaultKind::Late);
    EXPECT_EQ(rule->delayMs, 800);

    auto set = Admin("fault", {{"path", "slots/reward"}, {"kind", "late"}, {"rate", 1.0}, {"delay_ms", 800}});
    ASSERT_EQ(set["code"], 0) << set.dump();
    ASSERT_EQ(set["data"]["faults"].size(), 1u);
    EXPECT_EQ(set["data"]["faults"][0]["kind"], "late");
    EXPECT_EQ(server_->Faults().Rules().at(0).kind, FaultKind::Late);
}

}  // namespace
}  // namespace gameserver::test
