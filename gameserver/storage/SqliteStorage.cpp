#include "gameserver/storage/SqliteStorage.h"

namespace gameserver {
namespace {

using base::sqlite::Database;
using base::sqlite::Statement;

class SqliteTx : public StorageTx {
public:
    explicit SqliteTx(Database& db) : db_(db) {}

    std::optional<Account> FindAccount(std::int64_t userId) override {
        Statement st(db_,
                     "SELECT user_id, udid, email, password_hash, created_at, state FROM accounts "
                     "WHERE user_id = ?");
        st.Bind(1, userId);
        return ReadAccount(st);
    }

    std::optional<Account> FindAccountByEmail(const std::string& email) override {
        Statement st(db_,
                     "SELECT user_id, udid, email, password_hash, created_at, state FROM accounts "
                     "WHERE email = ? AND email <> ''");
        st.Bind(1, email);
        return ReadAccount(st);
    }

    std::int64_t CreateAccount(const Account& account) override {
        Statement st(db_,
                     "INSERT INTO accounts (udid, email, password_hash, created_at, state) "
                     "VALUES (?, ?, ?, ?, ?)");
        st.Bind(1, account.udid).Bind(2, account.email).Bind(3, account.passwordHash);
        st.Bind(4, account.createdAt).Bind(5, account.state);
        st.Run();
        return db_.LastInsertId();
    }

    void UpdateAccount(const Account& account) override {
        Statement st(db_,
                     "UPDATE accounts SET udid = ?, email = ?, password_hash = ?, state = ? "
                     "WHERE user_id = ?");
        st.Bind(1, account.udid).Bind(2, account.email).Bind(3, account.passwordHash);
        st.Bind(4, account.state).Bind(5, account.userId);
        st.Run();
    }

    void AddToken(const TokenRecord& token) override {
        Statement st(db_,
                     "INSERT INTO tokens (token_hash, user_id, issued_at, expires_at) "
                     "VALUES (?, ?, ?, ?)");
        st.Bind(1, token.tokenHash).Bind(2, token.userId).Bind(3, token.issuedAt).Bind(4, token.expiresAt);
        st.Run();
    }

    std::optional<TokenRecord> FindToken(const std::string& tokenHash) override {
        Statement st(db_,
                     "SELECT token_hash, user_id, issued_at, expires_at FROM tokens "
                     "WHERE token_hash = ?");
        st.Bind(1, tokenHash);
        if (!st.Step())
            return std::nullopt;
        return TokenRecord{st.Text(0), st.Int(1), st.Int(2), st.Int(3)};
    }

    int ExpireTokensOfUser(std::int64_t userId, std::int64_t now) override {
        Statement st(db_, "UPDATE tokens SET expires_at = ? WHERE user_id = ? AND expires_at > ?");
        st.Bind(1, now).Bind(2, userId).Bind(3, now);
        st.Run();
        return db_.Changes();
    }

    std::optional<std::string> FindReplay(const std::string& key, std::int64_t now) override {
        Statement st(db_, "SELECT answer FROM replays WHERE replay_key = ? AND expires_at > ?");
        st.Bind(1, key).Bind(2, now);
        if (!st.Step())
            return std::nullopt;
        return st.Blob(0);
    }

    void StoreReplay(const std::string& key, const std::string& answer, std::int64_t expiresAt) override {
        Statement st(db_,
                     "INSERT OR REPLACE INTO replays (replay_key, answer, expires_at) "
                     "VALUES (?, ?, ?)");
        st.Bind(1, key).BindBlob(2, answer).Bind(3, expiresAt);
        st.Run();
    }

    void PurgeReplays(std::int64_t now) override {
        Statement st(db_, "DELETE FROM replays WHERE expires_at <= ?");
        st.Bind(1, now);
        st.Run();
    }

    std::int64_t AddMessage(const InboxMessage& message) override {
        Statement st(db_,
                     "INSERT INTO messages (user_id, type, items, data, created_at, marked_at) "
                     "VALUES (?, ?, ?, ?, ?, 0)");
        st.Bind(1, message.userId).Bind(2, message.type).Bind(3, message.items).Bind(4, message.data);
        st.Bind(5, message.createdAt);
        st.Run();
        return db_.LastInsertId();
    }

    std::vector<InboxMessage> ListOpenMessages(std::int64_t userId) override {
        Statement st(db_,
                     "SELECT id, user_id, type, items, data, created_at, marked_at FROM messages "
                     "WHERE user_id = ? AND marked_at = 0 ORDER BY id");
        st.Bind(1, userId);
        std::vector<InboxMessage> out;
        while (st.Step())
            out.push_back(ReadMessage(st));
        return out;
    }

