#include "gameserver/storage/SqliteSchema.h"

#include <stdexcept>
#include <string>

#include "base/Crypto.h"
#include "gameserver/Log.h"
#include "gameserver/storage/Storage.h"

namespace gameserver::SqliteSchema {
namespace {

using base::sqlite::Database;
using base::sqlite::Statement;

// Every table of the current version. Amounts are whole numbers of their
// smallest unit; replay keys are kReplayKeyBytes raw bytes. The replay answers
// (a kilobyte or two each) sit in a rowid table, filled in insertion order,
// with the short keys in an index of their own: in a table ordered by the
// random keys themselves every page would split half empty.
constexpr const char* kTables = R"sql(
    CREATE TABLE IF NOT EXISTS accounts (
        user_id INTEGER PRIMARY KEY AUTOINCREMENT,
        udid TEXT NOT NULL,
        email TEXT NOT NULL DEFAULT '',
        password_hash TEXT NOT NULL DEFAULT '',
        created_at INTEGER NOT NULL,
        state TEXT NOT NULL,
        version INTEGER NOT NULL DEFAULT 0);
    CREATE INDEX IF NOT EXISTS accounts_email ON accounts(email);
    CREATE TABLE IF NOT EXISTS tokens (
        token_hash TEXT PRIMARY KEY,
        user_id INTEGER NOT NULL REFERENCES accounts(user_id),
        issued_at INTEGER NOT NULL,
        expires_at INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS tokens_user ON tokens(user_id);
    CREATE TABLE IF NOT EXISTS replay_answers (
        id INTEGER PRIMARY KEY,
        replay_key BLOB NOT NULL UNIQUE,
        answer BLOB NOT NULL,
        expires_at INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS replay_answers_expiry ON replay_answers(expires_at);
    CREATE TABLE IF NOT EXISTS applied_batches (
        user_id INTEGER NOT NULL REFERENCES accounts(user_id),
        batch_id INTEGER NOT NULL,
        applied_at INTEGER NOT NULL,
        PRIMARY KEY (user_id, batch_id)) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS once_grants (
        user_id INTEGER NOT NULL REFERENCES accounts(user_id),
        grant_name TEXT NOT NULL,
        granted_at INTEGER NOT NULL,
        PRIMARY KEY (user_id, grant_name)) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS slot_wins (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        user_id INTEGER NOT NULL,
        theme INTEGER NOT NULL,
        amount_cents INTEGER NOT NULL,
        won_at INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS slot_wins_won_at ON slot_wins(won_at);
    CREATE TABLE IF NOT EXISTS id_sequences (
        name TEXT PRIMARY KEY,
        next_id INTEGER NOT NULL) WITHOUT ROWID;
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
        worth_micros INTEGER NOT NULL,
        device_time INTEGER NOT NULL,
        received_at INTEGER NOT NULL,
        UNIQUE (af_id, nonce));
    CREATE INDEX IF NOT EXISTS ad_worth_user ON ad_worth(user_id);
)sql";

int UserVersion(Database& db) {
    Statement st(db, "PRAGMA user_version");
    return st.Step() ? static_cast<int>(st.Int(0)) : 0;
}

bool HasTable(Database& db, const std::string& name) {
    Statement st(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    st.Bind(1, name);
    return st.Step();
}

// The sequences start above every id handed out before they existed.
void SeedSequences(Database& db) {
    db.Execute(
        "INSERT OR IGNORE INTO id_sequences (name, next_id) "
        "SELECT 'accounts', COALESCE(MAX(user_id), 0) + 1 FROM accounts;"
        "INSERT OR IGNORE INTO id_sequences (name, next_id) "
        "SELECT 'messages', COALESCE(MAX(id), 0) + 1 FROM messages;");
}

// Version 0 kept the ad worth as a REAL number of dollars.
void UpgradeAdWorth(Database& db) {
    db.Execute(
        "ALTER TABLE ad_worth ADD COLUMN worth_micros INTEGER NOT NULL DEFAULT 0;"
        "UPDATE ad_worth SET worth_micros = CAST(ROUND(worth * 1000000.0) AS INTEGER);"
        "ALTER TABLE ad_worth DROP COLUMN worth;");
}

// Version 0 kept replay answers under 64 hex digits of SHA-256; the key now is
// the first kReplayKeyBytes bytes of the same digest, so entries still inside
// their window keep answering their retries.
void UpgradeReplays(Database& db) {
    std::int64_t kept = 0;
    {
        Statement old(db, "SELECT replay_key, answer, expires_at FROM replays");
        while (old.Step()) {
            auto key = base::crypto::HexDecode(old.Text(0).substr(0, 2 * kReplayKeyBytes));
            if (!key || key->size() != kReplayKeyBytes)
                continue;
            Statement insert(db,
                             "INSERT OR IGNORE INTO replay_answers (replay_key, answer, expires_at) "
                             "VALUES (?, ?, ?)");
            insert.BindBlob(1, *key).BindBlob(2, old.Blob(1)).Bind(3, old.Int(2));
            insert.Run();
            ++kept;
        }
    }
    db.Execute("DROP TABLE replays");
    Log::Info("storage: " + std::to_string(kept) + " replay entries moved to the compact keys");
}

void UpgradeFromVersion0(Database& db) {
    db.Execute("ALTER TABLE accounts ADD COLUMN version INTEGER NOT NULL DEFAULT 0");
    UpgradeAdWorth(db);
    db.Execute(kTables);
    if (HasTable(db, "replays"))
        UpgradeReplays(db);
}

}  // namespace

void Prepare(Database& db) {
    db.Execute("BEGIN IMMEDIATE");
    try {
        int version = UserVersion(db);
        if (version > kVersion)
            throw std::runtime_error("the database was written by a newer server (schema version " +
                                     std::to_string(version) + ")");
        if (version == 0 && HasTable(db, "accounts")) {
            Log::Info("storage: upgrading the database from schema version 0");
            UpgradeFromVersion0(db);
        } else {
            // A new database, or one of version 1, which gains the slot
            // module's tables (one-time grants, slot wins) and keeps the rest.
            if (version != 0 && version < kVersion)
                Log::Info("storage: upgrading the database from schema version " + std::to_string(version));
            db.Execute(kTables);
        }
        SeedSequences(db);
        db.Execute("PRAGMA user_version = " + std::to_string(kVersion));
        db.Execute("COMMIT");
    } catch (...) {
        try {
            db.Execute("ROLLBACK");
        } catch (...) {
            // The original fault is the one worth reporting.
        }
        throw;
    }
}

}  // namespace gameserver::SqliteSchema
