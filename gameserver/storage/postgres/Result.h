#pragma once

#include <cstdint>
#include <string>

struct pg_result;

namespace gameserver::postgres {

// The rows of one statement, owned (cleared when the object goes). Values
// are read by row and column index in text format; a NULL reads as empty
// text or zero.
class Result {
public:
    explicit Result(pg_result* result) : result_(result) {}
    ~Result();
    Result(Result&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    Result& operator=(Result&& other) noexcept;
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    int Rows() const;
    bool Empty() const { return Rows() == 0; }
    // Rows written by an INSERT, UPDATE or DELETE.
    std::int64_t AffectedRows() const;

    bool IsNull(int row, int column) const;
    std::string Text(int row, int column) const;
    std::int64_t Int(int row, int column) const;
    double Double(int row, int column) const;
    bool Bool(int row, int column) const;
    std::string Bytes(int row, int column) const;  // a bytea column

private:
    const char* Raw(int row, int column) const;

    pg_result* result_ = nullptr;
};

}  // namespace gameserver::postgres
