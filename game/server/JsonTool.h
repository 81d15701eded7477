#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/server/JsonValue.h"

namespace game {

// Defaulting getters for single keys of an envelope or payload. None of them
// fails: a missing key or a null value gives the caller's default, and a value
// that cannot be converted is logged and gives the default too.
class JsonTool {
public:
    // True when value is an object that has the key (even with a null value).
    static bool ContainsKey(const JsonValue& value, std::string_view key);

    // Integer → itself; a number beyond 32 bits → its low 32 bits; a fraction →
    // nearest integer, halves to even; true/false → 1/0; text → an optional "-"
    // and digits, read up to the first "." ("12.9" → 12, "" → 0).
    static int GetInt(const JsonValue& value, std::string_view key, int defaultValue);

    // The 64-bit form of GetInt's rules, for one value already looked up; key
    // only names it in the log.
    static std::int64_t ToLong(const JsonValue& item, std::string_view key, std::int64_t defaultValue);
    static std::int64_t GetLong(const JsonValue& value, std::string_view key, std::int64_t defaultValue);

    // Numbers convert; true/false → 1/0; text made only of digits, "." and a
    // leading "-" reads as a decimal number ("1e3" does not).
    static float GetFloat(const JsonValue& value, std::string_view key, float defaultValue);

    // A text unchanged; anything else as its JSON text (a number as its
    // decimal text).
    static std::string GetString(const JsonValue& value, std::string_view key,
                                 const std::string& defaultValue);
};

}  // namespace game
