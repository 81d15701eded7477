#pragma once

#include "gameserver/storage/postgres/Connection.h"

namespace gameserver::postgres {

// The server's tables in PostgreSQL. Prepare creates what is missing and
// moves an older schema to the current version, under a lock of the
// database's own, so servers starting at once on one database do it once.
namespace PostgresSchema {

inline constexpr int kVersion = 2;

// Throws std::runtime_error when the database was written by a newer server.
void Prepare(Connection& connection);

}  // namespace PostgresSchema
}  // namespace gameserver::postgres
