// The login chain of the real client against the reference server over loopback.
#include "ClientServerFixture.h"
#include "game/server/APIRequest.h"
#include "gameserver/http/FaultInjection.h"

namespace integration {
namespace {

using game::APIState;
using game::GameData;

// Tests that expect the chain to finish use LoginToConfig. Those that expect it to break off call
// UpgradeCheck and wait for connectionLost_ to rise.
class LoginChain : public ClientServerFixture {};

TEST_F(LoginChain, FreshInstallLogsInAsGuestCarryingLocalBalancesAndReachesConfig) {
    StartServer();
    StartClient([] { GameData::SetChips(500); });
    ASSERT_TRUE(LoginToConfig());

    auto guestSigning = LogLines("请求签名参数: ");
    bool sentUpgradeInfo = false;
    // Other requests write signing lines too. If no line carries device_info, the flag stays false
    // and the test fails.
    for (const auto& line : guestSigning) {
        if (line.find("device_info=") != std::string::npos) {  // the login request
            // This compares serialized text, so key order and number format count: 500 chips must
            // appear as 500.0.
            sentUpgradeInfo = line.find("upgrade_info={\"money\":0.0,\"chips\":500.0}") != std::string::npos;
        }
    }
    EXPECT_TRUE(sentUpgradeInfo);
    EXPECT_EQ(CountLog("/api/user/guest"), 2);  // sent once, answered once
    EXPECT_FALSE(GameData::PlayerAuth().empty());
    EXPECT_EQ(GameData::UDID(), engine::Device::Shared().Facts().uniqueId);
    EXPECT_EQ(connectionLost_, 0);
    // The balances come from the login record.
    EXPECT_EQ(GameData::Chips(), api_->PlayerData().LoginData().balance.chips);
}

TEST_F(LoginChain, RestartLogsInAutomaticallyWithoutUpgradeInfo) {
    StartServer();
    StartClient([] { GameData::SetChips(500); });
    ASSERT_TRUE(LoginToConfig());
    int userId = api_->PlayerData().LoginData().user_id;
    Settle();

    RestartClient();
    ASSERT_TRUE(LoginToConfig());
    EXPECT_EQ(api_->PlayerData().LoginData().user_id, userId);
    EXPECT_EQ(CountLog("开始发出请求: " + server_->ApiUrl() + "user/auto_login"), 1);
    // The first client logged in as guest as well, so zero here relies on the log being counted
    // from the restart on.
    EXPECT_EQ(CountLog("/api/user/guest"), 0);
    for (const auto& line : LogLines("请求签名参数: ")) {
        EXPECT_EQ(line.find("upgrade_info"), std::string::npos) << line;
    }
}

TEST_F(LoginChain, AutomaticLoginIsNeverRetried) {
    StartServer();
    StartClient();
    ASSERT_TRUE(LoginToConfig());
    Settle();
    // The first login has already stored a token, so the restarted client takes the automatic
    // login, which now fails.
    server_->Faults().Set({"user/auto_login", gameserver::FaultKind::Http500, 1.0, 0});

    RestartClient();
    api_->UpgradeCheck();
    ASSERT_TRUE(RunUntil([this] { return connectionLost_ > 0; }));
    EXPECT_EQ(CountLog("开始发出请求: " + server_->ApiUrl() + "user/auto_login"), 1);
    // Http500 is a failure that is normally retried, as the Retries tests show for upgrade/check,
    // so zero retries is particular to the automatic login.
    EXPECT_EQ(CountLog("开始重试请求"), 0);
    EXPECT_TRUE(HasLog("自动登录失败，提示用户重试"));
}

TEST_F(LoginChain, ExpiredTokenClearsItAndTheNextStartLogsInAsGuest) {
    StartServer();
    StartClient();
    ASSERT_TRUE(LoginToConfig());
    int userId = api_->PlayerData().LoginData().user_id;
    Settle();
    // Only the server's side changes; the client still holds the old token and tries it at the
    // next start.
    Admin("expire_token", {{"user_id", userId}});

    RestartClient();
    api_->UpgradeCheck();
    ASSERT_TRUE(RunUntil([this] { return connectionLost_ > 0; }));
    EXPECT_TRUE(HasLog("Token失效，直接弹断网重联"));
    EXPECT_TRUE(GameData::PlayerAuth().empty());
    EXPECT_FALSE(HasLog("自动登录失败"));  // the fixed reaction replaces the request's own handlers
    EXPECT_EQ(api_->API_State(), APIState::Init);

    // The stored token is now empty, so this start has to take the guest login instead of the
    // automatic one.
    RestartClient();
    ASSERT_TRUE(LoginToConfig());
    EXPECT_EQ(CountLog("开始发出请求: " + server_->ApiUrl() + "user/guest"), 1);
}

TEST_F(LoginChain, MaintenanceAnswersCodeOneAndShowsConnectionLost) {
    StartServer([](gameserver::ServerOptions& options) { options.maintenance = true; });
    StartClient();
    api_->UpgradeCheck();
    ASSERT_TRUE(RunUntil([this] { return connectionLost_ > 0; }));
    EXPECT_TRUE(HasLog("服务器返回在维护中，提示用户重登"));
    // As with an expired token, a fixed reaction takes the place of the request's own failure
    // handling, so its log line must be missing.
    EXPECT_FALSE(HasLog("检查更新失败"));
    EXPECT_EQ(api_->API_State(), APIState::Init);
    EXPECT_TRUE(api_->ListAPIRequest().empty());
}

TEST_F(LoginChain, TamperedSignatureIsRefused) {
    StartServer();
    authKeyOverride_ = std::string(32, 'x');  // signs with a secret the server does not share
    StartClient();
    // -1 means no failure reported yet. If the request succeeded, it would stay -1 and the wait
    // below would fail the test.
    long failureCode = -1;
    auto request = api_->CreateRequest("upgrade/check", game::APIManager::method_get);
    // No login has taken place, so the request goes out without a player token.
    request->SetUseAuth(false).AddFailedHandler([&](long code, const std::string&) { failureCode = code; });
    request->Send(10);
    ASSERT_TRUE(RunUntil([&] { return failureCode != -1; }));
    EXPECT_EQ(failureCode, 1002);
}

TEST_F(LoginChain, ConfigurationFailureShowsConnectionLost) {
    StartServer();
    StartClient();
    // Only configs is broken, so the upgrade check and the login succeed first and the chain
    // breaks off at the configuration.
    server_->Faults().Set({"configs", gameserver::FaultKind::NonJson, 1.0, 0});
    api_->UpgradeCheck();
    ASSERT_TRUE(RunUntil([this] { return connectionLost_ > 0; }));
    EXPECT_EQ(api_->API_State(), APIState::Init);  // logged out by the dialog
    EXPECT_TRUE(HasLog("configuration request failed"));
}

}  // namespace
}  // namespace integration
