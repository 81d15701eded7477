// A data folder written by the server before the read/write split keeps
// working: its database is upgraded once, in place, when the server opens it.

#include <gtest/gtest.h>

#include "base/Crypto.h"
#include "base/Sqlite.h"
#include "gameserver/storage/SqliteSchema.h"
#include "gameserver/storage/SqliteStorage.h"
#include "support/TempDir.h"
#include "unit/gameserver/storage/StorageTestKit.h"

namespace gameserver::test {
namespace {

// The tables as the earlier server wrote them (schema version 0).
constexpr const char* kVersion0Tables = R"sql(
    CREATE TABLE accounts (user_id INTEGER PRIMARY KEY AUTOINCREMENT, udid TEXT NOT NULL,
        email TEXT NOT NULL DEFAULT '', password_hash TEXT NOT NULL DEFAULT '', created_at INTEGER NOT NULL,
        state TEXT NOT NULL);
    CREATE INDEX accounts_email ON accounts(email);
    CREATE TABLE tokens (token_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES accounts(user_id),
        issued_at INTEGER NOT NULL, expires_at INTEGER NOT NULL);
    CREATE TABLE replays (replay_key TEXT PRIMARY KEY, answer BLOB NOT NULL, expires_at INTEGER NOT NULL);
    CREATE INDEX replays_expiry ON replays(expires_at);
    CREATE TABLE messages (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL REFERENCES
        accounts(user_id), type TEXT NOT NULL, items TEXT NOT NULL, data TEXT NOT NULL,
        created_at INTEGER NOT NULL, marked_at INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE general_logins (id INTEGER PRIMARY KEY AUTOINCREMENT, af_id TEXT NOT NULL,
        nonce TEXT NOT NULL, user_id INTEGER NOT NULL, idfa TEXT NOT NULL, bundle_id TEXT NOT NULL,
        version TEXT NOT NULL, timezone TEXT NOT NULL, device_time INTEGER NOT NULL,
        received_at INTEGER NOT NULL, UNIQUE (af_id, nonce));
    CREATE TABLE ad_worth (id INTEGER PRIMARY KEY AUTOINCREMENT, af_id TEXT NOT NULL, nonce TEXT NOT NULL,
        signature TEXT NOT NULL, user_id INTEGER NOT NULL, bundle_id TEXT NOT NULL, type INTEGER NOT NULL,
        mediation TEXT NOT NULL, impression_data TEXT NOT NULL, worth REAL NOT NULL,
        device_time INTEGER NOT NULL, received_at INTEGER NOT NULL, UNIQUE (af_id, nonce));
)sql";

// The earlier form of a replay key: the full SHA-256 as 64 hex digits.
const std::string kOldReplayKey = base::crypto::Sha256Hex("an earlier request");

// Gives each test its own folder holding a version 0 database with one account, one message, one
// ad report and one replay. The schema version is never set, and SQLite reports 0 for such a file.
class SqliteUpgrade : public ::testing::Test {
protected:
    void SetUp() override {
        // `old` is local to SetUp, so this connection is closed before a test opens the same file
        // as a storage.
        base::sqlite::Database old(path_.string());
        old.Execute(kVersion0Tables);
        // The ids 41 and 9 are given explicitly, so the tests can tell exactly where new ids must
        // start.
        old.Execute(
            "INSERT INTO accounts (user_id, udid, created_at, state) VALUES (41, 'd', 1, "
            "'{\"name\":\"Old\"}');"
            "INSERT INTO messages (id, user_id, type, items, data, created_at) VALUES (9, 41, 'web_cash', "
            "'[]', "
            "'{}', 1);"
            "INSERT INTO ad_worth (af_id, nonce, signature, user_id, bundle_id, type, mediation, "
            "impression_data, worth, device_time, received_at) VALUES ('af', 'nonce01', 'S', 41, 'b', 1, "
            "'mopub', '{}', 0.0125, 1, 1);");
        base::sqlite::Statement replay(
            old, "INSERT INTO replays (replay_key, answer, expires_at) VALUES (?, ?, ?)");
        // The answer is bound as a blob to match its column. It expires 100 after kTestNow, so a
        // lookup at kTestNow must still find it.
        replay.Bind(1, kOldReplayKey).BindBlob(2, std::string("sealed answer")).Bind(3, kTestNow + 100);
        replay.Run();
    }

