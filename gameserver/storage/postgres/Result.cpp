/*
 * Owns a libpq result and converts its fields to C++ values. The field readers go through Raw,
 * which checks the position, and then parse the text they get. Rows and AffectedRows accept an
 * empty object and give 0, whereas reading a field from one throws.
 */
#include "gameserver/storage/postgres/Result.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "gameserver/storage/postgres/Error.h"

namespace gameserver::postgres {

Result::~Result() {
    if (result_)
        PQclear(result_);
}

// Frees the result held so far before taking over the other one. Without the self check, assigning
// an object to itself would clear the result it goes on using.
Result& Result::operator=(Result&& other) noexcept {
    if (this != &other) {
        if (result_)
            PQclear(result_);
        result_ = other.result_;
        other.result_ = nullptr;
    }
    return *this;
}

int Result::Rows() const {
    return result_ ? PQntuples(result_) : 0;
}

std::int64_t Result::AffectedRows() const {
    if (!result_)
        return 0;
    // libpq gives the count as text, which is empty for statements that have none; that reads as
    // 0.
    const char* count = PQcmdTuples(result_);
    return (count && *count) ? std::strtoll(count, nullptr, 10) : 0;
}

// The pointer belongs to the result and dies with it, so readers copy the value out. For a NULL,
// libpq returns an empty string and not a null pointer.
const char* Result::Raw(int row, int column) const {
    if (!result_ || row < 0 || row >= PQntuples(result_) || column < 0 || column >= PQnfields(result_))
        throw Error("reading a result",
                    "no value at row " + std::to_string(row) + ", column " + std::to_string(column));
    return PQgetvalue(result_, row, column);
}

bool Result::IsNull(int row, int column) const {
    // Called just for its bounds check.
    Raw(row, column);
    return PQgetisnull(result_, row, column) == 1;
}

std::string Result::Text(int row, int column) const {
    const char* value = Raw(row, column);
    return std::string(value, static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

std::int64_t Result::Int(int row, int column) const {
    const char* text = Raw(row, column);
    std::int64_t value = 0;
    // Text that is not a number leaves the value at 0.
    std::from_chars(text, text + PQgetlength(result_, row, column), value);
    return value;
}

// from_chars reads the server's text whatever the process locale.
double Result::Double(int row, int column) const {
    const char* text = Raw(row, column);
    double value = 0;
    std::from_chars(text, text + PQgetlength(result_, row, column), value);
    return value;
}

bool Result::Bool(int row, int column) const {
    // PostgreSQL sends booleans as t or f; a NULL is empty text and so reads as false.
    return Raw(row, column)[0] == 't';
}

std::string Result::Bytes(int row, int column) const {
    const char* escaped = Raw(row, column);
    // Format 1 is binary and needs no decoding. In text format \x4869 becomes the two bytes "Hi".
    if (PQfformat(result_, column) == 1)
        return std::string(escaped, static_cast<std::size_t>(PQgetlength(result_, row, column)));
    std::size_t length = 0;
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(escaped), &length);
    if (!bytes)
        throw Error("reading a result", "a bytea value cannot be decoded");
    std::string out(reinterpret_cast<const char*>(bytes), length);
    // libpq allocated this buffer, so PQfreemem has to release it, after the copy.
    PQfreemem(bytes);
    return out;
}

}  // namespace gameserver::postgres
