#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "gameserver/storage/postgres/ConnectInfo.h"
#include "gameserver/storage/postgres/Params.h"
#include "gameserver/storage/postgres/Result.h"

struct pg_conn;

namespace gameserver::postgres {

// One connection to PostgreSQL, closed when the object goes. Statements with
// parameters are prepared once per connection and then run with bound values;
// no value is ever pasted into SQL. Every failure throws postgres::Error.
// A connection serves one thread at a time.
class Connection {
public:
    explicit Connection(const ConnectInfo& info);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs one statement with bound parameters; gives its rows.
    Result Run(const std::string& sql, const Params& params = {});
    // Runs SQL without parameters (several statements may follow each other),
    // for the schema and transaction control.
    void Execute(const std::string& sql);

    // Runs `work` between `begin` (BEGIN with its options) and COMMIT; rolls
    // back and rethrows when it throws (or the commit fails).
    void InTransaction(const std::function<void()>& work, const std::string& begin = "BEGIN");

    // False once the connection to the server was lost.
    bool IsUsable() const;
    // A double-quoted identifier for the few statements that cannot take a
    // parameter in its place (CREATE DATABASE).
    std::string QuoteIdentifier(const std::string& name) const;

private:
    Result Check(pg_result* result, const std::string& doing);
    const std::string& Prepared(const std::string& sql, const Params& params);

    pg_conn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_;  // SQL text -> statement name
};

}  // namespace gameserver::postgres
