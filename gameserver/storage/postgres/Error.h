#pragma once

#include <stdexcept>
#include <string>

namespace gameserver::postgres {

// A failure of PostgreSQL or of the connection to it: what was being done and
// the server's primary message (never its detail line, which may quote the
// values of a row), with the five-character SQLSTATE when the server gave one.
class Error : public std::runtime_error {
public:
    Error(const std::string& doing, const std::string& reason, std::string sqlState = {})
        : std::runtime_error(doing + ": " + reason), sqlState_(std::move(sqlState)) {}

    const std::string& SqlState() const { return sqlState_; }

    // Another transaction holds the unique key this one tried to write.
    bool IsUniqueViolation() const { return sqlState_ == "23505"; }
    // The transaction lost a race (serialization failure or deadlock) and may
    // be run again from its start.
    bool IsRetryable() const { return sqlState_ == "40001" || sqlState_ == "40P01"; }
    // The connection is gone (no state, or class 08); it must not be reused.
    bool IsConnectionFault() const { return sqlState_.empty() || sqlState_.rfind("08", 0) == 0; }

private:
    std::string sqlState_;
};

}  // namespace gameserver::postgres
