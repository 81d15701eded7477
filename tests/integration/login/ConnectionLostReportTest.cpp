// The one line for the operator when the login chain ends on the connection-lost dialog.
#include <ostream>

#include "ClientServerFixture.h"
#include "gameserver/http/FaultInjection.h"
#include "support/CaseNames.h"

namespace integration {
namespace {

using game::GameData;

class ConnectionLostReport : public ClientServerFixture {
protected:
    // (Re)starts the client as a fresh process would, with the report hook
    // set after the fixture resets the hooks.
    void StartReportingClient() {
        // The callback runs after the hooks are reset and before the APIManager exists, so the
        // hook is in place for the whole chain. The restart also zeroes connectionLost_, so the
        // wait for the dialog sees only this client's.
        RestartClient([this] {
            game::ServerHooks::Get().reportChainFailure = [this](const std::string& line) { reports_.push_back(line); };
        });
    }

    void RunChainToTheDialog() {
        api_->UpgradeCheck();
        ASSERT_TRUE(RunUntil([this] { return connectionLost_ > 0; }));
    }

    // Nothing a request carries may reach the line: the signing secret, the
    // player's token, the signed parameters.
    void ExpectNoSecretsIn(const std::string& line, const std::string& token) const {
        EXPECT_EQ(line.find(server_->AuthKey()), std::string::npos) << line;
        // Searching for an empty string matches at position 0, so a case without a token would
        // fail here.
        if (!token.empty()) {
            EXPECT_EQ(line.find(token), std::string::npos) << line;
        }
        for (const char* parameter : {"signature", "udid", "bundle_id", "timestamp="}) {
            EXPECT_EQ(line.find(parameter), std::string::npos) << line;
        }
    }

    std::vector<std::string> reports_;
};

// The first three break the server for a client that never logged in; ExpiredToken needs a player
// who did.
enum class Breakage { NoServerListening, HttpErrorStatus, ConfigurationNotJson, ExpiredToken };

// failedPath is appended directly to the server's ApiUrl().
struct ChainFailure {
    const char* name;
    Breakage breakage;
    const char* failedPath;
    const char* why;  // the end of the line
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages.
void PrintTo(const ChainFailure& failure, std::ostream* out) { *out << failure.name; }

class ConnectionLostReportCases : public ConnectionLostReport, public ::testing::WithParamInterface<ChainFailure> {
protected:
    // Must run before the client restarts: the ExpiredToken case reads the user id from the client
    // still running.
    void BreakServer(Breakage breakage) {
        switch (breakage) {
            case Breakage::NoServerListening:
                // Only stopped, not destroyed: the restarted client and the checks still read its
                // address and keys.
                server_->Stop();
                break;
            case Breakage::HttpErrorStatus:
                server_->Faults().Set({"upgrade/check", gameserver::FaultKind::Http500, 1.0, 0});
                break;
            case Breakage::ConfigurationNotJson:
                server_->Faults().Set({"configs", gameserver::FaultKind::NonJson, 1.0, 0});
                break;
            case Breakage::ExpiredToken:
                // Expires the token on the server alone. The client's store still holds it, so the
                // next start tries user/auto_login and is refused.
                Admin("expire_token", {{"user_id", api_->PlayerData().LoginData().user_id}});
                break;
        }
    }
};

TEST_P(ConnectionLostReportCases, NamesTheFailedAddressAndWhyOnce) {
    const ChainFailure& failure = GetParam();
    StartServer();
    std::string token;
    if (failure.breakage == Breakage::ExpiredToken) {
        StartClient();
        ASSERT_TRUE(LoginToConfig());
        // Lets the requests that follow the login finish before its token is expired.
        Settle();
        token = GameData::PlayerAuth();
    }
    BreakServer(failure.breakage);
    StartReportingClient();
    RunChainToTheDialog();

    // Fatal, because the next line reads the first report; a second report would also break the
    // promise of one line per failure.
    ASSERT_EQ(reports_.size(), 1u);
    const std::string& line = reports_[0];
    std::string address = server_->ApiUrl() + failure.failedPath;
    // For the expired token the line starts with "the login chain stopped at ", the API address
    // and "user/auto_login: ", and ends with "failure code 1100".
    EXPECT_TRUE(line.starts_with("the login chain stopped at " + address + ": ")) << line;
    EXPECT_TRUE(line.ends_with(failure.why)) << line;
    ExpectNoSecretsIn(line, token);
}

// The first two cases stop at upgrade/check, the third gets as far as configs, and the last stops
// at user/auto_login.
INSTANTIATE_TEST_SUITE_P(
    Failures, ConnectionLostReportCases,
    ::testing::Values(
        ChainFailure{"NoServerListening", Breakage::NoServerListening, "upgrade/check", "Couldn't connect to server"},
        ChainFailure{"HttpErrorStatus", Breakage::HttpErrorStatus, "upgrade/check", "HTTP/1.1 500 error"},
        ChainFailure{"ConfigurationNotJson", Breakage::ConfigurationNotJson, "configs", "the answer is not JSON"},
        ChainFailure{"ExpiredToken", Breakage::ExpiredToken, "user/auto_login", "failure code 1100"}),
    testsupport::NameField{});

TEST_F(ConnectionLostReport, MaintenanceIsReportedWithItsFailureCode) {
    // The server does answer here, so the reason is the failure code in its answer and not a
    // transport error.
    StartServer([](gameserver::ServerOptions& options) { options.maintenance = true; });
    StartReportingClient();
    RunChainToTheDialog();
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_TRUE(reports_[0].ends_with(server_->ApiUrl() + "upgrade/check: failure code 1")) << reports_[0];
}

TEST_F(ConnectionLostReport, AFailureAfterTheCompletedChainIsNotReported) {
    StartServer();
    StartReportingClient();
    ASSERT_TRUE(LoginToConfig());
    Settle();
    // Set only once the chain is complete, so the fault hits a later request. The dialog still
    // appears, which shows that the failure was noticed while the report hook stayed silent.
    server_->Faults().Set({"message/list", gameserver::FaultKind::Http500, 1.0, 0});
    api_->GetMessage();
    ASSERT_TRUE(RunUntil([this] { return connectionLost_ > 0; }));
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ConnectionLostReport, WithoutTheHookTheLineGoesToTheLog) {
    StartServer([](gameserver::ServerOptions& options) { options.maintenance = true; });
    // Started without the reporting helper, so the report hook stays as the fixture's reset left
    // it, while the dialog is still counted.
    StartClient();
    RunChainToTheDialog();
    EXPECT_TRUE(HasLog(">>>>>the login chain stopped at " + server_->ApiUrl() + "upgrade/check: failure code 1"));
}

}  // namespace
}  // namespace integration
