/*
 * Starts a whole GameServer against PostgreSQL and checks which storage it picks and how it
 * reports a refused login. The settings file must be written into the data folder before Start,
 * because the server is given nothing but that folder.
 */
#include <gtest/gtest.h>

#include "base/Crypto.h"
#include "gameserver/GameServer.h"
#include "gameserver/Log.h"
#include "gameserver/storage/SqliteStorage.h"
#include "gameserver/storage/postgres/Connection.h"
#include "support/ScopedEnv.h"
#include "support/ServerProcesses.h"
#include "support/TempDir.h"
#include "support/TestPostgres.h"

namespace gameserver::postgres {
namespace {

// A server configured the way an operator does it: the settings file names
// the database, the environment holds the password.
class ServerOnPostgres : public ::testing::Test {
protected:
    void SetUp() override { Log::SetLevel(Log::Level::Warning); }

    void WriteSettings(const ConnectInfo& info) {
        testsupport::WritePostgresServerSettings(folder_.Path(), info);
    }

    // Construction alone opens the storage, so a refused login comes out of this call as an
    // exception.
    std::unique_ptr<GameServer> Start() {
        ServerOptions options;
        options.dataDir = folder_.Path();
        return std::make_unique<GameServer>(options);
    }

    testsupport::TempDir folder_;
    testsupport::TestDatabase database_;
};

TEST_F(ServerOnPostgres, TheSettingsChooseTheDatabaseAndNoSqliteFileIsMade) {
    WriteSettings(database_.Info());
    auto server = Start();
    server->SetMaintenance(true);
    // A separate connection reads the switch, so it must have reached the database and not just
    // the server's memory.
    Connection db(database_.Info());
    EXPECT_TRUE(db.Run("SELECT maintenance FROM operator_switches").Bool(0, 0));
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / SqliteStorage::DefaultFileName()));
}

TEST_F(ServerOnPostgres, AWrongPasswordStopsTheStartWithoutSayingIt) {
    const std::string role = "r" + base::crypto::RandomAlphanumeric(10);
    Connection admin(database_.Info());
    // The role's real password is random and not kept, since no test step logs in with it.
    admin.Execute("CREATE ROLE " + admin.QuoteIdentifier(role) + " LOGIN PASSWORD '" +
                  base::crypto::RandomAlphanumeric(24) + "'");
    ConnectInfo overTcp = database_.Info();
    overTcp.host = "127.0.0.1";
    overTcp.user = role;
    WriteSettings(overTcp);
    const std::string wrong = "Wrong" + base::crypto::RandomAlphanumeric(20);
    // Set only for this scope, so later tests do not inherit the wrong password.
    testsupport::ScopedEnv password("REELHOUSE_GAMESERVER_POSTGRES_PASSWORD", wrong);
    try {
        Start();
        ADD_FAILURE() << "the server started with a wrong password";
    } catch (const std::runtime_error& refusal) {
        std::string message = refusal.what();
        EXPECT_NE(message.find(role + "@127.0.0.1"), std::string::npos) << message;
        EXPECT_EQ(message.find(wrong), std::string::npos) << message;
    }
    // The role belongs to the cluster and would outlive the test database.
    admin.Execute("DROP ROLE " + admin.QuoteIdentifier(role));
}

}  // namespace
}  // namespace gameserver::postgres
