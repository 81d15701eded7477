#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The storage interface of the server, and the contract every database
// behind it keeps.
//
// Reads and writes are split so that the server scales with its cores:
//
// - Storage::Read runs work on one consistent snapshot (a read transaction of
//   its own connection). It never takes the write lock and never waits for a
//   writer; any number of reads run at once.
//
// - Storage::Write runs work in one short write transaction. Nothing slow
//   happens inside it: the request has already read what it needed, decided,
//   and built and sealed its answer on a snapshot before it opens the write.
//   The write only applies the changes it staged (StagedChanges) and inserts
//   the replay entry.
//
// Because the decision is made outside the write, every write states what it
// expects of the rows it touches, and the storage checks it inside the
// transaction: an account update names the version it was read at
// (UPDATE ... WHERE version = expected), a message is marked only while it is
// open, and every grant-once record goes in under a unique key (replay keys,
// applied slot batches per account, one-time grants per account, (af_id,
// nonce) of the general back end).
// When an expectation fails the method throws StorageConflict; the write is
// then rolled back whole and the request runs again on a fresh snapshot
// (RunStaged, a bounded number of times). The rules live in the tables, not
// in process memory, so they hold across processes sharing one database.
//
// With SQLite the one writer stays, but it is held only for the short apply;
// with PostgreSQL the same statements take row locks, so state changes
// serialize per account, not per server. The design was chosen over holding
// one transaction open around the handler because that puts the answer
// building and sealing inside the lock (one writer at a time for SQLite, long
// row locks for PostgreSQL).
//
// New ids of accounts and inbox messages come from the storage (NextId) before
// the write, so a handler can put the id into its answer; an id taken by an
// attempt that is rolled back is simply never used.
//
// Durability: Write returns only once the transaction is committed so that a
// kill of the server process (SIGKILL) at any later moment keeps it. Whether
// it also survives a power loss is a setting of the implementation
// (SqliteStorage: synchronous NORMAL or FULL).
//
// Threads: every method of Storage may be called from any thread at once.
// The StorageReader and StorageWriter handed to work belong to that call and
// that thread only; work must not keep them, and must not call Write or NextId
// from inside Write.
namespace gameserver {

// One player account. `state` is the player's game state as JSON text
// (PlayerState); the storage does not look inside it. `version` counts the
// account's updates: it is what the account was read at, and what an update
// expects to find.
struct Account {
    std::int64_t userId = 0;
    std::string udid;
    std::string email;
    std::string passwordHash;
    std::int64_t createdAt = 0;
    std::string state;
    std::int64_t version = 0;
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
// sent none. `id` is given by the storage when the login is added.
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
// logged in with at the general back end, 0 when unknown. `id` is given by
// the storage when the report is added.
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
    std::int64_t worthMicros = 0;  // US dollars in millionths (1 000 000 = one dollar)
    std::int64_t deviceTime = 0;
    std::int64_t receivedAt = 0;
};

// A money win of a slot spin, kept for the winners ticker that other players
// see. `id` is given by the storage when the win is added.
struct SlotWin {
    std::int64_t id = 0;
    std::int64_t userId = 0;
    int theme = 0;
    std::int64_t amountCents = 0;
    std::int64_t wonAt = 0;
};

// Length in bytes of a replay key: a short fixed-size digest of the request.
inline constexpr std::size_t kReplayKeyBytes = 16;

// How much the replay store holds, expired entries not yet purged included.
struct ReplayUsage {
    std::int64_t entries = 0;
    std::int64_t answerBytes = 0;  // the stored (sealed) answers, without keys and row overhead
};

// The sequences new ids are taken from.
enum class IdSequence { Accounts, Messages };

// A write found a row other than it expected: another request changed the
// account, marked the message or took the unique key first. The write
// transaction is rolled back; the request is to run again on a new snapshot.
class StorageConflict : public std::runtime_error {
public:
    explicit StorageConflict(const std::string& what) : std::runtime_error(what) {}
};

// The reads of one snapshot. Every method throws on a storage fault.
class StorageReader {
public:
    virtual ~StorageReader() = default;

    virtual std::optional<Account> FindAccount(std::int64_t userId) = 0;
    // Only accounts with a non-empty e-mail are found.
    virtual std::optional<Account> FindAccountByEmail(const std::string& email) = 0;

    virtual std::optional<TokenRecord> FindToken(const std::string& tokenHash) = 0;

    // The stored answer (opaque bytes, sealed by the replay cache) under a
    // key of kReplayKeyBytes, when it has not expired at `now`.
    virtual std::optional<std::string> FindReplay(const std::string& key, std::int64_t now) = 0;
    virtual ReplayUsage MeasureReplays() = 0;

