/*
 * Runs a game server inside the test process and talks to its admin routes over HTTP. The options
 * are filled in a fixed order: the caller's folder, seed and clock, then PostgreSQL storage when a
 * cluster is given, then the customizer. Only after that is the server built and started.
 */
#include "support/InProcessServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "gameserver/Log.h"
#include "gameserver/storage/StorageFactory.h"
#include "support/TestPostgres.h"

namespace testsupport {
namespace {

// With the test cluster, the server keeps its state in the database of its
// data folder instead of the SQLite file there.
void UseTheTestDatabase(gameserver::ServerOptions& options) {
    gameserver::StorageSettings settings;
    settings.backend = "postgres";
    auto info = TestDatabaseOfFolder(options.dataDir);
    settings.postgresHost = info.host;
    settings.postgresPort = info.port;
    settings.postgresDatabase = info.database;
    settings.postgresUser = info.user;
    settings.postgresConnections = 8;
    auto opened = gameserver::OpenStorage(settings, options.dataDir);
    // Storage and switches come from one OpenStorage call and are set together; OnSqlite clears
    // the same pair.
    options.storage = opened.storage;
    options.switches = opened.switches;
}

}  // namespace

std::unique_ptr<gameserver::GameServer> StartInProcessServer(const std::filesystem::path& dataDir,
                                                             std::uint64_t seed,
                                                             gameserver::ServerClock::Source clock,
                                                             const ServerCustomizer& customize) {
    gameserver::Log::SetLevel(gameserver::Log::Level::Warning);
    gameserver::ServerOptions options;
    options.dataDir = dataDir;
    options.seed = seed;
    options.clock = std::move(clock);
    if (PostgresClusterGiven())
        UseTheTestDatabase(options);
    // This runs last so that a customizer, OnSqlite for one, can undo the database choice above.
    // The check is needed because calling an empty std::function throws.
    if (customize) {
        customize(options);
    }
    auto server = std::make_unique<gameserver::GameServer>(options);
    server->Start();
    return server;
}

void OnSqlite(gameserver::ServerOptions& options) {
    options.storage.reset();
    options.switches.reset();
}

nlohmann::json PostAdmin(const gameserver::GameServer& server, const std::string& action,
                         const nlohmann::json& input) {
    return PostAdmin(server.Port(), action, input);
}

nlohmann::json PostAdmin(int port, const std::string& action, const nlohmann::json& input) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    auto result = client.Post(("/admin/" + action).c_str(), input.dump(), "application/json");
    // This is false only when no HTTP response came. An error status still counts as an answer,
    // and its body is parsed below. ADD_FAILURE does not stop the test, so the caller goes on with
    // an empty object.
    if (!result) {
        ADD_FAILURE() << "no admin answer for " << action;
        return nlohmann::json::object();
    }
    return nlohmann::json::parse(result->body, nullptr, false);
}

}  // namespace testsupport
