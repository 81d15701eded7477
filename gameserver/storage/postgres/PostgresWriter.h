#pragma once

#include "gameserver/storage/Storage.h"
#include "gameserver/storage/postgres/Connection.h"

namespace gameserver::postgres {

// The changes of one write transaction (READ COMMITTED). Every statement
// states what it expects and counts the rows it wrote: an account update
// matches only the version it was read at, an insert of a grant-once record
// does nothing when its unique key is taken (ON CONFLICT DO NOTHING), a mark
// needs an open message. A statement that wrote nothing is a StorageConflict.
// An update takes the account's row lock: a second process's write of the
// same account waits for it, then finds the version moved on.
class PostgresWriter : public StorageWriter {
public:
    explicit PostgresWriter(Connection& connection) : db_(connection) {}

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
    // Runs a statement that must write a row; a StorageConflict naming `what` when it wrote none.
    void ExpectWritten(const std::string& sql, const Params& params, const std::string& what);

    Connection& db_;
};

}  // namespace gameserver::postgres
