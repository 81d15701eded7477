#pragma once

#include <filesystem>
#include <memory>

#include "gameserver/Settings.h"
#include "gameserver/storage/Storage.h"
#include "gameserver/storage/SwitchStore.h"
#include "gameserver/storage/postgres/ConnectInfo.h"

namespace gameserver {

// A storage and the store of the operator's switches that lives beside it.
struct OpenedStorage {
    std::shared_ptr<Storage> storage;
    std::shared_ptr<SwitchStore> switches;
};

// Opens the storage the settings name: SQLite in `dataDir`, or the
// PostgreSQL database (creating or migrating its tables). Throws
// std::runtime_error with a plain message, which never holds the password.
OpenedStorage OpenStorage(const StorageSettings& settings, const std::filesystem::path& dataDir);

postgres::ConnectInfo ConnectInfoOf(const StorageSettings& settings);

}  // namespace gameserver
