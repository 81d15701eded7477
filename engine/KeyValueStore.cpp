/*
 * Keeps typed values by key in one SQLite table, in a file or in memory. OpenFile works through
 * TryOpen, which checks, configures and prepares a database before it becomes db_; a file judged
 * unusable is moved aside and TryOpen runs once more in its place. Reads and writes then run one
 * statement each against db_. Without an open database, or on a SQLite error, they return no value
 * or false instead of throwing.
 */
#include "engine/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/Sqlite.h"
#include "engine/Log.h"

namespace engine {
namespace {

using base::sqlite::Database;
using base::sqlite::Statement;

// The value column has no declared type, so SQLite stores what was bound without converting it;
// kind says how to read it back.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT "
    "ROWID";
constexpr const char* kRead = "SELECT kind, value FROM prefs WHERE key = ?1";
// REPLACE swaps the whole row, so a key may change kind from one write to the next.
constexpr const char* kWrite = "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// The table and its statements, prepared once the file reads as a database.
void Prepare(Database& db) {
    db.Execute(kCreateTable);
    for (const char* sql : {kRead, kWrite, kDelete, kDeleteAll}) {
        db.Cached(sql);
    }
}

// "ok", or what PRAGMA quick_check found. The first statement reads the
// header, so a file of other bytes fails here.
std::string QuickCheck(Database& db) {
    Statement check(db, "PRAGMA quick_check");
    // A healthy database yields one row, "ok"; otherwise the first row names a problem and the
    // rest aren't read.
    return check.Step() ? check.Text(0) : std::string("ok");
}

// Gives the file its mode before SQLite puts content in it. open() applies the umask and ignores
// mode for an existing file, so fchmod sets the exact bits: an existing 0644 file asked for as
// 0600 ends at 0600. Existing content stays, and a symlink as the last path component is refused.
bool CreateWithMode(const std::filesystem::path& file, mode_t mode) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        return false;
    }
    bool ok = ::fchmod(fd, mode) == 0;
    return ::close(fd) == 0 && ok;
}

// The first free "<file>.corrupt-N"; the file and its journals move there together.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    std::error_code error;
    // With corrupt-1 and corrupt-2 present the file becomes corrupt-3; an empty path means that no
    // name was free or the rename failed.
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = file.string() + ".corrupt-" + std::to_string(n);
        if (std::filesystem::exists(aside, error)) {
            continue;
        }
        std::filesystem::rename(file, aside, error);
        if (error) {
            return {};
        }
        // SQLite finds a journal by the database's name plus suffix. One left behind would be
        // taken for the new file's own; renamed alike, it still belongs to the moved file. The
        // -shm file is only an index that SQLite rebuilds from the WAL, so it can go.
        for (const char* suffix : {"-wal", "-journal"}) {
            std::filesystem::path side = file.string() + suffix;
            if (std::filesystem::exists(side, error)) {
                std::filesystem::rename(side, aside.string() + suffix, error);
            }
        }
        std::filesystem::remove(file.string() + "-shm", error);
        return aside;
    }
    return {};
}

}  // namespace

KeyValueStore::KeyValueStore(std::string label) : label_(std::move(label)) {
    OpenMemory();
}

// Defined here because the header only declares Database, and unique_ptr needs the full type to
// destroy it.
KeyValueStore::~KeyValueStore() {
    Close();
}

void KeyValueStore::Close() {
    db_.reset();
}

void KeyValueStore::OpenMemory() {
    Close();
    try {
        db_ = std::make_unique<Database>(":memory:");
        Prepare(*db_);
    } catch (const base::sqlite::Error& error) {
        Log::Error(">>>>>" + label_ + ": no in-memory store: " + error.Reason());
        Close();
    }
}

bool KeyValueStore::OpenFile(const std::filesystem::path& file, const FileOptions& options) {
    std::string why;
    OpenResult result = TryOpen(file, options, why);
    // Only Unusable moves the file, and only once. Failed leaves it in place, since its data may
    // be intact.
    if (result == OpenResult::Unusable) {
        Close();
        Log::Error(">>>>>" + label_ + ": " + file.string() + " is not a readable database (" + why + ")");
        std::filesystem::path aside = MoveAside(file);
        if (aside.empty()) {
            Log::Error(">>>>>" + label_ + ": cannot move " + file.string() + " aside");
            return false;
        }
        Log::Error(">>>>>" + label_ + ": kept the damaged file as " + aside.string() + "; starting empty");
        result = TryOpen(file, options, why);
    }
    if (result != OpenResult::Ok) {
        Close();
        Log::Error(">>>>>" + label_ + ": cannot open " + file.string() + " (" + why + ")");
        return false;
    }
    if (options.fileMode) {
        RestrictSideFiles(file, *options.fileMode);
    }
    return true;
}

