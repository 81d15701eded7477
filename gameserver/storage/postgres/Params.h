#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gameserver::postgres {

// The bound parameters of one statement ($1, $2, ... in order of Add). Texts
// and numbers travel in text format, byte strings in binary format, so no
// value is ever part of the SQL text.
class Params {
public:
    Params() = default;

    Params& Add(const std::string& text);
    Params& Add(const char* text) { return Add(std::string(text)); }
    Params& Add(std::int64_t number);
    Params& Add(int number) { return Add(static_cast<std::int64_t>(number)); }
    Params& Add(double number);
    Params& Add(bool flag);
    Params& AddBytes(const std::string& bytes);  // for a bytea column

    int Count() const { return static_cast<int>(values_.size()); }
    // The arrays libpq takes; valid while this object lives unchanged.
    std::vector<const char*> Values() const;
    const int* Lengths() const { return lengths_.data(); }
    const int* Formats() const { return formats_.data(); }

private:
    Params& Push(std::string value, int format);

    std::vector<std::string> values_;
    std::vector<int> lengths_;
    std::vector<int> formats_;
};

}  // namespace gameserver::postgres
