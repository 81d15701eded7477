#pragma once

#include "gameserver/storage/Storage.h"
#include "gameserver/storage/postgres/ConnectionPool.h"

namespace gameserver::postgres {

// Storage in a PostgreSQL database that many server processes share. Each
// transaction takes a connection of the pool; a player's requests follow each
// other through the lock on the account's row, and every grant-once record
// has a unique key. A transaction that loses a race (a unique key taken by a
// copy of the request in another process, a serialization failure or a
// deadlock) is rolled back and run again, so the copy finds what the first
// one stored instead of acting twice.
class PostgresStorage : public Storage {
public:
    static constexpr int kMaxAttempts = 5;

    // Connects once to create or migrate the schema; throws postgres::Error or
    // std::runtime_error with a plain message when it cannot.
    PostgresStorage(const ConnectInfo& info, std::size_t connections);

    void InTransaction(const std::function<void(StorageTx&)>& work) override;

private:
    ConnectionPool pool_;
};

}  // namespace gameserver::postgres