KeyValueStore::OpenResult KeyValueStore::TryOpen(const std::string& name, const FileOptions& options,
                                                 std::string& why) {
    Close();
    if (options.fileMode && !CreateWithMode(name, *options.fileMode)) {
        why = "cannot create the file";
        return OpenResult::Failed;
    }
    std::unique_ptr<Database> db;
    try {
        db = std::make_unique<Database>(
            name, base::sqlite::OpenOptions{.refuseSymlink = true, .busyTimeoutMs = 2000});
        std::string verdict = QuickCheck(*db);
        if (verdict != "ok") {
            why = "quick_check: " + verdict;
            return OpenResult::Unusable;
        }
        // synchronous=FULL: the commit returns only after its journal (WAL or rollback)
        // reached the disk, so a crash or power cut right after a Set keeps it.
        std::string pragmas =
            options.writeAheadLog ? "PRAGMA journal_mode=WAL;" : "PRAGMA journal_mode=DELETE;";
        // synchronous and secure_delete hold for one connection, so each open sets them again. WAL
        // mode is stored in the file, which is why the other choice has to name DELETE.
        pragmas += "PRAGMA synchronous=FULL;";
        pragmas += options.secureDelete ? "PRAGMA secure_delete=ON;" : "";
        db->Execute(pragmas);
    } catch (const base::sqlite::Error& error) {
        why = error.Reason();
        return error.IsDamage() ? OpenResult::Unusable : OpenResult::Failed;
    }
    try {
        Prepare(*db);
    } catch (const base::sqlite::Error& error) {
        // A database of another shape under our name is as unusable as a damaged one.
        why = error.Reason();
        // IsSqlError counts here because CREATE TABLE IF NOT EXISTS accepts an existing prefs
        // table with other columns, and the statements that need key, kind and value then fail.
        return error.IsSqlError() || error.IsDamage() ? OpenResult::Unusable : OpenResult::Failed;
    }
    // Until here db_ stays null. A failed attempt destroys the local db, so the file is closed
    // before OpenFile renames it.
    db_ = std::move(db);
    return OpenResult::Ok;
}

void KeyValueStore::RestrictSideFiles(const std::filesystem::path& file, mode_t mode) const {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path side = file.string() + suffix;
        if (::chmod(side.c_str(), mode) != 0 && errno != ENOENT) {
            Log::Error(">>>>>" + label_ + ": cannot restrict " + side.string());
        }
    }
}

std::optional<KeyValueStore::Value> KeyValueStore::Read(const std::string& key) const {
    if (!db_) {
        return std::nullopt;
    }
    try {
        Statement read(*db_, kRead);
        read.Bind(1, key);
        if (!read.Step()) {
            return std::nullopt;
        }
        // The stored kind picks the alternative: a row of kind 1 holding 0.5 comes back as index
        // 1, a double. An unknown kind reads like a missing key.
        switch (read.Int(0)) {
            case 0:
                return Value(std::in_place_index<0>, read.Int(1));
            case 1:
                return Value(std::in_place_index<1>, read.Double(1));
            case 2:
                return Value(std::in_place_index<2>, read.Text(1));
            default:
                return std::nullopt;
        }
    } catch (const base::sqlite::Error& error) {
        LogFailure("read", key, error.Reason());
        return std::nullopt;
    }
}

bool KeyValueStore::Write(const std::string& key, const Value& value) {
    if (!db_) {
        return false;
    }
    try {
        Statement write(*db_, kWrite);
        // Read switches on this index, so reordering the alternatives of Value would misread
        // existing files.
        write.Bind(1, key).Bind(2, static_cast<std::int64_t>(value.index()));
        if (const auto* whole = std::get_if<0>(&value)) {
            write.Bind(3, static_cast<std::int64_t>(*whole));
        } else if (const auto* real = std::get_if<1>(&value)) {
            write.Bind(3, *real);
        } else {
            write.Bind(3, std::get<2>(value));
        }
        write.Run();
        return true;
    } catch (const base::sqlite::Error& error) {
        LogFailure("store", key, error.Reason());
        return false;
    }
}

// True means the statement ran, whether or not the key was there.
bool KeyValueStore::Delete(const std::string& key) {
    if (!db_) {
        return false;
    }
    try {
        Statement remove(*db_, kDelete);
        remove.Bind(1, key).Run();
        return true;
    } catch (const base::sqlite::Error& error) {
        LogFailure("delete", key, error.Reason());
        return false;
    }
}

bool KeyValueStore::DeleteAll() {
    if (!db_) {
        return false;
    }
    try {
        Statement(*db_, kDeleteAll).Run();
        return true;
    } catch (const base::sqlite::Error& error) {
        LogFailure("clear", "all keys", error.Reason());
        return false;
    }
}

void KeyValueStore::LogFailure(const std::string& what, const std::string& key,
                               const std::string& reason) const {
    Log::Error(">>>>>" + label_ + ": cannot " + what + " " + key + ": " + reason);
}

}  // namespace engine
