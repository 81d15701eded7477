/*
 * Runs each Read and Write as one transaction on a leased connection, with the reader or writer
 * living inside it. The lease is declared first, so the connection returns to the pool after
 * COMMIT or ROLLBACK.
 */
#include "gameserver/storage/postgres/PostgresStorage.h"

#include "gameserver/storage/postgres/Error.h"
#include "gameserver/storage/postgres/PostgresReader.h"
#include "gameserver/storage/postgres/PostgresSchema.h"
#include "gameserver/storage/postgres/PostgresWriter.h"

namespace gameserver::postgres {

namespace {
// Each lease lasts for one nextval, so a third simultaneous request waits briefly.
constexpr std::size_t kIdConnections = 2;
}  // namespace

PostgresStorage::PostgresStorage(const ConnectInfo& info, std::size_t connections)
    : pool_(info, connections), idPool_(info, kIdConnections) {
    // Connecting here makes wrong settings fail at construction, before any request.
    auto connection = pool_.Acquire();
    PostgresSchema::Prepare(*connection);
}

void PostgresStorage::Read(const std::function<void(StorageReader&)>& work) {
    auto connection = pool_.Acquire();
    connection->InTransaction(
        [&] {
            PostgresReader reader(*connection);
            work(reader);
        },
        "BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY");
}

void PostgresStorage::Write(const std::function<void(StorageWriter&)>& work) {
    auto connection = pool_.Acquire();
    try {
        connection->InTransaction([&] {
            PostgresWriter writer(*connection);
            work(writer);
        });
    } catch (const Error& lost) {
        // InTransaction has already tried to roll back. Just lost races become StorageConflict;
        // other errors, such as a dropped connection, pass on unchanged and don't look repeatable.
        if (lost.IsUniqueViolation() || lost.IsRetryable())
            throw StorageConflict(lost.what());
        throw;
    }
}

std::int64_t PostgresStorage::NextId(IdSequence sequence) {
    // Outside any transaction: a sequence never gives a number twice, even
    // when the write that used it is rolled back.
    const char* sql =
        sequence == IdSequence::Accounts ? "SELECT nextval('account_ids')" : "SELECT nextval('message_ids')";
    auto connection = idPool_.Acquire();
    return connection->Run(sql).Int(0, 0);
}

}  // namespace gameserver::postgres
