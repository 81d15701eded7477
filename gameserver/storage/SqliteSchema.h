#pragma once

#include "base/Sqlite.h"

// The tables of the SQLite storage and the one-time upgrade of a database
// written by an earlier server.
namespace gameserver::SqliteSchema {

// The schema version this server writes (PRAGMA user_version).
inline constexpr int kVersion = 2;

// Creates the tables of a new database, or upgrades an older one to
// kVersion in one transaction (a kill during the upgrade leaves the old
// database as it was). Throws base::sqlite::Error when the file cannot be
// used, std::runtime_error when it was written by a newer server.
void Prepare(base::sqlite::Database& db);

}  // namespace gameserver::SqliteSchema
