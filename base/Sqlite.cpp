/*
 * Wraps a SQLite connection and the prepared statements that belong to it. Database compiles each
 * SQL text once and keeps the result; a Statement borrows it, binds values, steps through rows,
 * reads columns and hands it back reset. A Statement must therefore end before its Database, and
 * two with the same SQL must not be in use at once, since they would share bindings and position.
 * SQLite failures become an Error built from the connection's last error state.
 */
#include "base/Sqlite.h"

#include <sqlite3.h>

namespace base::sqlite {

bool Error::IsDamage() const {
    // Extended codes carry the primary code in their low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    int primary = code_ & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool Error::IsSqlError() const {
    return (code_ & 0xff) == SQLITE_ERROR;
}

namespace {

// SQLite counts every allocation under one process-wide mutex unless told
// not to; nothing here reads those counts, and with many connections at work
// on many threads (the server's readers) the mutex is what they would wait
// on. It can only be set before SQLite starts, that is before the first open.
void ConfigureOnce() {
    // A static local is initialised once even when several threads open their first database
    // together.
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}

}  // namespace

Database::Database(const std::string& path, const OpenOptions& options) {
    ConfigureOnce();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (options.refuseSymlink) {
        flags |= SQLITE_OPEN_NOFOLLOW;
    }
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which has to be closed. The message belongs
        // to that handle, so it is copied first. The destructor does not run after a throwing
        // constructor.
        std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw Error(rc, "cannot open the database", reason);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, options.busyTimeoutMs);
}

Database::~Database() {
    // sqlite3_close refuses to close a connection that still has unfinalized statements, so these
    // go first.
    for (auto& [sql, stmt] : cache_) {
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db_);
}

void Database::Fail(const std::string& doing) const {
    // Reads the connection's latest error, so it must be called before any other call on the
    // connection can overwrite it.
    throw Error(sqlite3_extended_errcode(db_), doing, sqlite3_errmsg(db_));
}

// The key is the exact SQL text and entries stay until the database closes, so values belong in
// parameters: each differing text would add another statement. The Database keeps ownership of the
// returned pointer.
sqlite3_stmt* Database::Cached(const std::string& sql) {
    if (auto it = cache_.find(sql); it != cache_.end()) {
        return it->second;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr) != SQLITE_OK) {
        Fail("cannot prepare a statement");
    }
    cache_.emplace(sql, stmt);
    return stmt;
}

void Database::Execute(std::string_view sql) {
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    std::string text(sql);
    char* message = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // SQLite allocates the message, so it is copied and freed before the throw. Statements
        // ahead of the failing one have already run.
        std::string reason = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw Error(sqlite3_extended_errcode(db_), "cannot run SQL", reason);
    }
}

std::int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::Changes() const {
    // Counts the rows of the latest INSERT, UPDATE or DELETE; a SELECT in between leaves the
    // number as it was.
    return sqlite3_changes(db_);
}

Statement::Statement(Database& db, const std::string& sql) : db_(db), stmt_(db.Cached(sql)) {}

Statement::~Statement() {
    // The reset lets go of the statement's locks. It keeps bound values, so they are cleared
    // separately, or the next use of this SQL would inherit them.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

// Parameters count from 1, while result columns count from 0. Bind before the first Step; SQLite
// refuses to bind on a statement that is under way.
Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) {
        db_.Fail("cannot bind a value");
    }
    return *this;
}

Statement& Statement::Bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may go away before
    // Step.
    if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        db_.Fail("cannot bind a value");
    }
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) {
        db_.Fail("cannot bind a value");
    }
    return *this;
}

Statement& Statement::BindBlob(int index, const std::string& bytes) {
    if (sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        db_.Fail("cannot bind a value");
    }
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc != SQLITE_DONE) {
        db_.Fail("cannot step a statement");
    }
    return false;
}

void Statement::Run() {
    // Stepping to the end completes the statement even if it does return rows, which are dropped.
    while (Step()) {
    }
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::Double(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string Statement::Text(int column) const {
    // The text is fetched before its size, since fetching may convert the value and change its
    // length. NULL reads as an empty string.
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

std::string Statement::Blob(int column) const {
    const void* bytes = sqlite3_column_blob(stmt_, column);
    int size = sqlite3_column_bytes(stmt_, column);
    return bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size))
                 : std::string();
}

}  // namespace base::sqlite
