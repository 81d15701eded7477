#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "base/Sqlite.h"
#include "gameserver/storage/Storage.h"

namespace gameserver {

// Storage in one SQLite file. Transactions are serialised by a mutex: one
// connection, one writer at a time, which keeps every state change atomic.
class SqliteStorage : public Storage {
public:
    // Opens (or creates) the database file; ":memory:" gives a private
    // in-memory database.
    explicit SqliteStorage(const std::string& path);

    void InTransaction(const std::function<void(StorageTx&)>& work) override;

    static std::string DefaultFileName() { return "reelhouse-server.sqlite"; }

private:
    void CreateSchema();

    std::mutex mutex_;
    base::sqlite::Database db_;
    std::unique_ptr<StorageTx> tx_;
};

}  // namespace gameserver
