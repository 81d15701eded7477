/*
 * Stores each parameter as a string with its length and format in three parallel arrays that Push
 * alone fills, so one index describes the same parameter in each.
 */
#include "gameserver/storage/postgres/Params.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace gameserver::postgres {

namespace {
constexpr int kTextFormat = 0;
constexpr int kBinaryFormat = 1;
}  // namespace

Params& Params::Push(std::string value, int format) {
    // libpq takes lengths as int, so a larger size would be cut by the cast below.
    if (value.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::length_error("a statement parameter is too long");
    lengths_.push_back(static_cast<int>(value.size()));
    formats_.push_back(format);
    values_.push_back(std::move(value));
    return *this;
}

Params& Params::Add(const std::string& text) {
    return Push(text, kTextFormat);
}

Params& Params::Add(std::int64_t number) {
    return Push(std::to_string(number), kTextFormat);
}

Params& Params::Add(double number) {
    if (!std::isfinite(number))
        throw std::invalid_argument("a statement parameter is not a finite number");
    std::ostringstream text;
    // The classic locale guarantees a decimal point, and 17 significant digits bring the same
    // double back: 0.1 is sent as 0.10000000000000001.
    text.imbue(std::locale::classic());
    text.precision(17);
    text << number;
    return Push(text.str(), kTextFormat);
}

Params& Params::Add(bool flag) {
    return Push(flag ? "true" : "false", kTextFormat);
}

Params& Params::AddBytes(const std::string& bytes) {
    return Push(bytes, kBinaryFormat);
}

std::vector<const char*> Params::Values() const {
    std::vector<const char*> pointers;
    pointers.reserve(values_.size());
    // An empty string still gives a non-null pointer, so it is bound as an empty value; libpq
    // would take null as SQL NULL.
    for (const auto& value : values_)
        pointers.push_back(value.data());
    return pointers;
}

}  // namespace gameserver::postgres
