/*
 * Wraps one libpq connection: the constructor opens it, Run prepares a statement on first use and
 * executes it by name, and Execute sends plain SQL. The results of all three kinds of call go
 * through Check, which turns a failed one into an Error naming the step. InTransaction builds on
 * Execute, and the cache of prepared names lives and dies with the connection, as the statements
 * do on the server.
 */
#include "gameserver/storage/postgres/Connection.h"

#include <libpq-fe.h>

#include <vector>

#include "gameserver/Log.h"
#include "gameserver/storage/postgres/Error.h"

namespace gameserver::postgres {
namespace {

// Accepts null, and strips the line break libpq puts at the end of its messages so the text fits
// into one log line or exception.
std::string TrimmedMessage(const char* text) {
    std::string message = text ? text : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return message.empty() ? "no explanation from the server" : message;
}

// The first words of a statement of ours, to say which one failed.
std::string Opening(const std::string& sql) {
    std::string text;
    for (char c : sql) {
        bool space = c == ' ' || c == '\n' || c == '\t';
        // Leading whitespace is dropped and each later run becomes one space, so "SELECT  id\n
        // FROM" reads "SELECT id FROM".
        if (space && (text.empty() || text.back() == ' '))
            continue;
        text.push_back(space ? ' ' : c);
        if (text.size() >= 48)
            return text + "...";
    }
    return text;
}

// The server's notices ("already exists, skipping") go to the debug log.
void LogNotice(void*, const char* message) {
    Log::Debug("postgres: " + TrimmedMessage(message));
}

}  // namespace

std::string ConnectInfo::Describe() const {
    return user + "@" + host + ":" + std::to_string(port) + "/" + database;
}

Connection::Connection(const ConnectInfo& info) {
    // The arrays below hold bare pointers, so these number texts need names that live until
    // PQconnectdbParams returns.
    std::string port = std::to_string(info.port);
    std::string timeout = std::to_string(info.connectTimeoutSeconds);
    std::vector<const char*> keys = {
        "host", "port", "dbname", "user", "client_encoding", "application_name", "connect_timeout"};
    std::vector<const char*> values = {info.host.c_str(), port.c_str(), info.database.c_str(),
                                       info.user.c_str(), "UTF8",       "reelhouse-server",
                                       timeout.c_str()};
    if (!info.password.empty()) {
        keys.push_back("password");
        values.push_back(info.password.c_str());
    }
    // libpq pairs keys and values by index and stops at the null key, so both arrays must grow
    // together.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // The final 0 keeps libpq from reading a database name that contains "=" as a whole connection
    // string.
    conn_ = PQconnectdbParams(keys.data(), values.data(), 0);
    if (!conn_)
        throw Error("connecting to " + info.Describe(), "out of memory");
    if (PQstatus(conn_) != CONNECTION_OK) {
        // A failed attempt still gives an object that must be freed. The message belongs to it and
        // is copied first, and the destructor will not run for a constructor that throws.
        std::string reason = TrimmedMessage(PQerrorMessage(conn_));
        PQfinish(conn_);
        conn_ = nullptr;
        throw Error("connecting to " + info.Describe(), reason);
    }
    PQsetNoticeProcessor(conn_, LogNotice, nullptr);
}

Connection::~Connection() {
    if (conn_)
        PQfinish(conn_);
}

// Reports the state libpq last saw without asking the server, so a connection that broke while
// idle shows up at its next statement.
bool Connection::IsUsable() const {
    return conn_ && PQstatus(conn_) == CONNECTION_OK;
}

Result Connection::Check(pg_result* raw, const std::string& doing) {
    Result result(raw);
    // Without a result there is no SQLSTATE either; the Error's empty state makes
    // IsConnectionFault true.
    if (!raw)
        throw Error(doing, TrimmedMessage(PQerrorMessage(conn_)));
    ExecStatusType status = PQresultStatus(raw);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return result;
    const char* state = PQresultErrorField(raw, PG_DIAG_SQLSTATE);
    const char* primary = PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY);
    throw Error(doing, TrimmedMessage(primary ? primary : PQerrorMessage(conn_)), state ? state : "");
}

// Keyed by the exact SQL text, so statements should keep their values in params: each new text
// adds a statement that stays for the connection's life. The first is named "s1", the second "s2".
// The name is stored after the server accepted the statement, so a failed one is prepared again
// next time.
const std::string& Connection::Prepared(const std::string& sql, const Params& params) {
    auto known = prepared_.find(sql);
    if (known != prepared_.end())
        return known->second;
    std::string name = "s" + std::to_string(prepared_.size() + 1);
    Check(PQprepare(conn_, name.c_str(), sql.c_str(), params.Count(), nullptr), "preparing " + Opening(sql));
    return prepared_.emplace(sql, name).first->second;
}

Result Connection::Run(const std::string& sql, const Params& params) {
    const std::string& name = Prepared(sql, params);
    std::vector<const char*> values = params.Values();
    return Check(PQexecPrepared(conn_, name.c_str(), params.Count(), values.data(), params.Lengths(),
                                params.Formats(), 0),
                 "running " + Opening(sql));
}

void Connection::Execute(const std::string& sql) {
    Check(PQexec(conn_, sql.c_str()), "running " + Opening(sql));
}

void Connection::InTransaction(const std::function<void()>& work, const std::string& begin) {
    // Stands outside the try because a BEGIN that failed leaves nothing to roll back.
    Execute(begin);
    try {
        work();
        Execute("COMMIT");
    } catch (...) {
        if (IsUsable()) {
            try {
                Execute("ROLLBACK");
            } catch (...) {
                // The original fault is the one worth reporting.
            }
        }
        // The inner handler has ended by now, so this rethrows the fault from work or COMMIT, not
        // one from ROLLBACK.
        throw;
    }
}

std::string Connection::QuoteIdentifier(const std::string& name) const {
    // Doubles quotes inside the name, so a"b becomes "a""b". The buffer is libpq's and goes back
    // through PQfreemem once copied.
    char* quoted = PQescapeIdentifier(conn_, name.c_str(), name.size());
    if (!quoted)
        throw Error("quoting an identifier", TrimmedMessage(PQerrorMessage(conn_)));
    std::string out = quoted;
    PQfreemem(quoted);
    return out;
}

}  // namespace gameserver::postgres
