#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A thin RAII layer over the SQLite C interface for the engine's stores and
// the server's storage. Every value goes through a bound parameter; no SQL
// text is ever built from input. Failures throw base::sqlite::Error.
namespace base::sqlite {

// A failure of SQLite: what was being done, SQLite's own explanation and its
// extended result code.
class Error : public std::runtime_error {
public:
    Error(int code, const std::string& doing, const std::string& reason)
        : std::runtime_error(doing + ": " + reason), code_(code), reason_(reason) {}

    int Code() const { return code_; }
    const std::string& Reason() const { return reason_; }
    // The file is not a database, or a damaged one.
    bool IsDamage() const;
    // SQLite's plain "SQL error": among others, a table of another shape than
    // the statement expects.
    bool IsSqlError() const;

private:
    int code_;
    std::string reason_;
};

struct OpenOptions {
    bool refuseSymlink = false;  // a symbolic link as the file fails the open
    int busyTimeoutMs = 5000;    // how long a statement waits for another connection's lock
};

class Database {
public:
    // Opens (or creates) the file; ":memory:" gives a private in-memory
    // database. Opening reads nothing yet: a file of other bytes fails at the
    // first statement.
    explicit Database(const std::string& path, const OpenOptions& options = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs SQL without parameters and without rows (several statements may
    // follow each other).
    void Execute(std::string_view sql);
    std::int64_t LastInsertId() const;
    int Changes() const;

    // A prepared statement for `sql`, kept for reuse. The caller must hold
    // the database for itself while it uses the statement.
    sqlite3_stmt* Cached(const std::string& sql);

    // Throws the Error of the last failure on this connection.
    [[noreturn]] void Fail(const std::string& doing) const;

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> cache_;
};

// One use of a cached prepared statement; it is reset when the use ends.
class Statement {
public:
    Statement(Database& db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, const std::string& value);
    Statement& Bind(int index, double value);
    Statement& BindBlob(int index, const std::string& bytes);

    // Advances to the next row; false when there is none.
    bool Step();
    // Runs a statement that gives no rows.
    void Run();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    double Double(int column) const;
    std::string Blob(int column) const;

private:
    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace base::sqlite