    std::optional<InboxMessage> FindMessage(std::int64_t userId, std::int64_t messageId) override {
        Statement st(db_,
                     "SELECT id, user_id, type, items, data, created_at, marked_at FROM messages "
                     "WHERE user_id = ? AND id = ?");
        st.Bind(1, userId).Bind(2, messageId);
        if (!st.Step())
            return std::nullopt;
        return ReadMessage(st);
    }

    void MarkMessage(std::int64_t messageId, std::int64_t now) override {
        Statement st(db_, "UPDATE messages SET marked_at = ? WHERE id = ? AND marked_at = 0");
        st.Bind(1, now).Bind(2, messageId);
        st.Run();
    }

    std::optional<GeneralLogin> FindGeneralLogin(const std::string& afId, const std::string& nonce) override {
        Statement st(db_, std::string(kLoginColumns) + " WHERE af_id = ? AND nonce = ?");
        st.Bind(1, afId).Bind(2, nonce);
        if (!st.Step())
            return std::nullopt;
        return ReadLogin(st);
    }

    std::int64_t AddGeneralLogin(const GeneralLogin& login) override {
        Statement st(db_,
                     "INSERT INTO general_logins (af_id, nonce, user_id, idfa, bundle_id, version, "
                     "timezone, device_time, received_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        st.Bind(1, login.afId).Bind(2, login.nonce).Bind(3, login.userId).Bind(4, login.idfa);
        st.Bind(5, login.bundleId).Bind(6, login.version).Bind(7, login.timezone);
        st.Bind(8, login.deviceTime).Bind(9, login.receivedAt);
        st.Run();
        return db_.LastInsertId();
    }

    std::int64_t LatestGeneralUser(const std::string& afId) override {
        Statement st(db_,
                     "SELECT user_id FROM general_logins WHERE af_id = ? AND user_id > 0 "
                     "ORDER BY id DESC LIMIT 1");
        st.Bind(1, afId);
        return st.Step() ? st.Int(0) : 0;
    }

    std::optional<AdWorthReport> FindAdWorth(const std::string& afId, const std::string& nonce) override {
        Statement st(db_, std::string(kWorthColumns) + " WHERE af_id = ? AND nonce = ?");
        st.Bind(1, afId).Bind(2, nonce);
        if (!st.Step())
            return std::nullopt;
        return ReadWorth(st);
    }

    std::int64_t AddAdWorth(const AdWorthReport& report) override {
        Statement st(db_,
                     "INSERT INTO ad_worth (af_id, nonce, signature, user_id, bundle_id, type, "
                     "mediation, impression_data, worth, device_time, received_at) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        st.Bind(1, report.afId).Bind(2, report.nonce).Bind(3, report.signature).Bind(4, report.userId);
        st.Bind(5, report.bundleId).Bind(6, std::int64_t{report.type}).Bind(7, report.mediation);
        st.Bind(8, report.impressionData).Bind(9, report.worth).Bind(10, report.deviceTime);
        st.Bind(11, report.receivedAt);
        st.Run();
        return db_.LastInsertId();
    }

    std::vector<GeneralLogin> ListGeneralLogins(std::int64_t userId, const std::string& afId) override {
        Statement st(db_, std::string(kLoginColumns) + kOwnerFilter);
        st.Bind(1, userId).Bind(2, afId);
        std::vector<GeneralLogin> out;
        while (st.Step())
            out.push_back(ReadLogin(st));
        return out;
    }

    std::vector<AdWorthReport> ListAdWorth(std::int64_t userId, const std::string& afId) override {
        Statement st(db_, std::string(kWorthColumns) + kOwnerFilter);
        st.Bind(1, userId).Bind(2, afId);
        std::vector<AdWorthReport> out;
        while (st.Step())
            out.push_back(ReadWorth(st));
        return out;
    }

private:
    static constexpr const char* kLoginColumns =
        "SELECT id, af_id, nonce, user_id, idfa, bundle_id, version, timezone, device_time, received_at "
        "FROM general_logins";
    static constexpr const char* kWorthColumns =
        "SELECT id, af_id, nonce, signature, user_id, bundle_id, type, mediation, impression_data, worth, "
        "device_time, received_at FROM ad_worth";
    // Either an account (user id > 0) or an attribution id (user id 0).
    static constexpr const char* kOwnerFilter =
        " WHERE (?1 > 0 AND user_id = ?1) OR (?1 <= 0 AND af_id = ?2) ORDER BY id";

    static GeneralLogin ReadLogin(Statement& st) {
        return GeneralLogin{st.Int(0),  st.Text(1), st.Text(2), st.Int(3), st.Text(4),
                            st.Text(5), st.Text(6), st.Text(7), st.Int(8), st.Int(9)};
    }

    static AdWorthReport ReadWorth(Statement& st) {
        return AdWorthReport{st.Int(0),
                             st.Text(1),
                             st.Text(2),
                             st.Text(3),
                             st.Int(4),
                             st.Text(5),
                             static_cast<int>(st.Int(6)),
                             st.Text(7),
                             st.Text(8),
                             st.Double(9),
                             st.Int(10),
                             st.Int(11)};
    }

    static std::optional<Account> ReadAccount(Statement& st) {
        if (!st.Step())
            return std::nullopt;
        return Account{st.Int(0), st.Text(1), st.Text(2), st.Text(3), st.Int(4), st.Text(5)};
    }

    static InboxMessage ReadMessage(Statement& st) {
        return InboxMessage{st.Int(0), st.Int(1), st.Text(2), st.Text(3), st.Text(4), st.Int(5), st.Int(6)};
    }

    Database& db_;
};

}  // namespace

SqliteStorage::SqliteStorage(const std::string& path) : db_(path), tx_(std::make_unique<SqliteTx>(db_)) {
    if (path != ":memory:") {
        db_.Execute("PRAGMA journal_mode = WAL");
        db_.Execute("PRAGMA synchronous = NORMAL");
    }
    db_.Execute("PRAGMA foreign_keys = ON");
    CreateSchema();
}

void SqliteStorage::CreateSchema() {
    db_.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS accounts (
            user_id INTEGER PRIMARY KEY AUTOINCREMENT,
            udid TEXT NOT NULL,
            email TEXT NOT NULL DEFAULT '',
            password_hash TEXT NOT NULL DEFAULT '',
            created_at INTEGER NOT NULL,
            state TEXT NOT NULL);
        CREATE INDEX IF NOT EXISTS accounts_email ON accounts(email);
        CREATE TABLE IF NOT EXISTS tokens (
            token_hash TEXT PRIMARY KEY,
            user_id INTEGER NOT NULL REFERENCES accounts(user_id),
            issued_at INTEGER NOT NULL,
            expires_at INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS tokens_user ON tokens(user_id);
        CREATE TABLE IF NOT EXISTS replays (
            replay_key TEXT PRIMARY KEY,
            answer BLOB NOT NULL,
            expires_at INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS replays_expiry ON replays(expires_at);
        CREATE TABLE IF NOT EXISTS messages (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id INTEGER NOT NULL REFERENCES accounts(user_id),
            type TEXT NOT NULL,
            items TEXT NOT NULL,
            data TEXT NOT NULL,
            created_at INTEGER NOT NULL,
            marked_at INTEGER NOT NULL DEFAULT 0);
        CREATE INDEX IF NOT EXISTS messages_user ON messages(user_id, marked_at);
        CREATE TABLE IF NOT EXISTS general_logins (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            af_id TEXT NOT NULL,
            nonce TEXT NOT NULL,
            user_id INTEGER NOT NULL,
            idfa TEXT NOT NULL,
            bundle_id TEXT NOT NULL,
            version TEXT NOT NULL,
            timezone TEXT NOT NULL,
            device_time INTEGER NOT NULL,
            received_at INTEGER NOT NULL,
            UNIQUE (af_id, nonce));
        CREATE INDEX IF NOT EXISTS general_logins_user ON general_logins(user_id);
        CREATE TABLE IF NOT EXISTS ad_worth (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            af_id TEXT NOT NULL,
            nonce TEXT NOT NULL,
            signature TEXT NOT NULL,
            user_id INTEGER NOT NULL,
            bundle_id TEXT NOT NULL,
            type INTEGER NOT NULL,
            mediation TEXT NOT NULL,
            impression_data TEXT NOT NULL,
            worth REAL NOT NULL,
            device_time INTEGER NOT NULL,
            received_at INTEGER NOT NULL,
            UNIQUE (af_id, nonce));
        CREATE INDEX IF NOT EXISTS ad_worth_user ON ad_worth(user_id);
    )sql");
}

void SqliteStorage::InTransaction(const std::function<void(StorageTx&)>& work) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement(db_, "BEGIN IMMEDIATE").Run();
    try {
        work(*tx_);
        Statement(db_, "COMMIT").Run();
    } catch (...) {
        try {
            Statement(db_, "ROLLBACK").Run();
        } catch (...) {
            // The original fault is the one worth reporting.
        }
        throw;
    }
}

}  // namespace gameserver