    // Members are initialized in the order they are declared, and path_ is built from folder_, so
    // folder_ has to stay first.
    testsupport::TempDir folder_;
    std::filesystem::path path_ = folder_.Path() / "reelhouse-server.sqlite";
};

TEST_F(SqliteUpgrade, AnEarlierDatabaseKeepsItsRowsAndMovesToTheNewShapes) {
    // Opening the storage is what runs the upgrade; no separate call is needed.
    SqliteStorage storage(path_);
    Account account = ReadAccount(storage, 41);
    EXPECT_EQ(account.state, "{\"name\":\"Old\"}");
    // The earlier table had no version column, so an upgraded row starts at 0.
    EXPECT_EQ(account.version, 0);

    std::vector<AdWorthReport> worth;
    std::optional<std::string> replay;
    // Replay keys are now raw bytes and shorter: the first kReplayKeyBytes of the same hash. Each
    // byte takes two hex digits, hence the factor 2 in the cut before decoding.
    std::string newKey = base::crypto::HexDecode(kOldReplayKey.substr(0, 2 * kReplayKeyBytes)).value();
    // The results are copied to variables outside the callback, so they can be checked once the
    // read is over.
    storage.Read([&](StorageReader& snapshot) {
        worth = snapshot.ListAdWorth(41, "");
        replay = snapshot.FindReplay(newKey, kTestNow);
    });
    ASSERT_EQ(worth.size(), 1u);
    // The worth went from a decimal to whole millionths: 0.0125 * 1,000,000 = 12500.
    EXPECT_EQ(worth[0].worthMicros, 12500);
    // A retry still inside its window is answered as before the upgrade.
    EXPECT_EQ(replay.value_or(""), "sealed answer");
}

TEST_F(SqliteUpgrade, NewIdsStartAboveEveryIdOfTheEarlierDatabase) {
    SqliteStorage storage(path_);
    // The highest stored ids are 41 and 9, so the next ones are 42 and 10. A lower start could
    // hand out an id that an existing row already holds.
    EXPECT_EQ(storage.NextId(IdSequence::Accounts), 42);
    EXPECT_EQ(storage.NextId(IdSequence::Messages), 10);
}

TEST_F(SqliteUpgrade, TheUpgradeRunsOnceAndTheSchemaVersionSaysSo) {
    { SqliteStorage first(path_); }
    // The first storage is closed by now, so this one finds a file already in the new shape.
    // Running the version 0 steps on it again would meet tables that have already changed.
    SqliteStorage second(path_);
    EXPECT_EQ(ReadAccount(second, 41).udid, "d");
    // Read over a plain connection, so the number comes from the file itself and not from what the
    // storage believes.
    base::sqlite::Database check(path_.string());
    base::sqlite::Statement version(check, "PRAGMA user_version");
    ASSERT_TRUE(version.Step());
    EXPECT_EQ(version.Int(0), SqliteSchema::kVersion);
}

TEST(SqliteSchemaVersion, ADatabaseOfVersionOneGainsTheSlotTablesAndKeepsItsRows) {
    testsupport::TempDir folder;
    auto path = folder.Path() / "version1.sqlite";
    std::int64_t userId = 0;
    {
        // A version 1 file is made backwards: the current schema is created with an account in it,
        // then the later tables are dropped and the version is set back. The braces close each
        // connection before the next one opens the file.
        SqliteStorage current(path);
        userId = AddAccount(current, "{\"name\":\"Kept\"}");
    }
    {
        // The tables version 1 did not have.
        base::sqlite::Database older(path.string());
        // The version has to be set back along with the drops; otherwise the file would still call
        // itself current and give the upgrade no reason to add the tables.
        older.Execute("DROP TABLE once_grants; DROP TABLE slot_wins; PRAGMA user_version = 1");
    }
    SqliteStorage upgraded(path);
    // Writes to what the upgrade has to bring back; if a table were still missing, its insert
    // would fail.
    upgraded.Write([&](StorageWriter& writer) {
        writer.RecordOnceGrant(userId, "item/iphone", kTestNow);
        writer.AddSlotWin(SlotWin{0, userId, 2, 50, kTestNow});
    });
    std::vector<SlotWin> wins;
    upgraded.Read([&](StorageReader& snapshot) { wins = snapshot.ListRecentSlotWins(0, 0, 5); });
    EXPECT_EQ(wins.size(), 1u);
    // The account was added before the downgrade, so its unchanged state shows that the upgrade
    // left existing rows alone.
    EXPECT_EQ(ReadAccount(upgraded, userId).state, "{\"name\":\"Kept\"}");
    base::sqlite::Database check(path.string());
    base::sqlite::Statement version(check, "PRAGMA user_version");
    ASSERT_TRUE(version.Step());
    EXPECT_EQ(version.Int(0), SqliteSchema::kVersion);
}

TEST(SqliteSchemaVersion, ADatabaseOfANewerServerIsRefusedWithAReason) {
    testsupport::TempDir folder;
    auto path = folder.Path() / "newer.sqlite";
    {
        base::sqlite::Database newer(path.string());
        newer.Execute("PRAGMA user_version = " + std::to_string(SqliteSchema::kVersion + 1));
    }
    // A plain try block is used because the message matters as well as the throw: it has to tell
    // the operator that the file comes from a newer server. If the constructor returns,
    // ADD_FAILURE fails the test.
    try {
        SqliteStorage storage(path);
        ADD_FAILURE() << "a newer database was opened";
    } catch (const std::runtime_error& refusal) {
        EXPECT_NE(std::string(refusal.what()).find("newer server"), std::string::npos) << refusal.what();
    }
}

}  // namespace
}  // namespace gameserver::test
