#pragma once

#include "gameserver/storage/Storage.h"
#include "gameserver/storage/postgres/ConnectionPool.h"

namespace gameserver::postgres {

// Storage in a PostgreSQL database that many server processes share. Each
// Read and Write takes a connection of the pool for itself: a read is one
// read-only snapshot (REPEATABLE READ) that takes no lock; a write is one
// short READ COMMITTED transaction whose every statement checks what it
// expects (PostgresWriter), and whose account updates take the row lock, so a
// player's writes follow each other across processes while other players'
// run alongside. A write that lost a race (a failed expectation, a unique key
// taken, a deadlock or serialization failure) is rolled back and reported as
// a StorageConflict: the request then runs again on a fresh snapshot.
class PostgresStorage : public Storage {
public:
    // Connects once to create or migrate the schema; throws postgres::Error or
    // std::runtime_error with a plain message when it cannot.
    PostgresStorage(const ConnectInfo& info, std::size_t connections);

    void Read(const std::function<void(StorageReader&)>& work) override;
    void Write(const std::function<void(StorageWriter&)>& work) override;
    std::int64_t NextId(IdSequence sequence) override;

private:
    ConnectionPool pool_;
    // New ids are taken while a request holds its snapshot's connection, so
    // they have connections of their own: a full pool never waits for itself.
    ConnectionPool idPool_;
};

}  // namespace gameserver::postgres
