// Retries under injected faults, the pass-day monitor and the server clock.
#include "ClientServerFixture.h"
#include "game/server/APIRequest.h"
#include "game/server/GameToolJson.h"
#include "game/server/ServerConfigData.h"
#include "gameserver/http/FaultInjection.h"

namespace integration {
namespace {

class Retries : public ClientServerFixture {
protected:
    // A code of -1 means that no failure has been reported. attempts counts every sending, the
    // first one included.
    struct Outcome {
        long code = -1;
        std::string content;
        int attempts = 0;
    };

    // Sends one request outside the login chain and runs the client until its failure handler is
    // called. A success leaves the code at -1, so the wait fails. EXPECT is used because ASSERT
    // cannot stand in a function that returns a value.
    Outcome SendUpgradeCheck() {
        Outcome outcome;
        auto request = api_->CreateRequest("upgrade/check", game::APIManager::method_get);
        request->SetUseAuth(false).AddFailedHandler([&](long code, const std::string& content) {
            outcome.code = code;
            outcome.content = content;
        });
        request->Send(10);
        EXPECT_TRUE(RunUntil([&] { return outcome.code != -1; }));
        // Read only after the final failure, when no more retries can raise the count.
        outcome.attempts = request->AttemptCount();
        return outcome;
    }
};

TEST_F(Retries, Http500IsSentFourTimesThenFailsWith1000) {
    StartServer();
    StartClient();
    server_->Faults().Set({"upgrade/check", gameserver::FaultKind::Http500, 1.0, 0});
    Outcome outcome = SendUpgradeCheck();
    EXPECT_EQ(outcome.attempts, 4);
    // Four sendings are the first one plus three retries.
    EXPECT_EQ(CountLog("开始重试请求"), 3);
    EXPECT_EQ(outcome.code, 1000);
}

TEST_F(Retries, NonJsonBodyFailsWith1000AndTheBody) {
    StartServer();
    StartClient();
    server_->Faults().Set({"upgrade/check", gameserver::FaultKind::NonJson, 1.0, 0});
    Outcome outcome = SendUpgradeCheck();
    EXPECT_EQ(outcome.attempts, 1);  // a body arrived: no retry
    EXPECT_EQ(outcome.code, 1000);
    EXPECT_FALSE(outcome.content.empty());
    EXPECT_TRUE(HasLog("请求返回内容不是Json"));
}

TEST_F(Retries, TruncatedBodyFailsWith1000) {
    StartServer();
    StartClient();
    server_->Faults().Set({"upgrade/check", gameserver::FaultKind::Truncated, 1.0, 0});
    Outcome outcome = SendUpgradeCheck();
    EXPECT_EQ(outcome.code, 1000);
}

class PassDay : public ClientServerFixture {};

TEST_F(PassDay, CrossingARefreshTimeSendsExactlyOnePassDayLogin) {
    StartServer();
    StartClient();
    ASSERT_TRUE(LoginToConfig());
    Settle();

    // Refresh times 100 s, one day and two days ahead of the server clock.
    std::int64_t now = api_->GetServerTime();
    // Starts from the configuration the client already holds and replaces only the refresh times,
    // so everything else stays as the server sent it.
    nlohmann::ordered_json config = game::GameTool::ObjectToJsonData(api_->ConfigMgr().ConfigData());
    config["refresh"]["login"] = {now + 100, now + 86400, now + 2 * 86400};
    api_->ConfigMgr().Init(config);
    EXPECT_EQ(api_->GetPassDayTimestamp(), now + 100);

    RunFrames(6 * 60);  // monitors run; nothing is due yet
    EXPECT_EQ(CountLog("user/auto_login_passday"), 0);

    // 150 s passes the first refresh time at now + 100 but stays far short of the second at now +
    // 86400, so one login is due.
    clock_->now += 150;
    // The path is logged when the request goes out and again when it is answered, so two lines
    // mean the answer has come.
    ASSERT_TRUE(RunUntil([this] { return HasLog("请求完成") && CountLog("user/auto_login_passday") >= 2; }));
    Settle();
    RunFrames(12 * 60);  // two more monitor runs
    EXPECT_EQ(CountLog("开始发出请求: " + server_->ApiUrl() + "user/auto_login_passday"), 1);
    EXPECT_FALSE(api_->bPassDayLogin);
    EXPECT_EQ(api_->GetPassDayTimestamp(), now + 2 * 86400);
}

class ServerClock : public ClientServerFixture {};

TEST_F(ServerClock, FollowsTheServerAndStandsStillInTheBackground) {
    // The offset tells the two clocks apart: a client that used its local time would show a
    // difference of 0 instead of 1000.
    StartServer([](gameserver::ServerOptions& options) { options.timeOffsetSeconds = 1000; });
    StartClient();
    ASSERT_TRUE(LoginToConfig());
    Settle();
    std::int64_t local = clock_->now.load();
    EXPECT_NEAR(static_cast<double>(api_->GetServerTime() - local), 1000.0, 1.0);

    api_->AppLeave();
    std::int64_t frozen = api_->GetServerTime();
    clock_->now += 600;
    EXPECT_EQ(api_->GetServerTime(), frozen);

    api_->AppEnter();  // fetches the inbox, whose answer restarts the clock
    // A cachedServerTime of 0 shows that the clock is running again; until the answer arrives, the
    // frozen time would still be read.
    ASSERT_TRUE(RunUntil([this] { return api_->cachedServerTime == 0; }));
    // The 600 s spent in the background must be caught up. A clock that simply went on from the
    // frozen value would be only 400 s ahead.
    EXPECT_NEAR(static_cast<double>(api_->GetServerTime() - clock_->now.load()), 1000.0, 1.0);
}

}  // namespace
}  // namespace integration
