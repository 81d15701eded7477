/*
 * Turns the storage settings into a storage and a switch store that point at the same database:
 * the two PostgreSQL objects share one ConnectInfo, the two SQLite objects one file path. The
 * storage is built first in either branch, so the PostgreSQL schema is already prepared when the
 * switch store is made.
 */
#include "gameserver/storage/StorageFactory.h"

#include "gameserver/Log.h"
#include "gameserver/storage/SqliteStorage.h"
#include "gameserver/storage/SqliteSwitchStore.h"
#include "gameserver/storage/postgres/PostgresStorage.h"
#include "gameserver/storage/postgres/PostgresSwitchStore.h"

namespace gameserver {

postgres::ConnectInfo ConnectInfoOf(const StorageSettings& settings) {
    postgres::ConnectInfo info;
    info.host = settings.postgresHost;
    info.port = static_cast<int>(settings.postgresPort);
    info.database = settings.postgresDatabase;
    info.user = settings.postgresUser;
    info.password = settings.postgresPassword;
    return info;
}

OpenedStorage OpenStorage(const StorageSettings& settings, const std::filesystem::path& dataDir) {
    if (settings.IsPostgres()) {
        auto info = ConnectInfoOf(settings);
        auto storage = std::make_shared<postgres::PostgresStorage>(
            info, static_cast<std::size_t>(settings.postgresConnections));
        Log::Info("storage: PostgreSQL " + info.Describe());
        return {storage, std::make_shared<postgres::PostgresSwitchStore>(info)};
    }
    std::string path = (dataDir / SqliteStorage::DefaultFileName()).string();
    // Just the exact text "full" selects Full; an empty, misspelled or differently cased value
    // such as "FULL" quietly gives Normal.
    SqliteSync sync = settings.sqliteSynchronous == "full" ? SqliteSync::Full : SqliteSync::Normal;
    auto storage = std::make_shared<SqliteStorage>(path, sync);
    return {storage, std::make_shared<SqliteSwitchStore>(path)};
}

}  // namespace gameserver
