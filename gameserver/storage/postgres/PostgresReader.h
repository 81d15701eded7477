/*
 * Implements the storage's read interface on a connection borrowed from PostgresStorage::Read. The
 * class starts no transaction of its own: the snapshot holds because Read opens one first and
 * builds the reader inside it.
 */
#pragma once

#include "gameserver/storage/Storage.h"
#include "gameserver/storage/postgres/Connection.h"

namespace gameserver::postgres {

// The reads of one snapshot: a read-only REPEATABLE READ transaction, so
// every read of one request sees the same committed state and takes no lock.
class PostgresReader : public StorageReader {
public:
    // Keeps a reference and sends nothing, so building a reader costs no round trip.
    explicit PostgresReader(Connection& connection) : db_(connection) {}

    std::optional<Account> FindAccount(std::int64_t userId) override;
    std::optional<Account> FindAccountByEmail(const std::string& email) override;
    std::optional<TokenRecord> FindToken(const std::string& tokenHash) override;
    // `now` comes from the caller, so expiry follows the server's clock value, not the database's.
    std::optional<std::string> FindReplay(const std::string& key, std::int64_t now) override;
    ReplayUsage MeasureReplays() override;
    std::vector<InboxMessage> ListOpenMessages(std::int64_t userId) override;
    std::optional<InboxMessage> FindMessage(std::int64_t userId, std::int64_t messageId) override;
    std::optional<GeneralLogin> FindGeneralLogin(const std::string& afId, const std::string& nonce) override;
    // Gives 0, not an empty optional, when there is none.
    std::int64_t LatestGeneralUser(const std::string& afId) override;
    std::optional<AdWorthReport> FindAdWorth(const std::string& afId, const std::string& nonce) override;
    std::vector<GeneralLogin> ListGeneralLogins(std::int64_t userId, const std::string& afId) override;
    std::vector<AdWorthReport> ListAdWorth(std::int64_t userId, const std::string& afId) override;
    std::vector<SlotWin> ListRecentSlotWins(std::int64_t exceptUserId, std::int64_t since,
                                            int limit) override;
    bool HasOnceGrant(std::int64_t userId, const std::string& grant) override;

private:
    // Not owned: the connection must outlive the reader and stay with one thread meanwhile.
    Connection& db_;
};

}  // namespace gameserver::postgres
