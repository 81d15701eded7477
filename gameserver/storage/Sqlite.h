#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A thin RAII layer over the SQLite C interface. Every value goes through a
// bound parameter; no SQL text is ever built from input.
namespace gameserver::Sqlite {

class Database {
public:
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Execute(std::string_view sql);
    std::int64_t LastInsertId() const;
    int Changes() const;
    sqlite3* Handle() const { return db_; }

    // A prepared statement for `sql`, kept for reuse. The caller must hold
    // the database for itself (the storage serialises its transactions).
    sqlite3_stmt* Cached(const std::string& sql);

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

}  // namespace gameserver::Sqlite