    // The player's open messages, oldest (lowest id) first.
    virtual std::vector<InboxMessage> ListOpenMessages(std::int64_t userId) = 0;
    virtual std::optional<InboxMessage> FindMessage(std::int64_t userId, std::int64_t messageId) = 0;

    // General back end. (af_id, nonce) is unique per kind of record.
    virtual std::optional<GeneralLogin> FindGeneralLogin(const std::string& afId,
                                                         const std::string& nonce) = 0;
    // The user id of the latest login with this attribution id that named one; 0 when none.
    virtual std::int64_t LatestGeneralUser(const std::string& afId) = 0;
    virtual std::optional<AdWorthReport> FindAdWorth(const std::string& afId, const std::string& nonce) = 0;
    // Records of one account (userId > 0) or of one attribution id, oldest first.
    virtual std::vector<GeneralLogin> ListGeneralLogins(std::int64_t userId, const std::string& afId) = 0;
    virtual std::vector<AdWorthReport> ListAdWorth(std::int64_t userId, const std::string& afId) = 0;

    // At most `limit` slot wins of accounts other than `exceptUserId` won at
    // `since` or later, the newest first.
    virtual std::vector<SlotWin> ListRecentSlotWins(std::int64_t exceptUserId, std::int64_t since,
                                                    int limit) = 0;
    // Whether the account has the one-time grant of that name.
    virtual bool HasOnceGrant(std::int64_t userId, const std::string& grant) = 0;
};

// The changes of one write transaction. A method that finds what it expects
// gone throws StorageConflict; any other failure throws its own error. Either
// way the whole transaction is rolled back.
class StorageWriter {
public:
    virtual ~StorageWriter() = default;

    // Inserts the account under its id (from NextId) with version 0.
    // Conflict: the id is taken.
    virtual void CreateAccount(const Account& account) = 0;
    // Replaces udid, e-mail, password hash and state when the stored version
    // is still account.version, and counts the version up by one.
    // Conflict: the account was updated since it was read (or is gone).
    virtual void UpdateAccount(const Account& account) = 0;

    // Conflict: the token hash is taken.
    virtual void AddToken(const TokenRecord& token) = 0;
    // Ends every token of the user at `now`; gives how many were still valid.
    virtual int ExpireTokensOfUser(std::int64_t userId, std::int64_t now) = 0;

    // Keeps a sealed answer under its key until `expiresAt` (Unix seconds). An
    // entry of that key that expired by `now` is replaced.
    // Conflict: a live entry holds the key (a copy of the request came first).
    virtual void StoreReplay(const std::string& key, const std::string& answer, std::int64_t expiresAt,
                             std::int64_t now) = 0;
    // Removes at most `limit` entries that expired by `now`; gives how many.
    virtual std::int64_t PurgeReplays(std::int64_t now, std::int64_t limit) = 0;

    // Records that the account's slot batch `batchId` was applied.
    // Conflict: it was applied before.
    virtual void RecordAppliedBatch(std::int64_t userId, std::int64_t batchId, std::int64_t now) = 0;

    // Records the account's one-time grant of that name (a prize or a free
    // offer that an account gets once). Conflict: it was granted before.
    virtual void RecordOnceGrant(std::int64_t userId, const std::string& grant, std::int64_t now) = 0;

    // Keeps a slot win (its id is the storage's own).
    virtual void AddSlotWin(const SlotWin& win) = 0;
    // Removes at most `limit` slot wins won before `before`; gives how many.
    virtual std::int64_t PurgeSlotWins(std::int64_t before, std::int64_t limit) = 0;

    // Inserts the message under its id (from NextId), open.
    // Conflict: the id is taken.
    virtual void AddMessage(const InboxMessage& message) = 0;
    // Conflict: the message is marked already (or does not exist).
    virtual void MarkMessage(std::int64_t messageId, std::int64_t now) = 0;

    // Conflict: a record of this (af_id, nonce) is stored already.
    virtual void AddGeneralLogin(const GeneralLogin& login) = 0;
    virtual void AddAdWorth(const AdWorthReport& report) = 0;
};

// Where the server keeps its state.
class Storage {
public:
    virtual ~Storage() = default;

    // Runs `work` on one consistent snapshot. An exception from `work` leaves
    // Read after the snapshot is released.
    virtual void Read(const std::function<void(StorageReader&)>& work) = 0;

    // Runs `work` in one write transaction: committed (durably, see above)
    // when `work` returns, rolled back when it throws, and the exception then
    // leaves Write.
    virtual void Write(const std::function<void(StorageWriter&)>& work) = 0;

    // A new id of the sequence, never given before, not even by a write that
    // was rolled back. Committed on its own, outside any Write.
    virtual std::int64_t NextId(IdSequence sequence) = 0;
};

}  // namespace gameserver
