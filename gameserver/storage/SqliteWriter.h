#pragma once

#include "base/Sqlite.h"
#include "gameserver/storage/Storage.h"

namespace gameserver {

// The changes of the SQLite storage on the writer connection, inside the
// write transaction SqliteStorage::Write opened. Every expectation of the
// interface is a condition of the statement itself (a version in the WHERE
// clause, a unique key with ON CONFLICT DO NOTHING), and a statement that
// changed no row is the conflict.
class SqliteWriter : public StorageWriter {
public:
    explicit SqliteWriter(base::sqlite::Database& db) : db_(db) {}

    void CreateAccount(const Account& account) override;
    void UpdateAccount(const Account& account) override;
    void AddToken(const TokenRecord& token) override;
    int ExpireTokensOfUser(std::int64_t userId, std::int64_t now) override;
    void StoreReplay(const std::string& key, const std::string& answer, std::int64_t expiresAt,
                     std::int64_t now) override;
    std::int64_t PurgeReplays(std::int64_t now, std::int64_t limit) override;
    void RecordAppliedBatch(std::int64_t userId, std::int64_t batchId, std::int64_t now) override;
    void RecordOnceGrant(std::int64_t userId, const std::string& grant, std::int64_t now) override;
    void AddSlotWin(const SlotWin& win) override;
    std::int64_t PurgeSlotWins(std::int64_t before, std::int64_t limit) override;
    void AddMessage(const InboxMessage& message) override;
    void MarkMessage(std::int64_t messageId, std::int64_t now) override;
    void AddGeneralLogin(const GeneralLogin& login) override;
    void AddAdWorth(const AdWorthReport& report) override;

private:
    // Throws StorageConflict when the last statement changed no row.
    void ExpectChanged(const std::string& what) const;

    base::sqlite::Database& db_;
};

}  // namespace gameserver
