#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

// One player account. `state` is the player's game state as JSON text
// (PlayerState); the storage does not look inside it.
struct Account {
    std::int64_t userId = 0;
    std::string udid;
    std::string email;
    std::string passwordHash;
    std::int64_t createdAt = 0;
    std::string state;
};

// A login token, kept only as its SHA-256 hash.
struct TokenRecord {
    std::string tokenHash;
    std::int64_t userId = 0;
    std::int64_t issuedAt = 0;
    std::int64_t expiresAt = 0;
};

// One inbox message. `items` and `data` are JSON texts.
struct InboxMessage {
    std::int64_t id = 0;
    std::int64_t userId = 0;
    std::string type;
    std::string items = "[]";
    std::string data = "{}";
    std::int64_t createdAt = 0;
    std::int64_t markedAt = 0;  // 0 while the message is open
};

// A device login at the general back end. `userId` is 0 when the device
// sent none.
struct GeneralLogin {
    std::int64_t id = 0;
    std::string afId;
    std::string nonce;
    std::int64_t userId = 0;
    std::string idfa;
    std::string bundleId;
    std::string version;
    std::string timezone;
    std::int64_t deviceTime = 0;  // the form's timestamp (device wall clock)
    std::int64_t receivedAt = 0;  // server time
};

// One ad worth report. `userId` is the account the attribution id was last
// logged in with at the general back end, 0 when unknown.
struct AdWorthReport {
    std::int64_t id = 0;
    std::string afId;
    std::string nonce;
    std::string signature;  // tells a repeat from another report under the same nonce
    std::int64_t userId = 0;
    std::string bundleId;
    int type = 0;
    std::string mediation;
    std::string impressionData;
    double worth = 0;
    std::int64_t deviceTime = 0;
    std::int64_t receivedAt = 0;
};

// The operations of one transaction. Every method throws on a storage fault;
// the transaction is then rolled back.
class StorageTx {
public:
    virtual ~StorageTx() = default;

    virtual std::optional<Account> FindAccount(std::int64_t userId) = 0;
    virtual std::optional<Account> FindAccountByEmail(const std::string& email) = 0;
    virtual std::int64_t CreateAccount(const Account& account) = 0;  // gives the new user id
    virtual void UpdateAccount(const Account& account) = 0;

    virtual void AddToken(const TokenRecord& token) = 0;
    virtual std::optional<TokenRecord> FindToken(const std::string& tokenHash) = 0;
    // Ends every token of the user at `now`; gives how many were still valid.
    virtual int ExpireTokensOfUser(std::int64_t userId, std::int64_t now) = 0;

    // Replay answers are opaque bytes (sealed by the replay cache).
    virtual std::optional<std::string> FindReplay(const std::string& key, std::int64_t now) = 0;
    virtual void StoreReplay(const std::string& key, const std::string& answer, std::int64_t expiresAt) = 0;
    virtual void PurgeReplays(std::int64_t now) = 0;

    virtual std::int64_t AddMessage(const InboxMessage& message) = 0;  // gives the new message id
    virtual std::vector<InboxMessage> ListOpenMessages(std::int64_t userId) = 0;
    virtual std::optional<InboxMessage> FindMessage(std::int64_t userId, std::int64_t messageId) = 0;
    virtual void MarkMessage(std::int64_t messageId, std::int64_t now) = 0;

    // General back end. (af_id, nonce) is unique per kind of record.
    virtual std::optional<GeneralLogin> FindGeneralLogin(const std::string& afId,
                                                         const std::string& nonce) = 0;
    virtual std::int64_t AddGeneralLogin(const GeneralLogin& login) = 0;
    // The user id of the latest login with this attribution id that named one; 0 when none.
    virtual std::int64_t LatestGeneralUser(const std::string& afId) = 0;
    virtual std::optional<AdWorthReport> FindAdWorth(const std::string& afId, const std::string& nonce) = 0;
    virtual std::int64_t AddAdWorth(const AdWorthReport& report) = 0;
    // Records of one account (userId > 0) or of one attribution id, oldest first.
    virtual std::vector<GeneralLogin> ListGeneralLogins(std::int64_t userId, const std::string& afId) = 0;
    virtual std::vector<AdWorthReport> ListAdWorth(std::int64_t userId, const std::string& afId) = 0;
};

// Where the server keeps its state. Work runs inside one transaction: it is
// committed when `work` returns and rolled back when it throws (the exception
// then leaves InTransaction).
class Storage {
public:
    virtual ~Storage() = default;
    virtual void InTransaction(const std::function<void(StorageTx&)>& work) = 0;
};

}  // namespace gameserver
