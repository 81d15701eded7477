/*
 * Declares the storage operations that run inside one PostgreSQL transaction. The object keeps no
 * records of its own: its state is a reference to a connection, and each call goes straight to the
 * database there. The usual path for an account is find, change the returned copy, then
 * UpdateAccount while the lock from the find is still held.
 */
#pragma once

#include "gameserver/storage/Storage.h"
#include "gameserver/storage/postgres/Connection.h"

namespace gameserver::postgres {

// The operations of one transaction on PostgreSQL. An account is read with
// its row locked (FOR UPDATE): requests of one player follow each other,
// whichever process serves them, while other players' run alongside.
class PostgresTx : public StorageTx {
public:
    // Borrows the connection, which must outlive this object and already be in a transaction for
    // the row locks to last beyond a single statement.
    explicit PostgresTx(Connection& connection) : db_(connection) {}

    std::optional<Account> FindAccount(std::int64_t userId) override;
    std::optional<Account> FindAccountByEmail(const std::string& email) override;
    std::int64_t CreateAccount(const Account& account) override;
    void UpdateAccount(const Account& account) override;

    void AddToken(const TokenRecord& token) override;
    std::optional<TokenRecord> FindToken(const std::string& tokenHash) override;
    // Returns the number of tokens that were still valid and have now been ended.
    int ExpireTokensOfUser(std::int64_t userId, std::int64_t now) override;

    std::optional<std::string> FindReplay(const std::string& key, std::int64_t now) override;
    void StoreReplay(const std::string& key, const std::string& answer, std::int64_t expiresAt) override;
    void PurgeReplays(std::int64_t now) override;

    std::int64_t AddMessage(const InboxMessage& message) override;
    std::vector<InboxMessage> ListOpenMessages(std::int64_t userId) override;
    std::optional<InboxMessage> FindMessage(std::int64_t userId, std::int64_t messageId) override;
    void MarkMessage(std::int64_t messageId, std::int64_t now) override;

    std::optional<GeneralLogin> FindGeneralLogin(const std::string& afId, const std::string& nonce) override;
    std::int64_t AddGeneralLogin(const GeneralLogin& login) override;
    // Returns 0 when no login of this attribution id belongs to an account.
    std::int64_t LatestGeneralUser(const std::string& afId) override;
    std::optional<AdWorthReport> FindAdWorth(const std::string& afId, const std::string& nonce) override;
    std::int64_t AddAdWorth(const AdWorthReport& report) override;
    std::vector<GeneralLogin> ListGeneralLogins(std::int64_t userId, const std::string& afId) override;
    std::vector<AdWorthReport> ListAdWorth(std::int64_t userId, const std::string& afId) override;

private:
    // Shared by both account lookups, so neither can skip the row lock.
    std::optional<Account> OneAccount(const std::string& where, const Params& params);

    Connection& db_;
};

}  // namespace gameserver::postgres
