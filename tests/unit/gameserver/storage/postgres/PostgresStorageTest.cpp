/*
 * Covers what is particular to the PostgreSQL storage: drawing ids with a tiny pool, creating and
 * upgrading the schema at start, and several storages sharing one database. Constructing a
 * PostgresStorage prepares the schema, so the tests build one to trigger that step and use a plain
 * Connection to inspect or alter the tables behind it. Each test has a database of its own.
 */
#include <gtest/gtest.h>

#include <thread>

#include "gameserver/storage/postgres/Connection.h"
#include "gameserver/storage/postgres/PostgresSchema.h"
#include "gameserver/storage/postgres/PostgresStorage.h"
#include "support/TestPostgres.h"

namespace gameserver::postgres {
namespace {

class PostgresStorageOnItsDatabase : public ::testing::Test {
protected:
    testsupport::TestDatabase database_;
};

TEST_F(PostgresStorageOnItsDatabase, ANewIdIsGivenWhileTheOnlyConnectionHoldsASnapshot) {
    PostgresStorage storage(database_.Info(), 1);
    std::int64_t first = 0;
    std::int64_t second = 0;
    // The pool has one connection and this read holds it, so a NextId that waited for the pool
    // would never return. Nobody else draws ids here, hence the exact step of one.
    storage.Read([&](StorageReader&) {
        first = storage.NextId(IdSequence::Accounts);
        second = storage.NextId(IdSequence::Accounts);
    });
    EXPECT_EQ(second, first + 1);
}

TEST_F(PostgresStorageOnItsDatabase, ServersStartingAtOnceCreateTheSchemaOnce) {
    std::vector<std::thread> starts;
    // Atomic because four threads may count at once. Each catches its own exception, since one
    // leaving a thread would end the whole test program.
    std::atomic<int> failures{0};
    for (int i = 0; i < 4; ++i) {
        starts.emplace_back([&] {
            try {
                PostgresStorage storage(database_.Info(), 1);
            } catch (const std::exception&) {
                ++failures;
            }
        });
    }
    for (auto& start : starts)
        start.join();
    EXPECT_EQ(failures.load(), 0);
    Connection db(database_.Info());
    // Int(0, 0) needs a row to read, so this also shows that the version was recorded.
    EXPECT_EQ(db.Run("SELECT version FROM schema_version").Int(0, 0), PostgresSchema::kVersion);
}

TEST_F(PostgresStorageOnItsDatabase, ADatabaseOfVersionOneGainsTheSlotTablesAndKeepsItsRows) {
    Account account;
    {
        PostgresStorage first(database_.Info(), 1);
        account.userId = first.NextId(IdSequence::Accounts);
        account.state = "{\"name\":\"Kept\"}";
        first.Write([&](StorageWriter& writer) { writer.CreateAccount(account); });
    }
    {
        // The tables version 1 did not have.
        Connection db(database_.Info());
        // Turns the current schema back into version 1, leaving the account row in place; the next
        // start then has to add both tables again.
        db.Execute("DROP TABLE once_grants; DROP TABLE slot_wins; UPDATE schema_version SET version = 1");
    }
    PostgresStorage upgraded(database_.Info(), 1);
    upgraded.Write([&](StorageWriter& writer) {
        // Writing to both restored tables shows that they exist and accept rows, beyond the
        // version number having moved.
        writer.RecordOnceGrant(account.userId, "item/iphone", 1);
        writer.AddSlotWin(SlotWin{0, account.userId, 2, 50, 1});
    });
    std::optional<Account> kept;
    bool granted = false;
    upgraded.Read([&](StorageReader& snapshot) {
        kept = snapshot.FindAccount(account.userId);
        granted = snapshot.HasOnceGrant(account.userId, "item/iphone");
    });
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->state, account.state);
    EXPECT_TRUE(granted);
    Connection db(database_.Info());
    EXPECT_EQ(db.Run("SELECT version FROM schema_version").Int(0, 0), PostgresSchema::kVersion);
}

TEST_F(PostgresStorageOnItsDatabase, ADatabaseOfANewerServerIsRefused) {
    { PostgresStorage first(database_.Info(), 1); }
    Connection db(database_.Info());
    db.Run("UPDATE schema_version SET version = $1", Params().Add(PostgresSchema::kVersion + 1));
    try {
        PostgresStorage refused(database_.Info(), 1);
        FAIL() << "a newer schema was taken";
    } catch (const std::runtime_error& refusal) {
        EXPECT_NE(std::string(refusal.what()).find("newer server"), std::string::npos) << refusal.what();
    }
}

TEST_F(PostgresStorageOnItsDatabase, WhatOneProcessWroteTheNextReads) {
    // Two storages with separate pools stand in for two server processes; all they share is the
    // database.
    PostgresStorage one(database_.Info(), 2);
    PostgresStorage other(database_.Info(), 2);
    Account account;
    account.userId = one.NextId(IdSequence::Accounts);
    account.udid = "device";
    account.state = "{}";
    one.Write([&](StorageWriter& writer) { writer.CreateAccount(account); });
    std::optional<Account> seen;
    other.Read([&](StorageReader& snapshot) { seen = snapshot.FindAccount(account.userId); });
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->udid, "device");
    EXPECT_GT(other.NextId(IdSequence::Accounts), account.userId) << "one sequence for every process";
}

}  // namespace
}  // namespace gameserver::postgres
